# Shared helpers for the project's CMake files.

# Adds each listed subdirectory that has a CMakeLists.txt.
function(zolt_add_present_subdirs)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# zolt_include_root(<target> <path>...): the layers as the compiler sees them.
# Gives target a public include root of its own in the build tree that holds
# only the named folders and headers of the source tree, each linked at its
# own path, so that "engine/moves.h" is included as everywhere else. A target
# sees the roots of what it links and nothing more: an include that climbs a
# layer names a file that is not there.
function(zolt_include_root target)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  # Rebuilt at each configure, so that a path taken off the list is gone.
  # (Removing a link leaves what it points at alone.)
  file(REMOVE_RECURSE ${root})
  foreach(path ${ARGN})
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${path})
      message(FATAL_ERROR "zolt_include_root(${target}): no ${path} in the source tree")
    endif()
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# zolt_add_test(NAME SOURCES... LIBS libs...): a GoogleTest executable whose
# tests CTest discovers one by one.
function(zolt_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE zolt_options ${T_LIBS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# zolt_add_bench(NAME SOURCES... LIBS libs...): a Google Benchmark program.
# CTest runs it once with the shortest time (label bench), so that none stops
# building or running unnoticed; figures come from runs of its own.
function(zolt_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE zolt_options ${B_LIBS} benchmark::benchmark)
  add_test(NAME bench.${name} COMMAND ${name} --benchmark_min_time=0.001)
  # A benchmark that cannot measure says so and exits 0 all the same. Some run
  # for half a minute of their own (a fixed load, or windows at the
  # display's pace): they start first.
  set_tests_properties(bench.${name} PROPERTIES LABELS bench COST 1000
                       FAIL_REGULAR_EXPRESSION "ERROR OCCURRED")
endfunction()

# For a cross build (the browser's, Windows's): the resource compiler from a
# native build, since it runs at build time (ZOLT_NATIVE_TOOLS names its
# folder, tools/rescomp of that build), and the system's stb headers,
# header-only, through a folder that exposes them alone, so that no other
# header of the build machine meets the target's C library. ZOLT_STB_PARENT
# names the folder that holds stb/; by default the native build's own.
function(zolt_cross_build_tools)
  set(ZOLT_NATIVE_TOOLS "" CACHE PATH "Folder holding a native zolt-rc")
  if(NOT EXISTS ${ZOLT_NATIVE_TOOLS}/zolt-rc)
    message(FATAL_ERROR "ZOLT_NATIVE_TOOLS must name a folder with a native zolt-rc")
  endif()
  add_executable(zolt-rc IMPORTED)
  set_target_properties(zolt-rc PROPERTIES IMPORTED_LOCATION ${ZOLT_NATIVE_TOOLS}/zolt-rc
                                           CROSSCOMPILING_EMULATOR "")
  load_cache(${ZOLT_NATIVE_TOOLS}/../.. READ_WITH_PREFIX NATIVE_ STB_INCLUDE_DIR)
  set(ZOLT_STB_PARENT "${NATIVE_STB_INCLUDE_DIR}"
      CACHE PATH "Folder holding the system's stb/ headers")
  if(NOT EXISTS ${ZOLT_STB_PARENT}/stb/stb_truetype.h)
    message(FATAL_ERROR "ZOLT_STB_PARENT must name the folder that holds stb/stb_truetype.h")
  endif()
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/stb-include)
  file(CREATE_LINK ${ZOLT_STB_PARENT}/stb ${CMAKE_BINARY_DIR}/stb-include/stb SYMBOLIC)
  target_include_directories(zolt_options SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/stb-include)
endfunction()
