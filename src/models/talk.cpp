#include "models/talk.h"

#include "models/support/reply_values.h"

namespace tavirel {

Talk::Talk(json::Json id, json::Json sender_id, json::Json receiver_id, json::Json content, json::Json status,
           json::Json created_at)
    : id(std::move(id)),
      sender_id(std::move(sender_id)),
      receiver_id(std::move(receiver_id)),
      content(std::move(content)),
      status(std::move(status)),
      created_at(std::move(created_at)) {}

Talk Talk::from_api_data(const json::Json& data) {
    reply::require_object(data, "Talk");
    using reply::as_received;
    return Talk(as_received(data, "id"), as_received(data, "sender_id"), as_received(data, "receiver_id"),
                as_received(data, "content"), as_received(data, "status"), as_received(data, "created_at"));
}

}  // namespace tavirel
