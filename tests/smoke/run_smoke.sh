#!/usr/bin/env bash
# Starts the program on a virtual X screen of its own, ends it the way the mode says and
# checks that it exits with 0 within 10 s and prints no memory or sanitizer error. A sanitizer
# build loads and relocates far larger libraries, so its runs set VEVUVI_SMOKE_SECONDS higher.
#
#   run_smoke.sh close|sigterm|sigint|handoff <program> <send_close_request>
#
# close: the window gets WM_DELETE_WINDOW, as a window manager sends it; sigterm and sigint:
# the process gets the signal once its window is shown; handoff: once the window is shown, a
# second run with a link must hand it over and exit with 0, then the first is closed.
set -uo pipefail
if [ $# -ne 3 ]; then
  echo "usage: $0 close|sigterm|sigint|handoff <program> <send_close_request>" >&2
  exit 2
fi
mode=$1 program=$2 closer=$3
limit=${VEVUVI_SMOKE_SECONDS:-10}

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill -KILL "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL ($mode): $*" >&2
  if [ -s "$work/stderr" ]; then
    echo "--- program's standard error:" >&2
    cat "$work/stderr" >&2
  fi
  exit 1
}

# Whether the process has ended (gone, or a zombie waiting to be reaped).
ended() {
  local state
  state=$(sed -E 's/^[0-9]+ \(.*\) ([A-Za-z]).*/\1/' "/proc/$1/stat" 2>/dev/null) || return 0
  [ -z "$state" ] || [ "$state" = Z ] || [ "$state" = X ]
}

# A screen large enough for the 1280x720 window at (10, 10); Xvfb picks a free display itself.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  ended "$xvfb_pid" && break
  sleep 0.1
done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

# Each run has a home of its own, so parallel runs never share a store or settings.
mkdir -p "$work/home"
HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" XDG_CONFIG_HOME="$work/home/.config" \
  "$program" 2>"$work/stderr" &
app_pid=$!

case "$mode" in
  close)
    "$closer" "$app_pid" 20000 || fail "could not send the close request" ;;
  handoff)
    "$closer" --wait-only "$app_pid" 20000 || fail "the window did not show"
    HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" XDG_CONFIG_HOME="$work/home/.config" \
      timeout "$limit" "$program" "vevuvi://widget/tasks" 2>"$work/second.stderr"
    second=$?
    [ "$second" -eq 0 ] || { cat "$work/second.stderr" >&2; fail "the second run ended with $second"; }
    ended "$app_pid" && fail "the first run ended when the link was handed over"
    "$closer" "$app_pid" 20000 || fail "could not send the close request" ;;
  sigterm|sigint)
    "$closer" --wait-only "$app_pid" 20000 || fail "the window did not show"
    kill "-${mode#sig}" "$app_pid" ;;
  *)
    fail "unknown mode" ;;
esac

for _ in $(seq $((limit * 10))); do
  ended "$app_pid" && break
  sleep 0.1
done
ended "$app_pid" || fail "still running $limit s after the request"
wait "$app_pid"
status=$?
app_pid=
[ "$status" -eq 0 ] || fail "exit status $status"
if grep -Eiq 'malloc|aborted|sanitizer|runtime error|double free|corrupted|segmentation' "$work/stderr"; then
  fail "memory or sanitizer error on standard error"
fi
echo "ok ($mode): exit 0"
