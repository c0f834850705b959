# The Windows programs: cross-built with MinGW-w64 into build-windows/, tested
# under Wine (and Xvfb for the window), packed as a zip.
# Sourced after scripts/setup.sh; expects $root to be the checkout.

windows_packages=(cmake ninja-build g++-mingw-w64-x86-64-posix googletest wine64 wine xvfb openbox xdotool
  imagemagick fonts-ipafont-gothic zip)
windows_build="$root/build-windows"

# Wine as the tests use it: a prefix of their own, and quiet.
export WINEPREFIX="$windows_build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# Makes the test prefix once: the Japanese UI fonts resolve to the IPA font.
prepare_wine_prefix() {
  [ -f "$WINEPREFIX/.tavolin-fonts" ] && return 0
  wineboot -i >/dev/null 2>&1
  local font
  for font in "ＭＳ Ｐゴシック" "MS PGothic" "ＭＳ ゴシック" "MS Gothic" "MS UI Gothic" "Meiryo UI" "Yu Gothic UI"; do
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$font" /t REG_SZ /d "IPAPGothic" /f >/dev/null 2>&1
  done
  wineserver -w
  touch "$WINEPREFIX/.tavolin-fonts"
}

build_windows() {
  ensure_packages "${windows_packages[@]}"
  mkdir -p "$windows_build"
  prepare_wine_prefix
  cmake -S "$root" -B "$windows_build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
  ninja -C "$windows_build" --quiet
}

# Runs "$@" with a virtual display of its own, and a window manager when the
# first argument is "--window-manager"; the display goes when the command ends.
with_display() {
  local manager=0
  if [ "$1" = --window-manager ]; then
    manager=1
    shift
  fi
  local number_file
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$number_file" 2>/dev/null &
  local xvfb=$!
  local tries=0
  until [ -s "$number_file" ] || [ $tries -ge 100 ]; do
    sleep 0.1
    tries=$((tries + 1))
  done
  local status=0
  (
    export DISPLAY=":$(head -n1 "$number_file")"
    wm=""
    if [ $manager -eq 1 ]; then
      openbox >/dev/null 2>&1 &
      wm=$!
    fi
    "$@"
    status=$?
    [ -z "$wm" ] || kill "$wm" 2>/dev/null
    exit $status
  ) || status=$?
  # Wine's own processes hold the display; they go before it does.
  wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null || true
  rm -f "$number_file"
  return $status
}
