# Fails when a library links, or a source file includes, something of a higher layer.
#
#   cmake -DLINKS=<link graph file> [-DSOURCES=<repository root>] -P tools/check-layers.cmake
#
# LINKS is the file the configure step writes (cmake/layers.cmake): one line per direct link,
# "name|type|library", and "name|type|" for each target. SOURCES, when given, is scanned for the #include lines of
# engine/, src/ and app/. The layers, low to high (a library may link its own layer and below):
#
#   engine: platform < render < core (with actions, director, input) < ui
#   persistence (with the plain records a saved game stores: tumbrix_level_data, level/level_data.h,
#     scoring/score.h, scoring/score_save.h)
#   < platform, progress < board, scoring < presentation < ui_kit < level < modes < flow < screens
#   < app
#
# The test-support libraries sit with what they stand on (tests/support/CMakeLists.txt).
cmake_minimum_required(VERSION 3.22)

# Layer of every library (targets) and of every folder (includes).
set(_layer_tumbrix_engine_platform 0)
set(_layer_tumbrix_engine_render 1)
set(_layer_tumbrix_engine_render_readers 1)
set(_layer_tumbrix_engine_core 2)
set(_layer_tumbrix_engine_ui 3)
set(_layer_tumbrix_engine 3)
set(_layer_tumbrix_persistence 10)
set(_layer_tumbrix_level_data 10)
set(_layer_tumbrix_platform 11)
set(_layer_tumbrix_progress 11)
set(_layer_tumbrix_board 12)
set(_layer_tumbrix_scoring 12)
set(_layer_tumbrix_presentation 13)
set(_layer_tumbrix_ui_kit 14)
set(_layer_tumbrix_level 15)
set(_layer_tumbrix_modes 16)
set(_layer_tumbrix_flow 17)
set(_layer_tumbrix_screens 18)
set(_layer_tumbrix_game 18)
set(_layer_tumbrix_app 19)
set(_layer_tumbrix_test_support 0)
set(_layer_tumbrix_test_director 2)
set(_layer_tumbrix_test_board 12)
set(_layer_tumbrix_test_game 18)

set(_folder_engine/platform 0)
set(_folder_engine/render 1)
set(_folder_engine/core 2)
set(_folder_engine/actions 2)
set(_folder_engine/director 2)
set(_folder_engine/input 2)
set(_folder_engine/ui 3)
set(_folder_src/persistence 10)
set(_folder_src/platform 11)
set(_folder_src/progress 11)
set(_folder_src/board 12)
set(_folder_src/scoring 12)
set(_folder_src/presentation 13)
set(_folder_src/ui_kit 14)
set(_folder_src/level 15)
set(_folder_src/modes 16)
set(_folder_src/flow 17)
set(_folder_src/screens 18)
set(_folder_app 19)
# Headers that are plain records of the saved game: they belong with persistence.
set(_record_level/level_data.h 10)
set(_record_scoring/score.h 10)
set(_record_scoring/score_save.h 10)

# Upward dependencies still on main while the level's exits move to hooks set at start-up and the
# restore of a saved game moves next to the level factory. Each is "lower -> higher" (folder
# names); the check fails on one that no longer occurs, so the list only shrinks. Empty it when the
# last one goes. (-DKNOWN_UPWARD=... replaces the list, for the checker's own test.)
if(NOT DEFINED KNOWN_UPWARD)
  set(KNOWN_UPWARD
    "level -> modes"
    "level -> flow"
  )
endif()

set(_problems "")
set(_seen_known "")

# The folder name a library or a source folder stands for in KNOWN_UPWARD.
function(_short_name name out)
  string(REGEX REPLACE "^tumbrix_" "" name "${name}")
  string(REGEX REPLACE "^(src|engine)/" "" name "${name}")
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

# Records `message` unless "from -> to" is a known upward dependency.
macro(_upward from to message)
  _short_name("${from}" _from_short)
  _short_name("${to}" _to_short)
  set(_pair "${_from_short} -> ${_to_short}")
  if(_pair IN_LIST KNOWN_UPWARD)
    list(APPEND _seen_known "${_pair}")
  else()
    list(APPEND _problems "${message}")
  endif()
endmacro()

if(NOT DEFINED LINKS OR NOT EXISTS "${LINKS}")
  message(FATAL_ERROR "check-layers: no link graph given (-DLINKS=<file>)")
endif()

# Libraries: every direct link of a library points to its own layer or below.
file(STRINGS "${LINKS}" _lines)
set(_checked 0)
set(_libraries "")
foreach(_line IN LISTS _lines)
  if(NOT _line MATCHES "^([^|]+)\\|([^|]+)\\|(.*)$")
    continue()
  endif()
  set(_target "${CMAKE_MATCH_1}")
  set(_type "${CMAKE_MATCH_2}")
  set(_link "${CMAKE_MATCH_3}")
  if(_type STREQUAL "EXECUTABLE" OR NOT _target MATCHES "^tumbrix_")
    continue()
  endif()
  if(NOT DEFINED _layer_${_target})
    list(APPEND _problems "library ${_target} has no layer: add it to tools/check-layers.cmake")
    continue()
  endif()
  if(NOT _target IN_LIST _libraries)
    list(APPEND _libraries ${_target})
    math(EXPR _checked "${_checked} + 1")
  endif()
  string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _link "${_link}")
  if(NOT _link MATCHES "^tumbrix_")
    continue()
  endif()
  if(NOT DEFINED _layer_${_link})
    list(APPEND _problems "${_target} links ${_link}, which has no layer")
  elseif(_layer_${_link} GREATER _layer_${_target})
    _upward("${_target}" "${_link}" "${_target} links ${_link}, a library of a higher layer")
  endif()
endforeach()
if(_checked EQUAL 0)
  message(FATAL_ERROR "check-layers: no library found in ${LINKS}")
endif()

# Sources: every #include "folder/..." of a file names its own layer or below.
if(DEFINED SOURCES)
  get_filename_component(SOURCES "${SOURCES}" ABSOLUTE)
  file(GLOB_RECURSE _files RELATIVE "${SOURCES}" "${SOURCES}/engine/*.h" "${SOURCES}/engine/*.cpp"
    "${SOURCES}/src/*.h" "${SOURCES}/src/*.cpp" "${SOURCES}/app/*.h" "${SOURCES}/app/*.cpp")
  if(NOT _files)
    message(FATAL_ERROR "check-layers: no source file found below ${SOURCES}")
  endif()
  foreach(_file IN LISTS _files)
    if(_file MATCHES "^app/")
      set(_folder app)
    else()
      string(REGEX MATCH "^[a-z]+/[a-z_]+" _folder "${_file}")
    endif()
    if(NOT DEFINED _folder_${_folder})
      list(APPEND _problems "${_file}: folder ${_folder} has no layer")
      continue()
    endif()
    set(_own ${_folder_${_folder}})
    if(DEFINED _record_${_file})
      set(_own ${_record_${_file}})
    endif()
    file(STRINGS "${SOURCES}/${_file}" _includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(_include IN LISTS _includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" _header "${_include}")
      if(DEFINED _record_${_header})
        set(_their ${_record_${_header}})
        set(_their_folder "persistence")
      else()
        # "engine/core/node.h" is the engine folder engine/core, "board/block.h" the game's src/board.
        string(REGEX MATCH "^[a-z_]+/([a-z_]+/)?" _prefix "${_header}")
        if(_prefix MATCHES "^engine/")
          string(REGEX REPLACE "/$" "" _their_folder "${_prefix}")
        else()
          string(REGEX REPLACE "/.*" "" _their_folder "${_prefix}")
          set(_their_folder "src/${_their_folder}")
        endif()
        if(NOT DEFINED _folder_${_their_folder})
          continue()  # the folder's own headers, the system's and the libraries'
        endif()
        set(_their ${_folder_${_their_folder}})
      endif()
      if(_their GREATER _own)
        _upward("${_folder}" "${_their_folder}"
          "${_file} includes ${_header}, a header of a higher layer")
      endif()
    endforeach()
  endforeach()
endif()

foreach(_pair IN LISTS KNOWN_UPWARD)
  if(NOT _pair IN_LIST _seen_known)
    list(APPEND _problems
      "\"${_pair}\" is in KNOWN_UPWARD but no longer happens: remove it from tools/check-layers.cmake")
  endif()
endforeach()

if(_problems)
  list(REMOVE_DUPLICATES _problems)
  list(LENGTH _problems _n)
  string(REPLACE ";" "\n  " _text "${_problems}")
  message(FATAL_ERROR "check-layers: ${_n} problem(s):\n  ${_text}")
endif()
message(STATUS "check-layers: ${_checked} libraries and their sources keep to their layers")
