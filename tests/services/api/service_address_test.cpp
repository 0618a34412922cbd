/*
 * Puts a table of addresses through open_service_address and is_web_address and expects both to
 * give the same verdict, while a recorder counts what was really opened.
 */
#include "services/api/service_address.h"

#include <gtest/gtest.h>

#include "utils/platform.h"

namespace tavirel {
namespace {

TEST(ServiceAddress, OnlyWebAddressesFromTheServiceAreOpened) {
    struct Case {
        std::string url;
        bool opened;
    };
    const std::vector<Case> cases = {
        {"https://pay.example.ir/invoice/12?x=1", true},
        {"http://example.ir/tutorial", true},
        {"HTTPS://EXAMPLE.IR/", true},
        {"file:///C:/Windows/System32/calc.exe", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.ir/setup.exe", false},
        {"C:\\Users\\a\\setup.exe", false},
        {"https:///no-host", false},
        {"", false},
    };
    platform::UrlOpenRecorder recorder;
    for (const auto& c : cases) {
        // The recorder lives through all the cases, so the count is compared with its value just
        // before this one: a refused address must add nothing.
        std::size_t before = recorder.opened().size();
        auto failure = open_service_address(c.url);
        EXPECT_EQ(!failure.has_value(), c.opened) << c.url;
        EXPECT_EQ(is_web_address(c.url), c.opened) << c.url;
        EXPECT_EQ(recorder.opened().size(), before + (c.opened ? 1 : 0)) << c.url;
    }
    // An accepted address still yields a failure when the opening itself does not succeed.
    recorder.set_succeed(false);
    EXPECT_TRUE(open_service_address("https://example.ir").has_value());
}

}  // namespace
}  // namespace tavirel
