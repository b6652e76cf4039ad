#!/usr/bin/env bash
# The sizeable frame test form as a person uses it, on the test run's X
# display with real pointer and keys: a right click on the title and
# Alt+Space open the skinned window menu where they should; the form
# maximises, restores, snaps to the screen's edge and is sized by its border
# with the border window (the shadow) following; kept on top it keeps its
# shadow; the title shows the skin's colour throughout, never the system's
# caption. With ACS_E2E_SKIN naming a skin whose title buttons glow, it checks
# only that a hot close button glows around itself under a compositor and
# that the glow goes when the pointer leaves. With ACS_E2E_SHOTS set, screenshots of each step go
# to that folder. Skipped (77) without ACS_TEST_DISPLAY.
#   frame-end-to-end.sh CONTROLGALLERY_EXE
set -uo pipefail
program=$1
. "$(dirname "$0")/e2e-start.sh"
start_velmora "$program" "e2e-frame${ACS_E2E_SKIN:+-$ACS_E2E_SKIN}-prefix" "Frame test" --frame

geometry() { xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' '; }
# Waits until the form's geometry stands still, then sets X, Y, WIDTH and HEIGHT.
settle() {
  local before="" now
  for _ in $(seq 50); do
    now=$(geometry)
    [ -n "$now" ] && [ "$now" = "$before" ] && break
    before=$now
    sleep 0.2
  done
  eval "$now"
}
# Waits until CONDITION (evaluated after settle) holds, for up to a minute:
# on a busy machine Wine takes seconds to maximise or restore a window.
wait_for() {
  local deadline=$((SECONDS + 60))
  until settle; eval "$1"; do
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.1
  done
}
# The X window directly below the form in the stacking order: the border window.
window_below() {
  local form_hex
  form_hex=$(printf '0x%x' "$window")
  xwininfo -root -children | grep -oE '^ +0x[0-9a-f]+' | tr -d ' ' |
    awk -v form="$form_hex" '$1 == form { print previous; exit } { previous = $1 }'
}
# The border window stands behind the form and is larger by the frame and shadow on every side.
check_border_window() {
  local below
  below=$(window_below)
  [ -n "$below" ] || fail "$1: nothing stands behind the form"
  eval "$(xwininfo -id "$below" | awk '/Absolute upper-left X/ { print "bx=" $NF } /Absolute upper-left Y/ { print "by=" $NF }
    /Width:/ { print "bw=" $NF } /Height:/ { print "bh=" $NF } /Map State/ { print "bstate=" $NF }')"
  [ "$bstate" = IsViewable ] || fail "$1: the window behind the form is not shown"
  settle
  if [ "$bx" -ge "$X" ] || [ "$by" -ge "$Y" ] || [ $((bx + bw)) -le $((X + WIDTH)) ] || [ $((by + bh)) -le $((Y + HEIGHT)) ]; then
    fail "$1: the border window ($bx, $by, ${bw}x$bh) does not surround the form ($X, $Y, ${WIDTH}x$HEIGHT)"
  fi
}
# The colour of the title at a point left of the caption's end, as the screen shows it.
title_colour() { import -window root -crop "1x1+$1+$2" txt:- 2>/dev/null | grep -oE '#[0-9A-F]{6}' | head -n 1; }
# The title shows the skin's colour, never the system's caption.
check_title() {
  settle
  local now
  now=$(title_colour "$((X + 240))" "$((Y + 10))")
  [ "$now" = "$skinTitle" ] || fail "$1: the title shows $now where the skin's title is $skinTitle"
}
menus() { xdotool search --onlyvisible --classname 'controlgallery.exe' 2>/dev/null | sort; }
# Waits for a window that was not there before and sets MX and MY to where it stands.
new_menu() {
  local before=$1 now id
  for _ in $(seq 50); do
    now=$(menus)
    id=$(comm -13 <(echo "$before") <(echo "$now") | head -n 1)
    if [ -n "$id" ]; then
      eval "$(xdotool getwindowgeometry --shell "$id" | grep -E '^(X|Y)=' | sed 's/^/M/')"
      return 0
    fi
    sleep 0.1
  done
  return 1
}
close_menu() {
  local open=$1
  xdotool key Escape
  for _ in $(seq 50); do
    [ "$(menus | wc -l)" -lt "$open" ] && return 0
    sleep 0.1
  done
  fail "the menu did not close"
}
alt_space_menu() {
  local before opened=""
  before=$(menus)
  for _ in $(seq 20); do
    xdotool key --clearmodifiers alt+space
    new_menu "$before" && { opened=1; break; }
  done
  [ -n "$opened" ] || fail "Alt+Space opened no menu"
}

# The screen's colour at a point, from a screenshot FILE or, without one, from the screen.
pixel() {
  local from=${3:-}
  if [ -n "$from" ]; then
    convert "$from" -crop "1x1+$1+$2" txt:- 2>/dev/null | grep -oE '#[0-9A-F]{6}' | head -n 1
  else
    import -window root -crop "1x1+$1+$2" txt:- 2>/dev/null | grep -oE '#[0-9A-F]{6}' | head -n 1
  fi
}
red() { echo $((16#${1:1:2})); }
blue() { echo $((16#${1:5:2})); }
# Two colours differ by at most LEVELS in each channel.
close_to() {
  local i a b
  for i in 1 3 5; do
    a=$((16#${1:i:2})) b=$((16#${2:i:2}))
    [ $((a > b ? a - b : b - a)) -le "$3" ] || return 1
  done
}
# Waits until the colour at a point stands still (a fade has ended) and prints it.
steady_pixel() {
  local before="" now
  for _ in $(seq 50); do
    now=$(pixel "$1" "$2")
    [ -n "$now" ] && [ "$now" = "$before" ] && break
    before=$now
    sleep 0.1
  done
  echo "$now"
}
# A hot close button spreads a glow around itself in a layered window of its
# own, above the frame; it fades out and goes when the pointer leaves.
check_glow() {
  local baseline shown glow="" gx gy gwidth gheight sampleX sampleY before lit after x
  local ending
  ending=$(trap -p EXIT)
  xcompmgr >/dev/null 2>&1 </dev/null &
  compositor=$!
  # The compositor ends with the test, before the program.
  trap 'kill "$compositor" >/dev/null 2>&1; pkill -P "$velmora_pid" >/dev/null 2>&1; kill "$velmora_pid" >/dev/null 2>&1; acs_wineserver -k >/dev/null 2>&1; wait "$velmora_pid" 2>/dev/null' EXIT
  for _ in $(seq 50); do
    xwininfo -root -children 2>/dev/null | grep -q '"xcompmgr"' && break
    sleep 0.1
  done
  settle
  xdotool mousemove --sync "$((X + WIDTH / 2))" "$((Y + HEIGHT / 2))"
  # The screen before the glow, once the compositor has drawn it: two shots in a row alike.
  shown="${ACS_E2E_SHOTS:-/tmp}/glow-before-$$.png"
  import -window root "$shown" 2>/dev/null
  for _ in $(seq 50); do
    import -window root "$shown.next.png" 2>/dev/null
    cmp -s <(convert "$shown" rgb:-) <(convert "$shown.next.png" rgb:-) && break
    mv "$shown.next.png" "$shown"
    sleep 0.1
  done
  rm -f "$shown.next.png"
  baseline=$(menus)
  # The close button is the title's rightmost element: the pointer walks in from the right end.
  for x in $(seq "$((X + WIDTH - 4))" -4 "$((X + WIDTH - 60))"); do
    xdotool mousemove --sync "$x" "$((Y + 9))"
    for _ in $(seq 5); do
      glow=$(comm -13 <(echo "$baseline") <(menus) | head -n 1)
      [ -n "$glow" ] && break 2
      sleep 0.1
    done
  done
  [ -n "$glow" ] || fail "no glow appeared over the title's right end"
  eval "$(xdotool getwindowgeometry --shell "$glow" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | sed 's/^/g/' | tr 'A-Z' 'a-z')"
  [ "$gx" -le "$x" ] && [ "$x" -lt $((gx + gwidth)) ] && [ "$gy" -le $((Y + 9)) ] && [ $((Y + 9)) -lt $((gy + gheight)) ] ||
    fail "the glow ($gx, $gy, ${gwidth}x$gheight) is not around the pointer ($x, $((Y + 9)))"
  # The row just above the button, four pixels from its face: the glow's band over the title's edge.
  sampleX=$((gx + gwidth / 2)) sampleY=$((gy + gheight / 2 - 13))
  before=$(pixel "$sampleX" "$sampleY" "$shown")
  lit=$(steady_pixel "$sampleX" "$sampleY")
  shot 00-glow
  [ "$(red "$lit")" -ge $(($(red "$before") + 20)) ] && [ "$(red "$lit")" -gt $(($(blue "$lit") + 20)) ] ||
    fail "above the hot close button the screen shows $lit, before $before: no red glow"
  xdotool mousemove --sync "$((X + WIDTH / 2))" "$((Y + HEIGHT / 2))"
  for _ in $(seq 50); do
    comm -13 <(echo "$baseline") <(menus) | grep -q . || break
    sleep 0.1
  done
  comm -13 <(echo "$baseline") <(menus) | grep -q . && fail "the glow stayed after the pointer left"
  after=$(steady_pixel "$sampleX" "$sampleY")
  # The title's edge row comes back within a few levels: the border window's
  # part repainted after the fade rounds its half-transparent edge differently.
  close_to "$after" "$before" 6 || fail "after the glow went the screen shows $after where it showed $before"
  rm -f "$shown"
  kill "$compositor" >/dev/null 2>&1
  wait "$compositor" 2>/dev/null
  eval "$ending"
  echo "the hot close button glowed ($before to $lit) and the glow went on leaving"
}

settle
startX=$X startY=$Y startW=$WIDTH startH=$HEIGHT
# The rest of the form's use is the stored skin's run.
if [ -n "${ACS_E2E_SKIN:-}" ]; then
  check_glow
  exit 0
fi
check_border_window "shown"
skinTitle=$(title_colour "$((X + 240))" "$((Y + 10))")
[ -n "$skinTitle" ] || fail "no colour read from the screen"
shot 01-shown
# A click into the client area gives the form the keyboard.
xdotool mousemove --sync "$((X + WIDTH / 2))" "$((Y + HEIGHT - 30))" click 1

# A right click on the title: the menu opens at the pointer.
titleY=$((Y + 10))
before=$(menus)
xdotool mousemove --sync "$((X + 90))" "$titleY" click 3
new_menu "$before" || fail "a right click on the title opened no menu"
shot 02-right-click-menu
{ [ $((MX - X - 90)) -ge -2 ] && [ $((MX - X - 90)) -le 2 ] && [ $((MY - titleY)) -ge -2 ] && [ $((MY - titleY)) -le 2 ]; } ||
  fail "the right-click menu stands at ($MX, $MY), not at the pointer ($((X + 90)), $titleY)"
close_menu "$(menus | wc -l)"
check_title "after the right-click menu"

# Alt+Space: the menu opens at the form's top-left, below the title's icon.
alt_space_menu
shot 03-alt-space-menu
{ [ "$MX" -ge "$X" ] && [ "$MX" -le $((X + 12)) ] && [ "$MY" -ge "$Y" ] && [ "$MY" -le $((Y + 40)) ]; } ||
  fail "the Alt+Space menu stands at ($MX, $MY), not at the form's top-left ($X, $Y)"
close_menu "$(menus | wc -l)"

# Maximise from the menu: the form fills the screen; the double click on the title restores it.
eval "$(xdotool getdisplaygeometry --shell)"
screenW=$WIDTH screenH=$HEIGHT
alt_space_menu
xdotool key x
wait_for '[ "$WIDTH" -ge "$screenW" ]' || fail "maximised, the form is $WIDTH wide on a screen $screenW wide"
shot 04-maximised
xdotool mousemove --sync "$((screenW / 2))" 12 click --repeat 2 --delay 80 1
wait_for '[ "$WIDTH" -eq "$startW" ] && [ "$HEIGHT" -eq "$startH" ]' ||
  fail "a double click on the maximised title left the form at ${WIDTH}x$HEIGHT, not ${startW}x$startH"
check_border_window "restored"
check_title "restored"
shot 05-restored

# Sized by its right border: the border window follows.
settle
edgeX=$((X + WIDTH - 2)) edgeY=$((Y + HEIGHT / 2))
xdotool mousemove --sync "$edgeX" "$edgeY" mousedown 1
for step in 1 2 3 4 5 6; do
  xdotool mousemove --sync "$((edgeX + step * 10))" "$edgeY"
  sleep 0.05
done
wait_for '[ "$WIDTH" -eq $((startW + 60)) ]'
xdotool mouseup 1
wait_for '[ "$WIDTH" -eq $((startW + 60)) ]' || fail "dragging the right border by 60 pixels made the form $WIDTH wide, not $((startW + 60))"
check_border_window "sized"
shot 06-sized

# Dragged by its title to a few pixels from the screen's left edge: it snaps onto it.
settle
fromX=$((X + 90)) fromY=$((Y + 10))
xdotool mousemove --sync "$fromX" "$fromY" mousedown 1
targetX=$((fromX - X + 6))
for step in 1 2 3 4 5 6 7 8 9 10; do
  xdotool mousemove --sync "$((fromX + (targetX - fromX) * step / 10))" "$fromY"
  sleep 0.05
done
sleep 0.5
xdotool mouseup 1
wait_for '[ "$X" -le 4 ]' || fail "dragged to 6 pixels from the left edge, the form stands at x $X"
check_border_window "snapped"
check_title "snapped"
shot 07-snapped

# Kept on top (the form's own menu command): it keeps its border window and shadow.
alt_space_menu
xdotool key k
sleep 0.5
check_border_window "kept on top"
check_title "kept on top"
shot 08-topmost
echo "menus at the right places; maximised, restored, sized, snapped and kept on top with the border window following"
exit 0
