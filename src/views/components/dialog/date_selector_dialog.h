#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;

namespace tavirel {

// Asks for a month of the school year and, while "انتخاب روز" is checked, a
// day of it. The choice arrives through date_selected only, emitted just
// before the dialog closes accepted; cancelling emits nothing.
class DateSelectorDialog : public QDialog {
    Q_OBJECT
public:
    explicit DateSelectorDialog(bool select_day = true, QWidget* parent = nullptr);

    static QString _btn_style(const QString& color, const QString& hover);

    bool select_day;
    QComboBox* month_combo = nullptr;
    QCheckBox* day_checkbox = nullptr;
    QComboBox* day_combo = nullptr;

signals:
    // The month's name, its school-year number as text ("1" for مهر) and the
    // day, 0 when no day was chosen.
    void date_selected(const QString& month_name, const QString& month_number, int day);

public slots:
    void _toggle_day_enabled(int state);
    void _on_accept();

private:
    void _setup_ui();
};

}  // namespace tavirel
