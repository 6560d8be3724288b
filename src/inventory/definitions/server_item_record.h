#pragma once

#include <cstddef>

#include "sdk/bytes.h"

// Between the item record of the server's messages and the instance record that a host item keeps. Both give `out`.
namespace orvandel::inventory {

inline constexpr size_t kServerItemRecordSize = 319;

/// Of a record without an item, only the slot is carried over.
WritableBytes ConvertServerItemRecord(WritableBytes out, ByteView server_record);
/// The same the other way, but the guid stays 0.
WritableBytes ConvertToServerItemRecord(WritableBytes out, ByteView instance_record);

}  // namespace orvandel::inventory
