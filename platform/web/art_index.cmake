# Writes the art's index (INDEX, the art tool's atlas.txt) into OUT as a script
# put in front of the engine's: the page reads the index from there instead of
# fetching it, so that the first picture's download is not held behind it. An
# absent index is an empty one (plain shapes are drawn).
set(text "")
if(EXISTS ${INDEX})
  file(READ ${INDEX} text)
endif()
string(REPLACE "\\" "\\\\" text "${text}")
string(REPLACE "\"" "\\\"" text "${text}")
string(REPLACE "\n" "\\n" text "${text}")
file(WRITE ${OUT}.new "var QuintetArtIndex = \"${text}\";\n")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
