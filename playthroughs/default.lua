-- The game from start-up to shutdown: every module of the four libraries is loaded and started; the player logs in at
-- the account screen, picks a character, waits through the loading screen and plays a little; then the client shuts
-- down.
local kit = require "kit"

game.say("The client loads the game's libraries. The login screens belong to the client's states.")
game.use_states()
game.load()

-- The UI's script that lists the zones of the account screen.
function LoadLoginZoneList()
    ZoneList = { { key = "s1", name = "一线", zone = 1, list = { "10.0.0.1:7000" } } }
end

game.start()
game.check(#game.calls("GameUI.RegisterLuaFunction") > 0, "the modules register their functions with the UI")
game.say("The modules have registered " .. #game.calls("GameUI.RegisterLuaFunction") .. " functions and "
    .. #game.calls("GameUI.RegisterHook") .. " hooks.")
game.check(game.state() == "stateLogin", "the client starts at the account screen")
kit.show("GameUI.ShowPage")

game.say("The player logs in, and the client connects to the zone.")
game.clear()
lua_AccountLogin_Login("player", "12345")
game.message(2701, "")
kit.show("GameServerLink.")

game.say("The server accepts the account and lists its one character.")
local answer = kit.bytes(2 + 73795):i16(0, 0):i16(2, 1)
local role = 4
answer:str(role, "Aldric", 32):i32(role + 32, 0x11):i32(role + 36, 0x22):u8(role + 44, 1):i16(role + 46, 30)
answer:u8(role + 48, 2):u8(role + 49, 1):i32(role + 6124, 1):i16(role + 6142, 101):u8(role + 6144, 1)
game.clear()
game.message(1, answer:text())
game.check(game.state() == "stateSelectRole", "the character screen follows")
game.say("The character screen shows " .. lua_ActorLogin_GetRoleCount() .. " character.")

game.say("The player enters the world with it.")
game.clear()
lua_ActorLogin_EnterGame(0)
kit.show("NetEngine.SendPacket")
game.clear()
game.message(3, kit.bytes(842):text())
game.check(game.state() == "stateGame", "the world follows the character screen")
kit.show("Event.Send(2200")

game.say("The loading screen counts its stages, and the loading ends.")
for stage = 0, 4 do
    game.event(2200, 8, stage, 1)
    game.event(2200, 9, stage, 1)
end
game.frame(16)
kit.show("NetEngine.SendPacket")
game.check(#game.calls("NetEngine.SendPacket(82") > 0, "the end of the loading tells the server the player's HP")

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
