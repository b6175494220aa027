#pragma once

// The readers of the stored maps of the records of the newer types, one per record type, each with
// a record as its feature writes it; shared by record_maps_fuzz and its seed writer.

#include "core/shared/value.h"
#include "features/books/data/models/book_models.h"
#include "features/budget/data/models/budget_record_models.h"
#include "features/cycle_tracker/data/models/cycle_record_models.h"
#include "features/education/data/education_mapper.h"
#include "features/fitness/data/models/exercise_model.h"
#include "features/fitness/data/models/fitness_activity_model.h"
#include "features/fitness/data/models/fitness_settings_model.h"
#include "features/fitness/data/models/routine_model.h"
#include "features/fitness/data/models/step_daily_record_model.h"
#include "features/fitness/data/models/walking_session_model.h"
#include "features/fitness/data/models/workout_session_model.h"
#include "features/nutrition/data/models/food_entry_model.h"
#include "features/travel/data/models/travel_models.h"
#include "features/water_weight/data/models/water_weight_models.h"

#include <array>
#include <type_traits>

namespace vevuvi::fuzz {

// One record type: its name, the read of a stored map and the write back to one, and the map of
// a record built with the type's defaults.
struct RecordReader {
    const char *name;
    ValueMap (*reread)(const ValueMap &);
    ValueMap (*sample)();
};

// A record with its type's defaults (built from default fields and an id where it has no default).
template <typename Record>
Record defaultRecord()
{
    if constexpr (std::is_default_constructible_v<Record>)
        return Record{};
    else {
        typename Record::Fields fields{};
        if constexpr (requires { fields.id; })
            fields.id = QStringLiteral("00000000-0000-4000-8000-000000000001");
        if constexpr (requires { fields.userId; })
            fields.userId = QStringLiteral("00000000-0000-4000-8000-000000000002");
        return Record(std::move(fields));
    }
}

// Models with static fromMap and toMap of the record.
template <typename Model>
constexpr RecordReader recordModel(const char *name)
{
    using Record = decltype(Model::fromMap(ValueMap()));
    return {name, [](const ValueMap &map) { return Model::toMap(Model::fromMap(map)); },
            [] { return Model::toMap(defaultRecord<Record>()); }};
}

// Models that hold the record and write themselves.
template <typename Model>
constexpr RecordReader selfModel(const char *name)
{
    return {name, [](const ValueMap &map) { return Model::fromMap(map).toMap(); }, [] { return Model{}.toMap(); }};
}

// The education records go through the mapper, as the store reads them.
template <typename Model, auto toEntity, auto toModel>
constexpr RecordReader mapped(const char *name)
{
    using Record = decltype(toEntity(Model()));
    return {name, [](const ValueMap &map) { return toModel(toEntity(Model::fromMap(map))).toMap(); },
            [] { return toModel(defaultRecord<Record>()).toMap(); }};
}

inline constexpr std::array recordReaders{
    recordModel<CycleProfileModel>("cycle_profile"),
    recordModel<CycleSettingsModel>("cycle_settings"),
    recordModel<MenstrualCycleModel>("menstrual_cycle"),
    recordModel<CycleDayLogModel>("cycle_day_log"),
    selfModel<ExerciseModel>("exercise"),
    selfModel<FitnessActivityModel>("fitness_activity"),
    selfModel<FitnessSettingsModel>("fitness_settings"),
    selfModel<RoutineModel>("routine"),
    selfModel<StepDailyRecordModel>("step_daily_record"),
    selfModel<FitnessStepSummaryModel>("fitness_step_summary"),
    selfModel<WalkingSessionModel>("walking_session"),
    selfModel<WorkoutSessionModel>("workout_session"),
    recordModel<WaterIntakeModel>("water_intake"),
    recordModel<HydrationSettingsModel>("hydration_settings"),
    recordModel<WeightEntryModel>("weight_entry"),
    recordModel<WeightSettingsModel>("weight_settings"),
    recordModel<FoodEntryModel>("food_entry"),
    recordModel<BudgetAccountModel>("budget_account"),
    recordModel<BudgetCategoryModel>("budget_category"),
    recordModel<BudgetTransactionModel>("budget_transaction"),
    recordModel<MonthlyBudgetModel>("monthly_budget"),
    recordModel<CategoryBudgetLimitModel>("category_budget_limit"),
    recordModel<BudgetCommitmentModel>("budget_commitment"),
    recordModel<FinancialGoalModel>("financial_goal"),
    recordModel<BookModel>("book"),
    recordModel<ReadingProgressEntryModel>("reading_progress_entry"),
    recordModel<TripModel>("trip"),
    recordModel<TravelItineraryItemModel>("travel_itinerary_item"),
    recordModel<TravelReservationModel>("travel_reservation"),
    recordModel<TravelExpenseModel>("travel_expense"),
    recordModel<TravelChecklistItemModel>("travel_checklist_item"),
    mapped<EducationProfileModel, EducationMapper::toProfileEntity, EducationMapper::toProfileModel>(
        "education_profile"),
    mapped<EducationCourseModel, EducationMapper::toCourseEntity, EducationMapper::toCourseModel>("education_course"),
    mapped<EducationChapterModel, EducationMapper::toChapterEntity, EducationMapper::toChapterModel>(
        "education_chapter"),
    mapped<EducationAgendaItemModel, EducationMapper::toAgendaEntity, EducationMapper::toAgendaModel>(
        "education_agenda_item"),
    mapped<EducationStudyPlanModel, EducationMapper::toStudyPlanEntity, EducationMapper::toStudyPlanModel>(
        "education_study_plan"),
    mapped<EducationStudySessionModel, EducationMapper::toStudySessionEntity, EducationMapper::toStudySessionModel>(
        "education_study_session"),
    mapped<EducationTestSessionModel, EducationMapper::toTestSessionEntity, EducationMapper::toTestSessionModel>(
        "education_test_session"),
};

} // namespace vevuvi::fuzz
