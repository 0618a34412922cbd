/*
 * Keeps the teacher who designs the questions for a key of subject, grade and major. Saving first
 * asks the key lookup whether a row exists and then updates or inserts, so the lookup and the
 * UPDATE must match keys in the same way. The writers commit their own work, and the readers build
 * models through from_row.
 */
#include "repositories/exam/question_designer/question_designer_repository.h"

#include "database/db.h"

namespace tavirel {

// The key's grade and major may be absent; "IS" lets an absent one match an
// absent one, so a second save finds the row instead of adding another.
std::optional<QuestionDesigner> QuestionDesignerRepository::get_by_subject_and_grade_and_major(
    int subject_id, std::optional<int> grade_id, std::optional<int> major_id) {
    auto row = db::get_connection()->query_one(
        "SELECT * FROM QuestionDesigners WHERE subject_id = ? AND grade_id IS ? AND major_id IS ?",
        {subject_id, grade_id, major_id});
    if (!row) return std::nullopt;
    return QuestionDesigner::from_row(*row);
}

// The teacher is the value and the other three arguments are the key. Saving subject 4 without a
// grade for major 2 adds a row the first time; a second save with another teacher finds that row
// and replaces its teacher.
void QuestionDesignerRepository::save_or_update(int subject_id, std::optional<int> grade_id, int teacher_id,
                                                std::optional<int> major_id) {
    const bool found = get_by_subject_and_grade_and_major(subject_id, grade_id, major_id).has_value();
    auto conn = db::get_connection();
    // The update goes by the key and not by a row id, so if several rows held the same key, all of
    // them would get the teacher. It repeats the "IS" tests of the lookup; with "=" an absent
    // grade or major would match nothing and the save would be lost.
    if (found)
        conn->execute(
            "UPDATE QuestionDesigners SET teacher_id = ? WHERE subject_id = ? AND grade_id IS ? AND major_id "
            "IS ?",
            {teacher_id, subject_id, grade_id, major_id});
    else
        conn->execute(
            "INSERT INTO QuestionDesigners (subject_id, grade_id, teacher_id, major_id) VALUES (?, ?, ?, ?)",
            {subject_id, grade_id, teacher_id, major_id});
    conn->commit();
}

void QuestionDesignerRepository::delete_(int id) {
    auto conn = db::get_connection();
    conn->execute("DELETE FROM QuestionDesigners WHERE id = ?", {id});
    conn->commit();
}

// Designers stored without a major are kept, since "=" does not match NULL.
void QuestionDesignerRepository::delete_by_major(int major_id) {
    auto conn = db::get_connection();
    conn->execute("DELETE FROM QuestionDesigners WHERE major_id = ?", {major_id});
    conn->commit();
}

int QuestionDesignerRepository::delete_all() {
    auto conn = db::get_connection();
    int deleted = conn->execute("DELETE FROM QuestionDesigners").changes;
    conn->commit();
    return deleted;
}

std::vector<QuestionDesigner> QuestionDesignerRepository::get_all() {
    auto rows = db::get_connection()->query("SELECT * FROM QuestionDesigners");
    std::vector<QuestionDesigner> out;
    out.reserve(rows.size());
    for (const auto& r : rows) out.push_back(QuestionDesigner::from_row(r));
    return out;
}

}  // namespace tavirel
