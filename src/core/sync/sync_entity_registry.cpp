/*
 * Keeps the table of record kinds that take part in sync and decides which record ids each kind
 * may carry. A registry checks its list once, on construction, and then answers lookups by type or
 * by box with pointers into that list. An id is accepted when it is a well-formed UUID or one of
 * the budget's stable ids, and when the definition's own fixed set, if it has one, contains it.
 */
#include "core/sync/sync_entity_registry.h"

#include "core/errors/core_error.h"
#include "core/shared/uuid.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

QString toString(SyncConflictPolicy policy)
{
    return u"SyncConflictPolicy."_s + enumName(policy);
}

// The shape check has to come first: the reads at positions 14 and 19 rely on the 36-character
// form and test no length themselves.
bool isAcceptedSyncRecordId(QStringView text) noexcept
{
    if (!isUuidText(text))
        return false;
    // Both special ids would fail the checks below, the nil one on its variant 0 and the all-f one
    // on its version f, so they are let through here.
    if (text.compare(u"00000000-0000-0000-0000-000000000000") == 0
        || text.compare(u"ffffffff-ffff-ffff-ffff-ffffffffffff", Qt::CaseInsensitive) == 0)
        return true;
    // In "2bd93ca7-8f7f-4de6-9b20-8c01ba5e81c4" position 14 is the 4 that opens the third group
    // and position 19 the 9 that opens the fourth, so version and variant both pass.
    const QChar version = text[14];
    if (version < u'0' || version > u'8')
        return false;
    const QChar variant = text[19].toLower();
    return variant == u'8' || variant == u'9' || variant == u'a' || variant == u'b';
}

bool SyncEntityDefinition::acceptsRecordId(const QString &recordId) const
{
    // No set means no limit, whereas a set that is present but empty would refuse every id.
    return !fixedRecordIds || fixedRecordIds->contains(recordId);
}

namespace {

// "p-" + four-digit Jalali year + "-" + month 01..12.
bool isBudgetMonthKey(QStringView text)
{
    // The length is tested first, which keeps the fixed positions read here and in the loop inside
    // the text.
    if (text.size() != 9 || !text.startsWith(u"p-") || text[6] != u'-')
        return false;
    // Only ASCII digits pass. Persian digits lie outside '0' to '9' and are refused, so one month
    // cannot have two spellings of its key.
    for (const qsizetype i : {2, 3, 4, 5, 7, 8}) {
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    }
    // Both characters are known to be digits by now, so the conversion cannot fail: "p-1403-07"
    // gives 7 and passes, "p-1403-13" gives 13 and does not.
    const int month = text.mid(7, 2).toInt();
    return month >= 1 && month <= 12;
}

// Used both for the categories themselves and for the category half of a limit's key, so an id
// added here becomes valid in both places. The set is built on the first call and shared
// afterwards.
const QSet<QString> &defaultBudgetCategoryIds()
{
    static const QSet<QString> ids{u"budget_category_expense_food"_s,     u"budget_category_expense_transport"_s,
                                   u"budget_category_expense_shopping"_s, u"budget_category_expense_leisure"_s,
                                   u"budget_category_expense_housing"_s,  u"budget_category_expense_utilities"_s,
                                   u"budget_category_expense_health"_s,   u"budget_category_expense_education"_s,
                                   u"budget_category_expense_other"_s,    u"budget_category_income_salary"_s,
                                   u"budget_category_income_freelance"_s, u"budget_category_income_gift"_s,
                                   u"budget_category_income_other"_s};
    return ids;
}

// The budget's records whose ids are the same on every device.
bool isStableBudgetId(const QString &entityType, const QString &id)
{
    if (entityType == u"monthly_budget")
        return isBudgetMonthKey(id);
    if (entityType == u"category_budget_limit") {
        // A limit's key is a month key, "::" and a category id, as in
        // "p-1403-07::budget_category_expense_food". The month takes positions 0 to 8, the
        // separator must start at 9 and the category starts at 11. A key without a separator gives
        // -1 and is refused.
        const qsizetype split = id.indexOf(u"::");
        if (split != 9 || !isBudgetMonthKey(QStringView(id).left(9)))
            return false;
        const QString category = id.mid(11);
        // The category half may be a default id or a UUID, so limits on categories outside the
        // default list are accepted too.
        return defaultBudgetCategoryIds().contains(category) || isAcceptedSyncRecordId(category);
    }
    if (entityType == u"budget_account")
        return id == u"budget_account_main";
    if (entityType == u"budget_category")
        return defaultBudgetCategoryIds().contains(id);
    // Other types have no stable ids, which leaves them with UUIDs only.
    return false;
}

} // namespace

bool SyncEntityDefinition::isAcceptedKey(const QString &recordId) const
{
    // Both halves must hold. For a type with fixed ids, a perfectly formed UUID outside its set is
    // still refused.
    return (isAcceptedSyncRecordId(recordId) || isStableBudgetId(entityType, recordId)) && acceptsRecordId(recordId);
}

// Delegates to the checking constructor, so a repeated type or box in the standard table throws as
// well.
SyncEntityRegistry::SyncEntityRegistry() : SyncEntityRegistry(standardDefinitions()) {}

SyncEntityRegistry::SyncEntityRegistry(QList<SyncEntityDefinition> definitions) : _definitions(std::move(definitions))
{
    QSet<QString> types;
    QSet<QString> boxes;
    // Walks the member, because the parameter has already been moved from. Uniqueness matters
    // because the lookups stop at the first match and would hide a second definition. The type is
    // tested before the box, so a definition that repeats both is reported by its type.
    for (const SyncEntityDefinition &definition : _definitions) {
        if (types.contains(definition.entityType))
            throw StateError(u"Duplicate sync entity type: "_s + definition.entityType);
        if (boxes.contains(definition.boxName))
            throw StateError(u"Duplicate sync box: "_s + definition.boxName);
        types.insert(definition.entityType);
        boxes.insert(definition.boxName);
    }
}

// The pointer refers to an element of this registry's list and must not outlive the registry. An
// unknown type gives null, which callers have to handle.
const SyncEntityDefinition *SyncEntityRegistry::byEntityType(const QString &entityType) const
{
    for (const SyncEntityDefinition &definition : _definitions) {
        if (definition.entityType == entityType)
            return &definition;
    }
    return nullptr;
}

// Same lifetime and null rule as the lookup by type. Box names cannot be worked out from type
// names: "education_profile" is stored in "vevuvi_education_profiles_v2", so the table has to be
// asked.
const SyncEntityDefinition *SyncEntityRegistry::byBoxName(const QString &boxName) const
{
    for (const SyncEntityDefinition &definition : _definitions) {
        if (definition.boxName == boxName)
            return &definition;
    }
    return nullptr;
}

QList<SyncEntityDefinition> SyncEntityRegistry::standardDefinitions()
{
    using P = SyncConflictPolicy;
    struct Row {
        const char16_t *type;
        const char16_t *box;
        P policy;
    };
    // Types and boxes must each be unique across the rows. The policy is chosen row by row and
    // does not follow from the name: "fitness_setting" is remoteWins while "cycle_setting" is
    // manual.
    static const Row rows[] = {
        {u"account_preference", u"vevuvi_preferences", P::remoteWins},
        {u"task", u"vevuvi_tasks", P::manual},
        {u"task_activity_report", u"vevuvi_task_activity_reports", P::manual},
        {u"habit", u"vevuvi_habits", P::manual},
        {u"habit_completion", u"vevuvi_habit_completions", P::manual},
        {u"goal", u"vevuvi_goals", P::manual},
        {u"goal_revision", u"vevuvi_goal_revisions", P::manual},
        {u"note", u"vevuvi_notes", P::manual},
        {u"education_profile", u"vevuvi_education_profiles_v2", P::remoteWins},
        {u"education_course", u"vevuvi_education_courses_v2", P::manual},
        {u"education_chapter", u"vevuvi_education_chapters_v1", P::manual},
        {u"education_agenda_item", u"vevuvi_education_agenda_items_v2", P::manual},
        {u"education_study_session", u"vevuvi_education_study_sessions_v2", P::manual},
        {u"education_test_session", u"vevuvi_education_test_sessions_v1", P::manual},
        {u"education_study_plan", u"vevuvi_education_study_plans_v2", P::manual},
        {u"calendar_event", u"vevuvi_calendar_events", P::manual},
        {u"energy_profile", u"vevuvi_energy_profiles", P::manual},
        {u"morning_check_in", u"vevuvi_morning_check_ins", P::manual},
        {u"sleep_record", u"vevuvi_sleep_records", P::manual},
        {u"focus_session", u"vevuvi_focus_sessions", P::manual},
        {u"nightly_review", u"vevuvi_nightly_reviews", P::manual},
        {u"water_intake", u"vevuvi_water_intakes", P::manual},
        {u"weight_entry", u"vevuvi_weight_entries", P::manual},
        {u"water_weight_setting", u"vevuvi_water_weight_settings", P::remoteWins},
        {u"cycle_profile", u"vevuvi_cycle_profiles", P::manual},
        {u"menstrual_cycle", u"vevuvi_menstrual_cycles", P::manual},
        {u"cycle_day_log", u"vevuvi_cycle_day_logs", P::manual},
        {u"cycle_setting", u"vevuvi_cycle_settings", P::manual},
        {u"fitness_activity", u"vevuvi_fitness_activities", P::manual},
        {u"fitness_exercise", u"vevuvi_fitness_exercises", P::manual},
        {u"fitness_workout_session", u"vevuvi_fitness_workout_sessions", P::manual},
        {u"fitness_routine", u"vevuvi_fitness_routines", P::manual},
        {u"fitness_setting", u"vevuvi_fitness_settings", P::remoteWins},
        {u"fitness_step_summary", u"vevuvi_fitness_step_summaries", P::remoteWins},
        {u"travel_trip", u"vevuvi_travel_trips", P::manual},
        {u"travel_checklist_item", u"vevuvi_travel_checklist_items", P::manual},
        {u"travel_itinerary_item", u"vevuvi_travel_itinerary_items", P::manual},
        {u"travel_expense", u"vevuvi_travel_expenses", P::manual},
        {u"travel_reservation", u"vevuvi_travel_reservations", P::manual},
        {u"budget_account", u"vevuvi_budget_accounts", P::manual},
        {u"budget_category", u"vevuvi_budget_categories", P::manual},
        {u"budget_transaction", u"vevuvi_budget_transactions", P::manual},
        {u"monthly_budget", u"vevuvi_monthly_budgets", P::manual},
        {u"category_budget_limit", u"vevuvi_category_budget_limits", P::manual},
        {u"budget_commitment", u"vevuvi_budget_commitments", P::manual},
        {u"budget_financial_goal", u"vevuvi_budget_financial_goals", P::manual},
        {u"book", u"vevuvi_books", P::manual},
        {u"book_reading_progress", u"vevuvi_book_reading_progress", P::manual},
        {u"book_reading_goal", u"vevuvi_book_reading_goals", P::manual},
        {u"nutrition_entry", u"vevuvi_nutrition_entries", P::manual},
        {u"planner_template", u"vevuvi_planner_templates", P::manual},
    };
    const auto ids = [](std::initializer_list<const char16_t *> list) {
        QSet<QString> set;
        for (const char16_t *id : list)
            set.insert(QString::fromUtf16(id));
        return set;
    };
    namespace R = SyncRecordIds;
    QList<SyncEntityDefinition> definitions;
    for (const Row &row : rows) {
        // The schema version is not set here, so each standard definition keeps the default of 1.
        SyncEntityDefinition definition{.entityType = QString::fromUtf16(row.type),
                                        .boxName = QString::fromUtf16(row.box),
                                        .conflictPolicy = row.policy};
        // The fixed ids are attached by comparing the type's text. If a type is renamed in the
        // table but not here, its definition silently loses the limit and accepts any id. Types
        // without a branch keep an empty optional.
        if (definition.entityType == u"account_preference")
            definition.fixedRecordIds = ids({R::featureToggles, R::syncedSettings, R::nutritionGoal, R::accountAlarms});
        else if (definition.entityType == u"education_profile")
            definition.fixedRecordIds = ids({R::educationProfile});
        else if (definition.entityType == u"water_weight_setting")
            definition.fixedRecordIds = ids({R::hydrationSettings, R::weightSettings});
        else if (definition.entityType == u"fitness_setting")
            definition.fixedRecordIds = ids({R::fitnessSettings});
        definitions.append(definition);
    }
    return definitions;
}

} // namespace vevuvi
