#!/usr/bin/env bash
# Runs a command inside a private desktop session and tears the session down
# afterwards, also when the command fails or the script is interrupted:
#   - a fresh HOME and XDG data, config, cache and runtime directories,
#   - an Xvfb display (24-bit) reachable only with this session's cookie,
#   - a private D-Bus session bus,
#   - gnome-keyring's Secret Service with the login keyring unlocked,
#   - a notification service that records each call to $TEVRA_TEST_NOTIFY_LOG.
# The command sees DISPLAY, XAUTHORITY, DBUS_SESSION_BUS_ADDRESS and, for tests
# that lock and unlock the keyring, TEVRA_TEST_KEYRING_PASSWORD.
#
# Usage: scripts/desktop-session.sh CMD [ARGS...]
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 CMD [ARGS...]" >&2
  exit 2
fi

readonly screen_geometry=1400x1000x24
readonly ready_timeout_s=20

session_dir=$(mktemp -d "${TMPDIR:-/tmp}/tevra-desktop.XXXXXX")
daemon_pids=()
command_pid=

stop_session() {
  local pid
  if [ -n "$command_pid" ]; then
    kill "$command_pid" 2>/dev/null || true
    wait "$command_pid" 2>/dev/null || true
  fi
  for pid in "${daemon_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${daemon_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$session_dir"
}
trap stop_session EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# Waits until FILE holds a complete first line, failing if PID dies first.
wait_for_line() {
  local file=$1 pid=$2 what=$3 deadline=$((SECONDS + ready_timeout_s))
  until [ "$(wc -l <"$file")" -ge 1 ]; do
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "desktop-session: $what exited during start-up" >&2
      return 1
    fi
    if [ $SECONDS -ge $deadline ]; then
      echo "desktop-session: $what did not start within ${ready_timeout_s}s" >&2
      return 1
    fi
    sleep 0.05
  done
}

# Waits until CHECK (a command) succeeds, failing if PID dies first.
wait_until() {
  local pid=$1 what=$2 deadline=$((SECONDS + ready_timeout_s))
  shift 2
  until "$@" >/dev/null 2>&1; do
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "desktop-session: $what exited during start-up" >&2
      return 1
    fi
    if [ $SECONDS -ge $deadline ]; then
      echo "desktop-session: $what was not ready within ${ready_timeout_s}s" >&2
      return 1
    fi
    sleep 0.05
  done
}

bus_name_has_owner() {
  [[ $(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner "$1") == "(true,)" ]]
}

login_keyring_unlocked() {
  [[ $(gdbus call --session --dest org.freedesktop.secrets \
    --object-path /org/freedesktop/secrets/collection/login \
    --method org.freedesktop.DBus.Properties.Get org.freedesktop.Secret.Collection Locked) == "(<false>,)" ]]
}

# Private directories: nothing of the caller's desktop is read or written.
export HOME="$session_dir/home"
export XDG_DATA_HOME="$HOME/.local/share"
export XDG_CONFIG_HOME="$HOME/.config"
export XDG_CACHE_HOME="$HOME/.cache"
export XDG_RUNTIME_DIR="$session_dir/runtime"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$session_dir" "$HOME" "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY SESSION_MANAGER GNOME_KEYRING_CONTROL SSH_AUTH_SOCK DBUS_SESSION_BUS_ADDRESS
# There is no accessibility bus in this session; keep GTK from asking for one.
export NO_AT_BRIDGE=1

# X display: Xvfb picks a free display number and reports it on a descriptor.
# The X server accepts every cookie in its authority file whatever display it
# is filed under, so the cookie is filed before the number is known.
export XAUTHORITY="$session_dir/Xauthority"
: >"$XAUTHORITY"
x_cookie=$(mcookie)
xauth -q -f "$XAUTHORITY" add :0 MIT-MAGIC-COOKIE-1 "$x_cookie"
Xvfb -displayfd 3 -screen 0 "$screen_geometry" -nolisten tcp -auth "$XAUTHORITY" \
  3>"$session_dir/display" </dev/null >"$session_dir/xvfb.log" 2>&1 &
daemon_pids+=($!)
wait_for_line "$session_dir/display" "${daemon_pids[-1]}" Xvfb
display_number=$(head -n1 "$session_dir/display")
export DISPLAY=":$display_number"
xauth -q -f "$XAUTHORITY" add "$DISPLAY" MIT-MAGIC-COOKIE-1 "$x_cookie"
unset x_cookie

# Session bus. Nothing is activated on demand: every service of the session is
# started here, so none outlives it and none is there by accident.
cat >"$session_dir/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$session_dir</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
dbus-daemon --config-file="$session_dir/bus.conf" --nofork --print-address=3 \
  3>"$session_dir/bus-address" </dev/null >/dev/null 2>&1 &
daemon_pids+=($!)
wait_for_line "$session_dir/bus-address" "${daemon_pids[-1]}" dbus-daemon
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$session_dir/bus-address")
export DBUS_SESSION_BUS_ADDRESS

# Secret Service: the first unlock creates the login keyring with this password.
TEVRA_TEST_KEYRING_PASSWORD=$(head -c 24 /dev/urandom | base64 | tr -d '/+=')
export TEVRA_TEST_KEYRING_PASSWORD
printf %s "$TEVRA_TEST_KEYRING_PASSWORD" |
  gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null 2>&1 &
daemon_pids+=($!)
wait_until "${daemon_pids[-1]}" gnome-keyring-daemon login_keyring_unlocked

# Notifications: a mock daemon that logs every call.
export TEVRA_TEST_NOTIFY_LOG="$session_dir/notifications.log"
/usr/bin/python3 -m dbusmock --template notification_daemon -l "$TEVRA_TEST_NOTIFY_LOG" \
  </dev/null >/dev/null 2>&1 &
daemon_pids+=($!)
wait_until "${daemon_pids[-1]}" "notification mock" bus_name_has_owner org.freedesktop.Notifications

# The command keeps the caller's standard input. It runs in the background so
# that a signal to this script is handled at once (ending the command and the
# session) rather than after the command; its status is the session's status.
"$@" <&0 &
command_pid=$!
set +e
wait "$command_pid"
status=$?
set -e
command_pid=
exit "$status"
