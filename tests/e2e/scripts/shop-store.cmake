# Reads or seeds the saved progress in a runner's store, for the shop's whole-run tests.
#   cmake -DSTORE=<data dir>/prefs.sqlite -DGEMS=149 -P shop-store.cmake
#       starts the store over with a new record that holds 149 gems;
#   cmake -DSTORE=<data dir>/prefs.sqlite "-DEXPECT=GameData.GemsCount=0,GameData.Skin.CurrentItem=1" -P ...
#       fails unless every field of the stored record (a dotted path, array slots by number)
#       holds its value.
find_program(SQLITE3 sqlite3)
if(NOT SQLITE3)
  message(FATAL_ERROR "shop-store: sqlite3 is needed to read the store (scripts/install-deps.sh)")
endif()
if(NOT DEFINED STORE)
  message(FATAL_ERROR "shop-store: -DSTORE=<prefs.sqlite> is required")
endif()

if(DEFINED GEMS)
  set(slots "[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]")
  set(item "{\"CurrentItem\":0,\"PurchasedItems\":${slots},\"RevisedItemAds\":${slots}}")
  set(record "{\"GameData\":{\"Level\":\"Level 1\",\"LevelNumber\":1,\"GemsCount\":${GEMS},\"Sound\":true,\"Skin\":${item},\"Hat\":${item}}}")
  get_filename_component(dir "${STORE}" DIRECTORY)
  file(REMOVE_RECURSE "${dir}")
  file(MAKE_DIRECTORY "${dir}")
  execute_process(
    COMMAND ${SQLITE3} "${STORE}"
            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID; PRAGMA user_version = 1; INSERT INTO prefs (key, value) VALUES ('Progress', '${record}');"
    RESULT_VARIABLE failed ERROR_VARIABLE error)
  if(failed)
    message(FATAL_ERROR "shop-store: could not seed ${STORE}: ${error}")
  endif()
  return()
endif()

execute_process(COMMAND ${SQLITE3} "${STORE}" "SELECT value FROM prefs WHERE key = 'Progress';"
                OUTPUT_VARIABLE json ERROR_VARIABLE error RESULT_VARIABLE failed
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(failed OR json STREQUAL "")
  message(FATAL_ERROR "shop-store: no progress stored in ${STORE} ${error}")
endif()
string(REPLACE "," ";" checks "${EXPECT}")
set(wrong "")
foreach(check ${checks})
  string(REGEX MATCH "^([^=]+)=(.*)$" ok "${check}")
  if(NOT ok)
    message(FATAL_ERROR "shop-store: \"${check}\" is not FIELD=VALUE")
  endif()
  set(field "${CMAKE_MATCH_1}")
  set(want "${CMAKE_MATCH_2}")
  string(REPLACE "." ";" path "${field}")
  string(JSON got ERROR_VARIABLE missing GET "${json}" ${path})
  if(missing)
    string(APPEND wrong "\n  ${field}: missing (${missing})")
  elseif(NOT got STREQUAL want)
    string(APPEND wrong "\n  ${field}: ${got}, expected ${want}")
  endif()
endforeach()
if(wrong)
  message(FATAL_ERROR "shop-store: the stored progress differs:${wrong}\n  record: ${json}")
endif()
message(STATUS "shop-store: ${EXPECT}")
