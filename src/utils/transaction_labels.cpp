/*
 * Maps the type and status keys of transactions to Persian labels through two fixed tables and one
 * shared lookup.
 */
#include "utils/transaction_labels.h"

#include <map>

namespace tavirel {

namespace {

std::string lookup(const std::map<std::string, std::string>& table, const std::string& key) {
    // Keys must match exactly, including case: "gift" is found, "Gift" gets the fallback label.
    auto it = table.find(key);
    return it == table.end() ? "نامشخص" : it->second;
}

}  // namespace

std::string get_type_label(const std::string& transaction_type) {
    // Static, so the table is built on the first call and reused after that.
    static const std::map<std::string, std::string> types = {
        {"deposit", "واریز"}, {"withdraw", "برداشت به حساب"},
        {"spend", "برداشت"},  {"affiliate", "درآمد همکاری"},
        {"gift", "هدیه"},
    };
    return lookup(types, transaction_type);
}

std::string get_status_label(const std::string& status) {
    static const std::map<std::string, std::string> statuses = {
        {"pending", "در انتظار"},
        {"completed", "تکمیل\u200cشده"},
        {"failed", "ناموفق"},
    };
    return lookup(statuses, status);
}

}  // namespace tavirel
