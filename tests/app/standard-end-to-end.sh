#!/usr/bin/env bash
# The standard controls dialog as a person uses it, on the test run's X
# display with real pointer and keys. In the skin viewer with Nocturne: a
# click toggles a check box once and back on the next, a click on a radio
# button selects it and clears its neighbour, Tab moves the focus and Space
# toggles the focused check box as in the system's own dialog without a skin
# (the control gallery's), a push button under the pointer turns hot and back
# when it leaves; and a skin switched from the viewer's menu with the dialog
# open shows its buttons and fields as the dialog opened fresh in that skin.
# With ACS_E2E_SHOTS set, screenshots of each step go to that folder. Skipped
# (77) without ACS_TEST_DISPLAY.
#   standard-end-to-end.sh SKINVIEW_EXE CONTROLGALLERY_EXE SKINS_DIR
set -uo pipefail
skinview=$1
gallery=$2
skins=$3
. "$(dirname "$0")/e2e-start.sh"


# The skins the viewer is started with: the first is shown, the menu's last is the one switched to.
work="$(cd "$(dirname "$0")/../.." && pwd)/build/e2e-standard-skins"
rm -rf "$work"
mkdir -p "$work/both" "$work/orvale"
cp "$skins/Nocturne.asz" "$skins/Orvale.asz" "$work/both/"
cp "$skins/Orvale.asz" "$work/orvale/"

# The dialog is laid out in dialog units: at 96 PPI its font (MS Shell Dlg, 8
# points, Tahoma under Wine) gives a unit of 6/4 pixels across and 13/8 down,
# and Wine's frame puts the client 3 pixels in and 22 down from the window's corner.
expect_dialog_size() {
  [ "$WIDTH" -eq 906 ] && [ "$HEIGHT" -eq 626 ] ||
    fail "the dialog is ${WIDTH}x$HEIGHT, not the 906x626 this test's positions are measured for"
}
# Units become pixels rounded to the nearest, as the system maps them.
ux() { echo $((($1 * 6 + 2) / 4)); }
uy() { echo $((($1 * 13 + 4) / 8)); }
px() { echo $((X + 3 + $(ux "$1"))); }
py() { echo $((Y + 22 + $(uy "$1"))); }
# Controls by their dialog units (x y width height) in the resource script.
push=(7 18 104 14)
unchecked=(14 136 90 10)
checked=(14 148 90 10)
indeterminate=(14 160 90 10)
first_radio=(14 202 90 10)
second_radio=(14 214 90 10)
# Where nothing turns hot: an empty stretch of the dialog below the up-down control.
nowhere=(300 340 1 1)
button_column=(7 7 104 268)
edit_fields=(118 144 104 118)

# Starts a program whose window is the dialog and sets X, Y, WIDTH and HEIGHT to where it stands.
start_dialog() {
  start_velmora "$@"
  eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
  expect_dialog_size
}
# Ends the program start_dialog started, and waits until its windows are gone.
end_program() {
  pkill -P "$velmora_pid" >/dev/null 2>&1
  kill "$velmora_pid" >/dev/null 2>&1
  wait "$velmora_pid" 2>/dev/null
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^Standard controls$' >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "the dialog stayed after its program was ended"
}
# The pixels of an area of the screen, as a checksum: CONTROL names an array of dialog units.
# With a width given, only that many pixels from the control's left: a check box's mark.
area() {
  local -n unit=$1
  local width=${2:-$(ux "${unit[2]}")}
  import -window root -crop "${width}x$(uy "${unit[3]}")+$(px "${unit[0]}")+$(py "${unit[1]}")" -depth 8 rgb:- 2>/dev/null |
    md5sum | cut -d' ' -f1
}
# A check box's or radio button's mark: the skin's image or the system's box,
# left of the caption and its focus rectangle.
mark() { area "$1" 18; }
# Waits until an area stands still for most of a second (a fade has ended,
# even on a busy machine whose timers come late) and prints its checksum.
steady() {
  local before="" now same=0
  for _ in $(seq 400); do
    now=$("$@")
    if [ "$now" = "$before" ]; then
      same=$((same + 1))
      [ "$same" -ge 15 ] && break
    else
      same=0
    fi
    before=$now
    sleep 0.05
  done
  echo "$now"
}
# Waits until an area shows something else than BEFORE; prints what it shows then, steady.
changed_from() {
  local before=$1 now
  shift
  for _ in $(seq 200); do
    now=$("$@")
    [ "$now" != "$before" ] && break
    sleep 0.05
  done
  steady "$@"
}
# Waits up to ten seconds until an area shows EXPECTED.
comes_to() {
  local expected=$1
  shift
  for _ in $(seq 200); do
    [ "$("$@")" = "$expected" ] && return 0
    sleep 0.05
  done
  return 1
}
park_pointer() { xdotool mousemove --sync "$(px "${nowhere[0]}")" "$(py "${nowhere[1]}")"; }
click_on() {
  local -n unit=$1
  xdotool mousemove --sync "$(px $((unit[0] + unit[2] / 2)))" "$(py $((unit[1] + unit[3] / 2)))" click 1
  park_pointer
}

# Tab four times from the first button reaches the "Unchecked" box; Space
# toggles it and Space again takes it back; the other boxes keep their marks.
# Whatever paints the dialog, the same keys leave the same state.
tab_and_space() {
  local look=$1 pushBefore uncheckedBefore checkedBefore indeterminateBefore focused toggled
  park_pointer
  pushBefore=$(steady area push)
  uncheckedBefore=$(steady area unchecked)
  checkedBefore=$(steady mark checked)
  indeterminateBefore=$(steady mark indeterminate)
  xdotool key --delay 100 Tab Tab Tab Tab
  focused=$(changed_from "$uncheckedBefore" area unchecked)
  [ "$focused" != "$uncheckedBefore" ] || fail "$look: four Tabs from the first button did not bring the focus to \"Unchecked\""
  [ "$(steady area push)" != "$pushBefore" ] || fail "$look: after four Tabs the first button still shows the focus"
  shot "$look-tab"
  focused=$(steady mark unchecked)
  xdotool key space
  toggled=$(changed_from "$focused" mark unchecked)
  [ "$toggled" != "$focused" ] || fail "$look: Space left the focused \"Unchecked\" box as it was"
  shot "$look-space"
  xdotool key space
  comes_to "$focused" mark unchecked || fail "$look: a second Space did not take the \"Unchecked\" box back"
  [ "$(steady mark checked)" = "$checkedBefore" ] || fail "$look: Tab and Space changed the \"Checked\" box"
  [ "$(steady mark indeterminate)" = "$indeterminateBefore" ] || fail "$look: Tab and Space changed the \"Indeterminate\" box"
  echo "$look: Tab reached the check box, Space toggled it and back"
}

# A click toggles a box once: the mark after each click differs from the one
# before, and the third click shows the first one's mark again (the box has
# the focus throughout). The box beside it is left alone.
click_check_box() {
  local checkedBefore first second third
  checkedBefore=$(steady mark checked)
  first=$(steady mark unchecked)
  click_on unchecked
  second=$(changed_from "$first" mark unchecked)
  [ "$second" != "$first" ] || fail "a click left the \"Unchecked\" box as it was"
  shot skinned-click-1
  click_on unchecked
  third=$(changed_from "$second" mark unchecked)
  [ "$third" != "$second" ] || fail "a second click left the \"Unchecked\" box as the first click did"
  click_on unchecked
  comes_to "$second" mark unchecked || fail "a third click did not show the first click's mark again"
  [ "$(steady mark checked)" = "$checkedBefore" ] || fail "clicks on \"Unchecked\" changed the \"Checked\" box"
  echo "each click toggled the check box once"
}

# A click on the first radio button selects it and clears the second, which
# then shows exactly the first's mark from before: a radio button neither
# selected, focused nor hot.
click_radio() {
  local firstBefore secondBefore
  firstBefore=$(steady mark first_radio)
  secondBefore=$(steady mark second_radio)
  [ "$firstBefore" != "$secondBefore" ] || fail "the selected and the clear radio button look alike"
  click_on first_radio
  [ "$(changed_from "$firstBefore" mark first_radio)" != "$firstBefore" ] || fail "a click left the first radio button as it was"
  comes_to "$firstBefore" mark second_radio || fail "the click on the first radio button did not clear the second"
  shot skinned-radio
  echo "the click selected the radio button and cleared its neighbour"
}

# The push button turns hot under the pointer and back when it leaves.
hot_push_button() {
  local normal hot
  park_pointer
  normal=$(steady area push)
  xdotool mousemove --sync "$(px $((push[0] + push[2] / 2)))" "$(py $((push[1] + push[3] / 2)))"
  hot=$(changed_from "$normal" area push)
  [ "$hot" != "$normal" ] || fail "the push button did not change under the pointer"
  shot skinned-hot
  park_pointer
  comes_to "$normal" area push || fail "the push button did not come back when the pointer left"
  echo "the push button turned hot under the pointer and back"
}

# The viewer's window made active (it comes over the dialog's top), for its
# menu; then the dialog brought forward again by its title's right end, which
# the viewer leaves free, the focus back on its first button.
activate_viewer() { xdotool mousemove --sync "$((X + 300))" "$((Y - 10))" click 1; }
activate_dialog() { xdotool mousemove --sync "$((X + 800))" "$((Y + 10))" click 1; }
buttons_and_fields() { echo "$(area button_column) $(area edit_fields)"; }
viewer_windows() { xdotool search --onlyvisible --classname 'skinview.exe' 2>/dev/null | sort; }

# The system's own dialog, without a skin: what the keys do there.
start_dialog "$gallery" e2e-standard-prefix "Standard controls" --standard-unskinned
shot unskinned
tab_and_space unskinned
end_program

start_dialog "$skinview" e2e-standard-prefix "Standard controls" "Z:$work/both" --standard
shot skinned
tab_and_space skinned
click_check_box
click_radio
hot_push_button
end_program

# Switched from Nocturne to Orvale with the dialog open, against the dialog opened in Orvale.
start_dialog "$skinview" e2e-standard-prefix "Standard controls" "Z:$work/orvale" --standard
activate_viewer
activate_dialog
fresh=$(steady buttons_and_fields)
shot fresh-orvale
end_program
start_dialog "$skinview" e2e-standard-prefix "Standard controls" "Z:$work/both" --standard
activate_viewer
activate_dialog
before=$(steady buttons_and_fields)
[ "$before" != "$fresh" ] || fail "the dialog looks alike in Nocturne and Orvale: a switch between them would show nothing"
activate_viewer
# The Skin menu from the keyboard; Up from its first item reaches the last, Orvale.
windows=$(viewer_windows)
xdotool key --clearmodifiers alt+s
opened=""
for _ in $(seq 100); do
  [ -n "$(comm -13 <(echo "$windows") <(viewer_windows))" ] && { opened=1; break; }
  sleep 0.05
done
[ -n "$opened" ] || fail "Alt+S opened no menu in the viewer"
xdotool key Up Return
activate_dialog
comes_to "$fresh" buttons_and_fields || fail "after the switch to Orvale the buttons and fields differ from the dialog opened in Orvale"
shot switched-to-orvale
echo "the skin switch showed the dialog as it opens in the new skin"
exit 0
