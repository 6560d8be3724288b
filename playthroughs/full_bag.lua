-- A busy moment of play: every module is loaded, the player is in the world with a bag of 120 cells all full, 32
-- shortcuts, 12 potions cooling down, 50 items that run out and, in the last cell, a sword with all that a sword may
-- have. The benchmarks and the fuzzing start from here. A program that plays it may set two globals first:
-- `scene_moment` stops earlier: "login_screens" at the account screen, "character_screen" with the character listed,
-- "loading" on the loading page; and `scene_timed_items` changes the 50.
local kit = require "kit"

local scene = {}

-- Twelve potions that each cool down for half a minute with a skill of their own, and five charms that run out in an hour.
scene.potions, scene.charms = {}, {}
local kFirstPotion, kFirstSkill, kFirstCharm = 20100001, 31000101, 20200001
local kTimeLimited = 1

local function define_consumable(id, name, skill, time_limit)
    local row = kit.bytes(706):i32(0, id):str(28, name, 32):u8(572, 53):i16(573, 223):u8(576, 20)
    row:i32(616, skill):u8(625, time_limit)
    game.row("ResBin\\Vorn\\drav_item_expend.bin", row:text())
    game.resource_row(7, row:text())
end

function scene.define_items()
    for index = 1, 12 do
        local potion, skill = kFirstPotion + index - 1, kFirstSkill + index - 1
        scene.potions[index] = potion
        define_consumable(potion, "药" .. index, skill, 0)
        game.resource_row(3, kit.bytes(951):i32(0, skill):str(4, "疗伤" .. index, 32):i32(225, 300):text())
    end
    for index = 1, 5 do
        scene.charms[index] = kFirstCharm + index - 1
        define_consumable(scene.charms[index], "符" .. index, 0, kTimeLimited)
    end
    game.row("ResBin\\Vorn\\drav_item_card.bin", kit.bytes(625):i32(0, scene.kRuby):str(12, "红宝石", 32):i16(558, 2):text())
    game.row("ResBin\\Vorn\\drav_item_equip.bin", kit.bytes(1938)
        :i32(0, scene.kSword):str(4, "青铜剑", 32):u8(36, 1):i16(37, 81):u8(39, 9):i32(50, 15000):u8(54, 2)
        :u8(765, 1):u8(767, 1):u8(771, 1):u8(772, 1):u8(774, 1):u8(775, kTimeLimited):i16(794, 10):u8(796, 3)
        :i32(797, 7001):text())
end

-- Grade 3, refined to 3, two base ranges and a life bonus, added attributes, both holes set, worn down and timed.
scene.kSword, scene.kRuby = 11000001, 50200102
local function sword_record(slot)
    return kit.bytes(299)
        :i32(0, 4242):u8(8, slot):u8(9, 1):i32(10, scene.kSword):u8(14, 1)
        :i32(16, 12000):i32(20, 15000):u8(24, 3):u8(25, 3)
        :u8(27, 16):u8(28, 1):i16(29, 30):u8(31, 17):u8(32, 1):i16(33, 45):u8(43, 5):u8(44, 1):i16(45, 200)
        :u8(59, 1):u8(60, 9):u8(61, 1):i16(62, 15):u8(64, 2):u8(65, 1):i16(66, 8):u8(68, 3):u8(69, 2):i16(70, 12)
        :u8(91, 1):u8(96, 2):u8(97, 1):u8(98, 0):i32(99, scene.kRuby):u8(105, 1):u8(106, 12):u8(107, 1):i16(108, 3)
        :u8(110, 1):u8(111, 1):i32(112, scene.kRuby):u8(118, 1):u8(119, 12):u8(120, 1):i16(121, 3)
        :u8(182, kTimeLimited):i32(183, 86400)
end

-- From the account screen to the character screen, where the server lists one character.
function scene.list_characters()
    lua_AccountLogin_Login("player", "12345")
    game.message(2701, "")
    local answer = kit.bytes(2 + 73795):i16(0, 0):i16(2, 1)
    local role = 4
    answer:str(role, "Aldric", 32):i32(role + 32, 0x11):i32(role + 36, 0x22):u8(role + 44, 1):i16(role + 46, 30)
    answer:u8(role + 48, 2):u8(role + 49, 1):i32(role + 6124, 1):i16(role + 6142, 101):u8(role + 6144, 1)
    game.message(1, answer:text())
end

-- From the character screen to the loading page, where the map waits for its stages.
function scene.choose_character()
    lua_ActorLogin_EnterGame(0)
    game.message(3, kit.bytes(842):i16(832, 12):text())
end

function scene.enter_world()
    scene.list_characters()
    scene.choose_character()
    for stage = 0, 4 do
        game.event(2200, 8, stage, 1)
        game.event(2200, 9, stage, 1)
    end
    game.frame(16)
end

-- The item replies: the bag's size, then one reply with the bag's 120 records and the 32 shortcuts.
local kItemReply, kBagSizeOperation, kSectionSize = 8, 11, 35890
local kBagSection, kShortcutSection, kRecordSize = 1, 5, 299
local kBagItemShortcut = 1

function scene.fill_bag()
    game.message(kItemReply, kit.bytes(11):u8(2, kBagSizeOperation):i32(3, 120):text())

    local reply = kit.bytes(4 + 2 * kSectionSize):u8(3, 2)
    local bag = 4
    reply:u8(bag, kBagSection):u8(bag + 1, 120)
    local timed_items = scene_timed_items or 50
    for slot = 0, 118 do
        local at = bag + 10 + kRecordSize * slot
        local timed = slot < timed_items
        local id = timed and scene.charms[slot % 5 + 1] or scene.potions[slot % 12 + 1]
        reply:i32(at, 0x100 + slot):i32(at + 4, 7):u8(at + 8, slot):i32(at + 10, id):u8(at + 14, 1 + slot % 20)
        if timed then reply:u8(at + 21, kTimeLimited):i32(at + 22, 3600 + slot) end
    end
    local sword = sword_record(119)
    for offset = 0, kRecordSize - 1 do reply:u8(bag + 10 + kRecordSize * 119 + offset, sword[offset]) end
    local shortcuts = 4 + kSectionSize
    reply:u8(shortcuts, kShortcutSection):u8(shortcuts + 1, 32)
    for cell = 0, 31 do
        local at = shortcuts + 2 + 6 * cell
        local id = cell < 12 and scene.potions[cell + 1] or scene.charms[cell % 5 + 1]
        reply:u8(at, cell):u8(at + 1, kBagItemShortcut):i32(at + 2, id)
    end
    game.message(kItemReply, reply:text())
end

-- The server's list of running cooldowns: each potion's skill, with 10 to 21 seconds to go.
local kCooldownList = 15

function scene.start_cooldowns()
    local list = kit.bytes(10253):u8(0, 59):u8(1, 12)
    for index = 1, 12 do
        list:i32(2 + 8 * (index - 1), kFirstSkill + index - 1):i32(6 + 8 * (index - 1), 90 + 10 * index)
    end
    game.message(kCooldownList, list:text())
    game.frame(16)
end

-- The client at the account screen, with all the modules started.
function scene.login_screens()
    function LoadLoginZoneList()
        ZoneList = { { key = "s1", name = "一线", zone = 1, list = { "10.0.0.1:7000" } } }
    end
    game.use_states()
    game.load()
    scene.define_items()
    game.start()
end

function scene.in_game()
    scene.login_screens()
    scene.enter_world()
    scene.fill_bag()
    scene.start_cooldowns()
end

if scene_moment == "login_screens" then
    scene.login_screens()
elseif scene_moment == "character_screen" or scene_moment == "loading" then
    scene.login_screens()
    scene.list_characters()
    game.check(game.state() == "stateSelectRole", "the character screen lists the character")
    if scene_moment == "loading" then
        scene.choose_character()
        game.check(game.state() == "stateGame", "the loading page belongs to the game")
    end
else
    scene.in_game()
    game.check(game.state() == "stateGame", "the player is in the world")
    game.check(game.tooltip(1, 119):find("青铜剑") ~= nil, "the sword in the bag's last cell describes itself")
    game.clear()
    game.draw(1, 60)
    game.check(#game.calls("Image.DrawFrame(\"quadrant.png\"") > 0, "a potion's cell shows its cooldown")
    game.say("The player is in the world with a full bag, 32 shortcuts and 12 cooldowns.")
end
