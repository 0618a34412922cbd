#pragma once

#include <QUrl>
#include <QWidget>

class QPushButton;

namespace tavirel {

// The exams page's help on analysing exam results: a static card of text
// and a button that opens the exam-analysis tool's web page.
class ExamAnalysisHelp : public QWidget {
    Q_OBJECT
public:
    explicit ExamAnalysisHelp(QWidget* parent = nullptr);

    // The configured page; an address that is not http or https is not
    // opened.
    static QUrl info_url();
    void open_info_page();

    QPushButton* link_button = nullptr;

private:
    void _init_ui();
};

}  // namespace tavirel
