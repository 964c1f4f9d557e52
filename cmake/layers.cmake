# The layer check: configuring writes every library's direct links to layers/links.txt in the build
# tree, and `make test` runs tools/check-layers.cmake over that graph and the #include lines of the
# sources (see the README's layout section for the order).

function(_tumbrix_collect_targets dir out)
  get_property(_targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(_subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(_sub IN LISTS _subdirs)
    _tumbrix_collect_targets("${_sub}" _more)
    list(APPEND _targets ${_more})
  endforeach()
  set(${out} ${_targets} PARENT_SCOPE)
endfunction()

# Call once every target exists (the end of the top-level CMakeLists.txt).
function(tumbrix_add_layer_check)
  set(_graph "")
  foreach(_dir engine src app tests/support)
    _tumbrix_collect_targets("${CMAKE_SOURCE_DIR}/${_dir}" _targets)
    foreach(_target IN LISTS _targets)
      get_target_property(_type ${_target} TYPE)
      get_target_property(_links ${_target} LINK_LIBRARIES)
      get_target_property(_interface ${_target} INTERFACE_LINK_LIBRARIES)
      set(_all "")
      foreach(_list _links _interface)
        if(${_list})
          list(APPEND _all ${${_list}})
        endif()
      endforeach()
      list(REMOVE_DUPLICATES _all)
      # One line per link (and one for the library itself), so no line holds a list separator.
      string(APPEND _graph "${_target}|${_type}|\n")
      foreach(_link IN LISTS _all)
        string(REPLACE ";" "," _link "${_link}")
        string(APPEND _graph "${_target}|${_type}|${_link}\n")
      endforeach()
    endforeach()
  endforeach()
  file(WRITE "${CMAKE_BINARY_DIR}/layers/links.txt" "${_graph}")

  add_test(NAME LayerCheck.LibrariesAndIncludesPointDown
    COMMAND ${CMAKE_COMMAND} -DLINKS=${CMAKE_BINARY_DIR}/layers/links.txt
      -DSOURCES=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/tools/check-layers.cmake)
  add_test(NAME LayerCheck.FailsOnAnUpwardLinkOrInclude
    COMMAND ${CMAKE_COMMAND} -DCHECKER=${CMAKE_SOURCE_DIR}/tools/check-layers.cmake
      -DWORK=${CMAKE_BINARY_DIR}/layers/fixture -P ${CMAKE_SOURCE_DIR}/tools/check-layers-fixture.cmake)
endfunction()
