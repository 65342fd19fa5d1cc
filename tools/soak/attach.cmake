# Adds the reliability tools (and, with QUINTET_FUZZ, the fuzz targets) to a build
# of the project without touching its own lists:
#   cmake -S . -B build/x -DCMAKE_PROJECT_INCLUDE=tools/soak/attach.cmake
# Their lists are read once the project's own have been, so that every target and
# option they use exists; a project that adds them itself is left as it is.
option(QUINTET_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
set(QUINTET_RELIABILITY_DIR ${CMAKE_CURRENT_LIST_DIR}/../..)

macro(quintet_attach_reliability)
  if(NOT TARGET quintet-soak)
    include(${QUINTET_RELIABILITY_DIR}/tools/soak/CMakeLists.txt)
  endif()
  if(QUINTET_FUZZ AND NOT TARGET quintet-fuzz-store)
    include(${QUINTET_RELIABILITY_DIR}/fuzz/CMakeLists.txt)
  endif()
endmacro()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL quintet_attach_reliability)
