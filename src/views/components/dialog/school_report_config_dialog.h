/*
 * Declares a form for a date range and three content switches; callers get the choices back as one
 * Settings value from get_settings().
 */
#pragma once

#include <QDialog>
#include <QFont>
#include <QString>
#include <optional>

// Forward declarations are enough because these classes appear here only as pointers; code that
// calls into the widgets includes their Qt headers itself.
class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QVBoxLayout;

namespace tavirel {

// The range (Jalali dates) and the detail of the whole-school report.
class SchoolReportConfigDialog : public QDialog {
    Q_OBJECT
public:
    struct Settings {
        // A default-made value has both dates empty, and nothing in the struct stops summary_only
        // and include_details from being true together.
        QString from_date;
        QString to_date;
        bool include_student_names = true;
        bool include_details = true;
        bool summary_only = false;
        // Compares field by field, the dates as plain text, so "1403/1/1" and "1403/01/01" count
        // as different.
        bool operator==(const Settings&) const = default;
    };

    // Dates as "year/month/day" texts; absent or empty: 1 Farvardin of this
    // Jalali year and today.
    explicit SchoolReportConfigDialog(const std::optional<QString>& from_date = std::nullopt,
                                      const std::optional<QString>& to_date = std::nullopt,
                                      QWidget* parent = nullptr);

    Settings get_settings() const;

    void setup_fonts();
    static QString _get_stylesheet();
    QFrame* _create_date_section();
    QFrame* _create_options_section();
    QLabel* _create_guide_label();
    void _create_footer(QVBoxLayout* layout);

    QFont section_font;
    QFont body_font;
    QFont helper_font;
    QDateEdit* from_date_edit = nullptr;
    QDateEdit* to_date_edit = nullptr;
    QCheckBox* include_names_cb = nullptr;
    QCheckBox* include_details_cb = nullptr;
    QCheckBox* summary_only_cb = nullptr;

    QString default_from_date;
    QString default_to_date;
};

}  // namespace tavirel
