#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui.h"

namespace orvandel::login {

/// As a zone number: whichever zone the player is in.
inline constexpr int32_t kAnyZone = 80;

/// The two halves of a world code.
constexpr int32_t ZoneIdOf(int32_t world_code) {
    return world_code >> 8 & 0xFF;
}

constexpr int32_t WorldIdOf(int32_t world_code) {
    return world_code & 0xFF;
}

struct ZoneEntry {
    /// Zones with the same endpoint share one connection.
    std::string endpoint;
    std::string label;
    /// Names the group of zones, within which `number` counts.
    std::string key;
    int32_t number = 0;
    std::string combined_key;
    int32_t world_code = 0;
};

/// The zones that characters can live in, and the current one. What is asked of a row that is not there is empty.
class ZoneTable {
public:
    explicit ZoneTable(const Ui& ui) : ui_(ui) {}

    /// Runs `script`, and takes the rows from the global that it leaves. Malformed zones are left out.
    void Build(const char* script, IScriptTable* scripts);
    void Clear();
    /// Cuts the row's texts to their limits.
    void Append(ZoneEntry row);

    int GetCount() const { return static_cast<int>(rows_.size()); }
    std::span<const ZoneEntry> Rows() const { return rows_; }
    const ZoneEntry* FindRow(std::string_view key, int32_t number) const;
    const std::string& GetCombinedKeyAt(int index) const { return RowAt(index).combined_key; }

    /// An index outside the table changes nothing.
    void SetCurrent(int index);
    /// Tells the player when there is no such zone. The numbers 0 and `kAnyZone` change nothing.
    void SelectZone(std::string_view key, int32_t number);

    bool HasCurRow() const;
    const ZoneEntry& GetCurRow() const { return RowAt(current_); }
    const std::string& GetCurKey() const { return GetCurRow().key; }
    const std::string& GetCurLabel() const { return GetCurRow().label; }
    /// Key and label, valid until the next call.
    const std::string& GetCurKeyText();

private:
    const ZoneEntry& RowAt(int index) const;

    const Ui& ui_;
    std::vector<ZoneEntry> rows_;
    int current_ = 0;
    std::string key_text_;
};

}  // namespace orvandel::login
