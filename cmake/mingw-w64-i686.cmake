# Cross-builds the 32-bit Windows programs with Debian's MinGW-w64.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TAVOLIN_MINGW_PREFIX i686-w64-mingw32)
set(TAVOLIN_WINE_NAMES wine)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
