# Cross-builds the 64-bit Windows programs with Debian's MinGW-w64.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TAVOLIN_MINGW_PREFIX x86_64-w64-mingw32)
# Debian's "wine" needs the 32-bit loader to start even a 64-bit program; wine64 does not.
set(TAVOLIN_WINE_NAMES wine64 wine)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
