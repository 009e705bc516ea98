# The run command builds only what the program needs: configured as scripts/run.sh configures it, the
# build has no test program, no benchmark and no test data target.
# Usage: cmake -DSOURCE=<source dir> -DWORK=<scratch dir> -P check_run_path.cmake
file(REMOVE_RECURSE "${WORK}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -S "${SOURCE}" -B "${WORK}" -G Ninja -DCMAKE_BUILD_TYPE=Release
          -DVANTREL_BUILD_TESTS=OFF -DVANTREL_BUILD_BENCH=OFF
  RESULT_VARIABLE configured OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "configuring the run path failed:\n${errors}")
endif()
execute_process(COMMAND ninja -C "${WORK}" -t targets all OUTPUT_VARIABLE targets RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
  message(FATAL_ERROR "ninja could not list the run path's targets")
endif()
string(REGEX MATCHALL "[^\n]*(_tests|_bench|gtest|benchmark|scenario)[^\n]*" found "${targets}")
if(found)
  list(JOIN found "\n" found)
  message(FATAL_ERROR "the run path builds test or benchmark targets:\n${found}")
endif()
string(FIND "${targets}" "bin/vantrel:" program)
if(program EQUAL -1)
  message(FATAL_ERROR "the run path does not build the program")
endif()
file(REMOVE_RECURSE "${WORK}")
