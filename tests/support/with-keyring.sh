#!/usr/bin/env bash
# Runs a command in a private D-Bus session: with an unlocked keyring ("unlocked"), or with a bus
# on which no secret store exists or can be started ("none").
# Usage: with-keyring.sh unlocked|none COMMAND [ARGS…]
set -euo pipefail

mode=$1
shift
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime HOME=$runtime/home XDG_DATA_HOME=$runtime/data XDG_CONFIG_HOME=$runtime/config
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
unset DISPLAY WAYLAND_DISPLAY # no prompter window

case "$mode" in
unlocked)
    exec dbus-run-session -- bash -c '
        # A non-empty password: an empty one leaves no login collection.
        eval "$(echo quillmere-test | gnome-keyring-daemon --unlock --components=secrets)"
        export QUILLMERE_TEST_KEYRING=unlocked
        "$@"; status=$?
        kill "$GNOME_KEYRING_PID" 2>/dev/null || true
        exit $status' bash "$@"
    ;;
none)
    cat >"$runtime/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=$runtime</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
CONF
    QUILLMERE_TEST_KEYRING=none exec dbus-run-session --config-file="$runtime/bus.conf" -- "$@"
    ;;
*)
    echo "usage: $0 unlocked|none COMMAND…" >&2
    exit 2
    ;;
esac
