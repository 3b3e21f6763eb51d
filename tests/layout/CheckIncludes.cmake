# Checks that every include of the program's sources runs down the house:
# a folder (a room) includes only the rooms below it and itself. Also checks
# that no tool in editing/ names the main window: tools see it only through
# ToolHost.
#   cmake -DSOURCE_DIR=<tree> -P CheckIncludes.cmake
# Prints every include that runs up and fails when there is one.
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<source tree> -P CheckIncludes.cmake")
endif()

# What each room may include besides itself, from the bottom up. The main
# window's room is on top and may include every room; tests, benchmarks and
# fuzzers stand outside the house.
set(ROOMS model catalogue app data yarneditor grid editing print palette exchange mainwindow)
set(MAY_model "")
set(MAY_catalogue model)
set(MAY_app model catalogue)
set(MAY_data model catalogue)
set(MAY_yarneditor model catalogue app)
set(MAY_grid model catalogue app)
set(MAY_editing model catalogue app grid)
set(MAY_print model catalogue app grid)
set(MAY_palette model catalogue app)
set(MAY_exchange model catalogue app grid editing print)
set(MAY_mainwindow model catalogue app data yarneditor grid editing print palette exchange)

set(faults "")
foreach(room IN LISTS ROOMS)
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${room}/*.cpp ${SOURCE_DIR}/${room}/*.h)
  foreach(source IN LISTS sources)
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*$" "\\1" target "${line}")
      # Only includes that name a room count; others are within the room.
      if(target STREQUAL room OR NOT target IN_LIST ROOMS)
        continue()
      endif()
      if(NOT target IN_LIST MAY_${room})
        string(STRIP "${line}" line)
        list(JOIN MAY_${room} ", " may)
        list(APPEND faults "${source}: ${line} (${room}/ may include only ${may})")
      endif()
    endforeach()
    if(room STREQUAL "editing")
      file(STRINGS ${SOURCE_DIR}/${source} names REGEX "[^Q]MainWindow|^MainWindow")
      if(names)
        list(APPEND faults "${source}: a tool names MainWindow (tools see the window only through ToolHost)")
      endif()
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "includes that run up the house:\n${text}")
endif()
message(STATUS "every include runs down the house")
