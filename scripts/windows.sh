# The Windows programs: cross-built with MinGW-w64 for x86-64 (build-windows/) and
# for i686 (build-windows-i686/), tested under Wine (and Xvfb for the window),
# packed as a zip and an MSI for each.
# Sourced after scripts/setup.sh; expects $root to be the checkout.

windows_packages=(cmake ninja-build g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix googletest
  wine64 wine wine32:i386 xvfb openbox xdotool imagemagick fonts-ipafont-gothic zip unzip wixl msitools locales)
windows_arches=(x86_64 i686)

export WINEDEBUG=-all
# No .NET or browser installs, and no menu entries of the host's own from the installer's shortcuts.
export WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe=d"

# Debian's "wine" starts every program with the 32-bit loader once wine32 is
# installed, which a kernel without 32-bit support cannot run; wine64 runs Wine's
# own tools and the 64-bit programs everywhere.
wine() {
  if [ -x /usr/lib/wine/wine64 ]; then /usr/lib/wine/wine64 "$@"; else command wine "$@"; fi
}

# Selects architecture $1: its build tree and the loader that runs its programs.
use_windows_arch() {
  windows_arch=$1
  case $1 in
    x86_64) windows_build=$root/build-windows windows_loader=wine ;;
    i686) windows_build=$root/build-windows-i686 windows_loader="command wine" ;;
  esac
}
use_windows_arch x86_64

# Whether this machine runs the selected architecture's programs (a kernel without
# 32-bit support runs no i686 program).
windows_arch_runs() {
  $windows_loader --version >/dev/null 2>&1
}

# The tests' Wine prefixes, each made and run under its own locale, neither with
# font substitutions: an English system (code page 1252) and a Japanese one (932).
declare -A wine_prefix_locales=([en]=C.UTF-8 [ja]=ja_JP.UTF-8)

# Selects prefix $1 (en or ja), making it the first time.
use_wine_prefix() {
  export WINEPREFIX="$root/build-windows/wineprefix-$1" LC_ALL=${wine_prefix_locales[$1]}
  [ -f "$WINEPREFIX/system.reg" ] && return 0
  mkdir -p "$WINEPREFIX"
  wine wineboot -i >/dev/null 2>&1
  [ "$1" = ja ] || link_japanese_to_tahoma
  wineserver -w
}

# An English Windows links a Japanese face to Tahoma, the face Wine's message font
# ("MS Shell Dlg") stands for, so that a message box shows Japanese; a new prefix does not.
link_japanese_to_tahoma() {
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v Tahoma \
    /t REG_MULTI_SZ /d 'ipagp.ttf,IPAPGothic' /f >/dev/null 2>&1
}

# The packages, the i386 architecture that wine32 comes from, and the Japanese locale.
ensure_windows_packages() {
  ensure_i386_architecture
  ensure_packages "${windows_packages[@]}"
  locale -a | grep -qx ja_JP.utf8 || as_root localedef -i ja_JP -c -f UTF-8 ja_JP.UTF-8
}

# Configures (once) and builds the Windows tree of each architecture.
build_windows() {
  ensure_windows_packages
  local arch testing
  for arch in "${windows_arches[@]}"; do
    use_windows_arch "$arch"
    # Tests are built only where they can run; the programs are built for the packages either way.
    testing=ON
    windows_arch_runs || testing=OFF
    cmake -S "$root" -B "$windows_build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-$arch.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=$testing >/dev/null
    ninja -C "$windows_build" --quiet
  done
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
# scripts, with the Linux and the selected Windows converter, and compares exit
# statuses, messages (less Wine's drive letter and CR) and outputs.
compare_converters() {
  local corpus
  corpus=$(cache_value "$root/build" TAVOLIN_CORPUS_DIR)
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
    LC_ALL=C.UTF-8 $windows_loader "$windows_build/bin/tavolin-convert.exe" "Z:$input" >"$work/windows.txt" 2>&1 \
      || windows_status=$?
    sed 's/Z://g; s/\r$//' "$work/windows.txt" >"$work/windows/$name.txt"  # its lines end with CR LF
    rm "$work/windows.txt"
    [ ! -e "$output" ] || mv "$output" "$work/windows/"
    if [ "$linux_status" -ne "$windows_status" ]; then
      echo "$name: exit status $linux_status on Linux, $windows_status on Windows ($windows_arch)" >&2
      status=1
    fi
  done
  diff -r "$work/linux" "$work/windows" >&2 || status=1
  rm -rf "$work"
  return $status
}

# ctest over the selected Windows tree, with ctest's further arguments. Wine's
# session (its services and desktop) starts with the first program and keeps that
# program's output open, so it is started first with no output, or ctest would
# wait on the first test's output for ever.
run_windows_ctest() {
  wine cmd /c exit </dev/null >/dev/null 2>&1
  ctest --test-dir "$windows_build" --output-on-failure --timeout 300 -j "$(nproc)" "$@"
}

# Builds both architectures and runs, for each that this machine can run, every
# test under the English prefix, the window's again under the Japanese one, and
# the corpus comparison; the installer's test runs for both.
test_windows() {
  build_windows
  source "$root/scripts/installer.sh"
  local status=0 arch
  for arch in "${windows_arches[@]}"; do
    use_windows_arch "$arch"
    if windows_arch_runs; then
      use_wine_prefix en
      with_display --window-manager run_windows_ctest || status=1
      use_wine_prefix ja
      with_display --window-manager run_windows_ctest -R '^ui_' || status=1
      use_wine_prefix en
      wineserver -p  # one server for every run of the comparison, so that each starts in a moment
      compare_converters || status=1
      wineserver -k
      wineserver -w
    else
      echo "SKIPPED: this machine cannot run $arch programs (no 32-bit support in its kernel):" \
        "their tests and the corpus comparison did not run" >&2
    fi
    use_wine_prefix en
    test_installer || status=1
  done
  check_windows_packages || status=1
  return $status
}

# Both architectures' zip and MSI, as scripts/package writes them, each zip with
# both programs, the README and the license.
check_windows_packages() {
  local work status=0 arch version name listing file
  work=$(mktemp -d)
  package_windows "$work" >/dev/null
  for arch in "${windows_arches[@]}"; do
    version=$(cache_value "$root/build-windows" CMAKE_PROJECT_VERSION)
    name="$work/tavolin-$version-windows-$arch"
    [ -s "$name.msi" ] || { echo "package: no $(basename "$name").msi" >&2; status=1; }
    listing=$(unzip -Z1 "$name.zip" 2>/dev/null)
    for file in tavolin.exe tavolin-convert.exe README.txt LICENSE.txt; do
      grep -qx "$file" <<<"$listing" || { echo "package: $(basename "$name").zip lacks $file" >&2; status=1; }
    done
  done
  rm -rf "$work"
  return $status
}

# Copies into folder $1 what the selected architecture's packages hold: both
# programs without their symbols (most of their size), the README and the license
# with CRLF line ends, as Notepad wants.
stage_windows() {
  local stage=$1
  local strip program
  strip=$(cache_value "$windows_build" CMAKE_STRIP)
  mkdir -p "$stage"
  for program in tavolin.exe tavolin-convert.exe; do
    "$strip" -o "$stage/$program" "$windows_build/bin/$program"
  done
  sed 's/$/\r/' "$root/packaging/windows/README.txt" >"$stage/README.txt"
  sed 's/$/\r/' "$root/LICENSE" >"$stage/LICENSE.txt"
}

# Writes the MSI of the files staged in folder $1 as $2, at version $3, for the
# selected architecture. wixl cannot write the Environment table that puts the
# install folder on PATH, so msibuild adds it and its two actions.
write_msi() {
  local stage=$1 msi=$2 version=$3 wix_arch=x86 win64=no folder=ProgramFilesFolder
  if [ "$windows_arch" = x86_64 ]; then
    wix_arch=x64 win64=yes folder=ProgramFiles64Folder
  fi
  # wixl takes the files' names relative to its working folder only.
  (cd "$stage" && wixl -a "$wix_arch" -D Version="$version" -D Win64="$win64" -D Stage=. -D ProgramFiles="$folder" \
    -o "$msi" "$root/packaging/windows/tavolin.wxs")
  msibuild "$msi" -i "$root/packaging/windows/Environment.idt" \
    -q "INSERT INTO InstallExecuteSequence (Action, Sequence) VALUES ('RemoveEnvironmentStrings', 3300)" \
    -q "INSERT INTO InstallExecuteSequence (Action, Sequence) VALUES ('WriteEnvironmentStrings', 5200)"
}

# Writes the zip and the MSI of each architecture into folder $1 and prints their paths.
package_windows() {
  local outdir=$1 arch version stage name
  build_windows >&2
  for arch in "${windows_arches[@]}"; do
    use_windows_arch "$arch"
    version=$(cache_value "$windows_build" CMAKE_PROJECT_VERSION)
    name="$outdir/tavolin-$version-windows-$arch"
    stage=$(mktemp -d)
    stage_windows "$stage"
    rm -f "$name.zip"
    (cd "$stage" && zip -q -X "$name.zip" tavolin.exe tavolin-convert.exe README.txt LICENSE.txt)
    write_msi "$stage" "$name.msi" "$version"
    rm -rf "$stage"
    printf '%s\n' "$name.zip" "$name.msi"
  done
}
