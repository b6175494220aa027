/*
 * Shows one cycle card on Today and swaps it as its data changes. `refresh` either shows a fixed
 * card at once, or shows a loading card and starts a load whose answer ends in `showCard` or
 * `showUnavailable`. All of these go through `display`, which keeps a single card in the layout. A
 * tap runs `open`, which waits for the cycle area to close and then refreshes the owner's card. A
 * load counter makes sure that only the newest load may change what is shown.
 */
#include "features/cycle_tracker/ui/today_cycle_section.h"

#include "core/design_system/cards/app_card.h"
#include "core/design_system/cards/today_compact_card.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shell_contracts/today_sections.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "features/cycle_tracker/domain/cycle_use_cases.h"
#include "features/cycle_tracker/presentation/today_cycle_texts.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// With an empty `onTap` no handler is set, as for the loading card.
AppCard *outlinedCard(QWidget *content, std::function<void()> onTap)
{
    auto *card = new AppCard(content);
    card->setVariant(AppCardVariant::outlined);
    card->setPadding(14);
    if (onTap)
        card->setOnTap(std::move(onTap));
    return card;
}

// A task that is done at once, for a Today without an opener; `open` then goes straight on to its
// refresh.
QCoro::Task<void> noWait()
{
    co_return;
}

} // namespace

struct TodayCycleSection::Private {
    TodayCycleSectionInputs inputs;
    // Counts the loads; an answer of an older one is dropped.
    int generation = 0;
    // The card now in the layout, null only until the first `display`.
    QWidget *shown = nullptr;
};

TodayCycleSection::TodayCycleSection(TodayCycleSectionInputs inputs, QWidget *parent)
    : QWidget(parent), d(std::make_unique<Private>())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The inputs and the layout must both be in place before `refresh`, which reads the one and
    // fills the other through `display`.
    d->inputs = std::move(inputs);
    refresh();
}
TodayCycleSection::~TodayCycleSection() = default;

void TodayCycleSection::setInputs(TodayCycleSectionInputs inputs)
{
    // Compared before the move below empties `inputs`. A new clock, calculator, resolver or opener
    // alone does not reload; it is stored and used by the next refresh or tap.
    const bool same = inputs.cycleRepository == d->inputs.cycleRepository && inputs.userId == d->inputs.userId
                      && inputs.userGender == d->inputs.userGender;
    d->inputs = std::move(inputs);
    if (!same)
        refresh();
}

// Takes over `content`: adding it to the layout makes it a child of the section.
void TodayCycleSection::display(QWidget *content)
{
    // The old card leaves the layout at once; it is deleted later, as a press may be running in it.
    if (d->shown) {
        layout()->removeWidget(d->shown);
        d->shown->hide();
        d->shown->deleteLater();
    }
    d->shown = content;
    layout()->addWidget(content);
}

void TodayCycleSection::open()
{
    if (!d->inputs.onOpenCycle)
        return;
    QPointer<TodayCycleSection> self(this);
    QCoro::Task<void> opening = d->inputs.onOpenCycle();
    // The lambda captures nothing and takes all it needs as parameters. A coroutine keeps its
    // parameters in its own frame, whereas captures would vanish with this temporary lambda at the
    // first suspension. The guarded pointer covers a section deleted while the cycle area is open.
    spawnReported([](QPointer<TodayCycleSection> section, QCoro::Task<void> task) -> QCoro::Task<void> {
        co_await std::move(task);
        // Only the owner's card shows records that the visit may have changed; the fixed card
        // depends on the gender alone.
        if (section && usesCycleOwnerExperience(section->d->inputs.userGender))
            section->refresh();
    }(self, std::move(opening)));
}

void TodayCycleSection::refresh()
{
    // Raised before the branch, so that switching to a fixed card also outdates a running load. If
    // load 3 is still running when a new user id starts load 4, the answer of 3 finds 4 in the
    // counter and is dropped.
    const int generation = ++d->generation;
    if (!usesCycleOwnerExperience(d->inputs.userGender) || !d->inputs.cycleRepository) {
        const CycleCardTexts texts = cycleFixedCardTexts(d->inputs.userGender);
        showCard(texts, false);
        return;
    }
    // The loading card.
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new AppProgressRing(22, 2));
    auto *label = new AppText(u"در حال خواندن وضعیت پریود…"_s, TypeRole::bodyMedium);
    label->setWordWrap(true);
    label->setMaxLines(2);
    row->addWidget(label, 1);
    AppCard *loading = outlinedCard(content, {});
    loading->setMinimumHeight(104);
    // Must come before the task is started: a task runs at once up to its first real wait, so a
    // load that finishes without waiting would otherwise have its card replaced by this one.
    display(loading);

    const DateTime now = d->inputs.clock ? d->inputs.clock->now() : SystemClockService::shared()->now();
    const std::shared_ptr<CycleObservedStatusResolver> resolver =
        d->inputs.statusResolver ? d->inputs.statusResolver : std::make_shared<CycleObservedStatusResolver>();
    // Passed as parameters for the same reason as in `open`. The shared pointers keep the
    // repository and the resolver alive even if the section or its inputs go away during the load.
    spawnReported([](QPointer<TodayCycleSection> section, int generation, std::shared_ptr<CycleRepository> repository,
                     std::shared_ptr<CalculateCyclePrediction> calculator,
                     std::shared_ptr<CycleObservedStatusResolver> resolver, QString userId,
                     DateTime now) -> QCoro::Task<void> {
        std::optional<CycleCardTexts> texts;
        bool locked = false;
        // Whatever the load or the making of the texts throws ends here and leads to the
        // unavailable card.
        try {
            QCoro::Task<TodayCycleData> load =
                loadTodayCycle(std::move(repository), std::move(calculator), std::move(userId), now);
            const TodayCycleData data = co_await std::move(load);
            texts = cycleCardTexts(data, *resolver);
            locked = data.locked;
        } catch (...) {
            texts.reset();
        }
        // The section is tested first, as its counter can be read only while it exists.
        if (!section || section->d->generation != generation)
            co_return;
        // With the lock on there are still texts, but the card takes the plain icon.
        if (texts)
            section->showCard(*texts, !locked);
        else
            section->showUnavailable();
    }(QPointer<TodayCycleSection>(this), generation, d->inputs.cycleRepository, d->inputs.calculatePrediction, resolver,
                                   d->inputs.userId, now));
}

// Pregnancy goes before a period day: with both flags set the card shows the child icon. Without
// `owner` neither flag counts, so the icon gives nothing away.
void TodayCycleSection::showCard(const CycleCardTexts &texts, bool owner)
{
    const QString icon = texts.pregnancy   ? u"child_friendly_rounded"_s
                         : texts.periodDay ? u"water_drop_outlined"_s
                                           : u"autorenew_rounded"_s;
    auto *card = new TodayCompactCard(owner ? icon : u"autorenew_rounded"_s, u"پریود"_s, [this] { open(); });
    card->addLine(10, true)->setText(texts.title);
    card->addLine(6, false, 2)->setText(texts.detail);
    display(card);
}

// A tap still opens the cycle area, and the refresh after it closes tries the load again.
void TodayCycleSection::showUnavailable()
{
    auto *line = new AppText(u"پریود • برای مشاهده وارد بخش پریود شوید"_s, TypeRole::bodyMedium);
    display(outlinedCard(line, [this] { open(); }));
}

void addCycleTodaySection(TodaySections &sections)
{
    sections.add({.featureId = u"cycle"_s,
                  .order = 50,
                  .id = u"today:cycle"_s,
                  .build = [](const TodayContext &today) -> QWidget * {
                      TodayCycleSectionInputs cycle;
                      cycle.cycleRepository = today.get<CycleRepository>();
                      // Without cycle records in the container there is no card at all, not even
                      // the fixed one.
                      if (!cycle.cycleRepository)
                          return nullptr;
                      cycle.calculatePrediction = today.get<CalculateCyclePrediction>();
                      cycle.statusResolver = today.get<CycleObservedStatusResolver>();
                      cycle.userId = today.userId;
                      cycle.userGender = today.gender;
                      // Copied out because the tap comes long after `today`, a reference, may have
                      // ended.
                      auto awaiting = today.openAwaitingClose;
                      cycle.onOpenCycle = [awaiting]() -> QCoro::Task<void> {
                          return awaiting ? awaiting(u"/life/cycle"_s) : noWait();
                      };
                      cycle.clock = today.clock;
                      return new TodayCycleSection(std::move(cycle));
                  }});
}

} // namespace vevuvi
