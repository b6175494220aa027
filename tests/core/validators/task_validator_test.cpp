/*
 * Checks the task validator from two sides: which issues come out, and how their Persian texts
 * read. A table drives the first side: a known good input is edited by one row, validated, and
 * compared with that row's codes, fields and severities in order. The message tests look an issue
 * up by its code and compare its text, under the default limits and under custom ones. The
 * remaining tests call title normalisation directly and check that warnings stay out of the field
 * errors. Inputs and validators are built afresh in each test, so no state passes between them.
 */
#include "core/validators/task_validator.h"

#include "support/persian_text.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vevuvi;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The parts of an issue that a table row compares. The message is not among them; the message
// tests further down look it up by code.
struct Expected {
    QString code;
    QString field;
    ValidationSeverity severity;
};

// One row of the table. The edit changes a valid input in place, and the issues are what must come
// out, in that order. An empty list means that not even a warning may appear.
struct TaskCase {
    const char *name;
    std::function<void(TaskValidationInput &)> edit;
    QList<Expected> issues;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TaskCase. Without it a failing row would be printed as raw bytes instead of by its name.
void PrintTo(const TaskCase &c, std::ostream *os)
{
    *os << c.name;
}

constexpr auto E = ValidationSeverity::error;
constexpr auto W = ValidationSeverity::warning;

// Puts the times on one UTC day, so only hour and minute decide which comes first: at(9, 59) is
// one minute before at(10).
DateTime at(int hour, int minute = 0)
{
    return DateTime::utc(2024, 5, 1, hour, minute);
}

// The baseline for the table and the message tests. It must give no issues at all, which the row
// named valid proves; otherwise its own issues would turn up in the other rows. Schedule, due
// time, estimate and counts keep their defaults here, so a test that needs them sets them itself.
TaskValidationInput validInput()
{
    TaskValidationInput input;
    input.title = u"نوشتن گزارش"_s;
    input.description = u"فصل دوم"_s;
    input.energyLevel = 2;
    return input;
}

class TaskValidatorTable : public ::testing::TestWithParam<TaskCase> {};

TEST_P(TaskValidatorTable, GivesCodesFieldsAndSeveritiesInOrder)
{
    const TaskCase &c = GetParam();
    TaskValidationInput input = validInput();
    c.edit(input);
    const ValidationResult result = TaskValidator().validate(input);

    // This has to stop the test on a mismatch, because the loop reads the result at indexes
    // bounded by the expected list. A shorter result would be read past its end.
    ASSERT_EQ(result.issues().size(), c.issues.size());
    bool anyError = false;
    for (qsizetype i = 0; i < c.issues.size(); ++i) {
        const ValidationIssue &issue = result.issues().at(i);
        EXPECT_EQ(issue.code, c.issues.at(i).code) << i;
        EXPECT_EQ(issue.field, c.issues.at(i).field) << i;
        EXPECT_EQ(issue.severity, c.issues.at(i).severity) << i;
        // Validity is worked out from the expected severities instead of being written in each
        // row. A row with only a W, such as estimate_3h_in_2h, must stay valid; estimate_25h_in_2h
        // has an E beside its W and must not.
        anyError = anyError || c.issues.at(i).severity == E;
    }
    EXPECT_EQ(result.isValid(), !anyError);
}

// The closing lambda turns the row name into part of the test name, so names must be unique and
// use only ASCII letters, digits and underscores. Limits are tested in pairs, the last accepted
// value and the first refused one. For the Persian titles the repeated piece has five UTF-16 units
// but four counted characters, as the joiner counts for nothing: 30 repeats are 150 units and 120
// characters, which pass, and one more letter makes 121, which fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaskValidatorTable,
    ::testing::Values(
        TaskCase{"valid", [](auto &) {}, {}},
        TaskCase{"title_blank", [](auto &in) { in.title = u"   \t "_s; }, {{u"task_title_required"_s, u"title"_s, E}}},
        TaskCase{"title_121", [](auto &in) { in.title = QString(121, u'x'); },
                 {{u"task_title_too_long"_s, u"title"_s, E}}},
        TaskCase{"title_120_padded", [](auto &in) { in.title = u"  "_s + QString(120, u'x') + u"  "_s; }, {}},
        // The saved title collapses the inner run, so it is 120 units long.
        TaskCase{"title_inner_run_collapsed",
                 [](auto &in) { in.title = QString(60, u'x') + u"      "_s + QString(59, u'x'); }, {}},
        // Characters as a person counts them: a character outside the BMP is one, the
        // invisible joiners and marks of Persian text are none; 120 of them pass, 121 do not.
        TaskCase{"title_120_non_bmp", [](auto &in) { in.title = QString::fromUcs4(U"\U0001F600").repeated(120); },
                 {}},
        TaskCase{"title_121_non_bmp", [](auto &in) { in.title = QString::fromUcs4(U"\U0001F600").repeated(121); },
                 {{u"task_title_too_long"_s, u"title"_s, E}}},
        TaskCase{"title_120_persian_with_zwnj",
                 [](auto &in) { in.title = (u"می\u200Cرو"_s).repeated(30); }, {}},
        TaskCase{"title_120_with_rlm", [](auto &in) { in.title = u"\u200F"_s + QString(120, u'x'); }, {}},
        TaskCase{"title_121_persian_with_zwnj",
                 [](auto &in) { in.title = (u"می\u200Cرو"_s).repeated(30) + u"ن"_s; },
                 {{u"task_title_too_long"_s, u"title"_s, E}}},
        TaskCase{"title_control", [](auto &in) { in.title = u"a\u0001b"_s; },
                 {{u"task_title_control_character"_s, u"title"_s, E}}},
        TaskCase{"title_delete_char", [](auto &in) { in.title = u"a\u007F"_s; },
                 {{u"task_title_control_character"_s, u"title"_s, E}}},
        TaskCase{"title_tab_newline_allowed", [](auto &in) { in.title = u"a\tb\r\nc"_s; }, {}},
        // Vertical tab and form feed are white space: normalised away, never saved.
        TaskCase{"title_vertical_tab_collapsed", [](auto &in) { in.title = u"a\u000Bb\u000Cc"_s; }, {}},
        TaskCase{"title_long_and_control",
                 [](auto &in) { in.title = QString(121, u'x') + u"\u001F"_s; },
                 {{u"task_title_too_long"_s, u"title"_s, E}, {u"task_title_control_character"_s, u"title"_s, E}}},
        TaskCase{"title_5000_refused_whole", [](auto &in) { in.title = QString(5000, u'x'); },
                 {{u"task_title_too_long"_s, u"title"_s, E}}},
        TaskCase{"title_lone_high_surrogate", [](auto &in) { in.title = u"a"_s + QChar(0xD83D) + u"b"_s; },
                 {{u"task_title_invalid_character"_s, u"title"_s, E}}},
        TaskCase{"title_lone_low_surrogate_at_the_end", [](auto &in) { in.title = u"a"_s + QChar(0xDE00); },
                 {{u"task_title_invalid_character"_s, u"title"_s, E}}},
        TaskCase{"title_control_wins_over_lone_surrogate",
                 [](auto &in) { in.title = u"a\u0001"_s + QChar(0xD83D); },
                 {{u"task_title_control_character"_s, u"title"_s, E}}},
        // Bidi embeddings, overrides and isolates are dropped before the rules.
        TaskCase{"title_only_override_is_blank", [](auto &in) { in.title = u"\u202E"_s; },
                 {{u"task_title_required"_s, u"title"_s, E}}},
        TaskCase{"title_120_with_isolates", [](auto &in) { in.title = u"\u2067"_s + QString(120, u'x') + u"\u2069"_s; },
                 {}},
        TaskCase{"description_4001", [](auto &in) { in.description = QString(4001, u'd'); },
                 {{u"task_description_too_long"_s, u"description"_s, E}}},
        TaskCase{"description_4000_padded",
                 [](auto &in) { in.description = u"\n"_s + QString(4000, u'd') + u"  "_s; }, {}},
        TaskCase{"end_without_start", [](auto &in) { in.scheduledEnd = at(12); },
                 {{u"task_schedule_start_required"_s, u"scheduledStart"_s, E}}},
        TaskCase{"end_equals_start",
                 [](auto &in) {
                     // An empty range is refused as well: the end has to lie strictly after the
                     // start.
                     in.scheduledStart = at(10);
                     in.scheduledEnd = at(10);
                 },
                 {{u"task_schedule_invalid_range"_s, u"scheduledEnd"_s, E}}},
        TaskCase{"end_before_start_other_kind",
                 [](auto &in) {
                     // The start is in UTC and the end in local time, so the two must be compared
                     // as instants. In a zone ahead of UTC, 09:00 UTC can read later than 10 on
                     // the local clock, and comparing clock fields would then miss the error.
                     in.scheduledStart = at(10);
                     in.scheduledEnd = at(9).toLocal();
                 },
                 {{u"task_schedule_invalid_range"_s, u"scheduledEnd"_s, E}}},
        TaskCase{"due_before_start",
                 [](auto &in) {
                     // One minute early is enough for the error. The schedule has no end here, so
                     // the due time is checked against the start alone.
                     in.scheduledStart = at(10);
                     in.dueAt = at(9, 59);
                 },
                 {{u"task_due_before_start"_s, u"dueAt"_s, E}}},
        TaskCase{"due_at_start",
                 [](auto &in) {
                     // Equality is allowed for the due time, although it is refused for the end of
                     // a schedule.
                     in.scheduledStart = at(10);
                     in.dueAt = at(10);
                 },
                 {}},
        TaskCase{"due_without_start", [](auto &in) { in.dueAt = at(1); }, {}},
        TaskCase{"estimate_3h_in_2h",
                 [](auto &in) {
                     // The window is 12 - 10 = 2 hours and the estimate 3, which only warns, so
                     // the result stays valid.
                     in.scheduledStart = at(10);
                     in.scheduledEnd = at(12);
                     in.estimatedDuration = 3h;
                 },
                 {{u"task_duration_exceeds_schedule"_s, u"estimatedDuration"_s, W}}},
        TaskCase{"estimate_25h_in_2h",
                 [](auto &in) {
                     // 25 hours break two separate rules, the 24 hour cap and the 2 hour window.
                     // Both are reported on the same field, with the error ahead of the warning;
                     // the first finding does not hide the second.
                     in.scheduledStart = at(10);
                     in.scheduledEnd = at(12);
                     in.estimatedDuration = 25h;
                 },
                 {{u"task_duration_too_long"_s, u"estimatedDuration"_s, E},
                  {u"task_duration_exceeds_schedule"_s, u"estimatedDuration"_s, W}}},
        TaskCase{"estimate_fills_schedule",
                 [](auto &in) {
                     // An estimate equal to the window gives no warning; only a longer one does.
                     in.scheduledStart = at(10);
                     in.scheduledEnd = at(12);
                     in.estimatedDuration = 2h;
                 },
                 {}},
        TaskCase{"estimate_24h", [](auto &in) { in.estimatedDuration = 24h; }, {}},
        TaskCase{"estimate_zero", [](auto &in) { in.estimatedDuration = 0us; },
                 {{u"task_duration_not_positive"_s, u"estimatedDuration"_s, E}}},
        TaskCase{"estimate_negative", [](auto &in) { in.estimatedDuration = -1min; },
                 {{u"task_duration_not_positive"_s, u"estimatedDuration"_s, E}}},
        TaskCase{"defer_2", [](auto &in) { in.deferCount = 2; }, {}},
        TaskCase{"defer_3", [](auto &in) { in.deferCount = 3; },
                 {{u"task_defer_threshold_reached"_s, u"deferCount"_s, W}}},
        TaskCase{"defer_negative", [](auto &in) { in.deferCount = -1; },
                 {{u"task_defer_count_negative"_s, u"deferCount"_s, E}}},
        TaskCase{"energy_0", [](auto &in) { in.energyLevel = 0; },
                 {{u"task_energy_level_invalid"_s, u"energyLevel"_s, E}}},
        TaskCase{"energy_4", [](auto &in) { in.energyLevel = 4; },
                 {{u"task_energy_level_invalid"_s, u"energyLevel"_s, E}}},
        TaskCase{"energy_1_and_3_subtasks_0_and_100",
                 [](auto &in) {
                     // Both values sit on a limit and are accepted: 1 is the lowest energy level,
                     // as 0 is refused, and 100 the highest subtask count, as 101 is refused.
                     in.energyLevel = 1;
                     in.subtaskCount = 100;
                 },
                 {}},
        TaskCase{"subtasks_101", [](auto &in) { in.subtaskCount = 101; },
                 {{u"task_subtask_count_invalid"_s, u"subtaskCount"_s, E}}},
        TaskCase{"subtasks_negative", [](auto &in) { in.subtaskCount = -1; },
                 {{u"task_subtask_count_invalid"_s, u"subtaskCount"_s, E}}},
        TaskCase{"everything_in_order",
                 [](auto &in) {
                     // Breaks a rule in each field at once, so the expected list fixes the order
                     // of the checks: title, description, schedule, due time, duration, defer
                     // count, energy level, subtasks. Moving a check in the validator fails this
                     // row even when the single-rule rows still pass.
                     in.title = u" "_s;
                     in.description = QString(4001, u'd');
                     // The range runs backwards, from 12 to 11, yet the due time is still compared
                     // with the start and the 30 hour estimate still draws its schedule warning.
                     // An invalid range does not switch off the later checks.
                     in.scheduledStart = at(12);
                     in.scheduledEnd = at(11);
                     in.dueAt = at(8);
                     in.estimatedDuration = 30h;
                     // From 3 deferrals on this is a warning, while a negative count is an error,
                     // so the two codes can't come from one input.
                     in.deferCount = 5;
                     in.energyLevel = 9;
                     in.subtaskCount = -4;
                 },
                 {{u"task_title_required"_s, u"title"_s, E},
                  {u"task_description_too_long"_s, u"description"_s, E},
                  {u"task_schedule_invalid_range"_s, u"scheduledEnd"_s, E},
                  {u"task_due_before_start"_s, u"dueAt"_s, E},
                  {u"task_duration_too_long"_s, u"estimatedDuration"_s, E},
                  {u"task_duration_exceeds_schedule"_s, u"estimatedDuration"_s, W},
                  {u"task_defer_threshold_reached"_s, u"deferCount"_s, W},
                  {u"task_energy_level_invalid"_s, u"energyLevel"_s, E},
                  {u"task_subtask_count_invalid"_s, u"subtaskCount"_s, E}}}),
    [](const auto &info) { return std::string(info.param.name); });

// Returns the text of the first issue with this code, or an empty string if there is none. A
// missing issue therefore shows up as a text mismatch in the caller.
QString messageOf(const ValidationResult &result, const QString &code)
{
    for (const ValidationIssue &issue : result.issues()) {
        if (issue.code == code)
            return issue.message;
    }
    return {};
}

} // namespace

// The numbers in these texts are filled in from the validator's limits, in ASCII digits. The lower
// bound of the subtask range is fixed text and stays a Persian zero.
TEST(TaskValidator_Messages_NameLimitsInAsciiDigits, Messages)
{
    TaskValidationInput input = validInput();
    input.scheduledStart = at(10);
    input.scheduledEnd = at(12);
    input.estimatedDuration = 25h;
    input.subtaskCount = 101;
    const ValidationResult result = TaskValidator().validate(input);
    EXPECT_PERSIAN_EQ(messageOf(result, u"task_duration_too_long"_s), u"مدت تخمینی نباید بیشتر از 24 ساعت باشد."_s);
    EXPECT_PERSIAN_EQ(messageOf(result, u"task_duration_exceeds_schedule"_s),
                      u"مدت تخمینی از بازهٔ برنامهریزیشده بیشتر است."_s);
    EXPECT_PERSIAN_EQ(messageOf(result, u"task_subtask_count_invalid"_s), u"تعداد زیرکارها باید بین ۰ تا 100 باشد."_s);

    // Custom limits: the hours are whole hours.
    const TaskValidator custom(5, 90min);
    // 2 hours are over the custom cap of 90 minutes but still fit the schedule from 10 to 12. The
    // text then says 1 hour, since 90 minutes are cut down to whole hours and not rounded up.
    input.estimatedDuration = 2h;
    input.subtaskCount = 6;
    const ValidationResult customResult = custom.validate(input);
    EXPECT_PERSIAN_EQ(messageOf(customResult, u"task_duration_too_long"_s),
                      u"مدت تخمینی نباید بیشتر از 1 ساعت باشد."_s);
    EXPECT_PERSIAN_EQ(messageOf(customResult, u"task_subtask_count_invalid"_s),
                      u"تعداد زیرکارها باید بین ۰ تا 5 باشد."_s);
}

// Needs more than one input, because some codes exclude each other: a title can't be both missing
// and too long, and a schedule can't both lack its start and have a wrong range.
TEST(TaskValidator_OtherMessages_AreTheFixedTexts, Messages)
{
    const TaskValidator validator;
    TaskValidationInput input = validInput();
    // The first 121 characters break the length rule and the last one the control character rule,
    // so one title yields both texts.
    input.title = QString(121, u'x') + u"\u0002"_s;
    input.description = QString(4001, u'd');
    input.scheduledEnd = at(9);
    input.estimatedDuration = 0us;
    input.deferCount = -1;
    input.energyLevel = 0;
    ValidationResult r = validator.validate(input);
    EXPECT_PERSIAN_EQ(messageOf(r, u"task_title_too_long"_s), u"عنوان نباید بیشتر از ۱۲۰ نویسه باشد."_s);
    EXPECT_PERSIAN_EQ(messageOf(r, u"task_title_control_character"_s), u"عنوان شامل نویسهٔ نامعتبر است."_s);
    // A lone low surrogate needs a title of its own, as a control character in the same title
    // would win over it. Only this check uses the new title; r still holds the first result for
    // the checks that follow. The two codes share one text.
    input.title = QChar(0xDC00);
    EXPECT_PERSIAN_EQ(messageOf(validator.validate(input), u"task_title_invalid_character"_s),
                      u"عنوان شامل نویسهٔ نامعتبر است."_s);
    EXPECT_PERSIAN_EQ(messageOf(r, u"task_description_too_long"_s), u"توضیحات نباید بیشتر از ۴۰۰۰ نویسه باشد."_s);
    EXPECT_PERSIAN_EQ(messageOf(r, u"task_schedule_start_required"_s),
                      u"برای بازهٔ برنامهریزیشده، زمان شروع را مشخص کنید."_s);
    EXPECT_PERSIAN_EQ(messageOf(r, u"task_duration_not_positive"_s), u"مدت تخمینی باید بیشتر از صفر باشد."_s);
    EXPECT_PERSIAN_EQ(messageOf(r, u"task_defer_count_negative"_s), u"تعداد تعویق نمیتواند منفی باشد."_s);
    EXPECT_PERSIAN_EQ(messageOf(r, u"task_energy_level_invalid"_s), u"سطح انرژی باید بین ۱ تا ۳ باشد."_s);

    // Starts again from the baseline so that the errors set above do not carry over.
    input = validInput();
    input.title = {};
    input.scheduledStart = at(10);
    input.scheduledEnd = at(10);
    input.dueAt = at(9);
    input.deferCount = 3;
    r = validator.validate(input);
    EXPECT_PERSIAN_EQ(messageOf(r, u"task_title_required"_s), u"عنوان کار را وارد کنید."_s);
    EXPECT_PERSIAN_EQ(messageOf(r, u"task_schedule_invalid_range"_s), u"زمان پایان باید پس از زمان شروع باشد."_s);
    EXPECT_PERSIAN_EQ(messageOf(r, u"task_due_before_start"_s), u"مهلت کار نمیتواند پیش از زمان شروع باشد."_s);
    EXPECT_PERSIAN_EQ(messageOf(r, u"task_defer_threshold_reached"_s),
                      u"این کار چندبار به تعویق افتاده؛ بهتر است سبکتر یا خرد شود."_s);
}

TEST(TaskValidator_NormalizeTitle_TrimsAndCollapsesInnerWhiteSpace, Normalize)
{
    EXPECT_EQ(TaskValidator::normalizeTitle(u"  خرید \t\n  نان  "_s), u"خرید نان"_s);
    // No-break space and em space count as white space too. The leading one is trimmed, and the em
    // space with the plain space after it becomes a single space.
    EXPECT_EQ(TaskValidator::normalizeTitle(u"\u00A0a\u2003 b"_s), u"a b"_s);
}

TEST(TaskValidator_NormalizeTitle_DropsBidiControls, Normalize)
{
    // The controls must go before white space is collapsed. Here an override stands between two
    // spaces; collapsing first would see two separate runs and leave a double space once the
    // override is gone.
    EXPECT_EQ(TaskValidator::normalizeTitle(u"\u202Bخرید\u202C \u202E نان\u2066"_s), u"خرید نان"_s);
    // Marks that only set a direction stay.
    EXPECT_EQ(TaskValidator::normalizeTitle(u"\u200Fخرید\u200E"_s), u"\u200Fخرید\u200E"_s);
}

TEST(TaskValidator_WarningAndError_FieldErrorsHoldOnlyTheError, FieldErrors)
{
    TaskValidationInput input = validInput();
    input.title = {};
    // 4 is over the defer threshold and gives a warning, which must be missing from the field
    // errors below.
    input.deferCount = 4;
    const ValidationResult result = TaskValidator().validate(input);
    EXPECT_FALSE(result.isValid());
    EXPECT_EQ(result.fieldErrors().fields(), QStringList{u"title"_s});
}
