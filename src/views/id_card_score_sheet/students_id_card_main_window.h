#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "models/classroom.h"
#include "models/school.h"
#include "views/components/message_card.h"

class QLabel;
class QTableWidget;
class QTextEdit;

namespace tavirel {

class ClassroomFromStudentsViewModel;
class SchoolViewModel;
class StudentAlbumPDFExporter;
class StudentIDCardPDFExporter;
class StudentViewModel;

// The tab that prints, class by class, the students' ID cards and the class
// photo album. The classes are those the students carry, brought in step at
// every show; the card message and the school address are typed here and
// kept only while the tab lives.
class StudentsIdCardMainWindow : public QWidget, public MessageHost {
    Q_OBJECT
public:
    static constexpr int note_limit = 55;
    static constexpr int address_limit = 80;
    static constexpr const char* default_note = "دانایی توانایی است!";

    // Opens the editor of the classes' grades and majors, modally.
    using ClassroomEditorOpener = std::function<void(QWidget* parent)>;
    static ClassroomEditorOpener& classroom_editor_opener();

    explicit StudentsIdCardMainWindow(QWidget* parent = nullptr);
    ~StudentsIdCardMainWindow() override;

    void _refresh();
    void _limit_note_text();
    void _limit_address_text();
    void show_group_assign_dialog();
    void _generate_id_card(const Classroom& classroom);
    void _generate_album(const Classroom& classroom);

    // The later of the academic year's two years, then "/06/31".
    static QString expiry_date_of(const QString& year);

    std::shared_ptr<StudentViewModel> student_vm;
    std::shared_ptr<ClassroomFromStudentsViewModel> classroom_from_student_vm;
    std::shared_ptr<SchoolViewModel> school_vm;
    School school;
    QString year;
    std::vector<Classroom> all_classes;

    QTextEdit* note_text_input = nullptr;
    QTextEdit* address_text_input = nullptr;
    QLabel* note_char_count_label = nullptr;
    QLabel* address_char_count_label = nullptr;
    QTableWidget* table = nullptr;
    QLabel* empty_label = nullptr;

    QPointer<StudentIDCardPDFExporter> id_card_exporter;
    QPointer<StudentAlbumPDFExporter> album_exporter;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Whether the classes can be printed; if not, says why and opens the
    // class editor.
    bool classes_ready();
    void limit(QTextEdit* edit, QLabel* counter, int max);
};

}  // namespace tavirel
