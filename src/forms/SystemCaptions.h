#pragma once
#include <windows.h>

#include <string>

// The caption the system itself gives a standard window command (SC_RESTORE,
// SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE), in the system's
// language and with its access key, without the shortcut; English where the
// system has none. Empty for any other command.
const std::string& SystemCommandCaption(UINT Command);
