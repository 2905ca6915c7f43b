# cmake -DROOT=<library folder> [-DSOURCES=<folder of the files>] -P CheckEventArrows.cmake
# Fails when the event value includes a header of a room it may not: the
# value is what every room passes around, so it knows none of their rules
# (the catch-up's served marks are the store's to decide, not the event's).
# A quoted include is looked up in the library's top and its rooms; one
# found nowhere there (Qt, the platform) is no arrow between rooms.
cmake_minimum_required(VERSION 3.16)
if(NOT SOURCES)
    set(SOURCES ${ROOT})
endif()
# file | the rooms it may include from ("." the top): what the value is made
# of, never the rooms that store, judge or show it
set(arrows
    "CEvent.h|.,base,lunar,recurrence"
    "CEvent.cpp|.,base,lunar,recurrence"
)
file(GLOB rooms LIST_DIRECTORIES true RELATIVE ${ROOT} ${ROOT}/*)
set(problems "")
foreach(arrow ${arrows})
    string(REPLACE "|" ";" parts "${arrow}")
    list(GET parts 0 name)
    list(GET parts 1 allowed)
    string(REPLACE "," ";" allowed "${allowed}")
    if(NOT EXISTS ${SOURCES}/${name})
        list(APPEND problems "${name} is not in ${SOURCES}: the table names the event value's files")
        continue()
    endif()
    file(STRINGS ${SOURCES}/${name} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
        string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" header "${line}")
        set(room "")
        if(EXISTS ${ROOT}/${header})
            set(room ".")
        else()
            foreach(r ${rooms})
                if(IS_DIRECTORY ${ROOT}/${r} AND EXISTS ${ROOT}/${r}/${header})
                    set(room "${r}")
                endif()
            endforeach()
        endif()
        if(NOT room STREQUAL "")
            list(FIND allowed "${room}" at)
            if(at EQUAL -1)
                list(APPEND problems "${name} includes ${header} of ${room}/")
            endif()
        endif()
    endforeach()
endforeach()
if(problems)
    string(REPLACE ";" "\n  " problems "${problems}")
    message(FATAL_ERROR "The event value's arrows:\n  ${problems}")
endif()
message("The event value includes only what its table allows")
