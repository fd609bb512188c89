# halvoro_add_library(<name> SOURCES ... [LIBS ...])
#   One library per folder under src/, named halvoro_<name>; its headers are included
#   as "<Folder>/<Type>.h" from src/.
function(halvoro_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(halvoro_${name} STATIC ${ARG_SOURCES})
  target_include_directories(halvoro_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(halvoro_${name} PUBLIC ${ARG_LIBS})
endfunction()

# halvoro_add_test(<name> SOURCES ... [LIBS ...] [LABELS ...] [TIMEOUT s])
#   A GoogleTest executable registered with CTest. Tests run with the offscreen Qt
#   platform and a private, empty HOME so no test touches the developer's files.
function(halvoro_add_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE halvoro_test_support ${ARG_LIBS})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set(test_home ${CMAKE_CURRENT_BINARY_DIR}/${name}.home)
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${ARG_TIMEOUT}
    LABELS "${ARG_LABELS}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;HOME=${test_home};XDG_CONFIG_HOME=${test_home}/.config;XDG_DATA_HOME=${test_home}/.local/share;XDG_CACHE_HOME=${test_home}/.cache")
  # Each desktop test runs a whole private desktop (X server, buses, target programs) whose
  # accessibility replies have time bounds: one at a time, beside the unit tests, so that
  # they never starve each other on a small machine.
  if("x11" IN_LIST ARG_LABELS)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK private_desktop)
  endif()
endfunction()

# halvoro_add_benchmark(<name> SOURCES ... [LIBS ...])
function(halvoro_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE benchmark::benchmark ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
endfunction()
