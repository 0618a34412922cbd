#pragma once

#include "models/teacher.h"
#include "repositories/base_repository.h"

namespace tavirel {

class TeacherRepositoryInterface : public BaseRepository<Teacher> {
public:
    // What update_or_create_by_name reports.
    static constexpr const char* teacher_exists = "noting down exits!";
    static constexpr const char* teacher_created = "created";

    using BaseRepository<Teacher>::search;
    // Teachers whose first name, last name or mobile number contains the
    // text, in Persian order of last name; an empty text lists everyone.
    virtual std::vector<Teacher> search(const std::string& query_text) = 0;
    virtual std::optional<Teacher> get_by_full_name(const std::string& first_name,
                                                    const std::string& last_name) = 0;
    // Adds the teacher unless one of exactly the same first and last name is
    // stored already (then nothing is written); returns teacher_exists or
    // teacher_created.
    virtual std::string update_or_create_by_name(const Teacher& entity) = 0;
    // Sets available_days of every listed teacher in one transaction: a
    // failure leaves every row as it was. Unknown ids change nothing.
    virtual void update_available_days(const std::vector<std::pair<int, std::string>>& days_by_teacher) = 0;
};

}  // namespace tavirel
