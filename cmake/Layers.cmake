# The game's layers as libraries: each folder of src/ in order is a static library that links the earlier
# layers it uses, and the checks that keep the layers apart (includes, toolkit headers, writable data).

# tolvi_layer(NAME [USES EARLIER...] [LIBS OTHER...]): the library tolvi_NAME of src/NAME/, over the
# platform interfaces and the named earlier layers; a layer named in USES must have been declared before.
function(tolvi_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;LIBS")
  get_property(declared GLOBAL PROPERTY TOLVI_LAYERS)
  set(uses tolvi_platform)
  foreach(used IN LISTS arg_USES)
    if(NOT used IN_LIST declared)
      message(FATAL_ERROR "Layer ${name} uses ${used}, which is not an earlier layer (declared so far: ${declared})")
    endif()
    list(APPEND uses tolvi_${used})
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.h)
  add_library(tolvi_${name} STATIC ${sources})
  target_link_libraries(tolvi_${name} PUBLIC ${uses} ${arg_LIBS})
  tolvi_check_game_headers(tolvi_${name} ${sources})
  set_property(GLOBAL APPEND PROPERTY TOLVI_LAYERS ${name})
endfunction()

# After the last layer: the checks as tests (label "layers"; the caller has testing enabled).
function(tolvi_finish_layers)
  get_property(layers GLOBAL PROPERTY TOLVI_LAYERS)
  set(libraries tolvi_platform)
  foreach(layer IN LISTS layers)
    list(APPEND libraries tolvi_${layer})
  endforeach()
  if(NOT TOLVI_TESTS)
    return()
  endif()
  add_test(NAME checks.layers COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-layers.sh ${CMAKE_SOURCE_DIR}/src)
  set(files "")
  foreach(library IN LISTS libraries)
    list(APPEND files $<TARGET_FILE:${library}>)
  endforeach()
  add_test(NAME checks.writable_data
           COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-writable-data.sh ${CMAKE_SOURCE_DIR}/scripts/writable-data.allow ${files})
  # The two checks on small trees and libraries of their own, always strict.
  add_test(NAME checks.self_test COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-the-checks.sh ${CMAKE_CXX_COMPILER} ${CMAKE_AR})
  set_tests_properties(checks.layers checks.writable_data checks.self_test PROPERTIES LABELS layers)
endfunction()
