#!/usr/bin/env bash
# Installs what is missing, builds, and runs Quillmere with its bundled backend on this machine.
# Usage: scripts/run.sh [arguments for quillmere-server…]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${QUILLMERE_BUILD_DIR:-"$root/build"}

"$root/scripts/setup.sh" "$build_dir"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Quillmere needs a graphical desktop session (no DISPLAY is set)." >&2
    exit 1
fi

server_pid=
cleanup() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
}
trap cleanup EXIT

server="$build_dir/server/quillmere-server"
if [ -x "$server" ]; then
    # The backend the application uses by default: offline engine unless a provider is configured.
    "$server" "$@" &
    server_pid=$!
fi

"$build_dir/src/app/quillmere"
