# The browser build: the editor on the web host, linked into bittiler.js + bittiler.wasm, with
# index.html and page.js beside them in BITTILER_WEB_OUTPUT. (No --shell-file: Debian's emcc
# fails minifying its own HTML output.)
#
# Blocking waits: ASYNCIFY, so the program's waits return to the browser's event loop and the
# page works from any static server. A worker with a shared buffer would need the server to send
# cross-origin isolation headers, which a plain static server does not.
set(BITTILER_WEB_OUTPUT ${PROJECT_BINARY_DIR}/web CACHE PATH "Where the page is put together")
set(web_dir ${PROJECT_SOURCE_DIR}/src/hosts/web)

bittiler_library(bittiler_web hosts/web DEPENDS bittiler_formats bittiler_host_common)

add_executable(bittiler_web_page web_main.cpp)
target_link_libraries(bittiler_web_page PRIVATE bittiler_program bittiler_web)
set_target_properties(bittiler_web_page PROPERTIES
  OUTPUT_NAME bittiler SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${BITTILER_WEB_OUTPUT})
set(async_imports "['bittiler_page_wait','bittiler_page_mount','bittiler_page_store']")
set(exported "['_main','_malloc','_free','_bittiler_export','_bittiler_export_bytes',\
'_bittiler_export_name','_bittiler_import_gra','_bittiler_import_palette','_bittiler_import_rgba','_bittiler_import_bytes',\
'_bittiler_import_name','_bittiler_import_error','_bittiler_unsaved']")
target_link_options(bittiler_web_page PRIVATE
  -sASYNCIFY -sASYNCIFY_IMPORTS=${async_imports} -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH -sENVIRONMENT=web -sFORCE_FILESYSTEM -lidbfs.js
  -sEXPORTED_FUNCTIONS=${exported}
  --js-library ${web_dir}/web_host.js)
set_property(TARGET bittiler_web_page APPEND PROPERTY LINK_DEPENDS ${web_dir}/web_host.js)
# The page's own files, copied whenever they change.
set(page_files)
foreach(source ${web_dir}/index.html ${web_dir}/page.js ${PROJECT_SOURCE_DIR}/README.md)
  get_filename_component(name ${source} NAME)
  add_custom_command(OUTPUT ${BITTILER_WEB_OUTPUT}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${BITTILER_WEB_OUTPUT}/${name}
    DEPENDS ${source} VERBATIM)
  list(APPEND page_files ${BITTILER_WEB_OUTPUT}/${name})
endforeach()
# The favicon: the mascot as the desktop icon draws it, by the native build's generator.
add_executable(bittiler-icongen IMPORTED)
set_target_properties(bittiler-icongen PROPERTIES
  IMPORTED_LOCATION ${BITTILER_HOST_TOOLS}/assets/desktop/bittiler-icongen)
set(mascot ${PROJECT_SOURCE_DIR}/assets/pictures/nezu32.txt)
set(icon_dir ${CMAKE_CURRENT_BINARY_DIR}/favicon)
add_custom_command(OUTPUT ${BITTILER_WEB_OUTPUT}/favicon.png
  COMMAND bittiler-icongen ${mascot} ${icon_dir} bittiler 32
  COMMAND ${CMAKE_COMMAND} -E copy ${icon_dir}/32x32/apps/bittiler.png
    ${BITTILER_WEB_OUTPUT}/favicon.png
  DEPENDS ${mascot} VERBATIM)
list(APPEND page_files ${BITTILER_WEB_OUTPUT}/favicon.png)
add_custom_target(bittiler_web_files ALL DEPENDS ${page_files})
