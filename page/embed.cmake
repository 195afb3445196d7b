# cmake -DPAGE=DIR -DSOURCE=main.cpp -DOUTPUT=FILE -DLOOKS_FILE=FILE [-DCODE_FILE=FILE] -P embed.cmake
# Puts the page of --html together for the program to carry: DIR/page.html with DIR/page.css in
# place of its link, the scripts that DIR/scripts.txt lists, one a line in the order they run, in
# place of <!--@SCRIPTS@--> and their hashes in place of <!--@SCRIPT-HASHES@-->, and the program's own bfs and
# dfs, taken from SOURCE by code.cmake, in place of <!--@CODE@--> and <!--@DEPTH-CODE@-->, one element per line, so that the
# page shows the code that runs and can never drift from it. Written to FILE as the bytes of a C++ array,
# pageTemplate, with a NUL at the end. As bytes, no text of the page can break the C++. The looks
# of DIR/looks.txt go into the style and the legend, and into LOOKS_FILE for the C++ drawing.
cmake_policy(VERSION 3.25)
file(READ "${PAGE}/page.html" html)
file(READ "${PAGE}/page.css" css)

# The bfs and the dfs of SOURCE, their lines tagged as the page marks them; written to CODE_FILE as
# well, each in an element named by its function, where the tests of the page's replay read the tags.
include("${CMAKE_CURRENT_LIST_DIR}/code.cmake")
code_of("${SOURCE}" bfs code)
code_of("${SOURCE}" dfs depth_code)
if(CODE_FILE)
  file(WRITE "${CODE_FILE}" "<pre data-code=\"bfs\">${code}</pre>\n<pre data-code=\"dfs\">${depth_code}</pre>\n")
endif()

# The looks, from their one table.
include("${CMAKE_CURRENT_LIST_DIR}/looks.cmake")
looks_of("${PAGE}/looks.txt" looks legend looks_cxx)
string(REPLACE "/*@LOOKS@*/\n" "${looks}" css "${css}")
file(WRITE "${LOOKS_FILE}.new" "// Made by page/embed.cmake from page/looks.txt: do not edit.\n${looks_cxx}")
file(RENAME "${LOOKS_FILE}.new" "${LOOKS_FILE}")

# A script's hash as the page's Content-Security-Policy names it: 'sha256-' and the base64 of
# the SHA-256 of its text, exactly as it stands between its tags. The page runs its own scripts
# and nothing else, whatever a drawing may hold.
set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
function(script_hash text out)
  string(SHA256 hex "${text}")
  set(hex "${hex}0000")  # 32 bytes: ten groups of three, and two bytes padded to a third
  set(encoded "")
  foreach(group RANGE 0 10)
    math(EXPR at "${group} * 6")
    string(SUBSTRING "${hex}" ${at} 6 bits)
    math(EXPR bits "0x${bits}")
    foreach(shift 18 12 6 0)
      math(EXPR digit "(${bits} >> ${shift}) & 63")
      string(SUBSTRING "${alphabet}" ${digit} 1 letter)
      string(APPEND encoded "${letter}")
    endforeach()
  endforeach()
  string(SUBSTRING "${encoded}" 0 43 encoded)
  set(${out} "'sha256-${encoded}='" PARENT_SCOPE)
endfunction()
# The page's scripts, each in an element of its own, in the order of their one list, and their
# hashes for the policy.
file(STRINGS "${PAGE}/scripts.txt" script_names)
set(scripts "")
set(hashes "")
foreach(name ${script_names})
  file(READ "${PAGE}/${name}" text)
  # Inside the page, "</script" anywhere in a script's text (a string too) would end its element.
  string(TOLOWER "${text}" lower)
  string(FIND "${lower}" "</script" ends)
  if(NOT ends EQUAL -1)
    message(FATAL_ERROR "${PAGE}/${name}: \"</script\" would end the script in the page: write <\\/script")
  endif()
  script_hash("\n${text}" hash)
  if(scripts)
    string(APPEND scripts "\n")
    string(APPEND hashes " ")
  endif()
  string(APPEND scripts "<script>\n${text}</script>")
  string(APPEND hashes "${hash}")
endforeach()

foreach(pair "<link rel=\"stylesheet\" href=\"page.css\">|<style>\n${css}</style>"
             "<!--@SCRIPTS@-->|${scripts}"
             "<!--@SCRIPT-HASHES@-->|${hashes}"
             "<!--@CODE@-->|${code}"
             "<!--@DEPTH-CODE@-->|${depth_code}"
             "<!--@LEGEND@-->|${legend}")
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
     "// Made by page/embed.cmake from page/page.html, page.css, the scripts of scripts.txt, and the\n"
     "// bfs and dfs of main.cpp: do not edit.\n"
     "const char pageTemplate[] = {\n${bytes}'\\0'};\n")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
