# The WebAssembly build's programs. node/brakvold.js (+ .wasm) is the headless game for Node, with
# the same command line as the native one and the real file system (NODERAWFS).
#   node_environment.js  the program sees Node's environment (HOME, XDG_DATA_HOME), as a native one does
#   WASM_ASYNC_COMPILATION=0   3.1.6 fetches the .wasm with fetch() where it exists, which Node 18 and
#                        later have and which cannot read a file path: compile it synchronously instead
#   PTHREAD_POOL_SIZE    the threads made before main: a thread started later needs the event loop,
#                        which a game that waits on its workers never gives back (the navigation mesh's
#                        builders, up to 8, and the four services' workers)
set(web_node_options -sNODERAWFS -sENVIRONMENT=node,worker -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME
  -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=64MB -sPTHREAD_POOL_SIZE=16
  --pre-js ${CMAKE_SOURCE_DIR}/src/app/web/node_environment.js)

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
