/*
 * Keeps record rows in memory and finds them by a key of one, two or four bytes at the row's
 * start. AddRow enters a new row in three indexes at once, and FindRow picks the index by key
 * size. RecordLoader hands out such tables by path and counts open loads, while ResourceMgr hands
 * them out by number.
 */
#include "host/services/data_tables.h"

#include <algorithm>

#include "framework/numbers.h"

namespace orvandel::host {
namespace {

// Keeps the key's low bytes: for size 1 the mask is 0xFF, so 0x1234 becomes 0x34. Size 4 takes the
// other branch because shifting a 32-bit value by 32 is undefined.
uint32_t KeyOfSize(uint32_t key, int32_t size) {
    return size >= 4 ? key : key & ((1U << 8 * size) - 1);
}

}  // namespace

WritableBytes RecordTable::AddRow(ByteView row) {
    const int32_t index = GetRowCount();
    rows_.emplace_back(row.begin(), row.end());
    // emplace leaves an existing key alone, so the earliest row wins. Rows starting with bytes 01
    // 01 and 01 02 share the one-byte key 1, which finds the first of them. Later writes through
    // the returned view do not update the indexes.
    first_row_of_key_[1].emplace(row.U8(0), index);
    first_row_of_key_[2].emplace(row.U16(0), index);
    first_row_of_key_[4].emplace(row.U32(0), index);
    return GetRow(index);
}

WritableBytes RecordTable::FindRow(int32_t key, int32_t key_size) {
    // Sizes 0 and 3 pass this check, but nothing is ever entered under them, so they find no row.
    if (!IsIndexOf(key_size, first_row_of_key_)) return {};
    const auto& rows = first_row_of_key_[key_size];
    const auto found = rows.find(KeyOfSize(static_cast<uint32_t>(key), key_size));
    return found == rows.end() ? WritableBytes() : GetRow(found->second);
}

WritableBytes RecordTable::GetRow(int32_t index) {
    return IsIndexOf(index, rows_) ? WritableBytes(rows_[index].data(), rows_[index].size()) : WritableBytes();
}

RecordLoader::Entry& RecordLoader::EntryAt(std::string_view path) {
    std::string key(path);
    std::ranges::transform(key, key.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
    return entries_[key];
}

IRecordTable* RecordLoader::LoadTable(const char* path) {
    Record("LoadTable", path);
    Entry& entry = EntryAt(TextOrEmpty(path));
    // A missing path returns before the count goes up. ReleaseTable lowers the count without
    // looking at the path, so it should be paired only with loads that returned a table.
    if (entry.missing) return nullptr;
    ++open_loads_;
    return &entry.table;
}

void RecordLoader::ReleaseTable(const char* path) {
    Record("ReleaseTable", path);
    --open_loads_;
}

IRecordTable* ResourceMgr::GetTable(TableId table) {
    // The first request for a number creates its empty table. Pointers to tables stay good as
    // further ones are added to the map.
    return std::ranges::count(missing_, table) > 0 ? nullptr : &tables_[table];
}

WritableBytes ResourceMgr::FindRow(TableId table, int32_t key, int32_t key_size) {
    IRecordTable* rows = GetTable(table);
    return rows ? rows->FindRow(key, key_size) : WritableBytes();
}

}  // namespace orvandel::host
