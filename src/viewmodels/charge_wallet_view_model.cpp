#include "viewmodels/charge_wallet_view_model.h"

#include <QChar>
#include <QIntValidator>

#include "services/api/network_worker.h"
#include "services/api/sms/operator_line_tariff_test_api.h"
#include "services/api/transaction/charge_wallet_api.h"
#include "viewmodels/support/worker_threads.h"

namespace tavirel {

ChargeWalletViewModel::ChargeWalletViewModel() : threads_(std::make_unique<WorkerThreads>()) {}

ChargeWalletViewModel::~ChargeWalletViewModel() = default;

std::unique_ptr<QIntValidator> ChargeWalletViewModel::only_int_validator() const {
    return std::make_unique<QIntValidator>(min_chargeable, max_chargeable, nullptr);
}

bool ChargeWalletViewModel::is_valid_amount(const QString& amount_str) const {
    const QList<uint> text = amount_str.trimmed().toUcs4();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == uint(U'+') || text[i] == uint(U'-')))
        negative = text[i++] == uint(U'-');
    if (i == text.size()) return false;
    // Saturates: anything past the limit is large enough.
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (QChar::category(text[i]) != QChar::Number_DecimalDigit) return false;
        if (value < max_chargeable) value = value * 10 + QChar::digitValue(text[i]);
    }
    return !negative && value >= min_chargeable;
}

json::Json ChargeWalletViewModel::fetch_tariffs(int amount) const { return tariff_test(amount); }

json::Json ChargeWalletViewModel::charge_request(int amount, const std::optional<std::string>& next_action,
                                                 const std::optional<std::string>& school_code) const {
    return charge_wallet_api(amount, next_action, school_code);
}

void ChargeWalletViewModel::fetch_tariffs_async(int amount) {
    auto* worker = new NetworkWorker([amount] { return tariff_test(amount); });
    connect(worker, &NetworkWorker::started, this, &ChargeWalletViewModel::loading_started);
    connect(worker, &NetworkWorker::finished, this, &ChargeWalletViewModel::tariffs_loaded);
    threads_->start(worker);
}

void ChargeWalletViewModel::charge_request_async(int amount, const std::optional<std::string>& next_action,
                                                 const std::optional<std::string>& school_code) {
    auto* worker = new NetworkWorker(
        [amount, next_action, school_code] { return charge_wallet_api(amount, next_action, school_code); });
    connect(worker, &NetworkWorker::started, this, &ChargeWalletViewModel::loading_started);
    connect(worker, &NetworkWorker::finished, this, &ChargeWalletViewModel::charge_answered);
    threads_->start(worker);
}

}  // namespace tavirel
