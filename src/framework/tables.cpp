/*
 * Loads a table by path and gives it back by the same path once, however often the object is
 * moved.
 */
#include "framework/tables.h"

#include <utility>

namespace orvandel {

LoadedTable::LoadedTable(IRecordLoader* loader, const char* path)
    : Table(loader ? loader->LoadTable(path) : nullptr), loader_(loader), path_(path) {}

LoadedTable::~LoadedTable() {
    if (*this) loader_->ReleaseTable(path_.c_str());
}

void LoadedTable::Swap(LoadedTable& other) noexcept {
    // Swaps the base part alone, the row pointer; the loader and path must follow it.
    std::swap<Table>(*this, other);
    std::swap(loader_, other.loader_);
    std::swap(path_, other.path_);
}

}  // namespace orvandel
