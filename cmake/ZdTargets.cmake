# One way to declare every library, program and test of the suite, so that they all
# get the same standard, warnings, include root and test environment.

set(ZD_WARNINGS -Wall -Wextra)

function(zd_common_settings target)
  target_compile_options(${target} PRIVATE ${ZD_WARNINGS})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# zd_add_library(NAME SOURCES a.cpp ... LIBS dep ... [SHARED])
function(zd_add_library name)
  cmake_parse_arguments(ARG "SHARED" "" "SOURCES;LIBS" ${ARGN})
  if(ARG_SHARED)
    add_library(${name} SHARED ${ARG_SOURCES})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
  endif()
  zd_common_settings(${name})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# zd_add_program(NAME SOURCES main.cpp LIBS ...)
function(zd_add_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  zd_common_settings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()

# zd_add_test(NAME SOURCES t.cpp ... LIBS ... [TURKISH_LOCALE])
# Every test runs offscreen in a fresh program folder (testsupport/testmain.cpp).
# TURKISH_LOCALE registers the tests a second time under a comma-decimal locale.
function(zd_add_test name)
  cmake_parse_arguments(ARG "TURKISH_LOCALE" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  zd_common_settings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} zd_testmain GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
  if(ARG_TURKISH_LOCALE)
    gtest_discover_tests(${name}
      TEST_SUFFIX ".tr_TR"
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=tr_TR.UTF-8;LANG=tr_TR.UTF-8")
  endif()
endfunction()

# zd_add_benchmark(NAME SOURCES b.cpp LIBS ...): built with the project, run by hand.
function(zd_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT TARGET benchmark::benchmark)
    message(STATUS "Google Benchmark not found: ${name} is not built")
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  zd_common_settings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} zd_benchmain)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# Adds every inner part of a folder that has its own CMakeLists.txt; a part adds its
# own tests/ folder.
function(zd_add_parts)
  file(GLOB entries LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(dir ${entries})
    get_filename_component(leaf ${dir} NAME)
    if(IS_DIRECTORY ${dir} AND NOT leaf STREQUAL "tests" AND EXISTS ${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# zd_add_fuzzer(NAME SOURCES f.cpp ... LIBS ...): a libFuzzer target (fuzz/), built only
# with -DZD_FUZZ=ON under clang and run by hand: build-fuzz/fuzz/<name>
function(zd_add_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  zd_common_settings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endfunction()

# zd_ship_layouts(FOLDER): the report layouts (".fr3") of the folder go into "layouts"
# beside the programs, from where the set-up copies the ones a report folder lacks.
function(zd_ship_layouts folder)
  file(GLOB layouts CONFIGURE_DEPENDS ${folder}/*.fr3 ${folder}/*.FR3)
  foreach(layout ${layouts})
    get_filename_component(name ${layout} NAME)
    configure_file(${layout} ${ZD_PROGRAM_DIR}/layouts/${name} COPYONLY)
  endforeach()
endfunction()
