# Fails when a file of src/ includes a header of a layer above its own, or
# when the scheduler's shared code or a later generator reaches into a
# generator folder it must not depend on.
# Run as: cmake -DSRC=<src> -DMAP=<layer map> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)
include(${MAP})

# Inside the scheduler: folder -> folders it must never include.
set(scheduler_rules
    "logic/scheduler/common=logic/scheduler/v1 logic/scheduler/v2 logic/scheduler/v3 logic/scheduler/run"
    "logic/scheduler/solver=logic/scheduler/v1 logic/scheduler/v2 logic/scheduler/v3 logic/scheduler/run"
    "logic/scheduler/v2=logic/scheduler/v1 logic/scheduler/v3 logic/scheduler/run"
    "logic/scheduler/v3=logic/scheduler/v1 logic/scheduler/v2 logic/scheduler/run"
    "logic/scheduler/v1=logic/scheduler/v2 logic/scheduler/v3 logic/scheduler/run")

file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*.cpp ${SRC}/*.h)
set(problems "")
foreach(f IN LISTS files)
  string(REGEX MATCH "^[^/]+" own ${f})
  if(NOT DEFINED TAVIREL_ALLOWED_${own})
    continue()  # main.cpp and anything else outside the layers
  endif()
  file(STRINGS ${SRC}/${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*" "\\1" inc "${line}")
    string(REGEX MATCH "^[^/]+" top "${inc}")
    if(top IN_LIST TAVIREL_LAYER_DIRS AND NOT top IN_LIST TAVIREL_ALLOWED_${own})
      string(APPEND problems "${f}: includes ${inc}, a layer above ${own}/\n")
    endif()
    foreach(rule IN LISTS scheduler_rules)
      string(REPLACE "=" ";" pair "${rule}")
      list(GET pair 0 folder)
      list(GET pair 1 banned)
      string(REPLACE " " ";" banned "${banned}")
      string(FIND "${f}" "${folder}/" at)
      if(NOT at EQUAL 0)
        continue()
      endif()
      foreach(b IN LISTS banned)
        string(FIND "${inc}" "${b}/" hit)
        if(hit EQUAL 0)
          string(APPEND problems "${f}: includes ${inc}, which ${folder}/ must not use\n")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Includes against the layer map:\n${problems}")
endif()
list(LENGTH files count)
message(STATUS "${count} files follow the layer map")
