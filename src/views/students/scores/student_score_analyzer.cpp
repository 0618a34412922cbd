/*
 * Turns one student's scores, absences and discipline data into a Persian HTML report. analyze()
 * first sorts the subjects into those with and without scores, then optionally writes a paragraph
 * for each scored subject, and then adds the overall comparison and the charts. The first step
 * fills lists that share one index, and the later steps read them by that index, so it has to run
 * before them. Figures and labels follow from the data, while the wording is drawn at random, so
 * two reports on the same scores can read differently. The lists are appended to and not cleared,
 * so one object is meant for one analyze() call.
 */
#include "views/students/scores/student_score_analyzer.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <utility>

#include "models/support/number_format.h"
#include "views/components/pdf/html_escape.h"

namespace tavirel {

namespace {

// The level and trend labels are the keys of the phrase maps below, so a label returned by a
// classifier must match a key exactly. They stand above the maps because objects in one source
// file are initialised from top to bottom. The level labels are also printed in the overall
// average sentence, so changing their text changes the report.
const QString kWeak = QStringLiteral("ضعیف");
const QString kFair = QStringLiteral("متوسط");
const QString kGood = QStringLiteral("خوب");
const QString kRising = QStringLiteral("صعودی");
const QString kFalling = QStringLiteral("نزولی");
const QString kSteady = QStringLiteral("ثابت یا نامشخص");
const QString kUnknown = QStringLiteral("قابل تشخیص نیست");

// Each opening holds the {subject} mark, which _compose_subject_reports replaces with the escaped
// subject name. The texts end in a space because the student's name or a level phrase is joined on
// directly.
const QStringList kIntroTemplates = {
    QStringLiteral("📖️در مورد درس <b>{subject}</b>، باید بگم که "),
    QStringLiteral(
        "با نگاهی به نمرات <span style='color:#0066cc'><b>{subject}</b></span> متوجه می‌شویم که "),
    QStringLiteral("📖️تحلیل عملکرد در <b>{subject}</b> نشون می‌ده که "),
    QStringLiteral("📖️بیایید نگاهی به <b>{subject}</b> بندازیم؛ "),
    QStringLiteral(
        "📖️یکی از درس‌هایی که بررسی کردم، <b>{subject}</b> هست که "),
    QStringLiteral("📖️به نظرم وضعیت در <b>{subject}</b> این‌طوره: "),
    QStringLiteral(
        "📖️نگاهی به روند <b>{subject}</b> می‌ندازم، می‌بینم که "),
    QStringLiteral("📖️در درس <b>{subject}</b>، عملکرد کلی "),
    QStringLiteral("📖️فکر کنم <b>{subject}</b> یکی از مواردی باشه که "),
};

// Every label that _classify_score_level can return needs a non-empty list here, because the
// lookup uses at() and pick() needs at least one entry.
const std::map<QString, QStringList> kLevelPhrases = {
    {kWeak,
     {QStringLiteral(
          "نمرات پایین‌تر از حد انتظاره و واقعاً نیاز به تلاش بیشتری داره."),
      QStringLiteral(
          "به نظر می‌رسه چالش‌هایی در درک مطالب وجود داره که باید حل بشه."),
      QStringLiteral(
          "عملکرد فعلی ضعیفه، اما با برنامه‌ریزی می‌تونه بهتر بشه."),
      QStringLiteral(
          "میانگین نمرات نشون‌دهنده نیاز به تقویت پایه‌هاست."),
      QStringLiteral(
          "نتایج رضایت‌بخش نیستن، اما فرصت برای بهبود زیاده."),
      QStringLiteral(
          "ضعف‌هایی دیده می‌شه که با تمرین مداوم قابل جبرانه."),
      QStringLiteral(
          "سطح فعلی پایین‌تر از پتانسیله، باید روش کار کرد."),
      QStringLiteral("نمرات بیانگر اینه که زمان بیشتری نیازه برای این درس.")}},
    {kFair,
     {QStringLiteral(
          "سطح عملکرد معمولیه و با کمی تلاش، پیشرفت خوبی می‌تونه داشته باشه."),
      QStringLiteral("نمرات قابل قبوله، اما جای رشد بیشتری وجود داره."),
      QStringLiteral(
          "وضعیت متوسطه و می‌شه با تمرکز بیشتر به عالی رسید."),
      QStringLiteral("عملکرد خوب بوده اما می‌تونه بهتر هم بشه."),
      QStringLiteral(
          "به طور کلی، نمرات متوسطن و پتانسیل بالاتری دیده می‌شه."),
      QStringLiteral(
          "نتایج معمولیه، اما با استراتژی بهتر، ارتقا پیدا می‌کنه."),
      QStringLiteral("سطح فعلی قابل قبوله، ولی هدف باید بالاتر باشه."),
      QStringLiteral(
          "نمرات نشون‌دهنده پایه محکمیه که می‌تونه ساخته بشه.")}},
    {kGood,
     {QStringLiteral(
          "عملکرد عالیه و واقعاً امیدوارکننده‌ست،ادامه بده!"),
      QStringLiteral("نمرات نشون‌دهنده تسلط خوب بر موضوعه."),
      QStringLiteral("نتایج خیلی رضایت‌بخشه و نقطه قوت محسوب می‌شه."),
      QStringLiteral("میانگین بالا بیانگر تلاش موفق‌آمیزه."),
      QStringLiteral(
          "وضعیت فوق‌العاده‌ست و می‌تونه حتی بهتر هم بشه."),
      QStringLiteral("عملکرد در این درس درخشان بوده و انگیزه‌بخشه."),
      QStringLiteral("نمرات عالی نشون‌دهنده درک عمیق مطالبه."),
      QStringLiteral("این درس یکی از نقاط قوت اصلی به حساب می‌آد.")}},
};

// Holds one list for each of the four results of _detect_trend, including the one for too few
// scores. A new trend label needs its own entry here, or at() throws while the subject paragraphs
// are written.
const std::map<QString, QStringList> kTrendPhrases = {
    {kRising,
     {QStringLiteral("و روند نمرات رو به بهبود بوده، که عالیه!"),
      QStringLiteral("و می‌بینم که پیشرفت قابل توجهی وجود داشته."),
      QStringLiteral("با گذشت زمان، نمرات بهتر شدن، ادامه بده."),
      QStringLiteral("روند صعودی نشون‌دهنده یادگیری مداومه."),
      QStringLiteral("نمرات دارن بالا می‌رن، نشانه خوبیه."),
      QStringLiteral("بهبود پیوسته دیده می‌شه که خیلی مثبته."),
      QStringLiteral("رشد نمرات امیدوارکننده‌ست."),
      QStringLiteral("پیشرفت در طول ماه‌ها واضحه.")}},
    {kFalling,
     {QStringLiteral("اما روند نزولی دیده می‌شه که باید بررسی بشه."),
      QStringLiteral("و نمرات دارن پایین می‌ان، نیاز به توجه داره."),
      QStringLiteral("کاهش نمرات نگران‌کننده‌ست، اما قابل جبرانه."),
      QStringLiteral("افت عملکرد وجود داره که باید علت‌یابی بشه."),
      QStringLiteral(
          "نمرات پایین‌تر شدن، شاید نیاز به تغییر روش باشه."),
      QStringLiteral("روند منفی دیده می‌شه، اما می‌تونه معکوس بشه."),
      QStringLiteral("کاهش پیوسته نمرات جای نگرانی داره."),
      QStringLiteral("به نظر می‌رسه چالش‌هایی در ادامه مسیر بوده.")}},
    {kSteady,
     {QStringLiteral("و نمرات تقریباً ثابت موندن، بدون تغییرات عمده."),
      QStringLiteral("تغییرات کمی وجود داره و وضعیت پایداره."),
      QStringLiteral(
          "روند کلی ثابت بوده، که بسته به سطح می‌تونه خوب باشه."),
      QStringLiteral("نوسانات کمه و نمرات یکنواختن."), QStringLiteral("وضعیت بدون روند خاصی پیش رفته."),
      QStringLiteral("ثبات در نمرات دیده می‌شه."),
      QStringLiteral("تغییرات جزئی بوده و کلیت پایداره."), QStringLiteral("روند نامشخص اما ثابته.")}},
    {kUnknown,
     {QStringLiteral("اما داده‌ها کافی نیستن برای تشخیص روند."),
      QStringLiteral("به خاطر کمبود نمرات، روند مشخص نیست."),
      QStringLiteral("تحلیل روند ممکن نیست چون اطلاعات محدوده."),
      QStringLiteral("نیاز به نمرات بیشتریه برای دیدن روند."),
      QStringLiteral("روند نامشخصه، شاید بعداً بهتر بشه تحلیل کرد."),
      QStringLiteral("با داده‌های فعلی، نمی‌شه روند دقیقی گفت."),
      QStringLiteral("کمبود اطلاعات مانع تشخیص رونده."),
      QStringLiteral("بهتره نمرات بیشتری ثبت بشه برای تحلیل بهتر.")}},
};

// These are put between a level phrase and a trend phrase, which is why each one starts and ends
// with a space.
const QStringList kExtraPhrases = {
    QStringLiteral(" مثلاً، نمرات اخیر نشون‌دهنده "),
    QStringLiteral(" به نظرم با تمرین بیشتر، "),
    QStringLiteral(" این می‌تونه به خاطر "),
    QStringLiteral(" جالب اینکه، "),
    QStringLiteral(" از طرفی، "),
    QStringLiteral(" شاید علت اصلی "),
    QStringLiteral(" با توجه به این، "),
    QStringLiteral(" در نهایت، "),
};

// One process-wide source, seeded by the system.
QRandomGenerator& random_source() { return *QRandomGenerator::global(); }

// The list must not be empty, since there would be no valid index to return. The result is a
// reference into the list. With a list built inside the call, as in pick({...}), it is valid only
// until the end of that full statement, so callers copy or append the text there.
const QString& pick(const QStringList& list) {
    return list[static_cast<qsizetype>(random_source().bounded(static_cast<quint32>(list.size())))];
}

// Gives a value from 0 up to but not including 1, so a test such as uniform() < 0.3 is true about
// three times in ten.
double uniform() { return random_source().generateDouble(); }

// An empty list gives 0.0 instead of a division by zero, so a caller that must tell "no scores"
// from "average zero" has to check for emptiness itself.
double mean(const std::vector<double>& values) {
    if (values.empty()) return 0.0;
    double sum = 0.0;
    for (double v : values) sum += v;
    return sum / static_cast<double>(values.size());
}

// The slope of the least-squares line through (i, values[i]).
double fitted_slope(const std::vector<double>& values) {
    // Positions are centred on their mean and the scores on theirs; the slope is the sum of the
    // products over the sum of squared position offsets. For 10, 12, 14 the position mean is 1 and
    // the score mean 12, so num = 2 + 0 + 2 = 4, den = 1 + 0 + 1 = 2 and the slope is 2 marks per
    // score.
    const double n = static_cast<double>(values.size());
    const double mx = (n - 1.0) / 2.0;
    const double my = mean(values);
    double num = 0.0, den = 0.0;
    for (size_t i = 0; i < values.size(); ++i) {
        const double dx = static_cast<double>(i) - mx;
        num += dx * (values[i] - my);
        den += dx * dx;
    }
    // With one value the only offset is zero, and with none the loop does not run. Both leave den
    // at 0, and the slope is then reported as flat.
    return den == 0.0 ? 0.0 : num / den;
}

// For text from the data, such as subject names and discipline titles, before it is joined into
// markup. Without the escaping, a character like < in a name would be read as HTML.
QString esc(const std::string& text) { return escape_html(QString::fromStdString(text)); }

// Gives a count as text ready for the HTML. Integers are printed as they are, other numbers go
// through the number formatter, and strings are escaped. An absent key, a null, a list or a value
// that is not an object at all gives "0", which the discipline section also uses as its sign for
// nothing to report.
QString count_of(const json::Json& object, const char* key) {
    if (!object.is_object() || !object.contains(key)) return QStringLiteral("0");
    const json::Json& v = object[key];
    if (v.is_number_integer()) return QString::number(v.get<std::int64_t>());
    if (v.is_number()) return QString::fromStdString(numfmt::real(v.get<double>()));
    if (v.is_string()) return escape_html(QString::fromStdString(v.get<std::string>()));
    return QStringLiteral("0");
}

}  // namespace

// The plain members copy the parameters, while chart_generator moves from them. C++ initialises
// members in the order of their declaration in the class, not in the order of this list, so
// chart_generator has to be declared after scores, student and score_view_model, or these would
// copy from emptied parameters.
StudentScoreAnalyzer::StudentScoreAnalyzer(Student student_, ScoreMap scores_by_subject_and_month,
                                           json::Json absence_counts, json::Json discipline_summary,
                                           std::shared_ptr<ScoreViewModel> score_view_model_, bool detailed_)
    : scores(scores_by_subject_and_month),
      months(ScoreViewModel::get_months()),
      student(student_),
      score_view_model(score_view_model_),
      detailed(detailed_),
      absence_counts_for_student(std::move(absence_counts)),
      discipline_step_summary(std::move(discipline_summary)),
      chart_generator(std::move(student_), std::move(scores_by_subject_and_month),
                      std::move(score_view_model_)) {
    // Reads the member and not student_, which has been moved from by now. Splitting on runs of
    // whitespace and dropping empty parts means that leading spaces do not yield an empty first
    // word.
    const QStringList words = QString::fromStdString(student.name.value_or(""))
                                  .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // Only the first word of the name is used in the texts. A missing or blank name falls back to
    // the general word for a student, so the sentences still have a subject.
    student_name = words.isEmpty() ? QStringLiteral("دانش‌آموز") : words.first();
}

const QStringList& StudentScoreAnalyzer::intro_templates() { return kIntroTemplates; }
// Accepts only the three level labels; at() throws std::out_of_range for other text. The same
// holds for trend_phrases and its four labels.
const QStringList& StudentScoreAnalyzer::level_phrases(const QString& level) {
    return kLevelPhrases.at(level);
}
const QStringList& StudentScoreAnalyzer::trend_phrases(const QString& trend) {
    return kTrendPhrases.at(trend);
}
const QStringList& StudentScoreAnalyzer::extra_phrases() { return kExtraPhrases; }

// Returns the whole report as one HTML string. If no subject has a score, it stops after the first
// step with a red message, so the averages, the rank and the charts are not worked out at all.
// Turning detailed off drops only the paragraphs per subject; the comparison and the charts
// remain.
QString StudentScoreAnalyzer::analyze() {
    _collect_and_classify_scores();
    if (active_subjects.empty())
        return QStringLiteral("<b style='color:red'>برای دانش‌آموز <b>") +
               escape_html(student_name) +
               QStringLiteral(
                   "</b> هیچ نمره‌ای ثبت نشده است و تحلیل امکان‌پذیر نیست.</b>");
    if (detailed) _compose_subject_reports();
    _compose_layout_with_separate_charts_row();
    return report_lines.join(QString());
}

// Flattens one subject's scores into a single series. The month loop is the outer one, so the
// series follows the order of months even if the subject's entries are stored differently, and
// several entries with the same name are merged month by month. The trend and growth steps depend
// on this order.
std::vector<double> StudentScoreAnalyzer::_extract_scores(const std::string& subject) const {
    std::vector<double> values;
    for (const auto& month : months)
        for (const auto& entry : scores) {
            if (entry.name != subject) continue;
            // Months without an entry and empty slots are skipped and not counted as zero. With
            // 12, empty, 14 in one month and 15 in the next, the series is 12, 14, 15, so an index
            // in it is a count of recorded scores and not a calendar position.
            if (const auto* month_slots = entry.find(month))
                for (const auto& value : *month_slots)
                    if (value) values.push_back(*value);
        }
    return values;
}

// Sorts each subject into active or inactive and stores the mean, the trend and the series of the
// active ones. These lists grow together, so entry i in each belongs to active_subjects[i]; a
// change that skips or reorders one of them would mix up subjects in the report.
void StudentScoreAnalyzer::_collect_and_classify_scores() {
    std::vector<std::string> names;
    // Keeps each name once, in the order first seen. Repeats are dropped because _extract_scores
    // already gathers the scores of all entries with that name, and a second pass would report the
    // subject twice.
    for (const auto& entry : scores)
        if (std::find(names.begin(), names.end(), entry.name) == names.end()) names.push_back(entry.name);
    for (const auto& name : names) {
        std::vector<double> series = _extract_scores(name);
        if (series.empty()) {
            inactive_subjects.push_back(name);
            continue;
        }
        active_subjects.push_back(name);
        subject_avg.emplace_back(name, mean(series));
        subject_trends.emplace_back(name, _detect_trend(series));
        // The series is moved into its list last, since the mean and the trend above still have to
        // read it.
        subject_scores.emplace_back(name, std::move(series));
    }
}

// Averages the slope over all scores with the slope over the later half, so recent scores weigh
// more. For 10, 12, 14, 14 the full slope is 7 / 5 = 1.4 and the later half 14, 14 has slope 0;
// the average of 0.7 counts as rising. Fewer than two scores give no line to fit and return the
// unknown label.
QString StudentScoreAnalyzer::_detect_trend(const std::vector<double>& scores) {
    if (scores.size() < 2) return kUnknown;
    const double slope = fitted_slope(scores);
    const std::vector<double> recent(scores.begin() + static_cast<std::ptrdiff_t>(scores.size() / 2),
                                     scores.end());
    // With two scores the later half holds a single value, which has no slope of its own, so the
    // full slope is used for both parts. From three scores on, the half has at least two values.
    const double recent_slope = recent.size() >= 2 ? fitted_slope(recent) : slope;
    const double avg_slope = (slope + recent_slope) / 2.0;
    // Both limits belong to the outer groups: exactly 0.5 is rising and exactly -0.5 is falling,
    // with everything between them steady.
    if (avg_slope >= 0.5) return kRising;
    if (avg_slope <= -0.5) return kFalling;
    return kSteady;
}

// The limits belong to the upper group: 12.9 is weak, 13 is fair, and 15 is good. The same scale
// serves single subjects and the overall average.
QString StudentScoreAnalyzer::_classify_score_level(double avg) {
    if (avg < 13) return kWeak;
    if (avg < 15) return kFair;
    return kGood;
}

// Writes one line for each active subject from an opening, a level phrase and a trend phrase, all
// wrapped in one div. The phrase texts are trusted to be finished markup, while the subject and
// the student's name are escaped on the way in.
void StudentScoreAnalyzer::_compose_subject_reports() {
    report_lines << QStringLiteral("<div style=\" margin: 0; line-height: 1.2;\">");
    for (size_t i = 0; i < active_subjects.size(); ++i) {
        const QString level = _classify_score_level(subject_avg[i].second);
        const QString& trend = subject_trends[i].second;
        QString intro = pick(kIntroTemplates);
        intro.replace(QStringLiteral("{subject}"), esc(active_subjects[i]));
        QString level_text = pick(kLevelPhrases.at(level));
        const QString trend_text = pick(kTrendPhrases.at(trend));
        // The name is added in about 30% of the paragraphs and an extra phrase in about 20%, drawn
        // independently, so a paragraph can have both, one or neither.
        if (uniform() < 0.3) intro += escape_html(student_name) + QLatin1Char(' ');
        if (uniform() < 0.2) level_text += pick(kExtraPhrases);
        report_lines << intro + level_text + trend_text;
    }
    report_lines << QStringLiteral("</div>");
}

// Adds the comparison box and then the row of charts to report_lines, after the subject paragraphs
// if there are any. The chart strings go in without escaping, so generate_charts has to deliver
// finished markup.
void StudentScoreAnalyzer::_compose_layout_with_separate_charts_row() {
    const QStringList analysis_lines = _compose_comparative_analysis();
    const std::vector<QString> charts = chart_generator.generate_charts();
    report_lines << QStringLiteral("<hr style='border:1px solid #ccc; margin: 5px 0;'>");
    report_lines << QStringLiteral(
                        "<div style=\"width:100%; border:1px solid #ccc; padding:3px; line-height:1.2; "
                        "margin:0;\">") +
                        analysis_lines.join(QString()) + QStringLiteral("</div>");
    QString row = QStringLiteral(
        "<div style=\"display: flex; width:100%; margin:0; justify-content: space-around;\">"
        "<b style='margin:0; width:100%; text-align:center;'>نمودارها:</b>");
    for (const auto& chart : charts)
        row += QStringLiteral("<div style=\"flex:1; max-width:43%; padding:3px;\">") + chart +
               QStringLiteral("</div>");
    report_lines << row + QStringLiteral("</div>");
}

// Reads the lists filled by _collect_and_classify_scores and returns its lines without touching
// report_lines; the caller wraps them. The lines are later joined without a separator, so spaces
// and line breaks must be part of the texts.
QStringList StudentScoreAnalyzer::_compose_comparative_analysis() const {
    QStringList lines;
    const QString name = escape_html(student_name);

    // 1. Overall average and heading.
    std::vector<double> all;
    // The overall average is taken over all single scores and not over the subject means, so a
    // subject with more scores weighs more. Four scores of 10 and one of 20 give 60 / 5 = 12,
    // while the two subject means would average 15.
    for (const auto& [subject, series] : subject_scores) all.insert(all.end(), series.begin(), series.end());
    const double overall_avg = mean(all);
    const QString overall_level = _classify_score_level(overall_avg);
    const QStringList overall_phrases = {
        QStringLiteral("<b style='margin:0;'>نگاهی کلی به عملکرد ") + name +
            QStringLiteral(" در همه درس‌ها:</b>"),
        QStringLiteral("<b style='margin:0;'>تحلیل کلی نمرات ") + name + QStringLiteral(":</b>"),
        QStringLiteral("<b style='margin:0;'>وضعیت کلی تحصیلی ") + name + QStringLiteral(":</b>"),
        QStringLiteral("<b style='margin:0;'>بررسی عملکرد کلی:</b>"),
        QStringLiteral("<b style='margin:0;'>خلاصه‌ای از نمرات کلی ") + name +
            QStringLiteral(":</b>"),
    };
    lines << pick(overall_phrases);

    // 2. Rank in the class.
    QString rank_text;
    // Ranking needs both the view model and a class name. Without either, rank_text stays empty
    // and the average sentence is simply written without a rank.
    const std::string classroom = student.classroom_name.value_or("");
    if (score_view_model && !classroom.empty()) {
        auto averages = score_view_model->calculate_student_averages_in_class(classroom);
        // Sorts a local copy from highest to lowest average. Ties keep the order in which the view
        // model returned them and still get separate places: with 18, 17, 17, 15 the two equal
        // students are ranked 2 and 3.
        std::stable_sort(averages.begin(), averages.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        // Stays empty when the student has no id or is not in the class list, and the rank text is
        // then left out instead of showing a false place.
        std::optional<int> rank;
        for (size_t i = 0; i < averages.size(); ++i)
            if (student.id && averages[i].first.id == student.id) {
                rank = static_cast<int>(i) + 1;
                break;
            }
        if (rank) {
            // The remark depends on the place relative to the class size. Among 25 students, rank
            // 1 has its own text, ranks 2 to 5 fall within 0.2 * 25 = 5, ranks 6 to 12 within
            // 12.5, and the rest get the last one. In a class of 4 the second band ends at 0.8, so
            // rank 2 goes straight to the third.
            const int total = static_cast<int>(averages.size());
            QString description;
            if (*rank == 1)
                description =
                    QStringLiteral("که عالیه و نشون‌دهنده برتری در کلاسه!");
            else if (*rank <= 0.2 * total)
                description = QStringLiteral(
                    "که موقعیت خیلی خوبی در کلاس به حساب می‌آد.");
            else if (*rank <= 0.5 * total)
                description = QStringLiteral("که متوسط رو به بالاست، اما جای پیشرفت داره.");
            else
                description = QStringLiteral("که نیاز به تلاش بیشتر برای بهبود جایگاه داره.");
            const QString r = QString::number(*rank);
            const QString t = QString::number(total);
            const QStringList rank_phrases = {
                QStringLiteral("رتبه دانش‌آموز در بین ") + t +
                    QStringLiteral(" همکلاسی بر اساس معدل کلی: <b>") + r + QStringLiteral(" </b>است، ") +
                    description,
                QStringLiteral("در رتبه‌بندی کلاس، ") + name +
                    QStringLiteral(" جایگاه <b>") + r + QStringLiteral("</b> رو از <b>") + t +
                    QStringLiteral("</b> دانش‌آموز داره. ") + description,
                QStringLiteral("معدل کلی باعث شده رتبه <b>") + r + QStringLiteral("</b> در بین ") + t +
                    QStringLiteral(" همکلاسی بشه. ") + description,
                QStringLiteral("جایگاه تحصیلی ") + name + QStringLiteral(" در کلاس: <b>") + r +
                    QStringLiteral("</b> از ") + t + QStringLiteral("، ") + description,
                QStringLiteral("بر اساس مقایسه معدل‌ها، رتبه در بین ") + t +
                    QStringLiteral(" همکلاسی <b>") + r + QStringLiteral("</b> هست. ") + description,
            };
            rank_text = pick(rank_phrases);
        }
    }

    // 3. The average sentence, the rank inside it.
    const QString avg = QString::fromStdString(numfmt::fixed1(overall_avg));
    const QString blue = QStringLiteral("<span style='color:blue'>") + avg + QStringLiteral("</span>");
    // The level was chosen from the unrounded average, so the printed figure plays no part in it.
    // All variants include rank_text, so the rank appears whichever one is drawn.
    const QStringList avg_phrases = {
        QStringLiteral("میانگین کلی نمرات حدود ") + blue + QStringLiteral(" هست که این سطح رو در دسته <b>") +
            overall_level + QStringLiteral("</b> قرار می‌ده. ") + rank_text +
            QStringLiteral(" <br>"),
        QStringLiteral("نمرات کلی میانگین ") + blue +
            QStringLiteral(" رو نشون می‌دن که عملکرد رو <b>") + overall_level +
            QStringLiteral("</b> ارزیابی می‌کنه. ") + rank_text,
        QStringLiteral("با میانگین کلی ") + blue + QStringLiteral("، سطح عملکرد <b>") + overall_level +
            QStringLiteral("</b> هست. ") + rank_text,
        QStringLiteral("عملکرد کلی با میانگین ") + blue + QStringLiteral(" در سطح <b>") + overall_level +
            QStringLiteral("</b> قرار داره. ") + rank_text,
        QStringLiteral("میانگین تمام نمرات ") + blue + QStringLiteral(" است که به عنوان <b>") +
            overall_level + QStringLiteral("</b> طبقه‌بندی می‌شه. ") + rank_text,
    };
    lines << pick(avg_phrases);

    if (!active_subjects.empty()) {
        // 4. Strongest and weakest subject: the first of the highest and lowest mean.
        size_t best = 0, worst = 0;
        // The search starts from index 0 as both best and worst, which needs at least one entry;
        // the check on active_subjects ensures that, as the two lists grow together.
        for (size_t i = 1; i < subject_avg.size(); ++i) {
            if (subject_avg[i].second > subject_avg[best].second) best = i;
            if (subject_avg[i].second < subject_avg[worst].second) worst = i;
        }
        const QString b = esc(subject_avg[best].first);
        const QString w = esc(subject_avg[worst].first);
        lines << pick(
            {QStringLiteral("بهترین عملکرد در <b>") + b + QStringLiteral("</b> بوده که واقعاً درخشان است."),
             QStringLiteral("نقطه قوت اصلی <b>") + b + QStringLiteral("</b> هست، عالی کار کردی!"),
             QStringLiteral("نمرات <b>") + b + QStringLiteral("</b> بالاترین میانگین رو داره."),
             QStringLiteral("در <b>") + b + QStringLiteral("</b> تسلط خوبی دیده می‌شه."),
             QStringLiteral("درس قوی: <b>") + b + QStringLiteral("</b> با میانگین بالا.")});
        lines << pick(
            {QStringLiteral("ضعیف‌ترین درس <b>") + w +
                 QStringLiteral("</b> هست که نیاز به تمرکز داره."),
             QStringLiteral("در <b>") + w +
                 QStringLiteral("</b> عملکرد پایین‌تره، اما قابل بهبود."),
             QStringLiteral("بهتره روی <b>") + w + QStringLiteral("</b> کار بیشتری بکنی."),
             QStringLiteral("نقطه ضعف فعلی: <b>") + w + QStringLiteral("</b>."),
             QStringLiteral("نمرات <b>") + w + QStringLiteral("</b> نیاز به تقویت داره.")});

        // 5. Rise and fall: the latest scores against the earliest.
        const auto subject_growth = [](const std::vector<double>& series) {
            const size_t n = series.size();
            // Under four scores, the change counts as 0, so a short series can produce neither a
            // rise nor a fall sentence.
            if (n < 4) return 0.0;
            // Compares a third of the series at each end, but at least three scores. With 12
            // scores k is 4. With 10, 12, 14, 16 k is 3 and the two windows overlap: the means are
            // 12 and 14, so the growth is 2.
            const size_t k = std::max<size_t>(3, n / 3);
            const std::vector<double> first(series.begin(), series.begin() + static_cast<std::ptrdiff_t>(k));
            const std::vector<double> last(series.end() - static_cast<std::ptrdiff_t>(k), series.end());
            return mean(last) - mean(first);
        };
        std::vector<double> growth;
        // growth follows the order of subject_scores, so the indexes up and down found below can
        // be used to look up the names there.
        for (const auto& [subject, series] : subject_scores) growth.push_back(subject_growth(series));
        size_t up = 0, down = 0;
        for (size_t i = 1; i < growth.size(); ++i) {
            if (growth[i] > growth[up]) up = i;
            if (growth[i] < growth[down]) down = i;
        }
        // The indexes are equal only if all growth values are equal, for example with a single
        // subject or when every series is too short. Neither sentence is written then.
        if (up != down) {
            const QString u = esc(subject_scores[up].first);
            const QString d = esc(subject_scores[down].first);
            // Each sentence has its own limit of one mark, so both, one or neither can appear.
            // Growth values of 1.4 and -0.3 give only the rise sentence.
            if (growth[up] >= 1.0)
                lines << pick({QStringLiteral("رشد عالی در <b>") + u + QStringLiteral("</b>، ادامه بده!"),
                               QStringLiteral("پیشرفت چشمگیر در <b>") + u +
                                   QStringLiteral("</b> دیده می‌شه."),
                               QStringLiteral("نمرات <b>") + u + QStringLiteral("</b> بهتر شدن، عالیه."),
                               QStringLiteral("روند مثبت در <b>") + u + QStringLiteral("</b>."),
                               QStringLiteral("بهبود قابل توجه در <b>") + u + QStringLiteral("</b>.")});
            if (growth[down] <= -1.0)
                lines << pick({QStringLiteral("افت در <b>") + d + QStringLiteral("</b> که باید بررسی بشه."),
                               QStringLiteral("روند نزولی در <b>") + d +
                                   QStringLiteral("</b> نگران‌کننده‌ست."),
                               QStringLiteral("نمرات <b>") + d + QStringLiteral("</b> پایین اومدن."),
                               QStringLiteral("کاهش عملکرد در <b>") + d + QStringLiteral("</b>."),
                               QStringLiteral("در <b>") + d + QStringLiteral("</b> نیاز به جبران افت هست.")});
        }
    }

    // 6. Subjects without scores.
    if (!inactive_subjects.empty()) {
        // Names are escaped one by one before joining, and the joined text goes into the sentence
        // as it is; escaping it again would show the entities as text.
        QStringList names;
        for (const auto& s : inactive_subjects) names << esc(s);
        const QString joined = names.join(QStringLiteral("، "));
        lines
            << QStringLiteral("<span style='color:gray'>") +
                   pick(
                       {QStringLiteral("برای درس‌های <b>") + joined +
                            QStringLiteral(
                                "</b> نمره‌ای ثبت نشده، شاید غیبت یا عدم آزمون."),
                        QStringLiteral("نمره‌ای برای <b>") + joined +
                            QStringLiteral("</b> نداریم، چک کن چرا."),
                        QStringLiteral("درس‌های <b>") + joined +
                            QStringLiteral("</b> بدون داده، ممکنه تأخیر باشه."),
                        QStringLiteral("هیچ اطلاعاتی از <b>") + joined +
                            QStringLiteral("</b> نیست، پیگیری کن."),
                        QStringLiteral("در <b>") + joined +
                            QStringLiteral(
                                "</b> نمره‌ای وارد نشده، احتمالاً هنوز زود است.")}) +
                   QStringLiteral("</span>");
    }

    // 7. Absences and discipline.
    lines << QStringLiteral("<br> <hr><b style='margin:0;'> انضباط:</b><br>");
    // Counts that are absent from the data are printed as 0, so this line appears in the report in
    // any case.
    lines << QStringLiteral("غیبت موجه:... ") + count_of(absence_counts_for_student, "justified") +
                 QStringLiteral(".....  غیبت غیر موجه:...") +
                 count_of(absence_counts_for_student, "unjustified") + QStringLiteral(".....");
    lines << QStringLiteral("<br> ");
    // The comparison is on text, so a count of zero, an absent key and a value of an unusable type
    // all skip the sentence about the number of steps.
    const QString steps = count_of(discipline_step_summary, "total_steps");
    if (steps != QStringLiteral("0"))
        lines << QStringLiteral("برای ") + name + QStringLiteral(" تعداد <b>") + steps +
                     QStringLiteral("</b> مرحله انضباطی ثبت شده است.");
    // The order of the checks matters: the key is looked up only in an object that contains it,
    // and the value is read as a string only once its type is known. This does not depend on the
    // step count, so a title is shown even if that sentence was skipped.
    if (discipline_step_summary.is_object() && discipline_step_summary.contains("last_step_title") &&
        discipline_step_summary["last_step_title"].is_string() &&
        !discipline_step_summary["last_step_title"].get<std::string>().empty())
        lines << QStringLiteral(
                     "عنوان آخرین مرحله انضباطی برای دانش‌آموز <b>") +
                     esc(discipline_step_summary["last_step_title"].get<std::string>()) +
                     QStringLiteral("</b>  می‌باشد.<br>");
    lines << QStringLiteral("توصیه‌های انضباطی:<br>") << QStringLiteral("<br>")
          << QStringLiteral("<br>") << QStringLiteral("<br>");
    return lines;
}

}  // namespace tavirel
