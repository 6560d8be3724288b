#pragma once

#include <cstdint>

// The archive routines' results; 0 is success.
namespace orvandel::support::zip {

enum ZipResult : int32_t {
    kZipOk = 0,
    kCannotOpen = 0x200,
    kWriteFailed = 0x400,
    kHeaderMismatch = 0x700,
    kReadFailed = 0x800,
    kWrongPassword = 0x1000,
    kBadArguments = 0x10000,
    kAlreadyFailed = 0x40000,
    kAlreadyClosed = 0x50000,
    kSourceChanged = 0x60000,
    kWrongKindOfHandle = 0x80000,
    kAlreadyOpen = 0x1000000,
    kSeekFailed = 0x2000000,
    kEntryChanged = 0x4000000,
    kEngineFailed = 0x5000000,
};

}  // namespace orvandel::support::zip
