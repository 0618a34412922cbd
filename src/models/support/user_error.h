#pragma once

#include <stdexcept>

namespace tavirel {

// The mark of an error whose text our own code wrote for the person who
// reads it. A window shows such a text as it is (error_text); the words of a
// library, of SQLite or of the system never pass for one, whatever letters
// they hold.
class UserMessage {
public:
    virtual ~UserMessage() = default;
};

// An error of the standard kind E that carries a text of ours, caught as an
// E like any other: throw UserError<>("...") or
// UserError<std::invalid_argument>("...").
template <typename E = std::runtime_error>
class UserError : public E, public UserMessage {
public:
    using E::E;
};

}  // namespace tavirel
