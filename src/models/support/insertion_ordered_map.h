#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace tavirel {

// A small mapping that remembers the order in which its keys first came in;
// writing to a key already present keeps its place. Lookups are linear, so
// it suits the small maps of forms and exam plans.
template <typename Key, typename Value>
class InsertionOrderedMap {
public:
    using Entry = std::pair<Key, Value>;

    // The value under the key, made empty (and placed last) when absent.
    Value& operator[](const Key& key) {
        if (auto* v = find(key)) return *v;
        entries_.emplace_back(key, Value{});
        return entries_.back().second;
    }
    Value* find(const Key& key) {
        auto it =
            std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
        return it == entries_.end() ? nullptr : &it->second;
    }
    const Value* find(const Key& key) const {
        auto it =
            std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
        return it == entries_.end() ? nullptr : &it->second;
    }
    bool contains(const Key& key) const { return find(key) != nullptr; }
    void clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }

    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace tavirel
