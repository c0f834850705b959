# The Windows programs: cross-built with MinGW-w64 for x86-64 (build-windows/) and
# for i686 (build-windows-i686/), tested under Wine (and Xvfb for the window),
# packed as a zip and an MSI for each.
# Sourced after scripts/setup.sh; expects $root to be the checkout.

source "$root/scripts/taglib.sh"

windows_packages=(cmake ninja-build g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix googletest
  wine64 wine wine32:i386 xvfb openbox xdotool imagemagick fonts-ipafont-gothic zip unzip wixl msitools locales)
windows_arches=(x86_64 i686)
# Each architecture's build tree.
declare -A windows_trees=([x86_64]=$root/build-windows [i686]=$root/build-windows-i686)

export WINEDEBUG=-all
# No .NET or browser installs, and no menu entries of the host's own from the installer's shortcuts.
export WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe=d"

# Debian's "wine" starts every program with the 32-bit loader once wine32 is
# installed, which a kernel without 32-bit support cannot run; wine64 runs Wine's
# own tools and the 64-bit programs everywhere.
wine() {
  if [ -x /usr/lib/wine/wine64 ]; then /usr/lib/wine/wine64 "$@"; else command wine "$@"; fi
}

# Runs a program of architecture $1 (the arguments that follow) with the loader
# that runs that architecture's programs.
run_windows_program() {
  local arch=$1
  shift
  case $arch in
    x86_64) wine "$@" ;;
    i686) command wine "$@" ;;
  esac
}

# Whether this machine runs the programs of architecture $1 (a kernel without
# 32-bit support runs no i686 program).
windows_arch_runs() {
  run_windows_program "$1" --version >/dev/null 2>&1
}

# The tests' Wine prefixes, build-wine/en and build-wine/ja, each made and run under
# its own locale, neither with font substitutions: an English system (code page 1252)
# and a Japanese one (932).
declare -A wine_prefix_locales=([en]=C.UTF-8 [ja]=ja_JP.UTF-8)

# Selects prefix $1 (en or ja), making it the first time.
use_wine_prefix() {
  export WINEPREFIX="$root/build-wine/$1" LC_ALL=${wine_prefix_locales[$1]}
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
  local arch testing taglib
  taglib=$(taglib_source) || return 1
  for arch in "${windows_arches[@]}"; do
    # Tests are built only where they can run; the programs are built for the packages either way.
    testing=ON
    windows_arch_runs "$arch" || testing=OFF
    cmake -S "$root" -B "${windows_trees[$arch]}" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-$arch.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=$testing -DTAVOLIN_TAGLIB_SOURCE="$taglib" >/dev/null || return 1
    ninja -C "${windows_trees[$arch]}" --quiet || return 1
  done
}

# Runs "$@" with a virtual display of its own, and a window manager when the
# first argument is "--window-manager"; the display goes when the command ends.
with_display() {
  with_background_program start_xvfb -- on_display "$@"
}

# A virtual display that prints its number on standard output when it is ready.
start_xvfb() {
  exec Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null
}

# Runs "$@" on the display whose number is the last argument (and is not passed on),
# with a window manager when the first argument is "--window-manager".
on_display() {
  local number=${!#} manager=0 status=0
  set -- "${@:1:$#-1}"
  if [ "$1" = --window-manager ]; then
    manager=1
    shift
  fi
  (
    export DISPLAY=":$number"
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
  return $status
}

# Converts each file of the shared corpus, and one under a name in several
# scripts, with the Linux converter in build/ (test_windows builds it) and the
# Windows converter of architecture $1, both with the options that follow, and
# compares exit statuses, messages (less Wine's drive letter and CR) and outputs.
compare_converters() {
  local arch=$1 corpus
  shift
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
    LC_ALL=C.UTF-8 "$root/build/bin/tavolin-convert" "$@" "$input" >"$work/linux/$name.txt" 2>&1 || linux_status=$?
    [ ! -e "$output" ] || mv "$output" "$work/linux/"
    windows_status=0
    LC_ALL=C.UTF-8 run_windows_program "$arch" "${windows_trees[$arch]}/bin/tavolin-convert.exe" "$@" "Z:$input" \
      >"$work/windows.txt" 2>&1 || windows_status=$?
    sed 's/Z://g; s/\r$//' "$work/windows.txt" >"$work/windows/$name.txt"  # its lines end with CR LF
    rm "$work/windows.txt"
    [ ! -e "$output" ] || mv "$output" "$work/windows/"
    if [ "$linux_status" -ne "$windows_status" ]; then
      echo "$name: exit status $linux_status on Linux, $windows_status on Windows ($arch)" >&2
      status=1
    fi
  done
  diff -r "$work/linux" "$work/windows" >&2 || status=1
  rm -rf "$work"
  return $status
}

# ctest over the Windows tree of architecture $1, with ctest's further arguments. Wine's
# session (its services and desktop) starts with the first program and keeps that
# program's output open, so it is started first with no output, or ctest would
# wait on the first test's output for ever.
run_windows_ctest() {
  local arch=$1
  shift
  wine cmd /c exit </dev/null >/dev/null 2>&1
  run_ctest "${windows_trees[$arch]}" "$@"
}

# Builds both architectures and runs, for each that this machine can run, every
# test under the English prefix, the window's again under the Japanese one, and
# the corpus comparison; the installer's test runs for both.
test_windows() {
  build_linux || return 1
  build_windows || return 1
  source "$root/scripts/installer.sh"
  local status=0 arch
  for arch in "${windows_arches[@]}"; do
    if windows_arch_runs "$arch"; then
      use_wine_prefix en
      with_display --window-manager run_windows_ctest "$arch" || status=1
      use_wine_prefix ja
      with_display --window-manager run_windows_ctest "$arch" -R '^ui_' || status=1
      use_wine_prefix en
      wineserver -p  # one server for every run of the comparison, so that each starts in a moment
      compare_converters "$arch" || status=1
      compare_converters "$arch" --tags -v || status=1
      wineserver -k
      wineserver -w
    else
      echo "SKIPPED: this machine cannot run $arch programs (no 32-bit support in its kernel):" \
        "their tests and the corpus comparison did not run" >&2
    fi
    use_wine_prefix en
    test_installer "$arch" || status=1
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
    version=$(cache_value "${windows_trees[$arch]}" CMAKE_PROJECT_VERSION)
    name="$work/tavolin-$version-windows-$arch"
    [ -s "$name.msi" ] || { echo "package: no $(basename "$name").msi" >&2; status=1; }
    listing=$(unzip -Z1 "$name.zip" 2>/dev/null)
    for file in tavolin.exe tavolin-convert.exe README.txt LICENSE.txt TagLib-LICENSE.txt; do
      grep -qx "$file" <<<"$listing" || { echo "package: $(basename "$name").zip lacks $file" >&2; status=1; }
    done
  done
  rm -rf "$work"
  return $status
}

# Copies into folder $2 what the packages of architecture $1 hold: both programs
# without their symbols (most of their size), the README, the license and TagLib's
# (linked in, under the MPL 1.1 of its two licenses) with CRLF line ends, as Notepad wants.
stage_windows() {
  local tree=${windows_trees[$1]} stage=$2
  local strip program
  strip=$(cache_value "$tree" CMAKE_STRIP)
  mkdir -p "$stage"
  for program in tavolin.exe tavolin-convert.exe; do
    "$strip" -o "$stage/$program" "$tree/bin/$program"
  done
  sed 's/$/\r/' "$root/packaging/windows/README.txt" >"$stage/README.txt"
  sed 's/$/\r/' "$root/LICENSE" >"$stage/LICENSE.txt"
  sed 's/$/\r/' "$(taglib_source)/COPYING.MPL" >"$stage/TagLib-LICENSE.txt"
}

# Writes the MSI of architecture $1 of the files staged in folder $2 as $3, at
# version $4. wixl cannot write the Environment table that puts the install
# folder on PATH, so msibuild adds it and its two actions.
write_msi() {
  local arch=$1 stage=$2 msi=$3 version=$4 wix_arch=x86 win64=no folder=ProgramFilesFolder
  if [ "$arch" = x86_64 ]; then
    wix_arch=x64 win64=yes folder=ProgramFiles64Folder
  fi
  # wixl takes the files' names relative to its working folder only.
  (cd "$stage" && wixl -a "$wix_arch" -D Version="$version" -D Win64="$win64" -D Stage=. -D ProgramFiles="$folder" \
    -o "$msi" "${windows_trees[$arch]}/tavolin.wxs")
  msibuild "$msi" -i "$root/packaging/windows/Environment.idt" \
    -q "INSERT INTO InstallExecuteSequence (Action, Sequence) VALUES ('RemoveEnvironmentStrings', 3300)" \
    -q "INSERT INTO InstallExecuteSequence (Action, Sequence) VALUES ('WriteEnvironmentStrings', 5200)"
}

# Writes the zip and the MSI of each architecture into folder $1 and prints their paths.
package_windows() {
  local outdir=$1 arch version stage name
  build_windows >&2
  for arch in "${windows_arches[@]}"; do
    version=$(cache_value "${windows_trees[$arch]}" CMAKE_PROJECT_VERSION)
    name="$outdir/tavolin-$version-windows-$arch"
    stage=$(mktemp -d)
    stage_windows "$arch" "$stage"
    rm -f "$name.zip"
    (cd "$stage" && zip -q -X "$name.zip" tavolin.exe tavolin-convert.exe README.txt LICENSE.txt TagLib-LICENSE.txt)
    write_msi "$arch" "$stage" "$name.msi" "$version"
    rm -rf "$stage"
    printf '%s\n' "$name.zip" "$name.msi"
  done
}
