#!/bin/sh
# The window program where there is no display: no DISPLAY or WAYLAND_DISPLAY at
# all, and a DISPLAY that names no X server. Each must end with status 1 and a
# message that points to tavolin-convert, not with Qt's abort.
# usage: without-display.sh PATH/TO/tavolin
tavolin=$1
failed=0
check() {
  case_name=$1
  shift
  message=$(env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u DISPLAY "$@" "$tavolin" 2>&1 >/dev/null)
  status=$?
  if [ "$status" -ne 1 ] || ! printf '%s' "$message" | grep -q 'no display' ||
     ! printf '%s' "$message" | grep -q 'tavolin-convert FILE.wma'; then
    echo "$case_name: status $status, message:"
    printf '%s\n' "$message"
    failed=1
  fi
}
check "no display variables"
check "DISPLAY names no server" DISPLAY=:97
exit "$failed"
