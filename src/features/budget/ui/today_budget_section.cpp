/*
 * Shows the budget on Today and keeps it current. bind watches the source and starts a load;
 * change notices go through scheduleLoad, which merges them, and load passes its outcome to
 * finished, which drops outdated results and lets display swap the card. The flags in Private tie
 * these steps together and have no lock, so the calls belong on the widget's thread. The functions
 * at the end build the source from the repository and the overview call, and register the section.
 */
#include "features/budget/ui/today_budget_section.h"

#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shell_contracts/today_sections.h"
#include "features/budget/domain/budget_repository.h"
#include "features/budget/domain/get_budget_overview.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

struct TodayBudgetSection::Private {
    TodayBudgetSource source;
    std::function<void()> onOpenBudget;
    std::function<void()> onOpenCommitments;
    WatchHandle watch;
    // Raised by every load; only the latest load's outcome is applied.
    int loads = 0;
    // True while a zero timer is pending, so further changes add no second timer.
    bool loadScheduled = false;
    bool loading = false;
    // Remembers that a change arrived during a load; finished then schedules one more load.
    bool changedWhileLoading = false;
    // Set by the first successful load and not cleared afterwards. A later failed load then leaves
    // the last card in place instead of showing the setup card.
    bool hasContent = false;
    Shown shown = Shown::loading;
    QWidget *content = nullptr;
};

TodayBudgetSection::TodayBudgetSection(TodayBudgetSource source, std::function<void()> onOpenBudget,
                                       std::function<void()> onOpenCommitments, QWidget *parent)
    : QWidget(parent), d(std::make_unique<Private>())
{
    setObjectName(u"today:budget"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    d->onOpenBudget = std::move(onOpenBudget);
    d->onOpenCommitments = std::move(onOpenCommitments);
    // Shown before bind, because a source without a load function finishes inside bind and
    // replaces this card at once. The callbacks are stored earlier for the same reason: finished
    // passes them to the new card.
    display(createTodayBudgetLoadingCard(), Shown::loading);
    d->source = std::move(source);
    bind();
}

// Defined here because the unique_ptr needs the complete Private type to delete it.
TodayBudgetSection::~TodayBudgetSection() = default;

void TodayBudgetSection::setSource(TodayBudgetSource source)
{
    d->source = std::move(source);
    bind();
}

TodayBudgetSection::Shown TodayBudgetSection::shown() const noexcept
{
    return d->shown;
}

int TodayBudgetSection::loadCount() const noexcept
{
    return d->loads;
}

QWidget *TodayBudgetSection::card() const noexcept
{
    return d->shown == Shown::card ? d->content : nullptr;
}

// The old watch is cancelled first, so the former source no longer triggers loads. Its running
// load may still end later, but load() raises the number: if load 3 is running when load 4 starts,
// the outcome of 3 is dropped before it touches the flags reset here.
void TodayBudgetSection::bind()
{
    d->watch.cancel();
    d->loading = false;
    d->changedWhileLoading = false;
    if (d->source.watch) {
        // The source keeps this callback, so a QPointer guards against a notice that arrives after
        // the section is gone.
        const QPointer<TodayBudgetSection> self(this);
        d->watch = d->source.watch([self] {
            if (self)
                self->scheduleLoad();
        });
    }
    load();
}

void TodayBudgetSection::scheduleLoad()
{
    // A burst of changes folds into one load on the next turn of the loop, and changes during a
    // load into one more load after it.
    if (d->loading) {
        d->changedWhileLoading = true;
        return;
    }
    if (d->loadScheduled)
        return;
    d->loadScheduled = true;
    // Passing this as the context makes Qt drop the timer if the section is destroyed first.
    QTimer::singleShot(0, this, [this] {
        d->loadScheduled = false;
        load();
    });
}

void TodayBudgetSection::load()
{
    const int number = ++d->loads;
    // A source without a load function counts as a failed load, and its outcome is applied at
    // once.
    if (!d->source.load) {
        finished(number, std::nullopt);
        return;
    }
    d->loading = true;
    // The lambda captures nothing and takes what it needs as parameters. Parameters are copied
    // into the coroutine frame, while captures would sit in the temporary lambda, which is gone
    // once this statement ends and the coroutine may still be waiting.
    spawnBestEffort([](QPointer<TodayBudgetSection> self, int number,
                       std::function<QCoro::Task<TodayBudgetCard::Content>()> load) -> QCoro::Task<void> {
        std::optional<TodayBudgetCard::Content> content;
        try {
            // An exception ends as empty content, so finished treats it like any other failed
            // load.
            content = co_await load();
        } catch (...) {
            content.reset();
        }
        // The section may have been deleted during the wait.
        if (self)
            self->finished(number, std::move(content));
    }(QPointer<TodayBudgetSection>(this), number, d->source.load));
}

void TodayBudgetSection::finished(int number, std::optional<TodayBudgetCard::Content> content)
{
    if (number != d->loads)
        return;
    d->loading = false;
    if (content) {
        d->hasContent = true;
        display(new TodayBudgetCard(std::move(*content), d->onOpenBudget, d->onOpenCommitments), Shown::card);
    } else if (!d->hasContent) {
        display(createTodayBudgetSetupCard(d->onOpenBudget), Shown::setup);
    }
    // Runs after loading was cleared. With loading still set, scheduleLoad would only raise the
    // flag again and no new load would start.
    if (d->changedWhileLoading) {
        d->changedWhileLoading = false;
        scheduleLoad();
    }
}

// The old card is hidden at once but deleted later, since one of its own event handlers may still
// be running. Adding the new card to the layout makes the section its parent, so the cards are
// created without one.
void TodayBudgetSection::display(QWidget *content, Shown shown)
{
    if (d->content) {
        d->content->hide();
        d->content->deleteLater();
    }
    d->content = content;
    d->shown = shown;
    layout()->addWidget(content);
}

namespace {

// The shared pointers are taken by value, so the coroutine keeps both objects alive while it
// waits.
QCoro::Task<TodayBudgetCard::Content> loadTodayBudget(std::shared_ptr<GetBudgetOverview> getBudgetOverview,
                                                      std::shared_ptr<ClockService> clock)
{
    const BudgetOverview overview = co_await getBudgetOverview->call();
    // The time is read after the wait, so today means the day on which the data arrived. The
    // system clock stands in when no clock was given.
    const DateTime now = clock ? clock->now() : SystemClockService::shared()->now();
    co_return TodayBudgetCard::contentFor(overview.summary, overview.monthTransactions, overview.commitments, now);
}

} // namespace

// Returns null when either the repository or the overview call is absent, so callers must check
// the result. The clock may be absent.
QWidget *createTodayBudgetSection(const TodayBudgetSectionInputs &inputs, QWidget *parent)
{
    if (!inputs.budgetRepository || !inputs.getBudgetOverview)
        return nullptr;
    TodayBudgetSource source;
    source.watch = [repository = inputs.budgetRepository](std::function<void()> onChange) {
        return repository->watchChanges(std::move(onChange));
    };
    source.load = [getBudgetOverview = inputs.getBudgetOverview, clock = inputs.clock] {
        return loadTodayBudget(getBudgetOverview, clock);
    };
    return new TodayBudgetSection(std::move(source), inputs.onOpenBudget, inputs.onOpenBudgetCommitments, parent);
}

void addBudgetTodaySection(TodaySections &sections)
{
    sections.add({.featureId = u"budget"_s,
                  .order = 60,
                  .id = u"today:budget"_s,
                  .build = [](const TodayContext &today) -> QWidget * {
                      TodayBudgetSectionInputs budget;
                      budget.budgetRepository = today.get<BudgetRepository>();
                      budget.getBudgetOverview = today.get<GetBudgetOverview>();
                      if (!budget.budgetRepository || !budget.getBudgetOverview)
                          return nullptr;
                      budget.onOpenBudget = today.opens(u"/life/budget"_s);
                      budget.onOpenBudgetCommitments = today.opens(u"/life/budget/commitments"_s);
                      budget.clock = today.clock;
                      return createTodayBudgetSection(budget);
                  }});
}

} // namespace vevuvi
