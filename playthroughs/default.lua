-- The game from start-up to shutdown: every module of the four libraries is loaded and started; the player logs in at
-- the account screen, picks a character, waits through the loading screen and plays a little: uses a potion, reads a
-- sword's tooltip, inlays a gem, puts the sword on, keeps a preset, refines a helmet and changes a setting; then the
-- client shuts down.
local kit = require "kit"

game.say("The client loads the game's libraries. The login screens belong to the client's states.")
game.use_states()
game.load()

-- A healing potion that cools down with a skill of its own for five seconds, and that skill.
local kPotion, kPotionSkill = 20100001, 31000101
local potion = kit.bytes(706):i32(0, kPotion):str(28, "金创药", 32):u8(572, 53):i16(573, 223):u8(576, 20)
potion:i32(616, kPotionSkill)
game.row("ResBin\\Vorn\\drav_item_expend.bin", potion:text())
game.resource_row(7, potion:text())
game.resource_row(3, kit.bytes(951):i32(0, kPotionSkill):str(4, "疗伤", 32):i32(225, 50):text())

-- A ruby for the sword's free hole, a helmet to refine, and the stones of its refines.
local kRuby, kHelmet, kStone = 50200102, 11000002, 20346030
game.row("ResBin\\Vorn\\drav_item_card.bin", kit.bytes(625):i32(0, kRuby):str(12, "红宝石", 32):i16(558, 2):text())
game.row("ResBin\\Vorn\\drav_item_equip.bin", kit.bytes(1938)
    :i32(0, kHelmet):str(4, "铁盔", 32):u8(36, 1):i32(50, -1):u8(771, 1):u8(774, 1):text())
game.row("ResBin\\Vorn\\drav_item_expend.bin", kit.bytes(706):i32(0, kStone):str(28, "精炼石", 32):u8(576, 99):text())
-- One stone for each refine level.
for level = 1, 16 do
    game.resource_row(25, kit.bytes(31):i32(0, level):i16(8, 1):i16(27, 100):text())
end

-- A sword: refined, promotable, with a gem hole, and sold for silver.
local kSword = 11000001
game.row("ResBin\\Vorn\\drav_item_equip.bin", kit.bytes(1938)
    :i32(0, kSword):str(4, "青铜剑", 32):u8(36, 1):i16(37, 81):u8(39, 9):i32(50, 15000):u8(54, 2)
    :u8(765, 1):u8(767, 1):u8(771, 1):u8(772, 1):u8(774, 1):i16(794, 10):u8(796, 3)
    :text())

-- What a grade adds to an equipment's share of the fighting capability, grade 1 first.
for grade = 1, 3 do
    game.row("ResBin\\Vorn\\drav_fc_grade.bin", kit.bytes(5):u8(0, grade):i32(1, 40 * grade):text())
end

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
game.message(3, kit.bytes(842):i16(832, 12):text())
game.check(game.state() == "stateGame", "the world follows the character screen")
kit.show("Event.Send(2200")
kit.show("MapLoader.LoadMap")
game.check(#game.calls("MapLoader.LoadMap") == 1, "the world entry loads the player's map")

game.say("The loading screen counts its stages, and the loading ends.")
for stage = 0, 4 do
    game.event(2200, 8, stage, 1)
    game.event(2200, 9, stage, 1)
end
game.frame(16)
kit.show("NetEngine.SendPacket")
game.check(#game.calls("NetEngine.SendPacket(82") > 0, "the end of the loading tells the server the player's HP")

game.say("Half a minute of play passes; the connection is kept alive.")
game.clear()
game.frame(1000, 31)
kit.show("NetEngine.SendPacket(104")
game.check(#game.calls("NetEngine.SendPacket(104") == 1, "the coordinator keeps the connection alive")

-- An item reply that lists cells: operation 0, one section for the bag (code 1) with its records of 299 bytes.
local function bag_reply(records)
    local reply = kit.bytes(4 + 35890):u8(3, 1):u8(4, 1):u8(5, #records)
    for index, record in ipairs(records) do
        local at = 14 + 299 * (index - 1)
        reply:i32(at, 0x100 + record.slot):i32(at + 4, 7):u8(at + 8, record.slot):i32(at + 10, record.id)
        reply:u8(at + 14, record.count)
    end
    return reply:text()
end

game.say("The server fills the bag with five potions.")
game.clear()
game.message(8, bag_reply({ { slot = 2, id = kPotion, count = 5 } }))
kit.show("Event.Post(3300, 22")
game.check(#game.calls("Event.Post(3300, 22, 20100001") == 1, "the bag announces the potions it has gained")

game.say("The player uses one.")
game.clear()
game.use(1, 2)
kit.show("NetEngine.SendPacket")
game.check(#game.calls("NetEngine.SendPacket(8, 020102)") == 1, "the use leaves as an item request of mode 0")

game.say("The server answers with the cell's new stack, and starts the potion's cooldown of 3 seconds.")
game.message(8, bag_reply({ { slot = 2, id = kPotion, count = 4 } }))
game.message(15, kit.bytes(10253):u8(0, 59):u8(1, 1):i32(2, kPotionSkill):i32(6, 30):text())
game.frame(16)
game.clear()
game.draw(1, 2)
kit.show("Image.DrawFrame")
game.check(#game.calls("Image.DrawFrame(\"quadrant.png\"") > 0, "the potion's cell shows its cooldown")

game.say("The server hands the player a sword, and the player points at it.")
-- Its record: grade 3, refined to 3, two base ranges and a life bonus, one added attribute, one of two holes set.
local sword = kit.bytes(299)
    :i32(0, 4242):u8(8, 3):u8(9, 1):i32(10, kSword):u8(14, 1)
    :i32(16, 12000):i32(20, 15000):u8(24, 3):u8(25, 3)
    :u8(27, 16):u8(28, 1):i16(29, 30):u8(31, 17):u8(32, 1):i16(33, 45):u8(43, 5):u8(44, 1):i16(45, 200)
    :u8(59, 1):u8(60, 9):u8(61, 1):i16(62, 15)
    :u8(91, 1):u8(96, 2):u8(97, 1):u8(98, 0):i32(99, 50100001):u8(105, 1):u8(106, 12):u8(107, 1):i16(108, 3)
local reply = kit.bytes(4 + 35890):u8(3, 1):u8(4, 1):u8(5, 1)
for offset = 0, sword.size - 1 do reply:u8(14 + offset, sword[offset]) end
game.message(8, reply:text())
local tooltip = game.tooltip(1, 3)
game.check(tooltip:find("青铜剑") ~= nil, "the sword describes itself")
for line in (tooltip .. "\n"):gmatch("(.-)\n") do game.say("    " .. line) end

-- An item reply that gives the bag whole records of 299 bytes, each with its slot at byte 8.
local function records_reply(records)
    local reply = kit.bytes(4 + 35890):u8(3, 1):u8(4, 1):u8(5, #records)
    for index, record in ipairs(records) do
        for offset = 0, record.size - 1 do reply:u8(14 + 299 * (index - 1) + offset, record[offset]) end
    end
    return reply:text()
end
local function helmet_at(level)
    return kit.bytes(299):i32(0, 4343):u8(8, 7):u8(9, 1):i32(10, kHelmet):u8(14, 1):u8(25, level):u8(239, level)
end

game.say("The player inlays a ruby into the sword's free hole.")
game.message(8, records_reply({
    kit.bytes(299):i32(0, 4444):u8(8, 5):u8(9, 2):i32(10, kRuby):u8(14, 1),
    kit.bytes(299):i32(0, 4545):u8(8, 6):i32(10, kStone):u8(14, 10),
    helmet_at(0),
}))
game.clear()
game.use(1, 5)
game.click(1, 3)
kit.show("UI.OnOpenEquipBesetDlg")
game.check(#game.calls("UI.OnOpenEquipBesetDlg(1)") == 1, "using the ruby on the sword opens the inlay panel")
lua_Beset_Send(false, 0)
kit.show("Event.Send(3800, 4, 11")
game.check(#game.calls("Event.Send(3800, 4, 11") == 1, "the inlay goes to the server as an equipment request")
game.message(22, kit.bytes(3):i16(0, 0):u8(2, 4):text())
game.check(#game.calls("RemindSystem.ShowMessage(20035") == 1, "the server's yes is shown as the inlay's success")
lua_Beset_SetOpen(0)

-- An item reply of several sections, each a container's code and its records of 299 bytes.
local function sections_reply(sections)
    local reply = kit.bytes(4 + 35890 * #sections):u8(3, #sections)
    for index, section in ipairs(sections) do
        local at = 4 + 35890 * (index - 1)
        reply:u8(at, section.code):u8(at + 1, #section.records)
        for n, record in ipairs(section.records) do
            for offset = 0, record.size - 1 do reply:u8(at + 10 + 299 * (n - 1) + offset, record[offset]) end
        end
    end
    return reply:text()
end

game.say("The player puts the sword on, and the fighting capability rises.")
local score_before = lua_FightingCapability_GetScore()
game.clear()
game.use(1, 3)
kit.show("NetEngine.SendPacket")
game.check(#game.calls("NetEngine.SendPacket(8, 030103ff)") == 1, "using the sword asks the server to put it on")
-- The server empties the bag's cell and puts the sword in the weapon's place.
local worn_sword = kit.bytes(299)
for offset = 0, sword.size - 1 do worn_sword:u8(offset, sword[offset]) end
worn_sword:u8(8, 0)
game.message(8, sections_reply({
    { code = 1, records = { kit.bytes(299):u8(8, 3) } },
    { code = 30, records = { worn_sword } },
}))
game.check(GetItemData(3, 0, 0) ~= nil and GetItemData(1, 0, 3) == nil, "the sword moves from the bag to the body")
local score_after = lua_FightingCapability_GetScore()
game.say("    the fighting capability: " .. score_before .. " before, " .. score_after .. " with the sword")
game.check(score_after > score_before, "the worn sword adds to the fighting capability")

game.say("The player keeps what is worn as an equipment preset.")
game.clear()
lua_Suit_CopyEquipmentToPreview()
lua_Suit_SavePreset()
kit.show("NetEngine.SendPacket")
-- The sword's id, little-endian, among the preset's items.
game.check(#game.calls("NetEngine.SendPacket(8, 22") == 1 and kit.calls("NetEngine.SendPacket(8, 22"):find("c1d8a700"),
    "the preset goes to the server with the sword in it")

game.say("The player refines the helmet automatically up to level 3.")
lua_Refine_SetOpen(1)
game.clear()
game.use(1, 7)
lua_Refine_GetCostInfo()
lua_AutoRefine_SetParam(1, 10)
lua_AutoRefine_SetParam(2, 100000)
lua_AutoRefine_SetParam(3, -1)
lua_AutoRefine_SetParam(6, 3)
lua_AutoRefine_SetSwitch(1)
local level, refines = 0, 0
while refines < 5 do
    game.clear()
    lua_AutoRefine_OpenOneCycle()
    if #game.calls("UI.OnAutoRefineStop") > 0 then break end
    game.frame(16)
    for _ = 1, 100 do
        if #game.calls("Event.Send(3800, 4, 5") > 0 then break end
        game.window(57, "Refine.Window")
    end
    if #game.calls("Event.Send(3800, 4, 5") == 0 then break end
    refines = refines + 1
    level = level + 1
    game.message(8, records_reply({ helmet_at(level) }))
    game.message(22, kit.bytes(4):i16(0, 0):u8(2, 1):u8(3, 7):text())
    for _ = 1, 200 do
        if #game.calls("UI.OnAutoRefineStartNext") > 0 then break end
        game.window(57, "Refine.Window")
    end
end
game.say("The loop refined " .. refines .. " times and stopped at level " .. level .. ".")
kit.show("UI.OnAutoRefineStop")
game.check(refines == 3 and #game.calls("RemindSystem.ShowMessage(54157") == 1,
    "the automatic refine runs to its target level and stops there")
lua_AutoRefine_SetSwitch(0)
lua_Refine_SetOpen(0)

game.say("The UI's scripts change the settings through these functions:")
local setters = {}
for name, value in pairs(_G) do
    if type(value) == "function" and name:find("^lua_Setting_") then setters[#setters + 1] = name end
end
table.sort(setters)
game.say("    " .. table.concat(setters, ", "))
game.check(#setters > 0, "the settings offer their functions to the scripts")

game.say("The player hides the names of monsters, and the client shuts down.")
lua_Setting_ShowMonsterName(0)
game.clear()
game.stop()
kit.show("Event.Post(4200, 20")
game.check(#game.calls("Event.Post(4200, 20") == 1, "the settings are saved at shutdown")
game.check(#game.calls("GameUI.UnregisterHooks") > 0, "the modules give their hooks back at shutdown")
game.shutdown()
game.say("Done.")
