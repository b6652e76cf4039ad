# Sourced by the end-to-end tests: starts Velmora.exe on the test run's X
# display in a Wine prefix and wineserver of its own, ends both when the test
# ends, and leaves the X id of the shown window in $window. Skips (77)
# without ACS_TEST_DISPLAY. With ACS_E2E_SKIN=NAME the program shows the
# committed skins/NAME.asz in place of its stored "Orvale (internal)".
#   start_velmora VELMORA_EXE PREFIX_NAME [WINDOW_TITLE [PROGRAM_ARGUMENTS...]]
# Also: fail TEXT (says it and ends the test) and shot NAME (a screenshot into
# ACS_E2E_SHOTS when that is set).
fail() {
  echo "$*"
  exit 1
}
shot() {
  [ -n "${ACS_E2E_SHOTS:-}" ] || return 0
  mkdir -p "$ACS_E2E_SHOTS"
  import -window root "$ACS_E2E_SHOTS/$1.png" 2>/dev/null
}

start_velmora() {
  local program=$1 title=${3:-Velmora}
  local arguments=("${@:4}")
  [ -n "${ACS_TEST_DISPLAY:-}" ] || { echo "no ACS_TEST_DISPLAY: skipped"; exit 77; }
  export DISPLAY=$ACS_TEST_DISPLAY
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  # The tests' own server runs headless; each Wine has its own prefix.
  local prefix=$2
  [ "${ACS_WINE_ARCH:-win64}" = win32 ] && prefix=$2-32
  export ACS_WINEPREFIX="$root/build/$prefix"
  . "$root/scripts/wine-env"
  "$root/scripts/wine-prefix"
  # A skin file named like the stored skin takes its place.
  local skins="$WINEPREFIX/drive_c/Skins10"
  rm -f "$skins/Orvale (internal).asz"
  if [ -n "${ACS_E2E_SKIN:-}" ]; then
    mkdir -p "$skins"
    cp "$root/skins/$ACS_E2E_SKIN.asz" "$skins/Orvale (internal).asz" || { echo "no skin $ACS_E2E_SKIN"; exit 1; }
  fi

  "$root/scripts/wine-run" "$program" "${arguments[@]}" >/dev/null 2>&1 &
  velmora_pid=$!
  # The program is wine-run's child: end it first, or under the i386 root
  # it outlives the test and the next one finds its window.
  trap 'pkill -P "$velmora_pid" >/dev/null 2>&1; kill "$velmora_pid" >/dev/null 2>&1; acs_wineserver -k >/dev/null 2>&1; wait "$velmora_pid" 2>/dev/null' EXIT

  # A first start in a new prefix under a busy 32-bit Wine has taken more
  # than half a minute: the wait is long, and ends as soon as the window shows.
  window=""
  local deadline=$((SECONDS + 120))
  while [ "$SECONDS" -lt "$deadline" ]; do
    window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1)
    [ -n "$window" ] && return 0
    kill -0 "$velmora_pid" 2>/dev/null || { echo "$(basename "$program") ended before its window appeared"; exit 1; }
    sleep 0.1
  done
  echo "no $title window appeared within $((SECONDS - deadline + 120)) s"
  exit 1
}
