# Puts the page's (minified) style into its head, in SITE/index.html, in place of
# the link to SITE/style.css, which goes: the first layout is done while the game's
# files are still on their way, instead of after the style's own request.
file(READ ${SITE}/style.css style)
string(STRIP "${style}" style)
file(READ ${SITE}/index.html page)
set(link "<link rel=\"stylesheet\" href=\"style.css\">")
string(FIND "${page}" "${link}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${SITE}/index.html has no ${link} to put the style in for")
endif()
string(REPLACE "${link}" "<style>${style}</style>" page "${page}")
file(WRITE ${SITE}/index.html "${page}")
file(REMOVE ${SITE}/style.css)
