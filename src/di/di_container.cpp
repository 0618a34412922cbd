#include "di/di_container.h"

namespace tavirel {

// Both live on the heap and are never destroyed: the shared objects (Qt
// objects among them) must outlive the application object and every static.
std::recursive_mutex& DIContainer::mutex() {
    static auto* m = new std::recursive_mutex;
    return *m;
}

DIContainer::Store& DIContainer::store() {
    static auto* s = new Store;
    return *s;
}

void DIContainer::clear() {
    Store old;
    {
        std::lock_guard lock(mutex());
        std::swap(old, store());
    }
    // Destructors run outside the lock.
}

bool DIContainer::contains(const std::string& key) {
    std::lock_guard lock(mutex());
    return store().objects.count(key) != 0;
}

std::vector<std::string> DIContainer::keys() {
    std::lock_guard lock(mutex());
    return store().order;
}

}  // namespace tavirel
