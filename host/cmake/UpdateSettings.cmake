# The updater's built-in settings (endpoints, public key, download page)
# from config/deployment.json, checked here so that a wrong value fails the
# build instead of an update, and turned into one generated header.

set(TEVRA_UPDATE_PATH "/api/desktop-updates")

string(JSON endpoint_count LENGTH "${TEVRA_DEPLOYMENT}" updateEndpoints)
if(NOT endpoint_count EQUAL 2)
  message(FATAL_ERROR "updateEndpoints must hold two addresses: the product's site, then the product family's")
endif()
set(TEVRA_UPDATE_ENDPOINTS "")
math(EXPR last_endpoint "${endpoint_count} - 1")
foreach(index RANGE ${last_endpoint})
  string(JSON endpoint GET "${TEVRA_DEPLOYMENT}" updateEndpoints ${index})
  if(NOT endpoint MATCHES "^https://[a-z0-9.-]+${TEVRA_UPDATE_PATH}$")
    message(FATAL_ERROR "update endpoint \"${endpoint}\" must be https://<host>${TEVRA_UPDATE_PATH}")
  endif()
  string(APPEND TEVRA_UPDATE_ENDPOINTS "\"${endpoint}\",")
endforeach()

string(JSON TEVRA_DOWNLOAD_PAGE GET "${TEVRA_DEPLOYMENT}" downloadPage)
if(NOT TEVRA_DOWNLOAD_PAGE MATCHES "^https://")
  message(FATAL_ERROR "downloadPage \"${TEVRA_DOWNLOAD_PAGE}\" must be an HTTPS address")
endif()

# The base64 text of a minisign public-key file (its comment line and its
# key line): 152 characters.
string(JSON TEVRA_UPDATE_PUBLIC_KEY GET "${TEVRA_DEPLOYMENT}" updatePublicKey)
if(NOT TEVRA_UPDATE_PUBLIC_KEY MATCHES "^[A-Za-z0-9+/]+=*$")
  message(FATAL_ERROR "updatePublicKey must be base64")
endif()
string(LENGTH "${TEVRA_UPDATE_PUBLIC_KEY}" key_length)
if(NOT key_length EQUAL 152)
  message(FATAL_ERROR "updatePublicKey must be the 152 base64 characters of a minisign public-key file")
endif()

# Packages are named for the operating system and processor this host is
# built for ("linux-x86_64").
string(TOLOWER "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}" TEVRA_UPDATE_PLATFORM)

configure_file(cmake/update_settings.hpp.in "${TEVRA_GENERATED_DIR}/tevra_update_settings.hpp" @ONLY)
