# The phone's native library: the bridge to the host activity and the state it works on, built
# when a JDK is found. It exports the three native methods and hides every other symbol. Included
# by src/CMakeLists.txt once every library it takes in exists.
find_package(Java COMPONENTS Development)
# The JDK of the javac found, unless JAVA_HOME names one.
if(Java_JAVAC_EXECUTABLE AND NOT DEFINED ENV{JAVA_HOME})
  file(REAL_PATH "${Java_JAVAC_EXECUTABLE}" _javac)
  get_filename_component(_jdk "${_javac}" DIRECTORY)
  get_filename_component(_jdk "${_jdk}" DIRECTORY)
  set(JAVA_HOME "${_jdk}")
endif()
find_package(JNI)
# Only the headers are needed: the library is loaded by a running VM and links none of its own.
if(Java_FOUND AND JAVA_INCLUDE_PATH AND JAVA_INCLUDE_PATH2)
  set(TUMBRIX_JNI ON CACHE INTERNAL "")
  # The static libraries inside a shared library must be position independent.
  set_target_properties(tumbrix_engine_platform tumbrix_persistence tumbrix_platform
    tumbrix_progress PROPERTIES POSITION_INDEPENDENT_CODE ON)

  add_library(tumbrix_native_bridge OBJECT ${CMAKE_CURRENT_LIST_DIR}/jni_google_play_host.cpp
    ${CMAKE_CURRENT_LIST_DIR}/native_entry_points.cpp)
  target_include_directories(tumbrix_native_bridge SYSTEM PUBLIC
    ${JAVA_INCLUDE_PATH} ${JAVA_INCLUDE_PATH2})
  target_link_libraries(tumbrix_native_bridge PUBLIC tumbrix_progress)
  set_target_properties(tumbrix_native_bridge PROPERTIES POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  tumbrix_warnings(tumbrix_native_bridge)

  # tumbrix_native_library(name exports [sources...]): the bridge as a shared library whose
  # exported symbols are exactly those the version script lists.
  function(tumbrix_native_library name exports)
    add_library(${name} SHARED $<TARGET_OBJECTS:tumbrix_native_bridge> ${ARGN})
    target_link_libraries(${name} PRIVATE tumbrix_progress)
    target_include_directories(${name} SYSTEM PRIVATE ${JAVA_INCLUDE_PATH} ${JAVA_INCLUDE_PATH2})
    set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden
      VISIBILITY_INLINES_HIDDEN ON LINK_DEPENDS ${exports})
    target_link_options(${name} PRIVATE -Wl,--version-script=${exports} -Wl,--exclude-libs,ALL)
    # Under the sanitizers the runtime comes with the program that loads the library.
    if(NOT CMAKE_CXX_FLAGS MATCHES "sanitize")
      target_link_options(${name} PRIVATE -Wl,--no-undefined)
    endif()
    tumbrix_warnings(${name})
  endfunction()
  tumbrix_native_library(tumbrix_native ${CMAKE_CURRENT_LIST_DIR}/native_exports.map)
else()
  set(TUMBRIX_JNI OFF CACHE INTERNAL "")
  message(STATUS "No JDK found: the phone's native library and its test are not built")
endif()
