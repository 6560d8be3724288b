-- The game from start-up to shutdown: every module of the four libraries is loaded, started, given frames and released.
local kit = require "kit"

game.say("The client loads the game's libraries.")
game.load()
-- The sword that the server will hand out: refined, promotable, with a gem hole, and sold for silver.
game.row("ResBin\\Vorn\\drav_item_equip.bin", kit.bytes(1938)
    :i32(0, 11000001):str(4, "青铜剑", 32):u8(36, 1):i16(37, 81):u8(39, 9):i32(50, 15000):u8(54, 2)
    :u8(765, 1):u8(767, 1):u8(771, 1):u8(772, 1):u8(774, 1):i16(794, 10):u8(796, 3)
    :text())
game.start()
game.check(#game.calls("GameUI.RegisterLuaFunction") > 0, "the modules register their functions with the UI")
game.say("The modules have registered " .. #game.calls("GameUI.RegisterLuaFunction") .. " functions and "
    .. #game.calls("GameUI.RegisterHook") .. " hooks.")

game.say("A few seconds of play pass.")
game.frame(16, 120)

game.say("The UI's scripts may call:")
kit.show("GameUI.RegisterLuaFunction")

game.say("The server hands the player a sword, and the player points at it.")
game.message(8, kit.bytes(11):u8(2, 11):i32(3, 24):text())
local sword = kit.bytes(299)
    :i32(0, 4242):u8(8, 0):u8(9, 1):i32(10, 11000001):u8(14, 1)
    :i32(16, 12000):i32(20, 15000):u8(24, 3):u8(25, 3)
    :u8(27, 16):u8(28, 1):i16(29, 30):u8(31, 17):u8(32, 1):i16(33, 45):u8(43, 5):u8(44, 1):i16(45, 200)
    :u8(59, 1):u8(60, 9):u8(61, 1):i16(62, 15)
    :u8(91, 1):u8(96, 2):u8(97, 1):u8(98, 0):i32(99, 50100001):u8(105, 1):u8(106, 12):u8(107, 1):i16(108, 3)
local reply = kit.bytes(4 + 35890):u8(3, 1):u8(4, 1):u8(5, 1)
for offset = 0, sword.size - 1 do reply:u8(14 + offset, sword[offset]) end
game.message(8, reply:text())
local tooltip = game.tooltip(1, 0)
game.check(tooltip:find("青铜剑") ~= nil, "the sword describes itself")
for line in (tooltip .. "\n"):gmatch("(.-)\n") do game.say("    " .. line) end

game.say("The client shuts down.")
game.clear()
game.stop()
game.check(#game.calls("GameUI.UnregisterHooks") > 0, "the modules give their hooks back at shutdown")
game.shutdown()
game.say("Done.")
