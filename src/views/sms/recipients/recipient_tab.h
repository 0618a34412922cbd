#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

class QButtonGroup;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QWidget;

namespace tavirel {

// A page of the recipient picker: what it hands back when the picker is
// confirmed while it is showing.
class RecipientTab {
public:
    virtual ~RecipientTab() = default;
    // Mobile numbers in the tab's own order, duplicates kept.
    virtual std::vector<std::string> get_selected_numbers() const = 0;
};

// A recipient page that also knows whom the numbers belong to.
class RecipientDetails {
public:
    virtual ~RecipientDetails() = default;
    virtual std::vector<std::string> get_selected_names() const = 0;
    // The first ticked student's code ("" without one); none when nobody is ticked.
    virtual std::optional<std::string> first_item_student_code() const = 0;
};

// Whose number of a student the SMS goes to: the father's, the mother's,
// the student's own, or the first of the three that is filled.
struct ReceiverChoice {
    QRadioButton* radio_father = nullptr;
    QRadioButton* radio_mother = nullptr;
    QRadioButton* radio_student = nullptr;
    QRadioButton* radio_first_can = nullptr;
    QButtonGroup* receiver_group = nullptr;

    // Adds the four options to `row` (the first one checked), children of `owner`.
    void build(QHBoxLayout* row, QWidget* owner);
    // The chosen number, or none when it is absent or empty.
    std::optional<std::string> pick(const std::optional<std::string>& father,
                                    const std::optional<std::string>& mother,
                                    const std::optional<std::string>& student) const;
};

// The bold heading inside the cards of the typed-number and workbook tabs.
QLabel* recipient_section_title(const QString& text);
// The white card of fixed width that those tabs centre at the top of `page`;
// its vertical layout is returned through `inner`.
QFrame* recipient_card(QWidget* page, QVBoxLayout*& inner);
// The head of the student and teacher lists: the search row (added to
// `layout`), the count line below it (added) and the two buttons that tick
// or clear every listed contact (left to the caller to place).
struct SearchHead {
    QLineEdit* input;
    QPushButton* button;
    QLabel* count_label;
    QPushButton* select_all;
    QPushButton* deselect_all;
};
SearchHead add_search_head(QVBoxLayout* layout, QWidget* owner, const QString& placeholder);
// Puts the empty-list notice at the end of `layout` when `empty`, after
// taking away the one shown before.
void show_no_result(QVBoxLayout* layout, QLabel*& notice, bool empty, const QString& text);
// The count line above the student and teacher lists.
QString search_count_text(const QString& query, std::size_t filtered, std::size_t total,
                          const QString& total_prefix);

}  // namespace tavirel
