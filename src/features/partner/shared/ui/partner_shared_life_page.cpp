/*
 * Shows the couple's shared page as an app bar with three tabs over one state machine, and redraws
 * it from that machine's state. The constructor builds the fixed widgets once; later changes queue
 * a single render on the next event loop turn, which picks the loading, error or tab view and
 * refills the parts that depend on data. User actions go the other way: tiles and buttons start
 * machine coroutines or open editors, and their outcome comes back through the state. Callbacks
 * that can run late hold weak or guarded pointers, because the destructor closes the machine and
 * tiles are rebuilt while work may still be pending.
 */
#include "features/partner/shared/ui/partner_shared_life_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_segmented_control.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/motion/app_motion_entity_list.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "core/design_system/navigation/app_back_button.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/partner/shared/presentation/shared_life_texts.h"
#include "features/partner/shared/ui/partner_shared_growth_page.h"
#include "features/partner/shared/ui/shared_life_editors.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The page width at which paired sections sit side by side: 1024 is already wide, 1023 is still
// stacked. renderToday and applyWidth must use the same limit, or a fresh pair would start in the
// wrong direction.
constexpr int wideWidth = 1024;
// Rows built before the first paint; more come on scroll.
constexpr int estimatedTileHeight = 64;

QFrame *thinDivider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setStyleSheet(u"color: rgba(128,128,128,0.25);"_s);
    return line;
}

// The font is copied, made bold and set again, so the size and family that the role gave the label
// are kept. Wrapping is on here, so callers that need a height limit set it themselves, as
// tileTitle does.
AppText *boldText(const QString &text, TypeRole role, QWidget *parent)
{
    auto *label = new AppText(text, role, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

AppText *mutedText(const QString &text, QWidget *parent)
{
    auto *label = new AppText(text, TypeRole::bodySmall, parent);
    label->setMuted(true);
    label->setWordWrap(true);
    return label;
}

// A glass card with a large icon, the title, the text and an optional button below.
QWidget *sharedHero(const QString &icon, const QString &title, const QString &text, AppButton *action, QWidget *parent)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setSpacing(8);
    column->addWidget(new AppIconView(icon, 36, body), 0, Qt::AlignLeading);
    column->addWidget(boldText(title, TypeRole::headlineSmall, body));
    column->addWidget(mutedText(text, body));
    // A null action means a hero without a button, as on the today tab. The button comes from
    // addButton without a parent, so it gets one here before it is placed.
    if (action) {
        action->setParent(body);
        action->setFullWidth(false);
        column->addWidget(action, 0, Qt::AlignLeading);
    }
    auto *card = new AppCard(body, parent);
    card->setVariant(AppCardVariant::glass);
    return card;
}

QWidget *emptySharedCard(const QString &title, const QString &text, QWidget *parent)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setSpacing(6);
    column->addWidget(new AppIconView(u"auto_awesome_rounded"_s, 28, body), 0, Qt::AlignHCenter);
    AppText *heading = boldText(title, TypeRole::titleMedium, body);
    heading->setAlignment(Qt::AlignHCenter);
    column->addWidget(heading);
    AppText *line = mutedText(text, body);
    line->setAlignment(Qt::AlignHCenter);
    column->addWidget(line);
    auto *card = new AppCard(body, parent);
    card->setVariant(AppCardVariant::outlined);
    return card;
}

// A card with the icon and the bold title over its items (or over one list view).
AppCard *sectionCard(const QString &icon, const QString &title, QWidget *parent, QVBoxLayout **items)
{
    // The caller passes the address of its own layout pointer, which may be null, and fills the
    // layout after this returns. The layout already sits inside the card by then, so whatever is
    // added lands below the title.
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setSpacing(8);
    auto *head = new QHBoxLayout;
    head->addWidget(new AppIconView(icon, 22, body));
    head->addWidget(boldText(title, TypeRole::titleMedium, body), 1);
    column->addLayout(head);
    *items = new QVBoxLayout;
    (*items)->setSpacing(0);
    column->addLayout(*items);
    auto *card = new AppCard(body, parent);
    return card;
}

// A tile's bold title, cut after two lines so that its buttons keep their place.
AppText *tileTitle(const QString &text, QWidget *parent)
{
    AppText *title = boldText(text, TypeRole::bodyLarge, parent);
    title->setMaxLines(2);
    return title;
}

// The part of an interactive tile that opens its editor: the texts and, unless the tile shows
// its answer menu there, the disclosure chevron.
QWidget *tappableTile(QWidget *texts, bool chevron, const QString &label, std::function<void()> onTap)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(4, 2, 4, 2);
    // The texts arrive without a parent; adding them to this row, which is already installed on
    // the content widget, makes them its children.
    row->addWidget(texts, 1);
    if (chevron) {
        auto *icon =
            new AppDirectionalIcon(AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron, 20, content);
        icon->setObjectName(u"chevron"_s);
        row->addWidget(icon, 0, Qt::AlignVCenter);
    }
    AppTactileSurface::Options options;
    options.onTap = std::move(onTap);
    options.borderRadius = 10;
    options.semanticLabel = label;
    auto *surface = new AppTactileSurface(content, options);
    surface->setObjectName(u"open"_s);
    return surface;
}

// Centres the content in a tab and limits its width. The stretches are 1, 100 and 1, so in a row
// 1020 wide the content gets about 1000; in a row 2000 wide with a limit of 1400 it stops at 1400
// and the sides share the other 600.
QWidget *scrollTab(QWidget *content, int maxWidth)
{
    content->setMaximumWidth(maxWidth);
    auto *centre = new QWidget;
    auto *row = new QHBoxLayout(centre);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(content, 100);
    row->addStretch(1);
    return makeScrollColumn(centre, ScrollColumnBackground::transparent);
}

// What sets the couple's calendar apart from a personal one.
QWidget *calendarPurposeCard(QWidget *parent)
{
    auto *purpose = new QWidget;
    auto *rows = new QVBoxLayout(purpose);
    rows->addWidget(boldText(u"تقویم ما چه فرقی دارد؟"_s, TypeRole::titleMedium, purpose));
    const QList<std::tuple<QString, QString, QString>> lines{
        {u"groups_rounded"_s, u"برای هر دوی شما"_s,
         u"هر دو نفر این برنامه را می‌بینند و می‌توانند تغییرش دهند."_s},
        {u"visibility_off_rounded"_s, u"تقویم شخصی جدا می‌ماند"_s,
         u"هیچ رویداد شخصی بدون انتخاب خودت وارد فضای «ما» نمی‌شود."_s}};
    for (const auto &[icon, title, text] : lines) {
        auto *row = new QHBoxLayout;
        row->addWidget(new AppIconView(icon, 22, purpose), 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->addWidget(boldText(title, TypeRole::bodyMedium, purpose));
        texts->addWidget(mutedText(text, purpose));
        row->addLayout(texts, 1);
        rows->addLayout(row);
    }
    auto *card = new AppCard(purpose, parent);
    card->setVariant(AppCardVariant::outlined);
    return card;
}

// Empties a layout and deletes its widgets at once, going down into nested layouts. Deleting a
// layout does not delete the widgets it arranges, so they are deleted by hand. Since nothing is
// deferred, this must not run inside a signal of a widget it removes; the queued render sees to
// that.
void clearLayout(QLayout *layout)
{
    // takeAt hands the item over to the caller, and gives null once the layout is empty, which
    // ends the loop.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget())
            delete widget;
        else if (QLayout *child = item->layout())
            clearLayout(child);
        // For a nested layout the item is the layout itself, so this line also frees the child
        // that was just emptied. For a widget it frees only the wrapper.
        delete item;
    }
}

} // namespace

// Flattens events into list rows, a day header followed by that day's events. With A and B on
// Monday and C on Tuesday the rows are Monday, A, B, Tuesday, C, and only B has endsDay set. An
// empty list gives no rows.
QList<SharedCalendarRow> sharedCalendarRows(const QList<PartnerSharedEvent> &events)
{
    // Groups in the order of their first event; events keep the list order in a group.
    QList<std::pair<DateTime, QList<PartnerSharedEvent>>> groups;
    for (const PartnerSharedEvent &event : events) {
        // Events are compared by local midnight, so 09:00 and 18:00 on one day meet in the same
        // group even when an event of another day stands between them in the list.
        const DateTime day = localMidnight(event.startsAt);
        auto found = std::find_if(groups.begin(), groups.end(), [&](const auto &g) { return g.first == day; });
        if (found == groups.end())
            groups.append({day, {event}});
        else
            found->second.append(event);
    }
    QList<SharedCalendarRow> rows;
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const auto &[day, dayEvents] = groups[g];
        // The day and event prefixes keep a header's key from matching an event's key in the same
        // list. A day has one group, so its header key occurs once per call.
        rows.append({.key = u"day:"_s + day.toIso8601String(), .day = day});
        // The last event of a group is marked only when another group follows, so calendarCell
        // draws a divider between days and none under the final one.
        for (qsizetype i = 0; i < dayEvents.size(); ++i)
            rows.append({.key = u"event:"_s + dayEvents[i].id,
                         .event = dayEvents[i],
                         .endsDay = i + 1 == dayEvents.size() && g + 1 < groups.size()});
    }
    return rows;
}

// Gives the tab number for the action the page was opened with. The result is cast to Tab and also
// used as an index into the tab ids and the tab stack, so 0, 1 and 2 must stay in the order today,
// tasks, calendar.
int PartnerSharedLifePage::initialTab(PartnerSharedLifeInitialAction action)
{
    switch (action) {
    case PartnerSharedLifeInitialAction::newTask:
        return 1;
    case PartnerSharedLifeInitialAction::newEvent:
        return 2;
    case PartnerSharedLifeInitialAction::none:
        break;
    }
    return 0;
}

PartnerSharedLifePage::PartnerSharedLifePage(std::shared_ptr<PartnerSharedLifeCubit> cubit,
                                             std::shared_ptr<ClockService> clock,
                                             PartnerSharedLifeInitialAction initialAction, QWidget *parent)
    : QWidget(parent), _cubit(std::move(cubit)), _clock(std::move(clock)), _initialAction(initialAction)
{
    setLayoutDirection(Qt::RightToLeft);
    // Messages up to this number count as told, so a machine that already carries an old error or
    // notice does not have it shown again when the page opens.
    _toldNumber = _cubit->state().messageNumber;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The order matters from here on. The app bar sets the starting tab, the body creates the tab
    // stack, and the three builders then append to that stack, so their order fixes the index of
    // each tab.
    column->addWidget(buildAppBar());
    column->addWidget(buildBody(), 1);
    buildTodayTab();
    buildTasksTab();
    buildCalendarTab();
    // Brings the stack to the tab that buildAppBar chose; before this point its pages did not
    // exist and the index would have had no effect.
    _tabStack->setCurrentIndex(int(_tab));
    // Drawn on the next turn: a change may start from a control that the drawing replaces.
    connect(_cubit.get(), &StateMachineBase::changed, this, [this] {
        // Several changes in one turn share a single drawing. The render reads the state when it
        // runs, so it shows the latest one and no intermediate state needs its own pass.
        if (_renderQueued)
            return;
        // Set before the timer starts and cleared just before render, so a change raised during
        // the drawing queues another one instead of being lost.
        _renderQueued = true;
        QTimer::singleShot(0, this, [this] {
            _renderQueued = false;
            render();
        });
    });
    // The first drawing is done directly, so the page has its view and texts before the event loop
    // runs again.
    render();
}

QWidget *PartnerSharedLifePage::buildAppBar()
{
    // Back, the two-line title, the tabs.
    auto *bar = new QWidget(this);
    bar->setMinimumHeight(118);
    auto *barColumn = new QVBoxLayout(bar);
    auto *titleRow = new QHBoxLayout;
    const QPointer<PartnerSharedLifePage> self(this);
    titleRow->addWidget(new AppBackButton(
        [self] {
            if (self)
                if (AppNavigatorHandle *navigator = AppNavigatorHandle::of(self))
                    navigator->pop();
        },
        u"بازگشت"_s, bar));
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(boldText(u"فضای ما"_s, TypeRole::titleLarge, bar));
    _subtitle = new AppText(QString(), TypeRole::bodySmall, bar);
    _subtitle->setMaxLines(1);
    titles->addWidget(_subtitle);
    titleRow->addLayout(titles, 1);
    barColumn->addLayout(titleRow);
    // Must come before the segmented control is built, which takes its selected id from this
    // value.
    _tab = Tab(initialTab(_initialAction));
    _tabs = new AppSegmentedControl(
        {AppSegment{u"today"_s, u"امروزِ ما"_s, std::nullopt}, AppSegment{u"tasks"_s, u"کارهای ما"_s, std::nullopt},
         AppSegment{u"calendar"_s, u"تقویم ما"_s, std::nullopt}},
        QStringList{u"today"_s, u"tasks"_s, u"calendar"_s}[int(_tab)],
        [this](const QString &id) {
            // An id other than tasks or calendar leads to the today tab.
            showTab(id == u"tasks"_s ? Tab::tasks : id == u"calendar"_s ? Tab::calendar : Tab::today);
        },
        bar);
    barColumn->addWidget(_tabs);
    return bar;
}

// Stacks the three views of the body in a fixed order: 0 loading, 1 failure, 2 tabs. render
// switches by these numbers, so a view inserted between them would shift what is shown.
QWidget *PartnerSharedLifePage::buildBody()
{
    _body = new QStackedWidget(this);
    _body->addWidget(new LoadingState(std::nullopt, LoadingStateType::spinner, 4, _body));
    const QPointer<PartnerSharedLifePage> self(this);
    // Built once with an empty detail text; render fills that text from the state whenever the
    // failure view is chosen.
    _failure = new ErrorState(
        u"فضای مشترک در دسترس نیست."_s, QString(), u"تلاش دوباره"_s,
        [self] {
            if (self)
                spawnBestEffort(self->_cubit->load());
        },
        false, _body);
    _body->addWidget(_failure);
    // The tabs enter once, the first time they are seen.
    _tabStack = new QStackedWidget;
    _body->addWidget(new AppFirstVisibleReveal(u"feature:partner-shared-life"_s, _tabStack, _body));
    return _body;
}

// Creates a button and records it so that render can disable it while the machine is busy. The
// list keeps plain pointers and is not pruned, so such a button must live as long as the page and
// must not go into _todayDynamic, whose widgets are deleted on redraw.
AppButton *PartnerSharedLifePage::addButton(AppButtonVariant variant, const QString &label, const QString &icon,
                                            std::function<void()> action)
{
    auto *button = new AppButton(variant, label, std::move(action));
    button->setIconName(icon);
    _addButtons.append(button);
    return button;
}

// Wraps an action on the page so that it does nothing once the page is gone. The page is handed to
// the action as an argument, so the lambdas passed in need no capture of this.
std::function<void()> PartnerSharedLifePage::whileAlive(std::function<void(PartnerSharedLifePage &)> action)
{
    const QPointer<PartnerSharedLifePage> self(this);
    return [self, action = std::move(action)] {
        if (self)
            action(*self);
    };
}

// The hero and the buttons are built once and stay; the day's tasks and events go into a separate
// layout below them that renderToday empties and refills.
void PartnerSharedLifePage::buildTodayTab()
{
    _todayContent = new QWidget;
    auto *today = new QVBoxLayout(_todayContent);
    today->addWidget(sharedHero(
        u"groups_rounded"_s, u"امروزِ ما"_s,
        u"فقط چیزهایی که خودتان مشترک کرده‌اید اینجا دیده می‌شوند."_s,
        nullptr, _todayContent));
    auto *actions = new QHBoxLayout;
    actions->addWidget(addButton(AppButtonVariant::secondary, u"کار برای ما"_s, u"add_task_rounded"_s,
                                 whileAlive([](PartnerSharedLifePage &p) { p.openTaskEditor(std::nullopt); })),
                       1);
    actions->addWidget(addButton(AppButtonVariant::secondary, u"برنامه برای ما"_s, u"event_rounded"_s,
                                 whileAlive([](PartnerSharedLifePage &p) { p.openEventEditor(std::nullopt); })),
                       1);
    // The buttons were added to a layout that had no widget yet; joining the tab's column here is
    // what makes them children of the tab content.
    today->addLayout(actions);
    _growthButton = addButton(AppButtonVariant::secondary, u"حال و مسیر ما"_s, u"spa_rounded"_s,
                              whileAlive([](PartnerSharedLifePage &p) { p.openGrowth(); }));
    today->addWidget(_growthButton);
    // Holds just what renderToday creates. A widget put here from elsewhere would be deleted by
    // the next drawing.
    _todayDynamic = new QVBoxLayout;
    today->addLayout(_todayDynamic);
    today->addStretch(1);
    _tabStack->addWidget(scrollTab(_todayContent, 1400));
}

void PartnerSharedLifePage::buildTasksTab()
{
    _tasksContent = new QWidget;
    auto *tasks = new QVBoxLayout(_tasksContent);
    tasks->addWidget(sharedHero(
        u"task_alt_rounded"_s, u"کارهای ما"_s,
        u"کارهایی که واقعاً متعلق به هر دوی شماست؛ واگذاری به همراه فقط با پذیرش او فعال می‌شود."_s,
        addButton(AppButtonVariant::primary, u"کار جدید"_s, u"add_rounded"_s,
                  whileAlive([](PartnerSharedLifePage &p) { p.openTaskEditor(std::nullopt); })),
        _tasksContent));
    // This card and the task list card below are alternatives: renderTasks shows one and hides the
    // other, depending on whether there are tasks.
    _tasksEmpty = emptySharedCard(u"هنوز کاری برای «ما» ندارید"_s,
                                  u"فقط کارهایی را اینجا بسازید که واقعاً متعلق به هر دوی شماست."_s, _tasksContent);
    tasks->addWidget(_tasksEmpty);
    QVBoxLayout *taskItems = nullptr;
    _tasksCard = sectionCard(u"checklist_rounded"_s, u"فهرست کارها"_s, _tasksContent, &taskItems);
    // The list starts empty and is filled by renderTasks. The task id is the key by which an entry
    // is known across refreshes, so it has to be unique within the list. The tiles here are
    // interactive, unlike those on the today tab.
    _taskList = new AppMotionEntityList<PartnerSharedTask, QString>(
        {}, [](const PartnerSharedTask &task) { return task.id; },
        [this](const PartnerSharedTask &task, int, QWidget *parent) { return taskTile(task, true, parent); },
        {.estimatedHeight = estimatedTileHeight});
    taskItems->addWidget(_taskList);
    tasks->addWidget(_tasksCard);
    tasks->addStretch(1);
    _tabStack->addWidget(scrollTab(_tasksContent, 1280));
}

void PartnerSharedLifePage::buildCalendarTab()
{
    _calendarContent = new QWidget;
    auto *calendar = new QVBoxLayout(_calendarContent);
    calendar->addWidget(sharedHero(
        u"calendar_month_rounded"_s, u"تقویم ما"_s,
        u"برای قرار، خرید، سفر یا هر برنامه‌ای که واقعاً متعلق به هر دوی شماست. برنامه شخصی هیچ‌کدام خودکار وارد اینجا نمی‌شود."_s,
        addButton(AppButtonVariant::primary, u"برنامه برای ما"_s, u"add_rounded"_s,
                  whileAlive([](PartnerSharedLifePage &p) { p.openEventEditor(std::nullopt); })),
        _calendarContent));
    calendar->addWidget(calendarPurposeCard(_calendarContent));
    _eventsEmpty = emptySharedCard(
        u"هنوز برنامه‌ای برای «ما» ندارید"_s,
        u"مثلاً یک قرار، خرید آخر هفته، سفر یا برنامه‌ای که هر دو باید زمانش را بدانید اضافه کنید."_s,
        _calendarContent);
    calendar->addWidget(_eventsEmpty);
    // Starts stacked and is turned by applyWidth. Unlike the pair on the today tab it lives as
    // long as the page, which is why renderToday leaves it in _pairs when it drops the others.
    _eventSections = new QBoxLayout(QBoxLayout::TopToBottom);
    _pairs.append(_eventSections);
    _upcomingCard = calendarSection(u"event_rounded"_s, u"پیشِ رو"_s, &_upcomingList);
    _pastCard = calendarSection(u"history_rounded"_s, u"گذشته"_s, &_pastList);
    _eventSections->addWidget(_upcomingCard, 1, Qt::AlignTop);
    _eventSections->addWidget(_pastCard, 1, Qt::AlignTop);
    calendar->addLayout(_eventSections);
    calendar->addStretch(1);
    _tabStack->addWidget(scrollTab(_calendarContent, 1400));
}

// Builds one titled card with an empty row list and returns the list through the last argument.
// The upcoming and past sections use the same key and cell builder, so a row looks the same in
// both.
QWidget *PartnerSharedLifePage::calendarSection(const QString &icon, const QString &title,
                                                AppMotionEntityList<SharedCalendarRow, QString> **list)
{
    QVBoxLayout *items = nullptr;
    AppCard *card = sectionCard(icon, title, _calendarContent, &items);
    *list = new AppMotionEntityList<SharedCalendarRow, QString>(
        {}, [](const SharedCalendarRow &row) { return row.key; },
        [this](const SharedCalendarRow &row, int, QWidget *parent) { return calendarCell(row, parent); },
        {.estimatedHeight = estimatedTileHeight});
    items->addWidget(*list);
    return card;
}

// Builds the widget for one row, either a day header or an event with an optional divider below.
// The header text is worked out from the clock's time at the moment the cell is built.
QWidget *PartnerSharedLifePage::calendarCell(const SharedCalendarRow &row, QWidget *parent)
{
    auto *cell = new QWidget(parent);
    auto *cellColumn = new QVBoxLayout(cell);
    cellColumn->setContentsMargins(0, 0, 0, 0);
    if (row.day) {
        AppText *header = boldText(sharedDayHeader(*row.day, _clock->now()), TypeRole::labelLarge, cell);
        header->setMuted(true);
        cellColumn->addWidget(header);
    } else if (row.event) {
        cellColumn->addWidget(eventTile(*row.event, true, cell));
        if (row.endsDay)
            cellColumn->addWidget(thinDivider(cell));
    }
    return cell;
}

// Closes the machine whoever else still holds a shared pointer to it. Code that may run later must
// therefore be ready for a closed machine and not only for a deleted one.
PartnerSharedLifePage::~PartnerSharedLifePage()
{
    // Its live refresh stops with it.
    _cubit->close();
}

// 0 is loading, 1 is failure and 2 is the tabs, in the order buildBody adds them.
int PartnerSharedLifePage::bodyIndex() const
{
    return _body->currentIndex();
}

// Keeps the stored tab, the segmented control and the stack in step, so a switch made from code
// moves the selection in the bar as well.
void PartnerSharedLifePage::showTab(Tab tab)
{
    _tab = tab;
    _tabs->setSelectedId(QStringList{u"today"_s, u"tasks"_s, u"calendar"_s}[int(tab)]);
    _tabStack->setCurrentIndex(int(tab));
}

void PartnerSharedLifePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (_initialAction == PartnerSharedLifeInitialAction::none || _initialOpened)
        return;
    // A widget can receive several show events. Setting the flag here and not in the timer keeps a
    // second show in the same turn from queuing a second editor.
    _initialOpened = true;
    // After the first frame, once.
    QTimer::singleShot(0, this, [this] {
        // The page may have been hidden again before this turn came, and then no editor is opened
        // over it.
        if (!isVisible())
            return;
        if (_initialAction == PartnerSharedLifeInitialAction::newTask)
            openTaskEditor(std::nullopt);
        else
            openEventEditor(std::nullopt);
    });
}

void PartnerSharedLifePage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyWidth();
}

// Applies everything that depends on the page width: direction of the pairs, gaps and margins. It
// runs on resize and after each render, since renderToday may just have added a new pair. The
// three tab contents must exist by then, as they are used without a null check.
void PartnerSharedLifePage::applyWidth()
{
    const bool wide = width() >= wideWidth;
    // Leading first: a right-to-left page mirrors LeftToRight.
    for (QBoxLayout *pair : std::as_const(_pairs))
        pair->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    const int gap = int(AppBreakpoints::sectionGap(width()));
    const int margin = int(AppBreakpoints::horizontalPagePadding(width()));
    for (QWidget *content : {_todayContent, _tasksContent, _calendarContent}) {
        if (auto *layout = qobject_cast<QVBoxLayout *>(content->layout())) {
            layout->setSpacing(gap);
            layout->setContentsMargins(margin, gap, margin, gap);
            AppFeedbackHost::keepBottomClear(layout, gap);
        }
    }
    if (_eventSections)
        _eventSections->setSpacing(gap);
}

void PartnerSharedLifePage::render()
{
    // The texts and lists below are all taken from this one state, so the parts of a drawing agree
    // with each other.
    const PartnerSharedLifeState &state = _cubit->state();
    // A missing name and one made only of spaces both end as an empty string, which selects the
    // general subtitle.
    const QString partner =
        state.today && state.today->partnerDisplayName ? state.today->partnerDisplayName->trimmed() : QString();
    _subtitle->setText(
        partner.isEmpty() ? u"کارها و برنامه‌هایی که واقعاً برای هر دوی شماست"_s
                          : u"با "_s + partner);
    // Looks at the full task and event lists, not at the today summary, to decide whether there is
    // something worth keeping on screen.
    const bool nothing = state.tasks.isEmpty() && state.events.isEmpty();
    // Loading hides the tabs only when there is nothing to show. With three tasks already loaded,
    // a refresh keeps the tabs visible, and a failed refresh does too; its error is then told by
    // tellMessages.
    if (state.status == PartnerSharedLifeStatus::initial
        || (state.status == PartnerSharedLifeStatus::loading && nothing)) {
        _body->setCurrentIndex(0);
    } else if (state.status == PartnerSharedLifeStatus::failure && nothing) {
        _failure->messageText()->setText(state.errorMessage.value_or(u"فضای مشترک در دسترس نیست."_s));
        _body->setCurrentIndex(1);
    } else {
        _body->setCurrentIndex(2);
    }
    // Covers the add buttons and the button that opens the growth page. Tiles are not in this
    // list, so they are not disabled here.
    for (AppButton *button : std::as_const(_addButtons))
        button->setEnabled(!state.isBusy());
    renderToday(state);
    renderTasks(state);
    renderCalendar(state);
    // Has to follow renderToday, so that a pair created there gets its direction from the current
    // width.
    applyWidth();
    tellMessages(state);
}

// Rebuilds the day's part of the tab from nothing on each drawing. One card is made for tasks and
// one for events; a kind without entries gets no card, and if both are empty a single empty card
// takes their place.
void PartnerSharedLifePage::renderToday(const PartnerSharedLifeState &state)
{
    clearLayout(_todayDynamic);
    // The old pair was deleted by the line above. Its pointer must leave the list before
    // applyWidth runs, which would otherwise call into a deleted layout.
    _pairs.removeIf([this](QBoxLayout *l) { return l != _eventSections; });
    const bool empty = !state.today || (state.today->tasks.isEmpty() && state.today->events.isEmpty());
    if (empty) {
        _todayDynamic->addWidget(
            emptySharedCard(u"امروز چیزی مشترک ندارید"_s,
                            u"اگر چیزی برای امروز دارید، یک کار یا برنامه به فضای «ما» اضافه کنید."_s, _todayContent));
        return;
    }
    auto *pair = new QBoxLayout(width() >= wideWidth ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    pair->setSpacing(int(AppBreakpoints::sectionGap(width())));
    _pairs.append(pair);
    if (!state.today->tasks.isEmpty()) {
        QVBoxLayout *items = nullptr;
        AppCard *card = sectionCard(u"checklist_rounded"_s, u"کارهای امروز"_s, _todayContent, &items);
        for (qsizetype i = 0; i < state.today->tasks.size(); ++i) {
            // Dividers go between tiles only: three tasks get two lines, one task gets none.
            if (i > 0)
                items->addWidget(thinDivider(card));
            // Passing false leaves out the tap that opens the editor. The complete button and the
            // answer menu are still there, so a task can be finished or answered from this tab.
            items->addWidget(taskTile(state.today->tasks[i], false, card));
        }
        pair->addWidget(card, 1, Qt::AlignTop);
    }
    if (!state.today->events.isEmpty()) {
        QVBoxLayout *items = nullptr;
        AppCard *card =
            sectionCard(u"calendar_month_rounded"_s, u"برنامه‌های امروز"_s, _todayContent, &items);
        for (qsizetype i = 0; i < state.today->events.size(); ++i) {
            if (i > 0)
                items->addWidget(thinDivider(card));
            items->addWidget(eventTile(state.today->events[i], false, card));
        }
        // Both cards have stretch 1, so side by side they share the width equally, and a card that
        // stands alone takes all of it.
        pair->addWidget(card, 1, Qt::AlignTop);
    }
    _todayDynamic->addLayout(pair);
}

void PartnerSharedLifePage::renderTasks(const PartnerSharedLifeState &state)
{
    _tasksEmpty->setVisible(state.tasks.isEmpty());
    _tasksCard->setVisible(!state.tasks.isEmpty());
    // The list is reset even when there are no tasks, so the hidden card holds no old tiles when
    // it is shown again.
    _taskList->resetItems(sortedSharedTasks(state.tasks));
}

void PartnerSharedLifePage::renderCalendar(const PartnerSharedLifeState &state)
{
    // The clock is read once and both lists come from the same split, so they are cut at the same
    // moment.
    const SharedEventSplit split = splitSharedEvents(state.events, _clock->now());
    // The empty card depends on all events. When there are only past ones it stays hidden, the
    // upcoming card is hidden too, and the past card stands alone.
    _eventsEmpty->setVisible(state.events.isEmpty());
    _upcomingCard->setVisible(!split.upcoming.isEmpty());
    _pastCard->setVisible(!split.past.isEmpty());
    _upcomingList->resetItems(sharedCalendarRows(split.upcoming));
    _pastList->resetItems(sharedCalendarRows(split.past));
}

void PartnerSharedLifePage::tellMessages(const PartnerSharedLifeState &state)
{
    // A message is told once however often the page is redrawn. With 4 told and a state numbered
    // 5, the text is shown and 5 is stored; the next drawing with 5 returns here.
    if (state.messageNumber <= _toldNumber)
        return;
    // Stored before the text is looked at, so a new number that carries no text also counts as
    // told.
    _toldNumber = state.messageNumber;
    // An error wins over a notice when the state has both, and the notice is then not shown.
    const std::optional<QString> text = state.errorMessage ? state.errorMessage : state.noticeMessage;
    if (!text)
        return;
    _lastMessage = *text;
    const AppFeedbackMessenger messenger = AppFeedbackMessenger::of(this);
    messenger.hideCurrentSnackBar();
    messenger.showSnackBar(SnackBarRequest{.text = *text, .messageNumber = state.messageNumber});
    // The timer must not keep the machine alive, and it may find it closed, so both are checked
    // when it fires. With the page as its context, the timer does not fire after the page is
    // deleted.
    const std::weak_ptr<PartnerSharedLifeCubit> weak = _cubit;
    // Cleared on the next turn, not inside the emission being handled.
    QTimer::singleShot(0, this, [weak] {
        if (const auto cubit = weak.lock(); cubit && !cubit->isClosed())
            cubit->clearMessages();
    });
}

// Builds a task row with its complete button, texts and, if needed, the answer menu. The callbacks
// keep their own copy of the task, because the state they were drawn from may have been replaced
// when they run, and a weak pointer, so a tile does not prolong the machine's life.
QWidget *PartnerSharedLifePage::taskTile(const PartnerSharedTask &task, bool interactive, QWidget *parent)
{
    auto *tile = new QWidget(parent);
    auto *row = new QHBoxLayout(tile);
    row->setContentsMargins(0, 6, 0, 6);
    const bool done = task.status == PartnerSharedTaskStatus::completed;
    const std::weak_ptr<PartnerSharedLifeCubit> weak = _cubit;
    // A task that cannot be completed gets an empty callback and a disabled button, both decided
    // by the same check, so look and behaviour agree.
    auto *complete = new AppIconButton(done ? u"check_circle_rounded"_s : u"radio_button_unchecked_rounded"_s,
                                       done ? u"انجام شده"_s : u"ثبت انجام"_s,
                                       sharedTaskCanComplete(task) ? std::function<void()>([weak, task] {
                                           if (const auto cubit = weak.lock())
                                               spawnBestEffort(cubit->completeTask(task));
                                       })
                                                                   : std::function<void()>(),
                                       tile);
    complete->setEnabled(sharedTaskCanComplete(task));
    complete->setObjectName(u"complete"_s);
    row->addWidget(complete, 0, Qt::AlignTop);
    auto *texts = new QWidget;
    auto *column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    AppText *title = tileTitle(task.title, texts);
    if (done) {
        QFont font = title->font();
        font.setStrikeOut(true);
        title->setFont(font);
    }
    column->addWidget(title);
    AppText *meta = mutedText(sharedTaskMetaLine(task), texts);
    meta->setObjectName(u"meta"_s);
    column->addWidget(meta);
    // A task waiting for this user's answer shows the menu button at the end of the row, so the
    // chevron is left out there; the texts still open the editor when the tile is interactive.
    const bool answers = sharedTaskAwaitsMyAnswer(task);
    const QPointer<PartnerSharedLifePage> self(this);
    row->addWidget(interactive ? tappableTile(texts, !answers, task.title,
                                              [self, task] {
                                                  if (self)
                                                      self->openTaskEditor(task);
                                              })
                               : texts,
                   1);
    if (answers)
        row->addWidget(answerMenuButton(task, tile), 0, Qt::AlignVCenter);
    return tile;
}

QWidget *PartnerSharedLifePage::answerMenuButton(const PartnerSharedTask &task, QWidget *parent)
{
    auto *button = new AppIconButton(u"more_vert_rounded"_s, u"پاسخ به واگذاری"_s, {}, parent);
    button->setObjectName(u"answer"_s);
    // The menu is a child of the button and goes with it when the tile is rebuilt.
    auto *menu = new QMenu(button);
    menu->setLayoutDirection(Qt::RightToLeft);
    const std::weak_ptr<PartnerSharedLifeCubit> weak = _cubit;
    // Captures by reference because it is called only before this method returns. The slot inside
    // runs much later and therefore copies the task, the value and the weak pointer.
    const auto entry = [&](const QString &label, const QString &value) {
        QAction *action = menu->addAction(label);
        action->setData(value);
        QObject::connect(action, &QAction::triggered, button, [weak, task, value] {
            const auto cubit = weak.lock();
            if (!cubit)
                return;
            // Only the chosen branch is evaluated, so a single coroutine is created and started.
            spawnBestEffort(value == u"accept"_s ? cubit->acceptTask(task) : cubit->declineTask(task));
        });
    };
    entry(u"پذیرفتن"_s, u"accept"_s);
    entry(u"رد کردن"_s, u"decline"_s);
    // popup returns at once instead of blocking in a nested event loop. The menu's position is the
    // button's lower left corner: for a button 40 high, the point 40 below its top.
    button->setOnTap([button, menu] { menu->popup(button->mapToGlobal(QPoint(0, button->height()))); });
    return button;
}

QWidget *PartnerSharedLifePage::eventTile(const PartnerSharedEvent &event, bool interactive, QWidget *parent)
{
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new AppIconView(u"event_rounded"_s, 22, body), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(tileTitle(event.title, body));
    // The second line is the time label, followed by a bullet and the place when the event has
    // one; without a place there is no trailing bullet.
    QString line = sharedEventTimeLabel(event);
    if (event.location)
        line += u" • "_s + *event.location;
    AppText *meta = mutedText(line, body);
    meta->setObjectName(u"meta"_s);
    texts->addWidget(meta);
    row->addLayout(texts, 1);
    auto *tile = new QWidget(parent);
    auto *frame = new QHBoxLayout(tile);
    frame->setContentsMargins(0, 6, 0, 6);
    const QPointer<PartnerSharedLifePage> self(this);
    // An interactive tile wraps the body in a tap surface with a chevron; otherwise the body is
    // placed directly and has no tap action, as on the today tab.
    frame->addWidget(interactive ? tappableTile(body, true, event.title,
                                                [self, event] {
                                                    if (self)
                                                        self->openEventEditor(event);
                                                })
                                 : body,
                     1);
    return tile;
}

// Called without a task by the add buttons and the opening action, and with a copy of the task by
// a tapped tile. The editor runs as a coroutine that this call starts and does not wait for.
// openEventEditor works the same way for events.
void PartnerSharedLifePage::openTaskEditor(std::optional<PartnerSharedTask> task)
{
    spawnBestEffort(SharedTaskEditor::open(this, _cubit, _clock, std::move(task)));
}

void PartnerSharedLifePage::openEventEditor(std::optional<PartnerSharedEvent> event)
{
    spawnBestEffort(SharedEventEditor::open(this, _cubit, _clock, std::move(event)));
}

void PartnerSharedLifePage::openGrowth()
{
    // Without a navigator around the page there is nowhere to push the route, so the call ends
    // quietly.
    AppNavigatorHandle *navigator = AppNavigatorHandle::of(this);
    if (!navigator)
        return;
    // Local copies let the route's builder hold the machine and the clock itself, so it does not
    // reach through this page when it runs.
    const std::shared_ptr<PartnerSharedLifeCubit> cubit = _cubit;
    const std::shared_ptr<ClockService> clock = _clock;
    auto route = std::make_unique<AppPageRoute>(AppPageRoute::PlainBuilder([cubit, clock]() -> QWidget * {
        // This page's machine: the growth page neither closes it nor tells its messages.
        return new PartnerSharedGrowthPage(cubit, clock, PartnerSharedGrowthPage::Ownership::borrowed);
    }));
    spawnBestEffort(navigator->push(std::move(route)));
}

} // namespace vevuvi
