#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvandel {
class IVFile;
}

namespace orvandel::login {

/// Tells from an IPv4 address where in the country it is.
class AddressRegions {
public:
    /// The table stays empty without the file.
    void Load(IVFile* files);
    /// Such as "广东省深圳市"; empty for an unknown address.
    std::string RegionOf(uint32_t address) const;

private:
    std::vector<uint8_t> records_;
};

}  // namespace orvandel::login
