/*
 * Turns the stream of trips into one Today card and keeps it current. A new list goes from
 * setTrips() through selectTrip() to choose(), which renews the four record watches only when the
 * trip's id changes, and then to rebuild(). Each watch stores its list, marks it as loaded and
 * calls rebuild() again. rebuild() throws the old card away and fills _headline, _readiness and
 * _guidance before the row builders read them, so that order must stay. The functions at the end
 * register the card and a plain shortcut with the Today page.
 */
#include "features/travel/ui/today_travel_section.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/cards/capability_shortcut_card.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_cross_fade_stack.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/states/app_linear_progress.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shell_contracts/today_sections.h"
#include "features/travel/domain/travel_repository.h"
#include "features/travel/ui/travel_formatters.h"
#include "features/travel/ui/travel_parts.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

const QString loadingGuidance = u"جزئیات آمادگی سفر در حال به‌روزرسانی است."_s;
const QString checkingReadiness = u"در حال بررسی…"_s;

// Shared by the four watches. An error is reported and nothing else changes: a watch that fails
// before its first list leaves its loaded flag false, so the card stays in its loading form.
void reportWatchError(std::exception_ptr error)
{
    reportError(error);
}

} // namespace

TodayTravelSection::TodayTravelSection(TodayTravelSectionInputs inputs, QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs))
{
    setObjectName(u"todayTravelSection"_s);
    _holder = new QVBoxLayout(this);
    _holder->setContentsMargins(0, 0, 0, 16);
    // Hidden until rebuild() has a trip to show; without a trips stream nothing below runs and the
    // widget stays hidden.
    hide();
    // The callback holds a guarded pointer, which turns null when the widget is destroyed, instead
    // of a bare this.
    const QPointer<TodayTravelSection> self(this);
    if (_inputs.trips) {
        _tripsSubscription = _inputs.trips->listen([self](const QList<Trip> &trips) {
            if (self)
                self->setTrips(trips);
        });
        // The stream may have delivered before this widget existed, so its latest list is used at
        // once. With no list yet, an empty one takes the same path and leaves the section hidden.
        setTrips(_inputs.trips->latest().value_or(QList<Trip>{}));
    }
}

TodayTravelSection::~TodayTravelSection() = default;

DateTime TodayTravelSection::now() const
{
    return _inputs.clock ? _inputs.clock->now() : SystemClockService::shared()->now();
}

// Filters, sorts and takes the head. With today the 10th and planned trips starting on the 10th,
// 11th and 14th, priority considers the first two and returns the one of the 10th, while standard
// returns the one of the 14th.
std::optional<Trip> TodayTravelSection::selectTrip(const QList<Trip> &trips, TodayTravelPlacement placement,
                                                   const DateTime &now)
{
    QList<Trip> kept;
    for (const Trip &trip : trips) {
        // Cancelled and finished trips are dropped for both placements.
        if (trip.status == TripStatus::cancelled || trip.isPastAt(now))
            continue;
        const int days = trip.daysUntilStart(now);
        const bool soon = days == 0 || days == 1;
        // Comparing the two booleans serves both placements in one test: a near trip is kept for
        // priority, any other for standard, so a remaining trip belongs to exactly one of them.
        if (soon == (placement == TodayTravelPlacement::priority))
            kept.append(trip);
    }
    // A trip under way comes first, then the earlier start, then the earlier creation. The stable
    // sort leaves full ties in the order they arrived, so the choice does not jump between equal
    // trips.
    std::stable_sort(kept.begin(), kept.end(), [&now](const Trip &a, const Trip &b) {
        const bool aActive = a.isActiveAt(now);
        const bool bActive = b.isActiveAt(now);
        if (aActive != bActive)
            return aActive;
        if (a.startDate != b.startDate)
            return a.startDate.isBefore(b.startDate);
        return a.createdAt.isBefore(b.createdAt);
    });
    if (kept.isEmpty())
        return std::nullopt;
    return kept.first();
}

// Only a count of exactly 1 gives the "tomorrow" wording; every other value reads as today. It
// therefore suits trips chosen for the priority placement, where the count is 0 or 1.
QString TodayTravelSection::priorityHeadline(const Trip &trip, const DateTime &now)
{
    if (trip.daysUntilStart(now) == 1)
        return u"فردا راهی "_s + trip.destination + u" می‌شی ✈️"_s;
    return u"امروز روز سفره ✈️"_s;
}

QString TodayTravelSection::standardLabel(const Trip &trip, const DateTime &now)
{
    if (trip.isActiveAt(now))
        return TravelFormatters::tripDayOf(trip, now);
    // The clamp keeps a negative count from reaching the text: -2 shows as 0 days left.
    return StringX::persianNumber(std::clamp(trip.daysUntilStart(now), 0, 99999)) + u" روز مانده"_s;
}

// The order of the tests is the order of importance: loading hides everything else, then missing
// essentials, then the tip, then a calm default. With 2 essentials missing and a tip at hand, the
// line names the 2 items. The result is never empty.
QString TodayTravelSection::guidanceLine(int missingEssentials, const std::optional<QString> &guidance, bool loading)
{
    if (loading)
        return loadingGuidance;
    if (missingEssentials >= 1)
        return StringX::persianNumber(missingEssentials) + u" وسیله ضروری هنوز باقی مانده"_s;
    if (guidance && !guidance->isEmpty())
        return *guidance;
    return u"فعلاً مورد فوری‌ای برای این سفر نیست."_s;
}

std::optional<QString> TodayTravelSection::chosenTripId() const
{
    return _trip ? std::optional<QString>(_trip->id) : std::nullopt;
}

// The text written by the last rebuild(), empty while there is no trip; the two getters below work
// the same way.
QString TodayTravelSection::readinessText() const
{
    return _readiness;
}

QString TodayTravelSection::guidanceText() const
{
    return _guidance;
}

QString TodayTravelSection::headlineText() const
{
    return _headline;
}

// The choice of trip is made here, when a list arrives. A rebuild started by one of the watches
// redraws the trip already chosen.
void TodayTravelSection::setTrips(const QList<Trip> &trips)
{
    choose(selectTrip(trips, _inputs.placement, now()));
}

void TodayTravelSection::choose(std::optional<Trip> trip)
{
    // Worked out before the move below, which replaces _trip and empties the argument. A trip with
    // the same id keeps its watches and loaded lists, so an edited title redraws the card without
    // going back to the loading form.
    const bool sameTrip = trip && _trip && trip->id == _trip->id;
    _trip = std::move(trip);
    // With no trip the watches stop. The stored lists may stay, because the next trip cannot count
    // as the same one and subscribe() clears them.
    if (!_trip) {
        _checklistWatch.cancel();
        _itineraryWatch.cancel();
        _expensesWatch.cancel();
        _reservationsWatch.cancel();
        rebuild();
        return;
    }
    if (!sameTrip)
        subscribe();
    rebuild();
}

// Moves the four watches to the current trip. The old lists and flags are reset before the new
// watches start; resetting afterwards would wipe lists that were already delivered inside the
// calls.
void TodayTravelSection::subscribe()
{
    _checklistWatch.cancel();
    _itineraryWatch.cancel();
    _expensesWatch.cancel();
    _reservationsWatch.cancel();
    _checklist.clear();
    _itinerary.clear();
    _expenses.clear();
    _reservations.clear();
    _checklistLoaded = _itineraryLoaded = _expensesLoaded = _reservationsLoaded = false;
    // Without a repository the flags stay false, so the card keeps its loading form.
    if (!_inputs.travelRepository || !_trip)
        return;
    const QPointer<TodayTravelSection> self(this);
    const QString id = _trip->id;
    TravelRepository &repository = *_inputs.travelRepository;
    // Each watch delivers its first list inside the call; the card is built once after all four.
    _checklistWatch = repository.watchChecklistItems(
        id,
        [self, id](const QList<TravelChecklistItem> &items) {
            // Drops a delivery meant for a trip that is no longer the chosen one; otherwise its
            // items would be counted for the new trip. The other three callbacks keep the same
            // rule.
            if (!self || !self->_trip || self->_trip->id != id)
                return;
            self->_checklist = items;
            // The flag and not the size of the list marks the arrival, so an empty checklist also
            // counts as loaded.
            self->_checklistLoaded = true;
            self->rebuild();
        },
        reportWatchError);
    _itineraryWatch = repository.watchItineraryItems(
        id,
        [self, id](const QList<TravelItineraryItem> &items) {
            if (!self || !self->_trip || self->_trip->id != id)
                return;
            self->_itinerary = items;
            self->_itineraryLoaded = true;
            self->rebuild();
        },
        reportWatchError);
    _expensesWatch = repository.watchExpenses(
        id,
        [self, id](const QList<TravelExpense> &items) {
            if (!self || !self->_trip || self->_trip->id != id)
                return;
            self->_expenses = items;
            self->_expensesLoaded = true;
            self->rebuild();
        },
        reportWatchError);
    _reservationsWatch = repository.watchReservations(
        id,
        [self, id](const QList<TravelReservation> &items) {
            if (!self || !self->_trip || self->_trip->id != id)
                return;
            self->_reservations = items;
            self->_reservationsLoaded = true;
            self->rebuild();
        },
        reportWatchError);
}

// Builds the card anew from the current members instead of updating it in place. What must outlive
// a card, such as the last guidance line, is therefore kept in members.
void TodayTravelSection::rebuild()
{
    if (_card) {
        // deleteLater() waits for the event loop, which matters when the call comes from within
        // the old card's own event handling. Hiding it first keeps two cards from showing
        // together.
        _card->hide();
        _card->deleteLater();
        _card = nullptr;
    }
    // The switcher lives inside the card being discarded, so the pointer has to go with it.
    _guidanceSwitch = nullptr;
    if (!_trip) {
        // Forgetting the shown line makes the next card start without a fade.
        _shownGuidance.reset();
        _readiness.clear();
        _guidance.clear();
        _headline.clear();
        hide();
        return;
    }
    const Trip trip = *_trip;
    const DateTime at = now();
    const bool loaded = isLoaded();
    std::optional<TravelReadiness> readiness;
    int missing = 0;
    std::optional<QString> guidance;
    // Nothing is calculated from partial lists. From here on, a readiness without a value means
    // "still loading" for the texts, the bar and the guidance.
    if (loaded) {
        readiness = TravelReadinessCalculator().calculate(_checklist, _expenses, _itinerary, _reservations, trip);
        for (const TravelChecklistItem &item : _checklist) {
            // Of five items with three required and one of those packed, this counts 2; optional
            // items never count.
            if (item.isRequired && !item.isPacked)
                ++missing;
        }
        guidance =
            TravelContextualTipBuilder().build(_checklist, _expenses, _itinerary, at, _reservations, trip).message;
    }
    const bool priority = _inputs.placement == TodayTravelPlacement::priority;
    const bool active = trip.isActiveAt(at);
    _readiness = readiness ? TravelFormatters::percent(readiness->percentage()) : checkingReadiness;
    _headline = priority ? priorityHeadline(trip, at) : standardLabel(trip, at);
    // The prominent card has a line even while loading. The compact one gets an empty text until
    // readiness is known, and addGuidance() then adds no line.
    _guidance = priority || readiness ? guidanceLine(missing, guidance, !readiness) : QString();

    const QPointer<TodayTravelSection> self(this);
    // The id is copied into the callback, so a tap opens the trip this card was drawn for.
    auto openTrip = [self, id = trip.id] {
        if (self && self->_inputs.onOpenTrip)
            self->_inputs.onOpenTrip(id);
    };
    auto openList = [self] {
        if (self && self->_inputs.onOpenTravel)
            self->_inputs.onOpenTravel();
    };

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(priority ? 12 : 8);
    column->addLayout(headerRow(trip, priority, active, openList));
    addReadiness(column, readiness, priority);
    // No value stands for "not counted yet", which addGuidance() must tell apart from a real count
    // of 0.
    addGuidance(column, trip.id, readiness ? std::optional<int>(missing) : std::nullopt, priority);
    if (priority) {
        auto *review = new SecondaryButton(u"بررسی سفر"_s, openTrip);
        review->setObjectName(u"todayTravelReview"_s);
        review->setIconName(u"chevron_left_rounded"_s);
        review->setFullWidth(false);
        column->addWidget(review, 0, Qt::AlignTrailing);
    }

    auto *card = new AppCard(body);
    card->setObjectName(u"today-"_s + (priority ? u"priority"_s : u"standard"_s) + u"-"_s + trip.id);
    card->setVariant(AppCardVariant::glass);
    card->setRadius(22);
    card->setPadding(16);
    card->setSemanticsLabel(priority ? _headline + u"، "_s + trip.title
                                     : trip.title + u"، "_s + trip.destination + u"، "_s + _headline);
    // A tap on the card does the same as the review button, which only the prominent layout has.
    card->setOnTap(openTrip);
    _card = new TravelEntrance(card);
    _holder->addWidget(_card);
    show();
}

// Reads _headline, so rebuild() must have set it. The prominent layout leads with it; the compact
// one puts it last, after the destination.
QLayout *TodayTravelSection::headerRow(const Trip &trip, bool priority, bool active,
                                       const std::function<void()> &openList)
{
    const AppColorScheme &scheme = schemeOf(this);
    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    auto *tile = new QWidget;
    tile->setFixedSize(priority ? 52 : 44, priority ? 52 : 44);
    tile->setStyleSheet(
        u"background: %1; border-radius: 14px;"_s.arg(primaryContainerColor(this).name(QColor::HexArgb)));
    auto *tileLayout = new QVBoxLayout(tile);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    // Priority is tested first, so a trip that starts today has the luggage icon even when it is
    // already active.
    const QString tileIcon = priority ? u"luggage_rounded"_s : active ? u"explore_outlined"_s : u"flight_rounded"_s;
    tileLayout->addWidget(new AppIconView(tileIcon, priority ? 28 : 24), 0, Qt::AlignCenter);
    top->addWidget(tile, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    if (priority) {
        auto *headline = appBoldText(_headline, TypeRole::titleMedium);
        headline->setObjectName(u"todayTravelHeadline"_s);
        headline->setWordWrap(true);
        headline->setMaxLines(2);
        texts->addWidget(headline);
        auto *line = new AppText(trip.title + u" • "_s + TravelFormatters::dateRange(trip), TypeRole::bodySmall);
        line->setMuted(true);
        line->setMaxLines(1);
        texts->addWidget(line);
    } else {
        auto *caption = new AppText(active ? u"سفر در جریان"_s : u"سفر پیش رو"_s, TypeRole::labelMedium);
        caption->setColor(scheme.primary);
        texts->addWidget(caption);
        auto *title = appBoldText(trip.title, TypeRole::titleSmall);
        title->setMaxLines(1);
        texts->addWidget(title);
        auto *line = new AppText(trip.destination + u" • "_s + _headline, TypeRole::bodySmall);
        line->setObjectName(u"todayTravelLabel"_s);
        line->setMuted(true);
        line->setMaxLines(1);
        texts->addWidget(line);
    }
    top->addLayout(texts, 1);
    auto *all = new AppIconButton(u"chevron_left_rounded"_s, u"همه سفرها"_s, openList);
    all->setObjectName(u"todayTravelAll"_s);
    top->addWidget(all, 0, Qt::AlignTop);
    return top;
}

void TodayTravelSection::addReadiness(QVBoxLayout *column, const std::optional<TravelReadiness> &readiness,
                                      bool priority)
{
    const AppColorScheme &scheme = schemeOf(this);
    auto *readinessRow = new QHBoxLayout;
    readinessRow->addWidget(new AppText(u"آمادگی سفر"_s, TypeRole::labelLarge));
    readinessRow->addStretch(1);
    auto *percent = appBoldText(_readiness, TypeRole::labelLarge);
    percent->setObjectName(u"todayTravelReadiness"_s);
    percent->setColor(scheme.primary);
    readinessRow->addWidget(percent);
    column->addLayout(readinessRow);
    const int thickness = priority ? 7 : 6;
    // While readiness is unknown the bar is indeterminate and gets no value, so loading does not
    // look like a trip with nothing prepared.
    AppLinearProgress *bar = readiness ? new AppLinearProgress(thickness) : AppLinearProgress::indeterminate(thickness);
    if (readiness)
        bar->setProgress(readiness->score);
    column->addWidget(bar);
}

// A change of the guidance text or of the count cross-fades from the line shown before.
void TodayTravelSection::addGuidance(QVBoxLayout *column, const QString &tripId, std::optional<int> missing,
                                     bool priority)
{
    const bool box = missing && *missing >= 1;
    // The key tells whether the line has changed. With 2 items missing it is "2-" plus the text;
    // while loading it is a fixed word. An equal key on the next rebuild puts the line in place
    // without a fade.
    const QString guidanceKey = _guidance.isEmpty() ? QString()
                                : missing           ? QString::number(*missing) + u"-"_s + _guidance
                                                    : u"loading"_s;
    if (!_guidance.isEmpty()) {
        auto *guidanceSwitch = new AppCrossFadeStack;
        guidanceSwitch->setObjectName(u"todayTravelGuidanceSwitch"_s);
        QWidget *entering = guidanceRow(_guidance, box, priority);
        const std::chrono::milliseconds fade = AppMotionPolicy::effectiveDuration(this, std::chrono::milliseconds(190));
        // A fade needs an earlier line of the same trip, a different key and a duration above
        // zero. Going from the loading line to the first real one fades; switching to another trip
        // does not.
        if (_shownGuidance && _shownGuidance->tripId == tripId && _shownGuidance->key != guidanceKey
            && fade.count() > 0) {
            // The old line's widget went with the old card, so a copy is made from the saved text
            // and box flag and placed first, to give the fade something to start from.
            guidanceSwitch->replace(guidanceRow(_shownGuidance->text, _shownGuidance->box, priority));
            AppCrossFadeStack::Transition transition;
            transition.duration = fade;
            transition.enterCurve = AppMotionCurves::standard();
            transition.leaveCurve = AppMotionCurves::standard();
            guidanceSwitch->switchTo(entering, transition);
        } else {
            guidanceSwitch->replace(entering);
        }
        column->addWidget(guidanceSwitch);
        _guidanceSwitch = guidanceSwitch;
        // Saved for the comparison in the next rebuild.
        _shownGuidance = ShownGuidance{tripId, guidanceKey, _guidance, box};
    } else {
        _guidanceSwitch = nullptr;
        _shownGuidance.reset();
    }
}

// Draws both the entering line and the copy of the leaving one. The box flag selects the packing
// icon and its colour, and the compact layout cuts the text to one line.
QWidget *TodayTravelSection::guidanceRow(const QString &text, bool box, bool priority) const
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto *icon = new AppIconView(box ? u"inventory_2_rounded"_s : u"auto_awesome_rounded"_s, priority ? 19 : 17);
    if (box)
        icon->setColor(schemeOf(this).tertiary);
    layout->addWidget(icon, 0, Qt::AlignTop);
    auto *line = appWrappedText(text, TypeRole::bodyMedium);
    line->setObjectName(u"todayTravelGuidance"_s);
    line->setMaxLines(priority ? 2 : 1);
    layout->addWidget(line, 1);
    return row;
}

QWidget *createTodayTravelSection(const TodayTravelSectionInputs &inputs, QWidget *parent)
{
    return new TodayTravelSection(inputs, parent);
}

void addTravelTodaySections(TodaySections &sections)
{
    // The stream made by start is held as a shared_ptr<void>, and build gets it back by naming its
    // type, so that type must match what watchTrips() returns. Without a repository start yields
    // null and build adds no card.
    sections.add({.featureId = u"travel"_s,
                  .order = 10,
                  .slot = TodaySlot::lead,
                  .id = u"today-travel"_s,
                  .start = [](const TodayContext &today) -> std::shared_ptr<void> {
                      std::shared_ptr<TravelRepository> travel = today.get<TravelRepository>();
                      return travel ? travel->watchTrips() : nullptr;
                  },
                  .build = [](const TodayContext &today) -> QWidget * {
                      TodayTravelSectionInputs travel;
                      travel.trips = today.startedAs<TravelTripsStream>();
                      travel.travelRepository = today.get<TravelRepository>();
                      if (!travel.trips || !travel.travelRepository)
                          return nullptr;
                      travel.onOpenTrip = today.moves.value(u"trip"_s);
                      travel.onOpenTravel = today.opens(u"/life/travel"_s);
                      travel.placement = TodayTravelPlacement::priority;
                      travel.clock = today.clock;
                      return createTodayTravelSection(travel);
                  }});
    // The shortcut needs neither trips nor a repository, so it has no start step and its build
    // returns a widget without conditions.
    sections.add({.featureId = u"travel"_s,
                  .order = 80,
                  .id = u"today:travel"_s,
                  .build = [](const TodayContext &today) -> QWidget * {
                      return new CapabilityShortcutCard(
                          u"luggage_rounded"_s, u"سفر"_s,
                          u"سفرها، برنامه مسیر و چک‌لیست‌ها"_s,
                          today.opens(u"/life/travel"_s));
                  }});
}

} // namespace vevuvi
