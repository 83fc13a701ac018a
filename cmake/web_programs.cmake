# The WebAssembly build's programs. node/brakvold.js (+ .wasm) is the headless game for Node, with
# the same command line as the native one and the real file system (NODERAWFS).
#   node_environment.js  the program sees Node's environment (HOME, XDG_DATA_HOME) and waits on a full
#                        pipe, as a native one does
#   WASM_ASYNC_COMPILATION=0   3.1.6 fetches the .wasm with fetch() where it exists, which Node 18 and
#                        later have and which cannot read a file path: compile it synchronously instead
#   PTHREAD_POOL_SIZE    the threads made before main: a thread started later needs the event loop,
#                        which a game that waits on its workers never gives back (the navigation mesh's
#                        builders, up to 8, and the four services' workers)
set(web_node_options -sNODERAWFS -sENVIRONMENT=node,worker -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME
  -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=64MB -sPTHREAD_POOL_SIZE=16
  --pre-js ${CMAKE_SOURCE_DIR}/src/app/web/node_environment.js)

include(${CMAKE_CURRENT_LIST_DIR}/install_layout.cmake)

set_target_properties(brakvold PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/node SUFFIX .js)
target_link_options(brakvold PRIVATE ${web_node_options})
set_property(TARGET brakvold APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/web/node_environment.js)
foreach(bench city_bench)
  target_link_options(${bench} PRIVATE ${web_node_options})
  set_target_properties(${bench} PROPERTIES SUFFIX .js)
endforeach()

# node/brakvold runs the program as the native binary is run (the acceptance tests take it as
# BRAKVOLD_BIN): the same arguments, the same standard streams, the same exit status.
configure_file(${CMAKE_CURRENT_LIST_DIR}/node_launcher.sh ${CMAKE_BINARY_DIR}/node/brakvold COPYONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# page/: the game in a browser page, built where the page's libraries are given. index.html and
# its script are ours (Emscripten's own page at -O2 fails in its minifier); the assets and the
# window's font go into brakvold.data, which the page fetches with a progress bar.
#   -lidbfs.js           the saved game lives in the browser's IndexedDB, mounted at /save
#   PTHREAD_POOL_SIZE    as for Node: the navigation mesh's builders and the services' workers
#   WebGL2 only          the renderer speaks OpenGL ES 3.0 (gl_dialect)
#   autoResumeAudioContext, dynCall   what SDL's sound (Web Audio) calls: its context starts on the
#                        first touch or key, as browsers ask
#   INVOKE_RUN=0         the page starts the game itself, once it has shown that the city is being made
#   FS                   a test reads the game's own screenshots (--screenshot) out of its file system
if(TARGET app_window)
  set(page_dir ${CMAKE_BINARY_DIR}/page)
  set(page_files index.html page.js manifest.webmanifest)
  set(font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
  add_executable(brakvold_page src/app/page/main.cpp ${window_objects})
  target_compile_options(brakvold_page PRIVATE ${BRAKVOLD_WARNINGS})
  target_link_libraries(brakvold_page PRIVATE app_window_objects)
  target_link_options(brakvold_page PRIVATE LINKER:--whole-archive ${whole_game} LINKER:--no-whole-archive
    -sENVIRONMENT=web,worker -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=256MB -sPTHREAD_POOL_SIZE=16
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lidbfs.js
    -sINVOKE_RUN=0 -sEXPORTED_RUNTIME_METHODS=callMain,ccall,FS -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/src/app/page/library_functions.json
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets" "SHELL:--preload-file ${font}@${font}"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/app/page/pre.js")
  set_target_properties(brakvold_page PROPERTIES OUTPUT_NAME brakvold RUNTIME_OUTPUT_DIRECTORY ${page_dir} SUFFIX .js)
  set_property(TARGET brakvold_page APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/page/pre.js)
  foreach(file ${page_files})
    configure_file(${CMAKE_SOURCE_DIR}/src/app/page/${file} ${page_dir}/${file} COPYONLY)
  endforeach()
  foreach(size 128 256)
    configure_file(${CMAKE_SOURCE_DIR}/assets/desktop/icon-${size}.png ${page_dir}/icon-${size}.png COPYONLY)
  endforeach()
endif()
