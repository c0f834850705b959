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
  # The face names are Japanese: Wine reads its arguments in the locale's encoding.
  local font
  for font in "ＭＳ Ｐゴシック" "MS PGothic" "ＭＳ ゴシック" "MS Gothic" "MS UI Gothic" "Meiryo UI" "Yu Gothic UI"; do
    LC_ALL=C.UTF-8 wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$font" /t REG_SZ /d "IPAPGothic" /f >/dev/null 2>&1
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
  # Wine's own processes hold the display: they and their server go before it does.
  wineserver -k 2>/dev/null || true
  wineserver -w
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null || true
  rm -f "$number_file"
  return $status
}

# Converts each file of the shared corpus, and one under a name in several
# scripts, with the Linux and the Windows converter, and compares exit statuses,
# messages (less Wine's drive letter and CR) and outputs.
compare_converters() {
  local corpus="$root/../shared/corpus"
  local work
  work=$(mktemp -d)
  mkdir "$work/in" "$work/linux" "$work/windows"
  cp "$corpus"/*.wma "$corpus"/*.asf "$work/in/"
  cp "$corpus/tinytag-silence.wma" "$work/in/曲 ♪ 노래 Ελληνικά.wma"
  local status=0 input name output linux_status windows_status
  # Wine takes its arguments in the locale's encoding: UTF-8 names need a UTF-8 locale.
  for input in "$work"/in/*; do
    name=$(basename "$input")
    output="${input%.*}__wma.wav"
    linux_status=0
    LC_ALL=C.UTF-8 "$root/build/bin/tavolin-convert" "$input" >"$work/linux/$name.txt" 2>&1 || linux_status=$?
    [ ! -e "$output" ] || mv "$output" "$work/linux/"
    windows_status=0
    LC_ALL=C.UTF-8 wine "$windows_build/bin/tavolin-convert.exe" "Z:$input" >"$work/windows.txt" 2>&1 \
      || windows_status=$?
    sed 's/Z://g; s/\r$//' "$work/windows.txt" >"$work/windows/$name.txt"  # its lines end with CR LF
    rm "$work/windows.txt"
    [ ! -e "$output" ] || mv "$output" "$work/windows/"
    if [ "$linux_status" -ne "$windows_status" ]; then
      echo "$name: exit status $linux_status on Linux, $windows_status on Windows" >&2
      status=1
    fi
  done
  diff -r "$work/linux" "$work/windows" >&2 || status=1
  rm -rf "$work"
  return $status
}

# ctest over the Windows build. Wine's session (its services and desktop) starts
# with the first program and keeps that program's output open, so it is started
# first with no output, or ctest would wait on the first test's output for ever.
run_windows_ctest() {
  wine cmd /c exit </dev/null >/dev/null 2>&1
  ctest --test-dir "$windows_build" --output-on-failure --timeout 300 -j "$(nproc)"
}

# Builds the Windows programs and runs their tests, with a display and a window
# manager for the window's, and the corpus comparison, all under Wine.
test_windows() {
  build_windows
  local status=0
  with_display --window-manager run_windows_ctest || status=1
  wineserver -p  # one server for every run of the comparison, so that each starts in a moment
  compare_converters || status=1
  wineserver -k
  wineserver -w
  return $status
}

# Writes the Windows zip (the two programs and the README) into folder $1
# (default: build-windows/) and prints its path.
package_windows_zip() {
  local outdir=${1:-$windows_build}
  build_windows >&2
  local version
  version=$(sed -n 's/^project(Tavolin VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
  mkdir -p "$outdir"
  local zip="$outdir/tavolin-$version-windows-x86_64.zip"
  local stage
  stage=$(mktemp -d)
  # Shipped without their symbols, which are most of their size.
  x86_64-w64-mingw32-strip -o "$stage/tavolin.exe" "$windows_build/bin/tavolin.exe"
  x86_64-w64-mingw32-strip -o "$stage/tavolin-convert.exe" "$windows_build/bin/tavolin-convert.exe"
  rm -f "$zip"
  zip -q -j -X "$zip" "$stage/tavolin.exe" "$stage/tavolin-convert.exe"
  zip -q -j -X -l "$zip" "$root/packaging/windows/README.txt"  # -l: CRLF line ends, as Notepad wants
  rm -rf "$stage"
  echo "$zip"
}
