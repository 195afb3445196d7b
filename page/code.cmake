# include(code.cmake), then code_of(SOURCE NAME OUT)
# The code that the page shows of a function of SOURCE: the function that stands under a line
# "// page: NAME", from its head to the brace that closes it at the head's own indent, as HTML, a
# <span class="line"> for each line. A line that ends in a tag, "// page: TAG", carries it as
# data-tag="TAG", the tag itself not shown: the page marks the lines that a move runs by their
# tags, so the code may be reformatted and the marks move with it.
function(code_of source name out)
  file(READ "${source}" text)
  string(REGEX MATCH "\n( *)// page: ${name}\n" head "${text}")
  if(NOT head)
    message(FATAL_ERROR "${source} has no line '// page: ${name}'")
  endif()
  set(indent "${CMAKE_MATCH_1}")
  string(FIND "${text}" "${head}" start)
  string(LENGTH "${head}" length)
  math(EXPR start "${start} + ${length}")
  string(SUBSTRING "${text}" ${start} -1 rest)
  string(FIND "${rest}" "\n${indent}}\n" end)
  if(end EQUAL -1)
    message(FATAL_ERROR "the function under '// page: ${name}' in ${source} does not end")
  endif()
  string(LENGTH "${indent}" length)
  math(EXPR end "${end} + ${length} + 2")
  string(SUBSTRING "${rest}" 0 ${end} code)
  string(REPLACE "&" "&amp;" code "${code}")
  string(REPLACE "<" "&lt;" code "${code}")
  string(REPLACE ">" "&gt;" code "${code}")
  # A tag is put before its line's text, where the line's element will take it.
  string(REGEX REPLACE "([^\n]*[^ \n]) +// page: ([a-z-]+)(\n|$)" "@\\2@\\1\\3" code "${code}")
  string(REPLACE "\n" "</span><span class=\"line\">" code "${code}")
  set(code "<span class=\"line\">${code}</span>")
  string(REGEX REPLACE "<span class=\"line\">@([a-z-]+)@" "<span class=\"line\" data-tag=\"\\1\">"
         code "${code}")
  if(code MATCHES "// page:")
    message(FATAL_ERROR "a tag of '${name}' in ${source} is not at the end of its line")
  endif()
  set(${out} "${code}" PARENT_SCOPE)
endfunction()
