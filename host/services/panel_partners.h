#pragma once

#include <map>
#include <set>

#include "host/service.h"
#include "host/services/data_tables.h"
#include "sdk/client/compose_sources.h"
#include "sdk/client/page_query.h"

// What the enhancement panels ask of the client besides the common services.
namespace orvandel::host {

class ComposeScore final : public Service, public IComposeScoreSource {
public:
    using Service::Service;

    int32_t GetScore() override { return score; }

    int32_t score = 0;
};

class ComposeValues final : public Service, public IComposeValueSource {
public:
    using Service::Service;

    int32_t GetFirstValue(int32_t id) override { return ValueOr(values, id).first; }
    int32_t GetSecondValue(int32_t id) override { return ValueOr(values, id).second; }

    std::map<int32_t, std::pair<int32_t, int32_t>> values;
};

class ComposeRecords final : public Service, public IComposeRecordSource {
public:
    using Service::Service;

    ByteView FindRecord(int32_t id) override { return records.FindRow(id); }

    RecordTable records;
};

class ExchangePage final : public Service, public IExchangePageQuery {
public:
    using Service::Service;

    bool IsPageActive(int32_t page) override { return active_pages.contains(page); }

    std::set<int32_t> active_pages;
};

}  // namespace orvandel::host
