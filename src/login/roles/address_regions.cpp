#include "login/roles/address_regions.h"

#include <algorithm>
#include <array>

#include "framework/format.h"
#include "framework/owned.h"
#include "sdk/client/vfile.h"

namespace orvandel::login {
namespace {

constexpr HiddenText kRegionFile = "res\\data\\ipregion.dat"_hidden;
constexpr uint32_t kMaxRegions = 32000;
constexpr std::string_view kNoName = "NULL";

/// A range of addresses. The file lists them by their lowest address.
class Region {
public:
    static constexpr size_t kSize = 28;

    explicit Region(ByteView bytes) : bytes_(bytes) {}

    uint32_t Lowest() const { return bytes_.U32(0); }
    uint32_t Highest() const { return bytes_.U32(4); }
    std::string_view Province() const { return bytes_.Text(8, 7); }
    std::string_view City() const { return bytes_.Text(15, 13); }

private:
    ByteView bytes_;
};

/// The only region that can hold the address.
Region Search(const Entries<Region>& regions, uint32_t address) {
    int low = 0;
    int high = regions.size() - 1;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (regions[middle + 1].Lowest() > address) {
            high = middle;
        } else if (regions[middle].Highest() >= address) {
            return regions[middle];
        } else {
            low = middle + 1;
        }
    }
    return regions[low];
}

}  // namespace

void AddressRegions::Load(IVFile* files) {
    records_.clear();
    const Owned<IPackedFile> file(files ? files->OpenFile(kRegionFile, IVFile::kForReading) : nullptr);
    std::array<uint8_t, 4> count{};
    if (!file || file->Read(WritableBytes(count)) != count.size()) return;

    records_.resize(std::min(ByteView(count).U32(0), kMaxRegions) * Region::kSize);
    records_.resize(std::min(file->Read(WritableBytes(records_)), records_.size()));
}

std::string AddressRegions::RegionOf(uint32_t address) const {
    const Entries<Region> regions{ByteView(records_)};
    const Region region = Search(regions, address);
    if (regions.empty() || address < region.Lowest() || address > region.Highest()) return {};

    std::string text;
    if (region.Province() != kNoName && region.Province() != region.City()) {
        AppendFormat(text, "%s省"_hidden, region.Province());
    }
    if (region.City() != kNoName) AppendFormat(text, "%s市"_hidden, region.City());
    return text;
}

}  // namespace orvandel::login
