# Configures the outside project (outer/) that adds the engine as a subdirectory, with GoogleTest
# made unfindable and a compiler launcher of its own that notes every compile (and passes it on to
# ccache where there is one), compiles a few of the engine's sources in it through that launcher,
# and builds and runs its program, linked to the engine libraries this build made: the engine is
# not compiled a second time. The sources compiled are the driver, the one that includes a header
# generated in the engine's build folder, and the one that includes the generated version header.
# Arguments: WYMO_SOURCE (the engine), OUTER (outer/), WORK, CXX_COMPILER, ENGINE_LIBRARY and
# CORE_LIBRARY (this build's), LINK_OPTIONS (what those libraries ask of a program).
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
                        "-DOUTER_ENGINE_LIBRARIES=${ENGINE_LIBRARY};${CORE_LIBRARY}"
                        "-DOUTER_ENGINE_LINK_OPTIONS=${LINK_OPTIONS}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the outside project does not configure with the engine as a subdirectory:\n${out}")
endif()
if(out MATCHES "Found GTest")
  message(FATAL_ERROR "the engine as a subdirectory looked for GoogleTest:\n${out}")
endif()
set(sources core/driver/run_engine.cpp core/heat_transfer/chf_table.cpp engine/version.cpp)
set(objects)
foreach(source ${sources})
  if(source MATCHES "^engine/")
    list(APPEND objects wymo/CMakeFiles/wymo_engine.dir/${source}.o)
  else()
    list(APPEND objects wymo/CMakeFiles/wymo_core.dir/${source}.o)
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/build --target outer_host ${objects}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the outside project does not build with the engine as a subdirectory:\n${out}")
endif()
foreach(source ${sources})
  string(REPLACE "." "\\." pattern ${source})
  file(STRINGS ${WORK}/compiles.log compiles REGEX "${pattern}")
  if(NOT compiles)
    message(FATAL_ERROR "${source} was not compiled through the outside project's launcher")
  endif()
endforeach()
execute_process(COMMAND ${WORK}/build/outer_host RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^engine [0-9]")
  message(FATAL_ERROR "the outside project's program: exit ${rc}\n${out}")
endif()
