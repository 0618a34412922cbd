/*
 * Builds tutorial entries from reply items and writes them back as JSON. from_api_data cleans the
 * texts and passes them to the constructor, so code that calls the constructor directly gets its
 * texts unstripped.
 */
#include "models/tutorial.h"

#include <stdexcept>

#include "models/support/reply_values.h"

namespace tavirel {

Tutorial::Tutorial(std::string title, std::string content, std::optional<std::string> image_url,
                   std::string link)
    : title(std::move(title)),
      content(std::move(content)),
      image_url(image_url.value_or("")),
      link(std::move(link)) {}

Tutorial Tutorial::from_api_data(const json::Json& data) {
    reply::require_object(data, "Tutorial");
    std::string image;
    // The emptiness test comes before the type test, so a null picture is accepted rather than
    // reported as malformed.
    if (const auto* v = reply::member(data, "image_url"); v && !reply::is_empty(*v)) {
        if (!v->is_string()) reply::malformed("\"image_url\" is not a text");
        image = reply::strip(v->get<std::string>());
    }
    return Tutorial(reply::stripped_text(data, "title"), reply::stripped_text(data, "content"), image,
                    reply::stripped_text(data, "link"));
}

json::Json Tutorial::to_dict() const {
    json::Json out = json::Json::object();
    out["title"] = title;
    out["content"] = content;
    out["image_url"] = image_url;
    out["link"] = link;
    return out;
}

}  // namespace tavirel
