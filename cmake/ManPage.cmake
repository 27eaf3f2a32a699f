# Writes the manual page from its template and the README's command line, so that the two never
# tell a player different things. Run as a script:
#   cmake -DREADME=... -DTEMPLATE=... -DOUTPUT=... -DPROJECT_VERSION=... -DWARMERGE_RELEASE_DATE=...
#         -P ManPage.cmake
file(READ "${README}" readme)
string(FIND "${readme}" "## Command line" start)
if(start LESS 0)
  message(FATAL_ERROR "${README} has no \"## Command line\" section")
endif()
string(SUBSTRING "${readme}" ${start} -1 section)
string(FIND "${section}" "\n### " stop)
string(SUBSTRING "${section}" 0 ${stop} section)

# roff's own characters: a backslash, and a line that begins with a dot or a quote; and the one
# character beyond ASCII that the README's command line uses.
function(roff_escape text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  # The README's multiplication sign ("1080 × 1920") as roff names it, whatever the reader's locale.
  string(REPLACE "×" "\\(mu" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The fenced block is the synopsis, kept as it is laid out.
string(REGEX MATCH "```\n([^`]*)```" block "${section}")
if(NOT CMAKE_MATCH_1)
  message(FATAL_ERROR "${README}: the command line section has no block of flags")
endif()
roff_escape("${CMAKE_MATCH_1}" synopsis)
set(MAN_SYNOPSIS ".nf\n${synopsis}.fi")

# The paragraphs after it explain the flags; `code` turns bold.
string(FIND "${section}" "```\n\n" after REVERSE)
math(EXPR after "${after} + 5")
string(SUBSTRING "${section}" ${after} -1 prose)
string(STRIP "${prose}" prose)
roff_escape("${prose}" prose)
string(REGEX REPLACE "`([^`]*)`" "\\\\fB\\1\\\\fR" prose "${prose}")
string(REGEX REPLACE "\n\n+" "\n.PP\n" prose "${prose}")
set(MAN_OPTIONS "${prose}")

configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
