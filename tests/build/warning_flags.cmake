# Configures the sources as a plain `cmake -S . -B` does, in a folder of its own, and
# checks that warnings are not errors there; then that they are in the build tree that
# runs this test when it was configured with WARNINGS_AS_ERRORS (the presets, CI).
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${WORK}" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTS=OFF
                RESULT_VARIABLE configured OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "a plain configure failed:\n${errors}")
endif()

function(flags_of tree out)
  file(GLOB_RECURSE found "${tree}/console/*/flags.make")
  if(NOT found)
    message(FATAL_ERROR "no compile flags of the console library under ${tree}")
  endif()
  set(text "")
  foreach(file IN LISTS found)
    file(READ "${file}" one)
    string(APPEND text "${one}")
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

flags_of("${WORK}" plain)
file(REMOVE_RECURSE "${WORK}")
if(plain MATCHES "-Werror")
  message(FATAL_ERROR "a plain configure turns warnings into errors")
endif()
if(NOT plain MATCHES "-Wall")
  message(FATAL_ERROR "a plain configure no longer asks for the warnings")
endif()

flags_of("${OWN_TREE}" own)
if(WARNINGS_AS_ERRORS AND NOT own MATCHES "-Werror")
  message(FATAL_ERROR "WARNINGS_AS_ERRORS is on, yet this build does not stop on warnings")
endif()
