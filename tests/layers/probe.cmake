# cmake -DCOMPILER=.. -DINCLUDES=dir|dir.. -DOWN=header -DABOVE=header -DPROBE=file.cpp -P probe.cmake
# Fails unless OWN compiles with these include folders and ABOVE is not found.
string(REPLACE "|" ";" dirs "${INCLUDES}")
set(flags)
foreach(dir ${dirs})
  list(APPEND flags "-I${dir}")
endforeach()
file(WRITE ${PROBE} "#include \"${OWN}\"\n#include \"${ABOVE}\"\n")
execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only ${flags} ${PROBE}
  RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(FIND "${output}" "${ABOVE}" named)
if(NOT failed)
  message(FATAL_ERROR "${ABOVE} is within reach of this layer")
elseif(named EQUAL -1 OR NOT output MATCHES "No such file|file not found")
  message(FATAL_ERROR "the probe failed for another reason than ${ABOVE}:\n${output}")
endif()
