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

# The accessibility library as some distributions link it (its own calls bound inside it),
# for the runs of halvoro_add_accessibility_library_run().
set(HALVORO_ATSPI_TEST_LIBRARY_DIR "${CMAKE_SOURCE_DIR}/../shared/testlibs/atspi-bsymbolic"
  CACHE PATH "Folder of a libatspi.so.0 that the desktop tests' second run loads")
cmake_path(NORMAL_PATH HALVORO_ATSPI_TEST_LIBRARY_DIR OUTPUT_VARIABLE _halvoro_atspi_dir)
# The loader finds it through its soname link, in a folder of the build's own: a checkout
# without symbolic links keeps that link as a small text file naming its target.
set(_halvoro_atspi_link_dir ${CMAKE_BINARY_DIR}/atspi-test-library)
set(_halvoro_atspi_library ${_halvoro_atspi_dir}/libatspi.so.0)
if(EXISTS ${_halvoro_atspi_library} AND NOT IS_SYMLINK ${_halvoro_atspi_library})
  file(SIZE ${_halvoro_atspi_library} _halvoro_atspi_size)
  if(_halvoro_atspi_size LESS 256)
    file(READ ${_halvoro_atspi_library} _halvoro_atspi_target)
    string(STRIP "${_halvoro_atspi_target}" _halvoro_atspi_target)
    set(_halvoro_atspi_library ${_halvoro_atspi_dir}/${_halvoro_atspi_target})
  endif()
endif()
file(MAKE_DIRECTORY ${_halvoro_atspi_link_dir})
file(CREATE_LINK ${_halvoro_atspi_library} ${_halvoro_atspi_link_dir}/libatspi.so.0 SYMBOLIC)

# halvoro_add_accessibility_library_run(<test> FILTER <gtest filter>)
#   Runs the cases of the desktop test <test> that `FILTER` names once more, as <test>_bsymbolic,
#   with every program on the desktop loading the library in HALVORO_ATSPI_TEST_LIBRARY_DIR;
#   the cases fail when a program loaded another copy.
function(halvoro_add_accessibility_library_run test)
  cmake_parse_arguments(ARG "" "FILTER" "" ${ARGN})
  set(run ${test}_bsymbolic)
  get_test_property(${test} TIMEOUT timeout)
  get_test_property(${test} LABELS labels)
  add_test(NAME ${run} COMMAND ${test} --gtest_filter=${ARG_FILTER})
  set(test_home ${CMAKE_CURRENT_BINARY_DIR}/${run}.home)
  set_tests_properties(${run} PROPERTIES
    TIMEOUT ${timeout}
    LABELS "${labels}"
    RESOURCE_LOCK private_desktop
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;HOME=${test_home};XDG_CONFIG_HOME=${test_home}/.config;XDG_DATA_HOME=${test_home}/.local/share;XDG_CACHE_HOME=${test_home}/.cache;LD_LIBRARY_PATH=${_halvoro_atspi_link_dir};HALVORO_ATSPI_LIBRARY_DIR=${_halvoro_atspi_dir}")
endfunction()

# halvoro_add_benchmark(<name> SOURCES ... [LIBS ...])
function(halvoro_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE benchmark::benchmark ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
endfunction()
