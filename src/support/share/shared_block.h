#pragma once

#include <cstdint>
#include <string>

#include "platform/shared_memory.h"
#include "sdk/bytes.h"

// The named memory through which the client hands its state to the patcher.
namespace orvandel::support {

/// A named mapping of the page file, mapped whole while this object holds it.
class CShareMem {
public:
    CShareMem() = default;
    virtual ~CShareMem() { Close(); }
    CShareMem(const CShareMem&) = delete;
    CShareMem& operator=(const CShareMem&) = delete;

    /// Creates the mapping, or opens the one that another process made under the name. On an object that already holds
    /// one, only says whether it is mapped.
    bool Create(const char* name, int32_t size);
    void Close() { memory_.Close(); }

protected:
    WritableBytes View() const { return memory_.View(); }

private:
    platform::SharedMemory memory_;
    int32_t size_ = 0;
    std::string name_;
};

/// The layout that the patcher reads: a state word first, and the update server's reply block further on.
class CSigShare final : public CShareMem {
public:
    enum State : int32_t { kReplyInPlace = 1, kPatcherTookOver = 2, kClientEnding = 3 };
    static constexpr int32_t kNewLayoutVersion = 150;
    static constexpr size_t kReplyBlockSize = 1240;

    /// Layout versions from 150 on have the longer block. A second call keeps the layout that the first chose.
    bool Open(int32_t layout_version, const char* name);
    bool SetState(int32_t state);
    /// Copies the 1240 bytes of `reply_block`.
    bool WriteReplyBlock(const void* reply_block);
    /// 0 while nothing is mapped.
    int32_t GetState() const { return View().I32(kStateOffset); }

private:
    static constexpr size_t kStateOffset = 0;
    static constexpr size_t kNewSize = 2278;
    static constexpr size_t kOldSize = 2194;
    static constexpr size_t kNewReplyOffset = 1038;
    static constexpr size_t kOldReplyOffset = 954;

    bool new_layout_ = false;
};

/// The one block of this library, closed when the library unloads.
CSigShare& PatcherShare();

}  // namespace orvandel::support
