# Writes the art's description (ART, the art tool's art.txt) into OUT as a
# script put in front of the engine's: the page paints the art from it when it
# starts, with no download of its own before the first frame. An absent
# description is an empty one (plain shapes are drawn).
set(text "")
if(EXISTS ${ART})
  file(READ ${ART} text)
endif()
string(REPLACE "\\" "\\\\" text "${text}")
string(REPLACE "\"" "\\\"" text "${text}")
string(REPLACE "\n" "\\n" text "${text}")
file(WRITE ${OUT}.new "var QuintetArt = \"${text}\";\n")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
