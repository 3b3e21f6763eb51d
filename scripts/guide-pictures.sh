#!/usr/bin/env bash
# Takes the user guide's pictures (help/images/) from the running programs in
# a virtual X display, with a fresh home folder so no settings of yours show.
#   scripts/guide-pictures.sh BUILD_DIR HEART.GMP
# HEART.GMP is the worked example's design (drawn in the program and saved).
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="$1/bin"
design="$2"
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
