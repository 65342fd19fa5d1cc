# Gathers the browser game's static files in SITE: the page from PAGE and the
# sounds from ASSETS (bundle.mjs then makes the hostable bundle, with the service
# worker, from them). The engine's quintet.js and quintet.wasm are linked into
# SITE already.
file(GLOB old RELATIVE ${SITE} ${SITE}/*)
foreach(f ${old})
  if(NOT f MATCHES "^quintet\\.(js|wasm)$")
    file(REMOVE_RECURSE ${SITE}/${f})
  endif()
endforeach()

file(COPY ${PAGE}/ DESTINATION ${SITE} PATTERN "*.in" EXCLUDE)
# The art is in the engine's script (art_script.cmake).
file(GLOB sounds ${ASSETS}/sounds/*.opus)
if(sounds)
  file(COPY ${sounds} DESTINATION ${SITE}/sounds)
endif()
