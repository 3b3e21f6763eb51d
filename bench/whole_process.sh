#!/usr/bin/env bash
# Whole-process costs of gemo2-tool on a big design, each beside a reference
# command run in the same run on the same files, so a busy machine slows both:
#
#   info    of a 1000 x 1000 design holding a million stitches (17 MB)
#           against md5sum of the same file; goal: at most 3 times its time.
#   import  of a 1000 x 1000 photo to the 454 colours of the shipped floss
#           line, 50 kept, against ImageMagick's
#           convert photo.png -dither None -remap colours.png out.png
#           (the same 454 colours); goal: at least 5 times faster.
#
# The design is the one the import writes. Times are the CPU time (user +
# system) of the whole process, start-up included, the least of
# GEMO2_BENCH_RUNS runs (default 5); the least wall-clock times are shown
# beside them. GEMO2_BENCH_PHOTO=photo.png imports a real photo instead of the
# made-up one (ImageMagick's seeded plasma, 1000 x 1000, 8 bits a component
# like most photos). The exit status is 1
# when a goal is not met.
#
#   bash bench/whole_process.sh [BUILD_FOLDER]     (default: build)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
tool="$build/bin/gemo2-tool"
catalogue="$build/share/gemo2/MESHYARN.COL"
runs="${GEMO2_BENCH_RUNS:-5}"

for need in "$tool" "$catalogue"; do
  [ -e "$need" ] || { echo "whole_process.sh: $need is missing; build gemo2-tool and shipped_catalogue first" >&2; exit 2; }
done
for program in convert md5sum; do
  command -v "$program" >/dev/null || { echo "whole_process.sh: $program is missing (apt-get install imagemagick coreutils)" >&2; exit 2; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The photo and the 454 colours as a picture for ImageMagick.
if [ -n "${GEMO2_BENCH_PHOTO:-}" ]; then
  convert "$GEMO2_BENCH_PHOTO" -resize '1000x1000!' -depth 8 "$work/photo.png"
else
  convert -size 1000x1000 -seed 1 plasma:fractal -depth 8 "$work/photo.png"
fi
"$tool" info --json "$catalogue" |
  grep -o '"manufacturer":1,"red":[0-9]*,"green":[0-9]*,"blue":[0-9]*' |
  sed 's/.*"red":\([0-9]*\),"green":\([0-9]*\),"blue":\([0-9]*\)/\1 \2 \3/' >"$work/colours.txt"
count=$(wc -l <"$work/colours.txt")
{ printf 'P3\n%d 1\n255\n' "$count"; cat "$work/colours.txt"; } >"$work/colours.ppm"
convert "$work/colours.ppm" "$work/colours.png"

import_cmd=("$tool" import --catalogue "$catalogue" --family 1 --max-colors 50 --stitches 1000x1000
            "$work/photo.png" "$work/design.GMP")
remap_cmd=(convert "$work/photo.png" -dither None -remap "$work/colours.png" "$work/remapped.png")
info_cmd=("$tool" info "$work/design.GMP")
md5_cmd=(md5sum "$work/design.GMP")

# Each once, so that failures show and the files are in the page cache.
for cmd in import_cmd remap_cmd info_cmd md5_cmd; do
  declare -n run="$cmd"
  "${run[@]}" >/dev/null 2>"$work/stderr" || { cat "$work/stderr" >&2; echo "whole_process.sh: failed: ${run[*]}" >&2; exit 1; }
done

# One run: "CPU WALL" in seconds.
once() {
  local TIMEFORMAT='%U %S %R' u s r
  read -r u s r < <({ time "$@" >/dev/null 2>&1; } 2>&1)
  awk -v u="$u" -v s="$s" -v r="$r" 'BEGIN { printf "%.3f %.3f\n", u + s, r }'
}
less() { awk -v a="$1" -v b="$2" 'BEGIN { print ((b == "" || a + 0 < b + 0) ? a : b) }'; }

# The two commands of a row take turns, so both meet the same load; the least
# of $runs runs of each: "CPU WALL CPU WALL".
pair() {
  local -n first="$1" second="$2"
  local a_cpu='' a_wall='' b_cpu='' b_wall='' cpu wall i
  for ((i = 0; i < runs; i++)); do
    read -r cpu wall < <(once "${first[@]}")
    a_cpu=$(less "$cpu" "$a_cpu") a_wall=$(less "$wall" "$a_wall")
    read -r cpu wall < <(once "${second[@]}")
    b_cpu=$(less "$cpu" "$b_cpu") b_wall=$(less "$wall" "$b_wall")
  done
  echo "$a_cpu $a_wall $b_cpu $b_wall"
}

read -r info_cpu info_wall md5_cpu md5_wall < <(pair info_cmd md5_cmd)
read -r import_cpu import_wall remap_cpu remap_wall < <(pair import_cmd remap_cmd)

stitches=$("$tool" info "$work/design.GMP" | sed -n 's/^Stitches: //p')
size=$(wc -c <"$work/design.GMP")
echo "design: 1000 x 1000 squares, $stitches stitches, $size bytes; $count colours; least of $runs runs"
printf '%-8s %-34s %9s %9s   %-30s %9s %9s   %7s  %s\n' work command "CPU s" "wall s" reference "CPU s" "wall s" ratio goal
status=0
row() {  # name command cpu wall reference rcpu rwall ratio goal met
  printf '%-8s %-34s %9s %9s   %-30s %9s %9s   %7s  %s %s\n' "$@"
}
ratio=$(awk -v a="$info_cpu" -v b="$md5_cpu" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 99) }')
met=$(awk -v r="$ratio" 'BEGIN { print (r <= 3 ? "met" : "NOT MET") }')
[ "$met" = met ] || status=1
row info "gemo2-tool info" "$info_cpu" "$info_wall" "md5sum" "$md5_cpu" "$md5_wall" "${ratio}x" "<= 3x" "$met"
ratio=$(awk -v a="$remap_cpu" -v b="$import_cpu" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
met=$(awk -v r="$ratio" 'BEGIN { print (r >= 5 ? "met" : "NOT MET") }')
[ "$met" = met ] || status=1
row import "gemo2-tool import (50 of 454)" "$import_cpu" "$import_wall" "convert -remap (454)" "$remap_cpu" "$remap_wall" \
  "${ratio}x" ">= 5x faster" "$met"
exit $status
