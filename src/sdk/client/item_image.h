#pragma once

#include "sdk/module.h"
#include "sdk/plain_types.h"

namespace orvandel {

class ISequence;

/// The icon of an item. The module manager creates and releases it under `keys::kItemImage`.
class IItemImage : public IModule {
public:
    virtual void SetImageId(uint32_t image_id) = 0;
    /// Null when there is nothing to draw.
    virtual ISequence* GetCurrentImage() = 0;

protected:
    ~IItemImage() = default;
};

/// Knows which icons the client has.
class IImageCatalog {
public:
    virtual bool HasImage(uint32_t image_id) = 0;

protected:
    ~IImageCatalog() = default;
};

}  // namespace orvandel
