/*
 * Checks the exact tooltip text that GetTipText gives for magic treasures, materials and spirits.
 * Rows are defined first, then Start is called, and only then are items made through the hub.
 * TipOf makes an item, gives it a record if there is one, copies the text and releases the item.
 * The expected strings carry colour codes and runs of spaces whose lengths follow from the byte
 * widths of the texts beside them.
 */
#include <cstring>
#include <string>

#include "sdk/modules/items.h"
#include "tests/kit/item_test.h"

namespace orvandel {
namespace {

/// A levelled magic treasure of a family whose ids end in three digits of level: this one is level 12.
constexpr int32_t kTreasure = 34900012;

// Padding is counted in bytes of the game's own text, where each of these Chinese characters takes
// two, not in bytes of the UTF-8 literals here.
std::string Spaces(size_t count) {
    return std::string(count, ' ');
}

/// The tooltips that the generic item writes itself: plain consumables and the magic-treasure family.
class GenericItemTips : public ItemTest {
protected:
    // The two bracketed answers keep a missing item and a null text apart from a text that is
    // merely empty. The text is copied before the release, so the result does not depend on the
    // item's lifetime.
    std::string TipOf(ItemKind kind, int32_t id, ByteView record = {}) {
        IHostItem* item = hub->CreateItem(kind, id);
        if (!item) return "(no item)";
        if (record) item->SetInstanceRecord(record);
        const char* text = item->GetItemObject()->GetTipText(nullptr, false, 0);
        std::string tip = text ? Utf8(text) : "(null)";
        item->Release();
        return tip;
    }
};

TEST_F(GenericItemTips, ATreasureAtItsHighestLevelShowsTheLevelInColour) {
    // The id ends in 012 and field 45 is 12 too, so there is no next level to describe.
    Define(Skill(kTreasure).Name("天罡").Category(27).Set8(45, 12).SetText(247, "护体"));
    Start();
    // Name and level take 4 and 6 bytes of the title's 24.
    EXPECT_EQ(TipOf(ItemKind::kTrumpSkill, kTreasure),
              "/C61/T1天罡/C51" + Spaces(14) + "/C56等级12/T0/C51\n/C10护体/C51");
}

TEST_F(GenericItemTips, ATreasureBelowItsHighestLevelShowsTheNextOne) {
    Define(Skill(kTreasure).Name("天罡").Category(27).Set8(45, 20).SetText(247, "护体"));
    // The next level is the row whose id is one higher, 34900013 here.
    resource_tables.trump_definitions.AddRow(Skill(kTreasure + 1).SetText(247, "金身"));
    Start();
    EXPECT_EQ(TipOf(ItemKind::kTrumpSkill, kTreasure), "/C61/T1天罡" + Spaces(14) + "等级12/T0/C51\n/C10护体/C51" +
                                                           Spaces(32) + "\n/C56下一等级/C51\n/C10金身/C51");
}

TEST_F(GenericItemTips, ATreasureListsItsCostsBesideItsDuration) {
    Define(Consumable(20100005).Name("灵石"));
    // The id ends in 105, which is level 5. That is below the 9 of field 45, but there is no row
    // 30000106, so no next level is written.
    Define(Skill(30000105)
               .Name("破军")
               .Set8(45, 9)
               .Set8(216, 2)
               .Set16(199, 50)
               .Set16(197, 30)
               .Set8(153, 5)
               .Set32(154, 7)
               .Set16(220, 15)
               .Consumes(20100005)
               .Set16(178, 1)
               .Set16(184, 71));
    Start();
    // The duration ends at byte 32 of its line: 10 bytes of cost, 13 spaces and 9 bytes of
    // duration.
    EXPECT_EQ(TipOf(ItemKind::kTrumpActiveSkill, 30000105),
              "/C61/T1破军" + Spaces(15) + "等级5/T0/C51\n/C56【防御类】/C51\n消耗生命50" + Spaces(13) +
                  "持续2分钟\n消耗法力30\n7点法宝灵力\n施放时间1秒\n消耗灵石\n/C10/C51");
}

TEST_F(GenericItemTips, ATreasureColumnMayStandAlone) {
    // A passive skill of a short duration, and one that is always active.
    Define(Skill(30000101).Name("甲").Set16(178, 1).Set16(184, 70));
    // With neither 178 nor 184 set the skill counts as always active. The left column is empty, so
    // 24 spaces stand before 8 bytes of text.
    Define(Skill(30000201).Name("乙"));
    Start();
    EXPECT_THAT(TipOf(ItemKind::kTrumpPassiveSkill, 30000101), HasSubstr("\n被动技能" + Spaces(20) + "瞬间\n"));
    EXPECT_THAT(TipOf(ItemKind::kTrumpPassiveSkill, 30000201), HasSubstr("\n" + Spaces(24) + "持续生效\n"));
}

TEST_F(GenericItemTips, AMaterialShowsItsBindingTypeValuesAndSale) {
    Define(Consumable(20100005).Name("金创药").Type(':', 7).BindMode(1).SubKey(7).Set16(577, -1));
    Start();
    EXPECT_EQ(TipOf(ItemKind::kMaterial, 20100005),
              "/T1/C51金创药/C51\n/T0拾取后绑定\n\n" + Utf8(hub->GetItemTypeText(7)) + "\n附加数值：7\n\n不可出售");
    // A bound record replaces the line that tells when the item would bind.
    EXPECT_THAT(TipOf(ItemKind::kMaterial, 20100005, ItemRecord().Bound()), HasSubstr("/T0已绑定\n"));
}

TEST_F(GenericItemTips, ASpiritAnswersIntoTheRequestWhetherItHasARecord) {
    constexpr int kSpiritSubtype = 221;
    Define(Consumable(20900001).Name("灵").Type('S', kSpiritSubtype));
    Define(Consumable(20900002).Name("魄").Type('S', 1));
    Start();
    const auto answer = [&](int32_t id, ByteView record) {
        IHostItem* item = hub->CreateItem(ItemKind::kSpirit, id);
        if (record) item->SetInstanceRecord(record);
        TipRequest request;
        // A value that neither expected answer uses, so finding it afterwards proves that the
        // request was not written to.
        request.SetOutputWord(-5);
        EXPECT_NE(item->GetItemObject()->GetTipText(&request, false, 0), nullptr);
        // Without a request the answer goes nowhere.
        EXPECT_NE(item->GetItemObject()->GetTipText(nullptr, false, 0), nullptr);
        item->Release();
        int32_t word = 0;
        std::memcpy(&word, &request.flag_a, sizeof word);
        return word;
    };
    EXPECT_EQ(answer(20900001, ItemRecord()), 200);
    EXPECT_EQ(answer(20900001, {}), 0);
    // Another spirit is described plainly, and leaves the request alone.
    EXPECT_EQ(answer(20900002, ItemRecord()), -5);
}

TEST_F(GenericItemTips, WithoutADefinitionTheTextsAreEmpty) {
    Define(Consumable(20100001));
    Define(Skill(30000101));
    Start();
    IHostItem* item = hub->CreateItem(ItemKind::kMaterial, 20100005);
    ASSERT_NE(item, nullptr);
    // Takes off whatever definition the hub attached for an id that has no row of its own.
    item->SetDefinition({}, 0);
    EXPECT_STREQ(item->GetItemObject()->GetTipText(nullptr, false, 0), "");
    item->Release();
    // An empty string here also shows that the item was made and its text was not null, since
    // TipOf would name either case.
    EXPECT_EQ(TipOf(ItemKind::kTrumpSkill, 38800101), "");
}

}  // namespace
}  // namespace orvandel
