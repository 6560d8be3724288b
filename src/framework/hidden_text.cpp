#include "framework/hidden_text.h"

#include <algorithm>
#include <memory>

#include "platform/clock.h"
#include "platform/gbk.h"

namespace orvandel {
namespace hidden_text {
namespace {

constexpr int kLockTries = 1000;

int SymbolValue(char symbol) {
    const size_t value = kAlphabet.find(symbol);
    return value == std::string_view::npos ? 0 : static_cast<int>(value);
}

std::string TextOf(std::string_view symbols) {
    std::string text(std::min(symbols.size() / 2, kMaxTextSize), '\0');
    for (size_t i = 0; i < text.size(); ++i) {
        const int mixed = SymbolValue(symbols[2 * i]) * 16 + SymbolValue(symbols[2 * i + 1]);
        text[i] = static_cast<char>(Mix(static_cast<uint8_t>(mixed), i));
    }
    return text;
}

}  // namespace

const char* Decoder::Decode(std::string_view symbols) {
    return FindOrAdd(texts_, symbols, TextOf);
}

const char* Decoder::DecodeToGbk(std::string_view symbols) {
    const char* utf8 = Decode(symbols);
    return utf8 ? FindOrAdd(gbk_texts_, utf8, platform::Utf8ToGbk) : nullptr;
}

bool Decoder::TryLock() {
    for (int tries = 0; tries < kLockTries; ++tries) {
        if (!locked_.exchange(true)) return true;
        platform::SystemSleep(0);
    }
    return false;
}

const char* Decoder::FindOrAdd(Cache& cache, std::string_view key, std::string (*make)(std::string_view)) {
    if (!TryLock()) return nullptr;
    const std::unique_ptr<Decoder, void (*)(Decoder*)> unlock(this, [](Decoder* decoder) { decoder->Unlock(); });
    auto entry = cache.find(key);
    if (entry == cache.end()) entry = cache.emplace(key, make(key)).first;
    return entry->second.c_str();
}

Decoder& LibraryDecoder() {
    static Decoder decoder;
    return decoder;
}

const char* Reveal(const char* symbols, std::atomic<const char*>& remembered) {
    if (const char* text = remembered.load(std::memory_order_acquire)) return text;
    const char* text = LibraryDecoder().DecodeToGbk(symbols);
    if (!text) return "";
    remembered.store(text, std::memory_order_release);
    return text;
}

}  // namespace hidden_text

const char* DecodeHiddenText(const char* hidden) {
    if (!hidden) return nullptr;
    const char* text = hidden_text::LibraryDecoder().Decode(hidden);
    return text ? text : "";
}

}  // namespace orvandel
