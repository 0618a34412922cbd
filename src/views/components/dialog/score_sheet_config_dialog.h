#pragma once

#include <QDialog>
#include <QFont>

class QButtonGroup;
class QFrame;
class QLabel;
class QRadioButton;
class QSlider;
class QSpinBox;
class QVBoxLayout;

namespace tavirel {

// The layout of the printed score books: font size, student rows per page
// and the order of the students. The row height follows the font size, and
// every change of the font size proposes a matching number of rows.
class ScoreSheetConfigDialog : public QDialog {
    Q_OBJECT
public:
    struct Settings {
        int row_height = 0;
        int font_size = 0;
        int max_rows = 0;
        bool sort_by_farsi = true;
        bool operator==(const Settings&) const = default;
    };

    explicit ScoreSheetConfigDialog(int current_font_size = 14, int current_max_rows = 36,
                                    int min_font_size = 12, int max_font_size = 16, int min_max_rows = 28,
                                    int max_max_rows = 36, QWidget* parent = nullptr);

    Settings get_settings() const;
    int get_font_size() const;
    int get_max_rows() const;

    // The printed row height of a font size.
    static int row_height_for(int font_size);

    void setup_fonts();
    static QString _get_compact_stylesheet();
    QFrame* _create_font_section(int current_value, int min_value, int max_value);
    QFrame* _create_max_rows_section(int current_value, int min_value, int max_value);
    void _create_footer(QVBoxLayout* layout);

    int default_font_size;
    int default_max_rows;
    int min_max_rows;
    int max_max_rows;
    QFont section_font;
    QFont helper_font;
    QSlider* slider_font_size = nullptr;
    QSpinBox* spin_font_size = nullptr;
    QLabel* preview_box = nullptr;
    QSlider* slider_max_rows = nullptr;
    QSpinBox* spin_max_rows = nullptr;
    QButtonGroup* sort_group = nullptr;
    QRadioButton* sort_farsi_rb = nullptr;
    QRadioButton* sort_sida_rb = nullptr;

public slots:
    void _update_preview();
};

}  // namespace tavirel
