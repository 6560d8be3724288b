/*
 * Keeps the player's equipment presets and the preview in which one is viewed, edited, saved and
 * put on. The preview container holds copies of items, tied to the real ones by guid; LoadPreview
 * fills it from a preset, StorePreview reads it back into one, and RefreshAvatar dresses the
 * preview's figure from it. Cell hooks and script functions drive these steps, and requests leave
 * through one packet buffer that is written and sent before it is used again. OnAllModulesCreated
 * has to run first, since it binds the services, numbers the presets and sizes that buffer. The
 * remembered placement and rename link a request to the server reply that completes it.
 */
#include "character/presets/equip_suit_system.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "equipment/shared/equip_requests.h"
#include "framework/format.h"
#include "framework/hidden_text.h"
#include "framework/log.h"
#include "framework/lookup.h"
#include "framework/numbers.h"
#include "sdk/client/actors.h"
#include "sdk/client/data_tables.h"
#include "sdk/client/hook_records.h"
#include "sdk/client/image.h"
#include "sdk/client/item_system.h"
#include "sdk/client/network.h"
#include "sdk/client/resource_module.h"
#include "sdk/client/scene.h"
#include "sdk/client/sprites.h"
#include "sdk/ids/client_states.h"
#include "sdk/ids/events.h"
#include "sdk/ids/messages.h"
#include "sdk/ids/module_keys.h"
#include "sdk/modules/equip_other.h"
#include "sdk/modules/haversack.h"
#include "sdk/modules/items.h"
#include "sdk/records/instance.h"

namespace orvandel::character {
namespace {

constexpr char kSource[] = "EquipSuitSystem";
// Passed with kSource to the checks in OnAllModulesCreated; a fixed number that does not follow
// where the check stands here.
constexpr int kTablesLine = 133;
constexpr int kFrameOffsetLine = 136;
constexpr int kSpritesLine = 139;
constexpr int kPlacementCheckLine = 142;
constexpr int kAvatarViewLine = 145;

// Its cell number is the wear position, so cell 3 holds the piece for position 3.
constexpr ContainerId kPreviewContainer{67};
// Its slot number is the preset index.
constexpr ContainerId kPresetBar{69};
/// Where a preview item dropped onto the bag goes, besides the bag itself.
constexpr ContainerId kBagWindow{1001};
// StorePreview, LoadPreview and RefreshAvatar stop at this many positions, whatever the size of
// the container.
constexpr int kPositions = SuitPreset::kMaxItems;
// Shortcut keys run from 0 to 31; a key outside that range finds no preset.
constexpr int kShortcutCells = 32;

// The preset requests, in the item message, and the server's list in its reply.
constexpr size_t kPacketSize = 15210;
// The command takes four bytes, 3 to 6, so the count follows at 7 and the first record at 8.
// OnItemReply also uses kListCountAt as the least length of a reply.
constexpr size_t kReplyCommandAt = 3;
constexpr size_t kListCountAt = 7;
constexpr size_t kListAt = 8;
// Counted in bytes, so a name in a multi-byte encoding gets fewer characters.
constexpr int kMaxRenameBytes = 16;

// OnEquipOpReply reacts to replies with this code and passes the rest on.
constexpr equipment::EquipOpCode kItemCheck = equipment::EquipOpCode::kPresetItemCheck;

// The preview's figure.
constexpr int32_t kAvatarKind = 2;
constexpr int32_t kAvatarTemplate = 1001;
// The ring image starts this far left of and above the figure's feet.
constexpr int32_t kBaseImageOffset = 27;
/// While the client is in this state, the preview's figure is not drawn.
constexpr const char* kNoPreviewState = states::kRoleSelection;

// The preset cells.
constexpr HiddenText kSelectionFramePath = "res/uires/suit/Select.spr"_hidden;
constexpr HiddenText kLabelPath = "res/uires/suit/SuitLabel.gsa"_hidden;
constexpr Color kFrameColor = 0xffffffff;
// A name of exactly 17 bytes is still drawn in the cell, while the tooltip gives the number alone
// from that length on.
constexpr int kMaxDrawnName = 17;
// Just the width and height are used; OnCellDraw works out the place for each cell.
constexpr Rect kNameBox{0, 0, 24, 12};
constexpr TextStyle kNameStyle{12, 0xffffffff, TextAlign::kLeft};

// The arguments are number, name, number, and must stay in that order in the Format call of
// OnTooltip.
constexpr HiddenText kNamedTip = "/C03套装%d：%s/C00\n点击切换到套装%d"_hidden;
constexpr HiddenText kNumberedTip = "/C03套装%d/C00\n点击切换到套装%d"_hidden;
constexpr HiddenText kItemTip = "%s"_hidden;
constexpr HiddenText kRenameFormat = "%s"_hidden;

/// The instance record that a copy in the preview takes over, and the fields of one made up for an item that the
/// player no longer has: where it is worn, which item it is, one unit, and bound.
constexpr size_t kRecordSize = 299;
// One byte for the slot, four for the item id from 10 to 13, then one byte each for the count and
// the bound mark.
constexpr size_t kRecordSlotAt = 8;
constexpr size_t kRecordItemIdAt = 10;
constexpr size_t kRecordCountAt = 14;
constexpr size_t kRecordBoundAt = 15;
/// Set in a record whose item the preview's figure wears.
constexpr size_t kRecordShownAt = 24;
// The selection frame plays at full size, on the lowest layer, for ever.
constexpr int32_t kFrameScale = 100;
constexpr int32_t kFrameLayer = 0;
constexpr int32_t kFrameLoops = -1;
constexpr HiddenText kPresetChosenAction = "SuitPresetChosen"_hidden;

// Indexes come from scripts, cells and server replies, while Select, StorePreview, SendSave and
// Equip index presets_ without a test. Callers check here first.
bool IsPreset(int index) {
    return index >= 0 && index < CEquipSuitSystem::kPresets;
}

// Gives null for an empty cell, for an item without an object and for an object that is not
// equipment, so one test on the result covers all three.
IEquipItem* EquipOf(IHostItem* item) {
    return item ? dynamic_cast<IEquipItem*>(item->GetItemObject()) : nullptr;
}

}  // namespace

// Both a main player message and a map change drop the figure, and the next RefreshAvatar makes a
// new one. Replies to item requests and to the placement check arrive as separate server messages.
EventMapDesc CEquipSuitSystem::EventMap() {
    static constexpr EventMapEntry kRows[] = {
        On<&CEquipSuitSystem::OnAllModulesCreated>(events::kAllModulesCreated),
        On<&CEquipSuitSystem::OnShutdown>(events::kModuleShutdown),
        On<&CEquipSuitSystem::OnItemReply>(events::ServerMessage(MessageId::kItem)),
        On<&CEquipSuitSystem::OnForgetAvatar>(events::ServerMessage(MessageId::kMainPlayer)),
        On<&CEquipSuitSystem::OnForgetAvatar>(events::kMapChanged),
        On<&Ignore>(events::kSceneNotice),
        On<&CEquipSuitSystem::OnEquipOpReply>(events::ServerMessage(MessageId::kEquipOp)),
        On<&CEquipSuitSystem::OnContainerChanged>(events::kContainerChanged),
        On<&CEquipSuitSystem::OnItemExpired>(events::kItemExpired),
    };
    return {kRows};
}

void CEquipSuitSystem::OnAllModulesCreated() {
    IClientKernel* kernel = Kernel();
    Services& s = services_;
    s.ui = Ui::Bind(kernel);
    s.net = Find(kernel, keys::kNetEngine);
    s.display = Find(kernel, keys::kResourceModule);
    s.actors = FindNested(RegistryOf(kernel), keys::kActorMgr);
    s.hub = Find(kernel, keys::kHaversack);
    // The containers are reached through the hub, so without it Container returns null and the
    // methods below see empty containers.
    s.item_system = s.hub ? s.hub->GetItemSystem() : nullptr;
    s.time = Find(kernel, keys::kSync);
    s.placement_check = Find(kernel, keys::kEquipOther);
    s.sprites = Find(kernel, keys::kSprites);
    s.frame_offset = Find(kernel, keys::kFrameOffset);
    s.avatar_view = Find(kernel, keys::kAvatarView);
    s.tables = Find(kernel, keys::kResourceMgr);
    // These checks do not replace the null tests: sprites, frame offset, placement check and
    // avatar view are tested again where they are used.
    SoftAssert(kernel, s.tables != nullptr, {kSource, kTablesLine});
    SoftAssert(kernel, s.frame_offset != nullptr, {kSource, kFrameOffsetLine});
    SoftAssert(kernel, s.sprites != nullptr, {kSource, kSpritesLine});
    SoftAssert(kernel, s.placement_check != nullptr, {kSource, kPlacementCheckLine});
    SoftAssert(kernel, s.avatar_view != nullptr, {kSource, kAvatarViewLine});

    // Drawing is limited to its two containers at registration. The move, state, use, press and
    // tooltip handlers are called for other containers too, so they compare the container
    // themselves and pass on what is not theirs.
    static constexpr HookEntry kHooks[] = {
        Hook<&CEquipSuitSystem::OnCellMove>(HookId::kCellMove),
        Hook<&CEquipSuitSystem::OnCellDraw>(HookId::kCellDraw).Only(ContainerId::kShortcutBar),
        Hook<&CEquipSuitSystem::OnCellDraw>(HookId::kCellDraw).Only(kPresetBar),
        Hook<&CEquipSuitSystem::OnCellState>(HookId::kCellState),
        Hook<&CEquipSuitSystem::OnCellUse>(HookId::kCellUse),
        Hook<&CEquipSuitSystem::OnCellPress>(HookId::kCellClick),
        // A tooltip call without a record is taken too, though there is no text to fill.
        HookWithoutRecord<kHandled, &CEquipSuitSystem::OnTooltip>(HookId::kCellTooltip),
        Hook<&CEquipSuitSystem::OnDrawPreview>(HookId::kWindowMessage).Only(DrawKind::kPresetPreview),
    };
    // Scripts call the methods by these names, so a name changed here has to change in the scripts
    // as well.
    static constexpr LuaFunctionEntry kFunctions[] = {
        Lua<&CEquipSuitSystem::LuaSetOption>("lua_Suit_SetOption"_hidden),
        Lua<&CEquipSuitSystem::LuaSelectPreset>("lua_Suit_SelectPreset"_hidden),
        Lua<&CEquipSuitSystem::LuaSaveAndEquipPreset>("lua_Suit_SaveAndEquipPreset"_hidden),
        Lua<&CEquipSuitSystem::LuaSavePreset>("lua_Suit_SavePreset"_hidden),
        Lua<&CEquipSuitSystem::LuaCopyEquipmentToPreview>("lua_Suit_CopyEquipmentToPreview"_hidden),
        Lua<&CEquipSuitSystem::LuaClearPreview>("lua_Suit_ClearPreview"_hidden),
        Lua<&CEquipSuitSystem::LuaRenamePreset>("lua_Suit_RenamePreset"_hidden),
        Lua<&CEquipSuitSystem::LuaSetPreviewAngle>("lua_Suit_SetPreviewAngle"_hidden),
        Lua<&CEquipSuitSystem::LuaSelectAndEquipPreset>("lua_Suit_SelectAndEquipPreset"_hidden),
    };
    RegisterHooks(s.ui.script_host, GetId(), kHooks);
    RegisterLuaFunctions(s.ui.script_host, GetId(), kFunctions);

    // FindPresetByKey returns the index stored in the preset, not its place in the array, so the
    // two must agree before any key is looked up. A server list may leave presets out and cannot
    // be relied on for this.
    for (int index = 0; index < kPresets; ++index) presets_[static_cast<size_t>(index)].index = index;
    // Sized once at the full request length; the send methods write into it without growing it.
    packet_.assign(kPacketSize, 0);
    if (s.sprites)
        selection_frame_.reset(
            s.sprites->CreateSprite(kSelectionFramePath, kFrameColor, kFrameScale, kFrameLayer, kFrameLoops));
    label_ = CreateImage(s.display, kLabelPath);
}

// The hooks are taken off first, then the images that OnCellDraw uses are released.
void CEquipSuitSystem::OnShutdown() {
    if (services_.ui.script_host) services_.ui.script_host->UnregisterHooks(GetId());
    label_.reset();
    selection_frame_.reset();
}

IItemContainer* CEquipSuitSystem::Container(ContainerId id) const {
    return services_.item_system ? services_.item_system->GetContainer(id) : nullptr;
}

IItemContainer* CEquipSuitSystem::Preview() const {
    return Container(kPreviewContainer);
}

// Searches worn items as well as the bag; the null pointers mean that the place is not wanted.
bool CEquipSuitSystem::HasItemById(uint64_t guid) {
    return FindItemById(guid, nullptr, nullptr, nullptr, true);
}

// Goes through the worn items and then the bag, and stops at the first match. With
// search_equipment false, worn items are left out, which is how Equip passes over pieces already
// on the player. The output pointers may be null; on a miss they are left untouched, so callers
// must test the result before using them. The owner is always reported as 0.
bool CEquipSuitSystem::FindItemById(uint64_t guid, ContainerId* container, int32_t* owner, int32_t* slot,
                                    bool search_equipment) {
    for (const ContainerId id : {ContainerId::kEquipped, ContainerId::kBag}) {
        if (id == ContainerId::kEquipped && !search_equipment) continue;
        IItemContainer* cells = Container(id);
        const int32_t count = cells ? cells->GetCount() : 0;
        for (int32_t cell = 0; cell < count; ++cell) {
            IHostItem* item = cells->GetItem(cell);
            if (!item || item->GetGuid() != guid) continue;
            if (container) *container = id;
            if (owner) *owner = 0;
            if (slot) *slot = cell;
            return true;
        }
    }
    return false;
}

// Should several presets hold the same key, the one with the lowest index is found.
int CEquipSuitSystem::FindPresetByKey(int key) const {
    if (key < 0 || key >= kShortcutCells) return kNoPreset;
    const auto* const bound = std::ranges::find(presets_, key, &SuitPreset::key);
    return bound == presets_.end() ? kNoPreset : bound->index;
}

// A negative index frees the key, returning every preset that holds it to kNoKey. A valid index
// gives the key to that preset in place of its earlier one. An index past the last preset, or a
// key of 32 or more, changes nothing.
void CEquipSuitSystem::SetPresetKey(int key, int index) {
    if (key >= kShortcutCells) return;
    if (index < 0) {
        for (SuitPreset& preset : presets_) {
            if (preset.key == key) preset.key = SuitPreset::kNoKey;
        }
    } else if (IsPreset(index)) {
        presets_[static_cast<size_t>(index)].key = key;
    }
}

// Returns 1 whether or not the key is bound. The preview is loaded before RefreshAvatar, because
// the figure is dressed from the preview and not from the preset.
int CEquipSuitSystem::EquipPresetByKey(int key) {
    AtBoundary([&] {
        const int index = FindPresetByKey(key);
        if (IsPreset(index)) {
            current_ = index;
            LoadPreview(index);
            RefreshAvatar();
            Equip(index);
        }
        return 0;
    });
    return 1;
}

// Sends the check for the placement that PlaceBagItem remembered last, so that method must have
// run before. Source and slot are cut to one byte each. OnEquipOpReply picks up the answer and
// runs the placement again.
int CEquipSuitSystem::SendItemCheck() {
    return AtBoundary([&] {
        const equipment::EquipOpRequest request = equipment::PresetItemCheck(
            {static_cast<uint8_t>(placement_.source_code), 255, static_cast<uint8_t>(placement_.bag_slot), 1});
        return SendEvent(events::kEquipOpRequest, 6, request.data(), 0, 0);
    });
}

// The index goes to the figure's actor if there is one. The figure is then dressed from the
// present content of the preview; the preset with that index is not loaded.
void CEquipSuitSystem::RefreshPresets(uint8_t index) {
    AtBoundary([&] {
        if (avatar_.actor) avatar_.actor->SetActivePreset(static_cast<int8_t>(index));
        RefreshAvatar();
        return 0;
    });
}

// The value goes to the selection frame, not to the figure, and the result is 1 even when there is
// no frame.
int CEquipSuitSystem::SetPreviewParam(int value) {
    if (selection_frame_) selection_frame_->SetParam(value);
    return 1;
}

// Without a network module the packet is dropped and the caller is not told. The time is filled in
// only if the time module was found.
void CEquipSuitSystem::SendPacket(WritableBytes packet) const {
    if (!services_.net) return;
    Packet message{.id = MessageId::kItem, .buffer = packet};
    if (services_.time) message.time = services_.time->GetTime();
    services_.net->SendPacket(0, message);
}

// Sends the items stored in the preset, not those in the preview, so edits need StorePreview
// first. The preset counts as saved once the request is handed over, without waiting for a reply;
// LuaRenamePreset relies on this to avoid saving it again.
void CEquipSuitSystem::SendSave(int index) {
    SuitPreset& preset = presets_[static_cast<size_t>(index)];
    const WritableBytes packet(packet_.data(), packet_.size());
    WriteSaveRequest(packet, index, preset);
    SendPacket(packet);
    preset.saved = true;
}

void CEquipSuitSystem::SendRename(int index) {
    const WritableBytes packet(packet_.data(), packet_.size());
    WriteRenameRequest(packet, index, ByteView(rename_buffer_.data(), rename_buffer_.size()).Text(0));
    // OnItemReply takes no index from the rename reply and uses this one, together with the name
    // still in rename_buffer_. One rename is remembered at a time.
    renamed_ = index;
    SendPacket(packet);
}

// Sends one request for each piece that lies in the bag and may be worn; pieces already worn, gone
// or refused are skipped and the rest still go out.
void CEquipSuitSystem::Equip(int index) {
    for (const SuitItem& piece : presets_[static_cast<size_t>(index)].items) {
        ContainerId container{};
        int32_t owner = 0;
        int32_t slot = 0;
        if (!FindItemById(piece.guid, &container, &owner, &slot, false)) continue;
        // The search above found the item through item_system, so the pointer is not null here.
        IHostItem* item = services_.item_system->GetCell({container, slot});
        IEquipItem* equip = EquipOf(item);
        // A non-null equip implies a non-null item, so this test has to stay ahead of the
        // attribute read.
        if (!equip || !equip->CanEquip(true, false) || !equip->TestBindFlag90() ||
            item->GetAttribute(ItemAttribute::kLinkCount) != 0) {
            continue;
        }
        const WritableBytes packet(packet_.data(), packet_.size());
        WriteEquipRequest(packet, {container, slot, owner, piece.position, index});
        SendPacket(packet);
    }
}

// Replaces the whole item list of the preset, so an empty preview empties the preset. This changes
// the local preset alone; SendSave has to follow for the server to learn of it.
void CEquipSuitSystem::StorePreview(int index) {
    SuitPreset& preset = presets_[static_cast<size_t>(index)];
    preset.items.clear();
    IItemContainer* preview = Preview();
    const int32_t count = preview ? std::min(preview->GetCount(), kPositions) : 0;
    for (int32_t cell = 0; cell < count; ++cell) {
        IHostItem* item = preview->GetItem(cell);
        if (item && item->GetItemObject()) preset.Put({cell, item->GetId(), item->GetGuid()});
    }
}

// Puts a stand-alone copy in the cell, with the guid and the first 299 record bytes of the real
// item. The guid is what later lets StorePreview name the piece and RefreshPreviewCell find the
// original. The hub is used without a test, so callers check it first.
void CEquipSuitSystem::CopyIntoPreview(int32_t position, IHostItem& item) {
    IItemContainer* preview = Preview();
    Owned<IHostItem> copy(services_.hub->CreateItem(ItemKind::kEquipment, item.GetId()));
    if (!preview || !copy) return;
    copy->SetGuid(item.GetGuid());
    copy->SetInstanceRecord(ByteView(item.GetInstanceRecord()).Sub(0, kRecordSize));
    // The piece that held this position goes before the new copy is put in.
    preview->ClearCell(position);
    // release gives up ownership here; on the early return above, Owned still frees the copy.
    preview->PutItem(position, copy.release(), 1);
}

// Discards what the preview held, unsaved edits included, and rebuilds it from the preset. Pieces
// whose position is out of range or whose item id is not equipment are left out, and the figure is
// not redrawn.
void CEquipSuitSystem::LoadPreview(int index) {
    IItemContainer* preview = Preview();
    if (!preview || !services_.hub) return;
    preview->ClearAll();
    for (const SuitItem& piece : presets_[static_cast<size_t>(index)].items) {
        if (piece.position >= kPositions || services_.hub->GetItemKind(piece.item_id) != ItemKind::kEquipment) {
            continue;
        }
        Owned<IHostItem> copy(services_.hub->CreateItem(ItemKind::kEquipment, piece.item_id));
        if (!copy) continue;
        copy->SetGuid(piece.guid);
        ContainerId container{};
        int32_t slot = 0;
        // Worn items are searched too, so that a piece the player has on shows its present state.
        IHostItem* real = FindItemById(piece.guid, &container, nullptr, &slot, true)
                              ? services_.item_system->GetCell({container, slot})
                              : nullptr;
        std::array<uint8_t, kRecordSize> record{};
        const WritableBytes bytes(record.data(), record.size());
        if (real && ByteView(real->GetInstanceRecord())) {
            bytes.SetBytes(0, ByteView(real->GetInstanceRecord()).Sub(0, record.size()));
        } else {
            // The player no longer has the item, so a minimal record is made up and the other
            // bytes stay zero. That includes the byte at kRecordShownAt, so the piece appears in
            // its cell but RefreshAvatar does not put it on the figure.
            bytes.Set8(kRecordSlotAt, piece.position);
            bytes.Set32(kRecordItemIdAt, piece.item_id);
            bytes.Set8(kRecordCountAt, 1);
            bytes.Set8(kRecordBoundAt, 1);
        }
        copy->SetInstanceRecord(bytes);
        preview->PutItem(piece.position, copy.release(), 1);
    }
}

// Brings a copy up to date with the real item of the same guid. If that item is found neither worn
// nor in the bag, the copy keeps its last record.
void CEquipSuitSystem::RefreshPreviewCell(int32_t position) {
    IItemContainer* preview = Preview();
    IHostItem* copy = preview ? preview->GetItem(position) : nullptr;
    if (!copy || !services_.hub) return;
    for (const ContainerId id : {ContainerId::kEquipped, ContainerId::kBag}) {
        IItemContainer* cells = Container(id);
        const int32_t count = cells ? cells->GetCount() : 0;
        for (int32_t cell = 0; cell < count; ++cell) {
            IHostItem* item = cells->GetItem(cell);
            if (!item || item->GetGuid() != copy->GetGuid()) continue;
            const ByteView record = item->GetInstanceRecord();
            if (record) copy->SetInstanceRecord(record.Sub(0, kRecordSize));
            // Expiry is checked on the real item, and for the bag alone; the usability check below
            // runs on the copy.
            if (id == ContainerId::kBag) services_.hub->CheckItemExpired(item, false);
            if (IItem* object = copy->GetItemObject()) services_.hub->CanUseItem(object, false);
        }
    }
}

// Updates the records of the copies without dressing the figure again; Select therefore calls
// RefreshAvatar after it.
void CEquipSuitSystem::RefreshPreview() {
    IItemContainer* preview = Preview();
    const int32_t count = preview ? preview->GetCount() : 0;
    for (int32_t cell = 0; cell < count; ++cell) RefreshPreviewCell(cell);
}

// Takes the piece out of the preview and off the figure; the preset keeps it until the preview is
// stored.
void CEquipSuitSystem::ClearPreviewCell(int32_t position) {
    if (IItemContainer* preview = Preview()) preview->ClearCell(position);
    RefreshAvatar();
}

// The figure comes last because it reads the records that the two steps before it set. The index
// must be a valid preset.
void CEquipSuitSystem::Select(int index) {
    current_ = index;
    LoadPreview(index);
    RefreshPreview();
    RefreshAvatar();
}

// Tries to put a copy of a bag item into the preview; the item itself stays in the bag. It also
// runs a second time from OnEquipOpReply, with the same arguments, and then repeats all tests,
// since the bag may have changed in between.
void CEquipSuitSystem::PlaceBagItem(int32_t bag_slot, int32_t source, ContainerId target, int32_t position) {
    if (source != static_cast<int32_t>(ContainerId::kBag) || !services_.hub) return;
    IHostItem* item = services_.hub->GetItemInCell(ContainerId::kBag, bag_slot);
    IEquipItem* equip = EquipOf(item);
    if (!equip || item->GetKind() != ItemKind::kEquipment || !equip->CanEquip(true, true)) return;
    // Remembered before the question is asked, because SendItemCheck and OnEquipOpReply work from
    // it.
    placement_ = {0, source, bag_slot, target, position};
    if (services_.placement_check) {
        placement_.check_result = services_.placement_check->AskBindConfirm(0, ContainerId::kBag, bag_slot) ? 1 : 0;
    }
    // When the bind question is raised, the placement stops here and waits; the copy is made in a
    // later run in which no question comes up.
    if (placement_.check_result != 0) return;
    // A piece fits its own position only: one for slot 4 dropped on cell 2 is not copied.
    if (position != equip->GetEquipSlot()) return;
    CopyIntoPreview(position, *item);
    RefreshAvatar();
}

// Makes the figure on the first call that finds a local player, with that player's class and body
// type, and keeps it until OnForgetAvatar. It has to be called after each change of the preview
// that should show on the figure.
void CEquipSuitSystem::RefreshAvatar() {
    IActor* player = services_.actors ? services_.actors->GetLocalPlayer() : nullptr;
    if (!avatar_.actor && player) {
        const int32_t id = services_.actors->NewActorId();
        IActor* actor =
            services_.actors->CreateActor(id, kAvatarKind, kAvatarTemplate, player->GetClass(), player->GetBodyType());
        if (actor) avatar_ = {id, actor, actor->GetModel()};
    }
    IActorModel* model = avatar_.model;
    if (!model) return;
    model->CopyBaseLook(player);
    // All positions are bared first; otherwise a piece removed from the preview would stay on the
    // figure.
    for (int32_t position = 0; position < kPositions; ++position) model->TakeOff(position);
    IItemContainer* preview = Preview();
    const int32_t count = preview ? preview->GetCount() : 0;
    for (int32_t cell = 0; cell < count; ++cell) {
        IHostItem* item = preview->GetItem(cell);
        IEquipItem* equip = EquipOf(item);
        // Expired pieces and those whose record does not mark them as shown stay in their cells
        // but are not worn by the figure.
        if (!equip || !equip->IsNotExpired() || ByteView(item->GetInstanceRecord()).U8(kRecordShownAt) == 0) continue;
        model->PutOn(item->GetDefinition(), equip->GetInstanceLevel());
    }
}

// Takes in the preset list and the confirmation of a rename, and passes the message on in every
// case. The length test covers the header up to the command, so the reads in the same condition
// stay inside the body.
int CEquipSuitSystem::OnItemReply(const HostEvent& event) {
    const ByteView body = event.Body();
    if (!body.Holds(0, kListCountAt) || body.I16(0) != 0 || body.U8(2) != static_cast<uint8_t>(MessageId::kItem)) {
        return kPassOn;
    }
    const int32_t command = body.I32(kReplyCommandAt);
    if (command == kList) {
        // A list reply that ends right after the command counts as an empty list.
        const int count = body.Holds(kListCountAt, 1) ? body.U8(kListCountAt) : 0;
        for (int record = 0; record < count; ++record) {
            // Records follow each other without gaps: record 2 starts at 8 plus twice
            // ListedPreset::kSize.
            const size_t at = kListAt + static_cast<size_t>(record) * ListedPreset::kSize;
            // A body shorter than its count ends the loop, and the records read so far are kept.
            if (!body.Holds(at, ListedPreset::kSize)) break;
            const ListedPreset listed = ListedPreset::Read(body.Sub(at, ListedPreset::kSize));
            // A record with a bad index is skipped alone; those after it are still read.
            if (!IsPreset(listed.index)) continue;
            SuitPreset& preset = presets_[static_cast<size_t>(listed.index)];
            preset.saved = true;
            preset.index = listed.index;
            preset.SetName(listed.name);
            // Put adds to the list, so the old items must go first. The shortcut key is not part
            // of this and stays as it was.
            preset.items.clear();
            for (const SuitItem& item : listed.items) preset.Put(item);
        }
        RefreshAvatar();
    } else if (command == kRename && IsPreset(renamed_)) {
        // The name changes locally only now that the server has answered.
        presets_[static_cast<size_t>(renamed_)].SetName(ByteView(rename_buffer_.data(), rename_buffer_.size()).Text(0));
    }
    return kPassOn;
}

int CEquipSuitSystem::OnForgetAvatar() {
    // Actor and model are cleared together: RefreshAvatar makes a new figure when the actor is
    // null but dresses whatever the model points to.
    avatar_ = {};
    return kPassOn;
}

int CEquipSuitSystem::OnEquipOpReply(const HostEvent& event) {
    const auto reply = equipment::EquipOpReply::For(event, {kItemCheck});
    if (!reply) return kPassOn;
    if (reply->Succeeded()) {
        PlaceBagItem(placement_.bag_slot, placement_.source_code, placement_.target, placement_.position);
    } else {
        // The server's result code serves directly as the id of the text to show.
        services_.ui.ShowMessage(TextId{reply->result});
    }
    return kPassOn;
}

int CEquipSuitSystem::OnContainerChanged() {
    // Which container changed is not looked at; all copies are compared with the real items again.
    RefreshPreview();
    return kPassOn;
}

int CEquipSuitSystem::OnItemExpired(const HostEvent& event) {
    IItem* object = event.p1.As<IItem>();
    IHostItem* expired = object ? object->GetHostItem() : nullptr;
    IItemContainer* preview = Preview();
    if (!expired || !preview) return kPassOn;
    for (int32_t cell = 0; cell < preview->GetCount(); ++cell) {
        IHostItem* copy = preview->GetItem(cell);
        // The preview holds copies, so the expired item is recognised by guid and not by pointer.
        if (copy && copy->GetGuid() == expired->GetGuid()) {
            RefreshPreviewCell(cell);
            break;
        }
    }
    RefreshAvatar();
    return kPassOn;
}

int CEquipSuitSystem::OnCellMove(CellMoveRecord& record) {
    const ContainerId from = record.source.container;
    const ContainerId to = record.target.container;
    // A piece belongs to one position, so moves within the preview are taken and do nothing.
    if (from == kPreviewContainer && to == kPreviewContainer) return kHandled;
    if (from == ContainerId::kBag && to == kPreviewContainer) {
        PlaceBagItem(record.source.slot, static_cast<int32_t>(from), to, record.target.slot);
        return kHandled;
    }
    if (from == kPreviewContainer && (to == ContainerId::kBag || to == kBagWindow)) {
        // Dragging a copy out to the bag just removes it; the real item never left its place.
        ClearPreviewCell(record.source.slot);
        return kHandled;
    }
    // A preset can be dragged to the shortcut bar and nowhere else.
    if (from == kPresetBar && to != ContainerId::kShortcutBar) return kHandled;
    if (to == ContainerId::kShortcutBar && from != ContainerId::kShortcutBar) {
        // Whatever is dropped on a shortcut cell from outside takes over that key, so the preset
        // bound to it lets go first. The move is then passed on.
        const int bound = FindPresetByKey(record.target.slot);
        if (IsPreset(bound)) presets_[static_cast<size_t>(bound)].key = SuitPreset::kNoKey;
    }
    return kPassOn;
}

int CEquipSuitSystem::OnCellUse(CellRecord& record) {
    const Cell cell = record.cell;
    if (cell.container == ContainerId::kShortcutBar) {
        // The event is passed on even when a preset was bound to the key.
        EquipPresetByKey(cell.slot);
        return kPassOn;
    }
    if (cell.container == kPreviewContainer) {
        ClearPreviewCell(cell.slot);
        return kHandled;
    }
    if (cell.container == kPresetBar && IsPreset(cell.slot)) {
        // Select reloads the preset first, so what is stored and sent next is the preset's own
        // content and not edits left in the preview.
        Select(cell.slot);
        StorePreview(cell.slot);
        SendSave(cell.slot);
        Equip(cell.slot);
        return kHandled;
    }
    if (cell.container == ContainerId::kBag && option_flag_) {
        IHostItem* item = services_.hub ? services_.hub->GetItemInCell(ContainerId::kBag, cell.slot) : nullptr;
        if (IEquipItem* equip = item && item->GetKind() == ItemKind::kEquipment ? EquipOf(item) : nullptr) {
            PlaceBagItem(cell.slot, static_cast<int32_t>(ContainerId::kBag), kPreviewContainer, equip->GetEquipSlot());
        }
        // While the option is on, using any bag cell is taken here, so an item that is not
        // equipment does nothing.
        return kHandled;
    }
    return kPassOn;
}

int CEquipSuitSystem::OnCellPress(CellRecord& record) {
    if (record.cell.container != kPresetBar) return kPassOn;
    if (IsPreset(record.cell.slot)) {
        // A press just selects; using the cell also saves the preset and puts it on.
        Select(record.cell.slot);
        services_.ui.InvokeByName(kPresetChosenAction);
    }
    return kHandled;
}

int CEquipSuitSystem::OnCellState(TipRequest& record) {
    if (record.cell.container != kPresetBar) return kPassOn;
    record.flag_b = 1;
    // Dragging has to be allowed so that a preset can be carried to the shortcut bar.
    record.draggable = 1;
    record.SetFlagE(true);
    return kHandled;
}

// On the preset bar the slot is the index itself; on the shortcut bar the slot is a key that has
// to be looked up.
int CEquipSuitSystem::PresetShownIn(Cell cell) const {
    if (cell.container == kPresetBar) return IsPreset(cell.slot) ? cell.slot : kNoPreset;
    if (cell.container == ContainerId::kShortcutBar) return FindPresetByKey(cell.slot);
    return kNoPreset;
}

int CEquipSuitSystem::OnCellDraw(CellDrawRecord& record) {
    const int index = PresetShownIn(record.cell);
    if (!IsPreset(index)) return kPassOn;
    const SuitPreset& preset = presets_[static_cast<size_t>(index)];
    const Rect& cell = record.rect;
    if (label_) {
        label_->Draw(cell.Centered(label_->GetWidth(), label_->GetHeight()) + Point{-2, 0});
    }
    const std::string_view name = preset.Name();
    if (services_.display && name.size() <= kMaxDrawnName) {
        // The place is measured on the name; the number of a preset without one sits half a digit further left.
        const std::string text = name.empty() ? std::to_string(index + 1) : std::string(name);
        // Six pixels per byte, up to four bytes: a name of 2 gives 12, one of 10 gives 24, and an
        // empty one 0.
        const int32_t width = 6 * std::min<int32_t>(static_cast<int32_t>(name.size()), 4);
        // For a 40 by 40 cell at (100, 50), a 2-byte name starts at x 100 + 14 - 2 = 112 and y 50
        // + 40 - 17 = 73; a preset without a name has its number at x 100 + 20 - 5 = 115.
        const Point at =
            Point{cell.Centered(width, 0).x, cell.y} + Point{0, cell.height} + Point{-2 - (name.empty() ? 3 : 0), -17};
        services_.display->DrawText({at.x, at.y, kNameBox.width, kNameBox.height}, text.c_str(), kNameStyle);
    }
    // The frame marks the current preset on the preset bar; its shortcut is drawn without one.
    if (record.cell.container == kPresetBar && index == current_ && selection_frame_) {
        const Point offset = services_.frame_offset ? services_.frame_offset->GetFrameOffset() : Point{};
        selection_frame_->Draw(cell.Origin() + offset + Point{-1, 0});
    }
    return kPassOn;
}

int CEquipSuitSystem::OnTooltip(TipRequest& record) {
    const Cell cell = record.cell;
    const int index = PresetShownIn(cell);
    std::string text;
    if (IsPreset(index)) {
        const SuitPreset& preset = presets_[static_cast<size_t>(index)];
        const std::string_view name = preset.Name();
        text = !name.empty() && name.size() < kMaxDrawnName ? Format(kNamedTip.View(), index + 1, name, index + 1)
                                                            : Format(kNumberedTip.View(), index + 1, index + 1);
    } else if (cell.container == kPreviewContainer) {
        // Refreshed first, so that the tip is built from the item's present record.
        RefreshPreviewCell(cell.slot);
        IItemContainer* preview = Preview();
        IHostItem* copy = preview ? preview->GetItem(cell.slot) : nullptr;
        IItem* object = copy ? copy->GetItemObject() : nullptr;
        const char* tip = object ? object->GetTipText(&record, false) : nullptr;
        if (!tip) return kPassOn;
        text = Format(kItemTip.View(), tip);
    } else {
        return kPassOn;
    }
    // The text goes in as an argument and not as the format, so a percent sign in a name is shown
    // as it is.
    FormatString(record.text, sizeof(record.text), "%s", text);
    return kHandled;
}

// Draws the figure standing at the middle of the control's lower edge. Place and turn belong to
// the model, so they are borrowed for the drawing and then put back.
int CEquipSuitSystem::OnDrawPreview(DrawRecord& record, IUiControl* control) {
    if (!avatar_.actor || !avatar_.model) return kPassOn;
    const Rect rect = BeginControlDrawing(control);
    if (record.kind != DrawKind::kPresetPreview) return kPassOn;
    if (ClientState(Kernel()) == kNoPreviewState) return kHandled;

    IActorModel* model = avatar_.model;
    const Point place = model->GetPlace();
    const float turn = model->GetTurn();
    // A control at (10, 20) of 100 by 200 gives feet at (60, 220), and the ring image then starts
    // at (33, 193).
    const Point feet = rect.Origin() + Point{rect.width / 2, rect.height};
    model->SetPlace(feet);
    model->SetTurn(static_cast<float>(preview_angle_));
    if (IImage* base = services_.avatar_view ? services_.avatar_view->GetRingImage() : nullptr) {
        // Drawn before the figure, so that the figure stands on top of it.
        base->Draw({feet.x - kBaseImageOffset, feet.y - kBaseImageOffset});
    }
    model->Render(static_cast<float>(preview_angle_));
    model->SetPlace(place);
    model->SetTurn(turn);
    return kPassOn;
}

void CEquipSuitSystem::LuaSetOption(LuaCall& call) {
    // The fraction is cut off before the comparison: 1.9 turns the option on, while 0.9 and 2 turn
    // it off.
    option_flag_ = std::trunc(call.Number(1)) == 1;
}

void CEquipSuitSystem::LuaSelectPreset(LuaCall& call) {
    const int index = call.Int(1);
    if (IsPreset(index)) Select(index);
}

void CEquipSuitSystem::LuaSaveAndEquipPreset() {
    // Takes the preview as edited, without reloading the preset. It must come first, because both
    // SendSave and Equip read the stored preset.
    StorePreview(current_);
    SendSave(current_);
    Equip(current_);
}

void CEquipSuitSystem::LuaSavePreset() {
    StorePreview(current_);
    SendSave(current_);
}

void CEquipSuitSystem::LuaCopyEquipmentToPreview() {
    IItemContainer* preview = Preview();
    IItemContainer* equipped = Container(ContainerId::kEquipped);
    if (!preview || !services_.hub) return;
    // Cleared before the worn items are read, so without an equipment container the preview ends
    // up empty. The preset itself is unchanged until it is saved.
    preview->ClearAll();
    const int32_t count = equipped ? equipped->GetCount() : 0;
    for (int32_t cell = 0; cell < count; ++cell) {
        if (IHostItem* item = equipped->GetItem(cell)) CopyIntoPreview(cell, *item);
    }
    RefreshAvatar();
}

void CEquipSuitSystem::LuaClearPreview() {
    IItemContainer* preview = Preview();
    if (!preview) return;
    preview->ClearAll();
    RefreshAvatar();
}

// A missing name or one over 16 bytes is ignored. The preset shows its new name only after the
// server's reply.
void CEquipSuitSystem::LuaRenamePreset(LuaCall& call) {
    const char* text = call.Text(1);
    if (!text || std::string_view(text).size() > kMaxRenameBytes) return;
    // Clears the rest of a longer name used before.
    rename_buffer_.fill(0);
    FormatString(rename_buffer_.data(), static_cast<int>(rename_buffer_.size()), kRenameFormat.View(), text);
    // The save goes out ahead of the rename, so the server has the preset before it is asked to
    // name it. It carries the stored items, not the edits in the preview.
    if (!presets_[static_cast<size_t>(current_)].saved) SendSave(current_);
    SendRename(current_);
}

void CEquipSuitSystem::LuaSetPreviewAngle(LuaCall& call) {
    const int32_t relative = call.Int(1);
    const int32_t degrees = call.Int(2);
    // The sum wraps as the client's 32-bit arithmetic would, whatever the script passes.
    preview_angle_ = relative != 0 ? Wrap32(int64_t{preview_angle_} + degrees + 360) % 360 : degrees;
}

// Puts the preset on as it is stored and, unlike using its cell, does not save it.
void CEquipSuitSystem::LuaSelectAndEquipPreset(LuaCall& call) {
    const int index = call.Int(1);
    if (!IsPreset(index)) return;
    Select(index);
    Equip(current_);
}

}  // namespace orvandel::character
