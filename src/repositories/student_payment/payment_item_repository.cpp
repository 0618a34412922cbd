/*
 * Stores the fee items in the PaymentItems table. Both writes take their values from one helper
 * and commit at once on the connection they used, and rows that are read become PaymentItem
 * records through two small converters, one for lists and one for a single optional row.
 */
#include "repositories/student_payment/payment_item_repository.h"

#include "database/db.h"

namespace tavirel {

namespace {

std::vector<PaymentItem> records(const std::vector<db::Row>& rows) {
    std::vector<PaymentItem> out;
    out.reserve(rows.size());
    for (const auto& r : rows) out.push_back(PaymentItem::from_row(r));
    return out;
}

std::optional<PaymentItem> record(const std::optional<db::Row>& row) {
    if (!row) return std::nullopt;
    return PaymentItem::from_row(*row);
}

// The order must match the column lists of both the INSERT and the UPDATE. The id is appended only
// for the UPDATE, whose WHERE placeholder comes last.
db::Params write_values(const PaymentItem& p, std::optional<int> id = std::nullopt) {
    // The flag is stored as the number 1 or 0.
    db::Params v{p.title, p.description, p.amount, p.due_date, p.is_optional ? 1 : 0};
    if (id) v.emplace_back(*id);
    return v;
}

}  // namespace

void PaymentItemRepository::create(const PaymentItem& payment_item) {
    auto conn = db::get_connection();
    conn->execute(
        "INSERT INTO PaymentItems (title, description, amount, due_date, is_optional) VALUES (?, ?, ?, ?, ?)",
        write_values(payment_item));
    conn->commit();
}

void PaymentItemRepository::update(int item_id, const PaymentItem& updated) {
    auto conn = db::get_connection();
    conn->execute(
        "UPDATE PaymentItems SET title = ?, description = ?, amount = ?, due_date = ?, is_optional = ? WHERE "
        "id = ?",
        write_values(updated, item_id));
    conn->commit();
}

void PaymentItemRepository::delete_(int item_id) {
    auto conn = db::get_connection();
    conn->execute("DELETE FROM PaymentItems WHERE id = ?", {item_id});
    conn->commit();
}

std::optional<PaymentItem> PaymentItemRepository::get_by_id(int item_id) {
    return record(db::get_connection()->query_one("SELECT * FROM PaymentItems WHERE id = ?", {item_id}));
}

std::optional<PaymentItem> PaymentItemRepository::get_by_name(const std::string& title) {
    // Titles are not checked for duplicates on writing; where several items share one, a single
    // row is returned.
    return record(db::get_connection()->query_one("SELECT * FROM PaymentItems WHERE title = ?", {title}));
}

std::vector<PaymentItem> PaymentItemRepository::get_all() {
    return records(db::get_connection()->query("SELECT * FROM PaymentItems"));
}

std::vector<PaymentItem> PaymentItemRepository::search(const SearchArgs& kwargs) {
    auto conn = db::get_connection();
    // The filters become SQL text and matching parameters, which must be run together.
    auto q = build_search_query(*conn, "PaymentItems", kwargs);
    return records(conn->query(q.sql, q.params));
}

}  // namespace tavirel
