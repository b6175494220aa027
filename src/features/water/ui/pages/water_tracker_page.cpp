/*
 * Shows the selected day's water with quick add, statistics and recent history, and turns taps
 * into events for the shared water machine. Each change runs render, which picks the loading,
 * failure or content body and fills the widgets, and then feedback, which handles the state's
 * message. The content is built once, at the first state that has something to show, and updated
 * in place from then on. Actions that open a sheet are coroutines: they wait for its result, check
 * that the page still exists and then send an event, so widgets change through the machine's state
 * and not directly.
 */
#include "features/water/ui/pages/water_tracker_page.h"

#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/guide/app_guide_anchor.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/water/ui/pages/water_history_page.h"
#include "features/water/ui/pages/water_tracker_parts.h"
#include "features/water/ui/sheets/water_sheets.h"
#include "features/water_weight/ui/body_records_frame.h"
#include "features/water_weight/ui/health_sheet_parts.h"
#include "features/water_weight/ui/hydration_statistics_card.h"

#include <QBoxLayout>
#include <QResizeEvent>
#include <QStackedWidget>

#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// feedback recognises a finished add by this exact text, so it must equal the machine's message or
// the haptic and the undo button are lost.
const QString addedMessage = u"آب ثبت شد."_s;

QString bellIcon(bool enabled)
{
    return enabled ? u"notifications_active_rounded"_s : u"notifications_rounded"_s;
}

// Also serves as the button's accessible name in render, so the reminder state is not conveyed by
// the icon alone.
QString bellTooltip(bool enabled)
{
    return enabled ? u"یادآوری آب فعال است"_s : u"یادآوری آب"_s;
}

// One row of the reminder options: icon, title, subtitle and a disclosure chevron.
AppCard *choiceRow(const QString &icon, const QString &title, const QString &subtitle, std::function<void()> onTap)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(health_sheets::iconTile(icon, 40, content), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(appBoldText(title, TypeRole::titleSmall));
    auto *sub = appWrappedText(subtitle, TypeRole::bodySmall);
    sub->setMuted(true);
    texts->addWidget(sub);
    row->addLayout(texts, 1);
    row->addWidget(new AppDirectionalIcon(AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron, 20), 0,
                   Qt::AlignVCenter);
    auto *card = new AppCard(content);
    card->setVariant(AppCardVariant::outlined);
    // The whole card is the tap target, so it carries the title as its label.
    card->setSemanticsLabel(title);
    card->setOnTap(std::move(onTap));
    return card;
}

// Builds the body of the sheet opened by openReminderOptions. Each row closes the sheet with a
// WaterReminderChoice, the value that coroutine awaits; closing it another way leaves no choice.
QWidget *reminderOptions(bool enabled)
{
    auto *sheet = new QWidget;
    sheet->setObjectName(u"waterReminderOptions"_s);
    auto *column = new QVBoxLayout(sheet);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *text = appWrappedText(
        u"می‌توانی اعلان آرام، آلارم، یا هر دو را جداگانه تنظیم کنی."_s);
    text->setMuted(true);
    column->addWidget(text);
    // The rows belong to the sheet and their handlers refer back to it, so a weak pointer is used
    // and tested at the tap.
    QPointer<QWidget> self(sheet);
    AppCard *notification =
        choiceRow(bellIcon(enabled), u"اعلان آب"_s,
                  enabled ? u"فعال است؛ زمان‌بندی اعلان‌ها را تغییر بده"_s
                          : u"اعلان آرام و بدون صدا یا لرزش"_s,
                  [self] {
                      if (self)
                          health_sheets::closeSurface(self, WaterReminderChoice::notification);
                  });
    notification->setObjectName(u"waterReminderNotification"_s);
    column->addWidget(notification);
    AppCard *alarm = choiceRow(u"alarm_rounded"_s, u"آلارم آب"_s, u"با موتور مرکزی آلارم تارنل"_s, [self] {
        if (self)
            health_sheets::closeSurface(self, WaterReminderChoice::alarm);
    });
    alarm->setObjectName(u"waterReminderAlarm"_s);
    column->addWidget(alarm);
    return sheet;
}

} // namespace

WaterTrackerPage::WaterTrackerPage(std::shared_ptr<WaterBlocPort> water, std::shared_ptr<ClockService> clock,
                                   Callbacks callbacks, QWidget *parent)
    : QWidget(parent), _water(std::move(water)), _clock(std::move(clock)), _callbacks(std::move(callbacks))
{
    setObjectName(u"waterTrackerPage"_s);
    const QPointer<WaterTrackerPage> self(this);
    // Starts with the look for reminders off; render sets the real one as soon as there is a
    // state.
    _reminder = new AppIconButton(bellIcon(false), bellTooltip(false), [self] {
        if (self)
            spawnReported(self->openReminderOptions());
    });
    _reminder->setObjectName(u"waterReminderButton"_s);
    _goal = new AppIconButton(u"tune_rounded"_s, u"هدف روزانه آب"_s, [self] {
        if (self)
            spawnReported(self->editDailyGoal());
    });
    _goal->setObjectName(u"waterGoalButton"_s);
    CompactPageAppBarOptions bar;
    bar.subtitle = u"آرام و پیوسته؛ فقط به اندازه‌ای که برایت مفید است"_s;
    bar.icon = u"water_drop_rounded"_s;
    bar.actions = {_reminder, _goal};
    bar.helpTopicId = u"topic.water"_s;

    _stack = body_records_frame::scaffold(this, u"ردیاب آب"_s, std::move(bar));
    _loading = body_records_frame::loadingBody();
    _stack->addWidget(_loading);

    // Without a machine the page keeps its loading body, and the actions that need one do nothing.
    if (_water) {
        // Connected before WaterStarted is sent, because the machine starts a handler at once and
        // its first change can arrive during add.
        connect(_water.get(), &StateMachineBase::changed, this, [this] {
            const WaterMachineState &state = _water->state();
            render(state);
            feedback(state);
        });
        // Must come before add for the same reason: a message set by the load would otherwise be
        // taken as already seen, and messages from before the page opened stay quiet.
        _lastMessage = _water->state().message;
        // The machine is shared between water views, so one that has already started is shown as
        // it is instead of being loaded again.
        if (_water->state().status == WaterStatus::initial)
            _water->add(WaterStarted{});
        // Needed for a machine that was past its initial status, since no event is sent and no
        // change may follow.
        render(_water->state());
    }
}

WaterTrackerPage::~WaterTrackerPage() = default;

// Derived from the stack instead of being stored, so it cannot disagree with what is shown.
// _failure stays null until the first failed load, and whatever is neither loading nor failure
// counts as content.
WaterTrackerPage::Body WaterTrackerPage::body() const
{
    if (_stack->currentWidget() == _loading)
        return Body::loading;
    if (_failure && _stack->currentWidget() == _failure)
        return Body::failure;
    return Body::content;
}

// Called once, by render, which keeps the result. It creates the widgets that render fills right
// afterwards, so they must not be used before this has run.
QWidget *WaterTrackerPage::buildContent()
{
    const QPointer<WaterTrackerPage> self(this);
    _hero = new HydrationHero;
    _strip = new WaterGlassesStrip;
    WaterQuickAddPanel::Actions actions;
    // Adding a preset amount needs no answer from the user and is sent directly; the other actions
    // wait for a sheet or a route and are started as tasks.
    actions.add = [self](double amount) {
        if (self)
            self->addWater(amount);
    };
    actions.custom = [self] {
        if (self)
            spawnReported(self->addCustomAmount());
    };
    actions.editAmounts = [self] {
        if (self)
            spawnReported(self->editQuickAddAmounts());
    };
    _quickAdd = new WaterQuickAddPanel(std::move(actions));
    _statistics = new HydrationStatisticsCard(_clock);
    _recent = new WaterRecentHistoryCard([self] {
        if (self)
            spawnReported(self->openHistory());
    });
    _tip = new DailyHydrationTip;

    _groupOne = new QWidget;
    auto *one = new QVBoxLayout(_groupOne);
    one->setContentsMargins(0, 0, 0, 0);
    one->addWidget(new AppGuideAnchor(u"water.overview"_s, _callbacks.guideScope, _hero));
    one->addWidget(_strip);
    one->addWidget(new AppGuideAnchor(u"water.quick_add"_s, _callbacks.guideScope, _quickAdd));
    one->addStretch(1);
    _groupTwo = new QWidget;
    auto *two = new QVBoxLayout(_groupTwo);
    two->setContentsMargins(0, 0, 0, 0);
    two->addWidget(_statistics);
    two->addWidget(new AppGuideAnchor(u"water.history"_s, _callbacks.guideScope, _recent));
    two->addWidget(_tip);
    two->addStretch(1);

    // The current width is passed along because the resize that set it may have come before the
    // groups existed; later widths arrive through resizeEvent.
    return _twoGroups.build(_groupOne, _groupTwo, u"waterTrackerScroll"_s, u"feature:water"_s, width());
}

void WaterTrackerPage::arrangeGroups(int width)
{
    _twoGroups.arrange(width);
}

void WaterTrackerPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // This can run while the loading body is still shown, before buildContent has handed the
    // groups to _twoGroups.
    arrangeGroups(event->size().width());
}

// Chooses the body by status and by whether there is data, then fills the content. Data wins over
// status: a reload or a failed save with a history keeps the content in view, while the same
// status with empty lists shows loading or the error.
void WaterTrackerPage::render(const WaterMachineState &state)
{
    // Set ahead of the early returns below, so the bell also follows the settings while the
    // loading or failure body is shown.
    const bool enabled = state.hydrationSettings.remindersEnabled;
    _reminder->setIconName(bellIcon(enabled));
    _reminder->setToolTip(bellTooltip(enabled));
    _reminder->setAccessibleName(bellTooltip(enabled));

    // Both lists must be empty: a day without intakes can still have a history worth keeping on
    // screen during a load.
    if (state.status == WaterStatus::loading && state.waterEntries.isEmpty() && state.waterHistoryEntries.isEmpty()) {
        _stack->setCurrentWidget(_loading);
        return;
    }
    if (state.status == WaterStatus::initial && state.waterHistoryEntries.isEmpty()) {
        _stack->setCurrentWidget(_loading);
        return;
    }
    // With a history present a failure falls through to the content, and its message is left to
    // feedback.
    if (state.status == WaterStatus::failure && state.waterHistoryEntries.isEmpty()) {
        const QPointer<WaterTrackerPage> self(this);
        // Copied for the retry, so that it asks for the day that failed even if the state has
        // changed by then. Without a selected day the event carries none.
        const std::optional<DateTime> day = state.selectedDate;
        auto *error = new ErrorState(u"ردیاب آب بارگذاری نشد"_s, state.message.value_or(u"دوباره تلاش کن."_s),
                                     u"تلاش دوباره"_s, [self, day] {
                                         if (self && self->_water)
                                             self->_water->add(WaterStarted{day});
                                     });
        error->setObjectName(u"waterTrackerError"_s);
        body_records_frame::showFailure(_stack, _failure, error);
        return;
    }
    // Built at the first state that gets this far, so a page that only loads or fails never
    // creates these widgets.
    if (!_content) {
        _content = buildContent();
        _stack->addWidget(_content);
    }
    _stack->setCurrentWidget(_content);
    // Read once, so the hero and the tip agree on the time even around midnight.
    const DateTime now = _clock ? _clock->now() : DateTime::now();
    _hero->setState(state, now);
    _strip->setValues(state.waterConsumedMl(), state.hydrationSettings.dailyGoalMl);
    _quickAdd->setAmounts(water_tracker::quickAddAmounts(state.hydrationSettings));
    _quickAdd->setBusy(state.status == WaterStatus::saving);
    // The kept copy shares the list's storage, and a write to either side would detach it, so the
    // same pointer and size mean an unchanged history.
    const bool sameHistory = _historyShown && _historyShown->constData() == state.waterHistoryEntries.constData()
                             && _historyShown->size() == state.waterHistoryEntries.size();
    // Spares both cards when only the status moves, as in ready, saving, ready. A goal changed
    // from 2000 to 2500 refills them with the same history, since the statistics depend on it.
    // Before the first fill _historyShown is unset, so the value of _goalShown does not matter.
    if (!sameHistory || state.hydrationSettings.dailyGoalMl != _goalShown) {
        _historyShown = state.waterHistoryEntries;
        _goalShown = state.hydrationSettings.dailyGoalMl;
        _statistics->setData(state.waterHistoryEntries, state.hydrationSettings.dailyGoalMl);
        _recent->setIntakes(state.waterHistoryEntries);
    }
    // Follows the selected day, so the tip belongs to the day on screen; the current time stands
    // in when none is selected.
    _tip->setDate(state.selectedDate.value_or(now));
}

void WaterTrackerPage::feedback(const WaterMachineState &state)
{
    if (!body_records_frame::takeNewMessage(_lastMessage, state.message, this))
        return;
    AppFeedback::dismiss();
    // Relies on takeNewMessage returning true only when there is a message, as nothing is tested
    // here.
    const QString &message = *state.message;
    SnackBarRequest request;
    request.text = message;
    request.duration = std::chrono::milliseconds(1600);
    // Other messages, such as those after a settings change, are shown for 1600 ms without a
    // haptic or a button.
    if (message == addedMessage) {
        AppHaptics::play(AppHapticKind::success);
        // The undo event names no intake; the machine takes it from this id, so the button is
        // offered only while the id is set. The message then stays 2200 ms to leave time for the
        // tap.
        if (state.undoableWaterEntryId) {
            request.duration = std::chrono::milliseconds(2200);
            request.actionLabel = u"بازگردانی"_s;
            const QPointer<WaterTrackerPage> self(this);
            request.onAction = [self] {
                if (self && self->_water)
                    self->_water->add(WaterIntakeUndoRequested{});
            };
        }
    }
    AppFeedbackMessenger::of(this).showSnackBar(request);
}

// Common end of the quick add buttons and the custom amount sheet, so both send the same kind of
// event.
void WaterTrackerPage::addWater(double amountMl)
{
    if (_water)
        _water->add(WaterIntakeAdded{amountMl, std::nullopt, HealthRecordSource::manual});
}

QCoro::Task<void> WaterTrackerPage::addCustomAmount()
{
    const QPointer<WaterTrackerPage> self(this);
    const std::optional<double> amount = co_await WaterAmountSheet::show(this);
    // Closing the sheet without an amount adds nothing. The page is tested first because it may
    // have gone while the sheet was open.
    if (self && amount)
        self->addWater(*amount);
}

// The event carries the complete settings, so callers start from the current ones and replace what
// was edited.
void WaterTrackerPage::sendSettings(HydrationSettings settings)
{
    if (_water)
        _water->add(HydrationSettingsChanged{std::move(settings)});
}

QCoro::Task<void> WaterTrackerPage::editQuickAddAmounts()
{
    if (!_water)
        co_return;
    const QPointer<WaterTrackerPage> self(this);
    // A copy and not a reference, because the machine's state can be replaced while the sheet is
    // open and the coroutine still needs these values afterwards.
    const HydrationSettings settings = _water->state().hydrationSettings;
    const std::optional<QList<double>> amounts =
        co_await HydrationQuickAddSheet::show(this, settings.quickAddAmountsMl);
    // Names the single field to replace; the goal, the reminders and the rest come from the copy
    // taken before the sheet opened.
    if (self && amounts)
        self->sendSettings(settings.copyWith({.quickAddAmountsMl = *amounts}));
}

// Works like editQuickAddAmounts for the goal: going from 2000 to 2500 sends the copied settings
// with just dailyGoalMl changed. Cancelling sends nothing.
QCoro::Task<void> WaterTrackerPage::editDailyGoal()
{
    if (!_water)
        co_return;
    const QPointer<WaterTrackerPage> self(this);
    const HydrationSettings settings = _water->state().hydrationSettings;
    const std::optional<double> goal = co_await HydrationGoalSheet::show(this, settings.dailyGoalMl);
    if (self && goal)
        self->sendSettings(settings.copyWith({.dailyGoalMl = *goal}));
}

QCoro::Task<void> WaterTrackerPage::editReminder()
{
    if (!_water)
        co_return;
    const QPointer<WaterTrackerPage> self(this);
    const HydrationSettings settings = _water->state().hydrationSettings;
    const std::optional<HydrationSettings> changed = co_await HydrationReminderSheet::show(this, settings);
    // This sheet returns complete settings and not one value, so they are sent as they are.
    if (self && changed)
        self->sendSettings(*changed);
}

// Runs in two steps: the first sheet yields a choice, and that choice leads either to the alarm
// editor or to the notification settings.
QCoro::Task<void> WaterTrackerPage::openReminderOptions()
{
    if (!_water)
        co_return;
    const QPointer<WaterTrackerPage> self(this);
    const bool enabled = _water->state().hydrationSettings.remindersEnabled;
    const std::optional<WaterReminderChoice> choice = co_await BottomSheetContainer::show<WaterReminderChoice>(
        this, u"روش یادآوری آب"_s, [enabled] { return reminderOptions(enabled); });
    if (!self || !choice)
        co_return;
    if (*choice == WaterReminderChoice::alarm) {
        // The callback is optional; without one the alarm choice just closes the sheet.
        if (self->_callbacks.openAlarmEditor)
            co_await self->_callbacks.openAlarmEditor();
        co_return;
    }
    // Reached for the notification choice. The page was tested above, and editReminder takes its
    // own weak pointer for its wait.
    co_await self->editReminder();
}

// Opens the history on the same machine, so edits made there reach this page through the machine's
// changes. Outside a navigator nothing happens.
QCoro::Task<void> WaterTrackerPage::openHistory()
{
    AppNavigatorHandle *navigator = AppNavigatorHandle::of(this);
    if (!navigator)
        co_return;
    // The builder captures these copies and not the page, so it can run without the page and keeps
    // the machine and clock alive as long as it exists.
    const std::shared_ptr<WaterBlocPort> water = _water;
    const std::shared_ptr<ClockService> clock = _clock;
    auto route = std::make_unique<AppPageRoute>(AppPageRoute::PlainBuilder(
        [water, clock] { return static_cast<QWidget *>(new WaterHistoryPage(water, clock)); }));
    QCoro::Task<std::any> pushing = navigator->push(std::move(route));
    // No member is touched after the wait, so no weak pointer to the page is needed here.
    co_await std::move(pushing);
}

} // namespace vevuvi
