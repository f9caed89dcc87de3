# Installs the built engine into a fresh prefix, once for the install tests, and checks that the
# tree holds what a host and a user need. Arguments: BUILD_DIR, PREFIX.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
foreach(f bin/wymo bin/wymo-screens
          include/wymo/engine.h include/wymo/host_monitor.h include/wymo/messages.h
          include/wymo/missing_value.h include/wymo/version.h include/wymo/screens/library.h
          include/wymo/screens/device.h include/wymo/screens/drawing_files.h include/wymo/screens/screen_grid.h
          lib/libwymo_engine.a lib/libwymo_core.a lib/libwymo_screens.a
          lib/cmake/wymo/wymoConfig.cmake lib/cmake/wymo/wymoTargets.cmake
          share/doc/wymo/README.md share/doc/wymo/result_names.txt share/doc/wymo/input_reference.txt
          share/doc/wymo/writing_a_deck.md
          share/doc/wymo/examples/small_water_cooler_si.wyi
          share/doc/wymo/examples/host/CMakeLists.txt share/doc/wymo/examples/host/example_host.cpp
          share/doc/wymo/screens_files.md share/doc/wymo/examples/screens/tube_bundle.QZD
          share/doc/wymo/examples/screens/sample.QZO share/doc/wymo/examples/screens/program/DAT/LAN/DEMO.ENG
          share/doc/wymo/examples/screens/program/DAT/LAN/DEMOINDX.ENG)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
# The package file names the header a host includes as it is installed.
file(READ ${PREFIX}/lib/cmake/wymo/wymoConfig.cmake config)
if(config MATCHES "engine/engine\\.h" OR NOT config MATCHES "wymo/engine\\.h")
  message(FATAL_ERROR "wymoConfig.cmake names a header that is not installed: ${config}")
endif()
# Every header the installed ones include is installed too.
file(GLOB_RECURSE headers ${PREFIX}/include/wymo/*.h)
foreach(h ${headers})
  file(STRINGS ${h} includes REGEX "^#include \"")
  get_filename_component(here ${h} DIRECTORY)
  foreach(line ${includes})
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" name "${line}")
    if(NOT EXISTS ${PREFIX}/include/${name} AND NOT EXISTS ${PREFIX}/include/wymo/${name} AND NOT EXISTS ${here}/${name})
      message(FATAL_ERROR "${h} includes ${name}, which is not installed")
    endif()
  endforeach()
endforeach()
# The installed programs run from the tree.
execute_process(COMMAND ${PREFIX}/bin/wymo-screens --version RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^wymo-screens [0-9]")
  message(FATAL_ERROR "the installed wymo-screens --version: exit ${rc}, ${out}")
endif()
# The installed samples of the screens' files work with the installed wymo-screens, as the format
# description's walk-through uses them, in a folder outside the installed tree.
set(samples ${PREFIX}/share/doc/wymo/examples/screens)
set(work ${PREFIX}_screens)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
file(COPY ${samples}/tube_bundle.QZD ${samples}/sample.QZO DESTINATION ${work})
foreach(step "convert;tube_bundle.QZD" "text;sample.QZO"
             "page;DEMO0001;1250.0|30.0;--program;${samples}/program;--report;sample.QZO;--text;page.txt")
  execute_process(COMMAND ${PREFIX}/bin/wymo-screens ${step} WORKING_DIRECTORY ${work} RESULT_VARIABLE rc
                  OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the installed wymo-screens on the installed samples: ${step}: exit ${rc}, ${err}")
  endif()
endforeach()
foreach(f tube_bundle.ZFD sample.QZX DEMO0001.svg page.txt)
  if(NOT EXISTS ${work}/${f})
    message(FATAL_ERROR "the installed samples gave no ${f}")
  endif()
endforeach()
file(READ ${work}/page.txt page)
if(NOT page MATCHES "1250.0")
  message(FATAL_ERROR "the installed sample page does not show its value: ${page}")
endif()
file(REMOVE_RECURSE ${work})
