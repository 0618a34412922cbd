#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "models/school.h"
#include "models/student.h"

class QTimer;
class QWebEngineView;

namespace tavirel {

class SchoolViewModel;

// Sample ID cards of the given students, one after another in list order,
// with the school's own data, so that users see what the ID-card print
// makes. The first card comes 300 ms after construction. The web view that
// shows them is made only once the slideshow is first painted (scrolled
// into sight), so a page that holds it starts no web engine before then.
class StudentCardSlideshow : public QWidget {
    Q_OBJECT
public:
    explicit StudentCardSlideshow(std::vector<Student> students, int interval_ms = 5000,
                                  QWidget* parent = nullptr);

    void start_slideshow();
    // Builds one card and loads it; a card that fails leaves the last one.
    void show_card(const Student& student);
    void next_slide();

    // The card of `student` as shown here.
    QString card_html(const Student& student) const;

    std::vector<Student> students;
    int current_index = 0;
    int interval_ms;
    // Null until the slideshow was first painted.
    QWebEngineView* viewer = nullptr;
    std::shared_ptr<SchoolViewModel> school_vm;
    School school;
    QString year;
    QString expiry_date;
    QTimer* timer = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void make_viewer();

    QWidget* placeholder_ = nullptr;
    // The card last built, shown as soon as the view exists.
    QString card_;
};

}  // namespace tavirel
