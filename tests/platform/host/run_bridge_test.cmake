# Runs the Java stand-in for the host activity against one build of the native library and fails
# on a failed check, a crash, an uncaught exception or any warning of the VM's JNI checks.
#   cmake -DJAVA=... -DJAR=... -DLIBRARY_DIR=... -DLIBRARY=... -DMODE=shipped|driven
#         -DDATA_HOME=... -P run_bridge_test.cmake
file(REMOVE_RECURSE "${DATA_HOME}")
file(MAKE_DIRECTORY "${DATA_HOME}")
set(ENV{XDG_DATA_HOME} "${DATA_HOME}")
execute_process(
  COMMAND "${JAVA}" -Xcheck:jni -Djava.library.path=${LIBRARY_DIR} -cp "${JAR}"
    org.tumbrix.BridgeTest "${LIBRARY}" "${MODE}" "${DATA_HOME}"
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
message("${out}${err}")
set(all "${out}${err}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the bridge test exited with ${result}")
endif()
foreach(bad "WARNING" "Exception in thread" "FATAL ERROR" "SIGSEGV" "hs_err")
  string(FIND "${all}" "${bad}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the VM reported \"${bad}\"")
  endif()
endforeach()
# Exceptions and missing methods are logged, not swallowed silently.
set(required "the host activity's unlockAchievement threw java.lang.IllegalStateException")
if(MODE STREQUAL "driven")
  list(APPEND required "the host activity has no method noSuchMethod()V")
endif()
foreach(line IN LISTS required)
  string(FIND "${all}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing from the log: ${line}")
  endif()
endforeach()
if(NOT all MATCHES "bridge test passed")
  message(FATAL_ERROR "the bridge test did not finish")
endif()
