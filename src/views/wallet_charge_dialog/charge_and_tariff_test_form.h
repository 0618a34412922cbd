#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "models/school.h"
#include "models/support/json_writer.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace tavirel {

class ChargeWalletViewModel;
class TariffDisplayWidget;

// The top-up form: an amount in toman, a test of what one SMS would cost on
// each line with that balance, and the service's payment page for it opened
// in the browser. Both calls run in the background; while one is on its way
// the buttons and the field are disabled and the busy animation shows.
class ChargeForm : public QWidget {
    Q_OBJECT
public:
    explicit ChargeForm(QWidget* parent = nullptr);

    void format_amount_input(const QString& text);
    void set_loading(bool loading);
    void show_error(const QString& message);
    void test_tariff();
    void display_tariffs(const json::Json& tariffs);
    void start_charge();

    bool is_loading() const { return pending_ != Pending::none; }

    std::shared_ptr<ChargeWalletViewModel> charge_wallet_vm;
    std::optional<School> school;
    QLineEdit* amount_input;
    QPushButton* test_btn;
    QPushButton* charge_btn;
    QLabel* loader;
    QLabel* error_label;
    QLabel* result_label;
    TariffDisplayWidget* tariff_widget;

private:
    enum class Pending { none, tariffs, charge };

    // The amount when the field holds an acceptable one; else the error shown.
    std::optional<int> valid_amount();
    // The shared view-model answers every form; only the one that asked listens.
    void on_tariffs(const json::Json& reply);
    void on_charge(const json::Json& reply);

    Pending pending_ = Pending::none;
    QTimer* error_timer_;
};

}  // namespace tavirel
