# What `cmake --install` lays out: the libraries side by side, as in the game's folder, with what they need to load,
# the settings they read beside them, and the headers a client is built against.

set(ORVANDEL_LIBRARIES Haversack Forgeworks Gatehouse Mainspring)
install(TARGETS ${ORVANDEL_LIBRARIES} RUNTIME DESTINATION . LIBRARY DESTINATION .)
if(NOT WIN32)
    # The client's own libraries lie beside them.
    set_target_properties(${ORVANDEL_LIBRARIES} PROPERTIES INSTALL_RPATH "$ORIGIN")
endif()
if(WIN32)
    # The client and the libraries share this Lua; the rest is linked in.
    install(TARGETS lua RUNTIME DESTINATION .)
endif()
install(FILES src/support/config/gatehouse.cfg DESTINATION .)
install(DIRECTORY src/sdk/ DESTINATION sdk)
