#pragma once

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "models/support/json_writer.h"

class QTabWidget;

namespace tavirel {

class CustomSmsWidget;
class PatternSmsWidget;

// What a page already knows when it opens an SMS. Each form takes its part:
// the free-text form the body fields, the pattern form the pattern fields.
struct SmsPrefill {
    std::vector<std::string> preselected_recipients = {};
    std::optional<std::string> recipient_name = std::nullopt;
    bool auto_generate_body = false;
    std::string reception_type = "student";  // "student" or "teacher"
    std::optional<std::string> message = std::nullopt;
    json::Json score = nullptr;
    std::optional<std::string> subject = std::nullopt;
    std::optional<std::string> pattern_tag = std::nullopt;  // "تولد", "غیبت", "نمره"
    json::Json initial_variables = nullptr;                 // variable key -> value
    std::optional<std::string> student_code = std::nullopt;
};

// The two SMS forms side by side in tabs, the free-text one first.
class SmsTabsWidget : public QWidget {
    Q_OBJECT
public:
    explicit SmsTabsWidget(const SmsPrefill& prefill = {});

    QTabWidget* tabs;
    CustomSmsWidget* custom_form;
    PatternSmsWidget* pattern_form;
};

}  // namespace tavirel
