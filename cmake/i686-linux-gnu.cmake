# Cross-builds the core, the POSIX platform layer and their tests for 32-bit x86
# Linux with Debian's cross compiler, so that 32-bit sizes and pointers are tried;
# the tests run under user-mode QEMU, since a 64-bit kernel may run no 32-bit program.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TAVOLIN_I686_SYSROOT /usr/i686-linux-gnu)

set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)

# The cross compiler's own C and C++ libraries, then the i386 architecture's packages (libacl, libattr).
set(CMAKE_FIND_ROOT_PATH ${TAVOLIN_I686_SYSROOT})
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static: QEMU then needs no loader nor libraries of the sysroot, and its user mode
# (7.2) leaves the child of a dynamically linked program's fork spinning for ever.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

find_program(TAVOLIN_QEMU_I386 qemu-i386)
if(TAVOLIN_QEMU_I386)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TAVOLIN_QEMU_I386})
endif()
