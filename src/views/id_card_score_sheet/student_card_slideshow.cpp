/*
 * Shows the ID cards of a list of students one after another in a web view, starting over after
 * the last. The view is costly, so it is made only once the widget has been painted, and a
 * placeholder keeps its room until then. The timer and the view start independently: the latest
 * card's HTML is kept in card_, so whichever comes second finds it.
 */
#include "views/id_card_score_sheet/student_card_slideshow.h"

#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <exception>
#include <iostream>

#include "di/viewmodel_providers.h"
#include "viewmodels/school_view_model.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/id_card_score_sheet/student_id_card_html_builder.h"
#include "views/id_card_score_sheet/students_id_card_main_window.h"

namespace tavirel {

StudentCardSlideshow::StudentCardSlideshow(std::vector<Student> students_, int interval, QWidget* parent)
    : QWidget(parent), students(std::move(students_)), interval_ms(interval) {
    placeholder_ = new QWidget(this);
    // The same height as the viewer that replaces it, so the surrounding layout does not jump.
    placeholder_->setFixedHeight(270);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(placeholder_);
    school_vm = get_school_viewmodel();
    school = school_vm->get_single_school().value_or(School{});
    year = QString::fromStdString(school.get_reversed_academic_year().value_or(std::string()));
    expiry_date = StudentsIdCardMainWindow::expiry_date_of(year);
    timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &StudentCardSlideshow::next_slide);
    QTimer::singleShot(300, this, &StudentCardSlideshow::start_slideshow);
}

void StudentCardSlideshow::paintEvent(QPaintEvent* event) {
    // Several paints may each queue a call before the viewer exists; make_viewer ignores all but
    // the first.
    QWidget::paintEvent(event);
    // Not from inside the painting.
    if (!viewer) QTimer::singleShot(0, this, &StudentCardSlideshow::make_viewer);
}

void StudentCardSlideshow::make_viewer() {
    if (viewer) return;
    viewer = new QWebEngineView(this);
    // The page has to be set before the settings are changed, since the view's settings are those
    // of its current page.
    viewer->setPage(new QWebEnginePage(HtmlToPdf::shared_profile(), viewer));
    viewer->setFixedHeight(270);
    // The card needs no script; the view runs none.
    viewer->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    // replaceWidget hands the old layout item to the caller, hence the delete. The placeholder
    // itself remains a child of this widget and is deleted separately.
    delete layout()->replaceWidget(placeholder_, viewer);
    delete placeholder_;
    placeholder_ = nullptr;
    if (!card_.isEmpty()) viewer->setHtml(card_);
}

// The last two arguments are sample wording for the preview, the first of them completed with the
// school's name.
QString StudentCardSlideshow::card_html(const Student& student) const {
    return StudentIDCardHTMLBuilder(
               student, school, expiry_date,
               QStringLiteral("خیابان.... ") + QString::fromStdString(school.name.value_or("")),
               QStringLiteral(" محل نمایش جمله ماندگار شما در پشت کارت!"))
        .build_html();
}

void StudentCardSlideshow::start_slideshow() {
    if (students.empty() || current_index < 0 || current_index >= static_cast<int>(students.size())) {
        timer->stop();
        return;
    }
    // The first card is shown at once; the timer alone would leave the view blank for a whole
    // interval.
    show_card(students[static_cast<std::size_t>(current_index)]);
    timer->start(interval_ms);
}

void StudentCardSlideshow::show_card(const Student& student) {
    try {
        // If building throws, card_ and the view keep the previous card and the timer moves on to
        // the next student. The exception must not escape, as this runs from timer slots.
        card_ = card_html(student);
        if (viewer) viewer->setHtml(card_);
    } catch (const std::exception& e) {
        std::cout << "[StudentCardSlideshow] Error showing card: " << e.what() << std::endl;
    }
}

void StudentCardSlideshow::next_slide() {
    if (students.empty()) {
        std::cout << "[StudentCardSlideshow] Error in next_slide: no students" << std::endl;
        timer->stop();
        return;
    }
    // Three students give 0, 1, 2, 0; the empty check above also keeps this from dividing by zero.
    current_index = (current_index + 1) % static_cast<int>(students.size());
    show_card(students[static_cast<std::size_t>(current_index)]);
}

}  // namespace tavirel
