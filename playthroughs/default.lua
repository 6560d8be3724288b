-- The game from start-up to shutdown: every module of the four libraries is loaded, started, given frames and released.
local kit = require "kit"

game.say("The client loads the game's libraries.")
game.load()
game.start()
game.check(#game.calls("GameUI.RegisterLuaFunction") > 0, "the modules register their functions with the UI")
game.say("The modules have registered " .. #game.calls("GameUI.RegisterLuaFunction") .. " functions and "
    .. #game.calls("GameUI.RegisterHook") .. " hooks.")

game.say("A few seconds of play pass.")
game.frame(16, 120)

game.say("The UI's scripts may call:")
kit.show("GameUI.RegisterLuaFunction")

game.say("The client shuts down.")
game.clear()
game.stop()
game.check(#game.calls("GameUI.UnregisterHooks") > 0, "the modules give their hooks back at shutdown")
game.shutdown()
game.say("Done.")
