# Compiling resource scripts with zolt-rc (built from tools/rescomp).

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
  set(args ${R_SCRIPT} -o ${out} --depfile ${out}.d --symbol ${R_SYMBOL})
  if(R_NO_REGISTER)
    list(APPEND args --no-register)
  endif()
  foreach(dir ${R_INCLUDE_DIRS})
    list(APPEND args -I ${dir})
  endforeach()
  add_custom_command(OUTPUT ${out}
    COMMAND zolt-rc ${args}
    DEPENDS zolt-rc ${R_SCRIPT}
    DEPFILE ${out}.d
    COMMENT "Compiling resources ${R_SCRIPT}"
    VERBATIM)
  set(${out_var} ${out} PARENT_SCOPE)
endfunction()

# zolt_compile_resources(<target> SCRIPT <file> [INCLUDE_DIRS <dir>...])
# An object library holding the script's resources, registered at start-up:
# link it into a program (or test) to give it those resources.
function(zolt_compile_resources target)
  cmake_parse_arguments(R "" "SCRIPT" "INCLUDE_DIRS" ${ARGN})
  zolt_generate_resources(source NAME ${target} SCRIPT ${R_SCRIPT} INCLUDE_DIRS ${R_INCLUDE_DIRS})
  add_library(${target} OBJECT ${source})
  target_link_libraries(${target} PRIVATE zolt_options zolt_gdi)
endfunction()
