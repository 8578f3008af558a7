# The Windows build, configured by scripts/build-windows.sh with
# windows/toolchain-x86_64.cmake: the game and zolt-solve (no tests,
# benchmarks or SDL) with the Win32 host, the C and C++ runtimes linked in so that no DLL
# goes beside the program, and the program's icon, version and manifest in
# the executable.

set(ZOLT_DESKTOP OFF)

zolt_cross_build_tools()

target_link_options(zolt_options INTERFACE -static)

zolt_add_present_subdirs(platform res engine solver render app)
# zolt-solve.exe beside the game: packs made, checked and measured as on Linux.
add_subdirectory(tools/solve)
target_link_options(zolt-solve PRIVATE -s)

# The executable's own resources, compiled by windres. A target of their own,
# since the compilers' warning flags mean nothing to windres.
enable_language(RC)
set(ZOLT_COMMAND zolt)
set(ZOLT_ICON ${PROJECT_SOURCE_DIR}/res/art/windows/zolt.ico)
set(ZOLT_FILE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0")
set(ZOLT_FILE_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0")
set(ZOLT_MANIFEST ${CMAKE_BINARY_DIR}/zolt.exe.manifest)
configure_file(windows/zolt.exe.manifest ${ZOLT_MANIFEST} @ONLY)
configure_file(windows/zolt.exe.rc ${CMAKE_BINARY_DIR}/zolt.exe.rc @ONLY)
# What the installer and the zip carry besides the program: the README that
# Windows opens (CR LF), and the version the installer states (three numbers).
configure_file(windows/README.txt ${CMAKE_BINARY_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)
file(WRITE ${CMAKE_BINARY_DIR}/installer-version.txt ${ZOLT_INSTALLER_VERSION})
add_library(zolt_exe_resources OBJECT ${CMAKE_BINARY_DIR}/zolt.exe.rc)
set_source_files_properties(${CMAKE_BINARY_DIR}/zolt.exe.rc PROPERTIES
  OBJECT_DEPENDS "${ZOLT_ICON};${ZOLT_MANIFEST}")
target_link_libraries(zolt PRIVATE zolt_exe_resources)
# A windowed program: started from Explorer it opens no console.
set_target_properties(zolt PROPERTIES WIN32_EXECUTABLE ON)
target_link_options(zolt PRIVATE -s)
