# cmake -DDIR=<folder> -DPATTERN=<glob> -DLISTED="a;b;c" -P CheckSourceLists.cmake
# Fails when a file of DIR matching PATTERN is missing from the explicit
# source list, so that a new file cannot be forgotten silently.
cmake_minimum_required(VERSION 3.16)
file(GLOB present RELATIVE ${DIR} ${DIR}/${PATTERN})
set(missing "")
foreach(f ${present})
    if(NOT f IN_LIST LISTED)
        list(APPEND missing ${f})
    endif()
endforeach()
if(missing)
    message(FATAL_ERROR "${DIR}: not in the source list of its CMakeLists.txt: ${missing}")
endif()
list(LENGTH present n)
message("source list of ${DIR}: ${n} files, all listed")
