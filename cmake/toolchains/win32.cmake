# 32-bit Windows, with MinGW-w64: what the game client loads.

set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR ${wine} win32)

# SSE2 rounds as the other presets do, which the x87's wider registers do not. It needs a stack aligned to 16 bytes,
# and the client's calls promise only 4.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse -mstackrealign")
set(CMAKE_CXX_FLAGS_INIT ${CMAKE_C_FLAGS_INIT})
