#include <windows.h>

// Held open by scripts/test for the whole run. Without it every test process
// is the only one in its Wine session, and Wine takes the desktop down after
// each one and starts it again for the next: about as long as the test itself,
// and a moment in which a test process may meet a desktop on its way out.
int main() {
  GetDesktopWindow();
  Sleep(INFINITE);
}
