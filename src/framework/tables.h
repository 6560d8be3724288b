#pragma once

#include <string>

#include "sdk/client/data_tables.h"

namespace orvandel {

/// A data table that may be missing, in which case it has no rows.
class Table {
public:
    Table() = default;
    Table(IRecordTable* table) : table_(table) {}
    Table(IResourceMgr* resources, TableId id) : table_(resources ? resources->GetTable(id) : nullptr) {}

    explicit operator bool() const { return table_ != nullptr; }
    IRecordTable* Get() const { return table_; }

    WritableBytes FindRow(int32_t key, int32_t key_size = 4) const {
        return table_ ? table_->FindRow(key, key_size) : WritableBytes();
    }
    WritableBytes GetRow(int32_t index) const { return table_ ? table_->GetRow(index) : WritableBytes(); }
    int32_t GetRowCount() const { return table_ ? table_->GetRowCount() : 0; }

private:
    IRecordTable* table_ = nullptr;
};

/// A table from the record loader, given back with this object.
class LoadedTable : public Table {
public:
    LoadedTable() = default;
    LoadedTable(IRecordLoader* loader, const char* path);
    LoadedTable(LoadedTable&& other) noexcept { Swap(other); }
    LoadedTable& operator=(LoadedTable other) noexcept {
        Swap(other);
        return *this;
    }
    ~LoadedTable();

private:
    void Swap(LoadedTable& other) noexcept;

    IRecordLoader* loader_ = nullptr;
    std::string path_;
};

/// A row of a numbered table; missing without the service.
inline WritableBytes FindTableRow(IResourceMgr* resources, TableId table, int32_t key, int32_t key_size = 4) {
    return resources ? resources->FindRow(table, key, key_size) : WritableBytes();
}

}  // namespace orvandel
