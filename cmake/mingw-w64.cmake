# What both MinGW-w64 toolchains share, once the including file has set
# CMAKE_SYSTEM_PROCESSOR, TAVOLIN_MINGW_PREFIX and TAVOLIN_WINE_NAMES. The POSIX threads variant:
# std::thread and std::mutex need it.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${TAVOLIN_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TAVOLIN_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TAVOLIN_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TAVOLIN_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static: the programs need no DLL but Windows' own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Tests run under Wine, which prints nothing of its own with WINEDEBUG=-all; the
# including file names the loaders that run its programs.
find_program(TAVOLIN_WINE NAMES ${TAVOLIN_WINE_NAMES} PATHS /usr/lib/wine)
if(TAVOLIN_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TAVOLIN_WINE})
endif()
