# Configures and builds the outside project (outer/) that adds the engine as a subdirectory, with
# GoogleTest made unfindable and a compiler launcher of its own that notes every compile (and
# passes it on to ccache where there is one, so that a rebuild of unchanged sources is quick),
# then runs its program. Arguments: WYMO_SOURCE (the engine), OUTER (outer/), WORK, CXX_COMPILER.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
find_program(ccache ccache)
set(launcher ${WORK}/launcher.sh)
file(WRITE ${launcher} "#!/bin/sh\necho \"$*\" >> \"${WORK}/compiles.log\"\n")
if(ccache)
  file(APPEND ${launcher} "exec \"${ccache}\" \"$@\"\n")
else()
  file(APPEND ${launcher} "exec \"$@\"\n")
endif()
file(CHMOD ${launcher} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${OUTER} -B ${WORK}/build -G Ninja -DWYMO_SOURCE=${WYMO_SOURCE}
                        -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_CXX_COMPILER_LAUNCHER=${launcher}
                        -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the outside project does not configure with the engine as a subdirectory:\n${out}")
endif()
if(out MATCHES "Found GTest")
  message(FATAL_ERROR "the engine as a subdirectory looked for GoogleTest:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/build --target outer_host
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the outside project does not build with the engine as a subdirectory:\n${out}")
endif()
file(STRINGS ${WORK}/compiles.log compiles REGEX "core/driver/run_engine\\.cpp")
if(NOT compiles)
  message(FATAL_ERROR "the engine's sources were not compiled through the outside project's launcher")
endif()
execute_process(COMMAND ${WORK}/build/outer_host RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^engine [0-9]")
  message(FATAL_ERROR "the outside project's program: exit ${rc}\n${out}")
endif()
