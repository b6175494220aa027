/*
 * Puts a card with the day's activity on Today and keeps it current. A reload takes a new
 * generation number, reads the snapshot in a coroutine and shows the result only if that number is
 * still the newest. Stored changes come in through a repository watch and end in the same reload.
 * Both the loading bar and the finished card go through display, which replaces whatever was shown
 * before. The last function registers the section with Today.
 */
#include "features/fitness/ui/today_fitness_section.h"

#include "core/design_system/cards/app_card.h"
#include "core/design_system/cards/today_compact_card.h"
#include "core/design_system/states/app_linear_progress.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shell_contracts/today_sections.h"
#include "features/fitness/domain/fitness_repository.h"
#include "features/fitness/domain/step_counter_port.h"
#include "features/fitness/presentation/today_fitness_texts.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

struct TodayFitnessSection::Private {
    TodayFitnessSectionInputs inputs;
    // Number of the newest reload. A read that ends under an older number is dropped, so a slow
    // read can't overwrite a later one.
    int generation = 0;
    QWidget *shown = nullptr;
    // Set once a text card is up; while it holds, a reload leaves that card in place instead of
    // showing the loading bar.
    bool showsCard = false;
    bool reloadQueued = false;
    WatchHandle watch;
};

TodayFitnessSection::TodayFitnessSection(TodayFitnessSectionInputs inputs, QWidget *parent)
    : QWidget(parent), d(std::make_unique<Private>())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    d->inputs = std::move(inputs);
    watchRecords();
    reload();
}
TodayFitnessSection::~TodayFitnessSection() = default;

void TodayFitnessSection::watchRecords()
{
    // Dropped before the null check, so a section that loses its repository doesn't hold on to the
    // former watch.
    d->watch = {};
    if (!d->inputs.fitnessRepository)
        return;
    const QPointer<TodayFitnessSection> self(this);
    // A burst of changes (a workout's sets, a sync pull) reads the day once.
    d->watch = d->inputs.fitnessRepository->watchCalendarChanges([self] {
        // With three changes in a row, the first queues a reload and the other two return here.
        if (!self || self->d->reloadQueued)
            return;
        self->d->reloadQueued = true;
        // The zero timer fires once control is back in the event loop, after the changes made in
        // the current call.
        QTimer::singleShot(0, self, [self] {
            if (!self)
                return;
            // Cleared before the reload, so a change that arrives during the read queues another
            // one.
            self->d->reloadQueued = false;
            self->reload();
        });
    });
}

void TodayFitnessSection::setInputs(TodayFitnessSectionInputs inputs)
{
    // Both comparisons need the old inputs and so come before the move.
    const bool same = inputs.userId == d->inputs.userId && inputs.fitnessRepository == d->inputs.fitnessRepository
                      && inputs.stepCounter == d->inputs.stepCounter;
    const bool sameRepository = inputs.fitnessRepository == d->inputs.fitnessRepository;
    d->inputs = std::move(inputs);
    if (!sameRepository)
        watchRecords();
    if (!same) {
        d->showsCard = false;
        reload();
    }
}

void TodayFitnessSection::display(QWidget *content)
{
    if (d->shown)
        d->shown->deleteLater();
    d->shown = content;
    layout()->addWidget(content);
}

void TodayFitnessSection::reload()
{
    // Raised even when the inputs are missing, which also outdates a read still under way.
    const int generation = ++d->generation;
    if (!d->inputs.fitnessRepository || !d->inputs.stepCounter) {
        showCard(fitnessCardTexts(std::nullopt));
        return;
    }
    // A reload after a change keeps the card until the new figures are read.
    if (!d->showsCard) {
        auto *loading = new AppCard(AppLinearProgress::indeterminate(4));
        loading->setPadding(14);
        display(loading);
    }

    const DateTime now = d->inputs.clock ? d->inputs.clock->now() : SystemClockService::shared()->now();
    // The values are passed as parameters because those live in the coroutine frame, while
    // captures would go with the temporary lambda at the first suspension.
    spawnReported([](QPointer<TodayFitnessSection> section, int generation,
                     std::shared_ptr<FitnessRepository> repository, std::shared_ptr<StepCounterPort> steps,
                     std::shared_ptr<RoutineScheduleResolver> schedule, QString userId,
                     DateTime now) -> QCoro::Task<void> {
        std::optional<TodayFitnessSnapshot> snapshot;
        try {
            QCoro::Task<TodayFitnessSnapshot> load =
                loadTodayFitness(std::move(repository), std::move(steps), std::move(schedule), std::move(userId), now);
            snapshot = co_await std::move(load);
        } catch (...) {
            // A failed read gives the same card as having no snapshot.
            snapshot.reset();
        }
        // The section may have been deleted, or a newer reload started, during the wait.
        if (!section || section->d->generation != generation)
            co_return;
        section->showCard(fitnessCardTexts(snapshot));
    }(QPointer<TodayFitnessSection>(this), generation, d->inputs.fitnessRepository, d->inputs.stepCounter,
                                   d->inputs.routineSchedule, d->inputs.userId, now));
}

void TodayFitnessSection::showCard(const FitnessCardTexts &texts)
{
    // The callback is looked up at the tap, so one replaced by setInputs works on the card already
    // shown.
    auto *card = new TodayCompactCard(u"directions_run_rounded"_s, u"فعالیت بدنی"_s, [this] {
        if (d->inputs.onOpenFitness)
            d->inputs.onOpenFitness();
    });
    card->addLine(10, true)->setText(texts.headline);
    card->addLine(6, false, 2)->setText(texts.detail);
    display(card);
    d->showsCard = true;
}

void addFitnessTodaySection(TodaySections &sections)
{
    sections.add({.featureId = u"sports"_s,
                  .order = 30,
                  .id = u"today:fitness"_s,
                  .build = [](const TodayContext &today) -> QWidget * {
                      TodayFitnessSectionInputs fitness;
                      fitness.fitnessRepository = today.get<FitnessRepository>();
                      fitness.stepCounter = today.get<StepCounterPort>();
                      if (!fitness.fitnessRepository || !fitness.stepCounter)
                          return nullptr;
                      fitness.userId = today.userId;
                      fitness.onOpenFitness = today.opens(u"/life/fitness"_s);
                      fitness.clock = today.clock;
                      return new TodayFitnessSection(std::move(fitness));
                  }});
}

} // namespace vevuvi
