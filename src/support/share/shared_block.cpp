#include "support/share/shared_block.h"

#include "framework/text.h"

namespace orvandel::support {
namespace {

constexpr size_t kMaxNameBytes = 259;

}  // namespace

bool CShareMem::Create(const char* name, int32_t size) {
    size_ = size;
    name_ = CutText(TextOrEmpty(name), kMaxNameBytes);
    if (memory_) return true;
    return size > 0 && memory_.Open(name_, static_cast<size_t>(size));
}

bool CSigShare::Open(int32_t layout_version, const char* name) {
    if (View()) return true;
    new_layout_ = layout_version >= kNewLayoutVersion;
    return Create(name, new_layout_ ? kNewSize : kOldSize);
}

bool CSigShare::SetState(int32_t state) {
    if (!View()) return false;
    View().Set32(kStateOffset, state);
    return true;
}

bool CSigShare::WriteReplyBlock(const void* reply_block) {
    if (!View() || !reply_block) return false;
    View().SetBytes(new_layout_ ? kNewReplyOffset : kOldReplyOffset, ByteView(reply_block, kReplyBlockSize));
    return true;
}

CSigShare& PatcherShare() {
    static CSigShare share;
    return share;
}

}  // namespace orvandel::support
