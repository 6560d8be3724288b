#pragma once

#include <memory>

namespace orvandel {

struct CallRelease {
    template <class Object>
    void operator()(Object* object) const {
        object->Release();
    }
};

/// Holds an object that is given back through its `Release`: an image, an unattached item, a file.
template <class Object>
using Owned = std::unique_ptr<Object, CallRelease>;

}  // namespace orvandel
