/*
 * Reduces one student's scores to per-subject lists and means, then draws them as SVG strings. The
 * constructor fills subject_scores, subject_avg and active_subjects once, in the same subject
 * order, and the drawing methods only read them, so a later change to scores does not reach the
 * charts. generate_charts picks the drawings that have data; the class chart takes its means from
 * the score view-model at that moment. SVG y grows downwards, so a higher score means a smaller y,
 * and the bar and line drawings share the axis at y = 180.
 */
#include "views/components/chart/student_charts.h"

#include <QStringList>
#include <algorithm>

#include "models/support/number_format.h"
#include "views/components/pdf/html_escape.h"

namespace tavirel {

namespace {

// Line colours by subject index. The drawing code takes the index modulo 8, the length of this
// list, so a ninth subject gets the first colour again.
const char* const kColors[] = {"#90ee90", "#add8e6", "#ffb6c1", "#ffe4b5",
                               "#d3d3d3", "#98fb98", "#87cefa", "#ffc0cb"};
const QString kSvgOpen = QStringLiteral(" xmlns=\"http://www.w3.org/2000/svg\">");
const QString kAxes = QStringLiteral(
    "<line x1=\"4\" y1=\"180\" x2=\"296\" y2=\"180\" stroke=\"black\" stroke-width=\"1\"/>"
    "<line x1=\"4\" y1=\"4\" x2=\"4\" y2=\"180\" stroke=\"black\" stroke-width=\"1\"/>");
const QString kBackground = QStringLiteral("<rect width=\"100%\" height=\"100%\" fill=\"white\"/>");

// A computed coordinate: the shortest form that reads back, ".0" on whole values.
QString real(double x) { return QString::fromStdString(numfmt::real(x)); }
QString one_decimal(double x) { return QString::fromStdString(numfmt::fixed1(x)); }

// The first `count` code points of the name, escaped for the drawing.
QString label(const std::string& name, int count) {
    // Cutting in UTF-32 keeps a character outside the basic plane whole. Escaping comes after the
    // cut, since an escaped character spans several code points and could otherwise be cut in
    // half. A name shorter than count is kept whole.
    const std::u32string points = QString::fromStdString(name).toStdU32String();
    return escape_html(QString::fromStdU32String(points.substr(0, static_cast<std::size_t>(count))));
}

// Puts content in as it is, so a name must have gone through label() first.
QString text_element(const QString& x, const QString& y, int font_size, const QString& content) {
    return "<text x=\"" + x + "\" y=\"" + y + "\" font-size=\"" + QString::number(font_size) + "\">" +
           content + "</text>";
}

}  // namespace

StudentChartGenerator::StudentChartGenerator(Student student_in, ScoreMap scores_by_subject_and_month,
                                             std::shared_ptr<ScoreViewModel> score_view_model_in)
    : student(std::move(student_in)),
      scores(std::move(scores_by_subject_and_month)),
      score_view_model(std::move(score_view_model_in)),
      months(ScoreViewModel::get_months()) {
    _collect_scores();
}

void StudentChartGenerator::_collect_scores() {
    std::vector<std::string> names;
    for (const auto& subject : scores)
        if (std::find(names.begin(), names.end(), subject.name) == names.end()) names.push_back(subject.name);
    for (const auto& name : names) {
        std::vector<double> values;
        // Months outside, entries inside: the values come out in month order even when several
        // entries share the name. With 12 and 15 in the first month of two such entries and 9 in
        // the second month, the list is 12, 15, 9.
        for (const auto& month : months)
            for (const auto& subject : scores) {
                if (subject.name != name) continue;
                if (const auto* month_slots = subject.find(month))
                    for (const auto& value : *month_slots)
                        if (value) values.push_back(*value);
            }
        // A subject without a score enters none of the three lists, which also keeps the division
        // below from a zero count.
        if (values.empty()) continue;
        double sum = 0;
        for (double v : values) sum += v;
        active_subjects.push_back(name);
        // The mean has to be stored before the next line moves values away.
        subject_avg.emplace_back(name, sum / static_cast<double>(values.size()));
        subject_scores.emplace_back(name, std::move(values));
    }
}

std::vector<QString> StudentChartGenerator::generate_charts() const {
    std::vector<QString> charts;
    if (!active_subjects.empty()) {
        charts.push_back(_generate_bar_svg());
        charts.push_back(_generate_line_svg());
    }
    // No class and an empty class name are treated alike: no class chart.
    const std::string classroom = student.classroom_name.value_or("");
    if (score_view_model && !classroom.empty()) {
        const auto averages = score_view_model->calculate_student_averages_in_class(classroom);
        if (!averages.empty()) {
            const QString rank = _generate_student_rank_svg(averages);
            if (!rank.isEmpty()) charts.push_back(rank);
        }
    }
    return charts;
}

QString StudentChartGenerator::_generate_bar_svg() const {
    const double width = 300, height = 200;
    // Each subject gets an equal share of the width, 5 of it as gap: three subjects give bars 95
    // wide at x = 5, 105 and 205, the last ending at 300.
    const double bar_width = width / static_cast<double>(std::max<std::size_t>(1, subject_avg.size())) - 5;
    double max_avg = subject_avg.empty() ? 20 : subject_avg.front().second;
    for (const auto& [name, avg] : subject_avg) max_avg = std::max(max_avg, avg);

    QString svg = "<svg width=\"300\" height=\"200\"" + kSvgOpen + kBackground + "<text x=\"" +
                  real(width / 2) + "\" y=\"18\" font-size=\"12\" text-anchor=\"middle\">میانگین دروس</text>";
    // The tallest bar stops 40 below the top, so that neither it nor its
    // value label touches the title.
    const double tallest = height - 60;
    for (std::size_t i = 0; i < subject_avg.size(); ++i) {
        const auto& [name, avg] = subject_avg[i];
        // All means zero: no scale, the bars stay flat on the axis.
        const double bar_height = max_avg > 0 ? (avg / max_avg) * tallest : 0.0;
        const double x = static_cast<double>(i) * (bar_width + 5) + 5;
        // With a best mean of 20, a mean of 15 gives a height of 105 and y = 75, so the bar's foot
        // lies on the axis at 180.
        const double y = (height - bar_height) - 20;
        const QString label_x = real((x + bar_width / 2) - 10);
        svg += "<rect x=\"" + real(x) + "\" y=\"" + real(y) + "\" width=\"" + real(bar_width) +
               "\" height=\"" + real(bar_height) + "\" fill=\"#add8e6\"/> ";
        svg += text_element(label_x, QStringLiteral("195"), 8, label(name, 4));
        svg += text_element(label_x, real(y - 3), 8, one_decimal(avg));
    }
    return "<div>" + svg + kAxes + "</svg></div>";
}

QString StudentChartGenerator::_generate_line_svg() const {
    double max_score = 20;
    bool first = true;
    for (const auto& [name, values] : subject_scores)
        for (double v : values) {
            // The first score replaces the starting 20, so the scale follows the student's own
            // best: with 15 as the top score, 15 reaches the full height.
            max_score = first ? v : std::max(max_score, v);
            first = false;
        }

    QString svg = "<svg width=\"300\" height=\"200\"" + kSvgOpen + kBackground +
                  "<text x=\"150.0\" y=\"18\" font-size=\"12\" text-anchor=\"middle\">روند نمرات</text>";
    for (std::size_t i = 0; i < active_subjects.size(); ++i) {
        const QString color = QString::fromLatin1(kColors[i % 8]);
        // Legend rows are 12 apart; the third has its line at 46 and its text baseline at 50.
        const QString legend_y = QString::number(22 + 12 * i);
        svg += "<line x1=\"200\" y1=\"" + legend_y + "\" x2=\"220\" y2=\"" + legend_y + "\" stroke=\"" +
               color + "\" stroke-width=\"1\"/>";
        svg += text_element(QStringLiteral("230"), QString::number(22 + 12 * i + 4), 8,
                            label(active_subjects[i], 5));
    }
    for (std::size_t i = 0; i < active_subjects.size(); ++i) {
        const QString color = QString::fromLatin1(kColors[i % 8]);
        const auto it = std::find_if(subject_scores.begin(), subject_scores.end(),
                                     [&](const auto& entry) { return entry.first == active_subjects[i]; });
        if (it == subject_scores.end() || it->second.empty()) continue;
        const auto& values = it->second;
        // The points spread over x = 5 to 295: three values step by 145 to 5, 150 and 295. A
        // single value stands at 5, the max keeping the divisor from zero. An empty list was
        // skipped above, so size() - 1 cannot wrap.
        const double step_x = 290.0 / static_cast<double>(std::max<std::size_t>(1, values.size() - 1));
        QStringList points;
        for (std::size_t j = 0; j < values.size(); ++j) {
            const double x = 5 + (static_cast<double>(j) * step_x);
            // A top of zero (every score zero) puts every point on the axis.
            // The best score stands 40 below the top, as the tallest bar
            // does, so that no line runs under the title.
            const double y = max_score > 0 ? 180 - ((values[j] / max_score) * 140) : 180.0;
            points << real(x) + "," + real(y);
            svg += "<circle cx=\"" + real(x) + "\" cy=\"" + real(y) + "\" r=\"2\" fill=\"" + color + "\"/> ";
        }
        // One score has only its circle; a line needs two points.
        if (points.size() > 1)
            svg += "<polyline points=\"" + points.join(' ') + "\" stroke=\"" + color +
                   "\" fill=\"none\" stroke-width=\"1\"/>";
    }
    return "<div>" + svg + kAxes + "</svg></div>";
}

QString StudentChartGenerator::_generate_student_rank_svg(const ClassAverages& averages) const {
    if (averages.empty()) return {};
    double min_score = averages.front().second, max_score = averages.front().second;
    for (const auto& [classmate, avg] : averages) {
        min_score = std::min(min_score, avg);
        max_score = std::max(max_score, avg);
    }
    const auto own = std::find_if(averages.begin(), averages.end(),
                                  [&](const auto& pair) { return pair.first.id == student.id; });
    if (own == averages.end()) return {};
    // The mean is mapped onto the line from x = 20 to 280: with a class range of 10 to 18, a mean
    // of 14 lands at 20 + 0.5 * 260 = 150.
    const double student_avg = own->second;
    // Every mean equal (a class of one, or nobody scored yet): the middle.
    const double pos_x =
        max_score > min_score ? 20 + (((student_avg - min_score) / (max_score - min_score)) * 260) : 150.0;
    return "<div><svg width=\"300\" height=\"80\"" + kSvgOpen + kBackground +
           "<text x=\"150.0\" y=\"15\" font-size=\"12\" text-anchor=\"middle\">مقایسه شما با کلاس</text>"
           "<line x1=\"20\" y1=\"40.0\" x2=\"280\" y2=\"40.0\" stroke=\"black\" stroke-width=\"2\"/>"
           "<circle cx=\"" +
           real(pos_x) + "\" cy=\"40.0\" r=\"6\" fill=\"#90ee90\" stroke=\"black\"/>" +
           text_element(real(pos_x - 10), QStringLiteral("30.0"), 10, one_decimal(student_avg)) +
           text_element(QStringLiteral("15"), QStringLiteral("55.0"), 8, one_decimal(min_score)) +
           text_element(QStringLiteral("270"), QStringLiteral("55.0"), 8, one_decimal(max_score)) +
           "</svg></div>";
}

}  // namespace tavirel
