# Compiling resource scripts with zolt-rc (built from tools/rescomp).

# The build step that runs zolt-rc on script for output, with its own
# arguments (ARGS), the search folders and a depfile of the files it read.
function(zolt_rc_command output script depfile comment)
  cmake_parse_arguments(R "" "" "ARGS;INCLUDE_DIRS" ${ARGN})
  set(args ${script} ${R_ARGS} --depfile ${depfile})
  foreach(dir ${R_INCLUDE_DIRS})
    list(APPEND args -I ${dir})
  endforeach()
  add_custom_command(OUTPUT ${output}
    COMMAND zolt-rc ${args}
    DEPENDS zolt-rc ${script}
    DEPFILE ${depfile}
    COMMENT "${comment} ${script}"
    VERBATIM)
endfunction()

# zolt_generate_resources(<out-var> NAME <name> SCRIPT <file> [SYMBOL <symbol>]
#                         [NO_REGISTER] [INCLUDE_DIRS <dir>...])
# Adds the build step that compiles SCRIPT into <name>.cpp in the current
# binary dir and stores that file's path in <out-var>. The ResourceSet it
# defines is SYMBOL (by default one derived from NAME).
function(zolt_generate_resources out_var)
  cmake_parse_arguments(R "NO_REGISTER" "NAME;SCRIPT;SYMBOL" "INCLUDE_DIRS" ${ARGN})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${R_NAME}.cpp)
  if(NOT R_SYMBOL)
    string(MAKE_C_IDENTIFIER "ZoltResources_${R_NAME}" R_SYMBOL)
  endif()
  set(args -o ${out} --symbol ${R_SYMBOL})
  if(R_NO_REGISTER)
    list(APPEND args --no-register)
  endif()
  zolt_rc_command(${out} ${R_SCRIPT} ${out}.d "Compiling resources" ARGS ${args}
                  INCLUDE_DIRS ${R_INCLUDE_DIRS})
  set(${out_var} ${out} PARENT_SCOPE)
endfunction()

# zolt_compile_resources(<target> SCRIPTS <file>... [INCLUDE_DIRS <dir>...])
# An object library holding the scripts' resources, registered at start-up:
# link it into a program (or test) to give it those resources.
function(zolt_compile_resources target)
  cmake_parse_arguments(R "" "" "SCRIPTS;INCLUDE_DIRS" ${ARGN})
  set(sources)
  foreach(script ${R_SCRIPTS})
    get_filename_component(stem ${script} NAME_WE)
    zolt_generate_resources(source NAME ${target}_${stem} SCRIPT ${script}
                            INCLUDE_DIRS ${R_INCLUDE_DIRS})
    list(APPEND sources ${source})
  endforeach()
  add_library(${target} OBJECT ${sources})
  target_link_libraries(${target} PRIVATE zolt_options zolt_gdi)
endfunction()

# zolt_pack_resources(OUTPUT <file> SCRIPT <file> [INCLUDE_DIRS <dir>...])
# Adds the build step that compiles SCRIPT into the resource pack OUTPUT, for a
# program that reads it at run time (RegisterResourcePack).
function(zolt_pack_resources)
  cmake_parse_arguments(R "" "OUTPUT;SCRIPT" "INCLUDE_DIRS" ${ARGN})
  get_filename_component(name ${R_OUTPUT} NAME)
  zolt_rc_command(${R_OUTPUT} ${R_SCRIPT} ${CMAKE_CURRENT_BINARY_DIR}/${name}.d "Packing resources"
                  ARGS --pack ${R_OUTPUT} INCLUDE_DIRS ${R_INCLUDE_DIRS})
endfunction()
