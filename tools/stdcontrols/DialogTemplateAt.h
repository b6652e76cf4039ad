#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

// The extended dialog template of resource Id in Module as the system lays it
// out at PPI: its font's size scaled from the screen's resolution to PPI. A
// dialog is measured in units of its font, so the whole dialog, its controls
// and their text take that resolution's size. Empty when the resource is
// missing, is not an extended template naming a font, or PPI is not one the
// engine takes.
std::vector<BYTE> DialogTemplateAt(HMODULE Module, WORD Id, int32_t PPI);
