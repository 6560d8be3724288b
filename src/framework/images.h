#pragma once

#include <cstddef>

#include "framework/owned.h"
#include "sdk/bytes.h"
#include "sdk/client/image.h"

namespace orvandel {

class IResourceModule;
struct DrawRecord;

using OwnedImage = Owned<IImage>;

/// Null without the resource module, or when the file is missing.
OwnedImage CreateImage(IResourceModule* resources, const char* path, bool grey = false);

/// Where the image starts when it is centred in the rectangle.
Point CenteredIn(const Rect& rect, IImage& image);

/// The first `size` bytes of a draw record's data, which grows by zeros if it is shorter. Empty when memory runs out.
WritableBytes GrowDrawData(DrawRecord& record, size_t size);

}  // namespace orvandel
