# The version details and the manifest of each Windows program, written from
# project(VERSION) so that no version is kept anywhere else.
set(TAVOLIN_COPYRIGHT "Copyright (c) ${TAVOLIN_COPYRIGHT_YEAR} ${TAVOLIN_PUBLISHER}")
# The installer's source, which scripts/windows.sh gives wixl from the build folder.
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/tavolin.wxs.in ${PROJECT_BINARY_DIR}/tavolin.wxs @ONLY)

# Windows keeps four numbers; those project(VERSION) leaves out are 0.
set(TAVOLIN_FILE_VERSION_COMMAS "")
foreach(part MAJOR MINOR PATCH TWEAK)
  set(number "${PROJECT_VERSION_${part}}")
  if(number STREQUAL "")
    set(number 0)
  endif()
  list(APPEND TAVOLIN_FILE_VERSION_COMMAS ${number})
endforeach()
list(JOIN TAVOLIN_FILE_VERSION_COMMAS "." TAVOLIN_FILE_VERSION)
list(JOIN TAVOLIN_FILE_VERSION_COMMAS "," TAVOLIN_FILE_VERSION_COMMAS)

if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
  set(TAVOLIN_MANIFEST_ARCH amd64)
else()
  set(TAVOLIN_MANIFEST_ARCH x86)
endif()

# Writes VersionInfo.rc and NAME.manifest (from NAME.manifest.in beside the
# resource script RC) into the current build folder, where RC includes them.
function(tavolin_windows_resources rc name description)
  set(TAVOLIN_RESOURCE_NAME ${name})
  set(TAVOLIN_RESOURCE_DESCRIPTION "${description}")
  set(dir ${CMAKE_CURRENT_BINARY_DIR})
  get_filename_component(source_dir ${rc} DIRECTORY)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/VersionInfo.rc.in ${dir}/VersionInfo.rc @ONLY)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/${source_dir}/${name}.manifest.in ${dir}/${name}.manifest @ONLY)
  set_property(SOURCE ${rc} APPEND PROPERTY OBJECT_DEPENDS ${dir}/VersionInfo.rc ${dir}/${name}.manifest)
endfunction()
