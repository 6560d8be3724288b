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
    set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# An empty format is how a UI callback without arguments is called.
set(ORVANDEL_WARNINGS -Wall -Wextra -Wshadow -Wformat-security -Wno-format-zero-length
    -Wno-missing-field-initializers -Werror)

set(ORVANDEL_SANITIZERS "" CACHE STRING "The value of -fsanitize, or empty")
if(ORVANDEL_SANITIZERS)
    add_compile_options(-fsanitize=${ORVANDEL_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${ORVANDEL_SANITIZERS})

    # Newer kernels randomise addresses more widely than these sanitizers can follow. A container may forbid the cure.
    execute_process(COMMAND setarch -R true RESULT_VARIABLE setarch_refused ERROR_QUIET)
    if(NOT setarch_refused)
        set(CMAKE_CROSSCOMPILING_EMULATOR setarch -R)
    endif()
endif()

# With clang's address sanitizer the code also counts its coverage for libFuzzer, so that the fuzz targets see into the
# libraries; a program that does not fuzz ignores the counts.
if(ORVANDEL_SANITIZERS MATCHES "address" AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(ORVANDEL_FUZZING ON)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

set(ORVANDEL_TESTED_FOLDERS ".*" CACHE STRING "A regular expression: the folders whose tests are built and run")
set(ORVANDEL_SKIPPED_TESTS "" CACHE STRING "GoogleTest patterns, joined by colons: the tests that cannot run here")

if(WIN32)
    add_compile_definitions("ORVANDEL_EXPORT=[[gnu::dllexport]]")
    add_compile_options(-Wa,-mbig-obj)
    # Only what is marked is exported, even from a library that marks nothing.
    add_link_options(-static LINKER:--exclude-all-symbols)
else()
    add_compile_definitions("ORVANDEL_EXPORT=[[gnu::visibility(\"default\")]]")
endif()
