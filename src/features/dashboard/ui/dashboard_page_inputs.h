#pragma once

#include "core/shell_contracts/page_inputs.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class BookReadingActivityRepository;
class BookReadingGoalRepository;
class BookRepository;
class BookTodaySummaryBuilder;
class BudgetRepository;
class CalculateCyclePrediction;
class CycleObservedStatusResolver;
class CycleRepository;
class EventBus;
class FitnessRepository;
class GetBudgetOverview;
class GetEducationSetup;
class PartnerSharedLifeRepository;
class StepCounterPort;
class TravelRepository;

struct DashboardPageInputs {
    PageContext context;
    // The signed-in user's id, "local-user" for none; the dashboard's events carry it.
    QString userId;
    QString displayName;
    std::optional<QString> gender;
    // The data of the features shown in today; each is null while its feature is hidden there.
    std::shared_ptr<CycleRepository> cycleRepository;
    std::shared_ptr<CalculateCyclePrediction> cyclePrediction;
    std::shared_ptr<CycleObservedStatusResolver> cycleStatus;
    std::shared_ptr<FitnessRepository> fitnessRepository;
    std::shared_ptr<StepCounterPort> stepCounter;
    std::shared_ptr<TravelRepository> travelRepository;
    std::shared_ptr<BudgetRepository> budgetRepository;
    std::shared_ptr<GetBudgetOverview> budgetOverview;
    std::shared_ptr<BookRepository> bookRepository;
    std::shared_ptr<BookReadingGoalRepository> bookReadingGoals;
    std::shared_ptr<BookReadingActivityRepository> bookReadingActivity;
    std::shared_ptr<BookTodaySummaryBuilder> bookTodaySummary;
    std::shared_ptr<GetEducationSetup> educationSetup;
    std::shared_ptr<EventBus> eventBus;
    // Always given.
    std::shared_ptr<PartnerSharedLifeRepository> sharedLife;
    // Whether each of these features shows in today.
    bool showNutrition = false;
    bool showWater = false;
    bool showWeight = false;
    bool showCycle = false;
    bool showSports = false;
    bool showTravel = false;
    bool showBudget = false;
    bool showBooks = false;
    bool showEducation = false;
    OpenById openTask;
    OpenById openHabit;
    OpenById openTrip;
    OpenById openBook;
    // Opens "/focus" with the task id.
    OpenById focusOnTask;
    // Opens one of the paths the today page links to.
    std::function<void(const QString &path)> open;
    // Opens the path and completes when that route closes (the check-in, the cycle).
    std::function<QCoro::Task<void>(QString path)> openAwaitingClose;
    // The application's build number, sent with the story requests.
    int appBuildNumber = 1;
    // Set when the page is the main shell's today destination (else empty).
    // The program hub at a sub-tab: 0 schedule, 1 tasks, 2 habits.
    std::function<void(int tab)> openProgramTab;
    OpenAction openAccountSettings;
    // The help of the today page.
    OpenAction openContextHelp;
    // Opens "/focus" for reading the book with that id (nothing when the book is gone).
    OpenById readBookWithFocus;
    // Opens "/focus" with the given argument.
    OpenWithArgument startFocus;
};

} // namespace vevuvi
