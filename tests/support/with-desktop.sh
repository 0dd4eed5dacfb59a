#!/usr/bin/env bash
# Runs a command on a private headless desktop: an X server on a free display, a window manager,
# a session bus and the accessibility bus, with temporary HOME and XDG directories. Everything it
# starts is ended when the command returns or this script is stopped; the command's exit status
# is the script's.
# Usage: with-desktop.sh COMMAND [ARGS…]
set -euo pipefail

if [ $# -eq 0 ]; then
    echo "usage: $0 COMMAND…" >&2
    exit 2
fi

runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime HOME=$runtime/home XDG_DATA_HOME=$runtime/data XDG_CONFIG_HOME=$runtime/config \
    XDG_CACHE_HOME=$runtime/cache XDG_STATE_HOME=$runtime/state
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
unset DISPLAY WAYLAND_DISPLAY SESSION_MANAGER NO_AT_BRIDGE
export QT_QPA_PLATFORM=xcb GDK_BACKEND=x11 GSETTINGS_BACKEND=memory LANG=C.UTF-8
# Accessibility as users have it: off until a program switches it on (Qt 6 applications and
# browsers then join the bus when they start; GTK and Qt 5 ones always do).
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON GNOME_ACCESSIBILITY QT_ACCESSIBILITY

# The session runs in the background so that a signal to this script can end it cleanly.
dbus-run-session -- bash -c '
    set -uo pipefail
    started=()
    stop_all() {
        for ((i = ${#started[@]} - 1; i >= 0; i--)); do kill "${started[i]}" 2>/dev/null || true; done
        for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
    }
    trap stop_all EXIT
    trap "exit 129" HUP
    trap "exit 130" INT
    trap "exit 143" TERM
    echo $$ >"$XDG_RUNTIME_DIR/session.pid"
    # Waits up to 15 s for a command to succeed.
    wait_for() {
        for _ in $(seq 300); do "$@" >/dev/null 2>&1 && return 0; sleep 0.05; done
        echo "with-desktop: gave up waiting for: $*" >&2
        return 1
    }

    # The server writes the display number it chose to the pipe once it accepts connections.
    # -noreset: by default it resets when its last client leaves, refusing clients meanwhile.
    mkfifo "$XDG_RUNTIME_DIR/displayfd"
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$XDG_RUNTIME_DIR/displayfd" \
        >"$XDG_RUNTIME_DIR/xvfb.log" 2>&1 &
    started+=($!)
    read -r -t 30 number <"$XDG_RUNTIME_DIR/displayfd" || number=
    if [ -z "$number" ]; then
        echo "with-desktop: Xvfb did not start:" >&2
        cat "$XDG_RUNTIME_DIR/xvfb.log" >&2
        exit 1
    fi
    export DISPLAY=:$number
    wait_for xdpyinfo || exit 1

    openbox >"$XDG_RUNTIME_DIR/openbox.log" 2>&1 &
    started+=($!)
    # Ready once it lists what it supports, activation requests among them.
    if ! wait_for sh -c "xprop -root _NET_SUPPORTED | grep -q _NET_ACTIVE_WINDOW"; then
        cat "$XDG_RUNTIME_DIR/openbox.log" >&2
        exit 1
    fi

    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$XDG_RUNTIME_DIR/at-spi.log" 2>&1 &
    started+=($!)
    # Asked without activating it, or the bus would start a second launcher of its own.
    wait_for sh -c "dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus | grep -q true" || exit 1

    # In the background (standard input kept) so that a signal is handled while it runs.
    "$@" <&0 &
    started+=($!)
    wait $!
    status=$?
    if [ $status -ne 0 ]; then
        for log in xvfb openbox at-spi; do
            if [ -s "$XDG_RUNTIME_DIR/$log.log" ]; then
                echo "with-desktop: $log said:" >&2
                tail -n 20 "$XDG_RUNTIME_DIR/$log.log" >&2
            fi
        done
        kill -0 "${started[1]}" 2>/dev/null || echo "with-desktop: openbox had ended" >&2
    fi
    exit $status
' bash "$@" <&0 &
session=$!
trap 'kill -TERM "$(cat "$runtime/session.pid" 2>/dev/null)" 2>/dev/null || true' HUP INT TERM

# A trapped signal interrupts the wait; the session still has to end.
while true; do
    wait "$session" && status=0 || status=$?
    kill -0 "$session" 2>/dev/null || break
done
exit "$status"
