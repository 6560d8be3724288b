/*
 * Follows item objects through their life: creation by the hub, drawing, ticking, naming and
 * release. Rows are defined, mostly before Start, and then the hub makes an object whose class
 * depends on the item's kind. Time moves only through Frame, and the fixture logs the expiry and
 * timer-ended events so that tests can check their order. Counts of live items and images before
 * and after show what was given back.
 */
#include <memory>
#include <string>
#include <vector>

#include "host/services/companions.h"
#include "host/services/drawing.h"
#include "sdk/ids/events.h"
#include "sdk/modules/items.h"
#include "tests/kit/item_test.h"

namespace orvandel {
namespace {

/// Item objects as the game meets them: made by the hub, drawn into cells, ticked by the hub's frames.
class ItemObjects : public ItemTest {
protected:
    // Runs before the test body, so events from the first frame on are logged.
    void SetUp() override {
        for (const EventId event : {events::kItemExpired, events::kItemTimerEnded}) {
            // The log outlives the fixture: items that go with the client still tell the hub.
            client.dispatcher.Observe(event, [log = timer_log](const HostEvent& e) {
                // The log keeps bare pointers, to be compared and not followed: an item may send
                // its event while it is being released.
                log->push_back({e.id, e.p1.As<IItem>()});
            });
        }
    }

    /// An item of each definition layout: consumables of four types, an equipment, a card, a pet and a flying mount.
    void DefineOneOfEachLayout() {
        // The type character in the row has to suit the id, because later tests create items from
        // these same ids and expect a certain class.
        Define(Consumable(20100005));
        Define(Consumable(20400001).Type('4'));
        Define(Consumable(20600001).Type('6'));
        Define(Consumable(20300001).Type(':').Casts(30000101));
        Define(Equipment(10101001));
        Define(Card(22100001));
        Define(Pet(34100001));
        Define(FlyingMount(35100001));
    }

    /// Starts, and runs the first frame, which only starts the hub's clock.
    void StartTicking() {
        // Frames that follow are measured from that first one, so a test that runs Frame(999)
        // charges exactly 999 milliseconds.
        Start();
        client.Frame(0);
    }

    /// Draws the item of a cell by itself, and gives what reached the screen.
    std::vector<std::string> DrawItem(IHostItem& item, CellDrawRecord cell = {.rect = kCellRect}, int32_t flags = 0) {
        // Only Display calls are gathered here. Marks made through Image calls do not show up, so
        // an expected size counts icon, number and greying.
        client.trace.Clear();
        item.GetItemObject()->DrawIcon(cell, flags);
        return TakeCalls("Display.");
    }

    // Joins both answers into one string, colour first, so a single comparison covers them.
    // "/C53|金创药" is colour code /C53 and the name after the bar.
    std::string NameOf(IHostItem& item) {
        char name[64] = {};
        char color[16] = {};
        item.GetItemObject()->GetNameAndColor(name, sizeof name, color, sizeof color);
        return std::string(color) + "|" + Utf8(name);
    }

    struct TimerEvent {
        EventId id;
        IItem* item;
        bool operator==(const TimerEvent&) const = default;
    };
    // Must be declared before timer_events. Members are initialised in the order of their
    // declaration, and the reference below is bound to what this pointer holds.
    std::shared_ptr<std::vector<TimerEvent>> timer_log = std::make_shared<std::vector<TimerEvent>>();
    std::vector<TimerEvent>& timer_events = *timer_log;
    host::Display& display = client.Get<host::Display>();
};

TEST_F(ItemObjects, EveryKindGetsTheObjectOfItsClass) {
    const int32_t consumable = Define(Consumable(20100005).Name("药"));
    const int32_t task = Define(Consumable(20400001).Type('4'));
    const int32_t material = Define(Consumable(20700001).Type('7'));
    const int32_t mount = Define(Consumable(20600001).Type('6'));
    const int32_t skill_item = Define(Consumable(20300001).Type(':').Casts(30000101));
    const int32_t equipment = Define(Equipment(10101001));
    const int32_t card = Define(Card(22100001));
    const int32_t pet = Define(Pet(34100001));
    const int32_t flying = Define(FlyingMount(35100001));
    const int32_t treasure = Define(Skill(38800101).Category(27));
    Start();
    // Taken after Start. The equal count at the end shows that each Release really ended its item.
    const int items_before = item_system.live_items;

    // The last parameter only carries the interface type, so null pointers are passed and not
    // followed. The ASSERT leaves this lambda alone, so a kind that fails does not keep the others
    // from being checked.
    const auto expect_class = [&]<class Interface>(ItemKind kind, int32_t id, Interface*) {
        IHostItem* item = hub->CreateItem(kind, id);
        ASSERT_NE(item, nullptr) << static_cast<int>(kind);
        EXPECT_EQ(item->GetKind(), kind);
        EXPECT_NE(dynamic_cast<Interface*>(item->GetItemObject()), nullptr) << static_cast<int>(kind);
        // The link runs both ways: the host item knows its object, and the object leads back to
        // the same host item.
        EXPECT_EQ(item->GetItemObject()->GetHostItem(), item);
        item->Release();
    };
    // A reference gets its own class, although the id belongs to an ordinary consumable.
    expect_class(ItemKind::kReference, consumable, static_cast<IRefItem*>(nullptr));
    expect_class(ItemKind::kConsumable, consumable, static_cast<IExpendItem*>(nullptr));
    expect_class(ItemKind::kEquipment, equipment, static_cast<IEquipItem*>(nullptr));
    expect_class(ItemKind::kPet, pet, static_cast<IPetItem*>(nullptr));
    expect_class(ItemKind::kTaskItem, task, static_cast<IBaseItem*>(nullptr));
    expect_class(ItemKind::kMaterial, material, static_cast<IBaseItem*>(nullptr));
    expect_class(ItemKind::kCard, card, static_cast<ICardItem*>(nullptr));
    expect_class(ItemKind::kSkillItem, skill_item, static_cast<ISkillItem*>(nullptr));
    expect_class(ItemKind::kMount, mount, static_cast<IRideItem*>(nullptr));
    expect_class(ItemKind::kTrumpSkill, treasure, static_cast<IBaseItem*>(nullptr));
    expect_class(ItemKind::kFlyingMount, flying, static_cast<IBatRide*>(nullptr));
    EXPECT_EQ(item_system.live_items, items_before);
}

TEST_F(ItemObjects, TellTheClientTheSizeOfTheirDefinition) {
    DefineOneOfEachLayout();
    Define(Skill(38800101).Category(27));
    Start();
    // The size depends on the kind as well as on the row: a consumable row counts as 706 for a
    // material, but as 625 for a skill item. A reference takes the size of what it refers to, 1938
    // for equipment and 637 for a pet.
    for (const auto& [kind, id, size] : {std::tuple{ItemKind::kConsumable, 20100005, 706},
                                         {ItemKind::kMaterial, 20100005, 706},
                                         {ItemKind::kTaskItem, 20400001, 706},
                                         {ItemKind::kEquipment, 10101001, 1938},
                                         {ItemKind::kPet, 34100001, 637},
                                         {ItemKind::kCard, 22100001, 625},
                                         {ItemKind::kSkillItem, 20300001, 625},
                                         {ItemKind::kTrumpSkill, 38800101, 951},
                                         {ItemKind::kReference, 10101001, 1938},
                                         {ItemKind::kReference, 34100001, 637},
                                         // These two are told again, with no size.
                                         {ItemKind::kMount, 20600001, 0},
                                         {ItemKind::kFlyingMount, 35100001, 0}}) {
        IHostItem* item = hub->CreateItem(kind, id);
        ASSERT_NE(item, nullptr) << static_cast<int>(kind);
        // The size can be read only from the test host's own item class, hence the cast down from
        // the interface.
        EXPECT_EQ(static_cast<host::HostItem*>(item)->nominal_definition_size, size) << static_cast<int>(kind);
        item->Release();
    }
}

TEST_F(ItemObjects, WhatCannotBeAttachedLeavesNothingBehind) {
    Start();
    const int items_before = item_system.live_items;
    // A card or a skill item without a definition, and a kind without a table, make no item.
    EXPECT_EQ(hub->CreateItem(ItemKind::kCard, 22100009), nullptr);
    EXPECT_EQ(hub->CreateItem(ItemKind::kSkillItem, 20300009), nullptr);
    // A kind number that has no table behind it fails like a missing definition does: null, and no
    // item left over.
    EXPECT_EQ(hub->CreateItem(ItemKind{4}, 20100001), nullptr);
    EXPECT_EQ(item_system.live_items, items_before);

    // An unknown id is a consumable, shown with the plainest one's definition.
    const int32_t plain = Define(Consumable(20100001).Name("替身"));
    // The kind is worked out from the id here, not given by the caller. The replacement row was
    // added after Start and is still found.
    IHostItem* item = hub->CreateItemById(20109999);
    ASSERT_NE(item, nullptr);
    // The first word of a definition is its id. It reads 20100001, not the 20109999 that was asked
    // for.
    EXPECT_EQ(item->GetDefinition().I32(0), plain);
    item->Release();
}

TEST_F(ItemObjects, ChoosesThePictureByTheCellAndTheFlags) {
    // Only the lower 16 bits of the icon number are used: 0x1ABCD becomes abcd, behind ca for the
    // normal picture and cc for the large one. The value at 12 is the number of the small picture.
    Define(Consumable(20100005).Icon(0x1ABCD).Set16(12, 0x0777));
    Start();
    IHostItem& item = PutInBag(0, 20100005);

    // The icon is 32 pixels wide and centred with whole-number division: (36 - 32) / 2 = 2 in the
    // usual cell, and 4 in cells of 40 and of 41 pixels.
    EXPECT_THAT(DrawItem(item), ElementsAre("Display.DrawFrame(102, 202, 00caabcd, 0, ffffffff)"));
    // Wider than 40 pixels, the large picture whatever the flags.
    EXPECT_THAT(DrawItem(item, {.rect = {0, 0, 41, 41}}, IItem::kDrawSmall),
                ElementsAre("Display.DrawFrame(4, 4, 00ccabcd, 0, ffffffff)"));
    // The small picture only when the client has it.
    EXPECT_THAT(DrawItem(item, {.rect = {0, 0, 40, 40}}, IItem::kDrawSmall),
                ElementsAre("Display.DrawFrame(4, 4, 00caabcd, 0, ffffffff)"));
}

TEST_F(ItemObjects, DrawsTheSmallPictureThatTheClientHas) {
    Define(Consumable(20100005).Icon(0x1ABCD).Set16(12, 0x0777));
    // This entry makes the difference to the test before: the client now has ca0777, so the small
    // picture is not replaced by the normal one.
    display.catalogued_icons.insert(0xCA0777);
    Start();
    IHostItem& item = PutInBag(0, 20100005);
    // The flags are independent of each other: one picks the picture, and the other only sets the
    // 2 in the call.
    EXPECT_THAT(DrawItem(item, {.rect = {0, 0, 40, 40}}, IItem::kDrawSmall | IItem::kDrawPressed),
                ElementsAre("Display.DrawFrame(4, 4, 00ca0777, 2, ffffffff)"));
    // The images are made once.
    const size_t images = client.manager.LiveObjects();
    // Draws the small picture again without the pressed flag. The image of the first draw serves
    // both looks, so the count of live objects stays the same.
    DrawItem(item, {.rect = {0, 0, 40, 40}}, IItem::kDrawSmall);
    EXPECT_EQ(client.manager.LiveObjects(), images);
}

TEST_F(ItemObjects, AnItemWithoutDefinitionShowsTheDefaultIcon) {
    Define(FlyingMount(35100001));
    Start();
    // No row has this id. Unlike an unknown consumable, a flying mount is made without borrowing
    // another definition.
    IHostItem* item = hub->CreateItem(ItemKind::kFlyingMount, 35100002);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->GetDefinition());
    // The default icon number follows the same rule as others: ca in a small cell, and cc in the
    // cell of 50 pixels below.
    EXPECT_THAT(DrawItem(*item), ElementsAre("Display.DrawFrame(102, 202, 00ca03e9, 0, ffffffff)"));
    EXPECT_THAT(DrawItem(*item, {.rect = {0, 0, 50, 50}}),
                ElementsAre("Display.DrawFrame(9, 9, 00cc03e9, 0, ffffffff)"));
    item->Release();
}

TEST_F(ItemObjects, ShowsTheCountAndGreysWhatIsReferencedEverywhere) {
    Define(Pet(34100001).Icon(0x10));
    Start();
    IHostItem& pet = PutInBag(0, 34100001, ItemRecord(3).Count(2));
    EXPECT_THAT(DrawItem(pet), ElementsAre("Display.DrawFrame(102, 202, 00ca0010, 0, ffffffff)",
                                           "Display.DrawNumber(102, 202, \"2\", ffffffff)"));
    // With 2 links the whole stack of 2 is spoken for. The grey is added after the count, so it
    // covers the number too.
    pet.SetAttribute(ItemAttribute::kLinkCount, 2);
    EXPECT_THAT(DrawItem(pet), ElementsAre("Display.DrawFrame(102, 202, 00ca0010, 0, ffffffff)",
                                           "Display.DrawNumber(102, 202, \"2\", ffffffff)",
                                           "Display.FillRect(100, 200, 36, 36, 80808080)"));
    // The image under the cursor is never greyed.
    EXPECT_THAT(DrawItem(pet, {.rect = kCellRect, .flags = CellDrawRecord::kDragImage}), SizeIs(2));
}

TEST_F(ItemObjects, TradeCellsShowNoCountOfAGenericItem) {
    Define(Consumable(20700001).Type('7').Icon(0x20));
    Start();
    IHostItem& item = PutInBag(0, 20700001, ItemRecord().Count(5));
    // One call is the icon alone, two are the icon and its number. Container 1218 hides the count
    // and 1220 does not.
    EXPECT_THAT(DrawItem(item, {.rect = kCellRect, .cell = {ContainerId{1218}, 0}}), SizeIs(1));
    EXPECT_THAT(DrawItem(item, {.rect = kCellRect, .cell = {ContainerId{1220}, 0}}), SizeIs(2));
}

TEST_F(ItemObjects, CountsDownWholeSecondsAndThenTellsTheHub) {
    Define(Consumable(20400001).Type('4').TimeLimitType(2));
    StartTicking();
    // A limit of type 2 with one second to go.
    IHostItem& item = PutInBag(0, 20400001, ItemRecord().TimeLimit(2, 1));
    IItem* object = item.GetItemObject();

    // One millisecond short of a whole second, so nothing is charged yet. The 999 are kept, and
    // the single millisecond that follows completes the second.
    client.Frame(999);
    EXPECT_EQ(RecordOf(&item).SecondsLeft(), 1);
    EXPECT_THAT(timer_events, IsEmpty());
    client.Frame(1);
    EXPECT_EQ(RecordOf(&item).SecondsLeft(), 0);
    // The order is part of the check: the expiry is told first, then the end of the timer.
    EXPECT_THAT(timer_events,
                ElementsAre(TimerEvent{events::kItemExpired, object}, TimerEvent{events::kItemTimerEnded, object}));
    // The hub has let it go.
    client.Frame(5000);
    EXPECT_THAT(timer_events, SizeIs(2));
}

TEST_F(ItemObjects, ChargesOnlyTheTimeDuringWhichTheLimitRuns) {
    Define(Consumable(20600001).Type('6').TimeLimitType(4));
    StartTicking();
    IHostItem& mount = PutInBag(0, 20600001, ItemRecord().TimeLimit(4, 10));
    // Type 4 does not run for a mount lying in the bag, so the ten seconds stay whole.
    client.Frame(2500);
    EXPECT_EQ(RecordOf(&mount).SecondsLeft(), 10);
    EXPECT_THAT(timer_events, IsEmpty());

    // Once it runs, the time before is not charged at once.
    ItemInstanceRecord::SetSecondsLeft(mount.GetInstanceRecord(), 10);
    // Changes the type of the limit in the record from 4 to 2, which does run in the bag.
    mount.GetInstanceRecord().Set8(21, 2);
    client.Frame(2500);
    // Two whole seconds are charged and 500 milliseconds are kept. Had the idle 2500 left a
    // remainder as well, 7 would stand here already.
    EXPECT_EQ(RecordOf(&mount).SecondsLeft(), 8);
    client.Frame(500);
    // The kept 500 and these 500 make the third second.
    EXPECT_EQ(RecordOf(&mount).SecondsLeft(), 7);
}

TEST_F(ItemObjects, EquipmentThatRunsWhileWornWaitsInTheBag) {
    Define(Equipment(10101001).Position(4).TimeLimitType(1));
    StartTicking();
    // Both pieces carry the same record. Only the container differs, so the difference after the
    // frame comes from being worn.
    IHostItem& in_bag = PutInBag(0, 10101001, EquipRecord().TimeLimit(1, 2));
    IHostItem& worn = Put({ContainerId::kEquipped, 4}, 10101001, EquipRecord().TimeLimit(1, 2));
    // One frame longer than the limit: the worn piece stops at 0 and does not go below it.
    client.Frame(3000);
    EXPECT_EQ(RecordOf(&in_bag).Equip().SecondsLeft(), 2);
    EXPECT_EQ(RecordOf(&worn).Equip().SecondsLeft(), 0);
    EXPECT_THAT(timer_events, ElementsAre(TimerEvent{events::kItemExpired, worn.GetItemObject()},
                                          TimerEvent{events::kItemTimerEnded, worn.GetItemObject()}));
    EXPECT_THAT(Calls("Event."), Contains("Event.Post(3300, 25)"));
    // The text is matched as a prefix, and the size of one shows that a single frame past the end
    // does not send it twice.
    EXPECT_THAT(Calls("Event.Send(3300, 8"), SizeIs(1));
}

TEST_F(ItemObjects, AnItemWithoutARunningLimitLeavesTheList) {
    Define(Consumable(20100005).TimeLimitType(2));
    StartTicking();
    // The row has a limit type but the record has no limit. The first tick takes the item off the
    // list, which tells the end of the timer without an expiry.
    IHostItem& item = PutInBag(0, 20100005);
    client.Frame(10);
    EXPECT_THAT(timer_events, ElementsAre(TimerEvent{events::kItemTimerEnded, item.GetItemObject()}));
}

TEST_F(ItemObjects, AMountSaysGoodbyeBeforeItsImagesGo) {
    Define(Consumable(20600001).Type('6'));
    Start();
    IHostItem* mount = hub->CreateItem(ItemKind::kMount, 20600001);
    ASSERT_NE(mount, nullptr);
    IItem* object = mount->GetItemObject();
    // Makes the image whose release is watched below; without a draw there would be none to count.
    DrawItem(*mount);
    // Shared with the handler, which stays registered in the dispatcher and may be called after
    // the test body has ended.
    auto images_at_goodbye = std::make_shared<size_t>(0);
    client.dispatcher.Observe(events::kItemTimerEnded,
                              [images_at_goodbye, &manager = client.manager](const HostEvent&) {
                                  *images_at_goodbye = manager.LiveObjects();
                              });
    // Taken while the mount is alive and holds its image.
    const size_t images = client.manager.LiveObjects();
    mount->Release();
    // The object is gone by now; only its address is compared.
    EXPECT_THAT(timer_events, ElementsAre(TimerEvent{events::kItemTimerEnded, object}));
    // The same count during the event as before the release: the image was still there when the
    // mount said goodbye. One object fewer afterwards shows that it went later.
    EXPECT_EQ(*images_at_goodbye, images);
    EXPECT_EQ(client.manager.LiveObjects(), images - 1);
}

TEST_F(ItemObjects, NamesAndColoursByGradeOrQuality) {
    // The colour code is 50 plus the grade, so grade 3 gives /C53. Grade 7 and quality 9 are out
    // of range and fall back to /C51.
    Define(Consumable(20100005).Name("金创药").Grade(3));
    Define(Consumable(20100006).Name("灵药").Grade(7));
    // Pets are coloured by their quality field instead of the grade, and the skill row further
    // down by its value at 605.
    Define(Pet(34100001).Name("灵狐").Quality(6));
    Define(Pet(34100002).Name("野狐").Quality(9));
    Define(Card(22100001).Name("玄晶").Grade(4));
    Define(Skill(38800101).Name("天罡印").Category(27).Set8(605, 2));
    Start();
    EXPECT_EQ(NameOf(PutInBag(0, 20100005)), "/C53|金创药");
    EXPECT_EQ(NameOf(PutInBag(1, 20100006)), "/C51|灵药");
    EXPECT_EQ(NameOf(PutInBag(2, 34100001, ItemRecord(3))), "/C56|灵狐");
    EXPECT_EQ(NameOf(PutInBag(3, 34100002, ItemRecord(3))), "/C51|野狐");
    EXPECT_EQ(NameOf(PutInBag(4, 22100001, ItemRecord(2))), "/C54|玄晶");
    EXPECT_EQ(NameOf(PutInBag(5, 38800101)), "/C52|天罡印");
}

TEST_F(ItemObjects, NamesCutToTheBufferAndNothingIntoNoBuffer) {
    Define(Consumable(20100005).Name("金创药"));
    Start();
    IItem* object = PutInBag(0, 20100005).GetItemObject();
    char name[5] = "xxxx";
    char color[8] = "yyyyyyy";
    // A size of 0 must leave the buffer as it was, without even a terminator; the filler shows
    // whether a byte was touched.
    object->GetNameAndColor(name, 0, color, sizeof color);
    EXPECT_STREQ(name, "xxxx");
    // Five bytes hold two characters of two bytes each and the terminator. The third character
    // would need bytes 5 and 6, so it is dropped as a whole.
    object->GetNameAndColor(name, sizeof name, color, sizeof color);
    EXPECT_EQ(Utf8(name), "金创");
}

TEST_F(ItemObjects, KeepWhatTheirOwnersAskThemToKeep) {
    Define(Card(22120001));
    Define(Card(22130001));
    Define(Pet(34100001).Set16(621, 9));
    Define(Consumable(20300001).Type(':').Casts(30000101));
    Define(Skill(30000101).Set32(225, 15));
    Start();

    // The ten-thousands digit of a card's id names its grade.
    EXPECT_EQ(ObjectOf<ICardItem>(&PutInBag(0, 22120001))->GetCardGrade(), 2);
    // The digit is not the grade itself: 2213 ends in 3 and gives grade 1, while 2212 above ends
    // in 2 and gives grade 2.
    EXPECT_EQ(ObjectOf<ICardItem>(&PutInBag(1, 22130001))->GetCardGrade(), 1);

    IPetItem& pet = *ObjectOf<IPetItem>(&PutInBag(2, 34100001));
    // A new pet starts in mode 1 and sub-mode 0.
    EXPECT_EQ(pet.GetMode(), 1);
    EXPECT_EQ(pet.GetSubMode(), 0);
    // A valid value is set first and values out of range after it. The pet must keep 2, which
    // shows that 3 and -1 are ignored and neither clamped nor stored.
    pet.SetMode(2);
    pet.SetMode(3);
    pet.SetMode(-1);
    pet.SetSubMode(3);
    // Sub-modes reach one further than modes: 3 is taken and 4 is ignored.
    pet.SetSubMode(4);
    pet.SetTag(77);
    EXPECT_EQ(pet.GetMode(), 2);
    EXPECT_EQ(pet.GetSubMode(), 3);
    EXPECT_EQ(pet.GetTag(), 77);
    // The record's value, or the definition's without one of its own.
    EXPECT_EQ(pet.GetInstanceShort92(), 9);
    // The record's 4 wins over the 9 that the same row gave the pet above.
    EXPECT_EQ(ObjectOf<IPetItem>(&PutInBag(3, 34100001, ItemRecord(3).Set16(92, 4)))->GetInstanceShort92(), 4);

    ISkillItem& skill_item = *ObjectOf<ISkillItem>(&PutInBag(4, 20300001));
    EXPECT_EQ(skill_item.GetSkillId(), 30000101);
    // Starts with the value at 225 of the skill it casts, until SetTag puts another in its place.
    EXPECT_EQ(skill_item.GetTag(), 15);
    skill_item.SetTag(16);
    EXPECT_EQ(skill_item.GetTag(), 16);
}

TEST_F(ItemObjects, EveryClassTellsWhetherItIsBoundAndHasTimeLeft) {
    DefineOneOfEachLayout();
    Start();
    // A put releases what the cell held; each object is asked before its cell is used again.
    int next = 0;
    // The checks below put 26 items into the bag: 16 for binding, 9 for time and one card. The
    // slots wrap after 20, and the last six puts reuse cells 0 to 5.
    const auto slot = [&] { return next++ % 20; };
    const auto bound_states = [&]<class Interface>(int32_t id, Interface*, auto record) {
        std::vector<bool> states;
        states.push_back(ObjectOf<Interface>(&PutInBag(slot(), id, record))->IsBound());
        // Binds a copy, so the record passed in stays unbound.
        IHostItem& bound = PutInBag(slot(), id, decltype(record)(record).Bound());
        states.push_back(ObjectOf<Interface>(&bound)->IsBound());
        // Has no record and lies in no cell. It must count as unbound, and the lambda has to
        // release it itself.
        IHostItem* loose = hub->CreateItem(bound.GetKind(), id);
        states.push_back(ObjectOf<Interface>(loose)->IsBound());
        loose->Release();
        return states;
    };
    // The answers in the order they are gathered: with a plain record, with a bound one, and with
    // none.
    const std::vector<bool> unbound_bound_none = {false, true, false};
    EXPECT_EQ(bound_states(20100005, static_cast<IExpendItem*>(nullptr), ItemRecord()), unbound_bound_none);
    EXPECT_EQ(bound_states(20400001, static_cast<IBaseItem*>(nullptr), ItemRecord()), unbound_bound_none);
    EXPECT_EQ(bound_states(20600001, static_cast<IRideItem*>(nullptr), ItemRecord()), unbound_bound_none);
    EXPECT_EQ(bound_states(20300001, static_cast<ISkillItem*>(nullptr), ItemRecord()), unbound_bound_none);
    // Equipment needs its own kind of record, and cards and pets use the layouts 2 and 3. The
    // bound mark is read correctly from each of them.
    EXPECT_EQ(bound_states(10101001, static_cast<IEquipItem*>(nullptr), EquipRecord()), unbound_bound_none);
    EXPECT_EQ(bound_states(22100001, static_cast<ICardItem*>(nullptr), ItemRecord(2)), unbound_bound_none);
    EXPECT_EQ(bound_states(34100001, static_cast<IPetItem*>(nullptr), ItemRecord(3)), unbound_bound_none);
    EXPECT_EQ(bound_states(35100001, static_cast<IBatRide*>(nullptr), ItemRecord()), unbound_bound_none);

    // Time is left without a record, without a limit, and while seconds are.
    const auto time_left = [&]<class Interface>(int32_t id, Interface*) {
        std::vector<bool> states;
        // No frame runs between the put and the question, so the 5 seconds are still whole when
        // the object is asked.
        for (const ItemRecord& record : {ItemRecord(), ItemRecord().TimeLimit(2, 5), ItemRecord().TimeLimit(2, 0)}) {
            states.push_back(ObjectOf<Interface>(&PutInBag(slot(), id, record))->IsTimeLeft());
        }
        return states;
    };
    const std::vector<bool> none_running_over = {true, true, false};
    EXPECT_EQ(time_left(20100005, static_cast<IExpendItem*>(nullptr)), none_running_over);
    EXPECT_EQ(time_left(20600001, static_cast<IRideItem*>(nullptr)), none_running_over);
    EXPECT_EQ(time_left(20300001, static_cast<ISkillItem*>(nullptr)), none_running_over);

    // A card hands out its records.
    ICardItem& card = *ObjectOf<ICardItem>(&PutInBag(slot(), 22100001, ItemRecord(2).Set8(22, 1).Set8(23, 5)));
    EXPECT_EQ(card.GetDefinition().Id(), 22100001);
    // Checked with ASSERT because the next line reads element 0. The card's record gives the
    // number of attributes at 22 and the id of the first at 23.
    ASSERT_EQ(card.GetInstanceData().Attributes().size(), 1);
    EXPECT_EQ(card.GetInstanceData().Attributes()[0].id, 5);
}

TEST_F(ItemObjects, BindsOnUseUntilBound) {
    // Binding on use is asked for at 582 in a consumable's row, but at 769 in the longer row of
    // equipment.
    Define(Consumable(20100005).Set8(582, 1));
    Define(Equipment(10101001).Set8(769, 1));
    Start();
    EXPECT_TRUE(PutInBag(0, 20100005).GetItemObject()->BindsOnUse());
    EXPECT_FALSE(PutInBag(1, 20100005, ItemRecord().Bound()).GetItemObject()->BindsOnUse());
    EXPECT_TRUE(PutInBag(2, 10101001, EquipRecord()).GetItemObject()->BindsOnUse());
    // The row's setting alone is not enough: without a record the answer is no.
    IHostItem* unrecorded = hub->CreateItem(ItemKind::kConsumable, 20100005);
    EXPECT_FALSE(unrecorded->GetItemObject()->BindsOnUse());
    unrecorded->Release();
}

}  // namespace
}  // namespace orvandel
