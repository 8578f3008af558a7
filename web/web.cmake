# The browser build, configured by scripts/build-web.sh through emcmake: the
# game alone (no tests, benchmarks or desktop host), linked with the browser
# host into a static site of index.html, zolt.js and zolt.wasm.

set(ZOLT_DESKTOP OFF)

# Built for size: every byte is on the first visit's wire, and the program
# is fast enough either way.
set(CMAKE_C_FLAGS_RELEASE "-Oz -flto -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -flto -DNDEBUG")

zolt_cross_build_tools()

# The fonts: the drawing layer's two faces cut down to the characters the
# program writes (glyphs, metrics and kerning unchanged) and without their
# hinting, which the drawing layer never runs: the page gets them smaller and
# draws the same pixels. The drawing layer finds its fonts with fc-match; from here on that
# sees only these.
find_program(ZOLT_FC_MATCH fc-match REQUIRED)
find_program(ZOLT_PYFTSUBSET pyftsubset REQUIRED)
set(font_dir ${CMAKE_BINARY_DIR}/fonts)
file(MAKE_DIRECTORY ${font_dir})
# A face is replaced only when its cut changed, so that configuring again
# rebuilds nothing.
foreach(face "DejaVu Sans" "DejaVu Sans:bold")
  execute_process(COMMAND ${ZOLT_FC_MATCH} -f "%{file}" "${face}"
    OUTPUT_VARIABLE font_file OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(font_name "${font_file}" NAME)
  execute_process(COMMAND ${ZOLT_PYFTSUBSET} ${font_file}
      "--unicodes=U+0020-007E,U+00A0-00FF,U+2010-2027,U+2030-203A,U+20AC"
      --layout-features=kern --no-hinting --output-file=${CMAKE_BINARY_DIR}/font-cut.ttf
    RESULT_VARIABLE failed ERROR_QUIET)
  if(failed OR NOT font_name)
    message(FATAL_ERROR "cannot cut the font '${face}' down for the page")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different
    ${CMAKE_BINARY_DIR}/font-cut.ttf ${font_dir}/${font_name})
endforeach()
file(REMOVE ${CMAKE_BINARY_DIR}/font-cut.ttf)
file(CONFIGURE OUTPUT ${font_dir}/fonts.conf CONTENT
  "<?xml version=\"1.0\"?>\n<fontconfig><dir>${font_dir}</dir><cachedir>${font_dir}/cache</cachedir></fontconfig>\n")
set(ENV{FONTCONFIG_FILE} ${font_dir}/fonts.conf)

# The tools stay native, but for the level editor's worker (and the reports
# it shares with zolt-solve).
zolt_add_present_subdirs(platform res engine solver render app)
set(ZOLT_SITE_DIR ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the site is written")
add_subdirectory(tools/solve)
add_subdirectory(tools/edit)

# The site: the page, its style and scripts, the manifest and icons, the
# program as zolt.js with zolt.wasm beside it, the level editor's page and
# worker with the cells' pictures, and the service worker that keeps them all
# offline (the editor's files once the editor has been opened); every file a
# browser may fetch compressed is also written as .gz and .br beside it.
set_target_properties(zolt PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZOLT_SITE_DIR})
target_link_options(zolt PRIVATE -sMALLOC=emmalloc -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=33554432
  -sDYNAMIC_EXECUTION=0)
find_program(ZOLT_NODE node REQUIRED)
set(web ${CMAKE_CURRENT_SOURCE_DIR}/web)
set(art ${CMAKE_CURRENT_SOURCE_DIR}/res/art)
set(site_files)
set(editor_files)
set(editor_copies edit.html:${web}/edit.html edit.css:${web}/edit.css edit.js:${web}/edit.js
  edit-worker.js:${web}/edit-worker.js edit.webmanifest:${web}/edit.webmanifest
  cell-alt0.png:${art}/hi/alt0.png cell-alt9.png:${art}/hi/alt9.png)
foreach(code 0 1 2 3 4 5 6 7 8 9)
  list(APPEND editor_copies cell-${code}.png:${art}/hi/tile${code}.png)
endforeach()
foreach(copy index.html:${web}/index.html zolt.css:${web}/zolt.css page.js:${web}/page.js
    packs.js:${web}/packs.js pack-link.js:${web}/pack-link.js
    zolt.webmanifest:${web}/zolt.webmanifest favicon.ico:${art}/zolt.ico
    icon-192.png:${art}/web/icon-192.png icon-512.png:${art}/web/icon-512.png
    icon-maskable-512.png:${art}/web/icon-maskable-512.png ${editor_copies})
  string(REGEX MATCH "^[^:]+" name ${copy})
  string(REGEX REPLACE "^[^:]+:" "" source ${copy})
  add_custom_command(OUTPUT ${ZOLT_SITE_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${ZOLT_SITE_DIR}/${name}
    DEPENDS ${source} VERBATIM)
  if(copy IN_LIST editor_copies)
    list(APPEND editor_files ${ZOLT_SITE_DIR}/${name})
  else()
    list(APPEND site_files ${ZOLT_SITE_DIR}/${name})
  endif()
endforeach()
# The pictures, a pack a set (res/pictures-lo.rc and pictures-hi.rc), which
# the program is not built with: the page fetches the set its screen draws
# with beside the program, and never the other.
include(${CMAKE_CURRENT_SOURCE_DIR}/tools/rescomp/ZoltRc.cmake)
foreach(set lo hi)
  zolt_pack_resources(OUTPUT ${ZOLT_SITE_DIR}/zolt-${set}.pack
    SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/res/pictures-${set}.rc)
  list(APPEND site_files ${ZOLT_SITE_DIR}/zolt-${set}.pack)
endforeach()
set(program_files ${ZOLT_SITE_DIR}/zolt.js ${ZOLT_SITE_DIR}/zolt.wasm)
set(editor_program_files ${ZOLT_SITE_DIR}/zolt-edit.js ${ZOLT_SITE_DIR}/zolt-edit.wasm)
add_custom_command(OUTPUT ${ZOLT_SITE_DIR}/sw.js
  COMMAND ${ZOLT_NODE} ${web}/site.mjs worker ${web}/sw.js ${ZOLT_SITE_DIR}/sw.js
    ${site_files} ${program_files} -- ${editor_files} ${editor_program_files}
  DEPENDS ${web}/site.mjs ${web}/sw.js ${site_files} ${editor_files} zolt zolt-edit VERBATIM)
# Every file but the pictures (compressed already) is served compressed too.
set(packed)
foreach(file ${site_files} ${program_files} ${editor_files} ${editor_program_files}
    ${ZOLT_SITE_DIR}/sw.js)
  if(file MATCHES "[.]png$")
    continue()
  endif()
  set(depends ${file})
  if(file IN_LIST program_files)
    set(depends zolt)
  elseif(file IN_LIST editor_program_files)
    set(depends zolt-edit)
  endif()
  add_custom_command(OUTPUT ${file}.gz ${file}.br
    COMMAND ${ZOLT_NODE} ${web}/site.mjs compress ${file}
    DEPENDS ${web}/site.mjs ${depends} VERBATIM)
  list(APPEND packed ${file}.gz)
endforeach()
add_custom_target(zolt-site ALL DEPENDS zolt zolt-edit ${site_files} ${editor_files}
  ${ZOLT_SITE_DIR}/sw.js ${packed})
