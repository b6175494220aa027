/*
 * Shows the shared life card on Today and keeps it current. TodaySharedDay holds the latest answer
 * of the repository, reads again when a relevant invalidation arrives and emits changed;
 * TodaySharedLifeSection listens and rebuilds its card from that answer, or shows no card when
 * there is none. The day can be started ahead of the widget and handed to it later, or the section
 * makes its own. Reads are numbered, so a late answer to an older read never replaces a newer one.
 */
#include "features/partner/ui/today_shared_life_section.h"

#include "core/design_system/cards/app_card.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shell_contracts/today_sections.h"
#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "features/partner/shared/presentation/today_shared_life_texts.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

QWidget *miniRow(const QString &icon, const QString &text)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto *glyph = new AppIconView(icon, 18);
    glyph->setColor(mutedColor(row));
    layout->addWidget(glyph);
    auto *line = new AppText(text, TypeRole::bodyMedium);
    line->setMaxLines(1);
    layout->addWidget(line, 1);
    return row;
}

} // namespace

struct TodaySharedDay::Private {
    std::shared_ptr<PartnerSharedLifeRepository> repository;
    std::shared_ptr<ClockService> clock;
    // Empty until the first answer, after a change of repository, and when a read fails or finds
    // nothing.
    std::optional<PartnerSharedToday> today;
    // Raised by each request; an answer counts only while its number is still the current one.
    int generation = 0;
    bool refreshQueued = false;
    // Declared last, so it is destroyed before the state above it.
    Subscription invalidations;
};

TodaySharedDay::TodaySharedDay(std::shared_ptr<PartnerSharedLifeRepository> repository,
                               std::shared_ptr<ClockService> clock,
                               std::shared_ptr<PartnerInvalidationSource> invalidations)
    : d(std::make_unique<Private>())
{
    d->repository = std::move(repository);
    d->clock = std::move(clock);
    if (invalidations) {
        // The listener holds a QPointer instead of `this`, so a change delivered after the day is
        // gone does nothing.
        const QPointer<TodaySharedDay> self(this);
        d->invalidations = invalidations->listen([self](const PartnerInvalidation &change) {
            // Built once, on the first change. A change that touches none of these names causes no
            // read.
            static const QSet<QString> wanted{u"connection"_s, u"shared_tasks"_s, u"shared_calendar"_s};
            if (self && change.affectsAny(wanted))
                self->refresh();
        });
    }
    // The first read starts before anyone can connect to changed, so a listener has to look at
    // today() once after connecting.
    request();
}
TodaySharedDay::~TodaySharedDay() = default;

void TodaySharedDay::setRepository(std::shared_ptr<PartnerSharedLifeRepository> repository)
{
    // The same pointer again is no change, so callers may pass the current repository freely
    // without causing another read.
    if (repository == d->repository)
        return;
    d->repository = std::move(repository);
    // The old answer came from another repository and is cleared at once, not kept until the new
    // one arrives. Listeners hear of it only if there was something to clear.
    if (d->today) {
        d->today.reset();
        Q_EMIT changed();
    }
    request();
}

const std::optional<PartnerSharedToday> &TodaySharedDay::today() const
{
    return d->today;
}

void TodaySharedDay::refresh()
{
    // A burst of changes asks once.
    if (d->refreshQueued)
        return;
    d->refreshQueued = true;
    // A zero timer fires once control is back in the event loop, so three changes in a row lead to
    // one read. With `this` as context the call is dropped if the day is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the read starts, so a change that arrives during the read queues another
        // one.
        d->refreshQueued = false;
        request();
    });
}

void TodaySharedDay::request()
{
    // Raised before the null check, so that setting a null repository also makes a read still
    // under way count as outdated.
    const int generation = ++d->generation;
    if (!d->repository)
        return;
    const DateTime now = d->clock ? d->clock->now() : SystemClockService::shared()->now();
    // The lambda captures nothing on purpose: a coroutine keeps its parameters in its own frame,
    // whereas captures live in the lambda object, which is gone after this statement. The
    // repository parameter also keeps the repository alive until the answer comes.
    spawnReported([](QPointer<TodaySharedDay> day, int generation,
                     std::shared_ptr<PartnerSharedLifeRepository> repository, DateTime now) -> QCoro::Task<void> {
        std::optional<PartnerSharedToday> today;
        try {
            // The call itself is inside the try as well, so a throw before the first wait is
            // treated like a failed read: no answer, and the card goes away.
            QCoro::Task<std::optional<PartnerSharedToday>> read = repository->getToday(now);
            today = co_await std::move(read);
        } catch (...) {
            today.reset();
        }
        // During the wait the day may have been destroyed or asked again. If read 2 starts while
        // read 1 is under way, the generation is 2 and answer 1 is dropped, whichever arrives
        // first.
        if (!day || day->d->generation != generation)
            co_return;
        // The answer shown stays until the next one arrives.
        day->d->today = std::move(today);
        Q_EMIT day->changed();
    }(QPointer<TodaySharedDay>(this), generation, d->repository, now));
}

struct TodaySharedLifeSection::Private {
    std::shared_ptr<TodaySharedDay> day;
    std::function<void()> onOpen;
    // The card on show, a child of the section; null while there is none.
    QWidget *shown = nullptr;
};

// The day made here is held by this section alone and goes away with it.
TodaySharedLifeSection::TodaySharedLifeSection(std::shared_ptr<PartnerSharedLifeRepository> repository,
                                               std::function<void()> onOpenSharedLife,
                                               std::shared_ptr<ClockService> clock,
                                               std::shared_ptr<PartnerInvalidationSource> invalidations,
                                               QWidget *parent)
    : TodaySharedLifeSection(
        std::make_shared<TodaySharedDay>(std::move(repository), std::move(clock), std::move(invalidations)),
        std::move(onOpenSharedLife), parent)
{
}

TodaySharedLifeSection::TodaySharedLifeSection(std::shared_ptr<TodaySharedDay> day,
                                               std::function<void()> onOpenSharedLife, QWidget *parent)
    : QWidget(parent), d(std::make_unique<Private>())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    d->day = std::move(day);
    d->onOpen = std::move(onOpenSharedLife);
    connect(d->day.get(), &TodaySharedDay::changed, this, &TodaySharedLifeSection::render);
    // The day may already hold an answer whose signal went out before the connection, so the first
    // render is done by hand. Its cardChanged is emitted before the creator can connect, who
    // should ask showsCard() instead.
    render();
}
TodaySharedLifeSection::~TodaySharedLifeSection() = default;

void TodaySharedLifeSection::setRepository(std::shared_ptr<PartnerSharedLifeRepository> repository)
{
    d->day->setRepository(std::move(repository));
}

void TodaySharedLifeSection::render()
{
    if (d->shown) {
        // Deleting the widget also takes it out of the layout. The pointer must be cleared with
        // it, as showsCard() and the next render rely on it.
        delete d->shown;
        d->shown = nullptr;
    }
    // One cardChanged goes out per render: showToday emits it after adding the card, the other
    // branch emits it here.
    if (d->day->today())
        showToday(*d->day->today());
    else
        Q_EMIT cardChanged();
}

// Expects render() to have removed the previous card, since d->shown is overwritten without a look
// at it.
void TodaySharedLifeSection::showToday(const PartnerSharedToday &today)
{
    const SharedTodayCardTexts texts = sharedTodayCardTexts(today);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    auto *heart = new AppIconView(u"favorite_border_rounded"_s, 22);
    const auto tint = [heart] { heart->setColor(AppTheme::of(heart).colorScheme.primary); };
    // With the heart as context the connection ends when the card is deleted, so rebuilding leaves
    // no handler behind that uses a dead icon. The signal covers later theme changes only, hence
    // the direct call that follows.
    connect(AppTheme::notifier(), &AppTheme::themeChanged, heart, tint);
    tint();
    head->addWidget(heart);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(new AppText(u"امروزِ ما"_s, TypeRole::titleSmall));
    auto *subtitle = new AppText(texts.subtitle, TypeRole::bodySmall);
    subtitle->setMuted(true);
    subtitle->setMaxLines(1);
    titles->addWidget(subtitle);
    head->addLayout(titles, 1);
    head->addWidget(new AppDirectionalIcon(AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron, 20));
    column->addLayout(head);
    if (texts.taskLine)
        column->addWidget(miniRow(u"task_alt_rounded"_s, *texts.taskLine));
    if (texts.eventLine)
        column->addWidget(miniRow(u"event_rounded"_s, *texts.eventLine));
    if (texts.emptyLine) {
        auto *empty = new AppText(*texts.emptyLine, TypeRole::bodyMedium);
        empty->setMuted(true);
        empty->setWordWrap(true);
        column->addWidget(empty);
    }
    auto *card = new AppCard(content);
    card->setPadding(14);
    card->setSemanticsLabel(u"امروزِ ما"_s);
    // Capturing `this` works because the card is a child of the section and cannot outlive it.
    card->setOnTap([this] {
        if (d->onOpen)
            d->onOpen();
    });
    // Set before the signal, so a listener that asks showsCard() gets true.
    d->shown = card;
    layout()->addWidget(card);
    Q_EMIT cardChanged();
}

bool TodaySharedLifeSection::showsCard() const
{
    return d->shown != nullptr;
}

void addSharedLifeTodaySection(TodaySections &sections)
{
    sections.add({.featureId = u"partner"_s,
                  .always = true,
                  .order = 10,
                  .slot = TodaySlot::beside,
                  .id = u"today-shared-life"_s,
                  .start = [](const TodayContext &today) -> std::shared_ptr<void> {
                      // Starts the read ahead of the widget; the build step below picks this day
                      // up again through startedAs.
                      return std::make_shared<TodaySharedDay>(today.get<PartnerSharedLifeRepository>(), today.clock,
                                                              today.get<PartnerInvalidationSource>());
                  },
                  .build = [](const TodayContext &today) -> QWidget * {
                      std::shared_ptr<TodaySharedDay> day = today.startedAs<TodaySharedDay>();
                      // Without a started day the section makes its own. It gets no invalidation
                      // source, so it reads when built and when given another repository.
                      if (!day)
                          return new TodaySharedLifeSection(today.get<PartnerSharedLifeRepository>(),
                                                            today.opens(u"/life/partner/shared"_s), today.clock);
                      // The repository may differ from the one at the start; if so, the old answer
                      // is cleared and read anew before the section is made.
                      day->setRepository(today.get<PartnerSharedLifeRepository>());
                      return new TodaySharedLifeSection(std::move(day), today.opens(u"/life/partner/shared"_s));
                  }});
}

} // namespace vevuvi
