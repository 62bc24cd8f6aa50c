# Runs a key list through `keylist encrypt` into a copy of the settings record and checks with
# `keylist verify` that the record decrypts to the same list. Fails on any mismatch.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/keys.json [=[
{"keys": [
  {"_keyName": "MAX_SdkKey", "_key": "round-trip-max-sdk-key-0123456789abcdef"},
  {"_keyName": "MAX_InterKey", "_key": "round-trip-inter-unit"},
  {"_keyName": "MAX_RewardedKey", "_key": "round-trip-rewarded-unit"},
  {"_keyName": "MAX_BannerKey", "_key": "round-trip-banner-unit"},
  {"_keyName": "GA_GameKey", "_key": "round-trip-ga-game-key"},
  {"_keyName": "GA_SecretKey", "_key": "round-trip-ga-secret-key"},
  {"_keyName": "AF_SdkKey", "_key": "round-trip-af-dev-key"}
]}
]=])
file(COPY_FILE ${RECORD} ${WORK}/SdkKeySettings.json)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed (${result}): ${ARGN}\n${out}\n${err}")
  endif()
  set(last_output "${out}" PARENT_SCOPE)
endfunction()

run(${KEYLIST} encrypt ${WORK}/keys.json --record ${WORK}/SdkKeySettings.json)
run(${KEYLIST} verify ${WORK}/keys.json ${WORK}/SdkKeySettings.json)
run(${KEYLIST} check ${WORK}/SdkKeySettings.json)
# The tool never prints a key value, even when it checks one.
foreach(secret round-trip-max-sdk-key round-trip-ga-secret-key round-trip-af-dev-key)
  string(FIND "${last_output}" "${secret}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "keylist check printed a key value")
  endif()
endforeach()

# A list that differs from the record is caught.
file(WRITE ${WORK}/other.json [=[{"keys": [{"_keyName": "MAX_SdkKey", "_key": "other"}]}]=])
execute_process(COMMAND ${KEYLIST} verify ${WORK}/other.json ${WORK}/SdkKeySettings.json
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
if(result EQUAL 0)
  message(FATAL_ERROR "keylist verify accepted a key list that differs from the record")
endif()
