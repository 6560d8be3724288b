# Compiler and output settings shared by every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_FLAGS_DEBUG "-g1 -D_GLIBCXX_ASSERTIONS")
set(CMAKE_CXX_FLAGS_RELEASE "-O2")
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# All that runs lies side by side, as it does in the game's folder.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

# An empty format is how a UI callback without arguments is called.
set(ORVANDEL_WARNINGS -Wall -Wextra -Wshadow -Wformat-security -Wno-format-zero-length
    -Wno-missing-field-initializers -Werror)

set(ORVANDEL_SANITIZERS "" CACHE STRING "The value of -fsanitize, or empty")
if(ORVANDEL_SANITIZERS)
    add_compile_options(-fsanitize=${ORVANDEL_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${ORVANDEL_SANITIZERS})
endif()

if(WIN32)
    add_compile_definitions("ORVANDEL_EXPORT=[[gnu::dllexport]]")
    add_link_options(-static)
else()
    add_compile_definitions("ORVANDEL_EXPORT=[[gnu::visibility(\"default\")]]")
endif()
