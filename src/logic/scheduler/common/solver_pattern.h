#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "models/support/json_writer.h"

// The timetable of a class as the constraint-solver generators hold it.
namespace tavirel::scheduler {

// One period: subject and teacher of each half. A whole-period lesson repeats
// its subject and teacher in both halves; a half lesson leaves the other half
// absent.
struct PeriodEntry {
    std::optional<int> sub_id_1;
    std::optional<int> t_id_1;
    std::optional<int> sub_id_2;
    std::optional<int> t_id_2;
    bool operator==(const PeriodEntry&) const = default;
};

// Absent: the period holds no lesson.
using PeriodSlot = std::optional<PeriodEntry>;
// Day id -> one entry per period, index 0 = period 1.
using Pattern = std::map<int, std::vector<PeriodSlot>>;

// A map that keeps its keys in the order in which they were first added.
// Small: lookups scan.
template <class K, class V>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;

    bool empty() const { return items_.empty(); }
    std::size_t size() const { return items_.size(); }
    typename std::vector<value_type>::const_iterator begin() const { return items_.begin(); }
    typename std::vector<value_type>::const_iterator end() const { return items_.end(); }

    // Null when the key is absent.
    const V* find(const K& key) const {
        for (const auto& item : items_)
            if (item.first == key) return &item.second;
        return nullptr;
    }
    V* find(const K& key) {
        for (auto& item : items_)
            if (item.first == key) return &item.second;
        return nullptr;
    }
    bool contains(const K& key) const { return find(key) != nullptr; }
    // Adds the key at the end, or replaces its value where it stands.
    void insert_or_assign(const K& key, V value) {
        if (V* v = find(key)) {
            *v = std::move(value);
        } else {
            items_.emplace_back(key, std::move(value));
        }
    }

    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<value_type> items_;
};

// Class id -> pattern, in the order in which the classes were added (the
// order in which they are saved).
using Patterns = OrderedMap<int, Pattern>;

// Whether the class has a pattern that holds at least one lesson.
bool has_lessons(const Patterns& patterns, int classroom_id);

// A class of a batch that found no timetable.
struct FailedClass {
    int id = 0;
    std::string name;  // "Class_" and the id when the class has no name
    bool operator==(const FailedClass&) const = default;
};

// What a generation gives back: the classes placed and the classes failed.
struct GeneratorResult {
    Patterns patterns;
    std::vector<FailedClass> failed_classes;
};

// {"<class id>": {"<day id>": [null | [s1, t1, s2, t2], ...]}} with absent
// ids as null.
json::Json patterns_to_json(const Patterns& patterns);
// [{"id": .., "name": ..}, ...]
json::Json failed_classes_to_json(const std::vector<FailedClass>& failed);

// The names in a log's list form: ['a', 'b'].
std::string names_list_text(const std::vector<FailedClass>& failed);

}  // namespace tavirel::scheduler
