# Plays the game in the runner, headless, once or several times on the same data directory
# (each run is a restart of the game), then reads the saved progress back from the store.
#   RUNNER     the runner executable
#   SQLITE     the sqlite3 shell
#   DATA       the data directory (emptied first)
#   SEED       optional: a progress record to start from (JSON)
#   RUNS       runs separated by "|": each a script file, then optional runner flags (";"-list)
#   EXPECT     regular expressions the saved record must match, separated by "<and>"
cmake_minimum_required(VERSION 3.20)

file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
set(store "${DATA}/prefs.sqlite")

if(SEED)
  string(REPLACE "'" "''" seed_sql "${SEED}")
  execute_process(
    COMMAND "${SQLITE}" "${store}"
            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID; PRAGMA user_version = 1; INSERT INTO prefs (key, value) VALUES ('Progress', '${seed_sql}');"
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "could not seed ${store}: ${err}")
  endif()
endif()

string(REPLACE "|" ";" runs "${RUNS}")
set(index 0)
foreach(run IN LISTS runs)
  math(EXPR index "${index} + 1")
  string(REPLACE "," ";" words "${run}")
  list(POP_FRONT words script)
  execute_process(
    COMMAND "${RUNNER}" --headless --quiet --data-dir "${DATA}" --script "${script}" ${words}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${index} (${script}) ended with ${rc}\n${out}\n${err}")
  endif()
endforeach()

execute_process(
  COMMAND "${SQLITE}" "${store}" "SELECT value FROM prefs WHERE key = 'Progress';"
  RESULT_VARIABLE rc OUTPUT_VARIABLE record ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "could not read ${store}: ${err}")
endif()
string(STRIP "${record}" record)
message(STATUS "saved progress: ${record}")
string(REPLACE "<and>" ";" expectations "${EXPECT}")
foreach(expected IN LISTS expectations)
  if(NOT record MATCHES "${expected}")
    message(FATAL_ERROR "the saved progress does not match ${expected}:\n${record}")
  endif()
endforeach()
