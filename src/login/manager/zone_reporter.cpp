#include "login/manager/zone_reporter.h"

#include <string>

#include "framework/format.h"
#include "framework/handlers.h"
#include "framework/lookup.h"
#include "platform/library.h"
#include "platform/profile.h"
#include "sdk/client/network.h"
#include "sdk/ids/module_keys.h"

namespace orvandel::login {
namespace {

constexpr HiddenText kLibrary = "RsReport.dll"_hidden;
constexpr HiddenText kSetEntry = "SetRsInfo"_hidden;
constexpr HiddenText kClearEntry = "ClearRsInfo"_hidden;
using SetEntry = int (*)(int32_t link_value, int32_t service, int32_t text_length, const char* text);
using ClearEntry = int (*)(int32_t link_value, int32_t service);
constexpr int32_t kReportService = 65567;

constexpr char kZoneItem = 0x21;
constexpr char kGameItem = 0x22;
constexpr HiddenText kZoneFormat = "正在[%s-%s]游戏"_hidden;
constexpr HiddenText kGameName = "Orvandel"_hidden;

struct ReportBlock {
    int32_t mode = 0;
    char text[260] = {};
    int32_t link_value = 0;
    int32_t service = kReportService;
};

std::string Item(char type, std::string_view value) {
    return std::string{type, static_cast<char>(value.size())}.append(value);
}

bool Deliver(const ReportBlock& block) {
    platform::Library library(kLibrary.View());
    library.KeepLoaded();
    if (block.mode == ZoneReporter::kLeaving) {
        const auto clear = library.Find<ClearEntry>(kClearEntry);
        return clear && clear(block.link_value, block.service) == 0;
    }
    const auto set = library.Find<SetEntry>(kSetEntry);
    const auto length = static_cast<int32_t>(std::string_view(block.text).size());
    return set && set(block.link_value, block.service, length, block.text) == 0;
}

/// How long the game's exit waits for the reports under way.
constexpr uint32_t kExitGraceMs = 500;

bool IsReady(const std::shared_future<void>& delivered, uint32_t wait_ms = 0) {
    return delivered.wait_for(std::chrono::milliseconds(wait_ms)) == std::future_status::ready;
}

}  // namespace

ZoneReporter::~ZoneReporter() {
    // Each report waits for the one before it, so the last one ends after all the others.
    if (!workers_.empty() && !IsReady(workers_.back().delivered, kExitGraceMs)) {
        // What is left running has its own data and the report library, and needs only this library's code.
        platform::KeepThisLibraryLoaded();
        for (Worker& worker : workers_) worker.thread.detach();
        return;
    }
    for (Worker& worker : workers_) worker.thread.join();
}

void ZoneReporter::JoinThoseThatHaveDelivered() {
    std::erase_if(workers_, [](Worker& worker) {
        if (!IsReady(worker.delivered)) return false;
        worker.thread.join();
        return true;
    });
}

void ZoneReporter::Report(int mode, const ZoneTable* zones, IClientKernel* kernel) {
    if (!zones || zones->GetCount() == 0) return;
    if (platform::ReadProfileInt(".\\config\\systemconfig.ini", "SystemConfig", "nIsSendRSInfo", 1) <= 0) return;

    ReportBlock block{.mode = mode};
    if (INetEngine* engine = Find(kernel, keys::kNetEngine)) block.link_value = engine->GetLinkValue();
    const std::string zone = Format(kZoneFormat, zones->GetCurKey(), zones->GetCurLabel());
    CopyText(block.text, Item(kZoneItem, zone) + Item(kGameItem, kGameName));

    // Each report waits for the one before it, so that a leaving is never overtaken by the entering that it ends.
    const std::shared_future<void> previous = workers_.empty() ? std::shared_future<void>() : workers_.back().delivered;
    JoinThoseThatHaveDelivered();
    std::promise<void> delivered;
    std::shared_future<void> done = delivered.get_future().share();
    // The room comes first, so that a thread once started always has its place, and a thread that cannot start
    // leaves no place behind.
    workers_.reserve(workers_.size() + 1);
    std::thread thread([block, previous, delivered = std::move(delivered)]() mutable {
        if (previous.valid()) previous.wait();
        AtBoundary([&] { return Deliver(block) ? 1 : 0; });
        delivered.set_value();
    });
    workers_.push_back({std::move(thread), std::move(done)});
}

}  // namespace orvandel::login
