/*
 * Reads and writes the table that links a subject and classroom to the teacher who receives the
 * papers. Saving looks the pair up first and then updates the found row or inserts one, so the
 * lookup is what decides between the two. Each writer commits before it returns, and the readers
 * build their models through ExamPaperDelivery::from_row.
 */
#include "repositories/exam/exam_paper_delivery/exam_paper_delivery_repository.h"

#include "database/db.h"

namespace tavirel {

std::optional<ExamPaperDelivery> ExamPaperDeliveryRepository::get_by_subject_and_classroom(int subject_id,
                                                                                           int classroom_id) {
    auto row = db::get_connection()->query_one(
        "SELECT * FROM ExamPagerDelivery WHERE subject_id = ? AND classroom_id = ?",
        {subject_id, classroom_id});
    if (!row) return std::nullopt;
    return ExamPaperDelivery::from_row(*row);
}

// major_id is written on insert alone. If subject 3 in classroom 7 is stored with major 1 and is
// saved again with major 2, the teacher and grade change while the row keeps major 1.
void ExamPaperDeliveryRepository::save_or_update(int subject_id, int classroom_id, int teacher_id,
                                                 std::optional<int> grade_id, std::optional<int> major_id) {
    auto found = get_by_subject_and_classroom(subject_id, classroom_id);
    auto conn = db::get_connection();
    if (found)
        // The row the lookup found, by its id: a row stored with another
        // major, or none, is updated too instead of silently kept.
        conn->execute("UPDATE ExamPagerDelivery SET teacher_id = ?, grade_id = ? WHERE id = ?",
                      {teacher_id, grade_id, found->id});
    else
        conn->execute(
            "INSERT INTO ExamPagerDelivery (subject_id, classroom_id, teacher_id, grade_id, major_id) "
            "VALUES (?, ?, ?, ?, ?)",
            {subject_id, classroom_id, teacher_id, grade_id, major_id});
    conn->commit();
}

void ExamPaperDeliveryRepository::delete_(int id) {
    auto conn = db::get_connection();
    conn->execute("DELETE FROM ExamPagerDelivery WHERE id = ?", {id});
    conn->commit();
}

int ExamPaperDeliveryRepository::delete_all() {
    auto conn = db::get_connection();
    // The count comes from the result of this very statement, taken before the commit.
    int deleted = conn->execute("DELETE FROM ExamPagerDelivery").changes;
    conn->commit();
    return deleted;
}

// Rows stored without a major stay, because in SQL a NULL major_id is not equal to any number.
void ExamPaperDeliveryRepository::delete_by_major(int major_id) {
    auto conn = db::get_connection();
    conn->execute("DELETE FROM ExamPagerDelivery WHERE major_id = ?", {major_id});
    conn->commit();
}

std::vector<ExamPaperDelivery> ExamPaperDeliveryRepository::get_all() {
    auto rows = db::get_connection()->query("SELECT * FROM ExamPagerDelivery");
    std::vector<ExamPaperDelivery> out;
    out.reserve(rows.size());
    for (const auto& r : rows) out.push_back(ExamPaperDelivery::from_row(r));
    return out;
}

}  // namespace tavirel
