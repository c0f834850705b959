# The Linux programs and their tests: ctest over build/, the unit tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer, the 32-bit x86 build under QEMU,
# and what the programs bring to a desktop.
# Sourced after scripts/setup.sh; expects $root to be the checkout.

source "$root/scripts/i686-linux.sh"
source "$root/scripts/desktop.sh"

sanitizers_tree="$root/build-sanitizers"
# Any report ends its test program with a failing status (UBSan's too, as nothing
# recovers), so ctest counts it as a failed test. -O1 keeps the build quick.
sanitize="-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined"

# Builds build/ and runs every test of it.
test_linux_build() {
  build_linux || return 1
  QT_QPA_PLATFORM=offscreen run_ctest "$root/build"
}

# Builds the unit tests, without the window, under both sanitizers and runs them.
test_sanitizers() {
  build_tree "$sanitizers_tree" -DTAVOLIN_BUILD_UI=OFF -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="$sanitize" || return 1
  ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    run_ctest "$sanitizers_tree"
}

# Every Linux test; a build that fails ends only its own part.
test_linux() {
  local status=0
  test_linux_build || status=1
  test_sanitizers || status=1
  test_i686_linux || status=1
  check_desktop || status=1
  return "$status"
}
