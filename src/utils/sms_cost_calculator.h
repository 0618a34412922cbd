#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "models/support/json_writer.h"

namespace tavirel {

// The mobile operators the cost estimate knows, with the first three digits
// of their national numbers, and the tariff multipliers.
namespace sms_operators {
inline constexpr const char* hamrah_aval = "Hamrah Aval";
inline constexpr const char* irancell = "Irancell";
inline constexpr const char* others = "Others";
}  // namespace sms_operators

struct OperatorPrefixes {
    std::string name;
    std::vector<std::string> prefixes;
};

// How many SMS units a message takes and how many characters are left to the
// next unit (70 for one unit, 62 more for the second, 66 for each further
// one; every emoji code point counts twice), the counter line under the
// editors, and a cost estimate per operator.
class SmsCostCalculator {
public:
    SmsCostCalculator();

    static int count_emoji(const std::string& text);
    // Code points plus emoji code points.
    static int character_count(const std::string& text);
    // (units, characters left to the next unit).
    std::pair<int, int> collect_message_units(const std::string& text) const;
    // The national digits: non-digits dropped, then one leading "0" or the
    // "98" of "989...".
    static std::string normalize_phone_number(const std::string& phone);
    std::string get_operator(const std::string& phone) const;
    // The one-line report of a cost result map.
    std::string generate_sms_cost_report_text_single_line(const json::Json& data) const;
    // The report line, or with `report_text_format` false the cost result map
    // itself. `unit_price` is a JSON number, shown as it was given.
    std::variant<std::string, json::Json> calculate_total_cost_by_text(
        const std::string& text, const std::vector<std::string>& phone_numbers, const json::Json& unit_price,
        bool report_text_format = true) const;
    // The counter line, counting the opt-out suffix when the text lacks it.
    std::string calculate_units_only(const std::string& text) const;

    int first_page = 70;
    int second_page = 62;
    int third_page = 66;
    std::vector<OperatorPrefixes> operators;
};

// "\nلغو11", counted by calculate_units_only when the text lacks "لغو11".
inline constexpr const char* SMS_OPT_OUT_WORD = "لغو11";
inline constexpr const char* SMS_OPT_OUT_SUFFIX = "\nلغو11";

}  // namespace tavirel
