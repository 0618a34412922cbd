#include "viewmodels/contacts_view_model.h"

#include <gtest/gtest.h>

namespace tavirel {
namespace {

TEST(ContactsViewModel, NormalizesIranianMobileNumbers) {
    ContactsViewModel vm(nullptr, nullptr);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"09121234567", "09121234567"},
        {" 0912-123 4567 ", "09121234567"},
        {"+98 912 123 4567", "09121234567"},
        {"00989121234567", "09121234567"},
        {"989121234567", "09121234567"},
        {"9121234567", "09121234567"},
        {"۰۹۱۲۱۲۳۴۵۶۷", ""},  // the leading 0 and 9 are ASCII ones
        {"09۱۲۱۲۳۴۵۶۷", "09۱۲۱۲۳۴۵۶۷"},
        {"0912123456", ""},
        {"091212345678", ""},
        {"08121234567", ""},
        {"0912.123.4567", ""},
        {"0912\t1234567", ""},
        {"", ""},
    };
    for (const auto& [input, want] : cases) EXPECT_EQ(vm.normalize_iranian_mobile(input), want) << input;
}

}  // namespace
}  // namespace tavirel
