/*
 * Moves a student between a database row, the parameters of a write and a JSON object. Rows are
 * read by position and may stop early after position 9, while to_row and to_dict give the same
 * shape for every student, whichever fields are absent.
 */
#include "models/student.h"

namespace tavirel {

namespace {

// An absent value becomes JSON null, so to_dict keeps the key instead of dropping it.
json::Json json_of(const std::optional<std::string>& v) { return v ? json::Json(*v) : json::Json(nullptr); }
json::Json json_of(const std::optional<int>& v) { return v ? json::Json(*v) : json::Json(nullptr); }

}  // namespace

Student Student::from_row(const db::Row& row) {
    Student s;
    s.id = row.int_at(0);
    s.name = row.text_at(1);
    s.last_name = row.text_at(2);
    s.code = row.text_at(3);
    s.fathers_name = row.text_at(4);
    s.fathers_mobile_number = row.text_at(5);
    s.mothers_mobile_number = row.text_at(6);
    s.student_mobile_number = row.text_at(7);
    s.birthday = row.text_at(8);
    s.classroom_name = row.text_at(9);
    // The width decides where reading stops: a row of 12 values fills home_phone and health_status
    // and leaves address onward absent, while last_discipline_step_number needs 17.
    const auto n = row.size();
    if (n > 10) s.home_phone = row.text_at(10);
    if (n > 11) s.health_status = row.text_at(11);
    if (n > 12) s.address = row.text_at(12);
    if (n > 13) s.important_notes = row.text_at(13);
    if (n > 14) s.sort = row.int_at(14);
    if (n > 15) s.last_discipline_title = row.text_at(15);
    if (n > 16) s.last_discipline_step_number = row.int_at(16);
    return s;
}

// id is left out, so each value sits one place before its position in from_row: home_phone is read
// at 10 and written at index 9.
db::Params Student::to_row() const {
    return {name,
            last_name,
            code,
            fathers_name,
            fathers_mobile_number,
            mothers_mobile_number,
            student_mobile_number,
            birthday,
            classroom_name,
            home_phone,
            health_status,
            address,
            important_notes,
            sort};
}

json::Json Student::to_dict() const {
    json::Json d = json::Json::object();
    d["id"] = json_of(id);
    d["student_id"] = json_of(id);
    d["name"] = json_of(name);
    d["last_name"] = json_of(last_name);
    d["code"] = json_of(code);
    d["fathers_name"] = json_of(fathers_name);
    d["fathers_mobile_number"] = json_of(fathers_mobile_number);
    d["mothers_mobile_number"] = json_of(mothers_mobile_number);
    d["student_mobile_number"] = json_of(student_mobile_number);
    d["birthday"] = json_of(birthday);
    d["classroom_name"] = json_of(classroom_name);
    d["home_phone"] = json_of(home_phone);
    d["health_status"] = json_of(health_status);
    d["address"] = json_of(address);
    d["important_notes"] = json_of(important_notes);
    d["sort"] = json_of(sort);
    d["last_discipline_title"] = json_of(last_discipline_title);
    d["last_discipline_step_number"] = json_of(last_discipline_step_number);
    return d;
}

}  // namespace tavirel
