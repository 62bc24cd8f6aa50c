# Build settings of the monetization toolkit.
#
# The service keys ship as an AES-256-CBC encrypted key list. Its key and IV are settings of
# the build, not text in the sources, so a release build passes its own on the cmake command
# line (-DORLIX_KEYLIST_AES_KEY=... -DORLIX_KEYLIST_AES_IV=...) and the development values
# below never reach a store build by accident of copy and paste. The keylist tool is built
# with the same settings, so what it encrypts is what the game can decrypt.
set(ORLIX_KEYLIST_AES_KEY "DEVKEY00SIZERUNNER0TOOLKIT000001" CACHE STRING
    "AES-256 key of the encrypted service key list: 32 upper-case letters or digits")
set(ORLIX_KEYLIST_AES_IV "1029384756102938" CACHE STRING
    "AES IV of the encrypted service key list: 16 decimal digits")

if(NOT ORLIX_KEYLIST_AES_KEY MATCHES "^[A-Z0-9]+$")
  message(FATAL_ERROR "ORLIX_KEYLIST_AES_KEY must be 32 upper-case letters or digits")
endif()
string(LENGTH "${ORLIX_KEYLIST_AES_KEY}" orlix_key_length)
if(NOT orlix_key_length EQUAL 32)
  message(FATAL_ERROR "ORLIX_KEYLIST_AES_KEY must be 32 characters long, not ${orlix_key_length}")
endif()
if(NOT ORLIX_KEYLIST_AES_IV MATCHES "^[0-9]+$")
  message(FATAL_ERROR "ORLIX_KEYLIST_AES_IV must be 16 decimal digits")
endif()
string(LENGTH "${ORLIX_KEYLIST_AES_IV}" orlix_iv_length)
if(NOT orlix_iv_length EQUAL 16)
  message(FATAL_ERROR "ORLIX_KEYLIST_AES_IV must be 16 digits long, not ${orlix_iv_length}")
endif()

# The definitions for the one source that reads them (the toolkit's Encryption).
set(ORLIX_TOOLKIT_DEFINITIONS
    ORLIX_KEYLIST_AES_KEY="${ORLIX_KEYLIST_AES_KEY}"
    ORLIX_KEYLIST_AES_IV="${ORLIX_KEYLIST_AES_IV}")
