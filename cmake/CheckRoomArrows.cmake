# cmake -DROOT=<source dir> -P CheckRoomArrows.cmake
# Fails when a library source includes a header of a room it may not use:
# every `#include "..."` of reminderCtrl/ and include/ is an arrow from the
# room of the file to the room of the header, and the arrows run down.
cmake_minimum_required(VERSION 3.16)

# The room of a file is its folder under reminderCtrl/, `top` for the
# published interface, with two files of the top folder apart: the event
# value CEvent, which every room passes, is the room `event`; the sources of
# the lunar date classes (SolarDate, ChineseDate) are the lunar engine's, as
# are the headers of include/. platform/ is the device's libraries.
set(file_rooms
    CEvent.h=event CEvent.cpp=event
    SolarDate.cpp=lunar ChineseDate.cpp=lunar)

# What each room may include besides itself: the rooms below it. A new arrow
# down is a word here; one that runs up is a header of `up_headers` with
# its reason.
set(allowed_base "")
set(allowed_lunar base)
set(allowed_recurrence base lunar)
set(allowed_event base lunar recurrence)
set(allowed_store base lunar recurrence event platform)
set(allowed_alerts base lunar recurrence event store)
set(allowed_views base lunar recurrence event store alerts)
set(allowed_ical base lunar recurrence event store)
set(allowed_sync base lunar recurrence event store ical)
set(allowed_top base lunar recurrence event store alerts views ical sync platform)

# The arrows that run up, each to one header, as ROOM>HEADER.
set(up_headers
    # The repeat kinds are CEvent's published enum, and the engine and the
    # page's forms read and set an event (CEvent.cpp uses CRepeatRule).
    "recurrence>CEvent.h"
    # The editor marks what the catch-up would owe as served when it stores
    # an event; the rule's header needs no other header of the library.
    "store>CMissedReminders.h"
    # The store's own clean-ups delete on the device only: the sync's
    # triggers are told so for the scope of the delete.
    "store>CSyncQuietScope.h"
    # The alert list is the list model the alert page shows.
    "alerts>CEvtListModel.h"
    # What the controller, the tools and the tests reach inside the facade.
    "views>CEvtManage.h")

# Arrows of one file that are on their way out, as FILE>HEADER. Each must
# still be there: remove its line when the include goes.
set(known_exceptions "")

set(problems "")
set(seen_exceptions "")

# The room of every header and source by its name.
file(GLOB_RECURSE library_files RELATIVE ${ROOT}/reminderCtrl
    ${ROOT}/reminderCtrl/*.h ${ROOT}/reminderCtrl/*.cpp)
set(sources "")
foreach(f ${library_files})
    get_filename_component(name ${f} NAME)
    get_filename_component(dir ${f} DIRECTORY)
    if(dir STREQUAL "")
        set(room top)
    else()
        string(REGEX REPLACE "/.*" "" room "${dir}")
    endif()
    foreach(pair ${file_rooms})
        if(pair MATCHES "^${name}=(.*)$")
            set(room ${CMAKE_MATCH_1})
        endif()
    endforeach()
    set(room_of_${name} ${room})
    list(APPEND sources ${ROOT}/reminderCtrl/${f})
endforeach()
file(GLOB public_headers ${ROOT}/include/*.h)
foreach(f ${public_headers})
    get_filename_component(name ${f} NAME)
    set(room_of_${name} lunar)
    list(APPEND sources ${f})
endforeach()
file(GLOB platform_headers ${ROOT}/platform/*.h)
foreach(f ${platform_headers})
    get_filename_component(name ${f} NAME)
    set(room_of_${name} platform)
endforeach()

foreach(source ${sources})
    get_filename_component(from ${source} NAME)
    set(room "${room_of_${from}}")
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" header "${line}")
        get_filename_component(header ${header} NAME)
        set(to "${room_of_${header}}")
        if(to STREQUAL "")
            list(APPEND problems "${from}: \"${header}\" is no header of reminderCtrl/, include/ or platform/")
            continue()
        endif()
        if(to STREQUAL room)
            continue()
        endif()
        list(FIND allowed_${room} ${to} at)
        if(NOT at EQUAL -1)
            continue()
        endif()
        list(FIND up_headers "${room}>${header}" at)
        if(NOT at EQUAL -1)
            continue()
        endif()
        list(FIND known_exceptions "${from}>${header}" at)
        if(NOT at EQUAL -1)
            list(APPEND seen_exceptions "${from}>${header}")
            continue()
        endif()
        string(REPLACE ";" ", " may "${allowed_${room}}")
        if(may STREQUAL "")
            set(may "no other room")
        endif()
        list(APPEND problems "${from} (${room}) includes ${header} (${to}): ${room} may include ${may}")
    endforeach()
endforeach()

foreach(exception ${known_exceptions})
    list(FIND seen_exceptions "${exception}" at)
    if(at EQUAL -1)
        list(APPEND problems "the known exception ${exception} is gone: remove it from cmake/CheckRoomArrows.cmake")
    endif()
endforeach()

if(problems)
    string(REPLACE ";" "\n  " problems "${problems}")
    message(FATAL_ERROR "Arrows between the library's rooms:\n  ${problems}")
endif()
message("Every include of the library runs down between its rooms")
