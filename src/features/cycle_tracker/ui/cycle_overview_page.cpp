/*
 * Lays out the selected day of the cycle tracker as a column of cards and builds that column anew
 * when the machine reports a change. A pass copies the machine's state, reduces it to flags and
 * dates in a CycleOverviewView, and picks the cards from those: pregnancy, a hormonal day, or
 * neither. Taps go back as events to the machine or as calls to the openers in the inputs. Two
 * widgets outlive a pass: the ring card, moved from the old body to the new, and the floating
 * button, a child of the host page that is placed again when the host resizes.
 */
#include "features/cycle_tracker/ui/cycle_overview_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/guide/app_guide_anchor.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/clock_service.h"
#include "features/cycle_tracker/domain/cycle_day.h"
#include "features/cycle_tracker/domain/cycle_use_cases.h"
#include "features/cycle_tracker/ui/cycle_overview_cards.h"
#include "features/cycle_tracker/ui/cycle_pill_today_card.h"
#include "features/cycle_tracker/ui/cycle_prediction_cards.h"
#include "features/cycle_tracker/ui/cycle_ring.h"
#include "features/cycle_tracker/ui/cycle_week_strip.h"

#include <QEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

const QString CycleOverviewPage::observedPeriodLine =
    u"خونریزی ثبت‌شده از داده واقعی خودت نمایش داده می‌شه."_s;
const QString CycleOverviewPage::calendarOnlyLine =
    u"تارنل برای فازهای غیرقاعدگی از روی تقویم برچسب قطعی نمی‌سازه؛ بازه باروری و تخمک‌گذاری احتمالی جداگانه و با "
    u"عدم‌قطعیت نمایش داده می‌شن."_s;
const QString CycleOverviewPage::fullLogLabel = u"ثبت‌های بیشتر و ویرایش کامل"_s;

namespace {

// The gap between the floating button and the host's edges, used both sideways and at the bottom.
constexpr int floatingMargin = 20;

using CycleOpener = std::function<void(const CycleTrackingState &)>;

// A tap that opens with the state it was laid out from; none without an opener.
std::function<void()> openerFor(const CycleOpener &open, const CycleTrackingState &state)
{
    // Tested here because a lambda around an empty opener would itself count as callable, and the
    // tap would then throw std::bad_function_call.
    if (!open)
        return {};
    // Both are captured by value: the tap may come long after render() has returned and its local
    // state is gone.
    return [open, state] { open(state); };
}

} // namespace

// Turns the state into what render() needs. Missing settings, profile or dates get defaults here,
// so the layout code reads the view without checking for them again.
CycleOverviewView CycleOverviewView::of(const CycleTrackingState &state, const DateTime &now)
{
    CycleOverviewView view;
    if (state.settings)
        view.settings = *state.settings;
    else
        view.settings = CycleSettings(state.userId.isEmpty() ? u"local-user"_s : state.userId);
    view.mode = state.profile ? state.profile->mode() : CycleTrackingMode::cycleTracking;
    // Both dates are cut to calendar days, so the time of day in `now` can't affect the comparison
    // below.
    view.selectedDate = calendarDay(state.selectedDate.value_or(now));
    view.today = calendarDay(state.today.value_or(now));
    view.calendar = view.settings.calendarSystem() == CycleCalendarSystem::persian ? DateCalendarSystem::persian
                                                                                   : DateCalendarSystem::gregorian;
    view.observed = CycleObservedStatusResolver().resolve(state.cycles, view.selectedDate, state.visibleLogs);
    // Signed distance from today: tomorrow gives 1 and counts as future, yesterday gives -1 and is
    // neither today nor future.
    const qint64 offset = calendarDaysBetween(view.today, view.selectedDate);
    view.isToday = offset == 0;
    view.isFuture = offset > 0;
    const auto &plan = view.settings.pillPlan();
    // Judged on the selected day, not today, so moving to a day outside the pill plan brings the
    // ring and prediction cards back.
    view.hormonal = plan && plan->activeOn(view.selectedDate);
    const CycleBleedingContext context =
        view.hormonal ? CycleBleedingContext::hormonalRegimen : CycleBleedingContext::naturalCycle;
    // An open period counts only if no later cycle has started and it was recorded in the same
    // context. One left open under naturalCycle, for example, doesn't set the flag on a day when
    // the pill plan is active.
    for (const MenstrualCycle &cycle : state.cycles) {
        if (cycle.periodEndStatus() == PeriodEndStatus::ongoing && !cycle.nextCycleStartDate()
            && cycle.bleedingContext() == context) {
            view.ongoingPeriod = true;
            break;
        }
    }
    view.pregnancy = view.mode == CycleTrackingMode::pregnancy;
    view.busy = state.isBusy();
    return view;
}

CycleOverviewPage::CycleOverviewPage(Inputs inputs, QWidget *floatingHost, QWidget *parent)
    : QWidget(parent), _in(std::move(inputs)), _host(floatingHost)
{
    setObjectName(u"CycleOverviewPage"_s);
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    if (_host)
        _host->installEventFilter(this);
    // Using the page as context object ends the connection with the page, so the captured `this`
    // can't outlive it.
    if (_in.machine)
        connect(_in.machine.get(), &StateMachineBase::changed, this, [this] { render(); });
    // The first layout is made here, since the signal only brings later changes.
    render();
}

CycleOverviewPage::~CycleOverviewPage()
{
    if (_host)
        _host->removeEventFilter(this);
    // The button is a child of the host, so destroying the page wouldn't remove it. If the host
    // went first, the QPointer is already null and the delete does nothing.
    delete _fab.data();
}

AppButton *CycleOverviewPage::floatingButton() const
{
    return _fab.data();
}

void CycleOverviewPage::add(QWidget *item)
{
    // Card factories return null when they have nothing to show, so callers can pass their result
    // straight in. Adding to the layout also hands the item to the body.
    if (item)
        _body->layout()->addWidget(item);
}

QStringList CycleOverviewPage::shownItems() const
{
    QStringList names;
    if (!_body)
        return names;
    for (int i = 0; i < _body->layout()->count(); ++i) {
        QWidget *widget = _body->layout()->itemAt(i)->widget();
        // An anchored card is listed under its own name, not its wrapper's. The spacer at the end
        // of the column has no widget and is skipped.
        if (auto *anchor = qobject_cast<AppGuideAnchor *>(widget))
            widget = anchor->child();
        if (widget)
            names << widget->objectName();
    }
    return names;
}

QWidget *CycleOverviewPage::anchored(const QString &anchorId, QWidget *item) const
{
    if (!_in.guideScope || !item)
        return item;
    return new AppGuideAnchor(anchorId, _in.guideScope, item);
}

// The order matters: rescue the ring card, retire the old body, fill a new one, attach it, and
// only then update the ring and the floating button.
void CycleOverviewPage::render()
{
    // A copy, so every card of this pass is built from the same state.
    const CycleTrackingState state = _in.machine ? _in.machine->state() : CycleTrackingState{};
    const DateTime now = _in.now ? _in.now() : SystemClockService::shared()->now();
    _view = CycleOverviewView::of(state, now);
    const CycleOverviewView &v = _view;

    // The ring card lives on from one state to the next, so that its changes animate.
    if (_ringCard && _body) {
        // The card has to leave the old body before that is deleted, or it would be destroyed with
        // it as its child.
        _body->layout()->removeWidget(_ringCard);
        _ringCard->setParent(this);
    }
    const bool ringNeeded = !v.pregnancy && !v.hormonal;
    // Deleting the card clears its QPointer, which makes the ring accessors return null and a
    // later pass build a new card.
    if (!ringNeeded && _ringCard) {
        delete _ringCard.data();
        _ring = nullptr;
    }
    // The old body goes later: a press may be running in it.
    if (_body) {
        // Taken out of the column and hidden at once, so it takes no room while it waits for the
        // event loop to delete it.
        _column->removeWidget(_body);
        _body->hide();
        _body->deleteLater();
    }
    _body = new QWidget;
    auto *column = new QVBoxLayout(_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    // These two point into the old body and aren't created in pregnancy, so they are cleared
    // first. The week strip needs no reset, as each pass makes one.
    _actions = nullptr;
    _fullLog = nullptr;

    // The callbacks hold the machine weakly: a card doesn't keep it alive, and a tap after it is
    // gone does nothing.
    const std::weak_ptr<CycleTrackingMachine> weak = _in.machine;
    auto send = [weak](CycleTrackingEvent event) {
        if (const auto machine = weak.lock())
            sendToCycleMachine(machine, std::move(event));
    };
    // Capturing by reference is enough because this helper is used only during the pass;
    // openerFor() makes the copy that the tap keeps.
    const auto opener = [&state](const CycleOpener &open) { return openerFor(open, state); };

    add(makeCycleAdvancedModeBanner(v.mode, state.profile ? state.profile->pregnancyStartedOn() : std::nullopt,
                                    state.profile ? state.profile->estimatedDueDate() : std::nullopt, v.calendar));

    if (ringNeeded) {
        if (!_ringCard)
            buildRingCard();
        add(_ringCard);
    }

    add(makeCycleHealthNoticesCard(state.healthNotices));

    if (!v.pregnancy && state.bodyMoodForecast)
        add(makeCycleBodyMoodForecastCard(*state.bodyMoodForecast));

    if (!v.pregnancy && !v.hormonal) {
        // While busy the callbacks are left empty instead of the cards being dropped, so the
        // layout doesn't jump.
        const std::function<void()> predictionSettings =
            v.busy ? std::function<void()>{} : opener(_in.openPredictionSettings);
        add(makeCyclePredictionCard(cyclePredictionCardTexts(v.settings, state.prediction, v.calendar, v.today),
                                    predictionSettings, v.busy ? std::function<void()>{} : opener(_in.openPastPeriod)));
        add(makeCycleFertilityCard(cycleFertilityCardTexts(v.settings, state.prediction, v.selectedDate, v.calendar),
                                   predictionSettings));
    }

    {
        _strip = new CycleWeekStrip([send](const DateTime &day) { send(CycleTrackingDateChanged{day}); });
        CycleWeekStrip::Inputs strip;
        strip.selectedDate = v.selectedDate;
        strip.today = v.today;
        strip.logs = state.visibleLogs;
        strip.calendar = v.calendar;
        strip.prediction = state.prediction;
        // A hormonal day turns both displays off in the strip, whatever the settings say.
        strip.showPredictions = v.settings.showPredictions() && !v.hormonal;
        strip.showFertility = v.settings.showEstimatedFertileWindow() && !v.hormonal;
        _strip->setInputs(strip);
        auto *stripCard = new AppCard(_strip);
        stripCard->setObjectName(u"cycle-week-card"_s);
        stripCard->setVariant(AppCardVariant::glass);
        stripCard->setPadding(12);
        stripCard->setRadius(14);
        add(stripCard);
    }

    if (!v.pregnancy && v.hormonal) {
        // `hormonal` is true only when a plan exists, so the optional can be dereferenced here.
        const CycleContraceptivePillPlan &plan = *v.settings.pillPlan();
        const CyclePillBleedingForecast forecast =
            CyclePillBleedingForecastEngine().calculate(v.selectedDate, state.cycles, plan);
        CyclePillCardCallbacks pill;
        pill.taken = [send] { send(CyclePillDoseStatusChanged{CyclePillDoseStatus::taken}); };
        pill.skipped = [send] { send(CyclePillDoseStatusChanged{CyclePillDoseStatus::skipped}); };
        pill.snooze = [send] { send(CyclePillDoseSnoozed{10}); };
        pill.editPlan = v.busy ? std::function<void()>{} : opener(_in.openPillSetup);
        add(makeCyclePillTodayCard(
            cyclePillCardView(plan, v.selectedDate, v.today, v.calendar, state.pillDoseSnapshot, forecast, v.busy),
            v.busy, std::move(pill)));
    }

    if (!v.pregnancy) {
        // The day is copied into the callbacks, so a period starts or ends on the day that was on
        // screen.
        const DateTime day = v.selectedDate;
        CycleQuickActionsCard::Callbacks callbacks;
        callbacks.log = opener(_in.openQuickLog);
        callbacks.startPeriod = [send, day] { send(CyclePeriodStartRequested{day}); };
        callbacks.endPeriod = [send, day] { send(CyclePeriodEndRequested{day}); };
        callbacks.pastPeriod = opener(_in.openPastPeriod);
        _actions = new CycleQuickActionsCard({.ongoingPeriod = v.ongoingPeriod,
                                              .hormonal = v.hormonal,
                                              .isToday = v.isToday,
                                              .isFuture = v.isFuture,
                                              .busy = v.busy},
                                             std::move(callbacks));
        add(anchored(u"cycle.quick_actions"_s, _actions));

        add(anchored(u"cycle.summary"_s, makeCycleTodaySummaryCard(state.dayLog)));
        _fullLog = new AppButton(AppButtonVariant::secondary, fullLogLabel,
                                 v.busy || v.isFuture ? std::function<void()>{} : _in.openFullLog);
        _fullLog->setObjectName(u"cycle-open-full-log"_s);
        _fullLog->setIconName(u"note_alt_rounded"_s);
        add(_fullLog);
    }

    const QString userId = state.userId.trimmed();
    // The id is trimmed first, so one made of blanks counts as missing and leaves the partner
    // cards without a tap action.
    auto partner = [&](const std::function<void(const QString &)> &open) -> std::function<void()> {
        if (v.busy || userId.isEmpty() || !open)
            return {};
        return [open, userId] { open(userId); };
    };
    add(makeCyclePartnerSharingEntryCard(partner(_in.openPartnerSharing)));
    add(makeCyclePartnerSupportEntryCard(partner(_in.openPartnerSupport)));
    // Room under the last card for the floating button.
    column->addSpacing(112 - 14);
    _column->addWidget(_body);
    // In a visible parent, Qt shows a newly added child only through a queued call. Showing it now
    // makes it visible before the ring is updated below.
    if (isVisible())
        _body->show();
    if (ringNeeded) {
        // Set once shown: the ring and its line animate from what the last state showed.
        _ring->setStatus(v.observed.cycleDay, v.observed.isObservedPeriodDay);
        // The last argument asks for the large form of the line: it needs both a matching cycle
        // and a day number in it.
        _status->setStatus(v.observed.cycleDay, v.observed.periodDay,
                           v.observed.cycle.has_value() && v.observed.cycleDay.has_value());
        _explanation->setText(v.observed.isObservedPeriodDay ? observedPeriodLine : calendarOnlyLine);
    }

    updateFloatingButton(state);
}

// The floating log button: absent in pregnancy, off while busy or on a future day.
void CycleOverviewPage::updateFloatingButton(const CycleTrackingState &state)
{
    const CycleOverviewView &v = _view;
    const auto opener = [&state](const CycleOpener &open) { return openerFor(open, state); };
    if (v.pregnancy) {
        delete _fab.data();
        _fab = nullptr;
    } else if (_host) {
        // Created once and kept between passes. Label and action are set again each time, so the
        // tap opens with the latest state.
        if (!_fab) {
            _fab = new AppButton(AppButtonVariant::primary, {}, {}, _host);
            _fab->setObjectName(u"cycle-floating-log"_s);
            _fab->setIconName(u"add_rounded"_s);
        }
        _fab->setLabel(v.isToday ? u"ثبت امروز"_s : u"ثبت این روز"_s);
        _fab->setAction(v.busy || v.isFuture ? std::function<void()>{} : opener(_in.openQuickLog));
        _fab->show();
        _fab->raise();
        // Placed after the label is set, because the label decides the button's width.
        placeFloatingButton();
    }
}

// Builds the card without a parent; render() adds it to the body straight after. The explanation
// starts with the calendar line and gets its final text at the end of the same pass.
void CycleOverviewPage::buildRingCard()
{
    auto *card = new QWidget;
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    cardColumn->setSpacing(10);
    _ring = new CycleRing;
    cardColumn->addWidget(_ring, 0, Qt::AlignHCenter);
    _status = new CycleObservedStatusText;
    cardColumn->addWidget(_status);
    _explanation = new AppText(calendarOnlyLine, TypeRole::bodySmall);
    _explanation->setObjectName(u"cycle-ring-explanation"_s);
    _explanation->setAlignment(Qt::AlignHCenter);
    _explanation->setWordWrap(true);
    _explanation->setMuted(true);
    cardColumn->addWidget(_explanation);
    _ringCard = new AppCard(card);
    _ringCard->setObjectName(u"cycle-ring-card"_s);
    _ringCard->setVariant(AppCardVariant::glass);
    _ringCard->setPadding(12);
    _ringCard->setRadius(14);
}

bool CycleOverviewPage::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed and then passed on, so the host still handles its own resize.
    if (watched == _host && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        placeFloatingButton();
    return QWidget::eventFilter(watched, event);
}

void CycleOverviewPage::placeFloatingButton()
{
    // The host may resize while there is no button, as in pregnancy.
    if (!_fab || !_host)
        return;
    _fab->adjustSize();
    const QSize size = _fab->sizeHint();
    // The end corner: the left one in a right-to-left window.
    const int x =
        _host->layoutDirection() == Qt::RightToLeft ? floatingMargin : _host->width() - size.width() - floatingMargin;
    // With a 400 by 800 host and a 120 by 48 button, this gives x = 400 - 120 - 20 = 260 and y =
    // 800 - 48 - 20 = 732; right to left, x is 20.
    _fab->setGeometry(x, _host->height() - size.height() - floatingMargin, size.width(), size.height());
}

} // namespace vevuvi
