#pragma once

#include <memory>
#include <vector>

#include "engine/base/fields.h"

namespace game {

/// Saved records by id, in the order in which they were added. No entry is null. The records are shared,
/// so one that a panel or a world object still holds outlives its removal.
template <class Record>
using RecordMap = engine::OrderedMap<int, std::shared_ptr<Record>>;

/// The record, or null.
template <class Record>
std::shared_ptr<Record> findRecord(const RecordMap<Record>& records, int id) {
    auto found = records.find(id);
    return found == records.end() ? nullptr : found->second;
}

/// The records that pass `wanted`, in order: a list that can be walked while the map changes.
template <class Record, class Predicate>
std::vector<std::shared_ptr<Record>> recordsWhere(const RecordMap<Record>& records, Predicate wanted) {
    std::vector<std::shared_ptr<Record>> result;
    for (const auto& [id, record] : records) {
        if (wanted(*record)) result.push_back(record);
    }
    return result;
}

/// The first record that passes `wanted`, or null.
template <class Record, class Predicate>
std::shared_ptr<Record> firstRecord(const RecordMap<Record>& records, Predicate wanted) {
    for (const auto& [id, record] : records) {
        if (wanted(*record)) return record;
    }
    return nullptr;
}

/// For a map read from a file: drops its null entries and makes each record's id its key.
template <class Record>
void mendRecords(RecordMap<Record>& records, int Record::*id) {
    RecordMap<Record> sound;
    for (const auto& [key, record] : records) {
        if (!record) continue;
        (*record).*id = key;
        sound.emplace(key, record);
    }
    records = std::move(sound);
}

}  // namespace game
