/*
 * Turns one reply item into a Transaction, checking only that the item is an object; the fields
 * stay JSON, with no type check here.
 */
#include "models/transaction.h"

#include "models/support/reply_values.h"

namespace tavirel {

Transaction Transaction::from_api_data(const json::Json& data) {
    reply::require_object(data, "Transaction");
    using reply::as_received;
    return Transaction{as_received(data, "id"),          as_received(data, "type"),
                       as_received(data, "status"),      as_received(data, "amount"),
                       as_received(data, "explanation"), as_received(data, "created_at")};
}

}  // namespace tavirel
