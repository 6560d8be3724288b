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

-- A potion that stacks up to 20 and casts a skill that cools down for 30 seconds, as the item tables hold them.
local potion = 20100001
local potion_skill = 30100001
local potion_row = kit.bytes(706):i32(0, potion):str(28, "Potion", 32):u8(576, 20):i32(616, potion_skill)
game.row("ResBin\\Vorn\\drav_item_expend.bin", potion_row:text())
game.resource_row(7, potion_row:text())
game.resource_row(3, kit.bytes(951):i32(0, potion_skill):str(4, "Heal", 32):i32(225, 300):text())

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

game.say("The player enters the world with it, and the server sends the player's record: a bag of 24 cells with five")
game.say("potions in its first cell.")
game.clear()
lua_ActorLogin_EnterGame(0)
kit.show("NetEngine.SendPacket")
game.clear()
local items = 842
local record = kit.bytes(111589):u8(items, 1):i32(items + 1, 24)
record:i32(items + 9, 0x5001):u8(items + 9 + 8, 0):i32(items + 9 + 10, potion):u8(items + 9 + 14, 5)
game.message(3, record:text())
game.check(game.state() == "stateGame", "the world follows the character screen")
kit.show("Event.Send(2200")
kit.show("UI.OnSetBagSlotCount")
local cell = GetItemData(1, 0, 0)
game.check(cell ~= nil and cell.id == potion and cell.num == 5, "the bag holds the five potions")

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

game.say("The player uses a potion from the bag: the client casts its skill. The server answers with the bag's new")
game.say("cell, and with the skill's cooldown.")
game.clear()
game.use(1, 0)
kit.show("Event.Send(2600, 1501")
game.check(#game.calls("Event.Send(2600, 1501, " .. potion_skill) == 1, "the potion's skill is cast")
local section = kit.bytes(35890):u8(0, 1):u8(1, 1)
section:i32(10, 0x5001):u8(10 + 8, 0):i32(10 + 10, potion):u8(10 + 14, 4)
game.message(8, kit.bytes(4):u8(3, 1):text() .. section:text())
cell = GetItemData(1, 0, 0)
game.check(cell ~= nil and cell.num == 4, "four potions are left")
game.message(15, kit.bytes(10253):u8(0, 59):u8(1, 1):i32(2, potion_skill):i32(6, 300):text())
kit.show("Event.Post(3300, 23")

game.say("The bag cell shows the potion with its count and the sweep of its cooldown.")
game.clear()
game.draw(1, 0)
kit.show("Display.DrawNumber")
game.check(#game.calls("Image.DrawFrame(\"sweep.png\"") > 0, "the cooldown's sweep is drawn over the potion")

game.say("The UI's scripts may call:")
kit.show("GameUI.RegisterLuaFunction")

game.say("The client shuts down.")
game.clear()
game.stop()
game.check(#game.calls("GameUI.UnregisterHooks") > 0, "the modules give their hooks back at shutdown")
game.shutdown()
game.say("Done.")
