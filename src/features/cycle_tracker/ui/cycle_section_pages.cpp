/*
 * Builds the page of each home section: the app bar, the section bar and the section's content,
 * along with the coroutines that open sheets and further pages over it. What the user enters in a
 * sheet goes as an event to the shared CycleTrackingMachine, except for a corrected period, which
 * is returned to the history view. The machine's changed signal then leads to render(), which
 * updates the busy state and the today subtitle. Since a sheet can outlast the page or the
 * machine, most openers hold the page through a QPointer, the machine through a weak_ptr and the
 * state as a copy.
 */
#include "features/cycle_tracker/ui/cycle_section_pages.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/guide/app_guide_anchor.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/cycle_tracker/ui/cycle_calendar_page.h"
#include "features/cycle_tracker/ui/cycle_history_page.h"
#include "features/cycle_tracker/ui/cycle_insights_page.h"
#include "features/cycle_tracker/ui/cycle_log_page.h"
#include "features/cycle_tracker/ui/cycle_message_presenter.h"
#include "features/cycle_tracker/ui/cycle_overview_page.h"
#include "features/cycle_tracker/ui/cycle_owner_home_page.h"
#include "features/cycle_tracker/ui/cycle_pill_setup_sheet.h"
#include "features/cycle_tracker/ui/cycle_quick_log_sheet.h"
#include "features/cycle_tracker/ui/cycle_settings_page.h"
#include "features/cycle_tracker/ui/cycle_sheets.h"

#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

const QString CycleSectionPage::todaySubtitle = u"نمای آرام امروز"_s;
const QString CycleSectionPage::changeExperienceLabel = u"نوع استفاده"_s;
const QString CycleSectionPage::trackingSettingsLabel = u"تنظیم ثبت‌ها"_s;
const QString CycleSectionPage::settingsLabel = u"تنظیمات پریود"_s;
const QString CycleSectionPage::predictionSettingsLabel = u"تنظیم پیش‌بینی"_s;
const QString CycleSectionPage::notReadyText = u"این بخش هنوز آماده نیست."_s;

namespace {

QString titleOf(CycleSection section)
{
    switch (section) {
    case CycleSection::today:
        return u"پریود"_s;
    case CycleSection::calendar:
        return u"تقویم پریود"_s;
    case CycleSection::insights:
        return u"تحلیل پریود"_s;
    case CycleSection::history:
        return u"تاریخچه پریود"_s;
    }
    return {};
}

// Today has no fixed subtitle because its text depends on the selected date; appBarFor() takes it
// from todaySubtitleFor() instead.
std::optional<QString> fixedSubtitleOf(CycleSection section)
{
    switch (section) {
    case CycleSection::today:
        return std::nullopt;
    case CycleSection::calendar:
        return u"ثبت واقعی و پیش‌بینی، جدا از هم"_s;
    case CycleSection::insights:
        return u"الگوهای ثبت‌شده‌ی خود شما"_s;
    case CycleSection::history:
        return u"ثبت‌های گذشته، مرتب و قابل مرور"_s;
    }
    return std::nullopt;
}

std::optional<QString> barIconOf(CycleSection section)
{
    switch (section) {
    case CycleSection::today:
        return std::nullopt;
    case CycleSection::calendar:
        return u"calendar_month_rounded"_s;
    case CycleSection::insights:
        return u"insights_rounded"_s;
    case CycleSection::history:
        return u"history_rounded"_s;
    }
    return std::nullopt;
}

QString todaySubtitleFor(const CycleTrackingState &state)
{
    // The general subtitle stands for today itself and for a state where either date is unknown.
    // Once another day is selected, that day's date takes its place.
    if (!state.selectedDate || !state.today || *state.selectedDate == *state.today)
        return CycleSectionPage::todaySubtitle;
    // The Persian calendar is also the choice when no settings are loaded.
    const DateCalendarSystem calendar =
        state.settings && state.settings->calendarSystem() == CycleCalendarSystem::gregorian
            ? DateCalendarSystem::gregorian
            : DateCalendarSystem::persian;
    // This runs from render() on each change of the machine, so a date that cannot be formatted
    // falls back to the general subtitle instead of letting an exception out of the signal
    // handler.
    try {
        return DateFormatter::format(*state.selectedDate, calendar);
    } catch (...) {
        return CycleSectionPage::todaySubtitle;
    }
}

// Runs while the page's base class is still being constructed, so the buttons cannot be handed the
// page and look for it when clicked. `state` is null without a machine, and `change` is null when
// there is nothing to switch.
CompactPageAppBar *appBarFor(CycleSection section, const CycleTrackingState *state, AppIconButton *change)
{
    CompactPageAppBarOptions options;
    options.subtitle = section == CycleSection::today
                           ? std::optional<QString>(state ? todaySubtitleFor(*state) : CycleSectionPage::todaySubtitle)
                           : fixedSubtitleOf(section);
    options.icon = barIconOf(section);
    if (section == CycleSection::today) {
        // The tracked fields' sheet, opened by the page that holds the bar.
        auto holder = std::make_shared<QPointer<AppIconButton>>();
        // The callback needs the button it belongs to, which does not exist until the constructor
        // returns. The shared holder is therefore filled afterwards, and its QPointer turns null
        // when the button is destroyed. The walk up the parents ends at the section page; if there
        // is none, the click does nothing.
        auto *tune = new AppIconButton(u"tune_rounded"_s, CycleSectionPage::trackingSettingsLabel, [holder] {
            for (QWidget *up = *holder; up; up = up->parentWidget()) {
                if (auto *page = qobject_cast<CycleSectionPage *>(up)) {
                    page->openTrackingSettings();
                    return;
                }
            }
        });
        tune->setObjectName(u"cycle-open-tracking-settings"_s);
        *holder = tune;
        auto settingsHolder = std::make_shared<QPointer<AppIconButton>>();
        auto *settings = new AppIconButton(u"settings_rounded"_s, CycleSectionPage::settingsLabel, [settingsHolder] {
            for (QWidget *up = *settingsHolder; up; up = up->parentWidget()) {
                if (auto *page = qobject_cast<CycleSectionPage *>(up)) {
                    page->openSettings();
                    return;
                }
            }
        });
        settings->setObjectName(u"cycle-open-settings"_s);
        *settingsHolder = settings;
        options.actions = {tune, settings};
    }
    if (section == CycleSection::calendar) {
        auto holder = std::make_shared<QPointer<AppIconButton>>();
        auto *tune = new AppIconButton(u"tune_rounded"_s, CycleSectionPage::predictionSettingsLabel, [holder] {
            for (QWidget *up = *holder; up; up = up->parentWidget()) {
                if (auto *page = qobject_cast<CycleSectionPage *>(up)) {
                    page->openPredictionSettings();
                    return;
                }
            }
        });
        tune->setObjectName(u"cycle-open-prediction-settings"_s);
        *holder = tune;
        options.actions = {tune};
    }
    // Appended after the section's own actions, so on today the order is tracking settings,
    // settings, change.
    if (change)
        options.actions.append(change);
    if (section == CycleSection::today)
        options.helpTopicId = u"topic.cycle"_s;
    return new CompactPageAppBar(titleOf(section), options);
}

// The quick log of the state's day over `context`; its input goes to the machine.
QCoro::Task<void> openCycleQuickLogOn(QPointer<QWidget> context, std::weak_ptr<CycleTrackingMachine> weak,
                                      CycleTrackingState state)
{
    // The context may be destroyed before the coroutine gets to run, so it is tested before a
    // sheet is placed over it.
    if (!context)
        co_return;
    // Before any settings are stored, the sheet works on defaults for the state's user, or for
    // "local-user" when the user id is empty.
    const CycleSettings settings =
        state.settings.value_or(CycleSettings(state.userId.isEmpty() ? u"local-user"_s : state.userId));
    // Named first: g++ 12 destroys a temporary written inside a co_await expression twice.
    std::function<void(CycleDayInput)> submit = [weak](CycleDayInput input) {
        if (const auto machine = weak.lock())
            sendToCycleMachine(machine, CycleDayTrackingSubmitted{std::move(input)});
    };
    QCoro::Task<void> shown =
        CycleQuickLogSheet::open(context, settings, state.dayLog, state.medicationOptions, std::move(submit));
    // Waiting here keeps the coroutine's copies of the state and settings alive for as long as the
    // sheet's task runs.
    co_await std::move(shown);
}

// Gives each sheet settings to start from, even when the state has none yet.
CycleSettings settingsOf(const CycleTrackingState &state)
{
    return state.settings.value_or(CycleSettings(state.userId.isEmpty() ? u"local-user"_s : state.userId));
}

// A past period over `context`; a range that comes back is recorded.
QCoro::Task<void> openCyclePastPeriodOn(QPointer<QWidget> context, std::weak_ptr<CycleTrackingMachine> weak,
                                        CycleTrackingState state)
{
    if (!context)
        co_return;
    // The state's own today comes first, so the sheet agrees with the rest of the page; the clock
    // is used only when the state has none.
    const DateTime today = state.today.value_or(SystemClockService::shared()->now());
    QCoro::Task<std::optional<PastPeriodRange>> shown = PastPeriodSheet::open(
        context, settingsOf(state).calendarSystem(), std::nullopt, std::nullopt, PastPeriodSheet::recordTexts(), today);
    const std::optional<PastPeriodRange> range = co_await std::move(shown);
    // Tested again because the page may have been destroyed while the sheet was open. An empty
    // result means no range was given, and nothing is sent.
    if (!range || !context)
        co_return;
    if (const auto machine = weak.lock())
        sendToCycleMachine(machine, CyclePastPeriodSubmitted{range->start, range->end});
}

QCoro::Task<void> openCycleTrackingSettingsOn(QPointer<QWidget> context, std::weak_ptr<CycleTrackingMachine> weak,
                                              CycleTrackingState state)
{
    if (!context)
        co_return;
    // The chosen fields arrive through this callback and not as the task's result, so the machine
    // is locked when they are submitted and not when the sheet opens.
    std::function<void(QList<CycleTrackingField>)> submit = [weak](QList<CycleTrackingField> fields) {
        if (const auto machine = weak.lock())
            sendToCycleMachine(machine, CycleTrackingFieldsChanged{std::move(fields)});
    };
    QCoro::Task<void> shown = CycleTrackingSettingsSheet::open(context, settingsOf(state), std::move(submit));
    co_await std::move(shown);
}

QCoro::Task<void> openCyclePredictionSettingsOn(QPointer<QWidget> context, std::weak_ptr<CycleTrackingMachine> weak,
                                                CycleTrackingState state)
{
    if (!context)
        co_return;
    // The typical length comes from the profile, not from the settings, and stays empty without a
    // profile.
    const std::optional<int> length = state.profile ? state.profile->typicalCycleLengthDays() : std::nullopt;
    // All three values travel in one event, so the machine gets them as a single change.
    CyclePredictionSettingsSheet::Save save = [weak](bool predictions, bool fertile, std::optional<int> days) {
        if (const auto machine = weak.lock())
            sendToCycleMachine(machine, CyclePredictionSettingsChanged{predictions, fertile, days});
    };
    QCoro::Task<void> shown = CyclePredictionSettingsSheet::open(context, settingsOf(state), length,
                                                                 SystemClockService::shared()->now(), std::move(save));
    co_await std::move(shown);
}

// The pill setup over `context` on the settings' plan; a plan that comes back while the page is
// still there is saved.
QCoro::Task<void> openCyclePillSetupOn(QPointer<QWidget> context, std::weak_ptr<CycleTrackingMachine> weak,
                                       CycleTrackingState state)
{
    if (!context)
        co_return;
    const CycleSettings settings = settingsOf(state);
    // The sheet starts from the saved plan if there is one, and the default start is the state's
    // today or else the clock's.
    CyclePillSetupRequest request{.calendarSystem = settings.calendarSystem(),
                                  .defaultStart = state.today.value_or(SystemClockService::shared()->now()),
                                  .plan = settings.pillPlan(),
                                  .method = settings.fields().contraceptionMethod};
    QCoro::Task<std::optional<CycleContraceptivePillPlan>> shown =
        CyclePillSetupSheet::open(context, std::move(request));
    const std::optional<CycleContraceptivePillPlan> plan = co_await std::move(shown);
    // No plan back means nothing is sent, which leaves the saved plan as it was. A plan is also
    // dropped if the page has gone in the meantime.
    if (!plan || !context)
        co_return;
    if (const auto machine = weak.lock())
        sendToCycleMachine(machine, CyclePillPlanSaved{*plan});
}

// The past-period sheet in its correcting use, on the cycle's recorded dates.
QCoro::Task<std::optional<CycleHistoryView::PeriodRange>>
correctPeriodOn(QWidget *context, CycleCalendarSystem calendarSystem, const MenstrualCycle &cycle)
{
    const PastPeriodSheet::Texts texts{
        .title = u"ویرایش پریود"_s,
        .description =
            u"تاریخ شروع و اگر یادت هست پایان این پریود را اصلاح کن. تاریخچه بعد از ذخیره دوباره مرتب می‌شود."_s,
        .submitLabel = u"ذخیره تغییرات"_s};
    // The dates are copied out before the first suspension, because `cycle` is a reference to the
    // caller's object and may no longer be valid once the sheet closes. Neither it nor `context`
    // is used after the wait.
    const DateTime start = cycle.startDate();
    const std::optional<DateTime> end = cycle.periodEndDate();
    QCoro::Task<std::optional<PastPeriodRange>> shown =
        PastPeriodSheet::open(context, calendarSystem, start, end, texts, SystemClockService::shared()->now());
    const std::optional<PastPeriodRange> range = co_await std::move(shown);
    if (!range)
        co_return std::nullopt;
    // Returned to the history view that was given this function; nothing is sent to the machine
    // here.
    co_return CycleHistoryView::PeriodRange{range->start, range->end};
}

// Pushes the full log on the same machine; its messages are told for 3 seconds meanwhile.
QCoro::Task<void> pushCycleLogPage(QPointer<QWidget> context, std::shared_ptr<CycleTrackingMachine> machine)
{
    AppNavigatorHandle *navigator = context ? AppNavigatorHandle::of(context) : nullptr;
    if (!navigator || !machine)
        co_return;
    // The messages belong to the home page, found among the parents. The pointer is guarded
    // because the home may be destroyed before the log page is popped. Without a home the log page
    // still opens and no message setting changes.
    QPointer<CycleMessagePresenter> messages;
    for (QWidget *up = context; up; up = up->parentWidget()) {
        if (auto *home = qobject_cast<CycleOwnerHomePage *>(up)) {
            messages = home->messages();
            break;
        }
    }
    // Switched on before the push and off after it, so the setting covers the whole time the log
    // page is up.
    if (messages)
        messages->setOverLogPage(true);
    // The builder holds the machine strongly, since the page may be built after this function's
    // caller has let go of it. The openers below get only a weak pointer to it.
    auto route = std::make_unique<AppPageRoute>(
        AppPageRoute::PlainBuilder([machine] {
            // The quick log opens over the log page itself.
            auto holder = std::make_shared<QPointer<QWidget>>();
            const std::weak_ptr<CycleTrackingMachine> weak = machine;
            CycleLogPage::Inputs inputs{.machine = machine};
            inputs.openQuickLog = [holder, weak](const CycleTrackingState &state) {
                if (*holder)
                    spawnReported(openCycleQuickLogOn(*holder, weak, state));
            };
            inputs.openPastPeriod = [holder, weak](const CycleTrackingState &state) {
                if (*holder)
                    spawnReported(openCyclePastPeriodOn(*holder, weak, state));
            };
            inputs.openTrackingSettings = [holder, weak](const CycleTrackingState &state) {
                if (*holder)
                    spawnReported(openCycleTrackingSettingsOn(*holder, weak, state));
            };
            // The openers were made before the page existed, so the holder is filled only now.
            // They read it when used and do nothing once the page is gone.
            auto *page = new CycleLogPage(std::move(inputs));
            *holder = page;
            return static_cast<QWidget *>(page);
        }),
        AppPageRouteOptions{.settings = AppRouteSettings{u"/life/cycle/log"_s, {}}});
    // Resumes when the pushed page is done, so the line that resets the messages must stay after
    // it.
    co_await navigator->push(std::move(route));
    if (messages)
        messages->setOverLogPage(false);
}

} // namespace

// The change button has to go into the app bar, which the base class takes, and also be kept in
// _change. Making it here and delegating lets both use the same pointer. It is made only for today
// and only when there is a callback to run.
CycleSectionPage::CycleSectionPage(CycleSection section, std::shared_ptr<CycleTrackingMachine> machine,
                                   CycleSelectSection select, std::function<void()> onChangeExperience,
                                   AppGuideScope *guideScope, QWidget *parent)
    : CycleSectionPage(section, std::move(machine), std::move(select),
                       section == CycleSection::today && onChangeExperience ? new AppIconButton(
                           u"swap_vert_rounded"_s, changeExperienceLabel, std::move(onChangeExperience))
                                                                            : nullptr,
                       guideScope, parent)
{
}

// The base class is initialised before the members, so `machine` is still filled when its state is
// read for the app bar and is moved into _machine only afterwards.
CycleSectionPage::CycleSectionPage(CycleSection section, std::shared_ptr<CycleTrackingMachine> machine,
                                   CycleSelectSection select, AppIconButton *change, AppGuideScope *guideScope,
                                   QWidget *parent)
    : CyclePageFrame(appBarFor(section, machine ? &machine->state() : nullptr, change), 900, 900, parent),
      _section(section),
      _machine(std::move(machine)),
      _change(change)
{
    // The enum's name completes the object name: the calendar's page is "cycle-section-calendar".
    setObjectName(u"cycle-section-%1"_s.arg(enumName(section)));
    if (_change)
        _change->setObjectName(u"cycle-change-experience"_s);

    CycleSectionBar::Callbacks callbacks = CycleSectionBar::forPage(section, select);
    // The test on callbacks.today also proves that `select` is set, since forPage() leaves the
    // callback empty without one. The replacement below can therefore call `select` unchecked.
    if (section == CycleSection::calendar && callbacks.today) {
        // The calendar's today item selects today before it shows the overview.
        const std::weak_ptr<CycleTrackingMachine> weak = _machine;
        // If the machine is gone or does not know today, the date event is skipped but the section
        // still changes.
        callbacks.today = [weak, select] {
            if (const auto machine = weak.lock()) {
                if (machine->state().today)
                    sendToCycleMachine(machine, CycleTrackingDateChanged{*machine->state().today});
            }
            select(CycleSection::today);
        };
    }
    _bar = new CycleSectionBar(section, std::move(callbacks), this);
    if (section == CycleSection::today && guideScope) {
        // The guide is offered once the overview is first seen; its first step points at the bar.
        _guideTrigger = new AppGuideFirstVisitTrigger(u"cycle"_s, guideScope,
                                                      new AppGuideAnchor(u"cycle.today"_s, guideScope, _bar));
        column()->addWidget(_guideTrigger);
    } else {
        column()->addWidget(_bar);
    }
    if (section == CycleSection::today) {
        column()->addSpacing(14);
        const std::weak_ptr<CycleTrackingMachine> weak = _machine;
        // The openers below are handed to the overview and may run later, so they test this
        // guarded pointer before they touch the page.
        QPointer<CycleSectionPage> self(this);
        CycleOverviewPage::Inputs overview{.machine = _machine, .select = select};
        // The overview passes the state to use, and the coroutine takes it by value, so later
        // changes to the machine do not alter what the sheet was opened with.
        overview.openQuickLog = [self, weak](const CycleTrackingState &state) {
            if (self)
                spawnReported(openCycleQuickLogOn(QPointer<QWidget>(self.data()), weak, state));
        };
        overview.openPastPeriod = [self, weak](const CycleTrackingState &state) {
            if (self)
                spawnReported(openCyclePastPeriodOn(QPointer<QWidget>(self.data()), weak, state));
        };
        overview.openPredictionSettings = [self, weak](const CycleTrackingState &state) {
            if (self)
                spawnReported(openCyclePredictionSettingsOn(QPointer<QWidget>(self.data()), weak, state));
        };
        // Goes through the page's own method, which refuses while the machine is busy and reads
        // the machine's current state; the state passed in is ignored.
        overview.openPillSetup = [self](const CycleTrackingState &) {
            if (self)
                self->openPillSetup();
        };
        overview.guideScope = guideScope;
        // The openers are given after construction: read when the entry is used.
        overview.openPartnerSharing = [self](const QString &) {
            if (self && self->_openSharing)
                self->_openSharing(self);
        };
        overview.openPartnerSupport = [self](const QString &) {
            if (self && self->_openSupport)
                self->_openSupport(self);
        };
        // The lock may yield null, in which case pushCycleLogPage() returns without opening
        // anything.
        overview.openFullLog = [self, weak] {
            if (self)
                spawnReported(pushCycleLogPage(QPointer<QWidget>(self.data()), weak.lock()));
        };
        _overview = new CycleOverviewPage(std::move(overview), this);
        column()->addWidget(_overview);
        column()->addStretch(1);
        // Today connects and renders here because it returns before the shared end of the
        // constructor. With `this` as the context, the connection ends with the page.
        if (_machine)
            connect(_machine.get(), &StateMachineBase::changed, this, [this] { render(); });
        // The machine may already be busy when the page is built, so the first render does not
        // wait for a signal.
        render();
        return;
    }
    // Each of these three views needs a machine; without one the section falls through to the
    // not-ready card.
    if (section == CycleSection::calendar && _machine) {
        column()->addWidget(new CycleCalendarView(_machine, select));
        column()->addStretch(1);
    } else if (section == CycleSection::insights && _machine) {
        column()->addWidget(new CycleInsightsView(_machine, select));
        column()->addStretch(1);
    } else if (section == CycleSection::history && _machine) {
        column()->addWidget(new CycleHistoryView(_machine, select, correctPeriodOn));
        column()->addStretch(1);
    } else {
        addNotReadyCard();
    }

    if (_machine) {
        // Connected before the history asks for its analysis, so a change caused by that request
        // already reaches render().
        connect(_machine.get(), &StateMachineBase::changed, this, [this] { render(); });
        // The insights ask for both analyses themselves.
        if (section == CycleSection::history)
            sendToCycleMachine(_machine, CycleAnalyticsRequested{});
    }
    render();
}

void CycleSectionPage::addNotReadyCard()
{
    auto *note = new AppText(notReadyText, TypeRole::bodyMedium);
    note->setMuted(true);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignHCenter);
    auto *card = new AppCard(note);
    card->setObjectName(u"cycle-section-not-ready"_s);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(12);
    card->setRadius(14);
    column()->addWidget(card);
    // The stretch takes the remaining height and keeps the card at the top.
    column()->addStretch(1);
}

void CycleSectionPage::openTrackingSettings()
{
    // render() disables the button while the machine is busy, but this method is public to its
    // callers as well, so it tests for itself. The state is copied into the coroutine at this
    // moment.
    if (!_machine || _machine->state().isBusy())
        return;
    spawnReported(openCycleTrackingSettingsOn(QPointer<QWidget>(this), _machine, _machine->state()));
}

void CycleSectionPage::openPredictionSettings()
{
    // A missing machine and a busy one are treated alike: no sheet opens, and the request is not
    // kept for later.
    if (!_machine || _machine->state().isBusy())
        return;
    spawnReported(openCyclePredictionSettingsOn(QPointer<QWidget>(this), _machine, _machine->state()));
}

void CycleSectionPage::openPillSetup()
{
    // Also reached from the overview's entry, which render() does not disable, so this test is
    // what stops it during a running operation.
    if (!_machine || _machine->state().isBusy())
        return;
    spawnReported(openCyclePillSetupOn(QPointer<QWidget>(this), _machine, _machine->state()));
}

void CycleSectionPage::openSettings()
{
    if (!_machine || _machine->state().isBusy())
        return;
    // Stays null when the page does not stand inside a home page, and is passed on as null.
    std::shared_ptr<CycleLinkOpener> links;
    for (QWidget *up = parentWidget(); up; up = up->parentWidget()) {
        if (auto *home = qobject_cast<CycleOwnerHomePage *>(up)) {
            links = home->links();
            break;
        }
    }
    CycleSettingsPage::Openers openers;
    // The sharing entry is left empty when no opener was given. Otherwise the function is copied
    // into it, so the entry relies on the page only as the widget to open from, and that is
    // guarded.
    if (_openSharing) {
        const QPointer<QWidget> from(this);
        openers.sharing = [from, open = _openSharing] {
            if (from)
                open(from);
        };
    }
    spawnReported(pushCycleSettingsPage(this, _machine, std::move(openers), std::move(links)));
}

// Brings the frame and the app bar's buttons in line with the machine; the section's content is
// left alone. It can be called any number of times, as it only sets values from the current state.
void CycleSectionPage::render()
{
    // Without a machine nothing can be running, so the page counts as not busy.
    const bool busy = _machine && _machine->state().isBusy();
    setBusy(busy);
    if (_change)
        _change->setEnabled(!busy);
    // appBarFor() does not hand back its buttons, so they are found by object name, and changing a
    // name there means changing it here. A section without the button gets null and skips it: the
    // calendar has the prediction button but neither of today's two.
    if (auto *tune = appBar()->findChild<AppIconButton *>(u"cycle-open-tracking-settings"_s))
        tune->setEnabled(!busy);
    if (auto *settings = appBar()->findChild<AppIconButton *>(u"cycle-open-settings"_s))
        settings->setEnabled(!busy);
    if (auto *prediction = appBar()->findChild<AppIconButton *>(u"cycle-open-prediction-settings"_s))
        prediction->setEnabled(!busy);
    // Only today's subtitle depends on the state; the other sections keep the fixed text they were
    // built with.
    if (_section == CycleSection::today && _machine && appBar()->subtitleText())
        appBar()->subtitleText()->setText(todaySubtitleFor(_machine->state()));
}

} // namespace vevuvi
