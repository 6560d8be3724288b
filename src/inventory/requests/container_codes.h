#pragma once

#include <cstdint>

#include "sdk/cell.h"

// The two rules by which a request names a container.
namespace orvandel::inventory {

/// A cell as a request names it.
struct ServerCell {
    int32_t code = 0;
    int32_t page = 0;
    int32_t slot = 0;

    constexpr bool operator==(const ServerCell&) const = default;
    /// Whether a request can carry it.
    constexpr bool IsValid() const { return code >= 0 && code <= UINT8_MAX && slot >= 0; }
};

/// The pages of a storage travel as one code with a page. Every other container keeps its id and gets `page`.
ServerCell ByPagingRule(Cell cell, int32_t page);

/// The containers that the server numbers differently get their code. Only the mount's sets the page.
ServerCell ByServerCodeRule(Cell cell, int32_t page);

/// As the server-code rule, but the magic treasures and the mount's equipment share the mount's code.
int32_t ServerCodeOf(ContainerId id);

}  // namespace orvandel::inventory
