# How the project's targets are made: the warnings every target takes, and the
# layer libraries whose headers only their users can include.

option(ZELVARO_WERROR "Treat compiler warnings as errors (CI turns this on)" OFF)

# Warnings for one of our targets, in the dialect of the compiler at hand.
function(zelvaro_warnings target)
  if(MSVC)
    # The sources are UTF-8 without a byte-order mark: /utf-8 keeps the French texts whole.
    target_compile_options(${target} PRIVATE /W4 /permissive- /utf-8)
    if(ZELVARO_WERROR)
      target_compile_options(${target} PRIVATE /WX)
    endif()
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow)
    if(ZELVARO_WERROR)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
endfunction()

# zelvaro_layer(<target> FOLDER <folder> SOURCES <file>...)
#
# A static library made of the listed files of one source folder. Its headers are
# included as "<folder>/<Header>.h", and only by its own files and by the targets
# that link it: each layer publishes a folder of its own holding one forwarding
# header per listed header, so an include that reaches a layer the target does
# not link fails to compile.
# A layer of headers alone is an interface library.
function(zelvaro_layer target)
  cmake_parse_arguments(ARG "" "FOLDER" "SOURCES" ${ARGN})
  set(compiled ${ARG_SOURCES})
  list(FILTER compiled INCLUDE REGEX "\\.cpp$")
  if(compiled)
    add_library(${target} STATIC ${ARG_SOURCES})
    zelvaro_warnings(${target})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE ${ARG_SOURCES})
    set(scope INTERFACE)
  endif()

  set(published ${CMAKE_BINARY_DIR}/layers/${target})
  set(wanted "")
  foreach(source IN LISTS ARG_SOURCES)
    if(source MATCHES "\\.h$")
      get_filename_component(name ${source} NAME)
      get_filename_component(path ${source} ABSOLUTE)
      set(forward ${published}/${ARG_FOLDER}/${name})
      list(APPEND wanted ${forward})
      # Rewritten only when it changes, so a new configuration rebuilds nothing.
      file(CONFIGURE OUTPUT ${forward} CONTENT "#pragma once\n#include \"${path}\"\n" @ONLY)
    endif()
  endforeach()
  # A header taken out of the list is no longer published.
  file(GLOB_RECURSE present ${published}/*)
  foreach(old IN LISTS present)
    if(NOT old IN_LIST wanted)
      file(REMOVE ${old})
    endif()
  endforeach()
  target_include_directories(${target} ${scope} ${published})
endfunction()
