# GoogleTest built from Debian's source package with this build's compiler, for a
# cross build where the host's prebuilt libraries cannot be linked.
# It names its targets GTest::gtest and GTest::gtest_main, as find_package does.
set(TAVOLIN_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source tree")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${TAVOLIN_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
