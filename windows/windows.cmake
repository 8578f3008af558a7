# The Windows build, configured by scripts/build-windows.sh with
# windows/toolchain-x86_64.cmake: the game alone (no tests, benchmarks or
# SDL) with the Win32 host, the C and C++ runtimes linked in so that no DLL
# goes beside the program, and the program's icon, version and manifest in
# the executable.

set(ZOLT_DESKTOP OFF)

# The resource compiler runs at build time, so it comes from a native build.
set(ZOLT_NATIVE_TOOLS "" CACHE PATH "Folder holding a native zolt-rc")
if(NOT EXISTS ${ZOLT_NATIVE_TOOLS}/zolt-rc)
  message(FATAL_ERROR "ZOLT_NATIVE_TOOLS must name a folder with a native zolt-rc")
endif()
add_executable(zolt-rc IMPORTED)
set_target_properties(zolt-rc PROPERTIES IMPORTED_LOCATION ${ZOLT_NATIVE_TOOLS}/zolt-rc
                                         CROSSCOMPILING_EMULATOR "")

# The stb headers are header-only: the system's stb folder alone is exposed,
# so that no other header of the build machine meets MinGW's.
set(ZOLT_STB_PARENT "" CACHE PATH "Folder holding the system's stb/ headers")
if(NOT EXISTS ${ZOLT_STB_PARENT}/stb/stb_truetype.h)
  message(FATAL_ERROR "ZOLT_STB_PARENT must name the folder that holds stb/stb_truetype.h")
endif()
set(stb_include ${CMAKE_BINARY_DIR}/stb-include)
file(MAKE_DIRECTORY ${stb_include})
file(CREATE_LINK ${ZOLT_STB_PARENT}/stb ${stb_include}/stb SYMBOLIC)
target_include_directories(zolt_options SYSTEM INTERFACE ${stb_include})

target_link_options(zolt_options INTERFACE -static)

zolt_add_present_subdirs(platform res engine render app)
add_subdirectory(platform/host/win32)

# The executable's own resources, compiled by windres. A target of their own,
# since the compilers' warning flags mean nothing to windres.
enable_language(RC)
set(ZOLT_COMMAND zolt)
set(ZOLT_ICON ${PROJECT_SOURCE_DIR}/res/art/zolt.ico)
set(ZOLT_FILE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0")
set(ZOLT_FILE_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0")
set(ZOLT_MANIFEST ${CMAKE_BINARY_DIR}/zolt.exe.manifest)
configure_file(windows/zolt.exe.manifest ${ZOLT_MANIFEST} @ONLY)
configure_file(windows/zolt.exe.rc ${CMAKE_BINARY_DIR}/zolt.exe.rc @ONLY)
add_library(zolt_exe_resources OBJECT ${CMAKE_BINARY_DIR}/zolt.exe.rc)
set_source_files_properties(${CMAKE_BINARY_DIR}/zolt.exe.rc PROPERTIES
  OBJECT_DEPENDS "${ZOLT_ICON};${ZOLT_MANIFEST}")
target_link_libraries(zolt PRIVATE zolt_exe_resources)
# A windowed program: started from Explorer it opens no console.
set_target_properties(zolt PROPERTIES WIN32_EXECUTABLE ON)
target_link_options(zolt PRIVATE -s)
