#pragma once

#include <cstdint>

#include "framework/numbers.h"
#include "framework/quality_colors.h"
#include "items/item_facts.h"
#include "items/item_hub.h"
#include "sdk/modules/items.h"

namespace orvandel {
class IModuleManager;
}

namespace orvandel::items {

class TipBuffer;

/// The icon of an item without a definition.
inline constexpr int32_t kDefaultIconId = 1001;
/// The definition that consumables and the generic kinds show when their own is missing.
inline constexpr int32_t kFallbackItemId = 20100001;

/// Where an item keeps its time limit, and whether it counts it down.
enum class Countdown {
    kNone,
    /// The common layout of the instance record.
    kCommon,
    /// The equipment's part of the record; a limit that only runs while the item is worn runs too.
    kEquipment,
};

/// How the classes that draw their icon the plain way differ.
struct IconStyle {
    /// Cells wider than 40 pixels show the large picture.
    bool has_large_image = true;
    /// The two trade cells show no count.
    bool hides_count_in_trade_cells = false;
    /// A count of 100 or more is abbreviated.
    bool short_count = false;
    /// The count is drawn even when the picture is missing.
    bool counts_without_image = false;
    /// An expired item is greyed.
    bool greys_expired = false;
    /// An item whose every unit is referenced elsewhere is greyed.
    bool greys_linked = true;
};

/// What all item objects share: the host item, the state images, the bound tests, the countdown, and the name and
/// colour of a definition. An object reaches the hub through its singleton, which may be gone.
class ItemCore {
public:
    ItemCore(const ItemCore&) = delete;
    ItemCore& operator=(const ItemCore&) = delete;

    static ItemHub* Hub() { return ItemHub::Instance(); }

protected:
    ItemCore() = default;
    ~ItemCore() = default;

    ItemInstanceRecord Record() const { return RecordOf(host_); }
    WritableBytes Definition() const { return host_ ? host_->GetDefinition() : WritableBytes(); }
    /// The name, the colour, the icons and the use binding of the definition, read by the layout of `kind`.
    DefinitionFacts Facts(ItemKind kind) const { return FactsOf(kind, Definition()); }
    ItemKind HostKind() const { return host_ ? host_->GetKind() : ItemKind::kReference; }
    int32_t Attribute(ItemAttribute attribute) const { return host_ ? host_->GetAttribute(attribute) : 0; }

    void Attach(IItem& self, IHostItem* host_item, WritableBytes definition, int32_t count, int32_t record_size);
    /// Makes a host item of `kind` and attaches it with the id's row of the kind's table. False, and nothing made,
    /// without the item system or the table.
    static bool AttachNew(IItem& self, ItemHub& hub, ItemKind kind, int32_t item_id);
    /// Joins the hub's timed-item list when the consumable-layout definition has a time limit.
    void JoinTimedListIfLimited(IItem& self, ItemHub& hub) const;
    /// Makes the picture of a state from the icons of `facts`, and gives it to the host item. Without `with_picture`
    /// the image is made and given, but shows nothing.
    IItemImage* MakeImage(const DefinitionFacts& facts, ItemImageState state, bool with_picture = true);
    /// Gives the images back.
    void ReleaseImages();
    static void LeaveTimedList(const IItem& self);

    bool IsBound() const { return Record().IsBound(); }
    /// The definition binds on use, and the item is not bound yet.
    bool BindsOnUse(bool definition_binds) const;
    void CopyNameAndColor(std::string_view name, const char* color, char* name_buffer, int32_t name_size,
                          char* color_buffer, int32_t color_size) const;

    TimeLimit Limit(Countdown countdown) const;
    bool HasExpired(Countdown countdown) const { return Record() && Limit(countdown).HasExpired(); }
    /// Counts the time limit down. When it is over, or when the item has no running limit, the hub drops the item from
    /// its list. A limit that runs only while the item is worn counts when `worn` says so.
    void RunCountdown(IItem& self, int32_t elapsed_ms, Countdown countdown, bool worn = false);

    /// The item's description, kept in a class's tooltip buffer; null without a definition.
    const char* DescribeInto(TipBuffer& buffer) const;

    /// The state image for a cell, made when it is missing.
    IItemImage* ImageFor(IItem& self, const CellDrawRecord& cell, int32_t draw_flags, bool has_large_image) const;
    void DrawImage(IItemImage& image, const CellDrawRecord& cell, bool pressed, Color tint) const;
    void DrawCount(const CellDrawRecord& cell, bool short_form) const;
    void DrawGreyCover(const CellDrawRecord& cell) const;
    /// The image, the count and the grey cover.
    void DrawPlainIcon(IItem& self, const CellDrawRecord& cell, int32_t draw_flags, const IconStyle& style) const;
    /// The backing, the image in red and the cover of an item that cannot be used, and with `with_count` its count.
    void DrawUnusable(IItemImage* image, const CellDrawRecord& cell, bool with_count = false) const;
    bool IsFullyLinked() const { return Attribute(ItemAttribute::kLinkCount) >= Attribute(ItemAttribute::kStackCount); }

    IHostItem* host_ = nullptr;

private:
    /// Called when a countdown reaches 0, before the hub is told that the timer has ended.
    virtual void OnExpired() {}
    void Post(EventId event, IItem& self) const;
    void ReleaseImage(ItemImageState state);

    /// Whole seconds are charged from it; only time during which the limit runs is added.
    int32_t elapsed_ms_ = 0;
    /// The manager that made the images, which takes them back.
    IModuleManager* image_manager_ = nullptr;
};

/// The nine operations of every item object, for an interface of the family. A class overrides what it does its own
/// way; the rest reads its definition by the layout of its host item's kind.
template <class Interface>
class ItemObject : public Interface, protected ItemCore {
public:
    void Release() override {
        ReleaseImages();
        LeaveTimedList(*this);
        DeletingDestructor(1);
    }
    void DrawIcon(const CellDrawRecord& cell, int32_t draw_flags, int32_t /*cell_state*/, ContainerId /*container*/,
                  bool /*quick_draw*/, Color /*tint*/) override {
        DrawPlainIcon(*this, cell, draw_flags, IconStyle{});
    }
    void Tick(int32_t /*elapsed_ms*/) override {}
    IHostItem* GetHostItem() override { return host_; }
    IItemImage* MakeStateImage(ItemImageState state) override { return MakeImage(Facts(HostKind()), state); }
    bool BindsOnUse() override { return ItemCore::BindsOnUse(Facts(HostKind()).binds_on_use); }
    void GetNameAndColor(char* name, int32_t name_size, char* color, int32_t color_size) override {
        const DefinitionFacts facts = Facts(HostKind());
        CopyNameAndColor(facts.name, QualityColor(facts.quality), name, name_size, color, color_size);
    }

    void* DeletingDestructor(uint32_t flags) override {
        if ((flags & 1) != 0) {
            delete this;
        } else {
            this->~ItemObject();
        }
        return this;
    }

protected:
    ItemObject() = default;
    // The interfaces place no destructor of their own: an item object is deleted through this class.
    virtual ~ItemObject() { LeaveTimedList(*this); }  // NOLINT(modernize-use-override)
};

}  // namespace orvandel::items
