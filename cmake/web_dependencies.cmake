# The WebAssembly build (emcmake): the same targets the native build finds on the system, made
# from the libraries scripts/web_deps.sh builds from Debian's sources into its cache. Only the
# headers of the header-only libraries are seen, through their own include folder, never the rest
# of /usr/include, whose glibc headers are not the target's.
set(BRAKVOLD_WEB_DEPS "" CACHE PATH "the web build's libraries (scripts/web_deps.sh prepares them)")
if(NOT EXISTS "${BRAKVOLD_WEB_DEPS}/complete")
  message(FATAL_ERROR "BRAKVOLD_WEB_DEPS must name the web build's libraries: ./test prepares them, or\n"
    "  source scripts/setup.sh && prepare_web_deps")
endif()
set(web_include ${BRAKVOLD_WEB_DEPS}/include)
set(web_lib ${BRAKVOLD_WEB_DEPS}/lib)

# The service stand-ins answer from threads of their own, as on the desktop: Node has them. A
# C++ exception is caught with Emscripten's own handling; its native WebAssembly exceptions are
# not caught in a program with threads (3.1.6).
add_compile_options(-pthread -fexceptions)
include_directories(SYSTEM ${CMAKE_CURRENT_LIST_DIR}/web_include)  # <coroutine>
add_compile_options(-Wno-deprecated-experimental-coroutine)  # the way to them, named once in that file
add_link_options(-pthread -fexceptions)

function(web_library name)
  add_library(${name} INTERFACE IMPORTED)
  target_include_directories(${name} SYSTEM INTERFACE ${web_include} ${ARGN})
endfunction()

find_package(Threads REQUIRED)
web_library(SQLite::SQLite3)
target_link_libraries(SQLite::SQLite3 INTERFACE ${web_lib}/libsqlite3.a)
web_library(nlohmann_json::nlohmann_json)
web_library(glm::glm)
web_library(CLI11::CLI11)
web_library(spdlog::spdlog)
# spdlog and fmt in their header-only forms: Debian's compiled ones are native code.
target_compile_definitions(spdlog::spdlog INTERFACE SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
web_library(PkgConfig::BULLET ${web_include}/bullet)
target_link_libraries(PkgConfig::BULLET INTERFACE ${web_lib}/libBulletDynamics.a ${web_lib}/libBulletCollision.a
  ${web_lib}/libLinearMath.a)
set(RECAST_INCLUDE_DIR ${web_include}/recastnavigation)
set(RECAST_LIBRARY ${web_lib}/libRecast.a)
set(DETOUR_LIBRARY ${web_lib}/libDetour.a)
set(DETOUR_CROWD_LIBRARY ${web_lib}/libDetourCrowd.a)
web_library(benchmark::benchmark)
target_link_libraries(benchmark::benchmark INTERFACE ${web_lib}/libbenchmark.a)

# The browser page's libraries (scripts/web_page_deps.sh), when given: SDL2, SDL_mixer and Dear
# ImGui with its SDL2 and OpenGL back ends, under the name the desktop's window links.
set(BRAKVOLD_WEB_PAGE_DEPS "" CACHE PATH "the browser page's libraries (scripts/web_page_deps.sh prepares them)")
if(BRAKVOLD_WEB_PAGE_DEPS)
  if(NOT EXISTS "${BRAKVOLD_WEB_PAGE_DEPS}/complete")
    message(FATAL_ERROR "BRAKVOLD_WEB_PAGE_DEPS names no complete set of the page's libraries")
  endif()
  add_library(imgui_backends INTERFACE IMPORTED)
  target_include_directories(imgui_backends INTERFACE ${BRAKVOLD_WEB_PAGE_DEPS}/include/SDL2)
  target_include_directories(imgui_backends SYSTEM INTERFACE ${BRAKVOLD_WEB_PAGE_DEPS}/include/imgui
    /usr/include/stb)  # header-only, as on the desktop
  add_library(stb_image_write STATIC ${CMAKE_CURRENT_LIST_DIR}/stb_image_write.cpp)
  target_include_directories(stb_image_write SYSTEM PUBLIC /usr/include/stb)
  target_link_libraries(imgui_backends INTERFACE stb_image_write ${BRAKVOLD_WEB_PAGE_DEPS}/lib/libimgui.a
    ${BRAKVOLD_WEB_PAGE_DEPS}/lib/libSDL2_mixer.a ${BRAKVOLD_WEB_PAGE_DEPS}/lib/libSDL2.a)
endif()
