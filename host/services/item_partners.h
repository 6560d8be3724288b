/*
 * Answers a group of client interfaces around items from public fields that whoever drives the
 * host sets beforehand. Queries read those fields as they are at the moment of the call, so a
 * change shows in the next answer. Calls that ask for an effect, such as a refresh, a notice or a
 * move of the view, are handed to `Record` with their arguments and alter no field here. No
 * service in this group reads another one's state, so they can be set up in any order.
 */
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/service.h"
#include "host/services/data_tables.h"
#include "sdk/client/item_counters.h"
#include "sdk/client/item_partners.h"
#include "sdk/client/viewport.h"

// Texts are GBK.
namespace orvandel::host {

class AchieveSystem final : public Service, public IAchieveSystem {
public:
    using Service::Service;

    bool IsCompleted(int32_t achievement) override { return completed.contains(achievement); }

    std::set<int32_t> completed;
};

class MentorUiLogic final : public Service, public IMentorUILogic {
public:
    using Service::Service;

    bool AcceptsActor(uint64_t guid) override { return accepted_guids.contains(guid); }
    // Every item gets the same two values. Both pointers are written unchecked, so callers must
    // pass valid ones.
    void GetItemValues(int32_t* first, int32_t* second, int32_t /*item_id*/) override {
        *first = first_value;
        *second = second_value;
    }

    std::set<uint64_t> accepted_guids;
    int32_t first_value = 0;
    int32_t second_value = 0;
};

/// Lets the player gather from every monster whose class is not in `refused`.
class GatherService final : public Service, public IGatherService {
public:
    using Service::Service;

    // The class code doubles as the entry, which is why `CanGather` can look it up in `refused`.
    // With `refused` = {7}, class 7 becomes entry 7 and yields 0, while class 8 yields 1.
    int32_t FindEntry(int32_t class_code) override { return class_code; }
    int32_t CanGather(int32_t entry) override { return refused.contains(entry) ? 0 : 1; }

    std::set<int32_t> refused;
};

class PkLogic final : public Service, public IPKLogic {
public:
    using Service::Service;

    bool IsBlocking() override { return blocking; }

    bool blocking = false;
};

class BehaviorStateMgr final : public Service, public IBehaviorStateMgr {
public:
    using Service::Service;

    const char* GetStateName(PlayerState state) override { return ValueOr(names, state); }
    void GetStateRecordInto(int32_t a0, int32_t a1, ByteView& result) override { result = GetStateRecord(a0, a1); }
    // The level is ignored, so every level of a behavior gets the same row.
    ByteView GetStateRecord(int32_t behavior_key, int32_t /*level*/) { return records.FindRow(behavior_key); }

    // Holds bare pointers, so the texts must live as long as the names may be asked for.
    std::map<PlayerState, const char*> names;
    RecordTable records;
};

/// Every item has the same entries, whose ids are their positions.
class RelatedEntries final : public Service, public IRelatedEntryService {
public:
    struct Entry {
        std::string text;
        int32_t count = 0;
    };

    using Service::Service;

    // Three entries add the ids 0, 1 and 2 and give true; without entries nothing is added and the
    // answer is false.
    bool ListRelated(int32_t /*item_id*/, IListOut<int32_t>* ids) override {
        for (size_t i = 0; i < entries.size(); ++i) ids->Add(static_cast<int32_t>(i));
        return !entries.empty();
    }
    // Takes the ids that `ListRelated` gave out. Any other id, a negative one included, makes `at`
    // throw. The text belongs to the entry, so the pointer is good only until `entries` or that
    // text changes.
    const char* GetEntryText(int32_t id, int32_t* count) override {
        *count = entries.at(id).count;
        return entries.at(id).text.c_str();
    }

    std::vector<Entry> entries;
};

class ItemCounts final : public Service, public IItemCountService {
public:
    using Service::Service;

    int32_t GetPlayerValue() override { return player_value; }
    // The item is not looked at: only `own` decides which of the two counts is returned.
    int32_t GetCount(IHostItem* /*item*/, bool own) override { return own ? own_count : viewed_count; }
    void Refresh() override { Record("Refresh"); }
    void RefreshWith(int32_t option) override { Record("RefreshWith", option); }

    int32_t player_value = 0;
    int32_t own_count = 0;
    int32_t viewed_count = 0;
};

class ItemCounters final : public Service, public IItemCounters {
public:
    using Service::Service;

    void GetCounters(ItemCounterRecord* counters) override { *counters = record; }

    ItemCounterRecord record;
};

class Ground final : public Service, public IGroundService {
public:
    using Service::Service;

    // The test for an empty function comes first because calling an empty `std::function` throws.
    // The radius plays no part, so `is_free` judges a single point.
    bool CanDropAt(Point position, int32_t /*radius*/) override { return !is_free || is_free(position); }

    /// Without it, all the ground is free.
    std::function<bool(Point)> is_free;
};

class TextIds final : public Service, public ITextIdService {
public:
    using Service::Service;

    // Every name gets the same id; the trace tells which name was asked for.
    int32_t LookupId(const char* name) override {
        Record("LookupId", name);
        return answer;
    }

    int32_t answer = 0;
};

/// An object without a text is not there.
class TipObjects final : public Service, public ITipObjectService {
public:
    struct Object final : ITipObject {
        const char* GetTipText() override { return text.c_str(); }

        std::string text;
    };

    using Service::Service;

    // The object is a member of the service, so the caller gets a borrowed pointer and must not
    // delete it. Emptying the text makes later calls return null.
    ITipObject* GetPrimary() override { return primary.text.empty() ? nullptr : &primary; }
    ITipObject* GetSecondary() override { return secondary.text.empty() ? nullptr : &secondary; }

    Object primary;
    Object secondary;
};

class UseNotices final : public Service, public IUseNoticeService {
public:
    using Service::Service;

    void Notify(TextId reason) override { Record("Notify", reason); }
};

class EquipScore final : public Service, public IEquipScoreService {
public:
    using Service::Service;

    // The score depends on neither the player nor the item's data; only the kind is traced.
    int32_t ScoreItem(IActor* /*player*/, ByteView /*instance_data*/, int32_t kind) override {
        Record("ScoreItem", kind);
        return score;
    }

    int32_t score = 0;
};

/// Stands for the stall, the auction and the mail at once.
class Bazaar final : public Service, public IActivity {
public:
    using Service::Service;

    bool IsActive() override { return active; }

    bool active = false;
};

class Viewport final : public Service, public IViewport {
public:
    using Service::Service;

    void GetOriginInto(Point& result) override { result = GetOrigin(); }
    Point GetOrigin() { return origin; }
    void SetScreenRect(const Rect& rect) override { Record("SetScreenRect", rect.x, rect.y, rect.width, rect.height); }
    void SetWorldRect(const Rect& rect) override { Record("SetWorldRect", rect.x, rect.y, rect.width, rect.height); }
    // Looking elsewhere does not move `origin`. A test that needs the view to follow must set that
    // field itself.
    void LookAt(Point position) override { Record("LookAt", position.x, position.y); }

    Point origin;
};

/// The properties that a test has given item ids.
class ItemProperties final : public Service, public IItemPropertyService {
public:
    using Service::Service;

    // Both numbers must match in this order: the pair {5, 2} answers for property 2 of item 5, not
    // for property 5 of item 2.
    bool HasProperty(int32_t item_id, int32_t property) override { return properties.contains({item_id, property}); }

    std::set<std::pair<int32_t, int32_t>> properties;
};

}  // namespace orvandel::host
