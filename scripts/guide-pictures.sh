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

# Opens a menu item by its keys: menu KEY ITEM-KEY
menu() { xdotool key "alt+$1"; sleep 1; xdotool key "$2"; sleep 3; }
window() { xdotool search --onlyvisible --name "$1" | tail -1; }  # window NAME-PATTERN
at() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.7; }  # at WINDOW X Y
drag() {  # drag WINDOW X1 Y1 X2 Y2
  xdotool mousemove --window "$1" "$2" "$3" mousedown 1; sleep 0.3
  xdotool mousemove --window "$1" "$(( ($2 + $4) / 2 ))" "$(( ($3 + $5) / 2 ))"; sleep 0.3
  xdotool mousemove --window "$1" "$4" "$5"; sleep 0.3
  xdotool mouseup 1; sleep 0.7
}
next() { xdotool key "alt+$1"; sleep 2; }

if want import; then
  # A flower on a graded background, as a photo would have one.
  convert -size 240x200 gradient:'#cfe8ff-#7fb07f' \
    -fill '#2f7d32' -draw 'rectangle 116,110 124,200' \
    -fill '#e53935' -draw 'circle 120,60 120,20' -draw 'circle 80,90 80,60' -draw 'circle 160,90 160,60' \
    -fill '#fdd835' -draw 'circle 120,85 120,65' "$work/flower.png"
  start "$bin/Gemo2"
  menu f i
  xdotool type --delay 20 "$work/flower.png"
  next n; next b                       # the picture shows once it was read
  shot import-source "Import Wizard"
  next n
  w="$(window "Import Wizard")"
  drag "$w" 180 100 590 560            # the part to keep
  shot import-crop "Import Wizard"
  at "$w" 795 50                       # Crop
  next n
  at "$w" 726 103                      # Erase Area
  at "$w" 779 130; xdotool key Down Return   # Oval
  drag "$w" 150 80 580 585
  at "$w" 779 186                      # Clear Outside Area
  shot import-erase "Import Wizard"
  next n
  shot import-size "Import Wizard"
  next n
  at "$w" 520 580; at "$w" 620 580     # a brighter picture, Apply
  shot import-colour "Import Wizard"
  next n
  xdotool mousemove --window "$w" 678 190 click --repeat 3 1; xdotool key ctrl+a; xdotool type 8
  at "$w" 678 270                      # Preview Pattern
  shot import-map "Import Wizard"
  xdotool key Escape; sleep 1
  stop
fi

if want export; then
  start "$bin/Gemo2" "$work/Heart.GMP"
  menu f e
  next e                               # Export draws the picture
  shot export "Export Pattern"
  xdotool key Escape; sleep 1
  menu t y
  shot yarn-amounts "Yarn Amounts"
  xdotool key Escape; sleep 1
  stop
fi

if want text; then
  start "$bin/Gemo2"
  menu t t
  at "$win" 150 150
  xdotool type --delay 300 "Hi"
  shot text
  convert "$out/text.png" -crop 1100x780+0+0 +repage "$out/text.png"
  xdotool key Escape
  stop
fi

if want custom; then
  start "$bin/Gemo2"
  menu t d
  w="$(window "Custom Stitches")"
  at "$w" 59 497                       # New
  xdotool type "Cross"; xdotool key Return; sleep 2
  square() { at "$w" $((12 + 40 * $1 + 20)) $((75 + 40 * $2 + 20)); }
  for r in 1 2 3 4 5 6 7 8; do square 4 "$r"; square 5 "$r"; done
  at "$w" 48 53                        # reverse tent
  for c in 1 2 3 6 7 8; do square "$c" 4; square "$c" 5; done
  shot custom-stitch-editor "Custom Stitches"
  at "$w" 262 497                      # OK saves it
  menu t s
  shot custom-stitch-select "Select a Custom Stitch"
  xdotool key Escape
  stop
fi
