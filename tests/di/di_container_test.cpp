#include "di/di_container.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tavirel {
namespace {

struct Widget {
    explicit Widget(int v) : value(v) {}
    int value;
};

class DIContainerTest : public ::testing::Test {
protected:
    void SetUp() override { DIContainer::clear(); }
    void TearDown() override { DIContainer::clear(); }
};

TEST_F(DIContainerTest, FactoryRunsOnceAndEveryCallGetsTheSameObject) {
    int runs = 0;
    auto make = [&] {
        ++runs;
        return std::make_shared<Widget>(7);
    };
    auto a = DIContainer::get<Widget>("w", make);
    auto b = DIContainer::get<Widget>("w", make);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(DIContainer::keys(), std::vector<std::string>{"w"});
}

TEST_F(DIContainerTest, KeysAreComparedExactly) {
    auto a = DIContainer::get<Widget>("DayRepository", [] { return std::make_shared<Widget>(1); });
    auto b = DIContainer::get<Widget>("dayrepository", [] { return std::make_shared<Widget>(2); });
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(b->value, 2);
}

TEST_F(DIContainerTest, FailingFactoryStoresNothingAndIsRunAgain) {
    DIContainer::get<Widget>("other", [] { return std::make_shared<Widget>(1); });
    int runs = 0;
    auto failing = [&]() -> std::shared_ptr<Widget> {
        ++runs;
        throw std::runtime_error("no database");
    };
    EXPECT_THROW(DIContainer::get<Widget>("broken", failing), std::runtime_error);
    EXPECT_FALSE(DIContainer::contains("broken"));
    EXPECT_THROW(DIContainer::get<Widget>("broken", failing), std::runtime_error);
    EXPECT_EQ(runs, 2);
    auto ok = DIContainer::get<Widget>("broken", [] { return std::make_shared<Widget>(3); });
    EXPECT_EQ(ok->value, 3);
    EXPECT_EQ(DIContainer::keys(), (std::vector<std::string>{"other", "broken"}));
}

TEST_F(DIContainerTest, AnEmptyResultIsStoredLikeAnyOther) {
    int runs = 0;
    auto none = [&] {
        ++runs;
        return std::shared_ptr<Widget>();
    };
    EXPECT_EQ(DIContainer::get<Widget>("none", none), nullptr);
    EXPECT_EQ(DIContainer::get<Widget>("none", none), nullptr);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(DIContainer::contains("none"));
}

TEST_F(DIContainerTest, NestedFactoriesStoreInnerObjectsFirst) {
    auto inner = [] { return DIContainer::get<Widget>("inner", [] { return std::make_shared<Widget>(1); }); };
    auto outer =
        DIContainer::get<Widget>("outer", [&] { return std::make_shared<Widget>(inner()->value + 1); });
    EXPECT_EQ(outer->value, 2);
    EXPECT_EQ(DIContainer::keys(), (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(DIContainerTest, ConcurrentFirstCallsMakeOneObject) {
    constexpr int kThreads = 8;
    std::atomic<int> runs = 0;
    std::barrier start(kThreads);
    std::vector<Widget*> seen(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            // The factory takes its time and asks for a nested key, so the
            // other threads really meet a creation in progress.
            seen[i] = DIContainer::get<Widget>("shared", [&] {
                          ++runs;
                          std::this_thread::sleep_for(std::chrono::milliseconds(20));
                          DIContainer::get<Widget>("nested", [] { return std::make_shared<Widget>(0); });
                          return std::make_shared<Widget>(42);
                      }).get();
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(runs.load(), 1);
    for (Widget* w : seen) EXPECT_EQ(w, seen[0]);
}

TEST_F(DIContainerTest, ClearLetsHoldersKeepTheirObjectsAndTheNextCallBuildsAnew) {
    auto first = DIContainer::get<Widget>("w", [] { return std::make_shared<Widget>(1); });
    DIContainer::clear();
    EXPECT_TRUE(DIContainer::keys().empty());
    EXPECT_EQ(first->value, 1);
    auto second = DIContainer::get<Widget>("w", [] { return std::make_shared<Widget>(2); });
    EXPECT_NE(first.get(), second.get());
}

}  // namespace
}  // namespace tavirel
