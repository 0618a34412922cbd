#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <utility>

#include "database/db.h"
#include "di/di_container.h"
#include "seeders/seeders.h"
#include "support/temp_data_dir.h"

namespace tavirel::testing {

// Every case starts and ends with an empty container.
class ProviderTest : public ::testing::Test {
protected:
    void SetUp() override { DIContainer::clear(); }
    void TearDown() override { DIContainer::clear(); }
};

// The same on a school file of its own, created and seeded as at a first
// start.
class SeededProviderTest : public DataDirTest {
protected:
    void SetUp() override {
        DIContainer::clear();
        db::init_db();
        seedAll();
    }
    void TearDown() override { DIContainer::clear(); }
};

// A provider under the key it stores its instance by, called through the
// address of what it gives, so that providers of any type fit one table.
using KeyedProvider = std::pair<const char*, std::function<const void*()>>;

template <class F>
std::function<const void*()> address_of(F provider) {
    return [provider] { return static_cast<const void*>(provider().get()); };
}

// Each provider, called on a container without its key, stores one instance
// under the key and gives that instance again; in the end the container
// holds these keys and no others.
inline void expect_one_instance_per_new_key(std::span<const KeyedProvider> providers) {
    for (const auto& [key, provider] : providers) {
        EXPECT_FALSE(DIContainer::contains(key)) << key;
        const void* first = provider();
        ASSERT_NE(first, nullptr) << key;
        EXPECT_TRUE(DIContainer::contains(key)) << key;
        EXPECT_EQ(provider(), first) << key;
    }
    EXPECT_EQ(DIContainer::keys().size(), providers.size());
}

}  // namespace tavirel::testing
