#include "items/companion_texts.h"

#include <utility>

#include "items/descriptions/description_texts.h"

namespace orvandel::items::companion {
namespace {

constexpr HiddenText kNoTrade = "不可交易"_hidden;
constexpr HiddenText kNoSale = "不可出售"_hidden;
constexpr HiddenText kNoDrop = "不可丢弃"_hidden;
constexpr HiddenText kNoStorage = "不可存仓"_hidden;

}  // namespace

bool ListMissingRights(RichText& out, const TradeRights& rights, bool listed) {
    for (const auto& [granted, refusal] : {std::pair{rights.can_trade, kNoTrade},
                                           {rights.can_sell, kNoSale},
                                           {rights.can_drop, kNoDrop},
                                           {rights.can_store, kNoStorage}}) {
        if (granted) continue;
        if (std::exchange(listed, true)) out << tip::kListSeparator;
        out << refusal;
    }
    return listed;
}

}  // namespace orvandel::items::companion
