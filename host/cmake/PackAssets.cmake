# tevra_pack_assets(<target> NAME <name> DIST <directory>)
#
# Creates the static library <target> holding every file under DIST,
# brotli-compressed, with the table that tevra::bundled_assets() returns.
# The files are embedded with .incbin; the library is rebuilt when any file
# of the bundle changes, appears or disappears.
function(tevra_pack_assets target)
  cmake_parse_arguments(PACK "" "NAME;DIST" "" ${ARGN})
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  set(blob "${out}/assets.bin")
  set(sources "${out}/asset_index.cpp" "${out}/asset_blob.cpp")

  # Globbed even while the directory is missing, so that its appearance
  # re-runs the configuration.
  file(GLOB_RECURSE bundle_files CONFIGURE_DEPENDS "${PACK_DIST}/*")

  if(IS_DIRECTORY "${PACK_DIST}")
    add_custom_command(
      OUTPUT ${blob} ${sources}
      COMMAND tevra-pack-assets --dist "${PACK_DIST}" --name "${PACK_NAME}" --out "${out}"
      DEPENDS tevra-pack-assets ${bundle_files}
      COMMENT "Packing the client bundle ${PACK_DIST}"
      VERBATIM)
  else()
    message(WARNING "The client bundle ${PACK_DIST} does not exist: run `npm run build` in client/ before building ${target}.")
    add_custom_command(
      OUTPUT ${blob} ${sources}
      COMMAND ${CMAKE_COMMAND} -E echo "The client bundle ${PACK_DIST} does not exist: run `npm run build` in client/ first."
      COMMAND ${CMAKE_COMMAND} -E false
      VERBATIM)
  endif()

  add_library(${target} STATIC ${sources})
  set_source_files_properties("${out}/asset_blob.cpp" PROPERTIES OBJECT_DEPENDS "${blob}")
  target_link_libraries(${target} PUBLIC tevra_core)
endfunction()
