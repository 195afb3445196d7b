# cmake -DPAGE=DIR -DOUTPUT=FILE -P embed.cmake
# Puts the page of --html together for the program to carry: DIR/page.html with DIR/page.css and
# DIR/page.js in place of the tags that load them, written to FILE as the bytes of a C++ array,
# pageTemplate, with a NUL at the end. As bytes, no text of the page can break the C++.
file(READ "${PAGE}/page.html" html)
file(READ "${PAGE}/page.css" css)
file(READ "${PAGE}/page.js" js)
foreach(pair "<link rel=\"stylesheet\" href=\"page.css\">|<style>\n${css}</style>"
             "<script src=\"page.js\"></script>|<script>\n${js}</script>")
  string(FIND "${pair}" "|" bar)
  string(SUBSTRING "${pair}" 0 ${bar} tag)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${pair}" ${bar} -1 inline)
  string(FIND "${html}" "${tag}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${PAGE}/page.html has no ${tag}")
  endif()
  string(REPLACE "${tag}" "${inline}" html "${html}")
endforeach()
string(HEX "${html}" hex)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
string(REGEX REPLACE "(([^,]*,){16})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}.new"
     "// Made by page/embed.cmake from page/page.html, page.css and page.js: do not edit.\n"
     "const char pageTemplate[] = {\n${bytes}'\\0'};\n")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
