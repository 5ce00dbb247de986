# The game run headless on a data folder whose remote configuration and its cached copy nest 60,000
# levels deep (about 120 KB, under the size cap): it starts, says what is wrong with both files and exits
# cleanly. Run by ctest as `cmake -DGAME=... -DDATA_DIR=... -P deep_remote_config.cmake`.
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")
string(REPEAT "[" 60000 open)
string(REPEAT "]" 60000 close)
file(WRITE "${DATA_DIR}/remote_config.json" "{\"deep\":${open}${close}}")
file(WRITE "${DATA_DIR}/remote_config_cache.json" "{\"deep\":${open}${close}}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "TAPLINE_DATA_DIR=${DATA_DIR}" "${GAME}" --headless --frames 30
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the game exited with ${code}\n${out}\n${err}")
endif()
foreach(file remote_config.json remote_config_cache.json)
  string(FIND "${err}" "${file}: malformed JSON: nested deeper than 128 levels" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no clear error about ${file}:\n${err}")
  endif()
endforeach()
