#pragma once

#include <QDialog>
#include <QFont>

#include "views/components/dialog/modal_answers.h"

class QFrame;
class QCheckBox;
class QSlider;
class QSpinBox;
class QVBoxLayout;

namespace tavirel {

// The options of one smart-generator run: the placement rules and the number
// of classes solved together. The proposed batch size is only suggested in
// the guide; both batch controls start at the largest batch.
class SchedulerConfigDialog : public QDialog {
    Q_OBJECT
public:
    struct AdvancedSettings {
        int max_subject_slots_per_day = 3;
        bool avoid_subject_repeat_per_day = true;
        bool enforce_same_teacher_for_subject = true;
        bool operator==(const AdvancedSettings&) const = default;
    };

    explicit SchedulerConfigDialog(int current_batch_size, int min_value = 2, int max_value = 50,
                                   int current_max_subject_slots = 3, bool current_avoid_repeat = true,
                                   bool current_same_teacher = true, bool show_batch_section = true,
                                   QWidget* parent = nullptr);

    // Test seam: a queued answer ends the next exec() at once (true: the
    // start button, false: closed).
    static ModalAnswers<bool>& answers();
    int exec() override;

    // Classes per batch; the smallest batch when the batch card was not built.
    int get_value() const;
    AdvancedSettings get_advanced_settings() const;

    static QString _get_compact_stylesheet();
    void setup_fonts();
    QFrame* _create_compact_advanced_section(int max_subject_slots, bool avoid_repeat, bool same_teacher);
    QFrame* _create_compact_batch_section(int current_value, int min_value, int max_value);
    void _create_footer(QVBoxLayout* layout);

    QFont section_font;
    QFont body_font;
    QFont checkbox_font;
    QFont helper_font;
    QSlider* slider_slots = nullptr;
    QSpinBox* spin_slots = nullptr;
    QCheckBox* cb_avoid_repeat = nullptr;
    QCheckBox* cb_same_teacher = nullptr;
    QSlider* slider = nullptr;
    QSpinBox* spin = nullptr;

private:
    int min_value_;
};

}  // namespace tavirel
