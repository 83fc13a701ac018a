# Where a platform differs, a folder holds its own file of the same name in a subfolder named for
# the platform (src/app/web/window_module.cpp beside src/app/window_module.cpp): the build takes
# that one instead, so the game's sources carry no #ifdef for it.
function(brakvold_platform_sources out folder)
  set(sources ${${out}})
  if(EMSCRIPTEN)
    file(GLOB replacements CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/web/*.cpp)
    foreach(replacement ${replacements})
      get_filename_component(name ${replacement} NAME)
      list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/src/${folder}/${name})
      list(APPEND sources ${replacement})
    endforeach()
  endif()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()
