#pragma once
// What the processor offers beyond the baseline the program is compiled for,
// so that pixel loops can pick a faster form that gives the same bytes.

bool HasAvx2();
