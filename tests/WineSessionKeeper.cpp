#include <windows.h>

// Held open by scripts/test for the whole run. Without it every test process
// is the only one in its Wine session: when it ends, Wine takes the desktop
// down, and the next test process, started in that moment, meets a desktop on
// its way out and fails before its first test has run.
int main() {
  GetDesktopWindow();
  Sleep(INFINITE);
}
