/*
 * Checks that one main player record feeds two modules, the reserve container and the reputation
 * system. SetUp fills the tables before it starts the modules and then builds the record; Deliver
 * sets the reserve's bytes, hands the record to the service and sends the message that makes the
 * client read it.
 */
#include "host/services/data_tables.h"
#include "host/services/player_records.h"
#include "sdk/modules/hp_mp_container.h"
#include "sdk/modules/reputation_system.h"
#include "tests/kit/item_test.h"

namespace orvandel {
namespace {

constexpr int32_t kBeadId = 20500001;
constexpr int kBeadSlot = 4;
constexpr int kGuild = 7;

// Where the main player record keeps the bag, the reserve and the reputations.
constexpr size_t kBagRecordsAt = 842 + 9;
// A flag and the bag slot of the active bead, one byte each and side by side.
constexpr size_t kReserveActiveAt = 103591;
constexpr size_t kReserveSlotAt = 103592;
constexpr size_t kReputationsAt = 111189;

/// The record that the hub takes from the record service when the main player's message arrives: the bag holds a
/// bead whose player life reserve is 400 of 900, and the guild's reputation is 350.
class MainPlayerRecordOfTheCharacter : public ItemTest {
protected:
    void SetUp() override {
        Define(Consumable(kBeadId).Name("续命珠").Type(':', 262));
        resource_tables.TableAt(108).AddRow(Bytes(32).Set32(0, kBeadId).Set8(28, 2));
        Bytes reputation(1584);
        // The reputation's thresholds lie 36 bytes apart from 1368 on, so the 350 in the record is
        // above both 100 and 300.
        reputation.Set32(0, kGuild).SetText(4, "商会").Set32(1368 + 36, 100).Set32(1368 + 72, 300);
        client.Get<host::RecordLoader>().TableAt("ResBin\\Vorn\\drav_reputation.bin").AddRow(reputation);
        Start({"CreateHpMpContainer", "CreateReputationSystem"});
        reserve = client.Find(keys::kHpMpContainer);
        reputations = client.Find(keys::kReputationSystem);

        record.assign(111600, 0);
        const WritableBytes bytes(record);
        bytes.Set8(842, 1);
        bytes.SetBytes(kBagRecordsAt, ItemRecord().ItemId(kBeadId).Slot(kBeadSlot));
        bytes.Set32(kBagRecordsAt + 43, 400);
        bytes.Set32(kBagRecordsAt + 47, 900);
        bytes.Set32(kReputationsAt + 4 * kGuild, 350);
    }

    void Deliver(bool reserve_active) {
        const WritableBytes bytes(record);
        bytes.Set8(kReserveActiveAt, reserve_active ? 1 : 0);
        bytes.Set8(kReserveSlotAt, kBeadSlot);
        // The message itself is empty, so the service must hold the new record before it is
        // delivered.
        client.Get<host::PlayerRecords>().record = record;
        client.Deliver(MessageId::kMainPlayer, {});
    }

    IHpMpContainer* reserve = nullptr;
    IReputationSystem* reputations = nullptr;
    std::vector<uint8_t> record;
};

TEST_F(MainPlayerRecordOfTheCharacter, ActivatesTheReserveAndSetsTheReputations) {
    Deliver(true);
    EXPECT_TRUE(reserve->IsActive());
    EXPECT_EQ(reserve->GetActiveBagSlot(), kBeadSlot);
    EXPECT_EQ(reserve->GetReserveValue(ReserveCode::kPlayerHp), 400);
    EXPECT_EQ(ItemAt(BagCell(kBeadSlot))->GetAttribute(ItemAttribute::kLinkCount), 1);
    EXPECT_EQ(reputations->GetValue(kGuild), 350);
    // The values are indexed by reputation id, 4 bytes each in the record; the untouched neighbour
    // shows that 350 landed at id 7 alone.
    EXPECT_EQ((*reputations->GetValues())[kGuild + 1], 0);

    Deliver(false);
    EXPECT_FALSE(reserve->IsActive()) << "a record without an active bead puts it away";
    EXPECT_EQ(ItemAt({ContainerId::kReserve, 0}), nullptr);
}

}  // namespace
}  // namespace orvandel
