#!/usr/bin/env bash
# Sets up a Debian 12 machine for Gemo2 and Skeinwright, builds them, and then
# either starts Gemo2 (`run`) or runs every test (`test`). Run it as root, or
# as a user who may use sudo; packages already present are skipped.
#
#   sanitize  builds with clang, AddressSanitizer and UndefinedBehaviorSanitizer
#             in build-sanitize/ and runs every test there
#   fuzz [SECONDS] [TARGET...]
#             builds the libFuzzer harnesses (fuzz/) in build-fuzz/ and runs
#             each for SECONDS (default 60) over its seed corpus, one job each
#             (GEMO2_FUZZ_PARALLEL=1: all at once)
#   package   builds the Debian package (build/gemo2_VERSION_ARCH.deb) of both
#             programs, gemo2-tool, the catalogue and the user guide
set -euo pipefail

mode="${1:-}"
case "$mode" in
  run|test|sanitize|fuzz|package) ;;
  *) echo "usage: $0 run|test|sanitize|fuzz|package [SECONDS] [TARGET...]" >&2; exit 2 ;;
esac

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$here/build"

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-image-formats-plugins libgl-dev
  zlib1g-dev
  # exported pictures are written to PNG files a band of rows at a time
  libpng-dev
  # scanning: SANE's headers; libsane1 (the library, opened at run time,
  # with the "test" backend the tests scan from) comes with them
  libsane-dev
  # Open Cross Stitch charts are read with pugixml
  libpugixml-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  xvfb xdotool
  # bench/whole_process.sh compares gemo2-tool import with ImageMagick's convert
  imagemagick
)
# The sanitizer and fuzzing builds need clang and its runtime libraries, and
# llvm-14 for the symbolizer that puts names and lines in their reports.
if [ "$mode" = sanitize ] || [ "$mode" = fuzz ]; then
  packages+=(clang-14 libclang-rt-14-dev llvm-14)
fi
# The package's library dependencies are found with dpkg-shlibdeps.
if [ "$mode" = package ]; then
  packages+=(dpkg-dev file)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

if [ "$mode" = sanitize ]; then
  exec "$here/scripts/sanitize.sh"
fi
if [ "$mode" = fuzz ]; then
  exec "$here/scripts/fuzz.sh" "${@:2}"
fi

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(nproc)"

if [ "$mode" = package ]; then
  (cd "$build" && cpack -G DEB)
elif [ "$mode" = test ]; then
  QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
else
  exec "$build/bin/Gemo2" "${@:2}"
fi
