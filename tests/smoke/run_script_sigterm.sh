#!/usr/bin/env bash
# Starts scripts/run as on a machine without a desktop (no display, no D-Bus session, a home of
# its own), waits for the program's window, sends SIGTERM to the script alone (kill <pid>) and
# checks that the script exits with 0 within 15 s and that nothing it started still runs.
#
#   run_script_sigterm.sh <repository> <build folder> <send_close_request>
set -uo pipefail
if [ $# -ne 3 ]; then
  echo "usage: $0 <repository> <build folder> <send_close_request>" >&2
  exit 2
fi
root=$1 build=$2 closer=$3

work=$(mktemp -d)
script_pid=
# Every process of the run's own session (setsid makes the script its leader).
session_members() {
  local stat
  for stat in /proc/[0-9]*/stat; do
    # Field 6 is the session id; the name in field 2 may hold spaces, so cut after ") ".
    sid=$(sed -E 's/^[0-9]+ \(.*\) [A-Za-z] [0-9]+ [0-9]+ ([0-9]+).*/\1/' "$stat" 2>/dev/null) || continue
    [ "$sid" = "$script_pid" ] && echo "${stat//[^0-9]/}"
  done
}
cleanup() {
  if [ -n "$script_pid" ]; then
    for pid in $(session_members); do kill -KILL "$pid" 2>/dev/null; done
  fi
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- the script's output:" >&2
  cat "$work/out" >&2
  exit 1
}

mkdir -p "$work/home"
env -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
  HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" XDG_CONFIG_HOME="$work/home/.config" \
  XDG_CACHE_HOME="$work/home/.cache" VEVUVI_KEYRING_PASSWORD=smoke VEVUVI_NO_LOCAL_SERVER=1 \
  VEVUVI_BUILD_DIR="$build" setsid "$root/scripts/run" </dev/null >"$work/out" 2>&1 &
script_pid=$!

# The script names the virtual screen it started; the program is the session's "vevuvi".
display= program=
for _ in $(seq 600); do
  display=$(sed -n 's/.*the window is on the virtual screen \(:[0-9]*\).*/\1/p' "$work/out" | head -n1)
  for pid in $(session_members); do
    [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = vevuvi ] && program=$pid
  done
  [ -n "$display" ] && [ -n "$program" ] && break
  kill -0 "$script_pid" 2>/dev/null || fail "the script ended before the program started"
  sleep 0.1
done
[ -n "$display" ] && [ -n "$program" ] || fail "the program did not start within 60 s"
DISPLAY=$display "$closer" --wait-only "$program" 20000 || fail "the window did not show"

kill -TERM "$script_pid"
for _ in $(seq 150); do
  kill -0 "$script_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$script_pid" 2>/dev/null && fail "the script still runs 15 s after SIGTERM"
wait "$script_pid"
status=$?
[ "$status" -eq 0 ] || fail "the script ended with $status"
# What it started is stopped with it (the D-Bus daemon is ended by its session right after).
for _ in $(seq 50); do
  [ -z "$(session_members)" ] && break
  sleep 0.1
done
left=$(session_members)
if [ -n "$left" ]; then
  ps -o pid,comm -p $left >&2
  fail "still running after the script ended"
fi
echo "ok: scripts/run ended with 0 on SIGTERM and left nothing running"
