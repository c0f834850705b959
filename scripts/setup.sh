# Shared by the user's commands: installs what is missing and builds.
# Sourced, not run; expects $root to be the checkout.

build_packages=(cmake ninja-build g++ libgtest-dev qt6-base-dev libgl-dev fonts-ipafont-gothic qt6-translations-l10n
  libacl1-dev libattr1-dev locales)
# libFuzzer and the sanitizer runtimes come with clang's runtime package.
fuzz_packages=(cmake ninja-build clang libclang-rt-14-dev libgtest-dev)

# Runs "$@" as root: directly when this is root, else through sudo.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs each Debian package that is not installed yet; quick when none is missing.
ensure_packages() {
  local missing=()
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}"
  as_root apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive as_root apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Lets apt install packages of the i386 architecture (name:i386) beside the machine's own.
ensure_i386_architecture() {
  dpkg --print-foreign-architectures | grep -qx i386 || as_root dpkg --add-architecture i386
}

# Configures (once) and builds into $1 with the extra CMake arguments that follow.
build_tree() {
  local dir=$1
  shift
  cmake -S "$root" -B "$dir" -G Ninja -DTAVOLIN_BUILD_UI=ON "$@" >/dev/null
  local log
  log=$(ninja -C "$dir" --quiet 2>&1) || { printf '%s\n' "$log" >&2; return 1; }
  # Quiet when there was nothing to build, so the converter's output stands alone.
  [ -z "$log" ] || [ "$log" = "ninja: no work to do." ] || printf '%s\n' "$log" >&2
}

# The Linux programs and every test of them in build/, which the other platforms'
# tests compare with.
build_linux() {
  ensure_packages "${build_packages[@]}"
  build_tree "$root/build"
}

# Configures the Linux tree $1 (once) and builds only its target $2, all output on standard error.
build_linux_target() {
  ensure_packages "${build_packages[@]}" >&2
  cmake -S "$root" -B "$1" -G Ninja -DTAVOLIN_BUILD_UI=ON >/dev/null
  ninja -C "$1" --quiet "$2" >&2
}

# Runs the command after "--" while the program before it runs in the background, once
# the program has written its first line (an address, a display) on standard output,
# with that line as the command's last argument; the program is stopped when the
# command ends. Fails when the program ends, or is silent for a minute, before that line.
with_background_program() {
  local program=() line_file pid tries=0 status=0
  while [ "$1" != -- ]; do
    program+=("$1")
    shift
  done
  shift
  line_file=$(mktemp)
  "${program[@]}" >"$line_file" &
  pid=$!
  until [ -s "$line_file" ] || ! kill -0 "$pid" 2>/dev/null || [ $tries -ge 600 ]; do
    sleep 0.1
    tries=$((tries + 1))
  done
  if [ -s "$line_file" ]; then
    "$@" "$(head -n1 "$line_file")" || status=$?
  else
    echo "${program[0]} did not start" >&2
    status=1
  fi
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -f "$line_file"
  return $status
}

# The value that the CMake tree $1 keeps for the cache entry $2: the version, the corpus.
cache_value() {
  sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"
}
