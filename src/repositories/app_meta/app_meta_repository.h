#pragma once

#include <memory>
#include <optional>
#include <string>

#include "repositories/app_meta/text_cipher.h"

namespace tavirel {

// Named values of the current school file (table AppMeta), each stored as a
// token of its cipher, so that none lies in the file in readable form.
class AppMetaRepository {
public:
    // The web-service login of this school file.
    static constexpr const char* TOKEN_KEY = "token";

    explicit AppMetaRepository(std::shared_ptr<const TextCipher> encryption_helper);

    // Inserts the key's row or replaces its value.
    void save(const std::string& key, const std::string& value);
    // The decrypted value; absent when there is no row or it does not decrypt.
    std::optional<std::string> load(const std::string& key);
    void delete_(const std::string& key);
    void forget_token();
    // Every row, the app-lock rows included.
    void delete_all();

    const std::shared_ptr<const TextCipher>& encryption_helper() const { return encryption_helper_; }

private:
    std::shared_ptr<const TextCipher> encryption_helper_;
};

}  // namespace tavirel
