#pragma once

#include "sdk/bytes.h"
#include "sdk/plain_types.h"

namespace orvandel {

/// A data table. Its rows stay where they are for as long as it is loaded. A row that is not there is a missing view.
class IRecordTable {
public:
    /// The first row whose first `key_size` bytes (1, 2 or 4) are those of the key.
    WritableBytes FindRow(int32_t key, int32_t key_size = 4) {
        WritableBytes result;
        FindRowInto(key, key_size, result);
        return result;
    }
    virtual void FindRowInto(int32_t key, int32_t key_size, WritableBytes& result) = 0;
    WritableBytes GetRow(int32_t index) {
        WritableBytes result;
        GetRowInto(index, result);
        return result;
    }
    virtual void GetRowInto(int32_t index, WritableBytes& result) = 0;
    virtual int32_t GetRowCount() = 0;

protected:
    ~IRecordTable() = default;
};

/// Loads data tables by path. Each load is given back by one release.
class IRecordLoader {
public:
    virtual IRecordTable* LoadTable(const char* path) = 0;
    virtual void ReleaseTable(const char* path) = 0;

protected:
    ~IRecordLoader() = default;
};

/// The number of a table that the client keeps loaded. A module names the ones that it reads.
enum class TableId : int32_t {};

/// The client's numbered tables.
class IResourceMgr {
public:
    virtual IRecordTable* GetTable(TableId table) = 0;
    WritableBytes FindRow(TableId table, int32_t key, int32_t key_size = 4) {
        WritableBytes result;
        FindRowInto(table, key, key_size, result);
        return result;
    }
    virtual void FindRowInto(TableId table, int32_t key, int32_t key_size, WritableBytes& result) = 0;
    ByteView GetTrumpDefinition(int32_t item_id) {
        ByteView result;
        GetTrumpDefinitionInto(item_id, result);
        return result;
    }
    virtual void GetTrumpDefinitionInto(int32_t item_id, ByteView& result) = 0;
    /// Rows of the two tables that hold the paths of icons.
    ByteView GetRowByKey(int32_t key) {
        ByteView result;
        GetRowByKeyInto(key, result);
        return result;
    }
    virtual void GetRowByKeyInto(int32_t key, ByteView& result) = 0;
    ByteView GetRowByKey2(int32_t key) {
        ByteView result;
        GetRowByKey2Into(key, result);
        return result;
    }
    virtual void GetRowByKey2Into(int32_t key, ByteView& result) = 0;

protected:
    ~IResourceMgr() = default;
};

}  // namespace orvandel
