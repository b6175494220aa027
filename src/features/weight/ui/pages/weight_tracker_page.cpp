/*
 * Shows one of three bodies, loading, failure or content, which render() chooses from the
 * machine's status and whether it holds entries. Each change of the machine runs render() and then
 * feedback(). The content widgets are built once, when first needed, and after that only receive
 * new data. Buttons open a sheet and send its result to the machine as an event, so the page never
 * edits the weight state itself; only the chosen trend range is kept here.
 */
#include "features/weight/ui/pages/weight_tracker_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/guide/app_guide_anchor.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/water_weight/ui/animated_weight_hero.h"
#include "features/water_weight/ui/bmi_gauge_card.h"
#include "features/water_weight/ui/body_records_frame.h"
#include "features/water_weight/ui/busy_fade.h"
#include "features/water_weight/ui/weight_recent_history_card.h"
#include "features/water_weight/ui/weight_statistics_card.h"
#include "features/water_weight/ui/weight_summary_strip.h"
#include "features/weight/ui/pages/weight_history_page.h"
#include "features/weight/ui/sheets/weight_sheets.h"

#include <QBoxLayout>
#include <QResizeEvent>
#include <QStackedWidget>

#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Must match, character for character, the text the machine sends after adding an entry.
// feedback() recognises an addition by this text alone, so changing one side silently ends the
// success haptic.
const QString addedMessage = u"وزن ثبت شد."_s;

QString bellIcon(bool enabled)
{
    return enabled ? u"notifications_active_rounded"_s : u"notifications_rounded"_s;
}

QString bellTooltip(bool enabled)
{
    return enabled ? u"یادآوری وزن فعال است"_s : u"یادآوری وزن"_s;
}

// Built without a parent; the layout that takes the card in buildContent() gives it one.
QWidget *makeFirstEntryHint(std::function<void()> start)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto *icon = new AppIconView(u"insights_rounded"_s, 24);
    icon->setColor(schemeOf(content).primary);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    row->addWidget(
        appWrappedText(
            u"با اولین ثبت، نمودار و خلاصه روند به‌صورت خودکار ساخته می‌شود."_s,
            TypeRole::bodyMedium),
        1);
    auto *go = new AppTextButton(u"شروع"_s, std::move(start));
    go->setObjectName(u"weightFirstEntryStart"_s);
    go->setFullWidth(false);
    row->addWidget(go, 0, Qt::AlignVCenter);
    auto *card = new AppCard(content);
    card->setObjectName(u"weightFirstEntryHint"_s);
    card->setVariant(AppCardVariant::outlined);
    card->setPadding(14);
    return card;
}

} // namespace

WeightAddButton::WeightAddButton(std::function<void()> onPress, QWidget *parent)
    : QWidget(parent), _onPress(std::move(onPress))
{
    setObjectName(u"weightAddButton"_s);
    // The button calls press() rather than the callback, so the saving check there covers every
    // press.
    _button = new AppButton(AppButtonVariant::primary, u"ثبت وزن جدید"_s, [this] { press(); });
    _button->setIconName(u"monitor_weight_rounded"_s);
    _button->setFixedHeight(58);
    _button->setAccessibleName(u"ثبت وزن جدید"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_button);
    _fade = new BusyFade(this, 0.72, std::chrono::milliseconds(150));
}

void WeightAddButton::setSaving(bool saving)
{
    // A state can be rendered many times during one save; returning early keeps the loading look
    // and the fade from being set again each time.
    if (saving == _saving)
        return;
    _saving = saving;
    _button->setLoading(saving);
    _fade->setDimmed(saving);
}

void WeightAddButton::press()
{
    // A press during a save is ignored, and an empty callback is allowed.
    if (!_saving && _onPress)
        _onPress();
}

WeightTrackerPage::WeightTrackerPage(std::shared_ptr<WeightBlocPort> weight, std::shared_ptr<ClockService> clock,
                                     Callbacks callbacks, QWidget *parent)
    : QWidget(parent), _weight(std::move(weight)), _clock(std::move(clock)), _callbacks(callbacks)
{
    setObjectName(u"weightTrackerPage"_s);
    const QPointer<WeightTrackerPage> self(this);
    // Starts with the "off" bell; render() sets the real icon and texts from the settings. The
    // callback checks self because it holds the page only weakly.
    _reminder = new AppIconButton(bellIcon(false), bellTooltip(false), [self] {
        if (self)
            spawnReported(self->editWeightReminder());
    });
    _reminder->setObjectName(u"weightReminderButton"_s);
    _settings = new AppIconButton(u"tune_rounded"_s, u"تنظیمات وزن"_s, [self] {
        if (self)
            spawnReported(self->editWeightSettings());
    });
    _settings->setObjectName(u"weightSettingsButton"_s);
    CompactPageAppBarOptions bar;
    bar.subtitle = u"روند مهم‌تر از نوسان یک روز است"_s;
    bar.icon = u"monitor_weight_rounded"_s;
    bar.actions = {_reminder, _settings};
    bar.helpTopicId = u"topic.weight"_s;

    _stack = body_records_frame::scaffold(this, u"ردیاب وزن"_s, std::move(bar));
    _loading = body_records_frame::loadingBody();
    _stack->addWidget(_loading);

    if (_weight) {
        // Connected before the load is requested, because add() runs the handler at once up to its
        // first await and the loading state is emitted within that call.
        connect(_weight.get(), &StateMachineBase::changed, this, [this] {
            const WeightMachineState &state = _weight->state();
            render(state);
            feedback(state);
        });
        // Messages that were there before the page opened count as seen and are not shown again.
        _lastMessage = _weight->state().message;
        // The machine is shared, so only an untouched one is started. If another view has already
        // loaded it, its entries are drawn straight away.
        if (_weight->state().status == WeightStatus::initial)
            _weight->add(WeightStarted{});
        render(_weight->state());
    }
}

WeightTrackerPage::~WeightTrackerPage() = default;

WeightTrackerPage::Body WeightTrackerPage::body() const
{
    // The body is read from the widget on show rather than stored, so it cannot drift from the
    // screen.
    if (_stack->currentWidget() == _loading)
        return Body::loading;
    // _failure stays null until a first failure is shown, hence the check before comparing.
    if (_failure && _stack->currentWidget() == _failure)
        return Body::failure;
    return Body::content;
}

QWidget *WeightTrackerPage::buildContent()
{
    const QPointer<WeightTrackerPage> self(this);
    const auto settings = [self] {
        if (self)
            spawnReported(self->editWeightSettings());
    };
    // One callback serves both the add button and the hint's start button, so both open the same
    // sheet.
    const auto add = [self] {
        if (self)
            spawnReported(self->addWeight());
    };
    _hero = new AnimatedWeightHero([self](WeightTrendRange range) {
        if (self)
            self->selectRange(range);
    });
    _strip = new WeightSummaryStrip(settings);
    _add = new WeightAddButton(add);
    _statistics = new WeightStatisticsCard(_clock);
    _bmi = new BmiGaugeCard(settings);
    _recent = new WeightRecentHistoryCard([self] {
        if (self)
            spawnReported(self->openHistory());
    });
    _hint = makeFirstEntryHint(add);
    _hintGap = new QWidget;
    _hintGap->setFixedHeight(12);

    // The content falls into two groups: trend, summary and add button in the main one;
    // statistics, BMI and history in the side one. _twoGroups places them by width.
    _main = new QWidget;
    auto *main = new QVBoxLayout(_main);
    main->setContentsMargins(0, 0, 0, 0);
    main->addWidget(new AppGuideAnchor(u"weight.trend"_s, _callbacks.guideScope, _hero));
    main->addWidget(_strip);
    main->addWidget(new AppGuideAnchor(u"weight.add"_s, _callbacks.guideScope, _add));
    // The stretch takes up spare height, so the cards stay at the top when the other group is
    // taller.
    main->addStretch(1);
    _side = new QWidget;
    auto *side = new QVBoxLayout(_side);
    side->setContentsMargins(0, 0, 0, 0);
    side->addWidget(_statistics);
    side->addWidget(_bmi);
    // The hint follows the history card after its own 12 (no section gap before it).
    auto *historyBlock = new QWidget;
    auto *history = new QVBoxLayout(historyBlock);
    history->setContentsMargins(0, 0, 0, 0);
    history->setSpacing(0);
    history->addWidget(new AppGuideAnchor(u"weight.history"_s, _callbacks.guideScope, _recent));
    // The gap and the hint share one wrapper so that they appear and vanish together.
    auto *hintBlock = new QWidget;
    auto *hint = new QVBoxLayout(hintBlock);
    hint->setContentsMargins(0, 0, 0, 0);
    hint->setSpacing(0);
    hint->addWidget(_hintGap);
    hint->addWidget(_hint);
    history->addWidget(hintBlock);
    side->addWidget(historyBlock);
    side->addStretch(1);
    // From here on _hint means the wrapper, not the card. render() hides it through this pointer;
    // hiding just the card would leave the 12 pixel gap behind.
    _hint = hintBlock;

    // The current width gives the first arrangement; later ones come from resizeEvent().
    return _twoGroups.build(_main, _side, u"weightTrackerScroll"_s, u"feature:weight"_s, width());
}

void WeightTrackerPage::arrangeColumns(int width)
{
    // Also reached from resize events before the content exists, so _twoGroups has to accept a
    // width before build() has run.
    _twoGroups.arrange(width);
}

void WeightTrackerPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrangeColumns(event->size().width());
}

void WeightTrackerPage::render(const WeightMachineState &state)
{
    // The bell is updated before the body is chosen, so it is right even when one of the early
    // returns below is taken.
    const bool enabled = state.weightSettings.remindersEnabled;
    _reminder->setIconName(bellIcon(enabled));
    _reminder->setToolTip(bellTooltip(enabled));
    _reminder->setAccessibleName(bellTooltip(enabled));

    const bool none = state.weightEntries.isEmpty();
    // Loading is shown only when there is nothing else to show. With three entries held, a reload
    // has the same status but keeps the content on screen.
    if (none && (state.status == WeightStatus::loading || state.status == WeightStatus::initial)) {
        _stack->setCurrentWidget(_loading);
        return;
    }
    // Likewise, a failed save with entries present stays on the content, and its message is left
    // to feedback().
    if (none && state.status == WeightStatus::failure) {
        const QPointer<WeightTrackerPage> self(this);
        // Copied by value, so that a retry asks for the same day as the failed load whatever the
        // state holds by then.
        const std::optional<DateTime> day = state.selectedDate;
        auto *error = new ErrorState(u"ردیاب وزن بارگذاری نشد"_s, state.message.value_or(u"دوباره تلاش کن."_s),
                                     u"تلاش دوباره"_s, [self, day] {
                                         if (self && self->_weight)
                                             self->_weight->add(WeightStarted{day});
                                     });
        error->setObjectName(u"weightTrackerError"_s);
        body_records_frame::showFailure(_stack, _failure, error);
        return;
    }
    // The card pointers used below are set in buildContent(), so nothing may touch them before
    // this point.
    if (!_content) {
        _content = buildContent();
        _stack->addWidget(_content);
    }
    _stack->setCurrentWidget(_content);
    // One instant is taken for the whole pass; the system clock stands in when no clock was given.
    const DateTime now = _clock ? _clock->now() : DateTime::now();
    const WeightUnit unit = state.weightSettings.unit;
    _hero->setData(state.weightEntries, unit, _range, now);
    _strip->setData(state.startingWeightKg(), state.lowestWeightKg(), state.weightSettings);
    // Only the saving status blocks the button; after a failure or a finished save it can be
    // pressed again.
    _add->setSaving(state.status == WeightStatus::saving);
    _statistics->setData(state.weightEntries, unit);
    _bmi->setBmi(state.bmi());
    _recent->setEntries(state.weightEntries, unit);
    // The hint belongs to an empty history and goes away with the first entry.
    _hint->setVisible(none);
}

void WeightTrackerPage::selectRange(WeightTrendRange range)
{
    // The range is a matter of view only, so no event is sent. Chosen before the content exists,
    // it is simply kept and used by the first render.
    _range = range;
    if (_weight && _content)
        render(_weight->state());
}

void WeightTrackerPage::feedback(const WeightMachineState &state)
{
    // The message is dereferenced below, so this must return true only when the state carries one.
    if (!body_records_frame::takeNewMessage(_lastMessage, state.message, this))
        return;
    // Only an added entry gives the haptic; edits, deletions, settings and failures carry other
    // texts.
    if (*state.message == addedMessage)
        AppHaptics::play(AppHapticKind::success);
    AppFeedback::dismiss();
    SnackBarRequest request;
    request.text = *state.message;
    request.duration = std::chrono::milliseconds(1800);
    AppFeedbackMessenger::of(this).showSnackBar(request);
}

QCoro::Task<void> WeightTrackerPage::addWeight()
{
    if (!_weight)
        co_return;
    // The page can be destroyed while the sheet is open, so after the await its members are
    // reached only through self.
    const QPointer<WeightTrackerPage> self(this);
    const DateTime now = _clock ? _clock->now() : DateTime::now();
    const std::optional<WeightEntryDraft> draft =
        co_await WeightEntrySheet::show(this, _weight->state().weightSettings.unit, std::nullopt, now);
    if (!self || !draft || !self->_weight)
        co_return;
    // The draft is already in kilograms whatever unit the sheet showed, so nothing is converted
    // here.
    self->_weight->add(WeightEntryAdded{draft->weightKg, draft->recordedAt, draft->note, HealthRecordSource::manual});
}

void WeightTrackerPage::sendSettings(WeightSettings settings)
{
    // Sends the complete settings, not just the changed fields; the machine validates and stores
    // them as one value.
    if (_weight)
        _weight->add(WeightSettingsChanged{std::move(settings)});
}

QCoro::Task<void> WeightTrackerPage::editWeightSettings()
{
    if (!_weight)
        co_return;
    const QPointer<WeightTrackerPage> self(this);
    const std::optional<WeightSettings> changed = co_await WeightGoalSheet::show(this, _weight->state().weightSettings);
    // A sheet closed without a result sends nothing, so the stored settings stay as they are.
    if (self && changed)
        self->sendSettings(*changed);
}

QCoro::Task<void> WeightTrackerPage::editWeightReminder()
{
    if (!_weight)
        co_return;
    const QPointer<WeightTrackerPage> self(this);
    // This sheet also takes and returns the complete settings, so the unit and goal travel along
    // with the reminder fields.
    const std::optional<WeightSettings> changed =
        co_await WeightReminderSheet::show(this, _weight->state().weightSettings);
    if (self && changed)
        self->sendSettings(*changed);
}

QCoro::Task<void> WeightTrackerPage::openHistory()
{
    AppNavigatorHandle *navigator = AppNavigatorHandle::of(this);
    if (!navigator)
        co_return;
    // The route's builder captures these shared pointers instead of the page, so it can build the
    // history page, and keep the machine alive, without relying on this one. Nothing after the
    // await touches the page either.
    const std::shared_ptr<WeightBlocPort> weight = _weight;
    const std::shared_ptr<ClockService> clock = _clock;
    auto route = std::make_unique<AppPageRoute>(AppPageRoute::PlainBuilder(
        [weight, clock] { return static_cast<QWidget *>(new WeightHistoryPage(weight, clock)); }));
    QCoro::Task<std::any> pushing = navigator->push(std::move(route));
    co_await std::move(pushing);
}

} // namespace vevuvi
