#pragma once

#include "sdk/plain_types.h"

// The client's modules through which items leave the bag.
namespace orvandel {

class IHostItem;

/// Buying from and selling to an NPC.
class ITradeNPCSystem {
public:
    static constexpr int32_t kNoPrice = -1;

    virtual bool IsTradeActive() = 0;
    virtual bool IsBusy() = 0;
    virtual bool CanTrade(IHostItem* item) = 0;
    virtual uint32_t GetSellPrice(IHostItem* item) = 0;
    /// What trade goods are worth at present.
    virtual int32_t GetGoodsPrice(int32_t item_id) = 0;

protected:
    ~ITradeNPCSystem() = default;
};

/// Trade between players.
class ITradeP2PSystem {
public:
    virtual bool IsBusy() = 0;

protected:
    ~ITradeP2PSystem() = default;
};

/// The window of the rented storage. An expiry is in server seconds.
class IPortableStorage {
public:
    virtual bool IsBusy() = 0;
    virtual bool IsPageLocked(int32_t page) = 0;
    virtual void SetExpiry(int32_t expiry) = 0;
    virtual void Open(int32_t expiry) = 0;

protected:
    ~IPortableStorage() = default;
};

}  // namespace orvandel
