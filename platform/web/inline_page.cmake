# Puts the page's (minified) style and its early script into its head, in
# SITE/index.html, in place of the link to SITE/style.css and of the script tag of
# SITE/early.js, which both go: the first layout is done, and the engine's compile
# begun, while the game's files are still on their way, instead of after their
# own requests.
function(inline_file name tag open close)
  file(READ ${SITE}/${name} body)
  string(STRIP "${body}" body)
  string(FIND "${page}" "${tag}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${SITE}/index.html has no ${tag} to put ${name} in for")
  endif()
  string(REPLACE "${tag}" "${open}${body}${close}" page "${page}")
  set(page "${page}" PARENT_SCOPE)
  file(REMOVE ${SITE}/${name})
endfunction()

file(READ ${SITE}/index.html page)
inline_file(style.css "<link rel=\"stylesheet\" href=\"style.css\">" "<style>" "</style>")
inline_file(early.js "<script src=\"early.js\"></script>" "<script>" "</script>")
file(WRITE ${SITE}/index.html "${page}")
