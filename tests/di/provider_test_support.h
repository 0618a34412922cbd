#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "di/di_container.h"

namespace tavirel::testing {

// Every case starts and ends with an empty container.
class ProviderTest : public ::testing::Test {
protected:
    void SetUp() override { DIContainer::clear(); }
    void TearDown() override { DIContainer::clear(); }
};

// A provider under the key it stores its instance by, called through the
// address of what it gives, so that providers of any type fit one table.
using KeyedProvider = std::pair<const char*, std::function<const void*()>>;

template <class F>
std::function<const void*()> address_of(F provider) {
    return [provider] { return static_cast<const void*>(provider().get()); };
}

}  // namespace tavirel::testing
