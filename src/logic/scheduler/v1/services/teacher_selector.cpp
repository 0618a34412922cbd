/*
 * Finds a teacher for one subject, class, day and period, and answers the supply questions around
 * that choice. The search first narrows the teacher list to specialists who may teach the class at
 * all, then to those free at the period with hours left; the ranked fallback list is reached only
 * when the first step leaves nobody. Hours left come from a map of official hours less placed
 * halves, built once at the start of a search and passed on to the tests. Teacher rows and marked
 * periods go through the run cache, while placed halves and busy checks are asked of schedule_vm
 * again on every call.
 */
#include "logic/scheduler/v1/services/teacher_selector.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "logic/scheduler/common/check_classroom_forbidden_for_teacher.h"
#include "logic/scheduler/common/check_grade_forbidden_for_teacher.h"
#include "logic/scheduler/common/log_texts.h"
#include "logic/scheduler/common/scheduler_log.h"
#include "logic/scheduler/v1/services/subject_continuer_interface.h"
#include "models/support/id_list.h"
#include "models/teacher_available_slot.h"
#include "repositories/support/run_cache.h"
#include "repositories/teacher_available_slot/teacher_available_slot_repository.h"
#include "viewmodels/schedule_view_model.h"
#include "viewmodels/teacher_available_slot_viewmodel.h"
#include "viewmodels/teacher_view_model.h"

namespace tavirel::scheduler::v1 {

namespace {

bool contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A missing text and an empty one count alike, so a teacher with a blank study major has no major
// instead of an unreadable one.
bool empty_text(const std::optional<std::string>& text) { return !text || text->empty(); }

}  // namespace

// Inside the initialisers the names mean the parameters, not the members, so the null test looks
// at the argument, and it is evaluated before the argument is moved from. The member is const and
// cannot be replaced later.
TeacherSelector::TeacherSelector(std::shared_ptr<TeacherViewModel> teacher_vm,
                                 std::shared_ptr<ScheduleViewModel> schedule_vm,
                                 std::shared_ptr<TeacherAvailableSlotViewModel> available_slot_vm)
    : teacher_vm(std::move(teacher_vm)),
      schedule_vm(std::move(schedule_vm)),
      available_slot_vm(available_slot_vm ? std::move(available_slot_vm)
                                          : std::make_shared<TeacherAvailableSlotViewModel>(
                                                std::make_shared<TeacherAvailableSlotRepository>())) {}

std::optional<Teacher> TeacherSelector::find_available_teacher(const Subject& subject, int day_id, int slot,
                                                               const Classroom& classroom,
                                                               SubjectContinuerInterface* continuer,
                                                               const std::optional<Teacher>& excludeTeacher) {
    auto& logger = scheduler_log();
    const std::string subject_name = text_of(subject.name);
    const int subject_id = subject.id.value_or(0);
    logger.info("\n🔍 جستجوی معلم برای درس 📘 " + subject_name + " - کلاس 🚪 " + text_of(classroom.name) +
                " -    روز  " + std::to_string(day_id) + " زنگ ⏰    " + std::to_string(slot));

    // Taken once before any candidate is tested, so all of them are measured against the same
    // count of placed halves.
    const auto assignment_map = _build_teacher_assignment_map();

    std::vector<Teacher> specialized_teachers;
    const auto all_teachers = teachers();
    for (const auto& teacher : *all_teachers) {
        // This loop applies standing bars only: own subjects, grade and class. Day, period and
        // hours wait for the next loop, because the code below must tell "no specialist may ever
        // teach this class" from "none is free right now".
        if (!contains(parse_main_subject_ids(teacher.main_subject_ids), subject_id)) continue;
        if (IdList(teacher.forbidden_grade_ids).has_piece(classroom.grade_id.value_or(0))) continue;
        if (is_classroom_forbidden_for_teacher(classroom, teacher)) continue;
        specialized_teachers.push_back(teacher);
    }
    logger.info("👨🏫 معلمان تخصصی برای " + subject_name + ": " + names_text(specialized_teachers));

    std::vector<Teacher> available_specialized_teachers;
    for (const auto& teacher : specialized_teachers) {
        if (is_teacher_available(teacher, day_id, slot) && _has_remaining_hours(teacher, assignment_map))
            available_specialized_teachers.push_back(teacher);
    }
    logger.info("✅ معلمان تخصصی در دسترس: " + names_text(available_specialized_teachers));

    // Only the front specialist is put to the continuer. A refusal ends the whole search with no
    // teacher: neither the next free specialist nor the fallback list is tried.
    if (!available_specialized_teachers.empty()) {
        const Teacher selected = available_specialized_teachers.front();
        if (continuer) {
            const auto answer = continuer->continue_subject_allocation(subject, selected, day_id, classroom,
                                                                       slot, std::nullopt, true, true);
            // An empty answer counts as a refusal, just like false.
            if (!answer || !*answer) {
                logger.info("❌ معلم  " + text_of(selected.last_name) +
                            " نمی\u200cتواند ادامه دهد (simulate).");
                return std::nullopt;
            }
        }
        // This lookup serves the log line alone; _has_remaining_hours has already required a value
        // above 0.
        const auto it = assignment_map.find(selected.id.value_or(0));
        const int remaining = it == assignment_map.end() ? 0 : it->second;
        logger.info("🎯 انتخاب معلم تخصصی: " + full_name(selected) +
                    " (ساعت باقیمانده: " + std::to_string(remaining) + ")");
        return selected;
    }
    // An eligible specialist blocks the fallback even when not free. If the one specialist is busy
    // in period 3, the result is empty although a teacher with a listed study major could take
    // that period, and the subject stays open for another one.
    if (!specialized_teachers.empty()) {
        logger.info("⚠️ معلم تخصصی وجود دارد اما در زنگ " +
                    std::to_string(slot) + " در روز " + std::to_string(day_id) +
                    " آزاد نیست یا ظرفیت ندارد.");
        return std::nullopt;
    }

    logger.info("🧠 جستجو برای معلمان با اولویت رشته آغاز شد...");
    const auto candidates = get_prioritized_teachers_for_subject(subject, excludeTeacher);

    // Candidates come sorted by priority, and the first to pass every test wins, so the cheap
    // standing bars run before the timetable questions.
    for (const auto& candidate : candidates) {
        const Teacher& teacher = candidate.teacher;
        if (is_classroom_forbidden_for_teacher(classroom, teacher)) continue;
        if (is_grade_forbidden_for_teacher(classroom, teacher)) continue;
        const bool is_specialized = contains(parse_main_subject_ids(teacher.main_subject_ids), subject_id);
        logger.info("👀 بررسی معلم: " + full_name(teacher) +
                    " | تخصصی: " + (is_specialized ? "True" : "False"));
        if (!is_teacher_available(teacher, day_id, slot)) continue;

        // A teacher without a map entry counts as having 0 hours left and is passed over.
        const auto left = assignment_map.find(teacher.id.value_or(0));
        const int remaining_hours = left == assignment_map.end() ? 0 : left->second;
        if (remaining_hours <= 0) {
            logger.info("⛔ معلم " + text_of(teacher.first_name) +
                        " ظرفیت تدریس ندارد (remaining_hours = " + std::to_string(remaining_hours) + ")");
            continue;
        }

        // The duty test: a teacher from outside the subject may help only with hours that their
        // own subjects do not need. Example: own subjects need 10 hours in total and 6 are
        // assigned to this teacher, so 4 remain; with 4 hours left the teacher is passed over,
        // with 5 accepted. A teacher without own subjects skips the test. An id listed twice is
        // counted twice in both sums.
        if (!is_specialized) {
            const auto main_subject_ids = parse_main_subject_ids(teacher.main_subject_ids);
            if (!main_subject_ids.empty()) {
                int total_needed = 0;
                for (int id : main_subject_ids)
                    total_needed += schedule_vm->get_total_needed_hours_for_subject(id);
                int assigned = 0;
                for (int id : main_subject_ids)
                    assigned +=
                        schedule_vm->get_assigned_hours_for_teacher_subject(teacher.id.value_or(0), id);
                const int remaining_needed = total_needed - assigned;
                logger.info("📊 " + text_of(teacher.first_name) + " باید " + std::to_string(remaining_needed) +
                            " ساعت دیگر از دروس اصلی (" + ids_text(main_subject_ids) +
                            ") را تدریس کند. ساعات باقیمانده: " + std::to_string(remaining_hours));
                if (remaining_needed > 0 && remaining_hours <= remaining_needed) {
                    logger.info(
                        "⚠️ رد شد: چون باید اول درس\u200cهای اصلی خودش را "
                        "کامل "
                        "کند.");
                    continue;
                }
            }
        }

        // Here a refusal only moves on to the next candidate, unlike in the specialist branch
        // above.
        if (continuer) {
            const auto answer = continuer->continue_subject_allocation(subject, teacher, day_id, classroom,
                                                                       slot, std::nullopt, true, true);
            if (!answer || !*answer) {
                logger.info("❌ معلم  " + text_of(teacher.last_name) +
                            " نمی\u200cتواند ادامه دهد (simulate).");
                continue;
            }
        }
        logger.info("✅ انتخاب معلم:  " + text_of(teacher.last_name) + " برای " + subject_name);
        return teacher;
    }

    logger.info("❌ معلم مناسبی برای درس " + subject_name + " در کلاس " + text_of(classroom.name) + " - زنگ " +
                std::to_string(slot) + " پیدا نشد.");
    return std::nullopt;
}

// Runs three tests and logs the first that fails: presence day, marked periods, then a lesson
// already placed at that period. Hours left are not among them, so a caller that cares about
// capacity has to check it separately, as find_available_teacher does.
bool TeacherSelector::is_teacher_available(const Teacher& teacher, int day_id, int slot) {
    auto& logger = scheduler_log();
    // A blank list of presence days means present every day.
    if (!IdList(teacher.available_days).includes(day_id, IdList::Blank::every_id)) {
        logger.info("🚫 " + text_of(teacher.first_name) + " در روز " + std::to_string(day_id) +
                    " مجاز به تدریس نیست.");
        return false;
    }
    // The periods the teacher marked unavailable bind as they do for the
    // solver generators.
    if (!is_period_open(teacher.id.value_or(0), day_id, slot)) {
        logger.info("🚫 " + full_name(teacher) + " در زنگ " + std::to_string(slot) + " روز " +
                    std::to_string(day_id) + " مجاز به تدریس نیست.");
        return false;
    }
    if (schedule_vm->is_teacher_busy(teacher.id.value_or(0), day_id, slot)) {
        logger.info("📆 " + full_name(teacher) + " در زنگ  " + std::to_string(slot) + " در روز " +
                    std::to_string(day_id) + " کلاس دارد.");
        return false;
    }
    return true;
}

// The list is shared through a pointer to const, so no caller can alter what the others see.
// Callers keep the pointer in a local variable, which keeps the list alive for the length of their
// loops.
std::shared_ptr<const std::vector<Teacher>> TeacherSelector::teachers() {
    return repo::remembered<std::shared_ptr<const std::vector<Teacher>>>(
        repo::read_key("v1 teachers", "SELECT * FROM Teachers", {}),
        [&] { return std::make_shared<const std::vector<Teacher>>(teacher_vm->get_all_teachers()); });
}

bool TeacherSelector::is_period_open(int teacher_id, int day_id, int slot) {
    // The marked periods, read once for a run, and the answers given so far:
    // a run asks the same periods again and again.
    struct Marked {
        std::map<std::pair<int, int>, std::string> periods;  // (teacher, day) -> flags text
        std::map<std::tuple<int, int, int>, bool> open;
    };
    // The shared object is deliberately not const: the answers worked out below are stored in it
    // for later calls. Both maps live as long as the cache entry, so marks changed in the meantime
    // do not show until it is read again.
    const auto marked = repo::remembered<std::shared_ptr<Marked>>(
        repo::read_key("v1 marked periods", "SELECT * FROM TeacherAvailableSlots", {}), [&] {
            auto read = std::make_shared<Marked>();
            for (const auto& day : available_slot_vm->get_all_slots())
                read->periods.emplace(std::pair(day.teacher_id, day.day_id), day.available_slots);
            return read;
        });
    const std::tuple key{teacher_id, day_id, slot};
    if (auto it = marked->open.find(key); it != marked->open.end()) return it->second;
    // A teacher with no row for the day has nothing marked, and every period of it is open.
    bool open = true;
    if (auto it = marked->periods.find({teacher_id, day_id}); it != marked->periods.end()) {
        const auto flags = TeacherAvailableSlot::period_flags(it->second, slot);
        // Periods count from 1 and flags from 0, so period 3 reads index 2. The slot < 1 test must
        // come first: for slot 0 the cast would turn -1 into a huge index. Such slots count as
        // open.
        open = slot < 1 || flags[static_cast<std::size_t>(slot - 1)];
    }
    marked->open.emplace(key, open);
    return open;
}

// Builds the fallback list with each stored teacher entered at most once; one who qualifies both
// ways gets priority 1. Teachers who match neither way are left out.
std::vector<RankedTeacher> TeacherSelector::get_prioritized_teachers_for_subject(
    const Subject& subject, const std::optional<Teacher>& excludeTeacher) {
    const auto subject_majors = parse_main_subject_ids(subject.study_major_priorities);
    const int subject_id = subject.id.value_or(0);
    std::vector<RankedTeacher> ranked;
    const auto all_teachers = teachers();
    for (const auto& teacher : *all_teachers) {
        if (excludeTeacher && excludeTeacher->id == teacher.id) continue;
        const auto teacher_main_subject_ids = parse_main_subject_ids(teacher.main_subject_ids);
        // Without a major the teacher can still enter through their own subjects; this stays empty
        // and just rules out priority 2.
        std::optional<int> teacher_major_id;
        if (!empty_text(teacher.study_major_id)) {
            teacher_major_id = whole_number(*teacher.study_major_id);
            // A study major that is no number leaves the teacher out entirely.
            if (!teacher_major_id) continue;
        }
        if (contains(teacher_main_subject_ids, subject_id))
            ranked.push_back({teacher, 1});
        else if (teacher_major_id && contains(subject_majors, *teacher_major_id))
            ranked.push_back({teacher, 2});
    }
    // The stable sort keeps the teacher list's order within a priority. The order of the subject's
    // majors has no effect: for majors "4,9", a teacher with major 9 listed before one with major
    // 4 stays ahead.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const RankedTeacher& a, const RankedTeacher& b) { return a.priority < b.priority; });
    return ranked;
}

// Official hours of 24 with 20 placed halves give 4; with 26 placed they give -2, which is kept as
// it is. Every stored teacher gets an entry, even one with nothing placed.
std::map<int, int> TeacherSelector::_build_teacher_assignment_map() {
    const auto placed = schedule_vm->get_placed_halves_by_teacher();
    std::map<int, int> out;
    const auto all_teachers = teachers();
    for (const auto& teacher : *all_teachers) {
        int left = 0;
        // Without official hours the count stays 0 and placed halves are not subtracted, so such a
        // teacher never goes negative and never passes a test for hours left.
        if (teacher.available_hours) {
            left = *teacher.available_hours;
            if (teacher.id)
                if (auto it = placed.find(*teacher.id); it != placed.end()) left -= it->second;
        }
        out[teacher.id.value_or(0)] = left;
    }
    return out;
}

// Takes the map as an argument so that a loop over many teachers needs just one build. A missing
// entry, 0 and a negative count all give false.
bool TeacherSelector::_has_remaining_hours(const Teacher& teacher, const std::map<int, int>& assignment_map) {
    const auto it = assignment_map.find(teacher.id.value_or(0));
    const int value = it == assignment_map.end() ? 0 : it->second;
    scheduler_log().info("⌛ بررسی ساعات باقیمانده معلم " + text_of(teacher.first_name) + ": " +
                         std::to_string(value));
    return value > 0;
}

// Looks at the day as a whole: neither marked periods nor placed lessons are tested here, so a
// returned teacher may still be unavailable in a given period.
std::vector<Teacher> TeacherSelector::get_teachers_available_on_day(int day_id, std::optional<int> grade_id) {
    std::vector<Teacher> kept;
    std::optional<std::map<int, int>> assignment_map;
    const auto all_teachers = teachers();
    for (const auto& teacher : *all_teachers) {
        if (!IdList(teacher.available_days).includes(day_id, IdList::Blank::every_id)) continue;
        if (grade_id) {
            const auto items = IdList(teacher.forbidden_grade_ids).digit_pieces();
            // Compared as text against whole pieces, so a listed "11" does not bar grade 1.
            if (std::find(items.begin(), items.end(), std::to_string(*grade_id)) != items.end()) continue;
        }
        // The timetable does not change during the call: one summary serves all.
        if (!assignment_map) assignment_map = _build_teacher_assignment_map();
        if (_has_remaining_hours(teacher, *assignment_map)) kept.push_back(teacher);
    }
    return kept;
}

std::vector<Teacher> TeacherSelector::get_specialized_teachers(int subject_id) {
    std::vector<Teacher> kept;
    const auto all_teachers = teachers();
    for (const auto& teacher : *all_teachers)
        if (contains(parse_main_subject_ids(teacher.main_subject_ids), subject_id)) kept.push_back(teacher);
    scheduler_log().info("🔍 یافتن معلمان تخصصی برای درس " + std::to_string(subject_id) + ": " +
                         names_text(kept));
    return kept;
}

// Builds the complete map for a single number. Code that asks about many teachers should build the
// map once and look them up in it.
int TeacherSelector::get_remained_hours_for_teacher(int teacher_id) {
    const auto map = _build_teacher_assignment_map();
    const auto it = map.find(teacher_id);
    return it == map.end() ? 0 : it->second;
}

// Its only effect is the log line; the caller gets no result and nothing is stopped.
void TeacherSelector::check_specialized_teacher_overlap(const Subject& subject, const Subject& pair) {
    const auto first = get_specialized_teachers(subject.id.value_or(0));
    const auto second = get_specialized_teachers(pair.id.value_or(0));
    auto day_sets = [](const std::vector<Teacher>& teachers) {
        std::vector<std::set<int>> sets;
        for (const auto& t : teachers) {
            const IdList listed(t.available_days);
            // A specialist with no listed days adds no set. If either subject ends up without
            // sets, the loops below find nothing in common and the warning is logged.
            if (listed.blank()) continue;
            const auto days = listed.strict_ids();
            sets.emplace_back(days.begin(), days.end());
        }
        return sets;
    };
    const auto first_sets = day_sets(first);
    const auto second_sets = day_sets(second);
    // One shared day between any two specialists is enough to stay silent: {1,3} and {3,5} meet on
    // day 3.
    for (const auto& a : first_sets)
        for (const auto& b : second_sets)
            for (int day : a)
                if (b.count(day)) return;
    scheduler_log().info("⚠️ هشدار: هیچ روز مشترکی بین معلمان تخصصی " +
                         text_of(subject.name) + " و " + text_of(pair.name) + " وجود ندارد.");
}

// The teacher must be present on the current day, and then either have enough hours left or come
// on some other day too. With 2 required and 1 left, days {1,3} pass on day 1 thanks to day 3,
// while {1} alone fails. The subject plays no part.
bool TeacherSelector::is_teacher_sustainable(const Teacher& teacher, const Subject&, int current_day_id,
                                             int required_slots) {
    const IdList listed(teacher.available_days);
    // A blank list gives false here, whereas is_teacher_available reads it as every day.
    if (listed.blank()) return false;
    const auto list = listed.strict_ids();
    const std::set<int> days(list.begin(), list.end());
    if (!days.count(current_day_id)) return false;
    if (get_remained_hours_for_teacher(teacher.id.value_or(0)) >= required_slots) return true;
    for (int day : days)
        if (day != current_day_id) return true;
    return false;
}

// The first cell that holds the subject decides, and its first half is looked at before its
// second. If that half has no teacher, the result is empty and later cells are not searched.
std::optional<Teacher> TeacherSelector::find_teacher_for_half_subject(int classroom_id, int subject_id) {
    for (const auto& [day, cells] : schedule_vm->get_structured_classroom_schedule(classroom_id)) {
        for (const auto& cell : cells) {
            std::optional<int> teacher_id;
            if (cell.subject_id_1 == subject_id)
                teacher_id = cell.teacher_id_1;
            else if (cell.subject_id_2 == subject_id)
                teacher_id = cell.teacher_id_2;
            else
                continue;
            if (!teacher_id) return std::nullopt;
            return teacher_vm->get_teacher_by_id(*teacher_id);
        }
    }
    return std::nullopt;
}

// Also reads the subject's list of study majors, so both lists follow the same parsing rules.
std::vector<int> TeacherSelector::parse_main_subject_ids(
    const std::optional<std::string>& main_subject_ids_str) {
    return IdList(main_subject_ids_str).ids();
}

}  // namespace tavirel::scheduler::v1
