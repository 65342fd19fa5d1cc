# Fails when a file of game/ includes a header of scene/: the scene is built on
# the game, never the other way round. Run by the build (game/CMakeLists.txt),
# with ROOT the source tree and STAMP the file it touches when all is well.
file(GLOB_RECURSE files "${ROOT}/game/*.h" "${ROOT}/game/*.cpp")
set(found "")
foreach(f IN LISTS files)
  file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]scene/")
  foreach(line IN LISTS lines)
    file(RELATIVE_PATH rel "${ROOT}" "${f}")
    string(STRIP "${line}" line)
    list(APPEND found "${rel}: ${line}")
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n  " text)
  message(FATAL_ERROR "game/ includes scene/, which is built on the game:\n  ${text}")
endif()
file(TOUCH "${STAMP}")
