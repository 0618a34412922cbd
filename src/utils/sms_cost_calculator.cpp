/*
 * Works out what a text costs to send to a list of phone numbers. The length of the text gives a
 * number of units, the first digits of each phone number give its operator, and units, recipients,
 * price and the operator's multiplier are multiplied and then summed over the operators. The
 * result is a JSON object, or one line of Persian text made from that same object. No result is
 * kept from one call to the next.
 */
#include "utils/sms_cost_calculator.h"

#include "models/support/number_format.h"
#include "utils/unicode_text.h"

namespace tavirel {

namespace {

// Prefixes are three digits without the leading 0, the form that get_operator cuts from a
// normalized number; an entry written "0912" would never match.
const std::vector<OperatorPrefixes>& operator_table() {
    static const std::vector<OperatorPrefixes> table = {
        {sms_operators::hamrah_aval,
         {"910", "911", "912", "913", "914", "915", "916", "917", "918", "919", "990", "991", "992", "993",
          "994"}},
        {sms_operators::irancell,
         {"900", "901", "902", "903", "930", "933", "935", "936", "937", "938", "939", "904", "905", "941"}},
    };
    return table;
}

// Tariff multiplier per operator; any operator not listed pays 1.
const std::vector<std::pair<std::string, json::Json>>& multipliers() {
    static const std::vector<std::pair<std::string, json::Json>> m = {
        {sms_operators::irancell, 1.3},
        {sms_operators::others, 2},
    };
    return m;
}

// The JSON type counts too: 2 and the fallback 1 are integers while 1.3 is a float, and
// number_text prints the two kinds differently.
json::Json multiplier_of(const std::string& op) {
    for (const auto& [name, value] : multipliers())
        if (name == op) return value;
    return 1;
}

// Judges single code points, so joiners and variation selectors, which lie outside these ranges,
// count as ordinary characters.
bool is_emoji(char32_t c) {
    return (c >= 0x1F600 && c <= 0x1F64F) || (c >= 0x1F300 && c <= 0x1F5FF) ||
           (c >= 0x1F680 && c <= 0x1F6FF) || (c >= 0x2600 && c <= 0x26FF) || (c >= 0x2700 && c <= 0x27BF) ||
           (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x1F1E0 && c <= 0x1F1FF);
}

// Unsigned is tested before integer because is_number_integer is also true for unsigned values,
// and the largest of those do not fit in int64.
std::string number_text(const json::Json& v) {
    if (v.is_number_float()) return numfmt::real(v.get<double>());
    if (v.is_number_unsigned()) return std::to_string(v.get<std::uint64_t>());
    if (v.is_number_integer()) return std::to_string(v.get<std::int64_t>());
    if (v.is_string()) return v.get<std::string>();
    return v.dump();
}

}  // namespace

SmsCostCalculator::SmsCostCalculator() : operators(operator_table()) {}

int SmsCostCalculator::count_emoji(const std::string& text) {
    int n = 0;
    for (char32_t c : text::to_u32(text))
        if (is_emoji(c)) ++n;
    return n;
}

// Counts code points, not bytes, and an emoji twice: "hi😀" is 3 code points + 1 = 4. A flag made
// of two regional indicators counts 4.
int SmsCostCalculator::character_count(const std::string& text) {
    std::u32string u = text::to_u32(text);
    int n = static_cast<int>(u.size());
    for (char32_t c : u)
        if (is_emoji(c)) ++n;
    return n;
}

// Gives the units and the characters still free in the last one. The first two pages have sizes of
// their own, and all later ones hold third_page characters. An empty text is one unit with
// first_page characters free.
std::pair<int, int> SmsCostCalculator::collect_message_units(const std::string& text) const {
    int total = character_count(text);
    if (total <= first_page) return {1, first_page - total};
    if (total <= first_page + second_page) return {2, first_page + second_page - total};
    int remaining = total - first_page - second_page;
    // Division rounded up: if third_page were 10, a remaining of 25 would give (25 + 9) / 10 = 3
    // pages, 5 units in all, with 10 - 5 = 5 characters free.
    int additional = (remaining + third_page - 1) / third_page;
    // On an exact multiple the last page is full; the formula below would report a whole free page
    // instead of 0.
    if (remaining % third_page == 0) return {2 + additional, 0};
    return {2 + additional, third_page - remaining % third_page};
}

// Drops everything but digits, then one leading 0 or else the country code 98. Both "0912 123
// 4567" and "+98 912 123 4567" become "9121234567".
std::string SmsCostCalculator::normalize_phone_number(const std::string& phone) {
    std::u32string digits;
    for (char32_t c : text::to_u32(phone))
        if (text::is_decimal(c)) digits.push_back(c);
    if (!digits.empty() && digits[0] == U'0') return text::to_utf8(std::u32string_view(digits).substr(1));
    if (digits.starts_with(U"989")) return text::to_utf8(std::u32string_view(digits).substr(2));
    return text::to_utf8(digits);
}

// Normalizes the number itself, so raw input is fine. A number with fewer than three digits gives
// a shorter prefix, matches no entry of the built-in table and falls to `others`.
std::string SmsCostCalculator::get_operator(const std::string& phone) const {
    std::u32string n = text::to_u32(normalize_phone_number(phone));
    std::string prefix = text::to_utf8(std::u32string_view(n).substr(0, 3));
    for (const auto& op : operators)
        for (const auto& p : op.prefixes)
            if (p == prefix) return op.name;
    return sms_operators::others;
}

// Reads the keys that calculate_total_cost_by_text writes, so a key renamed there must be renamed
// here; at() throws when one is missing.
std::string SmsCostCalculator::generate_sms_cost_report_text_single_line(const json::Json& d) const {
    std::vector<std::string> parts = {
        "📨 گزارش پیامک:",
        "هر پیام شامل " + number_text(d.at("per_message_unit")) + " بخش است",
        "تا پیام بعدی: " + number_text(d.at("remaining_chars_to_next_unit")) + " کاراکتر باقی مانده",
        "تعداد گیرندگان: " + number_text(d.at("recipients_count")),
        "مجموع واحد پیامک: " + number_text(d.at("total_units")),
        "مجموع هزینه: " + number_text(d.at("total_cost")) + " ریال",
        "جزئیات اپراتور:",
    };
    std::string details;
    const json::Json& ops = d.at("operator_details");
    bool first = true;
    for (auto it = ops.begin(); it != ops.end(); ++it) {
        const json::Json& o = *it;
        if (!first) details += " | ";
        first = false;
        details += it.key() + "(" + number_text(o.at("count")) + " گیرنده × ضریب " +
                   number_text(o.at("multiplier")) + " × " + number_text(o.at("unit_price")) + " × " +
                   number_text(d.at("per_message_unit")) + " = " + number_text(o.at("cost")) + " ریال)";
    }
    parts.push_back(details);
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += " | ";
        out += parts[i];
    }
    return out;
}

// The text is counted as given: the opt-out suffix that calculate_units_only adds is not added
// here. Repeated phone numbers are counted and charged each time.
std::variant<std::string, json::Json> SmsCostCalculator::calculate_total_cost_by_text(
    const std::string& text, const std::vector<std::string>& phone_numbers, const json::Json& unit_price,
    bool report_text_format) const {
    auto [units, left] = collect_message_units(text);
    std::vector<std::pair<std::string, int>> counts;  // operators in the order of their first number
    for (const auto& phone : phone_numbers) {
        std::string op = get_operator(normalize_phone_number(phone));
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == op; });
        if (it == counts.end())
            counts.emplace_back(op, 1);
        else
            ++it->second;
    }
    // A price that is not a number costs 0, yet the details still carry it as it was passed, which
    // is why number_text also accepts strings.
    double price = unit_price.is_number() ? unit_price.get<double>() : 0.0;
    double total = 0;
    json::Json details = json::Json::object();
    for (const auto& [op, count] : counts) {
        json::Json multiplier = multiplier_of(op);
        // For 2 units, 3 irancell recipients and a price of 100 this is 6 * 100 * 1.3 = 780.
        double cost = static_cast<double>(units * count) * price * multiplier.get<double>();
        details[op] = {{"count", count},
                       {"unit_price", unit_price},
                       {"multiplier", multiplier},
                       {"cost", numfmt::round_half_even(cost)}};
        // Sums the unrounded costs, so the rounded total can differ from the sum of the rounded
        // costs in the details.
        total += cost;
    }
    json::Json result = json::Json::object();
    result["per_message_unit"] = units;
    result["remaining_chars_to_next_unit"] = left;
    result["recipients_count"] = phone_numbers.size();
    result["total_units"] = units * static_cast<int>(phone_numbers.size());
    result["total_cost"] = numfmt::round_half_even(total);
    result["operator_details"] = std::move(details);
    if (report_text_format) return generate_sms_cost_report_text_single_line(result);
    return result;
}

std::string SmsCostCalculator::calculate_units_only(const std::string& text) const {
    // The suffix is added only when the opt-out word is absent, so it is not counted twice.
    // Length, units and free characters below all describe this extended text.
    std::string counted = text.find(SMS_OPT_OUT_WORD) != std::string::npos ? text : text + SMS_OPT_OUT_SUFFIX;
    auto [units, left] = collect_message_units(counted);
    int total = character_count(counted);
    return " " + std::to_string(total) + " کارکتر|" + std::to_string(units) + "پیامک|" +
           std::to_string(left) +
           " کارکتر تا پیام بعدی، «لغو11» بطور خودکار به انتهای پیام اضافه می\u200cشود و در شمارش لحاظ شده ";
}

}  // namespace tavirel
