#pragma once

#include <QPointer>
#include <QString>

#include "views/id_card_score_sheet/class_print_page.h"

class QLabel;
class QPlainTextEdit;

namespace tavirel {

class ScoreSheetGeneratorToPDF;

// The score-book tab: a note for the foot of the tables, then the classes,
// each with a button that asks for the layout and prints its score book.
class ScoreSheetMainWindow : public ClassPrintPage {
    Q_OBJECT
public:
    static constexpr int note_limit = 130;
    static const QString default_note;

    explicit ScoreSheetMainWindow(QWidget* parent = nullptr);

    void _limit_note_text();
    void _generate_score_sheet(const Classroom& classroom);
    void _generate_score_sheet_actual(const Classroom& classroom);

    QString note_text;
    QPlainTextEdit* note_text_input = nullptr;
    QLabel* note_char_count_label = nullptr;
    // The exporter of the latest print, kept until the next one.
    QPointer<ScoreSheetGeneratorToPDF> score_sheet_generator;

protected:
    void _setup_header() override;
    void print_class(const Classroom& classroom) override;
};

}  // namespace tavirel
