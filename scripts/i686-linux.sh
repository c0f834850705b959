# The core, the POSIX platform layer and their tests built for 32-bit x86 Linux
# (build-i686-linux/) and run under QEMU's user mode, so that a 32-bit size_t and
# pointer are tried on a kernel that runs no 32-bit program.
# Sourced after scripts/setup.sh; expects $root to be the checkout.

source "$root/scripts/taglib.sh"

# libacl and libattr of the i386 architecture; the cross compiler brings its own C and C++ libraries.
# The build is static, and Debian's libtag1-dev has no static library: TagLib is built from its source.
i686_linux_packages=(cmake ninja-build g++-i686-linux-gnu qemu-user googletest libacl1-dev:i386 libattr1-dev:i386)
i686_linux_tree="$root/build-i686-linux"

# Builds the tree, without the window, and runs its tests under qemu-i386.
test_i686_linux() {
  ensure_i386_architecture
  ensure_packages "${i686_linux_packages[@]}"
  local taglib
  taglib=$(taglib_source) || return 1
  build_tree "$i686_linux_tree" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i686-linux-gnu.cmake" -DTAVOLIN_BUILD_UI=OFF \
    -DTAVOLIN_TAGLIB_SOURCE="$taglib" || return 1
  run_ctest "$i686_linux_tree"
}
