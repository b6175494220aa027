/*
 * Draws the habit list page as one scrolling column that shows either the personal area, with its
 * today, days and all views, or the shared and partner area, depending on the ownership scope. The
 * constructor builds the lasting widgets; after that render decides what is visible and hands each
 * part fresh inputs. User actions post events to HabitBloc, and its changed signal comes back
 * through onHabitState, which shows messages and renders again when the visible data differs.
 * HabitPartnerCubit takes a parallel path through onPartnerState. The scope, view mode, selected
 * day, week anchor and search text live in the page itself, and filteredHabits applies the goal
 * and search filters before the personal views list or count anything.
 */
#include "features/habit_tracker/ui/pages/habit_list_page.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/charts/program_quick_trend_card.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/guide/app_guide_anchor.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_pull_to_refresh.h"
#include "core/design_system/inputs/app_segmented_control.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "core/shared/first_frame_gate.h"
#include "core/shared/spawn.h"
#include "features/habit_tracker/presentation/bloc/habit_bloc.h"
#include "features/habit_tracker/presentation/models/habit_day_sections.h"
#include "features/habit_tracker/presentation/partner/habit_partner_cubit.h"
#include "features/habit_tracker/ui/partner/habit_partner_surface.h"
#include "features/habit_tracker/ui/widgets/habit_week_view.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

const QString checkIcon = u"check_circle_rounded"_s;
const QString infoIcon = u"info_outline_rounded"_s;
// onHabitState compares the bloc's message with this text by equality to decide on the success
// haptic. If the wording differs from what the bloc sends, the message still shows but the haptic
// is lost, so both must change together.
const QString completionMessage = u"هدف این عادت برای این روز کامل شده است."_s;

// Without a guide scope the child comes back unwrapped, so callers must put the returned widget in
// their layout, not the child they passed in.
QWidget *anchored(const QString &id, AppGuideScope *scope, QWidget *child)
{
    return scope ? new AppGuideAnchor(id, scope, child) : child;
}

// Starts from the theme's style for the role, drops its fixed colour and sets weight 700. The
// theme is looked up through the parent, so the label needs the parent at construction.
AppText *boldText(const QString &text, TypeRole role, QWidget *parent)
{
    auto *label = new AppText(text, role, parent);
    AppTextStyle style = AppTheme::of(parent).textTheme.style(role);
    style.color.reset();
    style.weight = 700;
    label->setTextStyle(style);
    return label;
}

// The day's done share as a ring around its percentage.
class SummaryRing final : public QWidget {
public:
    explicit SummaryRing(QWidget *parent = nullptr) : QWidget(parent) { setFixedSize(72, 72); }
    // An empty share means there is nothing to measure, and paintEvent then draws the pale track
    // alone.
    void setShare(std::optional<double> share)
    {
        _share = share;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor primary = schemeOf(this).primary;
        QColor track = primary;
        track.setAlphaF(0.16);
        // The 7 pixel pen is centred on the outline and reaches 3.5 pixels beyond it, so the 5
        // pixel inset keeps the stroke inside the 72 pixel square.
        const QRectF box = QRectF(rect()).adjusted(5, 5, -5, -5);
        painter.setPen(QPen(track, 7, Qt::SolidLine, Qt::RoundCap));
        painter.drawEllipse(box);
        // A share of zero is skipped too, because the round pen caps would leave a dot at the top
        // of the ring.
        if (_share && *_share > 0) {
            painter.setPen(QPen(primary, 7, Qt::SolidLine, Qt::RoundCap));
            // Qt counts arc angles in sixteenths of a degree, from three o'clock, with positive
            // values running counter-clockwise. Starting at 90 * 16 puts the beginning at the top,
            // and the minus sign makes the ring fill clockwise: a share of 0.25 gives -1440, a
            // quarter turn that ends at three o'clock.
            painter.drawArc(box, 90 * 16, -int(std::lround(std::clamp(*_share, 0.0, 1.0) * 360 * 16)));
        }
    }

private:
    std::optional<double> _share;
};

// Handles to a header row and the two labels inside it. The labels are children of the widget, so
// they live and die with it; the page keeps the pointers to show, hide and update the row later.
struct SectionHeader {
    QWidget *widget;
    AppText *title;
    AppText *count;
};

// The row is made without a parent and belongs to nobody until the caller adds it to a layout. The
// title takes the icon's colour only when primaryTitle is set; the count starts empty and is
// filled in by renderToday.
SectionHeader sectionHeader(const QString &title, QColor iconColor, const QString &icon, bool primaryTitle)
{
    auto *widget = new QWidget;
    auto *row = new QHBoxLayout(widget);
    row->setContentsMargins(0, 4, 0, 0);
    row->setSpacing(8);
    auto *iconView = new AppIconView(icon, 20, widget);
    iconView->setColor(iconColor);
    row->addWidget(iconView);
    auto *titleText = boldText(title, TypeRole::titleSmall, widget);
    if (primaryTitle)
        titleText->setColor(iconColor);
    row->addWidget(titleText, 1);
    auto *count = new AppText(QString(), TypeRole::labelLarge, widget);
    count->setMuted(true);
    row->addWidget(count);
    return {widget, titleText, count};
}

// Folds the haystack alone, so the needle must already be lower case; filteredHabits prepares it
// once for the whole list. An empty needle would match every text, which is why the caller tests
// for it first.
bool containsFolded(const QString &haystack, const QString &needle)
{
    return haystack.toLower().contains(needle);
}

} // namespace

// ---------------------------------------------------------------------------------------------

HabitListPage::HabitListPage(HabitListPageConfig config, HabitBloc *bloc, std::shared_ptr<HabitPartnerCubit> partner,
                             std::shared_ptr<ClockService> clock, QWidget *parent)
    : QWidget(parent),
      _config(std::move(config)),
      _bloc(bloc),
      _partner(std::move(partner)),
      _clock(clock ? std::move(clock) : SystemClockService::shared())
{
    setObjectName(u"habit-list-page"_s);
    _scope = HabitOwnershipScope::personal;
    _weekAnchor = today();
    _selectedDay = today();
    // A goal id that is missing or only spaces counts as no filter. With a real one the page opens
    // on the all view, where the goal's habits show whatever day they are due. This has to happen
    // before buildControls, which gives the mode to the view selector.
    const QString goal = _config.goalId.value_or(QString()).trimmed();
    if (!goal.isEmpty()) {
        _goalFilter = goal;
        _mode = HabitListViewMode::all;
    }
    // The current message numbers are taken over before the signals are connected, so a message
    // that was told before this page existed is not shown again when it opens.
    if (_bloc)
        _lastMessageNumber = _bloc->state().messageNumber;
    if (_partner)
        _lastPartnerNumber = _partner->state().messageNumber;

    // The order matters: buildScroll creates the content widget and column that the next builders
    // fill, and buildPersonalArea returns the inner column that the four builders after it need.
    // The order of the calls is also the order of the parts on the screen. buildScaffold comes
    // last because it wraps the finished scroll area.
    buildScroll();
    buildPartnerArea();
    QVBoxLayout *habits = buildPersonalArea();
    buildControls(habits);
    buildContextAndTrend(habits);
    buildTodayView(habits);
    buildDaysView(habits);
    _allList = new HabitTodayList({});
    _allList->setObjectName(u"habit-all-list"_s);
    habits->addWidget(_allList);
    _column->addWidget(_personal);
    _column->addStretch(1);
    buildScaffold();

    // Connected once the widgets exist, since both handlers can lead to render, which touches
    // nearly all of them.
    if (_bloc)
        connect(_bloc.data(), &StateMachineBase::changed, this, [this] { onHabitState(); });
    if (_partner)
        connect(_partner.get(), &StateMachineBase::changed, this, [this] { onPartnerState(); });

    // The first drawing happens before any habits are requested. A bloc still in its initial state
    // counts as loading, so the spinner shows instead of the empty state.
    render();
    onPartnerState();
    // Opened by the start, the page paints its loading state first and reads the habits after.
    if (_bloc)
        FirstFrameGate::shared().whenOpen(this, [this] {
            // The callback may run well after construction, so the bloc is checked again and the
            // day is read at that moment, not taken from the constructor.
            if (_bloc)
                _bloc->add(HabitStarted{today().start()});
        });
}

HabitListPage::~HabitListPage() = default;

// The scroll area and the page's column inside it, with pull to refresh at its top.
void HabitListPage::buildScroll()
{
    _scroll = new QScrollArea;
    _scroll->setObjectName(u"habit-list-scroll"_s);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content sits between two spacers that take up the spare width once it reaches the
    // maximum set by render. That keeps the column centred in a wide window.
    auto *holder = new QWidget;
    auto *holderRow = new QHBoxLayout(holder);
    holderRow->setContentsMargins(0, 0, 0, 0);
    _content = new QWidget(holder);
    holderRow->addStretch(0);
    holderRow->addWidget(_content, 1, Qt::AlignTop);
    holderRow->addStretch(0);
    _column = new QVBoxLayout(_content);
    _column->setContentsMargins(16, 12, 16, 110);
    _column->setSpacing(14);
    _scroll->setWidget(holder);
    _scroll->viewport()->setAutoFillBackground(false);
    holder->setAutoFillBackground(false);

    _pull = new AppPullToRefresh(
        _scroll,
        [this]() -> QCoro::Task<void> {
            // Refreshing follows the scope. For the shared and partner scopes the pull lasts until
            // the partner load has finished; the local shared pointer keeps the cubit alive while
            // the coroutine is suspended.
            if (_scope != HabitOwnershipScope::personal) {
                if (const std::shared_ptr<HabitPartnerCubit> partner = _partner)
                    co_await partner->load(true);
                co_return;
            }
            // In the personal scope the pull ends as soon as the event is posted, and the new
            // habits arrive later through onHabitState. The selected day is sent, so a refresh
            // does not jump back to today.
            if (_bloc)
                _bloc->add(HabitStarted{_selectedDay.start()});
        },
        _content);
    _column->addWidget(_pull);

    _ownershipSelector =
        new HabitOwnershipSelector([this](HabitOwnershipScope scope) { setOwnershipScope(scope); }, _content);
    _column->addWidget(_ownershipSelector);
    // A small spacer below the selector, a widget and not a layout spacing so that onPartnerState
    // can hide it while there is no shared space.
    _ownershipGap = new QWidget(_content);
    _ownershipGap->setFixedHeight(4);
    _column->addWidget(_ownershipGap);
}

// The shared and partner scopes: search and the partner surface.
void HabitListPage::buildPartnerArea()
{
    _partnerArea = new QWidget(_content);
    auto *partnerColumn = new QVBoxLayout(_partnerArea);
    partnerColumn->setContentsMargins(0, 0, 0, 0);
    partnerColumn->setSpacing(12);
    _partnerSearch = new AppTextField(QString(), _partnerArea);
    _partnerSearch->setObjectName(u"habit-partner-search"_s);
    _partnerSearch->setHint(u"جست‌وجوی عادت"_s);
    _partnerSearch->setPrefixIcon(u"search_rounded"_s);
    // Both search fields report to setSearchText, which keeps their texts equal, so a search
    // carries over when the scope changes.
    _partnerSearch->setOnChanged([this](const QString &text) { setSearchText(text); });
    partnerColumn->addWidget(_partnerSearch);
    // Without a partner cubit no surface is built, and render checks for it before passing on the
    // scope and the search.
    if (_partner) {
        _partnerSurface = new HabitPartnerSurface(_partner, _clock, _partnerArea);
        partnerColumn->addWidget(_partnerSurface);
    }
    _column->addWidget(_partnerArea);
}

// The personal scope: its loading, empty and failure states and the column of its views, returned.
QVBoxLayout *HabitListPage::buildPersonalArea()
{
    _personal = new QWidget(_content);
    auto *personal = new QVBoxLayout(_personal);
    personal->setContentsMargins(0, 0, 0, 0);
    personal->setSpacing(14);
    _loading = new LoadingState(std::nullopt, LoadingStateType::spinner, 4, _personal);
    personal->addWidget(_loading);
    _emptyState = new EmptyState(u"هنوز عادتی نداری"_s, u"از «افزودن» برای ساخت اولین عادت استفاده کن."_s,
                                 u"inbox_rounded"_s, std::nullopt, {}, _personal);
    personal->addWidget(_emptyState);
    // A lasting place in the column for the error view, which render deletes and builds anew with
    // the current failure text. The holder keeps that view between the empty state and the habits.
    _failureHolder = new QWidget(_personal);
    new QVBoxLayout(_failureHolder);
    _failureHolder->layout()->setContentsMargins(0, 0, 0, 0);
    _failureState = nullptr;
    personal->addWidget(_failureHolder);

    // Controls, context, trend and the three views all go into this one widget, so render can hide
    // them together when there are no habits.
    _habitsContent = new QWidget(_personal);
    auto *habits = new QVBoxLayout(_habitsContent);
    habits->setContentsMargins(0, 0, 0, 0);
    habits->setSpacing(14);
    personal->addWidget(_habitsContent);
    return habits;
}

// The view selector and the search line.
void HabitListPage::buildControls(QVBoxLayout *habits)
{
    _viewSelector = new HabitListViewSelector(_mode, [this](HabitListViewMode mode) { setViewMode(mode); });
    _searchField = new AppTextField(QString());
    _searchField->setObjectName(u"habit-search"_s);
    _searchField->setHint(u"جست‌وجوی عادت"_s);
    _searchField->setPrefixIcon(u"search_rounded"_s);
    _searchField->setOnChanged([this](const QString &text) { setSearchText(text); });
    // The search is cleared through setSearchText as well as in the field. That method returns
    // early when the text is unchanged, so the second call is harmless if the field has already
    // reported the change.
    _searchClear = new AppIconButton(u"close_rounded"_s, u"پاک کردن جست‌وجو"_s, [this] {
        _searchField->setText(QString());
        setSearchText(QString());
    });
    _searchClear->setObjectName(u"habit-search-clear"_s);
    auto *searchBox = new QWidget;
    auto *searchRow = new QHBoxLayout(searchBox);
    searchRow->setContentsMargins(0, 0, 0, 0);
    searchRow->addWidget(_searchField, 1);
    searchRow->addWidget(_searchClear);
    _searchLine = new QWidget;
    auto *line = new QHBoxLayout(_searchLine);
    line->setContentsMargins(0, 0, 0, 0);
    _searchSummary = new AppText(QString(), TypeRole::bodySmall, _searchLine);
    _searchSummary->setMuted(true);
    line->addWidget(_searchSummary, 1);
    // Closing the search also drops its text; otherwise a filter would stay active with its field
    // out of sight. renderControls is called directly because setSearchText does not render when
    // the text was already empty. The focus comes last, after the box has been made visible.
    _searchToggle = new AppIconButton(u"search_rounded"_s, u"جست‌وجوی عادت‌ها"_s, [this] {
        _searchOpen = !_searchOpen;
        if (!_searchOpen) {
            _searchField->setText(QString());
            setSearchText(QString());
        }
        renderControls();
        if (_searchOpen)
            _searchField->lineEdit()->setFocus();
    });
    _searchToggle->setObjectName(u"habit-search-toggle"_s);
    line->addWidget(_searchToggle);
    auto *controlsBox = new QWidget;
    // Starts out vertical; renderControls turns the same layout into a row on desktop, so the
    // widgets never have to move to another parent.
    _controls = new QBoxLayout(QBoxLayout::TopToBottom, controlsBox);
    _controls->setContentsMargins(0, 0, 0, 0);
    _controls->setSpacing(10);
    _controls->addWidget(anchored(u"habits.views"_s, _config.guideScope, _viewSelector));
    _controls->addWidget(_searchLine);
    _controls->addWidget(searchBox);
    habits->addWidget(controlsBox);
}

// The context header and the week's trend card.
void HabitListPage::buildContextAndTrend(QVBoxLayout *habits)
{
    auto *context = new QWidget;
    auto *contextColumn = new QVBoxLayout(context);
    contextColumn->setContentsMargins(0, 0, 0, 0);
    contextColumn->setSpacing(2);
    _contextTitle = boldText(QString(), TypeRole::titleMedium, context);
    _contextTitle->setObjectName(u"habit-context-title"_s);
    _contextLine = new AppText(QString(), TypeRole::bodyMedium, context);
    _contextLine->setObjectName(u"habit-context-line"_s);
    _contextLine->setMuted(true);
    contextColumn->addWidget(_contextTitle);
    contextColumn->addWidget(_contextLine);
    habits->addWidget(anchored(u"habits.context"_s, _config.guideScope, context));

    // The fixed texts and the icon are set here once. renderContext later reads this data back
    // from the card and replaces just the values, labels, colour, average and count.
    ProgramQuickTrendCard::Data trend;
    trend.title = u"پایبندی عادت‌ها در ۷ روز"_s;
    trend.subtitle =
        u"درصد عادت‌های برنامه‌ریزی‌شده‌ای که هر روز انجام شده‌اند"_s;
    trend.icon = u"repeat_rounded"_s;
    trend.emptyText = u"هنوز ثبت نشده"_s;
    _trend = new ProgramQuickTrendCard(trend);
    habits->addWidget(anchored(u"habits.progress"_s, _config.guideScope, _trend));
}

// The today view: the lists and the day's summary.
void HabitListPage::buildTodayView(QVBoxLayout *habits)
{
    _todayView = new QWidget;
    _todayLayout = new QBoxLayout(QBoxLayout::TopToBottom, _todayView);
    _todayLayout->setContentsMargins(0, 0, 0, 0);
    _todayLayout->setSpacing(16);
    auto *lists = new QWidget(_todayView);
    lists->setObjectName(u"habit-today-lists"_s);
    auto *listsColumn = new QVBoxLayout(lists);
    listsColumn->setContentsMargins(0, 0, 0, 0);
    listsColumn->setSpacing(10);
    const AppColorScheme &scheme = schemeOf(this);
    SectionHeader pending = sectionHeader(u"برای امروز"_s, scheme.primary, u"schedule_rounded"_s, false);
    _pendingHeader = pending.widget;
    _pendingTitle = pending.title;
    _pendingCount = pending.count;
    listsColumn->addWidget(_pendingHeader);
    // renderToday finds the widget that holds the lists by asking this list for its parent, so it
    // must stay a direct child of that widget.
    _pendingList = new HabitTodayList({}, lists);
    listsColumn->addWidget(_pendingList);
    // A list that is never given habits and serves only to show its message. It is kept apart from
    // the pending list so that it can appear without a section header above it.
    _todayEmpty = new HabitTodayList({}, lists);
    listsColumn->addWidget(_todayEmpty);
    SectionHeader done =
        sectionHeader(u"انجام‌شده امروز"_s, scheme.primary, u"check_circle_rounded"_s, true);
    _doneHeader = done.widget;
    _doneTitle = done.title;
    _doneCount = done.count;
    listsColumn->addWidget(_doneHeader);
    _doneList = new HabitTodayList({}, lists);
    listsColumn->addWidget(_doneList);
    _summary = new QWidget(_todayView);
    _summary->setObjectName(u"habit-day-summary"_s);
    auto *summaryBody = new QWidget;
    auto *summaryRow = new QHBoxLayout(summaryBody);
    summaryRow->setContentsMargins(0, 0, 0, 0);
    summaryRow->setSpacing(14);
    auto *ringBox = new SummaryRing(summaryBody);
    auto *ringLayout = new QVBoxLayout(ringBox);
    ringLayout->setContentsMargins(0, 0, 0, 0);
    // The label must stay a direct child of the ring: renderToday reaches the ring through this
    // label's parent and casts it without a check.
    _summaryPercent = boldText(QString(), TypeRole::titleSmall, ringBox);
    _summaryPercent->setObjectName(u"habit-summary-percent"_s);
    _summaryPercent->setAlignment(Qt::AlignCenter);
    ringLayout->addWidget(_summaryPercent, 0, Qt::AlignCenter);
    summaryRow->addWidget(ringBox);
    auto *summaryTexts = new QVBoxLayout;
    summaryTexts->addWidget(boldText(u"عادت‌های امروز"_s, TypeRole::titleSmall, summaryBody));
    _summaryLine = new AppText(QString(), TypeRole::bodyMedium, summaryBody);
    _summaryLine->setObjectName(u"habit-summary-line"_s);
    _summaryLine->setMuted(true);
    summaryTexts->addWidget(_summaryLine);
    summaryRow->addLayout(summaryTexts, 1);
    auto *summaryCard = new AppCard(summaryBody);
    summaryCard->setPadding(16);
    auto *summaryOuter = new QVBoxLayout(_summary);
    summaryOuter->setContentsMargins(0, 0, 0, 0);
    summaryOuter->addWidget(summaryCard);
    // Beside taller lists the summary column is stretched to their height; the stretch takes the
    // rest, so the card stays at the top at its own size.
    summaryOuter->addStretch(1);
    _todayLayout->addWidget(_summary);
    _todayLayout->addWidget(lists);
    habits->addWidget(_todayView);
}

// The days view: the week navigator over the day grid.
void HabitListPage::buildDaysView(QVBoxLayout *habits)
{
    _daysView = new QWidget;
    auto *daysColumn = new QVBoxLayout(_daysView);
    daysColumn->setContentsMargins(0, 0, 0, 0);
    daysColumn->setSpacing(16);
    // Starts with empty habits and completions. renderDays replaces the complete set of inputs,
    // callbacks included, so a callback changed here has to be changed there too.
    _weekNavigator = new HabitWeekNavigator({_weekAnchor,
                                             _selectedDay,
                                             today(),
                                             {},
                                             {},
                                             [this] { moveWeek(-1); },
                                             [this] { moveWeek(1); },
                                             [this](HabitDay day) { selectAndScrollToDay(day); }},
                                            _daysView);
    daysColumn->addWidget(_weekNavigator);
    // The grid stays empty until renderDays first runs and creates the day cards in it.
    _dayGrid = new QWidget(_daysView);
    new QGridLayout(_dayGrid);
    _dayGrid->layout()->setContentsMargins(0, 0, 0, 0);
    static_cast<QGridLayout *>(_dayGrid->layout())->setSpacing(16);
    daysColumn->addWidget(_dayGrid);
    habits->addWidget(_daysView);
}

// The app bar and the floating button around the scroll area.
void HabitListPage::buildScaffold()
{
    AppScaffoldOptions options;
    if (_config.showAppBar) {
        CompactPageAppBarOptions bar;
        bar.subtitle = u"امروز، هفته و همه عادت‌ها"_s;
        bar.icon = u"repeat_rounded"_s;
        bar.helpTopicId = u"topic.habits"_s;
        _appBar = new CompactPageAppBar(u"عادت‌ها"_s, std::move(bar));
        options.topBar = _appBar;
    }
    // One button serves two scopes and looks at the scope when it is pressed, not when it is
    // built: in the shared scope it opens the creation of a shared habit, otherwise it calls the
    // configured callback, if there is one. The label given here is replaced by
    // updateFloatingButton.
    _fab = new AppButton(AppButtonVariant::primary, u"عادت جدید"_s, [this] {
        if (_scope == HabitOwnershipScope::shared) {
            spawnReported(HabitPartnerSurface::showCreateSharedHabit(this, _partner));
            return;
        }
        if (_config.onCreateHabit)
            _config.onCreateHabit();
    });
    _fab->setObjectName(u"habit-list-fab"_s);
    _fab->setIconName(u"add_rounded"_s);
    _fab->setFullWidth(false);
    _fab->setFixedHeight(56);
    options.floatingButton = _fab;
    auto *scaffold = new AppScaffold(_scroll, options, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold);
}

// Reads the clock on each call and keeps nothing, so a page left open past midnight uses the new
// day from its next render on.
HabitDay HabitListPage::today() const
{
    return HabitDay::of(_clock->now());
}

void HabitListPage::setShowCreateButton(bool show)
{
    _config.showCreateButton = show;
    updateFloatingButton();
}

// Returns null while the button is switched off. isHidden tells whether the widget itself was
// hidden explicitly, while isVisible would also be false whenever the page is not on the screen.
// The accessors below rely on the same difference.
AppButton *HabitListPage::floatingButton() const
{
    return _fab && !_fab->isHidden() ? _fab : nullptr;
}

AppIconButton *HabitListPage::searchClearButton() const
{
    return _searchClear->isHidden() ? nullptr : _searchClear;
}

HabitTodayList *HabitListPage::pendingList() const
{
    return _pendingList->isHidden() ? nullptr : _pendingList;
}

HabitTodayList *HabitListPage::doneList() const
{
    return _doneList->isHidden() ? nullptr : _doneList;
}

HabitTodayList *HabitListPage::todayEmptyList() const
{
    return _todayEmpty->isHidden() ? nullptr : _todayEmpty;
}

// Gives the titles of the sections in use, pending before done, so the list can hold two, one or
// none.
QList<AppText *> HabitListPage::sectionHeaders() const
{
    QList<AppText *> out;
    if (!_pendingHeader->isHidden())
        out << _pendingTitle;
    if (!_doneHeader->isHidden())
        out << _doneTitle;
    return out;
}

void HabitListPage::setViewMode(HabitListViewMode mode)
{
    _mode = mode;
    // Choosing the today view brings the selected day and the week back to the present. The other
    // two modes leave them alone, so switching between days and all keeps the chosen week.
    if (mode == HabitListViewMode::today) {
        _selectedDay = today();
        _weekAnchor = today();
    }
    _viewSelector->setCurrent(mode);
    render();
}

void HabitListPage::setOwnershipScope(HabitOwnershipScope scope)
{
    _scope = scope;
    // render switches the areas, but the ownership selector gets its scope in onPartnerState, so
    // both calls are needed here.
    render();
    onPartnerState();
}

void HabitListPage::setSearchText(const QString &text)
{
    // This early return also ends the loop between the fields and the page. The new text is stored
    // before either field is written, so a field that reports the change back finds it equal and
    // stops here.
    if (_search == text)
        return;
    _search = text;
    if (_searchField->text() != text)
        _searchField->setText(text);
    if (_partnerSearch->text() != text)
        _partnerSearch->setText(text);
    render();
}

// Builds the list anew on each call from the bloc's habits. A habit must pass both the goal filter
// and the search, and the search is satisfied by a match in the title, the description or the
// unit. Without a bloc the result is empty.
QList<Habit> HabitListPage::filteredHabits() const
{
    const QList<Habit> habits = _bloc ? _bloc->state().habits : QList<Habit>{};
    const QString q = _search.trimmed().toLower();
    QList<Habit> out;
    for (const Habit &habit : habits) {
        // Both sides are compared trimmed. A habit without a goal counts as an empty text and
        // drops out, because the constructor stores no blank filter.
        if (_goalFilter && habit.goalId().value_or(QString()).trimmed() != *_goalFilter)
            continue;
        if (!q.isEmpty() && !containsFolded(habit.title(), q) && !containsFolded(habit.description(), q)
            && !containsFolded(habit.unit(), q))
            continue;
        out.append(habit);
    }
    // The comparison goes by character code, not by language rules, so "Zebra" comes before
    // "apple". The stable sort leaves habits with equal titles in the bloc's order, which keeps
    // them from swapping places between renders.
    std::stable_sort(out.begin(), out.end(), [](const Habit &a, const Habit &b) { return a.title() < b.title(); });
    return out;
}

void HabitListPage::moveWeek(int weeks)
{
    // The anchor and the selected day move by the same number of days, so the selection stays on
    // its weekday inside the week shown: -1 takes both back by 7 days. The page draws the new week
    // at once, without waiting for the bloc to answer the date change.
    _weekAnchor = _weekAnchor.plusDays(weeks * 7);
    _selectedDay = _selectedDay.plusDays(weeks * 7);
    if (_bloc)
        _bloc->add(HabitDateChanged{_selectedDay.start()});
    render();
}

void HabitListPage::selectAndScrollToDay(HabitDay day)
{
    // Must come before the selection is overwritten, or the two days would always be equal and the
    // haptic would never play.
    if (day != _selectedDay)
        AppHaptics::play(AppHapticKind::selection);
    _selectedDay = day;
    if (_bloc)
        _bloc->add(HabitDateChanged{day.start()});
    render();
    // After the frame, when the card has its place.
    const QPointer<HabitListPage> self(this);
    QTimer::singleShot(0, this, [self, day] {
        if (!self || !self->_scroll->widget())
            return;
        // The card is looked up by its day, not by a remembered position, because the cards are
        // reused and may have been given another week by now. If no card shows that day, nothing
        // scrolls.
        for (HabitDayCard *card : std::as_const(self->_dayCards)) {
            if (card->day() != day)
                continue;
            QScrollBar *bar = self->_scroll->verticalScrollBar();
            // Measured against the scrolled widget, so the result does not depend on the current
            // scroll position.
            const int top = card->mapTo(self->_scroll->widget(), QPoint(0, 0)).y();
            // Leaves 8 percent of the visible height free above the card. With the card at 1000
            // and a viewport 800 high, 64 is taken off and the target is 936; the limits keep it
            // within what the scroll bar can reach.
            const int target =
                std::clamp(int(std::lround(top - 0.08 * self->_scroll->viewport()->height())), 0, bar->maximum());
            self->_lastScrollTarget = target;
            const auto duration = AppMotionPolicy::effectiveDuration(self, AppMotionDurations::standard);
            // When the motion policy leaves no duration, the bar jumps straight to the target and
            // no animation is created.
            if (duration.count() <= 0) {
                bar->setValue(target);
                return;
            }
            auto *animation = new QPropertyAnimation(bar, "value", self);
            animation->setDuration(int(duration.count()));
            animation->setEasingCurve(AppMotionCurves::standard());
            animation->setEndValue(target);
            animation->start(QAbstractAnimation::DeleteWhenStopped);
            return;
        }
    });
}

// Takes the habit by value, because the coroutine is suspended while the dialog is open and a
// reference from the calling row might not last that long.
QCoro::Task<void> HabitListPage::confirmDelete(Habit habit)
{
    QPointer<HabitListPage> self(this);
    const bool confirmed = co_await showAppDeleteConfirmation(
        this, u"حذف «"_s + habit.title() + u"»؟"_s,
        u"این عادت و سابقه‌های ثبت‌شده‌ی آن پاک می‌شوند و امکان بازگردانی آن‌ها داخل برنامه وجود ندارد."_s,
        u"حذف عادت"_s);
    // The page or the bloc may be gone by the time the dialog is answered, so both are checked
    // after the wait, and through self, since this must not be touched if the page was destroyed.
    if (!self || !confirmed || !self->_bloc)
        co_return;
    self->_bloc->add(HabitDeleteRequested{habit.id()});
}

// Only asks for the change; nothing on the page is altered here. The new count appears when the
// bloc publishes a state with other completions and onHabitState renders it.
void HabitListPage::step(const Habit &habit, HabitDay day, int delta)
{
    if (_bloc)
        _bloc->add(HabitToggleRequested{habit.id(), day.start(), delta});
}

// Bundles what a habit row can do. The day is fixed when the actions are made, so every day card
// needs its own set; without a day the steps count for today. Callbacks that do not apply are left
// unset.
HabitRowActions HabitListPage::rowActions(std::optional<HabitDay> stepDay)
{
    HabitRowActions actions;
    const HabitDay day = stepDay.value_or(today());
    actions.onIncrement = [this, day](const Habit &habit) { step(habit, day, 1); };
    actions.onDecrement = [this, day](const Habit &habit) { step(habit, day, -1); };
    actions.onOpen = [this](const Habit &habit) {
        if (_config.onOpenHabit)
            _config.onOpenHabit(habit.id());
    };
    actions.onDelete = [this](const Habit &habit) { spawnReported(confirmDelete(habit)); };
    if (_config.onEditHabit)
        actions.onEdit = _config.onEditHabit;
    // The lambdas hold the shared pointer itself, so the cubit lives as long as the rows that use
    // it. Each answer is read from the cubit's state when asked, not stored here. Sharing can be
    // toggled only with a space that is not paused and an own share item for the habit.
    if (_partner) {
        const std::shared_ptr<HabitPartnerCubit> partner = _partner;
        actions.isShared = [partner](const Habit &habit) { return partner->state().isPersonalHabitShared(habit.id()); };
        actions.canToggleShare = [partner](const Habit &habit) {
            const HabitPartnerState &s = partner->state();
            return s.space && !s.isPaused() && s.ownShareItemFor(habit.id()).has_value();
        };
        actions.onToggleShare = [partner](const Habit &habit) {
            spawnReported(partner->togglePersonalHabitVisibility(habit.id()));
        };
    }
    return actions;
}

void HabitListPage::onHabitState()
{
    if (!_bloc)
        return;
    const HabitState &state = _bloc->state();
    // Each message is told once by its number, also one the same as the last; a failed step
    // or deletion shows as feedback, the first load's own failure in the page.
    if (state.messageNumber != _lastMessageNumber) {
        _lastMessageNumber = state.messageNumber;
        AppFeedbackShowOptions numbered;
        numbered.feedbackKey = u"habits:message"_s;
        numbered.messageNumber = state.messageNumber;
        // _shown still holds the previous state at this point, which is how a failed save is told
        // from a failed load. It therefore must not be updated before the messages are handled.
        const bool wasSaving = _shown && _shown->status == HabitViewStatus::saving;
        // A message takes precedence over a failure. A failure is shown here only after saving and
        // without a request id: a request with an id belongs to its sender, as with the habit
        // editor, which shows such a failure itself.
        if (state.message && !state.message->isEmpty()) {
            if (*state.message == completionMessage)
                AppHaptics::play(AppHapticKind::success);
            AppFloatingFeedback::show(checkIcon, *state.message, numbered);
        } else if (state.status == HabitViewStatus::failure && state.failure && wasSaving && !state.requestId) {
            AppFloatingFeedback::show(infoIcon, state.failure->message(), numbered);
        }
    }
    // Lists are compared by whether they share their data, which costs the same at any length.
    // Since _shown holds its own reference, a write to the bloc's list detaches it and is noticed.
    // An equal list in a new buffer also counts as changed and merely costs one extra render,
    // while a state that differs just in its message does not render.
    const bool changed = !_shown || _shown->status != state.status || _shown->selectedDate != state.selectedDate
                         || !_shown->habits.isSharedWith(state.habits)
                         || !_shown->completions.isSharedWith(state.completions)
                         || _shown->failure.has_value() != state.failure.has_value();
    // Stored even when nothing is drawn, because the next call needs the latest status to
    // recognise the end of a save.
    _shown = state;
    if (changed)
        render();
}

void HabitListPage::onPartnerState()
{
    if (!_partner)
        return;
    const HabitPartnerState &state = _partner->state();
    // Runs on every call, before any message is handled, because setOwnershipScope depends on it
    // to move the selector.
    _ownershipSelector->setState(_scope, state);
    _ownershipGap->setVisible(state.space.has_value());
    // A partner message is told once by its number, then cleared.
    if (state.messageNumber != std::exchange(_lastPartnerNumber, state.messageNumber)) {
        // The new number was already stored by the exchange in the condition, so if clearing the
        // messages below raises another state change, this one is not told a second time.
        AppFeedbackShowOptions numbered;
        numbered.feedbackKey = u"habits:partner"_s;
        numbered.messageNumber = state.messageNumber;
        const bool error = state.errorMessage && !state.errorMessage->isEmpty();
        const bool notice = state.noticeMessage && !state.noticeMessage->isEmpty();
        if (error || notice) {
            // When an error and a notice are both set, the error is shown, with the info icon in
            // place of the check mark.
            AppFloatingFeedback::show(error ? infoIcon : checkIcon, error ? *state.errorMessage : *state.noticeMessage,
                                      numbered);
            _partner->clearMessages();
            return;
        }
    }
    // The share toggles follow the partner state.
    if (_scope == HabitOwnershipScope::personal && _shown)
        render();
}

void HabitListPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A full render is needed only when the width crosses the wide limit, as that moves the
    // summary and changes the number of day columns. The button and the controls follow the
    // desktop breakpoint instead and are cheap enough to update on every resize.
    const bool wide = width() >= wideWidth;
    if (wide != _wide) {
        _wide = wide;
        render();
    }
    updateFloatingButton();
    renderControls();
}

void HabitListPage::updateFloatingButton()
{
    // All three conditions must hold: not on desktop, creation allowed by the configuration, and a
    // scope other than the partner's. The shared scope keeps the button, under a different label.
    const bool show =
        !AppBreakpoints::isDesktop(this) && _config.showCreateButton && _scope != HabitOwnershipScope::partner;
    _fab->setLabel(_scope == HabitOwnershipScope::shared ? u"عادت مشترک"_s : u"عادت جدید"_s);
    _fab->setVisible(show);
}

void HabitListPage::renderControls()
{
    const bool desktop = AppBreakpoints::isDesktop(this);
    // A search of nothing but spaces counts as no search, in line with filteredHabits, which trims
    // the text as well.
    const bool searching = !_search.trimmed().isEmpty();
    _controls->setDirection(desktop ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    _searchLine->setVisible(!desktop);
    // The box has no member of its own and is found through the search field, which must therefore
    // stay directly inside it.
    QWidget *searchBox = _searchField->parentWidget();
    // On desktop the field is always there; elsewhere it depends on the toggle, whose line is in
    // turn hidden on desktop.
    searchBox->setVisible(desktop || _searchOpen);
    if (desktop) {
        searchBox->setFixedWidth(320);
    } else {
        // setFixedWidth sets both the minimum and the maximum, so both must be released when the
        // page leaves the desktop layout, or the field would stay 320 wide.
        searchBox->setMinimumWidth(0);
        searchBox->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    _searchClear->setVisible(searching);
    _searchSummary->setText(searching ? u"جست‌وجو: "_s + _search.trimmed()
                                      : u"جست‌وجو فقط وقتی لازم است."_s);
    _searchToggle->setIconName(_searchOpen ? u"close_rounded"_s : u"search_rounded"_s);
    _searchToggle->setToolTip(_searchOpen ? u"بستن جست‌وجو"_s : u"جست‌وجوی عادت‌ها"_s);
    // The button has only an icon, so its accessible name follows the tooltip each time the
    // meaning switches between opening and closing.
    _searchToggle->setAccessibleName(_searchToggle->toolTip());
}

QString HabitListPage::contextTitle() const
{
    switch (_mode) {
    case HabitListViewMode::today:
        return DateFormatter::format(today().start(), DateCalendarSystem::persian, AppDateFormatStyle::weekdayLong);
    case HabitListViewMode::days:
        return u"برنامه هفته"_s;
    case HabitListViewMode::all:
        return u"همه عادت‌ها"_s;
    }
    return {};
}

// The counts come from the filtered habits, so an active search or goal changes these numbers
// along with the lists.
QString HabitListPage::contextLine() const
{
    const QList<Habit> habits = filteredHabits();
    const QList<HabitCompletion> completions = _bloc ? _bloc->state().completions : QList<HabitCompletion>{};
    switch (_mode) {
    case HabitListViewMode::today: {
        const HabitDaySections s = HabitDaySections::forDate(completions, today().start(), habits);
        return StringX::persianNumber(s.scheduled().size()) + u" عادت امروز · "_s
               + StringX::persianNumber(s.completed().size()) + u" انجام‌شده"_s;
    }
    case HabitListViewMode::days: {
        qsizetype due = 0;
        qsizetype done = 0;
        // Counts occurrences, not habits: one that is due on three days of the week and done on
        // two of them adds 3 to due and 2 to done.
        for (const HabitDay &day : HabitWeek::daysOf(_weekAnchor)) {
            const HabitDaySections s = HabitDaySections::forDate(completions, day.start(), habits);
            due += s.scheduled().size();
            done += s.completed().size();
        }
        return StringX::persianNumber(due) + u" نوبت عادت در این هفته · "_s + StringX::persianNumber(done)
               + u" انجام‌شده"_s;
    }
    case HabitListViewMode::all:
        return StringX::persianNumber(habits.size()) + u" عادت برای مدیریت"_s;
    }
    return {};
}

QString HabitListPage::summaryLine() const
{
    const QList<HabitCompletion> completions = _bloc ? _bloc->state().completions : QList<HabitCompletion>{};
    const HabitDaySections s = HabitDaySections::forDate(completions, today().start(), filteredHabits());
    const qsizetype due = s.scheduled().size();
    const qsizetype pending = s.pending().size();
    // Tested before the pending count, because a day without habits has nothing pending either and
    // would otherwise be reported as fully done.
    if (due == 0)
        return u"برای این روز عادتی برنامه‌ریزی نشده است."_s;
    if (pending == 0)
        return u"همه عادت‌های این روز انجام شده‌اند."_s;
    return StringX::persianNumber(pending) + u" عادت از "_s + StringX::persianNumber(due) + u" عادت باقی مانده است."_s;
}

// Can be called at any time and derives everything from the current state. It first settles the
// scope, then the loading, empty and failure states, and last the chosen view. Views that are not
// chosen are hidden and keep their old inputs until their mode is rendered again.
void HabitListPage::render()
{
    updateFloatingButton();
    renderControls();
    const bool personal = _scope == HabitOwnershipScope::personal;
    _partnerArea->setVisible(!personal);
    _personal->setVisible(personal);
    if (!personal) {
        if (_partnerSurface)
            _partnerSurface->setScope(_scope, _search);
        // The personal widgets are left as they were last drawn; returning to the personal scope
        // goes through render and updates them.
        return;
    }
    _content->setMaximumWidth(AppBreakpoints::isDesktop(this) ? 1440 : 920);
    const HabitState state = _bloc ? _bloc->state() : HabitState{};
    // Looks at the unfiltered habits. A search without a match therefore does not bring up the
    // page's empty state, but goes on to the views, which have their own text for it.
    const bool noHabits = state.habits.isEmpty();
    const bool loading = state.status == HabitViewStatus::loading || state.status == HabitViewStatus::initial;
    const bool failed = state.status == HabitViewStatus::failure && state.failure && noHabits;
    // Habits already loaded stay on the screen during a reload or after a failure. With no habits,
    // exactly one of the spinner, the empty state and the error shows; with habits, none of them
    // does.
    _loading->setVisible(loading && noHabits);
    _emptyState->setVisible(!loading && !failed && noHabits);
    _failureHolder->setVisible(failed);
    if (failed) {
        // The error view is rebuilt because its text belongs to the current failure. On the first
        // failure the pointer is null, and deleting null does nothing. Without the deletion, the
        // views would pile up in the holder.
        delete _failureState;
        const QPointer<HabitBloc> bloc = _bloc;
        _failureState = new ErrorState(
            u"عادت‌ها باز نشد"_s, state.failure->message(), u"تلاش دوباره"_s,
            [this, bloc] {
                if (bloc)
                    bloc->add(HabitStarted{today().start()});
            },
            false, _failureHolder);
        _failureHolder->layout()->addWidget(_failureState);
    }
    _habitsContent->setVisible(!noHabits);
    if (noHabits)
        return;
    const HabitDay day = today();
    const QList<Habit> habits = filteredHabits();
    renderContext(habits, state, day);
    _todayView->setVisible(_mode == HabitListViewMode::today);
    _daysView->setVisible(_mode == HabitListViewMode::days);
    _allList->setVisible(_mode == HabitListViewMode::all);
    switch (_mode) {
    case HabitListViewMode::today:
        renderToday(habits, state, day);
        break;
    case HabitListViewMode::days:
        renderDays(habits, state, day);
        break;
    case HabitListViewMode::all:
        renderAll(habits);
        break;
    }
}

void HabitListPage::renderContext(const QList<Habit> &habits, const HabitState &state, HabitDay day)
{
    _contextTitle->setText(contextTitle());
    _contextLine->setText(contextLine());
    const HabitTrendSnapshot snapshot = HabitTrendSnapshot::of(habits, state.completions, day);
    // Works on a copy of the card's present data, so the title, subtitle, icon and empty text from
    // buildContextAndTrend survive the update.
    ProgramQuickTrendCard::Data data = _trend->data();
    data.values = snapshot.values;
    data.labels = snapshot.labels;
    data.color = schemeOf(this).secondary;
    data.valueText = StringX::persianNumber(qint64(std::lround(snapshot.average))) + u"٪ میانگین"_s;
    data.recordedCount = snapshot.recordedCount;
    _trend->setData(std::move(data));
}

// Splits the day's habits into pending and done lists, then updates the summary and finally its
// place. Both lists get their inputs even while hidden, so neither holds on to rows from an
// earlier state.
void HabitListPage::renderToday(const QList<Habit> &habits, const HabitState &state, HabitDay day)
{
    const HabitDaySections sections = HabitDaySections::forDate(state.completions, day.start(), habits);
    const HabitRowActions actions = rowActions(day);
    const bool anyPending = !sections.pending().isEmpty();
    const bool anyDone = !sections.completed().isEmpty();
    _pendingHeader->setVisible(anyPending);
    _pendingList->setVisible(anyPending);
    _pendingCount->setText(StringX::persianNumber(sections.pending().size()));
    _pendingList->setInputs({sections.pending(), sections.completionsByHabitId(), actions, true, {}});
    _todayEmpty->setVisible(!anyPending && !anyDone);
    // The text tells a day without planned habits from a search that found nothing, since the list
    // is empty in both cases.
    _todayEmpty->setInputs(
        {{},
         {},
         actions,
         true,
         _search.trimmed().isEmpty()
             ? u"برای امروز عادتی برنامه‌ریزی نشده است."_s
             : u"عادتی مطابق جست‌وجوی تو برای امروز پیدا نشد."_s});
    _doneHeader->setVisible(anyDone);
    _doneList->setVisible(anyDone);
    _doneCount->setText(StringX::persianNumber(sections.completed().size()));
    _doneList->setInputs({sections.completed(), sections.completionsByHabitId(), actions, true, {}});

    const qsizetype due = sections.scheduled().size();
    const qsizetype done = sections.completed().size();
    // Guards against dividing by zero. With 2 of 3 done the result is 66.67, shown as 67; with
    // nothing due the label says 0 and the ring gets no share at all.
    const int percent = due > 0 ? int(std::lround(done * 100.0 / due)) : 0;
    _summaryPercent->setText(StringX::toPersianDigits(QString::number(percent)) + u"٪"_s);
    // SummaryRing declares no Q_OBJECT, so qobject_cast is not available for it. The cast rests on
    // buildTodayView having placed the label directly in the ring.
    static_cast<SummaryRing *>(_summaryPercent->parentWidget())
        ->setShare(due > 0 ? std::optional<double>(double(done) / double(due)) : std::nullopt);
    _summaryLine->setText(summaryLine());
    // Beside the lists, at the end side, from 1100; above them otherwise.
    const bool beside = width() >= wideWidth;
    _summaryBeside = beside;
    QWidget *lists = _pendingList->parentWidget();
    // The order of the two differs between the layouts, so both are taken out and added again.
    // Removing a widget from a layout leaves its parent and its visibility as they were.
    _todayLayout->removeWidget(_summary);
    _todayLayout->removeWidget(lists);
    if (beside) {
        _todayLayout->setDirection(QBoxLayout::LeftToRight);
        _todayLayout->addWidget(lists, 1);
        _todayLayout->addWidget(_summary, 0);
        _summary->setFixedWidth(360);
    } else {
        _todayLayout->setDirection(QBoxLayout::TopToBottom);
        _todayLayout->addWidget(_summary, 0);
        _todayLayout->addWidget(lists, 1);
        // Undoes the fixed width of the wide layout, which would otherwise hold the summary at 360
        // when it stands above the lists.
        _summary->setMinimumWidth(0);
        _summary->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

void HabitListPage::renderDays(const QList<Habit> &habits, const HabitState &state, HabitDay day)
{
    _weekNavigator->setInputs({_weekAnchor, _selectedDay, day, habits, state.completions, [this] { moveWeek(-1); },
                               [this] { moveWeek(1); }, [this](HabitDay d) { selectAndScrollToDay(d); }});
    // The seven cards stay; each takes its day's inputs, and the grid is laid out again only
    // when the number of columns changes.
    auto *grid = static_cast<QGridLayout *>(_dayGrid->layout());
    const int columns = width() >= wideWidth ? 2 : 1;
    const QList<HabitDay> days = HabitWeek::daysOf(_weekAnchor);
    // True on the first run alone, when the cards are created. Later runs reuse them by index,
    // which works because a week always gives the same number of days.
    const bool fresh = _dayCards.isEmpty();
    for (int i = 0; i < days.size(); ++i) {
        HabitDayCard::Inputs inputs{
            days[i], day, days[i] == _selectedDay, habits, state.completions, rowActions(days[i])};
        if (fresh)
            _dayCards.append(new HabitDayCard(std::move(inputs), _dayGrid));
        else
            _dayCards[i]->setInputs(std::move(inputs));
    }
    // New inputs have reached the cards by now, so without a change of columns there is nothing
    // left to arrange.
    if (!fresh && columns == _dayGridColumns)
        return;
    _dayGridColumns = columns;
    for (HabitDayCard *card : std::as_const(_dayCards))
        grid->removeWidget(card);
    // Fills the grid row by row. With two columns, card 5 lands in row 2, column 1, and the last
    // one, card 6, stands alone in row 3, column 0; with one column the row is simply the index.
    for (int i = 0; i < _dayCards.size(); ++i)
        grid->addWidget(_dayCards[i], i / columns, i % columns, Qt::AlignTop);
    // Goes over both possible columns, not just those in use. After a change from two columns to
    // one, the second has to lose its stretch, or it would go on claiming half the width while
    // empty.
    for (int c = 0; c < 2; ++c)
        grid->setColumnStretch(c, c < columns ? 1 : 0);
}

// This view belongs to no particular day, so its rows get no completions, and any step made from
// them counts for today.
void HabitListPage::renderAll(const QList<Habit> &habits)
{
    HabitRowActions actions = rowActions(std::nullopt);
    _allList->setInputs({habits,
                         {},
                         actions,
                         false,
                         _search.trimmed().isEmpty()
                             ? u"هنوز عادتی ثبت نشده است."_s
                             : u"عادتی مطابق جست‌وجوی تو پیدا نشد."_s});
}

} // namespace vevuvi
