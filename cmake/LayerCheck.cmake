# Fails when a console folder includes a header of a folder at its own level
# or above. The console side is built in layers, each using only those below:
#
#   launch                        start-up, the launcher, dispatch, information screens
#   editor viewer hdd menus       the tools and the settings menus (not each other)
#   browser                       the browser, its file menu, paste and archives
#   config                        CNF load and save, locations, language, skin and network files
#   ui                            screen, text, fonts, dialogs, input, pictures
#   fs                            device paths, partitions, listings, file operations
#   core                          clock, modules, start paths, settings, strings, notices
#   assets                        built-in data
#
# (platform/ is the seam under all of them; SeamCheck.cmake keeps it.) Run as
# cmake -DSOURCE_DIR=<checkout> -P LayerCheck.cmake; every offending include
# is named with its file and line.
set(layers "assets" "core" "fs" "ui" "config" "browser" "editor viewer hdd menus" "launch")

set(level 0)
foreach(layer ${layers})
  string(REPLACE " " ";" dirs "${layer}")
  foreach(dir ${dirs})
    set(level_of_${dir} ${level})
    list(APPEND all_dirs ${dir})
  endforeach()
  math(EXPR level "${level} + 1")
endforeach()
string(REPLACE ";" "|" dir_pattern "${all_dirs}")

set(offenders "")
foreach(dir ${all_dirs})
  file(GLOB_RECURSE files ${SOURCE_DIR}/src/${dir}/*.cpp ${SOURCE_DIR}/src/${dir}/*.h)
  list(SORT files)
  foreach(f ${files})
    file(STRINGS ${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](${dir_pattern})/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([a-z]+)/.*$" "\\1" target "${line}")
      if(NOT target STREQUAL dir AND NOT level_of_${target} LESS level_of_${dir})
        # The line number, counted only for an offender.
        file(READ ${f} text)
        string(FIND "${text}" "${line}" at)
        string(SUBSTRING "${text}" 0 ${at} before)
        string(REGEX MATCHALL "\n" breaks "${before}")
        list(LENGTH breaks number)
        math(EXPR number "${number} + 1")
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${f})
        string(STRIP "${line}" line)
        list(APPEND offenders "${shown}:${number}: ${line} (${dir}/ may use only the folders below it)")
      endif()
    endforeach()
  endforeach()
endforeach()
if(offenders)
  string(REPLACE ";" "\n  " shown "${offenders}")
  message(FATAL_ERROR "Console code includes a folder at its own level or above:\n  ${shown}")
endif()
