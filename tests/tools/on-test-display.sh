#!/usr/bin/env bash
# CTest's emulator for a test program that must show its windows on the test
# run's X display (ACS_TEST_DISPLAY) at the system resolution ACS_TEST_PPI
# (96 unless given). Wine's headless desktop is only as large as its null
# screen, and there a window larger than that screen does not paint the
# children that lie past it, even when moved into view; and a window we did
# not create takes the system's resolution, which is Wine's LogPixels. Runs
# PROGRAM ARGS... through scripts/wine-run in a prefix of its own for that
# resolution, whose desktop is the X display's, and ends that prefix's server
# afterwards. Without ACS_TEST_DISPLAY it runs headless (listing the tests
# works; the tests skip themselves).
#   on-test-display.sh PROGRAM ARGS...
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
ppi=${ACS_TEST_PPI:-96}
case "$ppi" in
  96 | 120 | 144 | 192) ;;
  *) echo "on-test-display: ACS_TEST_PPI is 96, 120, 144 or 192, not '$ppi'" >&2; exit 2 ;;
esac
prefix=display-tests-prefix-$ppi
[ "${ACS_WINE_ARCH:-win64}" = win32 ] && prefix=$prefix-32
export ACS_WINEPREFIX="$root/build/$prefix"
if [ -n "${ACS_TEST_DISPLAY:-}" ]; then
  export DISPLAY=$ACS_TEST_DISPLAY
else
  unset DISPLAY
fi
. "$root/scripts/wine-env"
"$root/scripts/wine-prefix" || exit 1
if [ ! -f "$WINEPREFIX/.acs-ppi" ]; then
  acs_wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$ppi" /f </dev/null >/dev/null 2>&1
  acs_wineserver -w
  touch "$WINEPREFIX/.acs-ppi"
fi
"$root/scripts/wine-run" "$@"
status=$?
acs_wineserver -k >/dev/null 2>&1
exit $status
