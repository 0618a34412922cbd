#pragma once

// Reference names seeded into every school file and looked up by other
// code, and the texts two places of the program compare. They are defined
// here once so that a seeded name and the code that compares with it can
// never differ (zero-width non-joiners included).
namespace tavirel::names {

// Days, ids 1 (Saturday) to 6 (Thursday); there is no Friday row.
inline constexpr const char* day_saturday = "شنبه";
inline constexpr const char* day_sunday = "یک\u200cشنبه";
inline constexpr const char* day_monday = "دوشنبه";
inline constexpr const char* day_tuesday = "سه\u200cشنبه";
inline constexpr const char* day_wednesday = "چهارشنبه";
inline constexpr const char* day_thursday = "پنجشنبه";
inline constexpr const char* day_names[] = {day_saturday, day_sunday,    day_monday,
                                            day_tuesday,  day_wednesday, day_thursday};

// Stages, ids 1 to 3. The elementary name ends in yeh with hamza above and
// a Persian yeh.
inline constexpr const char* stage_elementary = "دوره ابتدائی";
inline constexpr const char* stage_lower_secondary = "متوسطه اول";
inline constexpr const char* stage_upper_secondary = "متوسطه دوم";
inline constexpr const char* stage_names[] = {stage_elementary, stage_lower_secondary, stage_upper_secondary};

// Majors, ids 1 to 7 (the first two repeat the stage names).
inline constexpr const char* major_elementary = "دوره ابتدائی";
inline constexpr const char* major_lower_secondary = "متوسطه اول";
inline constexpr const char* major_humanities = "علوم انسانی";
inline constexpr const char* major_experimental = "علوم تجربی";
inline constexpr const char* major_mathematics = "ریاضی";
inline constexpr const char* major_islamic = "معارف";
inline constexpr const char* major_technical = "فنی حرفه ای و کاردانش";

// Grades, ids 1 to 12 equal to their numbers.
inline constexpr const char* grade_names[] = {"اول",  "دوم",  "سوم", "چهارم", "پنجم",   "ششم",
                                              "هفتم", "هشتم", "نهم", "دهم",   "یازدهم", "دوازدهم"};

// Teachers' study majors, ids 1 to 3.
inline constexpr const char* study_major_humanities = "انسانی";
inline constexpr const char* study_major_mathematics = "ریاضی";
inline constexpr const char* study_major_experimental = "تجربی";
inline constexpr const char* study_major_names[] = {study_major_humanities, study_major_mathematics,
                                                    study_major_experimental};

// Parts of a person's name that its reader reads with a neighbour: a part
// typed after a non-joiner that begins with the article ends the name
// before it («نجم‌الدین», «امین‌السلطان», «ذبیح‌الله»), and a title
// typed before one begins the name after it («حاج‌عبدالوهاب», «سید‌جواد»).
inline constexpr const char* name_article_parts[] = {"الدین",   "الدوله", "السلطان", "الملک",
                                                     "الممالک", "التجار", "العلما",  "الله"};
inline constexpr const char* name_titles[] = {"سید", "سیده", "حاج", "حاجی", "میر", "شیخ", "ملا", "آقا"};
// A part typed after a non-joiner that begins with the article «ال» and a
// word reads with the part before it whatever the word («زین‌العابدین»,
// «صدر‌الاشرافی»), but for a name that begins with these letters as a
// name of its own, and the names made from it («الهامی», «الیاسی»).
inline constexpr const char* names_begun_as_the_article[] = {
    "الهام", "الهه",  "الهی",  "الناز", "الیاس", "الیسا", "الینا", "الیکا",
    "الیزه", "الیار", "الوند", "البرز", "الماس", "الفت",  "التین", "الچین"};

// Reference ids the rest of the program counts on.
inline constexpr int stage_id_elementary = 1;
inline constexpr int stage_id_lower_secondary = 2;
inline constexpr int stage_id_upper_secondary = 3;
inline constexpr int day_id_thursday = 6;

}  // namespace tavirel::names
