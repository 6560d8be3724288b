/*
 * Turns the packed bytes of a server's character record into a RoleEntry. PlainFields reads the
 * fixed fields, AsNewRole adds the appearance looked up in the role tables, and AsListedRole adds
 * model, score and worn items on top. IsListable judges a record by PlainFields alone, so it needs
 * no tables.
 */
#include "login/roles/role_records.h"

#include "framework/numbers.h"
#include "framework/text.h"

namespace orvandel::login {
namespace {

class WornItem {
public:
    static constexpr size_t kSize = 319;

    explicit WornItem(ByteView bytes) : bytes_(bytes) {}

    int32_t Id() const { return bytes_.I32(8); }
    int32_t Value() const { return bytes_.I8(29); }
    // The time at 187 counts only when byte 186 is set; then 0 or less means expired.
    bool HasExpired() const { return bytes_.U8(186) != 0 && bytes_.I32(187) <= 0; }

private:
    ByteView bytes_;
};

}  // namespace

RoleEntry ServerRoleRecord::AsNewRole(const RoleTables& tables) const {
    RoleEntry role = PlainFields();
    // The lookup counts from 0 and gives -1 for an unknown number, so the role stores a choice
    // from 1, or 0 when the table has none.
    role.appearance = tables.FindAppearanceIndex({role.gender, role.profession}, bytes_.I32(51)) + 1;
    return role;
}

RoleEntry ServerRoleRecord::AsListedRole(const RoleTables& tables) const {
    RoleEntry role = AsNewRole(tables);
    role.model_value = bytes_.I16(6120);
    role.score = bytes_.I32(6128);
    role.gm_power = bytes_.U8(6145);

    const auto items = bytes_.Entries<WornItem>(59, bytes_.I32(55), kRoleItemSlots);
    for (int slot = 0; slot < items.size(); ++slot) {
        // An expired item leaves its slot untouched; the items behind it keep their own slot
        // numbers.
        if (items[slot].HasExpired()) continue;
        role.item_ids[slot] = items[slot].Id();
        role.item_values[slot] = items[slot].Value();
    }
    return role;
}

bool ServerRoleRecord::IsListable() const {
    const RoleEntry role = PlainFields();
    const uint64_t id = JoinHalves(role.id_low, role.id_high);
    return role.name[0] != '\0' && id != 0 && id != UINT64_MAX && role.selection_key > 0 && role.level > 0 &&
           IsGender(role.gender);
}

RoleEntry ServerRoleRecord::PlainFields() const {
    RoleEntry role;
    CopyText(role.name, bytes_.Text(0, sizeof role.name));
    role.id_low = bytes_.U32(32);
    role.id_high = bytes_.U32(36);
    role.server_value = bytes_.I32(40);
    role.home_zone = bytes_.I8(44);
    role.current_zone = bytes_.I8(45);
    role.level = bytes_.I16(46);
    role.profession = bytes_.I8(48);
    role.gender = bytes_.I8(49);
    role.selection_key = bytes_.I32(6124);
    role.map_id = bytes_.U16(6142);
    role.weapon_set = bytes_.U8(6144);
    return role;
}

}  // namespace orvandel::login
