# Installs a build into an empty folder and checks the layout: the libraries, what they load, their settings and the
# headers of the contracts.
# Usage: cmake -DBUILD=<build folder> -DPREFIX=<empty folder> -DEXPECTED=<file;...> -P check_install.cmake

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "installing ${BUILD} failed")
endif()

foreach(file IN LISTS EXPECTED)
    if(NOT EXISTS ${PREFIX}/${file})
        message(FATAL_ERROR "the installation lacks ${file}")
    endif()
endforeach()

# Every header of the contracts, and nothing else in sdk/ but what they include.
file(GLOB_RECURSE sources RELATIVE ${SOURCE}/src/sdk ${SOURCE}/src/sdk/*)
file(GLOB_RECURSE installed RELATIVE ${PREFIX}/sdk ${PREFIX}/sdk/*)
if(NOT sources STREQUAL installed)
    message(FATAL_ERROR "sdk/ holds [${installed}], not [${sources}]")
endif()
foreach(header IN LISTS installed)
    file(STRINGS ${PREFIX}/sdk/${header} includes REGEX "^#include \"")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
        if(NOT EXISTS ${PREFIX}/${included})
            message(FATAL_ERROR "sdk/${header} includes ${included}, which is not installed")
        endif()
    endforeach()
endforeach()

# Nothing but the deliverable: no tests, no stand-ins.
file(GLOB top RELATIVE ${PREFIX} ${PREFIX}/*)
set(unexpected ${top})
list(REMOVE_ITEM unexpected ${EXPECTED} sdk)
if(unexpected)
    message(FATAL_ERROR "the installation holds what it should not: [${unexpected}]")
endif()
