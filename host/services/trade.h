/*
 * Answers questions about trading and storage from public fields, which describe the client's
 * state until they are changed. Nothing here moves an item or money; PortableStorage traces its
 * two requests and keeps nothing of them.
 */
#pragma once

#include <map>
#include <set>

#include "host/service.h"
#include "sdk/client/item_system.h"
#include "sdk/client/trade.h"

namespace orvandel::host {

class TradeNpcSystem final : public Service, public ITradeNPCSystem {
public:
    using Service::Service;

    bool IsTradeActive() override { return trading; }
    bool IsBusy() override { return busy; }
    // Looks at the item's id, so two items of one id are both refused. The item must not be null.
    bool CanTrade(IHostItem* item) override { return !unwanted_ids.contains(item->GetId()); }
    uint32_t GetSellPrice(IHostItem* /*item*/) override { return sell_price; }
    // An item without an entry in goods_prices gets kNoPrice.
    int32_t GetGoodsPrice(int32_t item_id) override { return ValueOr(goods_prices, item_id, kNoPrice); }

    bool trading = false;
    bool busy = false;
    uint32_t sell_price = 0;
    std::set<int32_t> unwanted_ids;
    std::map<int32_t, int32_t> goods_prices;
};

class TradeP2PSystem final : public Service, public ITradeP2PSystem {
public:
    using Service::Service;

    bool IsBusy() override { return busy; }

    bool busy = false;
};

class PortableStorage final : public Service, public IPortableStorage {
public:
    using Service::Service;

    bool IsBusy() override { return busy; }
    bool IsPageLocked(int32_t page) override { return locked_pages.contains(page); }
    void SetExpiry(int32_t expiry) override { Record("SetExpiry", expiry); }
    void Open(int32_t expiry) override { Record("Open", expiry); }

    bool busy = false;
    std::set<int32_t> locked_pages;
};

}  // namespace orvandel::host
