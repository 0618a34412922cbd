#pragma once

#include <any>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tavirel {

// The process-wide store behind every provider: one object per text key,
// made by the factory of the first caller and kept until the process ends.
// Only the provider sources of di/ use it.
class DIContainer {
public:
    DIContainer() = delete;

    // The object stored under `key`; when there is none, runs `factory`
    // (callable without arguments, returning something that converts to
    // std::shared_ptr<T>) and stores its result, an empty pointer included.
    // A factory that throws stores nothing and the exception reaches the
    // caller. Creation runs under one process-wide re-entrant lock, so a
    // factory may call other providers and two threads asking for a new key
    // at once get one object. Every provider of a key must use the same T.
    template <class T, class F>
    static std::shared_ptr<T> get(const std::string& key, F&& factory) {
        std::lock_guard lock(mutex());
        Store& s = store();
        if (auto it = s.objects.find(key); it != s.objects.end())
            return std::any_cast<std::shared_ptr<T>>(it->second);
        std::shared_ptr<T> made = std::forward<F>(factory)();
        s.objects.emplace(key, std::any(made));
        s.order.push_back(key);
        return made;
    }

    // Removes every entry; objects already handed out stay with their holders.
    static void clear();
    static bool contains(const std::string& key);
    // The keys in the order their objects were stored.
    static std::vector<std::string> keys();

private:
    struct Store {
        std::unordered_map<std::string, std::any> objects;
        std::vector<std::string> order;
    };
    static std::recursive_mutex& mutex();
    static Store& store();
};

}  // namespace tavirel
