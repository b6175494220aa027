/*
 * Shows the fitness page: a hero with today's and this week's figures, a step summary card and the
 * list of logged activities. Changes of the activity machine run render and then feedback, while
 * user actions open a sheet or dialog, add an event to the machine or run one of the page's
 * callbacks. The content is built at the first state that has something to show and is updated in
 * place afterwards. Completed workouts come from a separate asynchronous read, whose totals are
 * kept in members and merged in by renderFigures. A counter discards reads overtaken by newer
 * ones, and a message token keeps a message from being shown twice.
 */
#include "features/fitness/ui/pages/fitness_activity_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/guide/app_guide_anchor.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_pull_to_refresh.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/layout/lazy_row_column.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/states/app_linear_progress.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/fitness/domain/analytics/fitness_time_range.h"
#include "features/fitness/domain/fitness_repository.h"
#include "features/fitness/presentation/fitness_activity_ui.h"
#include "features/fitness/presentation/today_fitness_texts.h"
#include "features/fitness/ui/widgets/activity_editor_sheet.h"
#include "features/fitness/ui/widgets/activity_history_card.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// The hero's round badge: a check on the primary colour once something is logged today.
class HeroBadge final : public QWidget {
public:
    HeroBadge() { setFixedSize(52, 52); }
    void setActive(bool active)
    {
        // renderFigures calls this on each pass, so an unchanged value must not cause a repaint.
        if (active == _active)
            return;
        _active = active;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColorScheme &scheme = schemeOf(this);
        // Active, the circle is solid primary under an onPrimary icon. Inactive, it is the same
        // colour at 12 percent opacity, and the icon itself takes the primary colour to stand out
        // from it.
        QColor fill = scheme.primary;
        if (!_active)
            fill.setAlphaF(0.12);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(rect());
        // Centred in the badge: 13 + 26 + 13 = 52.
        AppIcons::paint(painter, QRectF(13, 13, 26, 26),
                        _active ? u"check_circle_rounded"_s : u"directions_walk_rounded"_s,
                        _active ? scheme.onPrimary : scheme.primary);
    }

private:
    bool _active = false;
};

// Puts a card and a caption around a value text made by the caller, who keeps the pointer and
// changes the text later without touching the tile.
QWidget *metricTile(AppText *value, const QString &label)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    value->setMaxLines(1);
    column->addWidget(value);
    auto *caption = new AppText(label, TypeRole::labelMedium);
    caption->setMuted(true);
    caption->setMaxLines(1);
    column->addWidget(caption);
    auto *card = new AppCard(body);
    card->setVariant(AppCardVariant::outlined);
    card->setPadding(12);
    return card;
}

} // namespace

// Starts with a dash for the count and an empty goal line; the rest comes from setState. On a page
// without a steps machine the card stays as built here.
FitnessStepSummaryCard::FitnessStepSummaryCard(std::function<void()> onOpenSteps, QWidget *parent)
    : QWidget(parent), _onOpen(std::move(onOpenSteps))
{
    setObjectName(u"fitnessStepSummaryCard"_s);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    auto *icon = new AppIconView(u"directions_walk_rounded"_s, 22);
    icon->setColor(schemeOf(this).secondary);
    header->addWidget(icon);
    header->addWidget(appBoldText(u"قدم امروز"_s, TypeRole::titleSmall), 1);
    column->addLayout(header);
    _steps = appBoldText(u"—"_s, TypeRole::headlineSmall);
    _steps->setObjectName(u"fitnessStepCount"_s);
    column->addWidget(_steps);
    auto *bar = new AppLinearProgress(6);
    bar->setTint(schemeOf(this).secondary);
    // setState casts _bar back to AppLinearProgress, so it must keep pointing to a widget of that
    // type.
    _bar = bar;
    column->addWidget(_bar);
    _goal = new AppText({}, TypeRole::bodySmall);
    _goal->setMuted(true);
    column->addWidget(_goal);
    column->addWidget(appWrappedText(
        u"این دستگاه قدم نمی‌شمارد؛ فقط قدم‌های همگام‌شده از دستگاه‌های دیگرت اینجا دیده می‌شوند."_s,
        TypeRole::bodySmall));
    column->addStretch(1);
    auto *card = new AppCard(body);
    card->setPadding(16);
    const QPointer<FitnessStepSummaryCard> self(this);
    card->setOnTap([self] {
        if (self)
            self->open();
    });
    card->setAccessibleName(u"قدم امروز"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
}

// No record for today reads as a dash, while a record of zero steps reads as zero. The goal line
// treats both as 0 percent. With a goal of 6000, 4500 steps give a share of 0.75 and "75" percent,
// and 9000 steps are held at 1.0 and "100".
void FitnessStepSummaryCard::setState(const FitnessStepsState &state)
{
    const qint64 steps = state.today ? state.today->steps : 0;
    _steps->setText(state.today ? StringX::persianNumber(steps) + u" قدم"_s : u"—"_s);
    const std::optional<int> goal = state.settings ? state.settings->personalStepGoal : std::nullopt;
    // A goal of zero or less counts as none, which also keeps the division below away from zero.
    if (goal && *goal > 0) {
        const double share = std::clamp(double(steps) / *goal, 0.0, 1.0);
        static_cast<AppLinearProgress *>(_bar)->setProgress(share);
        _bar->setVisible(true);
        _goal->setText(u"هدف روزانه: "_s + StringX::persianNumber(*goal) + u" قدم • "_s
                       + StringX::persianNumber(qint64(std::round(share * 100))) + u"٪"_s);
    } else {
        _bar->setVisible(false);
        _goal->setText(u"هدف روزانه‌ای برای قدم ثبت نشده"_s);
    }
}

QString FitnessStepSummaryCard::stepsText() const
{
    return _steps->text();
}

QString FitnessStepSummaryCard::goalText() const
{
    return _goal->text();
}

// Without a callback the tap does nothing.
void FitnessStepSummaryCard::open()
{
    if (_onOpen)
        _onOpen();
}

// Either machine may be null. Without the activity machine the page stays on its loading view, as
// render is never called. The connections report later changes only, so the state the machine
// already has is rendered once by hand at the end.
FitnessActivityPage::FitnessActivityPage(std::shared_ptr<FitnessActivityBloc> activity,
                                         std::shared_ptr<FitnessStepsBloc> steps, std::shared_ptr<ClockService> clock,
                                         Callbacks callbacks, QWidget *parent)
    : QWidget(parent),
      _activity(std::move(activity)),
      _steps(std::move(steps)),
      _clock(std::move(clock)),
      _callbacks(std::move(callbacks))
{
    setObjectName(u"fitnessActivityPage"_s);
    const QPointer<FitnessActivityPage> self(this);
    _settings = new AppIconButton(u"tune_rounded"_s, u"تنظیمات فعالیت بدنی"_s, [self] {
        if (self && self->_callbacks.onOpenFitnessSettings)
            self->_callbacks.onOpenFitnessSettings();
    });
    _settings->setObjectName(u"fitnessSettingsButton"_s);
    CompactPageAppBarOptions bar;
    bar.subtitle = u"ثبت فعالیت‌های خودت؛ بدون نسخه‌پیچی"_s;
    bar.icon = u"fitness_center_rounded"_s;
    bar.actions = {_settings};
    bar.helpTopicId = u"topic.fitness"_s;

    // Holds only the loading view for now; render adds the content as a second page when there is
    // something to show.
    _stack = new QStackedWidget;
    _loading = new LoadingState(std::nullopt, LoadingStateType::spinner);
    _loading->setObjectName(u"fitnessActivityLoading"_s);
    _stack->addWidget(_loading);
    AppScaffoldOptions options;
    options.topBar = new CompactPageAppBar(u"فعالیت بدنی"_s, bar);
    auto *scaffold = new AppScaffold(_stack, options);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold);

    if (_steps) {
        // The card exists only once render has built the content. Step changes before that are
        // skipped without loss, because buildContent reads the machine's current state itself.
        connect(_steps.get(), &StateMachineBase::changed, this, [this] {
            if (_stepCard)
                _stepCard->setState(_steps->state());
        });
    }
    if (_callbacks.workouts) {
        const QPointer<FitnessActivityPage> self(this);
        // The notification only queues the read, so it starts from the page's event loop and not
        // from inside the repository's call. The page may be destroyed between the two, hence the
        // second test of self.
        _workoutWatch = _callbacks.workouts->watchCalendarChanges([self] {
            if (self)
                QMetaObject::invokeMethod(
                    self,
                    [self] {
                        if (self)
                            self->readTodayWorkouts();
                    },
                    Qt::QueuedConnection);
        });
    }
    if (_activity) {
        // Taken before the first render, so a message already in the state when the page opens
        // counts as shown. Only later tokens reach the user.
        _lastToken = _activity->state().messageToken;
        connect(_activity.get(), &StateMachineBase::changed, this, [this] {
            const FitnessActivityState &state = _activity->state();
            render(state);
            feedback(state);
        });
        render(_activity->state());
    }
}

FitnessActivityPage::~FitnessActivityPage() = default;

// Reads today's sessions of the current user and replaces the two workout totals. It runs when the
// user changes and after calendar changes, so reads can overlap. If read 3 starts while read 2 is
// waiting, read 2 finds _workoutReads at 3 and ends without writing.
void FitnessActivityPage::readTodayWorkouts()
{
    const std::shared_ptr<FitnessRepository> repository = _callbacks.workouts;
    // With no user yet there is nothing to read; render calls again once the state names one.
    if (!repository || !_activity || _activity->state().userId.isEmpty())
        return;
    const int generation = ++_workoutReads;
    // Set when the read starts, not when it ends, so renders in the meantime see a matching user
    // and do not start another read.
    _workoutsUser = _activity->state().userId;
    const DateTime now = (_clock ? _clock->now() : DateTime::now()).toLocal();
    const DateTime from = DateTime::local(now.year(), now.month(), now.day());
    // On the last day of a month this passes a day past its end, such as 32, and relies on
    // DateTime::local carrying it into the next month.
    const DateTime to = DateTime::local(now.year(), now.month(), now.day() + 1);
    // The lambda captures nothing and takes all it needs as parameters, which are copied or moved
    // into the coroutine's frame. Captures would live in the closure object, a temporary that is
    // gone when the read resumes.
    spawnBestEffort([](QPointer<FitnessActivityPage> self, int generation,
                       std::shared_ptr<FitnessRepository> repository, QString userId, DateTime from,
                       DateTime to) -> QCoro::Task<void> {
        QCoro::Task<QList<WorkoutSession>> reading = repository->getWorkoutSessions(userId, from, to);
        const QList<WorkoutSession> sessions = co_await std::move(reading);
        // After the wait the page may be gone or a newer read may have begun; either way this
        // result is dropped.
        if (!self || self->_workoutReads != generation)
            co_return;
        // Cleared only after the wait, so a repeated read for the same user leaves the old figures
        // on screen until the new ones are there.
        self->_todayWorkouts = 0;
        self->_todayWorkoutTime = Duration{0};
        for (const WorkoutSession &session : sessions) {
            // A session without a completed time enters neither the count nor the sum.
            if (const std::optional<Duration> time = fitnessCompletedWorkoutTime(session)) {
                ++self->_todayWorkouts;
                self->_todayWorkoutTime += *time;
            }
        }
        // Before the content exists the totals are just kept; the first render picks them up.
        if (self->_content)
            self->renderFigures(self->_activity->state());
    }(QPointer<FitnessActivityPage>(this), generation, repository, _workoutsUser, from, to));
}

// Derived from the page the stack shows, not from a flag of its own, so the two cannot disagree.
FitnessActivityPage::Body FitnessActivityPage::body() const
{
    return _stack->currentWidget() == _loading ? Body::loading : Body::content;
}

// Empty until render has built the content, since the label does not exist before. The next three
// readers work the same way.
QString FitnessActivityPage::heroTitle() const
{
    return _heroTitle ? _heroTitle->text() : QString();
}

QString FitnessActivityPage::heroLine() const
{
    return _heroLine ? _heroLine->text() : QString();
}

QString FitnessActivityPage::weekActiveDaysText() const
{
    return _weekDays ? _weekDays->text() : QString();
}

QString FitnessActivityPage::weekTimeText() const
{
    return _weekTime ? _weekTime->text() : QString();
}

// Empty while the count is hidden, which is the case with no activities. isVisibleTo asks about
// visibility relative to the page, so the answer does not depend on the page itself being on
// screen.
QString FitnessActivityPage::countText() const
{
    return _count && _count->isVisibleTo(this) ? _count->text() : QString();
}

// Looks among the secondary buttons only; the create button is not one of them. Returns null while
// the machine is busy, because render hides the block then, and for an unknown label. isHidden
// reads the block's own flag, so it works before the page is shown.
AppButton *FitnessActivityPage::actionButton(const QString &label) const
{
    if (!_actions || _actions->isHidden())
        return nullptr;
    for (AppButton *button : _actionButtons) {
        if (button->label() == label)
            return button;
    }
    return nullptr;
}

// Turns a pointer to a Callbacks member into a click handler. The member is looked up at each
// click, and an empty one makes the button do nothing.
std::function<void()> FitnessActivityPage::callbackRun(std::function<void()> Callbacks::*member)
{
    const QPointer<FitnessActivityPage> self(this);
    return [self, member] {
        if (self && (self->_callbacks.*member))
            (self->_callbacks.*member)();
    };
}

// The hero: today's figures, the week's tiles and the actions.
QWidget *FitnessActivityPage::buildHeroCard()
{
    // The title, line and tile texts are created empty; renderFigures fills them later in the same
    // render call.
    auto *hero = new QWidget;
    auto *heroColumn = new QVBoxLayout(hero);
    heroColumn->setContentsMargins(0, 0, 0, 0);
    heroColumn->setSpacing(14);
    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    auto *badge = new HeroBadge;
    _badge = badge;
    top->addWidget(badge, 0, Qt::AlignTop);
    auto *heroTexts = new QVBoxLayout;
    heroTexts->setSpacing(4);
    _heroTitle = appBoldText({}, TypeRole::titleMedium);
    _heroTitle->setObjectName(u"fitnessHeroTitle"_s);
    _heroLine = appWrappedText({}, TypeRole::bodyMedium);
    _heroLine->setMuted(true);
    heroTexts->addWidget(_heroTitle);
    heroTexts->addWidget(_heroLine);
    top->addLayout(heroTexts, 1);
    heroColumn->addLayout(top);
    auto *metrics = new QHBoxLayout;
    metrics->setSpacing(10);
    _weekDays = appBoldText({}, TypeRole::titleMedium);
    _weekDays->setObjectName(u"fitnessWeekDays"_s);
    _weekTime = appBoldText({}, TypeRole::titleMedium);
    _weekTime->setObjectName(u"fitnessWeekTime"_s);
    metrics->addWidget(metricTile(_weekDays, u"روز فعال این هفته"_s), 1);
    metrics->addWidget(metricTile(_weekTime, u"زمان این هفته"_s), 1);
    heroColumn->addLayout(metrics);

    heroColumn->addWidget(new AppGuideAnchor(u"fitness.actions"_s, _callbacks.guideScope, buildActions()));
    auto *heroCard = new AppCard(hero);
    heroCard->setObjectName(u"fitnessHeroCard"_s);
    heroCard->setVariant(AppCardVariant::glass);
    heroCard->setPadding(18);
    return heroCard;
}

// The create button stands outside _actions on purpose of state handling: while the machine is
// busy, render disables it in place but hides the whole _actions block.
QWidget *FitnessActivityPage::buildActions()
{
    const QPointer<FitnessActivityPage> self(this);
    auto *actionBlock = new QWidget;
    auto *actions = new QVBoxLayout(actionBlock);
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(8);
    _create = new AppButton(AppButtonVariant::primary, u"ثبت فعالیت"_s, [self] {
        if (self)
            spawnReported(self->createActivity());
    });
    _create->setObjectName(u"fitnessCreateButton"_s);
    _create->setIconName(u"add_rounded"_s);
    _create->setFullWidth(true);
    actions->addWidget(_create);
    _actions = new QWidget;
    auto *more = new QVBoxLayout(_actions);
    more->setContentsMargins(0, 0, 0, 0);
    more->setSpacing(8);
    auto *workout = new AppButton(AppButtonVariant::secondary, u"تمرین"_s, callbackRun(&Callbacks::onOpenWorkout));
    workout->setIconName(u"fitness_center_rounded"_s);
    workout->setFullWidth(true);
    auto *routines = new AppButton(AppButtonVariant::text, u"برنامه من"_s, callbackRun(&Callbacks::onOpenRoutines));
    routines->setFullWidth(true);
    auto *pair = new QHBoxLayout;
    pair->setSpacing(8);
    auto *history = new AppButton(AppButtonVariant::secondary, u"تاریخچه"_s, callbackRun(&Callbacks::onOpenHistory));
    history->setIconName(u"history_rounded"_s);
    auto *analytics = new AppButton(AppButtonVariant::secondary, u"تحلیل"_s, callbackRun(&Callbacks::onOpenAnalytics));
    analytics->setIconName(u"insights_rounded"_s);
    pair->addWidget(history, 1);
    pair->addWidget(analytics, 1);
    more->addWidget(workout);
    more->addWidget(routines);
    more->addLayout(pair);
    // actionButton searches this list, so a button added to the block has to be added here to be
    // found.
    _actionButtons = {workout, routines, history, analytics};
    actions->addWidget(_actions);
    return actionBlock;
}

// The history's header, its empty state's place and the list of logged activities.
void FitnessActivityPage::buildHistory(QVBoxLayout *content)
{
    const QPointer<FitnessActivityPage> self(this);
    auto *header = new QHBoxLayout;
    header->addWidget(appBoldText(u"تاریخچه فعالیت‌ها"_s, TypeRole::titleMedium), 1);
    _count = new AppText({}, TypeRole::labelLarge);
    _count->setObjectName(u"fitnessActivityCount"_s);
    _count->setMuted(true);
    header->addWidget(_count);
    content->addLayout(header);
    _emptyHolder = new QWidget;
    // Passing the holder to the layout's constructor installs the layout, and render reaches it
    // later through layout().
    new QVBoxLayout(_emptyHolder);
    _emptyHolder->layout()->setContentsMargins(0, 0, 0, 0);
    content->addWidget(_emptyHolder);
    _list = new LazyRowColumn;
    _list->setObjectName(u"fitnessActivityList"_s);
    _list->setSpacing(10);
    _list->setEstimatedRowHeight(96);
    _list->setRowFactory([self](int row, QWidget *parent) -> QWidget * {
        // _rows may have shrunk since the row was asked for, so its length is tested at build
        // time.
        if (!self || row >= self->_rows.size())
            return new QWidget(parent);
        // Copied, so the card's handlers keep the activity they were built for even after _rows
        // has been replaced.
        const FitnessActivity activity = self->_rows[row];
        // Wraps an action that takes the page. The test runs at the press and not when the card is
        // built, so cards need no rebuilding when the machine becomes busy or idle.
        auto guarded = [self](auto action) {
            return [self, action] {
                // While a load or save runs the card keeps its place but does nothing.
                if (self && self->_activity && !self->_activity->state().busy())
                    spawnReported(action(self.data()));
            };
        };
        auto *card = new ActivityHistoryCard(
            activity, guarded([activity](FitnessActivityPage *page) { return page->editActivity(activity); }),
            guarded([activity](FitnessActivityPage *page) { return page->deleteActivity(activity); }));
        // Only the first row carries the guide anchor. There the card goes into the anchor, which
        // takes the row's parent; the other cards are put under that parent directly.
        if (row == 0)
            return new AppGuideAnchor(u"fitness.history"_s, self->_callbacks.guideScope, card, parent);
        card->setParent(parent);
        return card;
    });
    content->addWidget(_list);
}

// Runs from render while _content is null. Most member widgets that render, renderFigures and
// arrange use are created here or in the helpers it calls, so none of them may be touched earlier
// without a null test.
QWidget *FitnessActivityPage::buildContent()
{
    const QPointer<FitnessActivityPage> self(this);
    QWidget *heroCard = buildHeroCard();

    _stepCard = new FitnessStepSummaryCard(callbackRun(&Callbacks::onOpenSteps));
    if (_steps)
        _stepCard->setState(_steps->state());

    auto *overview = new QWidget;
    _overview = new QBoxLayout(QBoxLayout::TopToBottom, overview);
    _overview->setContentsMargins(0, 0, 0, 0);
    // The factors 7 and 4 share out the free space in the current direction. Side by side, 1100
    // free pixels give the hero 700 and the steps 400, as far as their size limits allow.
    _overview->addWidget(heroCard, 7);
    _overview->addWidget(_stepCard, 4);

    auto *column = new QWidget;
    column->setObjectName(u"fitnessActivityColumn"_s);
    column->setMaximumWidth(1180);
    auto *content = new QVBoxLayout(column);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(16);
    content->addWidget(new AppGuideAnchor(u"fitness.overview"_s, _callbacks.guideScope, overview));
    buildHistory(content);
    content->addStretch(1);

    auto *centred = new QWidget;
    auto *row = new QHBoxLayout(centred);
    // At 1 : 1000 : 1 the column takes nearly the whole width until it reaches its maximum of
    // 1180. Beyond that the side stretches share the rest: with no insets, a 1500-pixel row leaves
    // about 160 on each side.
    row->addStretch(1);
    row->addWidget(column, 1000);
    row->addStretch(1);
    QScrollArea *scroll = makeScrollColumn(centred, ScrollColumnBackground::transparent);
    scroll->setObjectName(u"fitnessActivityScroll"_s);
    auto *page = new QWidget;
    auto *pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageColumn->setSpacing(0);
    auto *pull = new AppPullToRefresh(scroll, [self]() -> QCoro::Task<void> {
        // The reload runs on its own; the gesture ends at once.
        if (self && self->_activity)
            self->_activity->add(FitnessActivityStarted{self->_activity->state().userId});
        co_return;
    });
    pageColumn->addWidget(pull);
    pageColumn->addWidget(scroll, 1);
    // Counts builds, not renders: later states reuse the content and leave the number as it is.
    ++_contentBuilds;
    return new AppFirstVisibleReveal(u"feature:fitness"_s, page);
}

// Fits insets, gaps and direction to the given width. Resizes before the content exists end at the
// null test, so render calls this once itself after building.
void FitnessActivityPage::arrange(int width)
{
    if (!_overview)
        return;
    const int inset = int(AppBreakpoints::horizontalPagePadding(width));
    // Found by its object name, so the name set in buildContent and this one have to stay equal.
    if (QWidget *column = findChild<QWidget *>(u"fitnessActivityColumn"_s)) {
        // The insets go on the layout around the column, so they are not taken out of its
        // 1180-pixel maximum.
        column->parentWidget()->layout()->setContentsMargins(inset, 12, inset, 44);
        AppFeedbackHost::keepBottomClear(column->parentWidget()->layout(), 44);
    }
    _overview->setSpacing(int(AppBreakpoints::sectionGap(width)));
    // At a width of 1023 the cards are stacked; at 1024 they stand next to each other.
    _sideBySide = width >= 1024;
    // Mirrored under right-to-left: the hero stands at the reading start.
    _overview->setDirection(_sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

void FitnessActivityPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange(event->size().width());
}

// Brings the page in line with the state. Figures and buttons are refreshed on each pass that
// reaches the content, while the list and the empty state are redone only when what they depend on
// has changed.
void FitnessActivityPage::render(const FitnessActivityState &state)
{
    // A reload with activities at hand keeps the content on screen; the loading view shows only
    // when there is nothing to display yet.
    if (state.status == FitnessActivityStatus::initial
        || (state.status == FitnessActivityStatus::loading && state.activities.isEmpty())) {
        _stack->setCurrentWidget(_loading);
        return;
    }
    if (!_content) {
        _content = buildContent();
        _stack->addWidget(_content);
        arrange(width());
    }
    _stack->setCurrentWidget(_content);
    // The previous user's totals are cleared before the read starts, so renderFigures below does
    // not count them for the new user while the read is waiting.
    if (_callbacks.workouts && state.userId != _workoutsUser) {
        _todayWorkouts = 0;
        _todayWorkoutTime = Duration{0};
        readTodayWorkouts();
    }
    const bool busy = state.busy();
    // isSharedWith compares the lists' buffers, not their elements, so it costs the same at any
    // length. An equal list in a fresh buffer counts as changed, which costs at most an unneeded
    // rebuild. _shownStatus is unset on the first pass and forces both flags to true.
    const bool listChanged = !_shownStatus || !state.activities.isSharedWith(_shownList) || state.userId != _shownUser;
    const bool busyChanged = !_shownStatus || busy != _shownBusy;
    _shownStatus = state.status;
    _shownUser = state.userId;
    // This copy is what makes the buffer comparison reliable. While it shares the buffer, a write
    // to the machine's list has to detach into a new one, which the next render notices. The
    // comparisons above must come before these assignments.
    _shownList = state.activities;
    _shownBusy = busy;

    renderFigures(state);
    _create->setEnabled(!busy);
    _actions->setVisible(!busy);
    if (listChanged) {
        // _rows has to hold the new list before resetRows, since the row factory reads it.
        _rows = state.activities;
        _list->resetRows(int(_rows.size()));
        _list->setVisible(!_rows.isEmpty());
        _count->setVisible(!_rows.isEmpty());
        _count->setText(StringX::persianNumber(_rows.size()) + u" ثبت"_s);
    }
    // The empty state offers its create button only while nothing runs, so a change of busy alone
    // also means making it anew.
    if (listChanged || busyChanged) {
        if (_empty) {
            // Deleted from the event loop and not at once, because a handler of this very widget
            // may still be running further up the call stack.
            _empty->deleteLater();
            _empty = nullptr;
        }
        if (_rows.isEmpty()) {
            const QPointer<FitnessActivityPage> self(this);
            std::optional<QString> label;
            std::function<void()> create;
            if (!busy) {
                label = u"ثبت اولین فعالیت"_s;
                create = [self] {
                    if (self)
                        spawnReported(self->createActivity());
                };
            }
            _empty = new EmptyState(
                u"هنوز فعالیتی ثبت نشده"_s,
                u"پیاده‌روی، دویدن، شنا، فوتبال یا هر فعالیت دیگری را در چند ثانیه ثبت کن."_s,
                u"directions_walk_rounded"_s, label, create);
            _empty->setObjectName(u"fitnessActivityEmpty"_s);
            _emptyHolder->layout()->addWidget(_empty);
        }
    }
}

// Computes the hero's figures from the state and the workout totals, and runs after each render as
// well as after a finished workout read. Two activities of 30 and 15 minutes and one completed
// workout of 40 minutes give a count of 3 and a total of 85 minutes.
void FitnessActivityPage::renderFigures(const FitnessActivityState &state)
{
    const DateTime now = (_clock ? _clock->now() : DateTime::now()).toLocal();
    const QList<FitnessActivity> today = state.activitiesForDay(now);
    // A completed workout is part of the day's activity too.
    Duration todayTotal = _todayWorkoutTime;
    for (const FitnessActivity &a : today)
        todayTotal += a.duration;
    const int n = int(today.size()) + _todayWorkouts;
    static_cast<HeroBadge *>(_badge)->setActive(n > 0);
    _heroTitle->setText(n > 0 ? StringX::persianNumber(n) + u" فعالیت امروز"_s : u"امروز هنوز فعالیتی ثبت نشده"_s);
    _heroLine->setText(n > 0 ? u"مجموع امروز: "_s + FitnessActivityUi::durationLabel(todayTotal)
                             : u"هر چیزی که انجام دادی ثبت کن؛ تارنل قرار نیست برایت برنامه بسازد."_s);
    // Weeks begin on Saturday and run to the end of today.
    const DateTime weekStart = fitnessAddCalendarDays(now, -((now.weekday() + 1) % 7));
    // The start above steps back by (weekday + 1) % 7 days, the distance from Saturday: with
    // Monday as 1, Saturday (6) gives 0, Sunday (7) gives 1 and Friday (5) gives 6.
    const DateTime weekEnd = fitnessAddCalendarDays(now, 1);
    // Both week tiles are computed from the state alone; the workout totals kept by the page do
    // not enter them.
    _weekDays->setText(StringX::persianNumber(state.activeDaysInRange(weekStart, weekEnd)));
    _weekTime->setText(FitnessActivityUi::durationLabel(state.durationInRange(weekStart, weekEnd)));
}

// Shows the state's message once. The token and not the text tells messages apart, so the same
// text under a new token is shown again, while further changes under the old token are ignored.
void FitnessActivityPage::feedback(const FitnessActivityState &state)
{
    if (state.messageToken == _lastToken)
        return;
    // Recorded before anything is shown, so a change caused by the event added at the end does not
    // bring the message up again.
    _lastToken = state.messageToken;
    // A new token without any text still takes down the earlier feedback, then leaves through the
    // last branch without showing anything.
    AppFeedback::dismiss();
    SnackBarRequest request;
    request.duration = 3000ms;
    request.messageNumber = quint64(state.messageToken);
    // An error wins over a message when the state has both, and it carries no undo action.
    if (state.errorMessage && !state.errorMessage->isEmpty()) {
        request.text = *state.errorMessage;
    } else if (state.message && !state.message->isEmpty()) {
        request.text = *state.message;
        if (state.undo) {
            // The action holds the machine weakly and does not refer to the page, so it neither
            // keeps the machine alive nor needs the page to exist. An undo after the machine has
            // closed is dropped.
            const std::weak_ptr<FitnessActivityBloc> bloc = _activity;
            request.actionLabel = u"بازگردانی"_s;
            request.onAction = [bloc] {
                if (const auto machine = bloc.lock(); machine && !machine->isClosed())
                    machine->add(FitnessActivityUndoRequested{});
            };
        }
    } else {
        return;
    }
    AppFeedbackMessenger::of(this).showSnackBar(request);
    // Sent only after a message was handed to the messenger; the branch without text returns
    // before it.
    _activity->add(FitnessActivityMessageConsumed{});
}

// Does nothing while the machine is busy. The sheet receives the machine itself, and the form's
// result is awaited but not used here, so this method adds no event of its own.
QCoro::Task<void> FitnessActivityPage::createActivity()
{
    if (!_activity || _activity->state().busy())
        co_return;
    QCoro::Task<std::optional<FitnessActivityFormResult>> shown =
        showActivityEditorSheet(this, _activity, _clock, std::nullopt);
    co_await std::move(shown);
}

// Takes the activity by value, because the coroutine goes on after its caller has returned. The
// busy test is missing here because the row's handler makes it before calling.
QCoro::Task<void> FitnessActivityPage::editActivity(FitnessActivity activity)
{
    if (!_activity)
        co_return;
    QCoro::Task<std::optional<FitnessActivityFormResult>> shown =
        showActivityEditorSheet(this, _activity, _clock, std::move(activity));
    co_await std::move(shown);
}

// Asks first and adds the delete event only after a yes. The dialog promises that the deletion can
// be undone at once, which rests on the undo action that feedback offers.
QCoro::Task<void> FitnessActivityPage::deleteActivity(FitnessActivity activity)
{
    if (!_activity)
        co_return;
    const QPointer<FitnessActivityPage> self(this);
    const QString title = FitnessActivityUi::activityTitle(activity);
    QCoro::Task<bool> asked = ConfirmationDialog::show(
        this, u"حذف فعالیت؟"_s,
        u"«"_s + title
            + u"» از تاریخچه حذف می‌شود. می‌توانی بلافاصله آن را بازگردانی کنی."_s,
        u"حذف"_s, u"انصراف"_s);
    const bool confirmed = co_await std::move(asked);
    // The page may have been destroyed while the dialog was open. The row is not removed here: it
    // disappears when the machine reports a new list and render resets the rows.
    if (confirmed && self && self->_activity)
        self->_activity->add(FitnessActivityDeleteRequested{activity.id});
}

} // namespace vevuvi
