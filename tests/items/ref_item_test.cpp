/*
 * Checks items that stand for whatever lies in another cell, and take their name, tooltip and
 * record from it. `ReferTo` puts a reference in a cell and aims it, mostly at the bag. The target
 * counts its links, so tests that clear the reference's cell look for that number to fall. Others
 * aim a reference at an empty cell, at another reference or at itself, to see that the lookup
 * ends.
 */
#include <cstdio>

#include "sdk/modules/items.h"
#include "tests/kit/item_test.h"

namespace orvandel {
namespace {

constexpr Cell kPanelCell{ContainerId{1300}, 0};

class RefItem : public ItemTest {
protected:
    void SetUp() override {
        Define(Consumable(20100005).Name("金创药").Icon(0x44));
        Start();
    }

    // The reference sits in its cell before it is aimed. The cell holds it from then on, so
    // callers do not release it, unlike one made with `CreateItem` alone.
    IRefItem& ReferTo(Cell target, Cell at = kPanelCell) {
        IHostItem* item = hub->CreateItem(ItemKind::kReference, 20100005);
        item_system.GetContainer(at.container)->PutItem(at.slot, item, 1);
        auto* reference = ObjectOf<IRefItem>(item);
        reference->SetTarget(target);
        return *reference;
    }
};

TEST_F(RefItem, HoldsALinkOfItsTargetAndCopiesItsRecord) {
    IHostItem& target = PutInBag(2, 20100005, ItemRecord().Count(5).Value(77));
    IRefItem& reference = ReferTo(BagCell(2));
    EXPECT_EQ(target.GetAttribute(ItemAttribute::kLinkCount), 1);
    // The 77 was written to the target's record only, so the reference must have copied it.
    EXPECT_EQ(RecordOf(reference.GetHostItem()).Value(), 77);
    EXPECT_EQ(reference.GetHostItem()->GetGuid(), target.GetGuid());
    EXPECT_EQ(reference.GetTargetItem(), target.GetItemObject());
    EXPECT_EQ(reference.GetTargetKind(), ItemKind::kConsumable);
    EXPECT_TRUE(reference.IsTarget(BagCell(2)));
    EXPECT_EQ(reference.GetTargetSlot(), 2);

    item_system.GetContainer(kPanelCell.container)->ClearCell(kPanelCell.slot);
    EXPECT_EQ(target.GetAttribute(ItemAttribute::kLinkCount), 0);
}

TEST_F(RefItem, GivesBackALinkThatExceedsTheStack) {
    IHostItem& target = PutInBag(2, 20100005, ItemRecord().Count(5));
    ReferTo(BagCell(2));
    // Set by hand above the stack of 5. Giving back one link first brings 7 down to 5, hence 4 and
    // not 6.
    target.SetAttribute(ItemAttribute::kLinkCount, 7);
    item_system.GetContainer(kPanelCell.container)->ClearCell(kPanelCell.slot);
    EXPECT_EQ(target.GetAttribute(ItemAttribute::kLinkCount), 4);
}

TEST_F(RefItem, WithoutATargetItHasNoNameAndAnEmptyTooltip) {
    // Slot 9 is empty, so the tip is an empty text, not null, and the name buffer keeps its x.
    IRefItem& reference = ReferTo(BagCell(9));
    EXPECT_STREQ(reference.GetTipText(nullptr, false, 0), "");
    char name[8] = "x";
    char color[8] = "y";
    reference.GetNameAndColor(name, sizeof name, color, sizeof color);
    EXPECT_STREQ(name, "x");
    EXPECT_EQ(reference.GetTargetKind(), ItemKind::kReference);
    EXPECT_FALSE(reference.BindsOnUse());

    IHostItem* never_aimed = hub->CreateItem(ItemKind::kReference, 20100005);
    EXPECT_EQ(ObjectOf<IRefItem>(never_aimed)->GetTargetItem(), nullptr);
    EXPECT_EQ(ObjectOf<IRefItem>(never_aimed)->GetTargetContainer(), ContainerId::kNone);
    never_aimed->Release();
}

TEST_F(RefItem, TakesTheNameOfTheItemInTheCellNow) {
    PutInBag(2, 20100005);
    IRefItem& reference = ReferTo(BagCell(2));
    // A reference keeps the cell, not the item: 灵药 replaces 金创药 in slot 2, and the name follows
    // without a new `SetTarget`.
    Define(Consumable(20100006).Name("灵药"));
    PutInBag(2, 20100006);
    EXPECT_EQ(reference.GetTargetKind(), ItemKind::kConsumable);
    char name[16] = {};
    char color[8] = {};
    reference.GetNameAndColor(name, sizeof name, color, sizeof color);
    EXPECT_EQ(Utf8(name), "灵药");
}

TEST_F(RefItem, ReferencesThatPointAtEachOtherStop) {
    const Cell other{ContainerId{1300}, 1};
    IRefItem& first = ReferTo(other);
    IRefItem& second = ReferTo(kPanelCell, other);
    // `other` was empty when `first` was aimed at it, so it is aimed again now that `second` lies
    // there and closes the ring.
    first.SetTarget(other);
    // One step still finds the other reference; only the name and the tooltip, which would go
    // round for ever, give up.
    EXPECT_EQ(first.GetTargetItem(), &second);
    EXPECT_STREQ(first.GetTipText(nullptr, false, 0), "");
    char name[8] = "x";
    char color[8] = "y";
    second.GetNameAndColor(name, sizeof name, color, sizeof color);
    EXPECT_STREQ(name, "x");
}

TEST_F(RefItem, ACellThatHoldsTheReferenceItselfIsNoTarget) {
    IHostItem& target = PutInBag(2, 20100005);
    IRefItem& reference = ReferTo(BagCell(2), kPanelCell);
    (void)target;
    reference.SetTargetInfo(ItemKind::kConsumable, nullptr);
    // This cell does hold an item, so the null shows that a reference does not accept itself.
    reference.SetTarget(kPanelCell);
    EXPECT_EQ(reference.GetTargetItem(), nullptr);
}

TEST_F(RefItem, CopiesNoRecordFromATargetWithoutOne) {
    // Made through the hub with no record; the link is counted all the same.
    IHostItem* target = hub->CreateItem(ItemKind::kConsumable, 20100005);
    item_system.GetContainer(ContainerId::kBag)->PutItem(4, target, 1);
    IRefItem& reference = ReferTo(BagCell(4));
    EXPECT_FALSE(RecordOf(reference.GetHostItem()));
    EXPECT_EQ(target->GetAttribute(ItemAttribute::kLinkCount), 1);
}

TEST_F(RefItem, TakesTheIconFromTheLayoutOfItsTargetsKind) {
    Define(Equipment(10101001).Icon(0x10247));
    Define(Pet(34100001).Icon(0x10025));
    Define(FlyingMount(35100001).Icon(0x10026));
    Define(Skill(38800101).Icon(0x10036).Category(27));
    Define(Card(22100001).Icon(0x10004));
    // The expected image is 0xCA0000 plus the low 16 bits of the icon: 0x10247 gives 0xCA0247, and
    // 0x44 gives 0xCA0044.
    for (const auto& [id, image] : {std::pair{10101001, 0xCA0247u},
                                    {34100001, 0xCA0025u},
                                    {35100001, 0xCA0026u},
                                    {38800101, 0xCA0036u},
                                    {22100001, 0xCA0004u},
                                    {20100005, 0xCA0044u}}) {
        // Never aimed, so the icon has to come from the reference's own id.
        IHostItem* item = hub->CreateItem(ItemKind::kReference, id);
        ASSERT_NE(item, nullptr) << id;
        // Drops whatever was traced so far, so that the draw is the only call left to match.
        client.trace.Clear();
        item->GetItemObject()->DrawIcon({.rect = kCellRect});
        char expected[64];
        std::snprintf(expected, sizeof expected, "Display.DrawFrame(102, 202, %08x, 0, ffffffff)", image);
        EXPECT_THAT(Calls("Display."), ElementsAre(expected)) << id;
        // The small picture is made, but shows nothing.
        EXPECT_NE(item->GetItemObject()->MakeStateImage(ItemImageState::kSmall), nullptr);
        item->Release();
    }
}

TEST_F(RefItem, DrawsItsTargetsIconWithoutGreying) {
    IHostItem& target = PutInBag(2, 20100005, ItemRecord().Count(1));
    IRefItem& reference = ReferTo(BagCell(2));
    // The link uses up the stack of one, yet the colour below stays ffffffff.
    EXPECT_EQ(target.GetAttribute(ItemAttribute::kLinkCount), 1);
    client.trace.Clear();
    reference.DrawIcon({.rect = kCellRect});
    EXPECT_THAT(Calls("Display."), ElementsAre("Display.DrawFrame(102, 202, 00ca0044, 0, ffffffff)"));
}

}  // namespace
}  // namespace orvandel
