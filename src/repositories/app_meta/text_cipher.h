#pragma once

#include <optional>
#include <string>

namespace tavirel {

// Turns a short text into an opaque stored form and back. The stores below
// the utilities layer keep their secrets through it; EncryptionHelper is the
// program's implementation.
class TextCipher {
public:
    virtual ~TextCipher() = default;
    virtual std::string encrypt(const std::string& data) const = 0;
    // The plain text, or the absent value for anything this cipher did not
    // make (damaged, foreign or not a token at all); never an error.
    virtual std::optional<std::string> decrypt(const std::string& token) const = 0;
};

}  // namespace tavirel
