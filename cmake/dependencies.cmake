# Lua 5.1 (the target `lua`), zlib, threads and GoogleTest.

find_package(Threads REQUIRED)

if(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/windows_dependencies.cmake)
    return()
endif()

find_package(ZLIB REQUIRED)
find_package(GTest REQUIRED CONFIG)

find_package(Lua51 REQUIRED)
add_library(lua INTERFACE)
target_include_directories(lua SYSTEM INTERFACE ${LUA_INCLUDE_DIR})
target_link_libraries(lua INTERFACE ${LUA_LIBRARIES})
