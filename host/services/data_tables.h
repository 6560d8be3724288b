#pragma once

#include <array>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/service.h"
#include "sdk/client/data_tables.h"

namespace orvandel::host {

class RecordTable final : public IRecordTable {
public:
    /// Appends a copy of the row. Its key must be in its first bytes already.
    WritableBytes AddRow(ByteView row);

    void FindRowInto(int32_t a0, int32_t a1, WritableBytes& result) override { result = FindRow(a0, a1); }
    WritableBytes FindRow(int32_t key, int32_t key_size = 4);
    void GetRowInto(int32_t a0, WritableBytes& result) override { result = GetRow(a0); }
    WritableBytes GetRow(int32_t index);
    int32_t GetRowCount() override { return static_cast<int32_t>(rows_.size()); }

private:
    /// A row's bytes stay where they are when more rows come: only the vectors that own them move.
    std::vector<std::vector<uint8_t>> rows_;
    /// By the key's size.
    std::array<std::unordered_map<uint32_t, int32_t>, 5> first_row_of_key_;
};

/// Every path loads, as a table that is empty until rows are added, unless it has been declared missing.
class RecordLoader final : public Service, public IRecordLoader {
public:
    using Service::Service;

    /// Paths are compared without regard to case.
    RecordTable& TableAt(std::string_view path) { return EntryAt(path).table; }
    void SetMissing(std::string_view path) { EntryAt(path).missing = true; }
    /// Loads that have not been given back.
    int OpenLoads() const { return open_loads_; }

    IRecordTable* LoadTable(const char* path) override;
    void ReleaseTable(const char* path) override;

private:
    struct Entry {
        RecordTable table;
        bool missing = false;
    };

    Entry& EntryAt(std::string_view path);

    std::map<std::string, Entry> entries_;
    int open_loads_ = 0;
};

/// Every number has a table, which is empty until rows are added, unless it has been declared missing.
class ResourceMgr final : public Service, public IResourceMgr {
public:
    using Service::Service;

    RecordTable& TableAt(int32_t number) { return tables_[TableId{number}]; }
    void SetMissing(int32_t number) { missing_.push_back(TableId{number}); }

    IRecordTable* GetTable(TableId table) override;
    void FindRowInto(TableId a0, int32_t a1, int32_t a2, WritableBytes& result) override {
        result = FindRow(a0, a1, a2);
    }
    WritableBytes FindRow(TableId table, int32_t key, int32_t key_size);
    void GetTrumpDefinitionInto(int32_t a0, ByteView& result) override { result = GetTrumpDefinition(a0); }
    ByteView GetTrumpDefinition(int32_t item_id) { return trump_definitions.FindRow(item_id); }
    void GetRowByKeyInto(int32_t a0, ByteView& result) override { result = GetRowByKey(a0); }
    ByteView GetRowByKey(int32_t key) { return icon_rows.FindRow(key); }
    void GetRowByKey2Into(int32_t a0, ByteView& result) override { result = GetRowByKey2(a0); }
    ByteView GetRowByKey2(int32_t key) { return second_icon_rows.FindRow(key); }

    RecordTable trump_definitions;
    RecordTable icon_rows;
    RecordTable second_icon_rows;

private:
    std::map<TableId, RecordTable> tables_;
    std::vector<TableId> missing_;
};

}  // namespace orvandel::host
