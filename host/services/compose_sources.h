/*
 * Supplies a score, pairs of values by id and records by id, each read straight from a public
 * field that is filled in beforehand.
 */
#pragma once

#include <map>

#include "host/service.h"
#include "host/services/data_tables.h"
#include "sdk/client/compose_sources.h"

// The figures that the card panel's special mode shows.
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

    // Both getters read the same pair: with {7, {10, 20}} stored, id 7 gives 10 here and 20 from
    // GetSecondValue.
    int32_t GetFirstValue(int32_t id) override { return ValueOr(values, id).first; }
    int32_t GetSecondValue(int32_t id) override { return ValueOr(values, id).second; }

    std::map<int32_t, std::pair<int32_t, int32_t>> values;
};

class ComposeRecords final : public Service, public IComposeRecordSource {
public:
    using Service::Service;

    // Uses FindRow's default key size, so the id is matched against the row's first four bytes.
    ByteView FindRecord(int32_t id) override { return records.FindRow(id); }

    RecordTable records;
};

}  // namespace orvandel::host
