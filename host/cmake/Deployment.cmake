# Deployment settings (read by the root CMakeLists.txt from
# config/deployment.json) turned into one generated header.

if(NOT TEVRA_appOrigin MATCHES "^${TEVRA_scheme}://([a-z0-9.-]+)$")
  message(FATAL_ERROR "appOrigin \"${TEVRA_appOrigin}\" must be ${TEVRA_scheme}://<host>")
endif()
set(TEVRA_APP_HOST "${CMAKE_MATCH_1}")

if(NOT TEVRA_version MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
  message(FATAL_ERROR "version \"${TEVRA_version}\" must be MAJOR.MINOR.PATCH")
endif()
set(TEVRA_VERSION_MAJOR ${CMAKE_MATCH_1})
set(TEVRA_VERSION_MINOR ${CMAKE_MATCH_2})
set(TEVRA_VERSION_PATCH ${CMAKE_MATCH_3})

set(TEVRA_GENERATED_DIR "${CMAKE_CURRENT_BINARY_DIR}/generated")
configure_file(cmake/deployment.hpp.in "${TEVRA_GENERATED_DIR}/tevra_deployment.hpp" @ONLY)
