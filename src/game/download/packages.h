#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace orvandel::game {

/// Which map needs which resource package, which packages are on disk, and which maps can therefore be entered.
class PackageCatalogue {
public:
    /// The list of packages on disk: on each line, a first word such as "12.pkg".
    void ReadPresent(std::string_view content);
    /// The list of packages and their maps, after `ReadPresent`. Each line that counts is "package number number map
    /// ...", separated by single blanks; the second number is the package's entry value.
    void ReadPackageMaps(std::string_view content);

    /// Takes in a package that has arrived. False when it was on disk already.
    bool TakeArrived(int32_t package);

    bool IsListed(int32_t map) const { return map_to_package_.contains(map); }
    /// Null for a map that no line lists.
    std::optional<int32_t> PackageOf(int32_t map) const;
    bool IsPresent(int32_t package) const;
    bool IsMissing(int32_t package) const;
    /// The package's maps, in the order of the file; empty when none are listed.
    const std::vector<int32_t>& MapsOf(int32_t package) const;

    const std::vector<int32_t>& Present() const { return present_.InOrder(); }
    const std::vector<int32_t>& Missing() const { return missing_.InOrder(); }
    const std::vector<int32_t>& SafeMaps() const { return safe_maps_.InOrder(); }
    /// The package of every line that counts, in file order, at most 1024.
    const std::vector<int32_t>& ListedPackages() const { return listed_; }
    /// The number of different packages that the lines name.
    int32_t DistinctPackageCount() const { return static_cast<int32_t>(entries_.size()); }

    /// How far the whole download has come, in percent, when the current package has come `current` of the way.
    float OverallProgress(float current) const;
    /// How far the download has to come, in percent, before the map can be entered.
    float MapProgress(int32_t map) const;

private:
    /// Numbers in the order they were first added, and a set that finds them at once: the lists can be long.
    class OrderedSet {
    public:
        /// False when the number was there already.
        bool Add(int32_t value);
        void Remove(int32_t value);
        bool Contains(int32_t value) const { return members_.contains(value); }
        const std::vector<int32_t>& InOrder() const { return in_order_; }

    private:
        std::vector<int32_t> in_order_;
        std::unordered_set<int32_t> members_;
    };

    void AddSafeMaps(const std::vector<int32_t>& maps);

    OrderedSet present_;
    OrderedSet missing_;
    OrderedSet safe_maps_;
    std::map<int32_t, int32_t> map_to_package_;
    std::map<int32_t, std::vector<int32_t>> package_maps_;
    /// Each package with each of its maps, as one number.
    std::unordered_set<uint64_t> package_map_pairs_;
    std::map<int32_t, int32_t> entries_;
    std::vector<int32_t> listed_;
};

}  // namespace orvandel::game
