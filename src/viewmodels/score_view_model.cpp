/*
 * Holds two separate working sets over one score repository. The grid of a single student is
 * filled by load_existing_scores, changed by add_score and written back by save_all_scores, while
 * delete_score_if_exists goes to the store at once. The batch set covers many students in one
 * subject: loading fills batch_scores_, edits collect in batch_changes_ and batch_deletions_, and
 * save_scores_batch applies them. Each set has to be loaded before it is edited, because loading
 * empties what it held. Averages and recent scores bypass both sets and read the store directly.
 */
#include "viewmodels/score_view_model.h"

#include <algorithm>

#include "models/support/school_months.h"
#include "repositories/subject/subject_repository.h"

namespace tavirel {

namespace {

// Guards the array access in the grid methods, where index n lives in slot n - 1: index 5 is slot
// 4, and index 0 or 6 would fall outside the array.
bool in_slots(int score_index) { return score_index >= 1 && score_index <= 5; }

}  // namespace

// The pointer refers into `months`, so it must not be kept across a call of at(), which may add a
// month and move the elements. Null means the month has no entry, which differs from an entry with
// five empty slots.
const ScoreViewModel::Slots* ScoreViewModel::SubjectScores::find(const std::string& month) const {
    for (const auto& [m, slots] : months)
        if (m == month) return &slots;
    return nullptr;
}

// A new month starts with five empty slots. The reference is good only until the next month is
// added to this subject.
ScoreViewModel::Slots& ScoreViewModel::SubjectScores::at(const std::string& month) {
    for (auto& [m, slots] : months)
        if (m == month) return slots;
    months.emplace_back(month, Slots{});
    return months.back().second;
}

ScoreViewModel::ScoreViewModel(std::optional<Student> student,
                               std::shared_ptr<ScoreRepositoryInterface> score_repo,
                               std::shared_ptr<StudentRepositoryInterface> student_repo,
                               std::shared_ptr<SubjectRepositoryInterface> subject_repo)
    : student(std::move(student)),
      score_repo(std::move(score_repo)),
      student_repo(std::move(student_repo)),
      subject_repo(std::move(subject_repo)) {}

// Takes the first nine entries of the shared month table, so that table must keep at least nine,
// with the months of score entry in front.
std::vector<std::string> ScoreViewModel::get_months() {
    return {std::begin(names::school_month_names), std::begin(names::school_month_names) + 9};
}

// Finds the subject's grid entry or appends one with its name and no months. Appending can move
// the vector's elements, so the callers use the reference within one statement and do not store
// it.
ScoreViewModel::SubjectScores& ScoreViewModel::subject_entry(int subject_id) {
    for (auto& s : scores_by_subject_and_month)
        if (s.subject_id == subject_id) return s;
    scores_by_subject_and_month.push_back({subject_id, get_subject_name_by_id(subject_id), {}});
    return scores_by_subject_and_month.back();
}

const ScoreViewModel::SubjectScores* ScoreViewModel::find_subject(int subject_id) const {
    for (const auto& s : scores_by_subject_and_month)
        if (s.subject_id == subject_id) return &s;
    return nullptr;
}

// Answers from subject_cache and asks the repository just once per id. The fallback name is cached
// as well, so an id without a subject or name is not looked up again while its cache entry stands.
std::string ScoreViewModel::get_subject_name_by_id(int subject_id) {
    if (auto it = subject_cache.find(subject_id); it != subject_cache.end()) return it->second;
    // The repository may be left out at construction; the default one is then created at the first
    // cache miss.
    if (!subject_repo) subject_repo = std::make_shared<SubjectRepository>();
    const auto subject = subject_repo->get_by_id(subject_id);
    std::string name = subject && subject->name ? *subject->name : unknown_subject;
    subject_cache.emplace(subject_id, name);
    return name;
}

void ScoreViewModel::load_existing_scores() {
    scores_by_subject_and_month.clear();
    // The grid is cleared before this test, so without a stored student it ends up empty rather
    // than showing the previous scores.
    if (!student || !student->id) return;
    for (const auto& score : score_repo->get_scores_by_student(*student->id)) {
        if (!score.subject_id) continue;
        // Caches the name even when the index is rejected below; such a subject is then known by
        // name but gets no row in the grid.
        get_subject_name_by_id(*score.subject_id);
        if (!score.score_index || !in_slots(*score.score_index)) continue;
        // A score without a month goes under the empty string. When two stored rows share a cell,
        // the later one overwrites the earlier.
        subject_entry(*score.subject_id).at(score.month.value_or(""))[*score.score_index - 1] =
            score.score_value;
    }
}

void ScoreViewModel::add_score(int subject_id, const std::string& month, int score_index,
                               double score_value) {
    get_subject_name_by_id(subject_id);
    if (!in_slots(score_index)) return;
    subject_entry(subject_id).at(month)[score_index - 1] = score_value;
}

void ScoreViewModel::delete_score_if_exists(int subject_id, const std::string& month, int score_index) {
    if (!student || !student->id) return;
    for (const auto& score : score_repo->get_scores_by_student(*student->id)) {
        // An absent subject, month or index in the stored row never equals the given value, so
        // incomplete rows are passed over.
        if (score.subject_id != subject_id || score.month != month || score.score_index != score_index)
            continue;
        if (score.id) score_repo->delete_(*score.id);
        // Reached only after a stored row matched; with no match the grid keeps its value.
        if (in_slots(score_index)) subject_entry(subject_id).at(month)[score_index - 1].reset();
        return;
    }
}

void ScoreViewModel::save_all_scores() {
    if (!student || !student->id) return;
    // Indexes the stored rows by cell so that one read serves the whole save. For duplicate rows
    // the last one wins, the same row whose value load_existing_scores leaves in the grid.
    std::map<std::tuple<int, std::string, int>, Score> stored;
    for (auto& score : score_repo->get_scores_by_student(*student->id))
        if (score.subject_id && score.score_index)
            stored.insert_or_assign({*score.subject_id, score.month.value_or(""), *score.score_index}, score);
    for (const auto& subject : scores_by_subject_and_month)
        for (const auto& [month, slots] : subject.months)
            for (int k = 1; k <= 5; ++k) {
                const auto& value = slots[static_cast<std::size_t>(k - 1)];
                if (!value) continue;
                if (auto it = stored.find({subject.subject_id, month, k});
                    it != stored.end() && it->second.id) {
                    // Works on a copy of the stored row so that its other fields are written back
                    // unchanged.
                    Score row = it->second;
                    row.score_value = value;
                    score_repo->update(*row.id, row);
                } else {
                    score_repo->create(
                        Score{std::nullopt, *student->id, subject.subject_id, month, k, value, std::nullopt});
                }
            }
}

// Takes the plain mean over all subjects and months, leaving out scores without a value: 17, 20
// and an empty one give 37 / 2 = 18.5. A student without an id cannot be looked up and stays in
// the list with 0.0.
std::vector<std::pair<Student, double>> ScoreViewModel::calculate_student_averages_in_class(
    const std::string& classroom_name) {
    std::vector<std::pair<Student, double>> out;
    for (auto& s : student_repo->get_by_classroom_name(classroom_name)) {
        double sum = 0;
        int count = 0;
        if (s.id)
            for (const auto& score : score_repo->get_scores_by_student(*s.id))
                if (score.score_value) {
                    sum += *score.score_value;
                    ++count;
                }
        out.emplace_back(std::move(s), count ? sum / count : 0.0);
    }
    return out;
}

std::vector<json::Json> ScoreViewModel::get_scores_table() const {
    std::vector<json::Json> rows;
    const auto months = get_months();
    for (const auto& subject : scores_by_subject_and_month) {
        json::Json row = json::Json::object();
        row["subject"] = subject.name;
        row["student_name"] =
            student ? student->name.value_or("") + " " + student->last_name.value_or("") : " ";
        row["classroom_name"] =
            student && student->classroom_name ? json::Json(*student->classroom_name) : nullptr;
        for (const auto& month : months) {
            // A month the subject lacks still gets its five keys, set to null, so the rows all
            // have the same 3 + 9 * 5 = 48 members.
            const Slots* slots = subject.find(month);
            for (int n = 1; n <= 5; ++n) {
                const auto& v = slots ? (*slots)[static_cast<std::size_t>(n - 1)] : std::optional<double>();
                row[month + "_" + std::to_string(n)] = v ? json::Json(*v) : json::Json(nullptr);
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Replaces the loaded values and drops pending changes and deletions, so unsaved batch work has to
// be saved before this call.
void ScoreViewModel::load_existing_scores_for_students(const std::vector<Student>& students, int subject_id) {
    batch_scores_.clear();
    for (const auto& s : students) {
        if (!s.id) continue;
        for (const auto& score : score_repo->get_scores_by_student_and_subject(*s.id, subject_id))
            if (score.score_index && in_slots(*score.score_index))
                batch_scores_[*s.id][score.month.value_or("")][*score.score_index] = score.score_value;
    }
    batch_changes_.clear();
    batch_deletions_.clear();
}

// The subject is not needed for the lookup because batch_scores_ holds the values of the one
// subject last loaded. The result is absent both for an unknown cell and for a stored score
// without a value.
std::optional<double> ScoreViewModel::get_score(int student_id, int /*subject_id*/, const std::string& month,
                                                int score_index) const {
    const auto s = batch_scores_.find(student_id);
    if (s == batch_scores_.end()) return std::nullopt;
    const auto m = s->second.find(month);
    if (m == s->second.end()) return std::nullopt;
    const auto i = m->second.find(score_index);
    return i == m->second.end() ? std::nullopt : i->second;
}

void ScoreViewModel::add_score_for_student(int student_id, int subject_id, const std::string& month,
                                           int score_index, double score_value) {
    auto it = std::find_if(batch_changes_.begin(), batch_changes_.end(), [&](const Change& c) {
        return c.student_id == student_id && c.subject_id == subject_id && c.month == month &&
               c.score_index == score_index;
    });
    // A repeated entry for a cell changes the value in place, so batch_changes_ holds at most one
    // change per cell and keeps its order.
    if (it != batch_changes_.end())
        it->value = score_value;
    else
        batch_changes_.push_back({student_id, subject_id, month, score_index, score_value});
    // Withdraws an earlier deletion; otherwise the save, which runs deletions last, would remove
    // the value just entered.
    batch_deletions_.erase({student_id, subject_id, month, score_index});
}

void ScoreViewModel::delete_score_for_student(int student_id, int subject_id, const std::string& month,
                                              int score_index) {
    // The counterpart of add_score_for_student: the cell moves from the pending changes to the
    // deletions, so it is not in both.
    batch_deletions_.insert({student_id, subject_id, month, score_index});
    std::erase_if(batch_changes_, [&](const Change& c) {
        return c.student_id == student_id && c.subject_id == subject_id && c.month == month &&
               c.score_index == score_index;
    });
}

void ScoreViewModel::save_scores_batch(int selected_subject_id) {
    for (const auto& c : batch_changes_) {
        // A value is stored under the subject it was entered for, even when
        // the page has moved to another subject since.
        const int subject_id = c.subject_id ? c.subject_id : selected_subject_id;
        // Looks in the store rather than in batch_scores_, so a second save finds the row created
        // by the first and updates it instead of adding another.
        if (auto row = score_repo->get_score(c.student_id, subject_id, c.month, c.score_index);
            row && row->id) {
            row->score_value = c.value;
            score_repo->update(*row->id, *row);
        } else {
            score_repo->create(
                Score{std::nullopt, c.student_id, subject_id, c.month, c.score_index, c.value, std::nullopt});
        }
    }
    // Rows already gone are not found and are skipped, which makes repeating the save harmless
    // here.
    for (const auto& [student_id, subject_id, month, score_index] : batch_deletions_)
        if (auto row = score_repo->get_score(student_id, subject_id, month, score_index); row && row->id)
            score_repo->delete_(*row->id);
}

std::vector<Score> ScoreViewModel::get_recent_scores(int limit) {
    return score_repo->get_recent_scores(limit);
}

}  // namespace tavirel
