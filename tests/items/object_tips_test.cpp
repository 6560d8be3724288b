/*
 * Checks the exact tooltip texts of cards, flying mounts, consumables and references, colour codes
 * and line breaks included. Each test defines its rows, starts the client, and then asks an item
 * for its text. Service values such as the sell price can change between two tips of one test.
 * Texts arrive in GBK and are compared as UTF-8.
 */
#include <string>

#include "host/services/item_partners.h"
#include "host/services/trade.h"
#include "sdk/modules/items.h"
#include "tests/kit/item_test.h"

namespace orvandel {
namespace {

class ObjectTips : public ItemTest {
protected:
    // Keeps a null text apart from an empty one, and copies the text, so a later call cannot
    // change a tip already taken.
    std::string TipOf(IHostItem& item, bool single_line = false) {
        const char* text = item.GetItemObject()->GetTipText(nullptr, single_line, 0);
        return text ? Utf8(text) : "(null)";
    }
};

TEST_F(ObjectTips, ACardShowsItsAttributesAndPartsAndKeepsTheShownAttribute) {
    Card card_row = Card(22100001)
                        .Name("玄晶")
                        .Grade(2)
                        .SetAttribute(592, 15, 100)
                        .SetAttribute(596, -1, 5)
                        .SetAttribute(600, 3, 7, 2)
                        .Set8(604, 0)
                        .Set8(605, 5)
                        .Set8(606, 18)
                        .Set8(607, -1)
                        .Set8(608, 3);
    // Zero names a part, 武器, so a byte left at 0 would add it to the list; the unused part fields
    // up to 622 need -1.
    for (size_t unused = 609; unused < 623; ++unused) card_row.Set8(unused, -1);
    Define(card_row);
    Start();
    IHostItem& card = PutInBag(0, 22100001, ItemRecord(2));
    const std::string tip = TipOf(card);
    EXPECT_THAT(tip, StartsWith("/T1/C61玄晶/C51\n/T0"));
    EXPECT_THAT(tip, HasSubstr("+440"));
    EXPECT_THAT(tip, HasSubstr("+7%"));
    // The definition keeps attribute 14.
    EXPECT_EQ(card.GetDefinition().I8(592), 14);
    // The row went in with 15 and 100; after the tip the definition reads 14 and the same 440 that
    // the tip shows.
    EXPECT_EQ(card.GetDefinition().U16(594), 440);
    // Parts 0, 5 and 18 share a row, and 3 begins the next; -1 is no part.
    EXPECT_THAT(tip, HasSubstr("，"));
    // The heading's six characters take twelve bytes in GBK, so twelve spaces put the second row
    // under the first part.
    EXPECT_THAT(tip, HasSubstr("可镶嵌部位：武器，鞋子，头部装饰\n" + std::string(12, ' ') + "护腕\n"));
}

// Grades 1 and 2 put /C51 and /C61 before the name. Grade 5 has no colour, so the name follows /T1
// directly.
TEST_F(ObjectTips, ACardWithAnUnknownGradeEndsItsTitleInTheFirstColour) {
    Define(Card(22100001).Name("玄晶").Grade(5));
    Start();
    EXPECT_THAT(TipOf(PutInBag(0, 22100001, ItemRecord(2))), StartsWith("/T1玄晶/C51\n/T0"));
}

TEST_F(ObjectTips, ACardEndsWithItsPriceCountAndNotice) {
    Card row = Card(22100001).Name("玄晶").Grade(1).Set8(569, 1).Set8(572, 1).Set32(577, 300).SetText(44, "坚硬");
    for (size_t part = 604; part < 623; ++part) row.Set8(part, -1);
    Define(row);
    // The count comes from this service and not from the bag, which holds a single card when 4 is
    // shown.
    client.Get<host::ItemCounts>().own_count = 4;
    Start();
    const std::string ending = "\n/C56计数：4\n/C56右键点击装备进行镶嵌";
    EXPECT_EQ(TipOf(PutInBag(0, 22100001, ItemRecord(2))),
              "/T1/C51玄晶/C51\n/T0镶嵌物品\n/T0拾取后绑定\n拆除后消失\n\n说明：坚硬\n/C51出售价格：300 银两" + ending);
    // The trade's price goes first, and ends its line.
    client.Get<host::TradeNpcSystem>().sell_price = 120;
    // `ending` begins with a line break of its own, so the added one leaves an empty line before
    // the count.
    EXPECT_THAT(TipOf(PutInBag(1, 22100001, ItemRecord(2).Bound())),
                testing::EndsWith("/T0已绑定\n拆除后消失\n\n说明：坚硬\n/C51出售价格：120 银两\n" + ending));
}

TEST_F(ObjectTips, ACardWithoutDefinitionHasNoTooltip) {
    Define(Card(22100001));
    Start();
    IHostItem& card = PutInBag(0, 22100001, ItemRecord(2));
    card.SetDefinition({}, 0);
    EXPECT_EQ(TipOf(card), "(null)");
}

TEST_F(ObjectTips, AFlyingMountNeedsItsRowAndTheRideSystem) {
    Define(FlyingMount(35100001).Name("云鹤").Quality(3));
    client.LeaveOut(keys::kBattleRideSystem);
    Start();
    IHostItem& mount = PutInBag(0, 35100001);
    EXPECT_EQ(TipOf(mount), "Menagerie2.PetSystemLogic");
}

TEST_F(ObjectTips, AFlyingMountListsWhatItMayNotDoOnOneLineIfAsked) {
    Define(FlyingMount(35100001).Name("云鹤").Quality(3).Set8(556, 1).Set8(557, 1).Set8(560, 1).Set8(561, 1));
    Start();
    IHostItem& mount = PutInBag(0, 35100001, ItemRecord().Bound().Set16(31, 12));
    // On one line, ';' stands where rows would break. The 12 is the 16-bit value at offset 31 of
    // the record.
    EXPECT_EQ(TipOf(mount, true), "/T1/C53云鹤·飞骑;不可出售，不可丢弃;已绑定;到期可续费;战骑等级   12");
}

TEST_F(ObjectTips, AMaterialDescribesItsValuesAndLevels) {
    Define(Consumable(20700001)
               .Name("精铁")
               .Type('7', -1)
               .Grade(3)
               .Levels(30, 0)
               .Set16(577, 5)
               .SetText(60, "炼器所用")
               .Set8(580, 1));
    Start();
    // Below the required 30, the case in which the requirement is expected in /C57.
    player.attributes[ActorAttribute::kLevel] = 10;
    IHostItem& material = PutInBag(0, 20700001);
    EXPECT_EQ(TipOf(material), "/T1/C62精铁/C51\n/T0\n效果数值：5\n/C57等级需求：30\n/C51\n/C56“炼器所用”/C51");
}

TEST_F(ObjectTips, AConsumableAlsoAnswersIntoTheRequest) {
    Define(Consumable(20100005).Name("金创药"));
    Start();
    // Never put in a container, so the test itself must release it.
    IHostItem* item = hub->CreateItem(ItemKind::kConsumable, 20100005);
    TipRequest request;
    const char* text = item->GetItemObject()->GetTipText(&request, false, 0);
    ASSERT_NE(text, nullptr);
    EXPECT_THAT(Utf8(text), HasSubstr("金创药"));
    EXPECT_STREQ(request.text, text);
    item->SetDefinition({}, 0);
    EXPECT_EQ(item->GetItemObject()->GetTipText(&request, false, 0), nullptr);
    item->Release();
}

TEST_F(ObjectTips, AReferenceAsksItsTargetWithoutTheRequest) {
    Define(Consumable(20700001).Name("精铁").Type('7', -1).Set8(580, 1));
    Start();
    IHostItem& material = PutInBag(0, 20700001);
    ASSERT_TRUE(hub->PutItemReference(ContainerId::kBag, 0, 0, ContainerId{1300}, 0, 0));
    TipRequest request;
    const char* text = ItemAt({ContainerId{1300}, 0})->GetItemObject()->GetTipText(&request, false, 0);
    // The reference was handed a request, yet must give the text that the material gives for a
    // null one.
    EXPECT_EQ(Utf8(text), TipOf(material));
}

}  // namespace
}  // namespace orvandel
