/*
 * Shows the schedule, tasks and habits pages in one stack, with navigation that moves between a
 * side panel and a local bar as the width changes. The pages are built once, in the constructor,
 * and stay in the stack; the navigation and the app bar are deleted and built again when the
 * layout changes. Taps and tab changes from the owner both end in showSelected, which brings the
 * stack, the pages' active flags, the destinations and the help topic into line. A resize goes
 * through applyWidth, which compares the new layout with the stored one and redoes only what
 * differs.
 */
#include "features/tasks/ui/pages/program_page.h"

#include "core/design_system/guide/app_guide_anchor.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/router_pages.h"
#include "features/calendar/ui/calendar_page_inputs.h"
#include "features/habit_tracker/ui/habit_tracker_page_inputs.h"

#include <QHBoxLayout>
#include <QMetaMethod>
#include <QPainter>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The side panel and the local bar share this key, so the reveal sees them as one item across a
// layout change.
const QString navigationRevealKey = u"main:program"_s;

// Brings any number into the range of the three tabs: -1 becomes 0 and 7 becomes 2.
int clampTab(int tab)
{
    return std::clamp(tab, 0, 2);
}

// Tells `page` something through an invokable of its own, when it has one.
void tell(QWidget *page, const char *signature, const char *name, bool value)
{
    // A page without the method is passed over silently. The signature has to be in Qt's
    // normalized form, such as "setActive(bool)", or the lookup finds nothing. The direct
    // connection makes the call finish before this returns, which showSelected relies on to stop
    // one page before starting another.
    if (page && page->metaObject()->indexOfMethod(signature) >= 0)
        QMetaObject::invokeMethod(page, name, Qt::DirectConnection, Q_ARG(bool, value));
}

// What a destination draws: its selection, the icon and the label. In the local bar the pair
// is centred; in the side navigation it starts at the start edge.
class DestinationContent final : public QWidget {
public:
    DestinationContent(const ProgramTabInfo &tab, bool side, bool selected, QWidget *parent = nullptr)
        : QWidget(parent), _icon(tab.icon), _label(tab.label), _side(side)
    {
        // Lets presses through to the tactile surface around this widget, which handles the tap.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedHeight(side ? 46 : 44);
        setMinimumWidth(48);
        // Owns the fade between unselected and selected; every step of it repaints this widget.
        _selection = new AppMotionSelection(selected, this);
        connect(_selection, &AppAnimatedDouble::valueChanged, this, qOverload<>(&QWidget::update));
    }

    void setSelected(bool selected) { _selection->setSelected(selected); }
    bool isSelected() const { return _selection->isSelected(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColorScheme &scheme = schemeOf(this);
        const double t = _selection->progress();
        const double radius = _side ? 14 : 12;
        if (t > 0) {
            // In the side navigation the fill stops at 0.62 opacity, so halfway through the fade
            // it is 0.31; in the local bar it goes up to full opacity.
            const QColor fill = _side ? withOpacity(primaryContainerColor(this), 0.62 * t)
                                      : withOpacity(primaryContainerColor(this), t);
            painter.setPen(Qt::NoPen);
            painter.setBrush(fill);
            painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), radius, radius);
        }
        const QColor selectedColor = _side ? scheme.primary : scheme.onPrimaryContainer;
        // The colour follows the fade, whereas the font weight below switches at once with the
        // selection.
        const QColor color = lerpColor(mutedColor(this), selectedColor, t);
        AppTextStyle style = AppTextStyles::role(this, _side ? TypeRole::bodyLarge : TypeRole::labelLarge);
        style.weight = _selection->isSelected() ? 700 : 600;
        const QFont font = style.toFont();
        const QFontMetricsF metrics(font);
        constexpr double iconSize = 20;
        constexpr double gap = 8;
        const Qt::LayoutDirection direction = layoutDirection();
        const double padding = _side ? 14 : 8;
        // What is left for the label after both paddings, the icon and the gap: 200 pixels in the
        // side navigation leave 200 - 28 - 20 - 8 = 144. A width too small for even the icon gives
        // 0 rather than a negative room.
        const double room = std::max(0.0, width() - 2 * padding - iconSize - gap);
        const QString shown = metrics.elidedText(_label, Qt::ElideRight, room);
        // Capped at the room, since even a lone ellipsis can be wider than a very narrow item
        // allows.
        const double textWidth = std::min(room, metrics.horizontalAdvance(shown));
        // Logical (left-to-right) positions, mirrored below for right-to-left.
        const double start = _side ? padding : std::max(padding, (width() - iconSize - gap - textWidth) / 2);
        // In a local item 120 wide with a label of 40, start is (120 - 20 - 8 - 40) / 2 = 26 and
        // the label begins at 54. Mirrored for right-to-left, the icon's left edge moves from 26
        // to 120 - 26 - 20 = 74.
        const QRect iconLogical(int(start), int((height() - iconSize) / 2), int(iconSize), int(iconSize));
        // Rounded up with a pixel to spare, so that cutting the position to whole pixels does not
        // crowd the label.
        const QRect textLogical(int(start + iconSize + gap), 0, int(std::ceil(textWidth)) + 1, height());
        AppIcons::paint(painter, QRectF(QStyle::visualRect(direction, rect(), iconLogical)), _icon, color);
        painter.setFont(font);
        painter.setPen(color);
        // visualAlignment turns the leading edge into an absolute side, so the text direction set
        // next does not mirror it a second time.
        QTextOption option(QStyle::visualAlignment(direction, Qt::AlignLeading) | Qt::AlignVCenter);
        option.setTextDirection(direction);
        option.setWrapMode(QTextOption::NoWrap);
        painter.drawText(QRectF(QStyle::visualRect(direction, rect(), textLogical)), shown, option);
    }

private:
    QString _icon;
    QString _label;
    bool _side;
    AppMotionSelection *_selection;
};

// The local bar's frame: rounded corners of 16 and a faint outline.
class LocalBarFrame final : public QWidget {
public:
    explicit LocalBarFrame(QWidget *parent = nullptr) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColorScheme &scheme = schemeOf(this);
        painter.setPen(QPen(withOpacity(scheme.outlineVariant, 0.7), 1));
        // Schemes may lack the low container colour; the plain surface colour then takes its
        // place.
        painter.setBrush(scheme.surfaceContainerLow.value_or(scheme.surface));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    }
};

// The side navigation's panel in the low surface colour.
class SidePanel final : public QWidget {
public:
    explicit SidePanel(QWidget *parent = nullptr) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const AppColorScheme &scheme = schemeOf(this);
        painter.fillRect(rect(), scheme.surfaceContainerLow.value_or(scheme.surface));
    }
};

// The one-pixel line between the side navigation and the pages; rebuildNavigation hides it in the
// local layouts.
class VerticalDivider final : public QWidget {
public:
    explicit VerticalDivider(QWidget *parent = nullptr) : QWidget(parent) { setFixedWidth(1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), schemeOf(this).outlineVariant);
    }
};

// Guarantees the caller a widget: when the registry builds nothing, a placeholder naming the path
// is returned. It has no parent, so the caller has to take it over.
QWidget *placeholderOr(QWidget *page, QStringView path)
{
    return page ? page : new PlaceholderPage(path.toString());
}

} // namespace

// Builds no page yet, only the functions that will. They keep a pointer to the registry, which
// must outlive them, but their own copies of the inputs and of the time; the routine range
// therefore follows localNow from this call, however late a page is built.
ProgramTabPages programTabPagesFrom(const PageRegistry &registry, const ProgramPageInputs &inputs,
                                    const DateTime &localNow)
{
    const PageRegistry *r = &registry;
    ProgramTabPages pages;
    // The flag for the create button is accepted only to match the other two builders and is
    // ignored here.
    pages.schedule = [r, inputs, localNow](bool) -> QWidget * {
        CalendarPageInputs calendar;
        calendar.context = inputs.context;
        // Routines need a key even when nobody is signed in, so an empty user key becomes a fixed
        // local one.
        calendar.routineUserKey = inputs.context.userKey.isEmpty() ? u"local-user"_s : inputs.context.userKey;
        const auto [start, end] = calendarRoutineRange(localNow);
        calendar.routineRangeStart = start;
        calendar.routineRangeEnd = end;
        // The program page supplies the bar and the navigation, so the embedded page must not draw
        // its own.
        calendar.showAppBar = false;
        calendar.programScheduleMode = true;
        calendar.educationEnabled = inputs.educationEnabled;
        calendar.openTask = inputs.openTask;
        calendar.openHabit = inputs.openHabit;
        // Without an open function the links stay unset. The education link needs both the
        // function and the education flag.
        if (const auto open = inputs.open) {
            calendar.openCalendarSync = [open] { open(RouteConstants::calendarSync.toString()); };
            calendar.openRoutines = [open] { open(RouteConstants::fitnessRoutines.toString()); };
            calendar.openFitnessHistory = [open] { open(RouteConstants::fitnessHistory.toString()); };
            if (inputs.educationEnabled)
                calendar.openEducation = [open] { open(RouteConstants::education.toString()); };
        }
        if (inputs.routineCalendar)
            calendar.routineCalendar = inputs.routineCalendar();
        if (inputs.calendarPartner)
            calendar.partner = inputs.calendarPartner();
        // The inputs travel as std::any, so the registered builder has to cast to exactly
        // CalendarPageInputs; a different type, even a related one, does not match.
        return placeholderOr(r->build(AppRouteKind::calendar, std::any(calendar)), RouteConstants::calendar);
    };
    // The tasks list starts in the personal scope and leaves out its header as well as its app
    // bar; the create button follows the flag, which the page derives from its width.
    pages.tasks = [r, inputs](bool showCreateButton) -> QWidget * {
        TaskListPageInputs tasks;
        tasks.context = inputs.context;
        tasks.initialOwnershipScope = TaskOwnershipScope::personal;
        tasks.showAppBar = false;
        tasks.showHeader = false;
        tasks.showCreateButton = showCreateButton;
        tasks.onCreate = inputs.onCreateTask;
        tasks.onOpen = inputs.openTask;
        tasks.onStartFocus = inputs.onStartFocus;
        if (const auto open = inputs.open) {
            tasks.onOpenBoard = [open] { open(RouteConstants::taskKanban.toString()); };
            tasks.onOpenCalendar = [open] { open(RouteConstants::taskCalendar.toString()); };
        }
        // The partner is asked for each time a page is built, and only if a provider was given.
        if (inputs.taskPartner)
            tasks.partner = inputs.taskPartner();
        return placeholderOr(r->build(AppRouteKind::tasks, std::any(tasks)), RouteConstants::tasks);
    };
    pages.habits = [r, inputs](bool showCreateButton) -> QWidget * {
        HabitListPageInputs habits;
        habits.context = inputs.context;
        habits.showAppBar = false;
        habits.showCreateButton = showCreateButton;
        habits.onCreate = inputs.onCreateHabit;
        habits.onOpen = inputs.openHabit;
        if (inputs.habitPartner)
            habits.partner = inputs.habitPartner();
        return placeholderOr(r->build(AppRouteKind::habits, std::any(habits)), RouteConstants::habits);
    };
    return pages;
}

// The position in this array is the tab number used throughout the page. The builders and fallback
// paths in the constructor follow the same order and have to be changed together with it.
const std::array<ProgramTabInfo, 3> &ProgramPage::tabs()
{
    static const std::array<ProgramTabInfo, 3> list = {
        ProgramTabInfo{u"program:calendar"_s, u"زمان‌بندی"_s, u"calendar_month_rounded"_s,
                       u"program.schedule"_s, u"topic.program"_s},
        ProgramTabInfo{u"program:tasks"_s, u"کارها"_s, u"checklist_rounded"_s, u"program.tasks"_s, u"topic.tasks"_s},
        ProgramTabInfo{u"program:habits"_s, u"عادت‌ها"_s, u"repeat_rounded"_s, u"program.habits"_s,
                       u"topic.habits"_s},
    };
    return list;
}

ProgramPageLayout ProgramPage::layoutFor(int width)
{
    // The side layout is tested first, so it wins over the large check; below its minimum, only
    // widths that are not large get the app bar.
    if (width >= sideNavigationMinWidth)
        return ProgramPageLayout::side;
    return isLargeWidth(width) ? ProgramPageLayout::local : ProgramPageLayout::localWithAppBar;
}

int ProgramPage::sideNavigationWidthFor(int width)
{
    return width >= wideMinWidth ? wideSideNavigationWidth : sideNavigationWidth;
}

ProgramPage::ProgramPage(ProgramPageInputs inputs, ProgramTabPages pages, QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs))
{
    setObjectName(u"programPage"_s);
    // The index is clamped but the last given tab is kept as it came. An owner that passes 5 sees
    // tab 2, and passing 5 again counts as a repeat.
    _selectedIndex = clampTab(_inputs.tab);
    _lastInitialTab = _inputs.tab;
    // This is the width before any layout has run; the first resize corrects both values through
    // applyWidth.
    _large = isLargeWidth(width());
    _layout = layoutFor(width());

    auto *body = new QWidget;
    _row = new QHBoxLayout(body);
    _row->setContentsMargins(0, 0, 0, 0);
    _row->setSpacing(0);
    _divider = new VerticalDivider;
    _divider->hide();
    _row->addWidget(_divider);
    auto *column = new QWidget;
    _column = new QVBoxLayout(column);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    _localHolder = new QWidget;
    _localHolderLayout = new QHBoxLayout(_localHolder);
    _localHolderLayout->setSpacing(0);
    _column->addWidget(_localHolder);
    _stack = new QStackedWidget;
    _stack->setObjectName(u"programPages"_s);
    _column->addWidget(_stack, 1);
    _row->addWidget(column, 1);

    const std::function<QWidget *(bool)> builders[] = {pages.schedule, pages.tasks, pages.habits};
    static constexpr QStringView fallbacks[] = {RouteConstants::calendar, RouteConstants::tasks,
                                                RouteConstants::habits};
    for (int i = 0; i < 3; ++i) {
        // Pages show their own create button only while the width is not large.
        QWidget *page = builders[i] ? builders[i](!_large) : nullptr;
        // Covers both a missing builder and one that returned null, so each tab has a page.
        if (!page)
            page = new PlaceholderPage(fallbacks[i].toString());
        // A page that named itself keeps its name; the others get the tab's key.
        page->setObjectName(page->objectName().isEmpty() ? tabs()[std::size_t(i)].key : page->objectName());
        _pages[std::size_t(i)] = page;
        // Added in tab order, which makes the stack index equal to the tab number, as showSelected
        // and tellPagesActive assume.
        _stack->addWidget(new AppFirstVisibleReveal(tabs()[std::size_t(i)].key, page));
        // Records the value the builder has just received, so the pages need no call at this
        // point. The schedule page has no such setting.
        if (i > 0)
            page->setProperty("showCreateButton", !_large);
    }

    _appBarHolder = new QWidget;
    auto *barLayout = new QVBoxLayout(_appBarHolder);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->setSpacing(0);
    AppScaffoldOptions options;
    options.topBar = _appBarHolder;
    _scaffold = new AppScaffold(body, std::move(options));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(_scaffold);

    if (_inputs.watchTab) {
        // The owner may keep the callback longer than this page lives; the guarded pointer turns a
        // late call into nothing.
        QPointer<ProgramPage> self(this);
        _inputs.watchTab([self](int tab) {
            if (self)
                self->setInitialTab(tab);
        });
    }

    // The navigation and the app bar have to exist before showSelected, which updates the
    // destinations and compares the bar's help topic.
    rebuildNavigation();
    rebuildAppBar();
    showSelected();
}

ProgramPage::~ProgramPage() = default;

QWidget *ProgramPage::page(int tab) const
{
    // Null for a number outside 0 to 2.
    return tab >= 0 && tab < 3 ? _pages[std::size_t(tab)].data() : nullptr;
}

CompactPageAppBar *ProgramPage::appBar() const
{
    // isHidden asks whether the holder itself was hidden, so the bar is also returned while the
    // window is not on screen yet.
    return _appBarHolder->isHidden() ? nullptr : _appBar.data();
}

void ProgramPage::setInitialTab(int tab)
{
    // Compared with the tab last given, not with the one shown. If the owner gave 0 and the user
    // has since moved to 2 without a tab callback in place, another 0 does not pull the page back.
    if (tab == _lastInitialTab)
        return;
    _lastInitialTab = tab;
    const int clamped = clampTab(tab);
    if (clamped == _selectedIndex)
        return;
    // A change from the owner is shown but not reported back through onTabSelected.
    _selectedIndex = clamped;
    showSelected();
}

void ProgramPage::_selectTab(int tab)
{
    const int clamped = clampTab(tab);
    // Tapping the selected tab again skips the switch but is still reported below.
    if (clamped != _selectedIndex) {
        _selectedIndex = clamped;
        showSelected();
    }
    if (_inputs.onTabSelected) {
        // The shell remembers the reported tab and hands it back as the next one given, so a
        // later call for another tab (the calendar shortcut) is a change again.
        _lastInitialTab = clamped;
        // Called after _lastInitialTab is set, so an owner that passes the tab straight back from
        // inside the callback is treated as repeating it.
        _inputs.onTabSelected(clamped);
    }
}

void ProgramPage::setActive(bool active)
{
    _active = active;
    // The flag applies to the whole page: while it is false no tab counts as active, and the
    // selected one becomes active again when it returns to true.
    tellPagesActive();
}

void ProgramPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyWidth(event->size().width());
}

void ProgramPage::applyWidth(int width)
{
    const ProgramPageLayout layout = layoutFor(width);
    const bool large = isLargeWidth(width);
    const bool layoutMoved = layout != _layout;
    const bool largeMoved = large != _large;
    // Stored before the rebuilds, because these read _layout and _large rather than taking them as
    // arguments.
    _layout = layout;
    _large = large;
    if (layoutMoved)
        rebuildNavigation();
    else if (_sideNavigation && _navigationReveal) {
        // Within the side layout the width can still cross the wide limit. The panel and the
        // reveal around it have fixed widths and must change together.
        _sideNavigation->setFixedWidth(sideNavigationWidthFor(width));
        _navigationReveal->setFixedWidth(sideNavigationWidthFor(width));
    }
    if (layoutMoved || largeMoved)
        rebuildAppBar();
    // The pages are told only when the large limit is crossed, not on every resize.
    if (largeMoved)
        tellPagesCreateButton();
    // Sent last, so listeners find the navigation and the app bar already rebuilt.
    if (layoutMoved)
        Q_EMIT layoutChanged(layout);
}

QWidget *ProgramPage::destination(int tab, bool side)
{
    const ProgramTabInfo &info = tabs()[std::size_t(tab)];
    auto *content = new DestinationContent(info, side, tab == _selectedIndex);
    // The tap handler is stored in the surface, so it refers to the page through a guarded
    // pointer.
    QPointer<ProgramPage> self(this);
    auto *surface = new AppTactileSurface(content, {.onTap =
                                                        [self, tab] {
                                                            if (self)
                                                                self->_selectTab(tab);
                                                        },
                                                    .borderRadius = side ? 14.0 : 12.0,
                                                    .semanticLabel = u"نمای "_s + info.label,
                                                    .selected = tab == _selectedIndex,
                                                    .haptic = AppHapticFeedback::selection});
    surface->setObjectName(u"programDestination_"_s + info.key);
    surface->setFixedHeight(content->height());
    // Appended in the order of the calls. showSelected treats the list position as the tab number,
    // so the callers go from 0 to 2 after the list has been cleared.
    _destinations.append(surface);
    // With a guide scope the anchor goes into the layout, while the list above keeps the surface
    // itself, whose selection has to be updated later.
    if (_inputs.context.guideScope)
        return new AppGuideAnchor(info.anchorId, _inputs.context.guideScope, surface);
    return surface;
}

void ProgramPage::rebuildNavigation()
{
    // The entries have to go together with the widgets deleted next, or showSelected would reach
    // for destinations that no longer exist.
    _destinations.clear();
    delete _navigationReveal.data();
    _localNavigation = nullptr;
    _sideNavigation = nullptr;

    if (_layout == ProgramPageLayout::side) {
        auto *panel = new SidePanel;
        panel->setObjectName(u"programSideNavigation"_s);
        // During a resize event width() already returns the new value, so this agrees with the
        // width given to applyWidth.
        panel->setFixedWidth(sideNavigationWidthFor(width()));
        auto *list = new QVBoxLayout(panel);
        list->setContentsMargins(12, 18, 12, 16);
        list->setSpacing(4);
        auto *heading = new AppText(u"نماها"_s, TypeRole::titleSmall);
        heading->setObjectName(u"programSideHeading"_s);
        auto *headingRow = new QHBoxLayout;
        headingRow->setContentsMargins(8, 0, 8, 8);
        headingRow->addWidget(heading, 1);
        list->addLayout(headingRow);
        for (int tab = 0; tab < 3; ++tab)
            list->addWidget(destination(tab, true));
        list->addStretch(1);
        _sideNavigation = panel;
        auto *reveal = new AppFirstVisibleReveal(navigationRevealKey, panel);
        reveal->setFixedWidth(panel->width());
        _navigationReveal = reveal;
        // Position 0 puts the navigation ahead of the divider and the column with the pages.
        _row->insertWidget(0, reveal);
        _divider->show();
        _localHolder->hide();
        return;
    }

    _divider->hide();
    _localHolder->show();
    auto *bar = new LocalBarFrame;
    bar->setObjectName(u"programLocalNavigation"_s);
    auto *buttons = new QHBoxLayout(bar);
    buttons->setContentsMargins(4, 4, 4, 4);
    buttons->setSpacing(4);
    for (int tab = 0; tab < 3; ++tab)
        buttons->addWidget(destination(tab, false), 1);
    _localNavigation = bar;
    auto *reveal = new AppFirstVisibleReveal(navigationRevealKey, bar);
    _navigationReveal = reveal;
    // The reveal of the earlier bar is gone; what is left is spacing.
    while (QLayoutItem *item = _localHolderLayout->takeAt(0))
        delete item;
    if (_layout == ProgramPageLayout::local) {
        _localHolderLayout->setContentsMargins(24, 16, 24, 8);
        // On a large width the bar stops growing at this limit instead of spanning the whole page.
        reveal->setMaximumWidth(largeLocalBarMaxWidth);
        // From the start edge; the stretch takes what is left.
        _localHolderLayout->addWidget(reveal, 1);
        _localHolderLayout->addStretch(0);
    } else {
        _localHolderLayout->setContentsMargins(12, 8, 12, 4);
        _localHolderLayout->addWidget(reveal, 1);
    }
}

void ProgramPage::rebuildAppBar()
{
    delete _appBar.data();
    _appBar = nullptr;
    // The other two layouts have no app bar; hiding the holder also makes appBar return null.
    if (_layout != ProgramPageLayout::localWithAppBar) {
        _appBarHolder->hide();
        return;
    }
    CompactPageAppBarOptions options;
    options.subtitle = u"زمان‌بندی، کارها و عادت‌ها"_s;
    options.icon = u"view_agenda_rounded"_s;
    // Remembered so that showSelected can tell whether the bar still carries the right topic.
    _appBarTopic = tabs()[std::size_t(_selectedIndex)].helpTopic;
    options.helpTopicId = _appBarTopic;
    _appBar = new CompactPageAppBar(u"برنامه"_s, std::move(options));
    _appBarHolder->layout()->addWidget(_appBar);
    _appBarHolder->show();
    _appBarHolder->updateGeometry();
}

void ProgramPage::showSelected()
{
    // The hidden pages stop before the shown one starts.
    tellPagesActive();
    // Until this line the selected index and the stack's index differ after a tab change, so the
    // call above marked no page as active. The call below then starts the page that is now on top.
    _stack->setCurrentIndex(_selectedIndex);
    tellPagesActive();
    for (int tab = 0; tab < _destinations.size(); ++tab) {
        AppTactileSurface *surface = _destinations[tab];
        surface->setSelected(tab == _selectedIndex);
        surface->setProperty("selected", tab == _selectedIndex);
        // The selection is passed to the drawn content as well, which runs its own fade.
        if (auto *content = dynamic_cast<DestinationContent *>(surface->child()))
            content->setSelected(tab == _selectedIndex);
    }
    // The topic is given to the bar when it is built, so a tab with another topic needs a new bar.
    // In layouts without a bar there is nothing to do.
    if (_appBar && _appBarTopic != tabs()[std::size_t(_selectedIndex)].helpTopic)
        rebuildAppBar();
}

void ProgramPage::tellPagesCreateButton()
{
    // Starts at 1 because the schedule page has no create button.
    for (int tab = 1; tab < 3; ++tab) {
        QWidget *shown = page(tab);
        if (!shown)
            continue;
        // The property holds the current value for anyone who reads it, and the call lets a page
        // that offers the method react.
        shown->setProperty("showCreateButton", !_large);
        tell(shown, "setShowCreateButton(bool)", "setShowCreateButton", !_large);
    }
}

void ProgramPage::tellPagesActive()
{
    for (int tab = 0; tab < 3; ++tab) {
        QWidget *shown = page(tab);
        if (!shown)
            continue;
        // A page is active only if it is both selected and on top. Going from tab 0 to 2, the
        // index is 2 while the stack still shows 0, so all three are false; once the stack
        // follows, only tab 2 is true.
        const bool active = _active && tab == _selectedIndex && _stack->currentIndex() == tab;
        // Tells a page only about changes. Before the first call the property is not valid, so
        // even an initial false is delivered once.
        if (shown->property("programTabActive").isValid() && shown->property("programTabActive").toBool() == active)
            continue;
        shown->setProperty("programTabActive", active);
        tell(shown, "setActive(bool)", "setActive", active);
    }
}

} // namespace vevuvi
