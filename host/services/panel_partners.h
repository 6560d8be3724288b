/*
 * Answers the panels' queries from plain public fields, which are filled in before a panel asks.
 * None of these calls is traced, and none of them changes state on purpose.
 */
#pragma once

#include <map>
#include <set>

#include "host/service.h"
#include "host/services/data_tables.h"
#include "sdk/client/family_skills.h"
#include "sdk/client/page_query.h"

// What the enhancement panels ask of the client besides the common services.
namespace orvandel::host {

class FamilyValue final : public Service, public IFamilyValueSource {
public:
    using Service::Service;

    int32_t GetFamilyValue() override { return value; }

    int32_t value = 0;
};

class FamilySkillValues final : public Service, public IFamilySkillValues {
public:
    using Service::Service;

    int32_t GetFirstValue(int32_t id) override { return ValueOr(values, id).first; }
    int32_t GetSecondValue(int32_t id) override { return ValueOr(values, id).second; }

    // First and second value by id. With `{7, {3, 9}}`, `GetFirstValue(7)` gives 3 and
    // `GetSecondValue(7)` gives 9.
    std::map<int32_t, std::pair<int32_t, int32_t>> values;
};

class FamilySkillRecords final : public Service, public IFamilySkillRecords {
public:
    using Service::Service;

    void FindRecordInto(int32_t a0, ByteView& result) override { result = FindRecord(a0); }
    ByteView FindRecord(int32_t id) { return records.FindRow(id); }

    RecordTable records;
};

class ExchangePage final : public Service, public IExchangePageQuery {
public:
    using Service::Service;

    bool IsPageActive(int32_t page) override { return active_pages.contains(page); }

    // Being in the set is what makes a page active, so while it is empty no page is.
    std::set<int32_t> active_pages;
};

}  // namespace orvandel::host
