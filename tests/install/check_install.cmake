# Builds the tiny host against the engine installed in PREFIX (install_tree.cmake) with
# find_package(wymo), and runs it on an input deck. Arguments: PREFIX, HOST_SOURCE, WORK, DECK,
# CHOICE ("public": the host selects the public databank, and the deck must pass its check) and
# CXX_COMPILER, the engine's own compiler, which builds the host too.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${HOST_SOURCE} -B ${WORK}/build -G Ninja
                        -DCMAKE_PREFIX_PATH=${PREFIX} -DCMAKE_BUILD_TYPE=Release
                        -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the tiny host does not configure against the installed engine:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/build RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the tiny host does not build against the installed engine:\n${out}")
endif()
# The deck is copied into the run folder first: an import writes its run files beside its deck,
# the check writes its own into the run folder that the host sets.
file(COPY ${DECK} DESTINATION ${WORK}/runs)
get_filename_component(deck_name ${DECK} NAME)
get_filename_component(deck_stem ${DECK} NAME_WE)
if(NOT CHOICE)
  set(CHOICE none)
endif()
execute_process(COMMAND ${WORK}/build/tiny_host ${WORK}/runs/${deck_name} ${CHOICE} ${WORK}/runs RESULT_VARIABLE rc
                OUTPUT_VARIABLE out)
message("${out}")
if(NOT rc EQUAL 0 OR NOT out MATCHES "monitor WY9 -- successfully completed")
  message(FATAL_ERROR "the tiny host did not import the deck (exit ${rc})")
endif()
if(NOT out MATCHES "\ndescribed (error|warning|note) [0-9]+ [a-z]")
  message(FATAL_ERROR "the tiny host printed no readable message")
endif()
foreach(f ${deck_stem}.wyE FNAME.WYE)
  if(NOT EXISTS ${WORK}/runs/${f})
    message(FATAL_ERROR "no run file ${f} in the run folder the host set")
  endif()
endforeach()
if(CHOICE STREQUAL "public")
  if(NOT out MATCHES "checked 1" OR NOT out MATCHES "input errors 0")
    message(FATAL_ERROR "the deck did not pass its check with the public databank")
  endif()
elseif(NOT out MATCHES "TempInTS 343.15")
  message(FATAL_ERROR "the tiny host did not import the deck's inlet temperature")
endif()
