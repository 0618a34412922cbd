#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "models/support/json_writer.h"

class QIntValidator;

namespace tavirel {

class WorkerThreads;

// The smallest top-up of the SMS wallet, in toman.
inline constexpr int min_chargeable = 200000;
// The largest top-up the amount field accepts.
inline constexpr int max_chargeable = 10000000;

// Behind the wallet top-up form: checks the amount, asks for the tariffs it
// would buy and for a payment page. The plain calls wait for the service on
// the caller's thread and hand its reply back unchanged; the _async ones run
// on a thread of their own and hand it over by signal.
class ChargeWalletViewModel : public QObject {
    Q_OBJECT

public:
    ChargeWalletViewModel();
    // Waits for a call still running.
    ~ChargeWalletViewModel() override;

    std::unique_ptr<QIntValidator> only_int_validator() const;
    // The text (thousands separators already removed) is a whole number of
    // at least min_chargeable; blanks around it, one sign and digits of any
    // script are accepted.
    bool is_valid_amount(const QString& amount_str) const;
    json::Json fetch_tariffs(int amount) const;
    json::Json charge_request(int amount, const std::optional<std::string>& next_action = std::nullopt,
                              const std::optional<std::string>& school_code = std::nullopt) const;

    void fetch_tariffs_async(int amount);
    void charge_request_async(int amount, const std::optional<std::string>& next_action = std::nullopt,
                              const std::optional<std::string>& school_code = std::nullopt);

signals:
    void loading_started();
    void tariffs_loaded(const tavirel::json::Json& reply);
    void charge_answered(const tavirel::json::Json& reply);

private:
    std::unique_ptr<WorkerThreads> threads_;
};

}  // namespace tavirel
