# Runs an installed example deck with the installed wymo (install_tree.cmake installed both into
# PREFIX) in a folder of its own outside the source and build trees, as a user of the package
# would: the decks, the cost-databank word list and the licences of the compiled-in component
# data come with the package, and a run needs nothing of the source tree. Argument: PREFIX.
set(doc ${PREFIX}/share/doc/wymo)
foreach(f licences/LICENSE-ChemSep-Artistic-2.0.txt licences/LICENSE-CoolProp-MIT.txt
          templates/cost_databanks.txt examples/forced_draught_water_cooler_si.wyi
          examples/forced_draught_water_cooler_british.wyi examples/forced_draught_water_cooler_design_si.wyi
          examples/natural_gas_cooler_si.wyi examples/steam_condenser_si.wyi)
  if(NOT EXISTS ${doc}/${f})
    message(FATAL_ERROR "not installed: share/doc/wymo/${f}")
  endif()
  file(SIZE ${doc}/${f} size)
  if(NOT size GREATER 0)
    message(FATAL_ERROR "installed empty: share/doc/wymo/${f}")
  endif()
endforeach()

# A fresh folder under the temporary folder, removed at the end whatever happens.
execute_process(COMMAND mktemp -d RESULT_VARIABLE rc OUTPUT_VARIABLE work OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0 OR NOT IS_DIRECTORY "${work}")
  message(FATAL_ERROR "cannot make a folder with mktemp -d: ${rc}")
endif()
file(COPY ${doc}/examples/forced_draught_water_cooler_si.wyi DESTINATION ${work})
execute_process(COMMAND ${PREFIX}/bin/wymo run forced_draught_water_cooler_si.wyi WORKING_DIRECTORY ${work}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(problem "")
if(NOT rc EQUAL 0)
  set(problem "the installed wymo run of the installed example: exit ${rc}\n${out}${err}")
elseif(NOT EXISTS ${work}/forced_draught_water_cooler_si.wyi.results)
  set(problem "no results beside the deck:\n${out}")
else()
  file(READ ${work}/forced_draught_water_cooler_si.wyi.results results)
  if(NOT results MATCHES "\nTempOutTS 2 3[0-9][0-9]")
    set(problem "the results hold no outlet temperature:\n${results}")
  endif()
endif()
file(REMOVE_RECURSE ${work})
if(problem)
  message(FATAL_ERROR "${problem}")
endif()
message("the installed example ran outside the source tree:\n${out}")
