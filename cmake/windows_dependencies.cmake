# Debian has zlib ready-made for MinGW. GoogleTest and Lua are built from its source packages.

set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)

set(INSTALL_GTEST OFF)
add_subdirectory(/usr/src/googletest googletest EXCLUDE_FROM_ALL SYSTEM)

execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/fetch lua
    OUTPUT_VARIABLE lua_folder OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
file(GLOB lua_sources ${lua_folder}/src/*.c)
list(FILTER lua_sources EXCLUDE REGEX "/(lua|luac|print)\\.c$")

# One DLL, since the client and the libraries work on the same Lua state.
add_library(lua SHARED ${lua_sources})
set_target_properties(lua PROPERTIES OUTPUT_NAME lua51 PREFIX "")
target_compile_definitions(lua PUBLIC LUA_BUILD_AS_DLL)
target_include_directories(lua SYSTEM PUBLIC ${lua_folder}/src ${lua_folder}/etc)
