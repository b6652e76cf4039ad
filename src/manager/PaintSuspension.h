#pragma once

// Painting is globally suspended while the manager holds the visible forms
// locked so that every window takes a change before any of them paints:
// controls neither animate nor paint then, the unlocking redraws them all.
bool PaintingSuspended();
void SuspendPainting();
// Unmatched calls leave painting on rather than suspended for good.
void ResumePainting();
