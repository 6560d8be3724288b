// The character screen's drawing: the figures on the cards and on the creation page, the appearance icons, the card
// buttons, the records that the scripts exchange with the drawn controls, and the links in its texts.

#include <array>
#include <cstring>

#include "framework/lua_call.h"
#include "framework/numbers.h"
#include "login/manager/login_mgr.h"
#include "login/stages/actor_login.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "sdk/client/hook_records.h"
#include "sdk/client/scene.h"
#include "sdk/client/script_table.h"
#include "sdk/client/sequence.h"
#include "sdk/client/ui_control.h"
#include "sdk/ids/client_states.h"
#include "support/variant/variant.h"

namespace orvandel::login {
namespace {

/// What the scripts ask a card to show.
enum class PreviewMode : int32_t { kListedRole = 0, kNewRole = 2 };
/// The action field: 1 asks for the show action, 4 hides the figure.
constexpr int32_t kShowOff = 1;
constexpr int32_t kHidden = 4;
constexpr uint32_t kShowEveryMs = 5000;
constexpr int32_t kIdleAction = 0;
constexpr float kFacing = 90.0F;
/// A figure that has earned the restricted pieces shows them.
constexpr int32_t kRestrictedModelValue = 600;
/// The worn slot in which the preview weapon is shown.
constexpr size_t kWeaponSlot = 3;

/// The show action of each profession and gender.
constexpr int32_t kShowActions[3][2] = {{13, 12}, {13, 13}, {12, 12}};
/// The preview weapon of each weapon set and profession.
constexpr int32_t kPreviewWeapons[2][3] = {{14110000, 14120000, 14130000}, {14110500, 14120500, 14130500}};

/// The draw record of a figure, and of an appearance icon.
struct ModelFields {
    // The struct is copied to and from the record as raw bytes, so eight fields of 4 bytes give
    // the 32 here, and the field order is the record's layout. A new field needs kSize, kModelKeys
    // and the three exchange methods changed with it.
    static constexpr size_t kSize = 32;
    int32_t mode, profession, gender, extra, appearance, weapon_set, action, spare;
};
// Laid out as raw bytes like ModelFields, but in another order: profession comes last here and
// second there.
struct IconFields {
    static constexpr size_t kSize = 16;
    int32_t gender, extra, appearance, profession;
};

// Names are paired with fields by position, so "sex" at index 2 must meet gender as the third
// value. OnTableToRecord spells the same names out again and has to follow a rename.
constexpr std::array<const char*, 8> kModelKeys = {"mode", "prof", "sex", "extra", "face", "weapon", "action", "spare"};
constexpr std::array<const char*, 4> kIconKeys = {"sex", "extra", "face", "prof"};

template <class Fields>
Fields ReadFields(ByteView data) {
    // Starting from zeros gives any field that the copy does not fill the value 0.
    Fields fields{};
    data.CopyTo(&fields, sizeof fields);
    return fields;
}

template <class Fields>
void WriteFields(WritableBytes data, const Fields& fields) {
    if (data.size() >= sizeof fields) std::memcpy(data.data(), &fields, sizeof fields);
}

/// The worn items of a figure, with the preview weapon in its hand.
ItemSlots WithPreviewWeapon(ItemSlots items, int weapon_set, int profession) {
    // Sets and professions count from 1 and the table from 0: set 2 with profession 3 reads
    // [1][2], which is 14130500. With any other set or profession the slot keeps the item that is
    // worn. The array came by value, so the caller's items stay as they were.
    if (weapon_set >= 1 && weapon_set <= 2 && profession >= 1 && profession <= 3) {
        items[kWeaponSlot] = kPreviewWeapons[weapon_set - 1][profession - 1];
    }
    return items;
}

int32_t ShowActionOf(int profession, int gender) {
    // Profession 1 with gender 2 reads [0][1] and gives 12. A value outside the table gives the
    // idle action instead of an index out of bounds.
    if (profession < 1 || profession > 3 || gender < 1 || gender > 2) return kIdleAction;
    return kShowActions[profession - 1][gender - 1];
}

// An image without frames counts as not drawable. DrawButton relies on this, as it takes a
// remainder by the frame count.
bool Draws(IImage* image) {
    return image && image->GetFrameCount() > 0;
}

/// Centres the image in the rectangle, moved by an offset.
void DrawCentred(IImage* image, const Rect& rect, Point offset) {
    if (!Draws(image)) return;
    image->Draw(rect.Centered(image->GetWidth(), image->GetHeight()) + offset);
}

// The order is fixed by the code that indexes it: each button has three entries in a row, normal,
// hover and label, so the buttons start at 0, 3 and 6. The single images follow at 9, 10 and 11.
constexpr std::array<HiddenText, 12> kImagePaths = {
    "res\\uires\\role\\card1.tga"_hidden,       "res\\uires\\role\\card1_hover.tga"_hidden,
    "res\\uires\\role\\card1_label.tga"_hidden, "res\\uires\\role\\card2.tga"_hidden,
    "res\\uires\\role\\card2_hover.tga"_hidden, "res\\uires\\role\\card2_label.tga"_hidden,
    "res\\uires\\role\\card3.tga"_hidden,       "res\\uires\\role\\card3_hover.tga"_hidden,
    "res\\uires\\role\\card3_label.tga"_hidden, "res\\uires\\role\\selected.tga"_hidden,
    "res\\uires\\role\\icon_frame.tga"_hidden,  "res\\uires\\role\\icon_default.tga"_hidden,
};
constexpr int kSelectedMark = 9;
constexpr int kIconFrame = 10;
constexpr int kFallbackIcon = 11;
constexpr uint32_t kButtonStepMs = 155;

constexpr HiddenText kLinkKey = "url"_hidden;
constexpr size_t kMaxLinkPart = 1023;
constexpr int32_t kLinkKind = 10;
constexpr int32_t kLinkStyle = 3;

// The match is exact and at the start only, so an address whose scheme is in capitals is refused
// too.
bool IsWebAddress(std::string_view address) {
    return address.starts_with("http://") || address.starts_with("https://");
}

}  // namespace

// Creates an image on its first use and keeps it in images_, which stays the owner. While
// resources_ is null or the creation gives nothing, the slot stays empty, the caller gets null and
// the next call tries again. The type must be an index into kImagePaths.
IImage* CActorLogin::Image(int type) {
    OwnedImage& image = images_[static_cast<size_t>(type)];
    if (!image) {
        SoftAssert(Kernel(), resources_ != nullptr, {"CActorLogin", 1252});
        if (resources_) image = CreateImage(resources_, kImagePaths[static_cast<size_t>(type)]);
    }
    return image.get();
}

int CActorLogin::OnPreviewDraw(DrawRecord& record, IUiControl* control) {
    const Rect rect = BeginControlDrawing(control);
    switch (record.kind) {
        case DrawKind::kRoleModel: {
            // Only the figures depend on the drawing switch and the client state; icons and
            // buttons are drawn without this check.
            if (!draw_enabled_ || ClientState(Kernel()) != states::kRoleSelection) return kPassOn;
            const WritableBytes data = GrowDrawData(record, ModelFields::kSize);
            // The size is checked again after growing, so a buffer that is still too short is not
            // read as fields. The record counts as handled either way.
            if (data.size() >= ModelFields::kSize) DrawRoleModel(data, control);
            return kHandled;
        }
        case DrawKind::kAppearanceIcon: {
            const WritableBytes data = GrowDrawData(record, IconFields::kSize);
            if (data.size() >= IconFields::kSize) DrawAppearanceIcon(data, rect);
            return kHandled;
        }
        case DrawKind::kFirstRoleButton:
        case DrawKind::kSecondRoleButton:
        case DrawKind::kThirdRoleButton: DrawButton(record.kind, control, rect); return kHandled;
        default: return kPassOn;
    }
}

void CActorLogin::DrawRoleModel(ByteView data, IUiControl* control) {
    const auto fields = ReadFields<ModelFields>(data);
    if (fields.action == kHidden) return;
    ILoginMgr* manager = Manager();
    if (!manager) return;
    const Rect rect = control ? control->GetRect() : Rect{};
    const int32_t card = control ? control->GetIndex() : 0;
    // The figure stands on the middle of the control's lower edge: a rectangle at (100, 50) of 200
    // by 300 gives (200, 350).
    const Point foot = rect.Origin() + Point{rect.width / 2, rect.height};

    // The figure of the creation page comes from the record alone: nothing worn but the preview
    // weapon, no item values, and an angle kept per card. Its pose is fixed, so it uses none of
    // the timing below.
    if (PreviewMode{fields.mode} == PreviewMode::kNewRole) {
        const ItemSlots items = WithPreviewWeapon({}, fields.weapon_set, fields.profession);
        const ItemSlots values{};
        IRoleModel* model = manager->AcquireRoleModel(fields.profession, fields.gender, fields.appearance, fields.extra,
                                                      items.data(), false, values.data());
        if (!model) return;
        model->SetPosition(foot);
        model->SetRotation(static_cast<float>(IsIndexOf(card, card_angles_) ? card_angles_[card] : 0));
        model->SetPose({.action = 1, .frame = 0, .degrees = 0.0F});
        return;
    }
    // The mode comes from the scripts and may be any number; one that matches neither case draws
    // nothing. The card must index previews_, which holds its animation clock.
    if (PreviewMode{fields.mode} != PreviewMode::kListedRole || !IsIndexOf(card, previews_)) return;

    // The card is a place on the screen, not a role number: with the list scrolled by 2, card 1
    // shows role 3.
    const RoleEntry* role = manager->GetRoleAt(manager->GetRoleListScroll() + card);
    if (!role) return;
    ItemSlots worn{};
    std::ranges::copy(role->item_ids, worn.begin());
    // The weapon goes into the local copy, so the role's own item list is not changed.
    worn = WithPreviewWeapon(worn, role->weapon_set, role->profession);
    IRoleModel* model =
        manager->AcquireRoleModel(role->profession, role->gender, role->appearance, fields.extra, worn.data(),
                                  role->model_value >= kRestrictedModelValue, role->item_values);
    if (!model) return;
    model->SetPosition(foot);
    model->SetRotation(kFacing);

    CardPreview& preview = previews_[static_cast<size_t>(card)];
    const uint32_t now = platform::TickCount();
    // The show action starts only when the record asks for it and more than 5000 ms have passed
    // since the card's last one. A record that keeps asking thus repeats the show instead of
    // restarting it at each draw.
    if (platform::TicksBetween(preview.last_show_tick, now) > static_cast<int32_t>(kShowEveryMs) &&
        fields.action == kShowOff) {
        preview.last_show_tick = now;
        preview.action = ShowActionOf(role->profession, role->gender);
        preview.action_start_tick = now;
        model->PlayAction(preview.action, 0, 1);
    }
    const int32_t elapsed = platform::TicksBetween(preview.action_start_tick, now);
    int32_t frame = Pose::kNoFrame;
    if (ISequence* animation = model->GetAnimation(preview.action, 0)) {
        int64_t running = 0;
        frame = Pose::kNoFrame;
        // Adds up the frame durations until the sum passes the elapsed time. With three frames of
        // 100 ms and 150 ms elapsed, the sums are 100 and 200, so frame 1 is shown; at 300 ms no
        // sum is greater and the action has ended.
        for (int32_t at = 0; at < animation->GetFrameCount(); ++at) {
            running += animation->GetFrameDuration(at);
            if (running > elapsed) {
                frame = at;
                break;
            }
        }
        // The action has run out: a show falls back to idle, and idle itself starts over, which
        // makes it loop. The clock must be reset along with the action, or the next draw would
        // measure idle from the start of the show.
        if (frame == Pose::kNoFrame) {
            preview.action_start_tick = now;
            preview.action = kIdleAction;
            model->PlayAction(kIdleAction, 0, 1);
            frame = 0;
        }
    }
    // When the model has no animation for the action, frame is still kNoFrame here.
    model->SetPose({.action = preview.action, .frame = frame, .degrees = kFacing});
}

void CActorLogin::DrawAppearanceIcon(ByteView data, const Rect& rect) {
    const auto fields = ReadFields<IconFields>(data);
    CLoginMgr* manager = CLoginMgr::Instance();
    IImage* image = manager
                        ? manager->GetPortrait(Appearances::kAll, {fields.gender, fields.profession}, fields.appearance)
                        : nullptr;
    // A missing portrait, or one without frames, is replaced by the default icon. The frame is
    // drawn last, so it lies over the picture.
    if (!Draws(image)) image = Image(kFallbackIcon);
    DrawCentred(image, rect, {-4, 6});
    DrawCentred(Image(kIconFrame), rect, {-2, 6});
}

void CActorLogin::DrawButton(DrawKind kind, IUiControl* control, const Rect& rect) {
    const int first = kind == DrawKind::kFirstRoleButton ? 0 : kind == DrawKind::kSecondRoleButton ? 3 : 6;
    const Point offset = kind == DrawKind::kFirstRoleButton    ? Point{-12, -11}
                         : kind == DrawKind::kSecondRoleButton ? Point{-30, -10}
                                                               : Point{-25, -9};
    // ApplyValue gets the record to fill in, and the number is read back below. Any value other
    // than 0 picks the hover image, and so does the initial -1 when there is no control.
    UiControlValue hover = MakeNumberValue(-1.0, UiValueKind::kHovered);
    if (control) control->ApplyValue(hover);
    const Point at = rect.Origin() + offset;
    if (static_cast<int32_t>(hover.number) != 0) {
        IImage* hovered = Image(first + 1);
        if (Draws(hovered)) {
            // All three buttons share one frame number and one step clock. The frame moves on once
            // more than 155 ms have passed, and with 8 frames 7 is followed by 0.
            if (frame_clock_ - button_step_clock_ > kButtonStepMs) {
                button_frame_ = (button_frame_ + 1) % hovered->GetFrameCount();
                button_step_clock_ = frame_clock_;
            }
            // The shared frame number may come from a button whose image has more frames, so it is
            // wrapped again for this one.
            hovered->Draw(at, button_frame_ % hovered->GetFrameCount());
        }
    } else if (IImage* normal = Image(first); Draws(normal)) {
        normal->Draw(at, 0);
    }
    if (IImage* label = Image(first + 2); Draws(label)) {
        // Only x comes from the centring, for a width of 91; y is 118 above the lower edge. A
        // rectangle at y 400 with height 150 puts the label at 432.
        label->Draw({rect.Centered(91, 0).x, (rect.Origin() + Point{0, rect.height} + Point{0, -118}).y});
    }
}

int CActorLogin::OnAppearanceCell(CellDrawRecord& record) {
    if (static_cast<int32_t>(record.cell.container) < 1027 || record.cell.slot < 0) return kPassOn;
    CLoginMgr* manager = CLoginMgr::Instance();
    // Cells count from 0 and the offered portraits are asked for from 1, so slot 0 asks for 1. The
    // sum is made in 64 bits, so the highest slot number cannot overflow before it is clamped.
    IImage* image = manager ? manager->GetPortrait(Appearances::kOffered, {preview_gender_, preview_profession_},
                                                   Saturate<int32_t>(int64_t{record.cell.slot} + 1))
                            : nullptr;
    DrawCentred(image, record.rect, {-2, 7});
    DrawCentred(Image(kIconFrame), record.rect, {-2, 7});
    if (record.IsSelected()) DrawCentred(Image(kSelectedMark), record.rect, {-2, 5});
    // Passes on even after drawing, unlike the controls in OnPreviewDraw.
    return kPassOn;
}

bool CActorLogin::MayExchangeRecords() {
    return ClientState(Kernel()) == states::kRoleSelection;
}

int CActorLogin::OnRecordToTable(lua_State& state, IUiControl* control) {
    if (!MayExchangeRecords()) return kPassOn;
    IScriptTable* table = GetScriptTable();
    DrawRecord* record = control ? control->QueryDrawRecord() : nullptr;
    // The table is pushed before the checks, so a script gets an empty table when the control has
    // no record.
    LuaCall(&state).PushNewTable();
    if (!table || !record) return kHandled;
    // A negative size is raised to 0 first; cast directly, it would become a huge length.
    const ByteView data(record->data, static_cast<size_t>(std::max(record->size, 0)));
    if (record->kind == DrawKind::kRoleModel) {
        const auto fields = ReadFields<ModelFields>(data);
        const int32_t values[] = {fields.mode,       fields.profession, fields.gender, fields.extra,
                                  fields.appearance, fields.weapon_set, fields.action, fields.spare};
        for (size_t at = 0; at < kModelKeys.size(); ++at) table->SetIntField(&state, kModelKeys[at], values[at]);
    } else if (record->kind == DrawKind::kAppearanceIcon) {
        const auto fields = ReadFields<IconFields>(data);
        const int32_t values[] = {fields.gender, fields.extra, fields.appearance, fields.profession};
        for (size_t at = 0; at < kIconKeys.size(); ++at) table->SetIntField(&state, kIconKeys[at], values[at]);
    }
    return kHandled;
}

// Replaces the whole record: each field is read from the table, whether or not the script set it.
// OnVariantToRecord, by contrast, changes only the fields it is given.
int CActorLogin::OnTableToRecord(lua_State& state, IUiControl* control) {
    if (!MayExchangeRecords()) return kPassOn;
    IScriptTable* table = GetScriptTable();
    DrawRecord* record = control ? control->QueryDrawRecord() : nullptr;
    if (!table || !record) return kHandled;
    const auto read = [&](const char* name) { return table->GetIntField(&state, name); };
    if (record->kind == DrawKind::kRoleModel) {
        const WritableBytes data = GrowDrawData(*record, ModelFields::kSize);
        const ModelFields fields{read("mode"), read("prof"),   read("sex"),    read("extra"),
                                 read("face"), read("weapon"), read("action"), read("spare")};
        WriteFields(data, fields);
        const int32_t card = control->GetIndex();
        if (fields.action == kShowOff && IsIndexOf(card, previews_)) {
            // DrawRoleModel then measures its wait from tick 0 and not from the last show. At tick
            // 60000 that is 60000 ms, more than the 5000 needed, so the next draw starts the
            // action.
            previews_[static_cast<size_t>(card)].last_show_tick = 0;
            previews_[static_cast<size_t>(card)].action_start_tick = 0;
        }
    } else if (record->kind == DrawKind::kAppearanceIcon) {
        WriteFields(GrowDrawData(*record, IconFields::kSize),
                    IconFields{read("sex"), read("extra"), read("face"), read("prof")});
    }
    return kHandled;
}

int CActorLogin::OnVariantToRecord(const support::CVar& values, IUiControl* control) {
    if (!MayExchangeRecords()) return kPassOn;
    DrawRecord* record = control ? control->QueryDrawRecord() : nullptr;
    if (!record) return kHandled;
    const auto take = [&](const char* name, int32_t& field) {
        if (const support::CVar* value = values.Find(name)) field = value->GetInt();
    };
    if (record->kind == DrawKind::kRoleModel) {
        const WritableBytes data = GrowDrawData(*record, ModelFields::kSize);
        // The present fields are read first, so that a name missing from the values keeps what the
        // record held. The card's clocks are not touched here, so a show asked for this way still
        // waits out the 5000 ms.
        auto fields = ReadFields<ModelFields>(data);
        int32_t* targets[] = {&fields.mode,       &fields.profession, &fields.gender, &fields.extra,
                              &fields.appearance, &fields.weapon_set, &fields.action, &fields.spare};
        for (size_t at = 0; at < kModelKeys.size(); ++at) take(kModelKeys[at], *targets[at]);
        WriteFields(data, fields);
    } else if (record->kind == DrawKind::kAppearanceIcon) {
        const WritableBytes data = GrowDrawData(*record, IconFields::kSize);
        auto fields = ReadFields<IconFields>(data);
        int32_t* targets[] = {&fields.gender, &fields.extra, &fields.appearance, &fields.profession};
        for (size_t at = 0; at < kIconKeys.size(); ++at) take(kIconKeys[at], *targets[at]);
        WriteFields(data, fields);
    }
    return kHandled;
}

// Recognises a link of the form /<...> or `<...> at the start of the text. The answer lies in the
// token, as the return value is the same in both cases; a length of 0 means no link.
int CActorLogin::OnLinkParse(TextToken& token) {
    // The length is bounded by the array, which may be full and have no terminator.
    const std::string_view text(token.text, strnlen(token.text, sizeof token.text));
    const size_t close = text.find('>', 2);
    if (text.size() < 2 || (text[0] != '/' && text[0] != '`') || text[1] != '<' || close == std::string_view::npos) {
        token.length = 0;
        return kPassOn;
    }
    // The length includes the closing bracket: in "/<url=a>" it stands at 7, giving 8. An empty
    // "/<>" closes at 2 and gets length 3, but is marked as not valid.
    token.length = static_cast<int32_t>(close - 1 + 2);
    token.kind = kLinkKind;
    token.style = kLinkStyle;
    token.reserved = 0;
    token.valid = close > 2 ? 1 : 0;
    return kPassOn;
}

int CActorLogin::OnLinkClick(TextToken& token) {
    if (token.style == 0) return kPassOn;
    const std::string_view text(token.text, strnlen(token.text, sizeof token.text));
    if (text.size() < 2) return kPassOn;
    // Skips the two opening characters that OnLinkParse has matched.
    const std::string_view link = text.substr(2);
    const size_t equals = link.find('=');
    if (equals == std::string_view::npos) return kPassOn;
    // The split is at the first equals sign, so later ones stay in the value: "url=x=y>" gives
    // "url" and "x=y". Both parts are cut at 1023 characters, which also bounds a value without a
    // closing bracket.
    const std::string_view name = link.substr(0, std::min(equals, kMaxLinkPart));
    std::string_view value = link.substr(equals + 1);
    value = value.substr(0, std::min(value.find('>'), kMaxLinkPart));
    // Only a web page is opened: a link in a text must not start a program or open a file.
    if (name == kLinkKey.View() && IsWebAddress(value) && Kernel()) {
        platform::DesktopOf(Kernel()).OpenWebPage(std::string(value).c_str());
    }
    return kPassOn;
}

}  // namespace orvandel::login
