#pragma once

#include "sdk/bytes.h"

namespace orvandel {

/// The base of the views that name a layout's fields. The view of a missing record is false, and all its fields read 0.
class RecordView {
public:
    RecordView() = default;
    explicit RecordView(ByteView bytes) : bytes_(bytes) {}

    explicit operator bool() const { return static_cast<bool>(bytes_); }
    ByteView Bytes() const { return bytes_; }

protected:
    ByteView bytes_;
};

}  // namespace orvandel
