-- Helpers for playthroughs: byte records for server messages and table rows.
--   local kit = require "kit"
--   local body = kit.bytes(14):u8(0, 3):i32(1, 1001)
--   game.message(3, body:text())

local kit = {}

local Bytes = {}
Bytes.__index = Bytes

-- A record of `size` zero bytes. Writing past its end makes it longer.
function kit.bytes(size)
    local record = setmetatable({ size = size or 0 }, Bytes)
    for offset = 0, record.size - 1 do record[offset] = 0 end
    return record
end

-- The bytes of a text of hexadecimal digits; whatever is no digit is passed over.
function kit.hex(digits)
    local record = kit.bytes(0)
    local offset = 0
    for pair in digits:gsub("[^%x]", ""):gmatch("%x%x") do
        record:u8(offset, tonumber(pair, 16))
        offset = offset + 1
    end
    return record
end

function Bytes:u8(offset, value)
    self[offset] = value % 256
    if offset >= self.size then
        for gap = self.size, offset - 1 do self[gap] = self[gap] or 0 end
        self.size = offset + 1
    end
    return self
end

-- Little-endian, whatever the sign.
function Bytes:int(offset, width, value)
    value = value % (2 ^ (8 * width))
    for index = 0, width - 1 do
        self:u8(offset + index, value % 256)
        value = math.floor(value / 256)
    end
    return self
end

function Bytes:i16(offset, value) return self:int(offset, 2, value) end
function Bytes:i32(offset, value) return self:int(offset, 4, value) end

-- A text in a field of `width` bytes, cut to fit and padded with zeros.
function Bytes:str(offset, text, width)
    width = width or #text + 1
    for index = 0, width - 1 do
        self:u8(offset + index, index < #text and index < width - 1 and text:byte(index + 1) or 0)
    end
    return self
end

-- The bytes as a Lua string, as `game.message` and `game.row` take them.
function Bytes:text()
    -- In pieces, since a call takes only so many arguments.
    local pieces = {}
    for from = 0, self.size - 1, 4096 do
        pieces[#pieces + 1] = string.char(unpack(self, from, math.min(from + 4095, self.size - 1)))
    end
    return table.concat(pieces)
end

-- The lines of the trace that begin with `prefix`, as one text.
function kit.calls(prefix)
    return table.concat(game.calls(prefix), "\n")
end

-- Says the lines of the trace that begin with `prefix`, indented.
function kit.show(prefix)
    for _, line in ipairs(game.calls(prefix)) do game.say("    " .. line) end
end

return kit
