/*
 * Builds the tables of maps and packages from two text files and keeps them in step as packages
 * arrive. `ReadPresent` has to run first, because `ReadPackageMaps` looks up each line's package
 * to decide whether its maps are safe or the package is missing. Afterwards `TakeArrived` moves a
 * package from the missing to the present side, and the progress methods count both sides.
 */
#include "game/download/packages.h"

#include <algorithm>
#include <charconv>

#include "game/download/frames.h"
#include "game/files/text_lines.h"

namespace orvandel::game {
namespace {

constexpr size_t kMaxLineLength = 255;
constexpr size_t kMaxFieldLength = 480;
constexpr size_t kLeastFields = 4;
constexpr size_t kFirstMapField = 3;

/// The number that the text starts with, as C's `atoi` reads it; nothing when it starts with none.
std::optional<int32_t> LeadingNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    // `from_chars` accepts a minus sign but no plus sign, so the plus is skipped here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for 32 bits counts as none too.
    if (error != std::errc()) return std::nullopt;
    return value;
}

// Two blanks in a row give an empty field between them, which shifts the fields after it; a blank
// at the line's end adds none.
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    while (!line.empty()) {
        const size_t blank = line.find(' ');
        const std::string_view field = line.substr(0, blank);
        if (field.size() > kMaxFieldLength) break;
        fields.push_back(field);
        if (blank == std::string_view::npos) break;
        line.remove_prefix(blank + 1);
    }
    return fields;
}

}  // namespace

void PackageCatalogue::ReadPresent(std::string_view content) {
    ForEachLine(content, std::string_view::npos, [&](std::string_view line) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string_view::npos) return;
        const std::string_view word = line.substr(start, line.find_first_of(" \t", start) - start);
        int32_t package = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), package);
        // The rest of the word must be exactly ".pkg": "12.pkg" counts, "12.pkg2" does not.
        if (error == std::errc() && std::string_view(end, word.data() + word.size()) == ".pkg") {
            present_.Add(package);
        }
    });
}

void PackageCatalogue::ReadPackageMaps(std::string_view content) {
    ForEachLine(content, kMaxLineLength, [&](std::string_view line) {
        const std::vector<std::string_view> fields = SplitFields(line);
        const std::optional<int32_t> package = fields.empty() ? std::nullopt : LeadingNumber(fields[0]);
        if (!package || *package < 0 || fields.size() < kLeastFields) return;

        // A package on two lines is listed twice. Past the limit only this list stops growing; the
        // other tables still take the line.
        if (listed_.size() < kMaxListedPackages) listed_.push_back(*package);
        entries_[*package] = LeadingNumber(fields[2]).value_or(0);
        std::vector<int32_t> line_maps;
        for (size_t index = kFirstMapField; index < fields.size(); ++index) {
            const int32_t map = LeadingNumber(fields[index]).value_or(0);
            if (map <= 0) continue;
            // A map that several packages list belongs to the last of them here, while
            // `package_maps_` keeps it under each.
            map_to_package_[map] = *package;
            // The package fills the upper 32 bits and the map the lower: package 3 with map 7
            // gives 12884901895. A repeated pair is not added again.
            if (package_map_pairs_.insert(uint64_t{static_cast<uint32_t>(*package)} << 32 | static_cast<uint32_t>(map))
                    .second) {
                package_maps_[*package].push_back(map);
            }
            line_maps.push_back(map);
        }
        if (IsPresent(*package)) {
            AddSafeMaps(line_maps);
        } else {
            missing_.Add(*package);
        }
    });
}

bool PackageCatalogue::TakeArrived(int32_t package) {
    // This comes before the early return, so a package that is present already still leaves the
    // missing list.
    missing_.Remove(package);
    if (!present_.Add(package)) return false;
    AddSafeMaps(MapsOf(package));
    return true;
}

std::optional<int32_t> PackageCatalogue::PackageOf(int32_t map) const {
    const auto found = map_to_package_.find(map);
    return found == map_to_package_.end() ? std::nullopt : std::optional(found->second);
}

bool PackageCatalogue::IsPresent(int32_t package) const {
    return present_.Contains(package);
}

bool PackageCatalogue::IsMissing(int32_t package) const {
    return missing_.Contains(package);
}

const std::vector<int32_t>& PackageCatalogue::MapsOf(int32_t package) const {
    static const std::vector<int32_t> kNone;
    const auto found = package_maps_.find(package);
    return found == package_maps_.end() ? kNone : found->second;
}

// With 3 packages present, 2 missing and `current` at 0.5, this gives 3.5 * 100 / 5 = 70.
float PackageCatalogue::OverallProgress(float current) const {
    const auto total = static_cast<float>(Present().size() + Missing().size());
    if (total < 1) return 0;
    return (current + static_cast<float>(Present().size())) * 100 / total;
}

// Assumes that packages arrive in the order of the missing list. With 2 present and 3 missing, a
// map of the second missing one gives (1 + 1 + 2) * 100 / 5 = 80.
float PackageCatalogue::MapProgress(int32_t map) const {
    const std::optional<int32_t> package = PackageOf(map);
    if (!package || !IsMissing(*package)) return 100;
    const std::vector<int32_t>& missing = Missing();
    const auto position = std::ranges::find(missing, *package);
    const auto total = static_cast<float>(Present().size() + missing.size());
    return static_cast<float>(position - missing.begin() + 1 + static_cast<ptrdiff_t>(Present().size())) * 100 / total;
}

void PackageCatalogue::AddSafeMaps(const std::vector<int32_t>& maps) {
    for (const int32_t map : maps) safe_maps_.Add(map);
}

bool PackageCatalogue::OrderedSet::Add(int32_t value) {
    if (!members_.insert(value).second) return false;
    in_order_.push_back(value);
    return true;
}

void PackageCatalogue::OrderedSet::Remove(int32_t value) {
    if (members_.erase(value) != 0) std::erase(in_order_, value);
}

}  // namespace orvandel::game
