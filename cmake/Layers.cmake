# The moc step re-runs only when a file it already knew or a CMake list file
# changes, not when a glob brings a new header. A stamp holding the target's
# file list, rewritten only when the list changes and read as a list file,
# makes it run again exactly then.
function(tavirel_autogen_stamp target files)
  set(stamp ${CMAKE_BINARY_DIR}/autogen_stamps/${target}.files)
  string(REPLACE ";" "\n# " listing "# ${files}")
  set(old_listing "")
  if(EXISTS ${stamp})
    file(READ ${stamp} old_listing)
  endif()
  if(NOT old_listing STREQUAL listing)
    file(WRITE ${stamp} "${listing}")
  endif()
  include(${stamp})
endfunction()

# One static library per layer; sources are picked up by glob so that a new
# module needs no CMake edit. A layer links only the layers below it.
function(tavirel_layer name)
  cmake_parse_arguments(L "" "" "DIRS;EXCLUDE;ONLY;LINKS" ${ARGN})
  set(files)
  foreach(d IN LISTS L_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         ${CMAKE_SOURCE_DIR}/src/${d}/*.cpp ${CMAKE_SOURCE_DIR}/src/${d}/*.h)
    list(APPEND files ${found})
  endforeach()
  # EXCLUDE and ONLY take regular expressions over the path below src/.
  foreach(ex IN LISTS L_EXCLUDE)
    list(FILTER files EXCLUDE REGEX "/src/${ex}")
  endforeach()
  if(L_ONLY)
    set(kept)
    foreach(only IN LISTS L_ONLY)
      set(sel ${files})
      list(FILTER sel INCLUDE REGEX "/src/${only}")
      list(APPEND kept ${sel})
    endforeach()
    set(files ${kept})
  endif()
  if(NOT files)
    set(stub ${CMAKE_BINARY_DIR}/layer_stubs/${name}.cpp)
    file(WRITE ${stub} "// empty layer\n")
    set(files ${stub})
  endif()
  add_library(${name} STATIC ${files})
  tavirel_autogen_stamp(${name} "${files}")
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${L_LINKS})
endfunction()

# Gecode ships no pkg-config file.
find_path(GECODE_INCLUDE_DIR gecode/kernel.hh REQUIRED)
set(GECODE_LIBRARIES)
foreach(lib minimodel int search kernel support)
  find_library(GECODE_${lib}_LIB gecode${lib} REQUIRED)
  list(APPEND GECODE_LIBRARIES ${GECODE_${lib}_LIB})
endforeach()
