# TagLib as the target TagLib::tag: Debian's library where this build can link it, else
# (the Windows and page builds) built here from the source tree TAVOLIN_TAGLIB_SOURCE,
# which the build scripts fetch from Debian's source package of the same version.
set(TAVOLIN_TAGLIB_SOURCE "" CACHE PATH "TagLib's source tree, for a build that cannot link the system's")
if(TARGET TagLib::tag)
  return()
endif()
if(TAVOLIN_TAGLIB_SOURCE)
  add_subdirectory(${PROJECT_SOURCE_DIR}/cmake/TagLibFromSource ${CMAKE_BINARY_DIR}/taglib EXCLUDE_FROM_ALL SYSTEM)
else()
  find_path(TAVOLIN_TAGLIB_INCLUDE tag.h PATH_SUFFIXES taglib REQUIRED)
  find_library(TAVOLIN_TAGLIB_LIBRARY tag REQUIRED)
  add_library(TagLib::tag UNKNOWN IMPORTED GLOBAL)
  set_target_properties(TagLib::tag PROPERTIES IMPORTED_LOCATION ${TAVOLIN_TAGLIB_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${TAVOLIN_TAGLIB_INCLUDE})
endif()
