#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "models/support/json_writer.h"

class QIntValidator;

namespace tavirel {

// The smallest top-up of the SMS wallet, in toman.
inline constexpr int min_chargeable = 200000;
// The largest top-up the amount field accepts.
inline constexpr int max_chargeable = 10000000;

// Behind the wallet top-up form: checks the amount, asks for the tariffs it
// would buy and for a payment page. Both calls wait for the service on the
// caller's thread and hand its reply back unchanged.
class ChargeWalletViewModel {
public:
    std::unique_ptr<QIntValidator> only_int_validator() const;
    // The text (thousands separators already removed) is a whole number of
    // at least min_chargeable; blanks around it, one sign and digits of any
    // script are accepted.
    bool is_valid_amount(const QString& amount_str) const;
    json::Json fetch_tariffs(int amount) const;
    json::Json charge_request(int amount, const std::optional<std::string>& next_action = std::nullopt,
                              const std::optional<std::string>& school_code = std::nullopt) const;
};

}  // namespace tavirel
