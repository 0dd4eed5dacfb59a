#!/bin/sh
# Renders every state of the writing panel, light and dark, as PNG files into FOLDER (default:
# ./shots), in the real window under a private X server with the real renderer.
# Builds what it needs in ./build, or uses the build in $QUILLMERE_BUILD_DIR.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
folder=$(realpath -m "${1:-shots}")
build=${QUILLMERE_BUILD_DIR:-$here/build}
if [ -z "${QUILLMERE_BUILD_DIR:-}" ]; then
    [ -f "$build/CMakeCache.txt" ] || cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$build" -j2 --target panel_screenshots
fi
mkdir -p "$folder"
exec "$here/tests/support/with-desktop.sh" "$build/tests/panelviews/panel_screenshots" "$folder"
