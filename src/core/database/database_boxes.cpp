/*
 * Holds the table of logical box names and answers questions about it. The table is the single
 * source: the ordered list, the set of encrypted names and the set of known names are each derived
 * from it on first use and then kept for the life of the program. A lookup after that is one hash
 * probe. validate() runs over the same list, so a damaged table is found before a box is opened,
 * provided the caller runs it first, as the start of the store does.
 */
#include "core/database/database_boxes.h"

#include "core/errors/core_error.h"

#include <array>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// One row of the table. The array length is written out by hand: a row too many does not compile,
// while a row too few leaves a last entry with a null name. That name becomes an empty string in
// all(), which validate() refuses.
struct Entry {
    // Must end in a zero character, since fromUtf16() is called without a length.
    const char16_t *name;
    bool encrypted;
};

// Opening order; closing runs backwards.
constexpr std::array<Entry, 75> kCatalogue = {{
    {u"vevuvi_database_metadata", false},
    {u"vevuvi_preferences", true},
    {u"vevuvi_cache", false},
    {u"vevuvi_sync_queue_v2_secure", true},
    {u"vevuvi_sync_metadata_v2_secure", true},
    {u"vevuvi_sync_conflicts", true},
    {u"vevuvi_auth_sessions", true},
    {u"vevuvi_users", true},
    {u"vevuvi_tasks", false},
    {u"vevuvi_task_versions", false},
    {u"vevuvi_task_blocks", false},
    {u"vevuvi_task_activity_reports", false},
    {u"vevuvi_habits", false},
    {u"vevuvi_habit_completions", false},
    {u"vevuvi_habit_streaks", false},
    {u"vevuvi_goals", false},
    {u"vevuvi_goal_revisions", false},
    {u"vevuvi_milestones", false},
    {u"vevuvi_notes", true},
    {u"vevuvi_note_attachments", true},
    {u"vevuvi_education_profiles_v2", true},
    {u"vevuvi_education_courses_v2", true},
    {u"vevuvi_education_chapters_v1", true},
    {u"vevuvi_education_agenda_items_v2", true},
    {u"vevuvi_education_study_sessions_v2", true},
    {u"vevuvi_education_test_sessions_v1", true},
    {u"vevuvi_education_study_plans_v2", true},
    {u"vevuvi_calendar_events", false},
    {u"vevuvi_external_calendar_accounts", false},
    {u"vevuvi_energy_profiles", false},
    {u"vevuvi_morning_check_ins", false},
    {u"vevuvi_sleep_records", false},
    {u"vevuvi_focus_sessions", false},
    {u"vevuvi_focus_presets", false},
    {u"vevuvi_nightly_reviews", false},
    {u"vevuvi_deferred_task_decisions", false},
    {u"vevuvi_water_intakes", true},
    {u"vevuvi_weight_entries", true},
    {u"vevuvi_water_weight_settings", true},
    {u"vevuvi_cycle_profiles", true},
    {u"vevuvi_menstrual_cycles", true},
    {u"vevuvi_cycle_day_logs", true},
    {u"vevuvi_cycle_settings", true},
    {u"vevuvi_fitness_activities", true},
    {u"vevuvi_fitness_exercises", true},
    {u"vevuvi_fitness_workout_sessions", true},
    {u"vevuvi_fitness_walking_sessions", true},
    {u"vevuvi_fitness_routines", true},
    {u"vevuvi_fitness_settings", true},
    {u"vevuvi_fitness_step_records", true},
    {u"vevuvi_fitness_step_summaries", true},
    {u"vevuvi_travel_trips", true},
    {u"vevuvi_travel_checklist_items", true},
    {u"vevuvi_travel_itinerary_items", true},
    {u"vevuvi_travel_expenses", true},
    {u"vevuvi_travel_reservations", true},
    {u"vevuvi_budget_accounts", true},
    {u"vevuvi_budget_categories", true},
    {u"vevuvi_budget_transactions", true},
    {u"vevuvi_monthly_budgets", true},
    {u"vevuvi_category_budget_limits", true},
    {u"vevuvi_budget_commitments", true},
    {u"vevuvi_budget_financial_goals", true},
    {u"vevuvi_books", true},
    {u"vevuvi_book_reading_progress", true},
    {u"vevuvi_book_reading_goals", true},
    {u"vevuvi_nutrition_entries", true},
    {u"vevuvi_medications", true},
    {u"vevuvi_medication_schedules", true},
    {u"vevuvi_medication_dose_logs", true},
    {u"vevuvi_medication_reminder_settings", true},
    {u"vevuvi_planner_templates", false},
    {u"vevuvi_analytics", false},
    {u"vevuvi_productivity_reports", false},
    {u"vevuvi_version_history", false},
}};

} // namespace

// Built by the first call and returned by reference afterwards, so callers may keep the reference
// and iterate it without a copy. The order is that of the table, which opening and closing rely
// on.
const QStringList &DatabaseBoxes::all()
{
    static const QStringList names = [] {
        QStringList result;
        result.reserve(qsizetype(kCatalogue.size()));
        for (const Entry &entry : kCatalogue)
            result.append(QString::fromUtf16(entry.name));
        return result;
    }();
    return names;
}

const QSet<QString> &DatabaseBoxes::encrypted()
{
    // Initialising a function-local static runs once even when several threads arrive together, so
    // no lock is needed here.
    static const QSet<QString> names = [] {
        QSet<QString> result;
        for (const Entry &entry : kCatalogue) {
            if (entry.encrypted)
                result.insert(QString::fromUtf16(entry.name));
        }
        return result;
    }();
    return names;
}

// A name that differs in case or carries a space is unknown: "vevuvi_tasks" is found,
// "Vevuvi_Tasks" is not.
bool DatabaseBoxes::isKnown(const QString &name)
{
    // The two iterators must come from one list. They do because all() returns a reference to its
    // static; if it returned a copy, they would belong to different objects.
    static const QSet<QString> known(all().cbegin(), all().cend());
    return known.contains(name);
}

// False also for a name outside the catalogue, so this does not tell a plain box from an unknown
// one; isKnown() does.
bool DatabaseBoxes::isEncrypted(const QString &name)
{
    return encrypted().contains(name);
}

void DatabaseBoxes::validate()
{
    validate(all());
}

// Takes the list as an argument, so the rules can be applied to a list other than the built-in
// one. The first rule broken is the one reported.
void DatabaseBoxes::validate(const QStringList &catalogue)
{
    if (catalogue.isEmpty())
        throw StateError(u"Database box registry cannot be empty."_s);
    for (const QString &name : catalogue) {
        // The two tests differ: "" equals its trimmed self and is caught by the first, while "
        // vevuvi_tasks" is not blank and is caught by the second.
        if (name.trimmed().isEmpty() || name != name.trimmed())
            throw StateError(u"Invalid database box name: \""_s + name + u"\"."_s);
    }
    // Tests presence, not position; that the metadata box comes first is kept by the order of the
    // table.
    if (!catalogue.contains(QString::fromUtf16(metadata)))
        throw StateError(u"Metadata box must be registered."_s);
}

} // namespace vevuvi
