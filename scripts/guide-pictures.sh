#!/usr/bin/env bash
# Takes the user guide's pictures (help/images/) from the running programs in
# a virtual X display, with a fresh home folder so no settings of yours show.
#   scripts/guide-pictures.sh BUILD_DIR HEART.GMP [PART...]
# HEART.GMP is the worked example's design (drawn in the program and saved).
# PARTs: basics (the worked example, palette, options, Skeinwright), import,
# export, text, custom; all of them when none is given.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="$1/bin"
design="$2"
parts="${*:3}"
parts="${parts:-basics import export text custom}"
want() { [[ " $parts " == *" $1 "* ]]; }
out="$here/help/images"
work="$(mktemp -d)"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME" "$out"
display=":$((RANDOM % 400 + 500))"
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp &
export DISPLAY="$display"
sleep 2

shot() {  # shot NAME [WINDOW-NAME-PATTERN]
  sleep "${SHOT_WAIT:-3}"
  local id
  if [ -n "${2:-}" ] && id="$(xdotool search --onlyvisible --name "$2" | tail -1)" && [ -n "$id" ]; then
    import -window "$id" "$out/$1.png"
  else
    import -window root "$out/$1.png"
  fi
  echo "took $1.png"
}
start() {  # start PROGRAM ARGS...: runs it and waits for its window
  "$@" >"$work/app.log" 2>&1 &
  app=$!
  for _ in $(seq 40); do
    win="$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | tail -1 || true)"
    [ -n "$win" ] && break
    sleep 0.5
  done
  sleep 2
  xdotool windowsize "$win" 1100 780 windowmove "$win" 0 0 2>/dev/null || true
}
stop() { kill "$app" 2>/dev/null || true; wait "$app" 2>/dev/null || true; }

cp "$design" "$work/Heart.GMP"
"$bin/gemo2-tool" cutlines "$work/Heart.GMP" "$work/HeartCut.GMP" >/dev/null

if want basics; then
start "$bin/Gemo2"
shot blank-canvas "Gridloom"
stop

start "$bin/Gemo2" "$work/Heart.GMP"
shot drawing "Gridloom"
xdotool key ctrl+p
shot print-dialog "Print"
xdotool key Escape
sleep 1
stop

start "$bin/Gemo2" "$work/HeartCut.GMP"
shot cut-lines "Gridloom"
xdotool key alt+o
sleep 1
xdotool key Return
shot palette-dialog "Palette"
xdotool key Escape
sleep 1
xdotool key alt+v
sleep 1
xdotool key o
shot options "Options"
xdotool key Escape
sleep 1
stop

"$bin/gemo2-tool" print --cut-lines "$work/HeartCut.GMP" "$work/heart.pdf" >/dev/null
pdftoppm -png -r 60 -f 1 -l 1 "$work/heart.pdf" "$work/page"
cp "$work"/page*.png "$out/printed-page.png"
echo "took printed-page.png"

start "$bin/Skeinwright"
shot skeinwright "Skeinwright"
stop
fi

# Opens a menu item by its keys: menu KEY ITEM-KEYS...
menu() {
  xdotool key "alt+$1"
  sleep 1
  shift
  for k in "$@"; do xdotool key "$k"; sleep 0.5; done
}
# Clicks at a point of the active window: click X Y [BUTTON]
click() {
  local w; w="$(xdotool getactivewindow)"
  xdotool mousemove --window "$w" "$1" "$2" click "${3:-1}"
  sleep 0.5
}
drag() {  # drag X1 Y1 X2 Y2 in the active window
  local w; w="$(xdotool getactivewindow)"
  xdotool mousemove --window "$w" "$1" "$2" mousedown 1
  sleep 0.3
  xdotool mousemove --window "$w" "$(( ($1 + $3) / 2 ))" "$(( ($2 + $4) / 2 ))"
  sleep 0.3
  xdotool mousemove --window "$w" "$3" "$4" mouseup 1
  sleep 0.5
}

if want import; then
  # A flower on a busy background, as a photo would have one.
  convert -size 240x200 gradient:'#cfe8ff-#7fb07f' \
    -fill '#2f7d32' -draw 'rectangle 116,110 124,200' \
    -fill '#e53935' -draw 'circle 120,60 120,20' -draw 'circle 80,90 80,60' -draw 'circle 160,90 160,60' \
    -fill '#fdd835' -draw 'circle 120,85 120,65' "$work/flower.png"
  start "$bin/Gemo2"
  menu f i
  sleep 2
  xdotool type --delay 20 "$work/flower.png"
  shot import-source "Import"
  xdotool key alt+n; sleep 1; xdotool key alt+b; sleep 1
  shot import-source "Import"
  xdotool key alt+n
  sleep 1
  shot import-crop "Import"
  xdotool key alt+n
  shot import-erase "Import"
  xdotool key alt+n
  shot import-size "Import"
  xdotool key alt+n
  shot import-colour "Import"
  xdotool key alt+n
  sleep 1
  xdotool key alt+p
  shot import-map "Import"
  xdotool key Escape
  sleep 1
  stop
fi

if want export; then
  start "$bin/Gemo2" "$work/HeartCut.GMP"
  menu f e
  sleep 1
  xdotool key alt+e
  shot export "Export"
  xdotool key Escape
  sleep 1
  menu t y
  shot yarn-amounts "Yarn"
  xdotool key Escape
  sleep 1
  stop
fi

if want text; then
  start "$bin/Gemo2"
  menu t t
  sleep 1
  xdotool windowactivate --sync "$win"
  click 300 250
  xdotool type --delay 150 "Hi"
  sleep 1
  shot text
  stop
fi

if want custom; then
  start "$bin/Gemo2"
  menu t d
  sleep 2
  xdotool key alt+n 2>/dev/null
  shot custom-stitch-editor "Custom"
  stop
fi
