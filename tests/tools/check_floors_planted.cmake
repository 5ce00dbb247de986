# check_floors over a planted tree: a table of two game floors and one engine floor, one upward include
# among ordinary ones. It must fail with exactly that include's line. Run by ctest as
# `cmake -DCHECKER=... -DTREE=... -P check_floors_planted.cmake`.
file(REMOVE_RECURSE "${TREE}")
file(WRITE "${TREE}/docs/ARCHITECTURE.md" "# Floors

### Floors of `game/`

| floor | folder | holds | may include |
|---|---|---|---|
| 1 | `core` | helpers | `engine/` |
| 2 | `ui` | widgets | floors below and `engine/` |

### Floors of `engine/`

| floor | folder | holds | may include |
|---|---|---|---|
| 1 | `base` | basics | nothing |
")
file(WRITE "${TREE}/engine/base/log.h" "#pragma once\n#include <string>\n")
file(WRITE "${TREE}/game/ui/button.h" "#pragma once\n#include \"engine/base/log.h\"\n#include \"game/core/pool.h\"\n")
file(WRITE "${TREE}/game/core/pool.h" "#pragma once\n#include \"engine/base/log.h\"\n\n#include \"game/ui/button.h\"\n")
execute_process(COMMAND "${CHECKER}" "${TREE}" RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 1 OR NOT out STREQUAL "game/core/pool.h:4 includes game/ui\n")
  message(FATAL_ERROR "expected exit 1 and one upward include, got ${code}:\n${out}${err}")
endif()
