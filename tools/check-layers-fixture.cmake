# The layer check's own test: tools/check-layers.cmake passes a small graph and source tree that keep
# to their layers, and fails, naming the problem, on each kind of upward dependency.
#
#   cmake -DCHECKER=tools/check-layers.cmake -DWORK=<scratch folder> -P tools/check-layers-fixture.cmake
cmake_minimum_required(VERSION 3.22)

file(REMOVE_RECURSE "${WORK}")

set(_good_links
  "tumbrix_engine_platform|STATIC_LIBRARY|nlohmann_json::nlohmann_json"
  "tumbrix_engine_platform|STATIC_LIBRARY|$<LINK_ONLY:PkgConfig::SDL2>"
  "tumbrix_persistence|STATIC_LIBRARY|tumbrix_level_data"
  "tumbrix_persistence|STATIC_LIBRARY|tumbrix_engine_platform"
  "tumbrix_board|STATIC_LIBRARY|tumbrix_scoring"
  "tumbrix_board|STATIC_LIBRARY|tumbrix_engine_core"
  "tumbrix_level|STATIC_LIBRARY|tumbrix_board"
  "tumbrix_level|STATIC_LIBRARY|tumbrix_ui_kit"
  "tumbrix|EXECUTABLE|tumbrix_app")
set(_good_sources
  "src/board/field.cpp|#include \"board/block.h\"\n#include \"scoring/turn.h\"\n#include \"engine/core/node.h\"\n"
  "src/persistence/save.h|#include \"level/level_data.h\"\n#include \"scoring/score.h\"\n#include <vector>\n"
  "app/main.cpp|#include \"screens/game_start.h\"\n#include \"options.h\"\n")

# Writes one case: the graph (a list of lines) and the sources ("path|text" items).
function(_write_case name links sources)
  string(REPLACE ";" "\n" _graph "${links}")
  file(WRITE "${WORK}/${name}/links.txt" "${_graph}\n")
  foreach(_item IN LISTS sources)
    string(FIND "${_item}" "|" _bar)
    string(SUBSTRING "${_item}" 0 ${_bar} _path)
    math(EXPR _start "${_bar} + 1")
    string(SUBSTRING "${_item}" ${_start} -1 _text)
    file(WRITE "${WORK}/${name}/tree/${_path}" "${_text}")
  endforeach()
endfunction()

# Runs the checker on a case; `expect` is "pass" or the text its failure must show.
function(_expect name expect)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DLINKS=${WORK}/${name}/links.txt -DSOURCES=${WORK}/${name}/tree
      ${ARGN} -P ${CHECKER}
    RESULT_VARIABLE _result OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  if(expect STREQUAL "pass")
    if(NOT _result EQUAL 0)
      message(SEND_ERROR "${name}: the check failed on a graph that keeps to its layers:\n${_err}")
    endif()
  elseif(_result EQUAL 0)
    message(SEND_ERROR "${name}: the check passed although ${expect}")
  else()
    string(FIND "${_err}" "${expect}" _at)
    if(_at EQUAL -1)
      message(SEND_ERROR "${name}: the check failed without naming '${expect}':\n${_err}")
    endif()
  endif()
endfunction()

_write_case(good "${_good_links}" "${_good_sources}")
_expect(good pass)

set(_links ${_good_links})
list(APPEND _links "tumbrix_scoring|STATIC_LIBRARY|tumbrix_engine_core"
  "tumbrix_scoring|STATIC_LIBRARY|$<LINK_ONLY:tumbrix_level>")
_write_case(upward_link "${_links}" "${_good_sources}")
_expect(upward_link "tumbrix_scoring links tumbrix_level")

set(_sources ${_good_sources})
list(APPEND _sources "src/board/specials.cpp|#include \"board/block.h\"\n#include \"level/level.h\"\n")
_write_case(upward_include "${_good_links}" "${_sources}")
_expect(upward_include "src/board/specials.cpp includes level/level.h")

set(_links ${_good_links})
list(APPEND _links "tumbrix_extra|STATIC_LIBRARY|")
_write_case(unknown_library "${_links}" "${_good_sources}")
_expect(unknown_library "library tumbrix_extra has no layer")
