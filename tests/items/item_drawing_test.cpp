/*
 * Checks which drawing calls reach the screen when an item object draws its icon into a cell, and
 * in what order. Tests define rows and call Start, place an item, change its record, its
 * attributes or the player, and then read the recorded trace. Marks for unusable and greyed items
 * are compared as whole call strings, so position, colour and layering are checked together. The
 * last tests call the hub's own small drawings directly.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "host/services/actors.h"
#include "host/services/drawing.h"
#include "sdk/ids/events.h"
#include "sdk/modules/items.h"
#include "tests/kit/item_test.h"

namespace orvandel {
namespace {

constexpr int32_t kBookItem = 20100005;
constexpr int32_t kSkillId = 30000101;
constexpr int kSlottedSubtype = 230;
constexpr int kLevelledSubtype = 73;
/// Where a slotted item is filled again.
constexpr ContainerId kRefillContainer{99};

/// How item objects draw their icons into cells: the picture, the count, the greying and the marks of what cannot be
/// used. The hub's small drawings are what reaches the screen.
class ItemDrawing : public ItemTest {
protected:
    /// Draws the item of a cell by itself, as the hub's cell drawing would, and gives what reached the screen.
    std::vector<std::string> Draw(IHostItem& item, CellDrawRecord cell = {.rect = kCellRect}, int32_t flags = 0,
                                  int32_t cell_state = 0, ContainerId container = ContainerId::kBag,
                                  bool quick_draw = false, Color tint = 0) {
        // Clears what earlier steps recorded, so the result holds this one draw and nothing before
        // it.
        client.trace.Clear();
        item.GetItemObject()->DrawIcon(cell, flags, cell_state, container, quick_draw, tint);
        return Drawn();
    }

    /// What reached the screen, in order.
    std::vector<std::string> Drawn() const {
        std::vector<std::string> drawn;
        // Takes the whole trace and filters it here, because two separate queries by prefix would
        // lose the order between Display and Image calls, and that order is what shows which layer
        // lies on top.
        for (std::string& line : Calls("")) {
            if (line.starts_with("Display.") || line.starts_with("Image.")) drawn.push_back(std::move(line));
        }
        return drawn;
    }

    /// A new item of `kind` in a cell of the bag.
    IHostItem& Place(ItemKind kind, int32_t id, int32_t slot, ByteView record = ItemRecord()) {
        IHostItem* item = hub->CreateItem(kind, id);
        // The method returns a reference, so a failed creation has to leave by an exception.
        if (!item) throw std::runtime_error("the item cannot be created");
        item->SetInstanceRecord(record);
        // The container holds the item from here on, so callers do not release it. The count of
        // the put is taken from the record, which keeps the two in step.
        item_system.GetContainer(ContainerId::kBag)->PutItem(slot, item, ItemInstanceRecord(record).Count());
        return *item;
    }

    host::Display& display = client.Get<host::Display>();
};

// What the hub's unusable mark is made of: the backing centred first, then the icon in red, then the cover.
const char* const kBacking = "Image.DrawFrame(\"backing.gsa\", 102, 202, 0, 0, ffffffff)";
// The colours are written as alpha, red, green and blue, so 80 in front makes this cover half
// transparent.
const char* const kCover = "Image.DrawFrame(\"cover_large.gsa\", 102, 202, 0, 0, 80ffffff)";
// Greying fills the whole cell of 36 by 36 from its corner, while the icon of 32 pixels starts 2
// pixels further in, at 102, 202.
const char* const kGrey = "Display.FillRect(100, 200, 36, 36, 80808080)";

TEST_F(ItemDrawing, AConsumableReferencedEverywhereIsGreyedWithItsCount) {
    Define(Consumable(kBookItem).Icon(0x44));
    Start();
    IHostItem& item = Place(ItemKind::kConsumable, kBookItem, 0, ItemRecord().Count(3));
    // As many links as the stack has pieces, 3 of 3, so nothing of it is left to use.
    item.SetAttribute(ItemAttribute::kLinkCount, 3);
    EXPECT_THAT(Draw(item), ElementsAre("Display.DrawFrame(102, 202, 00ca0044, 0, ffffffff)",
                                        "Display.DrawNumber(102, 202, \"3\", ffffffff)", kGrey));
    // The cells of a trade show no count of it.
    EXPECT_THAT(Draw(item, {.rect = kCellRect, .cell = {ContainerId{1218}, 0}}),
                ElementsAre("Display.DrawFrame(102, 202, 00ca0044, 0, ffffffff)", kGrey));
    // An expired one is greyed too, and its tint is not used.
    IHostItem& expired = Place(ItemKind::kConsumable, kBookItem, 1, ItemRecord().TimeLimit(2, 0));
    // The limit has run down to 0 seconds, so this item is greyed without having a single link. It
    // is a stack of one and therefore draws no number.
    EXPECT_FALSE(ObjectOf<IExpendItem>(&expired)->IsTimeLeft());
    EXPECT_THAT(Draw(expired, {.rect = kCellRect}, 0, 0, ContainerId::kBag, false, 0xFF00FF00),
                ElementsAre("Display.DrawFrame(102, 202, 00ca0044, 0, ffffffff)", kGrey));
}

TEST_F(ItemDrawing, AConsumableIsDrawnInItsTint) {
    Define(Consumable(kBookItem).Icon(0x44));
    Start();
    IHostItem& item = Place(ItemKind::kConsumable, kBookItem, 0, ItemRecord().Count(2));
    // The pressed flag arrives as the 2 in the frame call. The tint colours the icon, while the
    // number stays white.
    EXPECT_THAT(Draw(item, {.rect = kCellRect}, IItem::kDrawPressed, 0, ContainerId::kBag, false, 0xFF00FF00),
                ElementsAre("Display.DrawFrame(102, 202, 00ca0044, 2, ff00ff00)",
                            "Display.DrawNumber(102, 202, \"2\", ffffffff)"));
}

TEST_F(ItemDrawing, ASlottedItemThatIsSpentIsMarkedUnusableOutsideItsRefill) {
    Define(Consumable(kBookItem).Icon(0x44).Type('C', kSlottedSubtype));
    Start();
    // The value of 0 is what makes it spent; the stack of 2 is still counted and drawn, between
    // the red icon and the cover.
    IHostItem& spent = Place(ItemKind::kConsumable, kBookItem, 0, ItemRecord().Count(2).Value(0));
    EXPECT_THAT(Draw(spent), ElementsAre(kBacking, "Display.DrawFrame(102, 202, 00ca0044, 0, ffff0000)",
                                         "Display.DrawNumber(102, 202, \"2\", ffffffff)", kCover));
    // Where it can be filled again, the same spent item is drawn like a usable one.
    EXPECT_THAT(Draw(spent, {.rect = kCellRect}, 0, 0, kRefillContainer),
                ElementsAre("Display.DrawFrame(102, 202, 00ca0044, 0, ffffffff)",
                            "Display.DrawNumber(102, 202, \"2\", ffffffff)"));
    IHostItem& filled = Place(ItemKind::kConsumable, kBookItem, 1, ItemRecord().Value(5));
    EXPECT_THAT(Draw(filled), ElementsAre("Display.DrawFrame(102, 202, 00ca0044, 0, ffffffff)"));
}

TEST_F(ItemDrawing, AConsumableOutsideThePlayersLevelsOrClassIsMarkedUnusable) {
    Define(Consumable(kBookItem).Icon(0x44).Type(':', kLevelledSubtype).Levels(30, 40));
    Define(Consumable(20100006).Icon(0x45).Casts(kSkillId));
    // The class is a condition of the skill that the consumable casts; the consumable's own row
    // names none.
    Define(Skill(kSkillId).ClassCode(2));
    player.class_id = 1;
    Start();
    IHostItem& levelled = Place(ItemKind::kConsumable, kBookItem, 0);
    // Builds the matcher for one icon code: backing, red icon, cover, and no number, since both
    // items are stacks of one.
    const auto unusable = [](const char* icon) {
        return ElementsAre(kBacking, std::string("Display.DrawFrame(102, 202, ") + icon + ", 0, ffff0000)", kCover);
    };
    // Both bounds belong to the allowed range, so 30 and 40 pass while 29 and 41 do not. One
    // single call means the plain icon without marks.
    for (const auto& [level, usable] : {std::pair{29, false}, {30, true}, {40, true}, {41, false}}) {
        player.attributes[ActorAttribute::kLevel] = level;
        if (usable) {
            EXPECT_THAT(Draw(levelled), SizeIs(1)) << level;
        } else {
            EXPECT_THAT(Draw(levelled), unusable("00ca0044")) << level;
        }
    }

    // The loop leaves the player at level 41. That does not matter here, because this row sets no
    // level bounds and only the class decides.
    IHostItem& other_class = Place(ItemKind::kConsumable, 20100006, 1);
    EXPECT_THAT(Draw(other_class), unusable("00ca0045"));
    player.class_id = 2;
    EXPECT_THAT(Draw(other_class), SizeIs(1));
}

TEST_F(ItemDrawing, EquipmentIsDrawnByTheCellsStateAndWhetherItCanBeWorn) {
    Define(Equipment(10101001).Icon(0x30).ClassCode(3));
    Start();
    IHostItem& piece = PutInBag(0, 10101001, EquipRecord());
    // The two pictures differ only in colour: red when the check fails, and the caller's tint when
    // it passes or is skipped.
    const char* const red = "Display.DrawFrame(102, 202, 00ca0030, 0, ffff0000)";
    const char* const tinted = "Display.DrawFrame(102, 202, 00ca0030, 0, ff00ff00)";
    constexpr Color kTint = 0xFF00FF00;

    // Another class cannot wear it; drawn for a container, it is the pet that would wear it.
    EXPECT_THAT(Draw(piece, {.rect = kCellRect}, 0, 0, ContainerId::kNone, false, kTint),
                ElementsAre(kBacking, red, kCover));
    EXPECT_THAT(Draw(piece, {.rect = kCellRect}, 0, 0, ContainerId::kBag, false, kTint), ElementsAre(tinted));
    // The plain icon, unless the cell asks for the check.
    EXPECT_THAT(Draw(piece, {.rect = kCellRect}, 0, -1, ContainerId::kNone, false, kTint), ElementsAre(tinted));
    // A quick draw skips the check, and so does a cell state of -1 above. The cell's own flags of
    // -1 bring the check back even in a quick draw.
    EXPECT_THAT(Draw(piece, {.rect = kCellRect}, 0, 0, ContainerId::kNone, true, kTint), ElementsAre(tinted));
    EXPECT_THAT(Draw(piece, {.rect = kCellRect, .flags = -1}, 0, 0, ContainerId::kNone, true, kTint),
                ElementsAre(kBacking, red, kCover));

    player.class_id = 3;
    // The player's class now matches the row, so the checked draw ends in the tinted icon.
    EXPECT_THAT(Draw(piece, {.rect = kCellRect}, 0, 0, ContainerId::kNone, false, kTint), ElementsAre(tinted));
    // Referenced everywhere, it cannot be worn from here, and it is greyed.
    piece.SetAttribute(ItemAttribute::kLinkCount, 1);
    // The grey goes on last, over the cover of the unusable mark.
    EXPECT_THAT(Draw(piece, {.rect = kCellRect}, 0, 0, ContainerId::kNone, false, kTint),
                ElementsAre(kBacking, red, kCover, kGrey));
    // A stack of none is only greyed.
    piece.SetAttribute(ItemAttribute::kStackCount, 0);
    // The link from the step before still stands, and the rectangle is filled twice. The icon is
    // drawn in white, neither red nor in the tint.
    EXPECT_THAT(Draw(piece, {.rect = kCellRect}, 0, 0, ContainerId::kNone, false, kTint),
                ElementsAre("Display.DrawFrame(102, 202, 00ca0030, 0, ffffffff)", kGrey, kGrey));
}

TEST_F(ItemDrawing, ASkillItemHasNoLargePictureAndShortensItsCount) {
    Define(Consumable(20300001).Icon(0x46).Type(':').Casts(kSkillId));
    Start();
    IHostItem& item = Place(ItemKind::kSkillItem, 20300001, 0, ItemRecord().Count(120));
    // Large pictures are refused for this kind. A cell of 50 pixels, which would give other items
    // their large picture, therefore still gets the normal one, centred at (50 - 32) / 2 = 9.
    EXPECT_EQ(item.GetItemObject()->MakeStateImage(ItemImageState::kLarge), nullptr);
    EXPECT_THAT(Draw(item, {.rect = {0, 0, 50, 50}}), ElementsAre("Display.DrawFrame(9, 9, 00ca0046, 0, ffffffff)",
                                                                  "Display.DrawNumber(16, 16, \"99+\", ffffffff)"));
    // Drawing into the large cell did not leave a large image behind either.
    EXPECT_EQ(item.GetStateImage(ItemImageState::kLarge), nullptr);
}

TEST_F(ItemDrawing, ASkillItemDrawsTheCooldownOfItsSkill) {
    // The item takes its tag from this field of the skill it casts.
    Define(Skill(kSkillId).Set32(225, 50));
    Define(Consumable(20300001).Icon(0x46).Type(':').Casts(kSkillId));
    Start();
    IHostItem& item = Place(ItemKind::kSkillItem, 20300001, 0);
    EXPECT_EQ(ObjectOf<ISkillItem>(&item)->GetTag(), 50);
    // A draw before the cast, to show that the quadrant picture is absent until the skill cools
    // down.
    Draw(item);
    EXPECT_THAT(Calls("Image.DrawFrame(\"quadrant.png\""), IsEmpty());

    Bytes notice(96);
    // The notice names the player at 4 and the skill at 12, so that the hub can match the cooldown
    // to the item's skill.
    notice.Set32(0, 1).Set32(4, host::ActorMgr::kPlayerId).Set32(12, kSkillId);
    client.Send(events::kSkillCast, notice.View().data());
    // Lets a second pass, so the cooldown is under way when the item is drawn again. Draw clears
    // the trace, so the next check sees only that draw.
    client.Frame(1000);
    Draw(item);
    EXPECT_THAT(Calls("Image.DrawFrame(\"quadrant.png\""), Not(IsEmpty()));
}

TEST_F(ItemDrawing, ASkillItemGivesBackAllItsImages) {
    Define(Consumable(20300001).Icon(0x46).Type(':').Casts(kSkillId));
    Start();
    // Counted after Start, so that what the client makes while starting is not charged to the
    // item.
    const size_t before = client.manager.LiveObjects();
    IHostItem* item = hub->CreateItem(ItemKind::kSkillItem, 20300001);
    ASSERT_NE(item, nullptr);
    Draw(*item);
    Draw(*item, {.rect = kCellRect}, IItem::kDrawSmall);
    // One image for the normal picture and one for the small one; both must go with the item.
    EXPECT_EQ(client.manager.LiveObjects(), before + 2);
    item->Release();
    EXPECT_EQ(client.manager.LiveObjects(), before);
}

TEST_F(ItemDrawing, ImagesOfNoStateAreNotMadeAndAMadeOneReplacesTheOld) {
    Define(Consumable(kBookItem).Icon(0x44));
    Start();
    IHostItem& item = Place(ItemKind::kConsumable, kBookItem, 0);
    IItem* object = item.GetItemObject();
    const size_t before = client.manager.LiveObjects();
    // A state outside the known ones yields null, and the count below shows that nothing was made
    // on the way.
    EXPECT_EQ(object->MakeStateImage(ItemImageState{3}), nullptr);
    EXPECT_EQ(client.manager.LiveObjects(), before);

    object->MakeStateImage(ItemImageState::kNormal);
    // Making the state again releases the first image, which is why the count rises by one and not
    // by two. A pointer to the earlier image must not be used after this.
    IItemImage* second = object->MakeStateImage(ItemImageState::kNormal);
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(item.GetStateImage(ItemImageState::kNormal), second);
    EXPECT_EQ(client.manager.LiveObjects(), before + 1);
}

TEST_F(ItemDrawing, WithoutImagesNothingIsDrawnButTheCover) {
    Define(Pet(34100001).Icon(0x10));
    // Set before Start, so the client has no images from the beginning.
    display.has_images = false;
    Start();
    IHostItem& pet = PutInBag(0, 34100001, ItemRecord(3));
    // One link for a stack of one, so the greying applies, and it needs no image.
    pet.SetAttribute(ItemAttribute::kLinkCount, 1);
    EXPECT_THAT(Draw(pet), ElementsAre(kGrey));
}

TEST_F(ItemDrawing, WithoutPicturesOnlySomeKindsStillShowTheirCount) {
    Define(Pet(34100001).Icon(0x10));
    Define(Consumable(20600001).Type('6').Icon(0x11));
    // Replaces the factory of item images with one that makes none, so every picture comes back
    // null while the rest of the display still works.
    client.manager.AddType(keys::kItemImage.text, [] { return nullptr; });
    Start();
    IHostItem& pet = PutInBag(0, 34100001, ItemRecord(3).Count(2));
    // The pet has a count of 2 just like the mount below, yet without a picture it draws nothing.
    EXPECT_THAT(Draw(pet), IsEmpty());
    IHostItem& mount = Place(ItemKind::kMount, 20600001, 1, ItemRecord().Count(2));
    EXPECT_THAT(Draw(mount), ElementsAre("Display.DrawNumber(102, 202, \"2\", ffffffff)"));
}

/// The small drawings that the hub offers item objects, panels and cooldowns.
TEST_F(ItemDrawing, CountsChooseTheirPlateByTheirDigits) {
    // The widths differ so that the position reveals which plate was chosen. A plate ends 2 pixels
    // before the cell's right edge: 100 + 36 - 8 - 2 = 126 for one digit, 120 for two and 114 for
    // three.
    display.shapes["digits1.gsa"] = {.width = 8, .height = 10};
    display.shapes["digits2.gsa"] = {.width = 14, .height = 10};
    display.shapes["digits3.gsa"] = {.width = 20, .height = 10};
    Start();
    for (const auto& [number, short_form, expected] :
         {std::tuple{7, false, "Display.DrawNumber(126, 224, \"7\", ffffffff)"},
          {42, false, "Display.DrawNumber(120, 224, \"42\", ffffffff)"},
          {150, false, "Display.DrawNumber(114, 224, \"150\", ffffffff)"},
          {150, true, "Display.DrawNumber(114, 224, \"99+\", ffffffff)"},
          {99, true, "Display.DrawNumber(120, 224, \"99\", ffffffff)"}}) {
        client.trace.Clear();
        // The short form changes counts above 99 only. "99+" has three characters and keeps the
        // place of a three-digit plate, while 99 stays as it is.
        hub->DrawCountNumber(kCellRect, number, colors::kWhite, short_form);
        EXPECT_THAT(Calls("Display."), ElementsAre(expected)) << number;
    }
}

TEST_F(ItemDrawing, OverlaysArePlacedWhereAsked) {
    Start();
    hub->PlaceOverlayImage({5, 6});
    // The second argument of 99 does not change the outcome: the picture is drawn in state 0 at
    // the place given.
    hub->PlaceFrameImage({7, 8}, 99);
    EXPECT_THAT(Calls("Image."),
                ElementsAre("Image.Draw(\"highlight_large.gsa\", 5, 6, 0)", "Image.Draw(\"chosen.gsa\", 7, 8, 0)"));
    EXPECT_NE(hub->GetOverlayImage(0), nullptr);
    EXPECT_EQ(hub->GetOverlayImage(2), nullptr);
}

TEST_F(ItemDrawing, ThePanelAndTheLabelAreCentredOverTheCell) {
    // Half of the space left over goes on each side: 100 + (36 - 20) / 2 = 108 across and 200 +
    // (36 - 10) / 2 = 213 down.
    display.shapes["backing.gsa"] = {.width = 20, .height = 10};
    Start();
    hub->CenterPanelOverRect(kCellRect);
    // The label has no shape set. It lands at 101, 203, one pixel left of and one below the 102,
    // 202 where other images without a shape are centred.
    hub->CenterLabelOverRect(kCellRect);
    EXPECT_THAT(Calls("Image."), ElementsAre("Image.DrawFrame(\"backing.gsa\", 108, 213, 0, 0, ffffffff)",
                                             "Image.DrawFrame(\"仓库到期提示大.gsa\", 101, 203, 0, 0, ffffffff)"));
}

}  // namespace
}  // namespace orvandel
