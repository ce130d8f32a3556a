# Fails the build when game code includes a toolkit header: the game reaches Qt, SDL and FFmpeg
# only through the interfaces of src/platform/.
function(tolvi_check_game_headers target)
  set(stamp ${CMAKE_BINARY_DIR}/generated/${target}_headers.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSTAMP=${stamp} "-DFILES=${ARGN}" -P ${CMAKE_SOURCE_DIR}/cmake/CheckGameHeaders.cmake
    DEPENDS ${ARGN} ${CMAKE_SOURCE_DIR}/cmake/CheckGameHeaders.cmake
    COMMENT "Checking that the game code includes no toolkit header"
    VERBATIM)
  add_custom_target(${target}_header_check DEPENDS ${stamp})
  add_dependencies(${target} ${target}_header_check)
endfunction()
