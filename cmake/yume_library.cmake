# yume_library(<name> SOURCES <file>... DEPENDS <library>...)
#
# One static library of the game. Its headers are included from the tree's root
# ("drill/drill_state.h"), so the root is a PUBLIC include folder: whoever links the library
# can include its headers, and nobody else can.
function(yume_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;DEPENDS")
  add_library(${name} STATIC ${arg_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${arg_DEPENDS})
endfunction()
