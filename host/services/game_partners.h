/*
 * Answers for the systems around the player: attribute rules, team, area, territory, family and
 * diagnostics. Answers come from public fields and maps that are set beforehand, and notifications
 * are only traced. Social and Family each play two roles, as the service and as the object it
 * hands out, so a flag decides whether the client gets that object or null. Pointers and views
 * given out refer to data held here and stay valid only while it does.
 */
#pragma once

#include <map>
#include <string>

#include "host/service.h"
#include "sdk/client/actors.h"
#include "sdk/client/game_partners.h"
#include "sdk/client/image_dump.h"
#include "sdk/client/world_map.h"

namespace orvandel::host {

/// Answers from tables set by the test: by attribute kind, or by kind and the item's first instance byte.
class AttributeRules final : public Service, public IAttributeRules {
public:
    using Service::Service;

    // The pair is the item's first byte and the kind. With {{5, 2}, 30} stored, data starting with
    // byte 5 gives 30 for kind 2, whoever the player is.
    int32_t ItemValue(IActor* /*player*/, ByteView equipment_data, int32_t kind) override {
        return ValueOr(item_values, {equipment_data.U8(0), kind});
    }
    int32_t PointValue(int32_t kind, int32_t /*level*/, ByteView equipment_data, int32_t sign) override {
        // The stored value is multiplied by the sign, so 15 becomes -15 for a sign of -1, and 0
        // for a sign of 0. The level plays no part.
        return sign * ValueOr(point_values, {equipment_data.U8(0), kind});
    }
    int32_t Divisor(IActor* /*player*/, int32_t kind) override { return ValueOr(divisors, kind); }
    int32_t Current(IActor* /*player*/, int32_t kind) override { return ValueOr(current, kind); }
    int32_t Maximum(IActor* /*player*/, int32_t kind) override { return ValueOr(maximum, kind); }

    /// By {the equipment's first instance byte, kind}.
    std::map<std::pair<int32_t, int32_t>, int32_t> item_values;
    // Same key as `item_values`, but a separate table: filling one leaves the other as it was.
    std::map<std::pair<int32_t, int32_t>, int32_t> point_values;
    // By kind alone, as are the two maps below, so all players share the same figures.
    std::map<int32_t, int32_t> divisors;
    std::map<int32_t, int32_t> current;
    std::map<int32_t, int32_t> maximum;
};

// A team member as plain data. Its name is not kept here: it is the key in Social's `members`.
class Member final : public IMember {
public:
    void GetRecordInto(ByteView& result) override { result = GetRecord(); }
    // A view of the bytes, not a copy, so edits to `record` show through it, and resizing `record`
    // can invalidate it.
    ByteView GetRecord() { return {record.data(), record.size()}; }
    void GetPositionInto(Point& result) override { result = GetPosition(); }
    Point GetPosition() { return position; }
    bool IsActive() override { return active; }
    int32_t GetState() override { return state; }

    // Starts as 100 zero bytes, so fields within that length can be written in place without
    // resizing first.
    std::vector<uint8_t> record = std::vector<uint8_t>(100);
    Point position;
    bool active = true;
    int32_t state = 0;
};

/// Three numbers of the player's standing, and a team whose members are found by name.
class Social final : public Service, public ISecondNestedService, public IMemberManager {
public:
    using Service::Service;

    int32_t GetValueA() override { return values[0]; }
    int32_t GetValueB() override { return values[1]; }
    int32_t GetValueC() override { return values[2]; }
    // The service is its own member manager. Clearing `has_team` makes this null, though `members`
    // keeps its entries.
    IMemberManager* GetMemberManager() override { return has_team ? this : nullptr; }

    IMember* FindMember(const char* name) override {
        // A null name is looked up as the empty string, since comparing a std::string with null is
        // undefined. The map's transparent comparison finds the name without building a string.
        const auto found = members.find(name ? name : "");
        return found == members.end() ? nullptr : &found->second;
    }
    bool IsReady() override { return ready; }
    // Leaves the member unchanged and does not check that the name is known.
    void Touch(const char* name) override { Record("Touch", name); }

    int32_t values[3] = {};
    bool has_team = true;
    bool ready = true;
    std::map<std::string, Member, std::less<>> members;
};

class AreaService final : public Service, public IAreaService {
public:
    using Service::Service;

    bool IsActive() override { return active; }
    int32_t GetMode() override { return mode; }
    int32_t GetActorIcon(IActor* /*actor*/) override { return actor_icon; }

    bool active = false;
    int32_t mode = 0;
    int32_t actor_icon = 0;
};

class Territory final : public Service, public ITerritory {
public:
    using Service::GetName;
    using Service::Service;

    bool IsInside() override { return inside; }
    // A GetName declared here would hide the one in Service; the using-declaration above keeps
    // that one reachable. The returned pointer lasts until `name` is changed.
    const char* GetName() override { return name.c_str(); }
    bool IsMarked() override { return marked; }

    bool inside = false;
    std::string name;
    bool marked = false;
};

class LookupService final : public Service, public ILookupService {
public:
    using Service::Service;

    int32_t GetValue() override { return value; }

    int32_t value = 0;
};

class Family final : public Service, public IFamily, public IFamilyMember {
public:
    using Service::GetName;
    using Service::Service;

    // Returns this same object as the record while `in_family` is set. Setting `name` or `job`
    // alone does not make the player a member.
    IFamilyMember* GetMemberRecord() override { return in_family ? this : nullptr; }
    const char* GetName() override { return name.c_str(); }
    int32_t GetJob() override { return job; }

    bool in_family = false;
    std::string name;
    int32_t job = 0;
};

// Adds nothing to what Service and the interface already provide.
class StatusService final : public Service, public IStatusService {
public:
    using Service::Service;
};

/// Adds the images and textures that it is given to every dump, with a line of its own.
class Diagnostics final : public Service, public IDiagnosticsModule {
public:
    using Service::Service;

    void DumpImages(IImageDump& dump) override {
        Record("DumpImages");
        // Images go first, then textures, then the closing line, each list in its own order. A
        // test that compares a whole dump depends on this sequence.
        for (const ImageDumpRecord& image : images) dump.AddImage(image);
        for (const TextureDumpRecord& texture : textures) dump.AddTexture(texture);
        dump.WriteLine("diagnostics");
    }
    void OnDebugKey() override { Record("OnDebugKey"); }

    // Handed to the dump by reference and kept afterwards, so a second dump adds the same records
    // again.
    std::vector<ImageDumpRecord> images;
    std::vector<TextureDumpRecord> textures;
};

class StartupHook final : public Service, public IStartupHook {
public:
    using Service::Service;

    void Notify(const char* text) override { Record("Notify", text); }
};

class Overlay final : public Service, public IOverlayModule {
public:
    using Service::Service;

    void SetShown(bool shown) override { Record("SetShown", shown); }
};

}  // namespace orvandel::host
