# Builds the installed example host from the installed tree alone (install_tree.cmake made it in
# PREFIX), with the warnings a careful host turns on made errors and C++17, and runs it on a good
# case, a case whose input has a fatal error, and a deck that is not there: it must tell the
# failed cases from the good one. Arguments: PREFIX, WORK, DECK (a good deck), CXX_COMPILER.
file(REMOVE_RECURSE ${WORK})
set(source ${PREFIX}/share/doc/wymo/examples/host)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${source} -B ${WORK}/build -G Ninja
                        -DCMAKE_PREFIX_PATH=${PREFIX} -DCMAKE_BUILD_TYPE=Release
                        -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
                        "-DCMAKE_CXX_FLAGS=-Wall -Wextra -Wpedantic -Wconversion -Wshadow -Werror"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the example host does not configure against the installed engine:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/build RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the example host does not build against the installed engine:\n${out}")
endif()

# The cases, each deck in a folder of its own (an import writes its run files beside the deck):
# the good deck; the same with a tube layout angle of 45 degrees (line 109, field 5), which the
# check refuses; and a deck that is not there.
get_filename_component(deck_name ${DECK} NAME)
file(COPY ${DECK} DESTINATION ${WORK}/good)
file(READ ${DECK} text)
string(REPLACE "\n109 160 6096 6221.8 63.5 30 54.991\n" "\n109 160 6096 6221.8 63.5 45 54.991\n" bad "${text}")
if(bad STREQUAL text)
  message(FATAL_ERROR "the good deck has no line 109 to spoil")
endif()
file(WRITE ${WORK}/bad/${deck_name} "${bad}")

# Each case: its exit status, the lines its output must hold, the texts it must not.
set(good_status 0)
set(good_must "import: -- successfully completed" "check: input accepted" "calculation: -- successfully completed"
              "HtLdTotalTS +[1-9][0-9.e+]*\n" "TempOutTS +3[0-9][0-9]")
set(good_must_not "no value" "fatal")
set(bad_status 1)
set(bad_must "import: -- successfully completed" "check: fatal errors in the input" "  error 8002 ")
set(bad_must_not "calculation:" "HtLdTotalTS")
set(none_status 1)
set(none_must "import: -- completed with a fatal error")
set(none_must_not "check:" "HtLdTotalTS")
foreach(name good bad none)
  execute_process(COMMAND ${WORK}/build/example_host ${WORK}/${name}/${deck_name} RESULT_VARIABLE rc
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${name}: exit ${rc}\n${out}${err}")
  if(NOT rc EQUAL ${name}_status)
    message(FATAL_ERROR "the ${name} case: exit ${rc}, not ${${name}_status}")
  endif()
  foreach(must ${${name}_must})
    if(NOT out MATCHES "${must}")
      message(FATAL_ERROR "the ${name} case does not print '${must}'")
    endif()
  endforeach()
  foreach(refused ${${name}_must_not})
    if(out MATCHES "${refused}")
      message(FATAL_ERROR "the ${name} case prints '${refused}'")
    endif()
  endforeach()
endforeach()
