/*
 * Shows one day of nutrition data and turns the user's choices into events. State comes in through
 * the machine's changed signal: render picks one of the stack's three views (loading, failure,
 * content), renderContent fills the content, and listen shows a new message as a snack bar. The
 * content is built at the first state that needs it and then reused, so its pointers are null
 * before that. In the other direction, controls start coroutines that wait for a dialog or sheet
 * and then add an event; the shown data changes when the machine reports a new state.
 */
#include "features/nutrition/ui/pages/nutrition_page.h"

#include "core/datetime/app_date_format_style.h"
#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/charts/professional_weekly_line_chart.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/guide/app_guide_anchor.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_calendar_picker.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/layout/responsive_grid.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/nutrition/presentation/bloc/nutrition_bloc.h"
#include "features/nutrition/presentation/bloc/nutrition_messages.h"
#include "features/nutrition/ui/nutrition_view_rules.h"
#include "features/nutrition/ui/sheets/food_search_sheet.h"
#include "features/nutrition/ui/sheets/manual_food_sheet.h"
#include "features/nutrition/ui/sheets/nutrition_goal_dialog.h"
#include "features/nutrition/ui/widgets/nutrition_meal_card.h"
#include "features/nutrition/ui/widgets/nutrition_summary_views.h"

#include <QBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>

#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace view = nutrition_view;
namespace msg = nutrition_messages;

namespace {

// A leaf in a tinted circle.
class LeafBadge final : public QWidget {
public:
    // The icon below is 20 pixels wide at offset 10, which is centred because the side is fixed at
    // 40: 10 + 20 + 10.
    LeafBadge() { setFixedSize(40, 40); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Without this the default pen would draw an outline round the circle.
        painter.setPen(Qt::NoPen);
        painter.setBrush(primaryContainerColor(this));
        painter.drawEllipse(QRectF(rect()));
        AppIcons::paint(painter, QRectF(10, 10, 20, 20), u"spa_rounded"_s, schemeOf(this).primary);
    }
};

} // namespace

NutritionPage::NutritionPage(std::shared_ptr<NutritionBloc> bloc, std::shared_ptr<ClockService> clock,
                             Callbacks callbacks, QWidget *parent)
    : QWidget(parent), _bloc(std::move(bloc)), _clock(std::move(clock)), _callbacks(std::move(callbacks))
{
    setObjectName(u"nutritionPage"_s);
    // The handlers hold a QPointer instead of a bare this, so a call that comes after the page is
    // gone finds null and does nothing.
    const QPointer<NutritionPage> self(this);
    _dateButton = new AppIconButton(u"calendar_month_rounded"_s, u"انتخاب تاریخ"_s, [self] {
        // The date is read at the press, not at construction, so the picker opens on the day
        // selected by then, or on now() if there is none.
        if (self && self->_bloc)
            spawnReported(self->pickDate(self->_bloc->state().selectedDate.value_or(self->now())));
    });
    _dateButton->setObjectName(u"nutritionDateButton"_s);
    _goalButton = new AppIconButton(u"tune_rounded"_s, u"هدف کالری روزانه"_s, [self] {
        if (self && self->_bloc)
            spawnReported(self->editGoal(self->_bloc->state().targetCalories));
    });
    _goalButton->setObjectName(u"nutritionGoalButton"_s);
    CompactPageAppBarOptions bar;
    bar.subtitle = u"انرژی، ماکروها و وعده‌های روزانه در یک نگاه"_s;
    bar.icon = u"restaurant_menu_rounded"_s;
    bar.actions = {_dateButton, _goalButton};
    bar.helpTopicId = u"topic.nutrition"_s;

    _stack = new QStackedWidget;
    auto *loading = new QWidget;
    auto *loadingLayout = new QVBoxLayout(loading);
    loadingLayout->setContentsMargins(16, 16, 16, 16);
    loadingLayout->addWidget(new LoadingState(std::nullopt, LoadingStateType::skeleton, 5));
    loadingLayout->addStretch(1);
    _loading = loading;
    // The first widget added to a QStackedWidget becomes current, so the loading view shows even
    // when there is no machine to render.
    _stack->addWidget(_loading);

    AppScaffoldOptions options;
    options.topBar = new CompactPageAppBar(u"تغذیه"_s, bar);
    auto *scaffold = new AppScaffold(_stack, options);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold);

    if (_bloc) {
        // Passing this as the context ends the connection with the page, which the shared machine
        // may outlive.
        connect(_bloc.get(), &StateMachineBase::changed, this, [this] {
            const NutritionState &state = _bloc->state();
            render(state);
            listen(state);
        });
        // Takes over the message already in the state, so text left from earlier is not shown as a
        // snack bar when the page opens.
        _lastMessage = _bloc->state().message;
        // Drawn directly, since the signal covers later changes. A closed machine is still drawn
        // but gets no start event.
        render(_bloc->state());
        if (!_bloc->isClosed())
            _bloc->add(NutritionStarted{});
    }
}

NutritionPage::~NutritionPage() = default;

// Time for the chart labels, the picker's range and a missing selected date. A page built without
// a clock falls back to DateTime::now().
DateTime NutritionPage::now() const
{
    return _clock ? _clock->now() : DateTime::now();
}

// Read from the stack's current widget, not from which pointers are set: an old failure view stays
// in the stack, with _failure still set, after the content has taken over.
NutritionPage::Body NutritionPage::body() const
{
    if (_stack->currentWidget() == _loading)
        return Body::loading;
    if (_failure && _stack->currentWidget() == _failure)
        return Body::failure;
    return Body::content;
}

// Relies on placeMealCards keeping a card in _cards for each meal in _placed. The map is sorted by
// key, so the display order has to come from _placed.
QList<NutritionMealCard *> NutritionPage::mealCards() const
{
    QList<NutritionMealCard *> cards;
    for (const MealType meal : _placed)
        cards << _cards.value(meal);
    return cards;
}

// Called once, by render. Texts and values are left empty or zero here because renderContent fills
// them straight after.
QWidget *NutritionPage::buildContent()
{
    const QPointer<NutritionPage> self(this);
    _hero = new NutritionDailyHero([self] {
        if (self && self->_bloc)
            spawnReported(self->editGoal(self->_bloc->state().targetCalories));
    });
    _macros = new NutritionMacroOverview;
    // The first action opens the search with lunch as the starting meal, the second opens the
    // manual form.
    _quick = new NutritionQuickActions(
        [self] {
            if (self)
                spawnReported(self->openFoodSearch(MealType::lunch));
        },
        [self] {
            if (self)
                spawnReported(self->addManualFood());
        });
    ProfessionalWeeklyLineChart::Data data;
    data.title = u"روند هفت روز اخیر"_s;
    // Seven zeros match the seven labels until renderContent supplies the state's figures.
    data.values = QList<double>(7, 0.0);
    data.labels = view::lastSevenDayLabels(now());
    data.emptyText = u"هنوز ثبت نشده"_s;
    _chart = new ProfessionalWeeklyLineChart(data);

    _summary = new QWidget;
    auto *summary = new QVBoxLayout(_summary);
    summary->setContentsMargins(0, 0, 0, 0);
    // The anchor is what enters the layout; _hero still points at the widget inside it, so updates
    // go straight to the hero.
    summary->addWidget(new AppGuideAnchor(u"nutrition.overview"_s, _callbacks.guideScope, _hero));
    summary->addWidget(_macros);
    summary->addWidget(new AppGuideAnchor(u"nutrition.quick_add"_s, _callbacks.guideScope, _quick));
    summary->addWidget(_chart);
    summary->addStretch(1);

    auto *meals = new QWidget;
    auto *mealsColumn = new QVBoxLayout(meals);
    mealsColumn->setContentsMargins(0, 0, 0, 0);
    mealsColumn->setSpacing(0);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(appBoldText(u"وعده‌های روز"_s, TypeRole::titleMedium));
    _mealsSubtitle = new AppText(QString(), TypeRole::bodySmall);
    _mealsSubtitle->setMuted(true);
    _mealsSubtitle->setObjectName(u"nutritionMealsSubtitle"_s);
    titles->addWidget(_mealsSubtitle);
    mealsColumn->addLayout(titles);
    mealsColumn->addSpacing(12);
    // Starting values: arrange sets the spacing and column limits again at the end of this method.
    _grid = new ResponsiveGrid(12, 12, {1, 2, 2, 2});
    mealsColumn->addWidget(_grid);
    mealsColumn->addSpacing(12);
    auto *noteBody = new QWidget;
    auto *noteRow = new QHBoxLayout(noteBody);
    noteRow->setContentsMargins(0, 0, 0, 0);
    noteRow->setSpacing(12);
    noteRow->addWidget(new LeafBadge, 0, Qt::AlignTop);
    _note = new AppText(QString(), TypeRole::bodyMedium);
    _note->setObjectName(u"nutritionNote"_s);
    noteRow->addWidget(_note, 1);
    auto *noteCard = new AppCard(noteBody);
    noteCard->setVariant(AppCardVariant::outlined);
    mealsColumn->addWidget(noteCard);
    mealsColumn->addStretch(1);
    _meals = new AppGuideAnchor(u"nutrition.meals"_s, _callbacks.guideScope, meals);

    _frame = new QWidget;
    _frame->setMaximumWidth(1440);
    _columns = new QBoxLayout(QBoxLayout::TopToBottom, _frame);
    _columns->setContentsMargins(0, 0, 0, 0);
    // The factors 4 and 5 act along the box's direction. Side by side, 900 pixels without the gap
    // divide into 400 and 500 if the minimum sizes allow it.
    _columns->addWidget(_summary, 4, Qt::AlignTop);
    _columns->addWidget(_meals, 5, Qt::AlignTop);

    auto *column = new QWidget;
    auto *centred = new QHBoxLayout(column);
    centred->addStretch(1);
    // A stretch of 1000 against 1 on either side gives the frame nearly the whole row until it
    // meets its 1440 maximum; then the sides share the rest. In a row of 1640 pixels inside the
    // margins, the frame takes 1440 and each side about 100.
    centred->addWidget(_frame, 1000, Qt::AlignTop);
    centred->addStretch(1);
    QScrollArea *scroll = makeScrollColumn(column, ScrollColumnBackground::transparent);
    scroll->setObjectName(u"nutritionScroll"_s);
    auto *reveal = new AppFirstVisibleReveal(u"feature:nutrition"_s, scroll);
    // Resizes that came before _frame existed were ignored, so the present width is applied here.
    arrange(width());
    return reveal;
}

// Fits margins, gaps and columns to the page width, at each resize and once after the content is
// built. Before that there is no frame and nothing to do.
void NutritionPage::arrange(int width)
{
    if (!_frame)
        return;
    const double gap = AppBreakpoints::sectionGap(width);
    const int inset = int(AppBreakpoints::horizontalPagePadding(width));
    // The casts in this method rely on buildContent: _frame sits in a widget with a QHBoxLayout,
    // and _summary has a QVBoxLayout. Changing a layout type there means changing the cast here.
    auto *centred = static_cast<QHBoxLayout *>(_frame->parentWidget()->layout());
    centred->setContentsMargins(inset, 12, inset, 120);
    // Repeats the bottom margin just set, so a change to one 120 belongs in both.
    AppFeedbackHost::keepBottomClear(centred, 120);
    static_cast<QVBoxLayout *>(_summary->layout())->setSpacing(int(gap));
    const bool side = width >= AppBreakpoints::expandedMin;
    _columns->setSpacing(int(side ? gap : gap + 2));
    _grid->gridLayout()->setSpacings(12, side ? 12 : 10);
    // When the halves are stacked, the four limits are all one column; side by side, the last
    // three allow two.
    _grid->gridLayout()->setMaxColumns(side ? ResponsiveGridColumns{1, 2, 2, 2} : ResponsiveGridColumns{1, 1, 1, 1});
    // Gaps follow the exact width and are set at each call, while the direction depends on one
    // threshold. _arranged lets the first call through even though side may equal the initial
    // false of _sideBySide.
    if (_arranged && side == _sideBySide)
        return;
    _arranged = true;
    _sideBySide = side;
    // Left to right is mirrored under right-to-left: the summary stands at the start (the right).
    _columns->setDirection(side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

void NutritionPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange(event->size().width());
}

// The checks run in order: loading, failure, reload, content. The loading view needs both lists
// empty, so an empty day that already has weekly figures goes on to the content.
void NutritionPage::render(const NutritionState &state)
{
    if (state.status == NutritionStatus::loading && state.entries.isEmpty() && state.weeklyCalories.isEmpty()) {
        _stack->setCurrentWidget(_loading);
        return;
    }
    // A failure with entries in the state falls through to the content, so the food already loaded
    // stays readable and listen reports the message.
    if (state.status == NutritionStatus::failure && state.entries.isEmpty()) {
        // The error view gets its text when it is made, so a new failure replaces the widget.
        // deleteLater leaves the deletion to the event loop, because a press on the view's own
        // retry button can lead back here.
        if (_failure) {
            _stack->removeWidget(_failure);
            _failure->deleteLater();
        }
        const QPointer<NutritionPage> self(this);
        _failure = new ErrorState(
            u"تغذیه بارگذاری نشد"_s, state.message.value_or(u"دوباره تلاش کن."_s), u"تلاش دوباره"_s, [self] {
                // Retry asks again for the day selected at the time of the press, by sending it as
                // a date change.
                if (self && self->_bloc && !self->_bloc->isClosed())
                    self->_bloc->add(NutritionDateChanged{self->_bloc->state().selectedDate.value_or(self->now())});
            });
        _failure->setObjectName(u"nutritionError"_s);
        _stack->addWidget(_failure);
        _stack->setCurrentWidget(_failure);
        return;
    }
    // A reload keeps the content shown until the day arrives: nothing on it changes before that.
    if (_content && state.status == NutritionStatus::loading && _stack->currentWidget() == _content)
        return;
    if (!_content) {
        _content = buildContent();
        _stack->addWidget(_content);
    }
    _stack->setCurrentWidget(_content);
    renderContent(state);
}

// Fills the widgets from the state; apart from reused meal cards, nothing is carried over from the
// previous one. Needs buildContent to have run.
void NutritionPage::renderContent(const NutritionState &state)
{
    const DateTime day = state.selectedDate.value_or(now());
    const DailyCalorieSummary summary = state.summary();
    _hero->setData(summary, DateFormatter::format(day, AppDateFormatStyle::weekdayLong), int(state.entries.size()));
    _macros->setData(state.entries, state.macroTargets);

    // The chart takes a complete Data object, so the title and empty text given in buildContent
    // are set again.
    ProfessionalWeeklyLineChart::Data data;
    data.title = u"روند هفت روز اخیر"_s;
    data.subtitle = u"کالری ثبت‌شده در هر روز"_s;
    data.icon = u"insights_rounded"_s;
    data.color = schemeOf(this).primary;
    // There are seven labels, so a list of another length, such as an empty one, is replaced by
    // seven zeros.
    data.values = state.weeklyCalories.size() == 7 ? state.weeklyCalories : QList<double>(7, 0.0);
    // Counted from now(), not from the selected day.
    data.labels = view::lastSevenDayLabels(now());
    data.valueFormatter = [](double v) { return view::persianWhole(v) + u" کالری"_s; };
    data.summaryText = view::weeklyAverageLabel(state.weeklyCalories);
    data.emptyText = u"هنوز ثبت نشده"_s;
    _chart->setData(std::move(data));

    _mealsSubtitle->setText(state.entries.isEmpty() ? u"برای شروع، اولین وعده امروز را ثبت کن."_s
                                                    : StringX::toPersianDigits(QString::number(state.entries.size()))
                                                          + u" مورد غذایی ثبت شده"_s);
    // Placement comes first because it updates _placed and _cards; new cards start without entries
    // until the loop below fills them.
    placeMealCards(view::mealTypesFor(state.entries));
    for (const MealType meal : _placed)
        _cards.value(meal)->setEntries(view::entriesOf(state.entries, meal));
    _note->setText(
        state.entries.isEmpty()
            ? u"برای شروع لازم نیست همه‌چیز دقیق باشد؛ اولین وعده را ثبت کن و تصویر روزت را بساز."_s
            : u"هدف این صفحه دیدن الگوی روزانه است؛ یک وعده متفاوت، روند کلی را خراب نمی‌کند."_s);
}

// Brings the grid in line with the given meals. Going from lunch and dinner to breakfast and lunch
// deletes the dinner card, makes a breakfast card and reuses the lunch card. The same list in the
// same order returns at once and leaves the layout alone.
void NutritionPage::placeMealCards(const QList<MealType> &meals)
{
    if (meals == _placed)
        return;
    const QPointer<NutritionPage> self(this);
    // Every card leaves the grid, the ones still shown come back in order, keeping their state.
    while (QLayoutItem *item = _grid->gridLayout()->takeAt(0))
        delete item;
    for (auto it = _cards.begin(); it != _cards.end();) {
        if (!meals.contains(it.key())) {
            // Deleting the layout items did not delete the cards, so a dropped card is deleted
            // here. Hiding it covers the time until the event loop does so.
            it.value()->hide();
            it.value()->deleteLater();
            it = _cards.erase(it);
        } else {
            ++it;
        }
    }
    for (const MealType meal : meals) {
        NutritionMealCard *card = _cards.value(meal, nullptr);
        if (!card) {
            // The meal is captured by value, so each card opens the search with its own meal.
            card = new NutritionMealCard(
                meal, {},
                [self, meal] {
                    if (self)
                        spawnReported(self->openFoodSearch(meal));
                },
                [self](const FoodEntry &entry) {
                    if (self)
                        self->deleteEntry(entry);
                });
            _cards.insert(meal, card);
        }
        _grid->addWidget(card);
        card->show();
    }
    _placed = meals;
}

// Shows a message when it differs from the one before. For the messages A, A, none, A after an
// empty start, the snack bar appears at the first and the last.
void NutritionPage::listen(const NutritionState &state)
{
    const std::optional<QString> previous = _lastMessage;
    // Stored before the early return; otherwise a state without a message would not reset it.
    _lastMessage = state.message;
    if (!state.message || state.message == previous)
        return;
    const QString &message = *state.message;
    // Undo needs the exact deletion text of this entry, so an undoable entry beside some other
    // message brings no undo button.
    std::optional<FoodEntry> restorable;
    if (state.undoableDeletedEntry && message == msg::deleted(state.undoableDeletedEntry->name))
        restorable = state.undoableDeletedEntry;
    // A failed restore offers the same entry again, under the retry label.
    const bool retry =
        state.undoableDeletedEntry && state.status == NutritionStatus::failure && message == msg::restoreFailed;
    // Success is recognised by wording: the text has to end in one of these two phrases. Rewording
    // the messages would stop the haptic without a compile error.
    if (state.status == NutritionStatus::saved
        && (message.endsWith(u"ثبت شد."_s) || message.endsWith(u"بازگردانده شد."_s)))
        AppHaptics::play(AppHapticKind::success);
    AppFeedbackMessenger messenger = AppFeedbackMessenger::of(this);
    messenger.hideCurrentSnackBar();
    SnackBarRequest request;
    request.text = message;
    request.duration = std::chrono::milliseconds(4000);
    if (restorable || retry) {
        request.actionLabel = retry ? u"تلاش دوباره"_s : u"بازگردانی"_s;
        // Copied, because the state may have moved on by the time the button is pressed. The
        // enclosing test guarantees that the chosen optional holds a value.
        const FoodEntry entry = retry ? *state.undoableDeletedEntry : *restorable;
        const QPointer<NutritionPage> self(this);
        request.onAction = [self, entry] {
            if (self && self->_bloc && !self->_bloc->isClosed())
                self->_bloc->add(NutritionFoodRestoreRequested{entry});
        };
    }
    messenger.showSnackBar(request);
}

// Sends the event and changes no card itself; the entry goes when a state without it is rendered.
void NutritionPage::deleteEntry(const FoodEntry &entry)
{
    if (_bloc && !_bloc->isClosed())
        _bloc->add(NutritionFoodDeleted{entry});
}

// The page may be destroyed while the picker is open, so after the wait its members are reached
// through self. No picked date means no event.
QCoro::Task<void> NutritionPage::pickDate(DateTime initial)
{
    const QPointer<NutritionPage> self(this);
    const DateTime current = now();
    // Starts at 1 January three calendar years back: with the clock in June 2025, the range runs
    // from 1 January 2022 to 24 hours from now.
    const DateTime first = DateTime::local(current.toLocal().year() - 3, 1, 1);
    const DateTime last = current.add(std::chrono::hours(24));
    QCoro::Task<std::optional<DateTime>> picking =
        AppCalendarPicker::show(this, initial, u"تاریخ تغذیه"_s, first, last);
    const std::optional<DateTime> picked = co_await std::move(picking);
    if (self && picked && self->_bloc && !self->_bloc->isClosed())
        self->_bloc->add(NutritionDateChanged{*picked});
}

// Run by the toolbar button and by the hero, both passing the machine's target at the press.
// Without a returned goal the target stays as it is.
QCoro::Task<void> NutritionPage::editGoal(double currentGoal)
{
    const QPointer<NutritionPage> self(this);
    QCoro::Task<std::optional<double>> asking = NutritionGoalDialog::show(this, currentGoal);
    const std::optional<double> goal = co_await std::move(asking);
    if (self && goal && self->_bloc && !self->_bloc->isClosed())
        self->_bloc->add(NutritionGoalChanged{*goal});
}

// The sheet gets the machine and adds its food events directly, so no result is handled here. The
// task ends when the sheet closes.
QCoro::Task<void> NutritionPage::openFoodSearch(MealType initialMeal)
{
    const QPointer<NutritionPage> self(this);
    QCoro::Task<void> shown = FoodSearchSheet::open(this, _bloc, initialMeal);
    co_await std::move(shown);
    Q_UNUSED(self);
}

// Unlike the search sheet, the manual form returns a draft, which the page turns into an event.
QCoro::Task<void> NutritionPage::addManualFood()
{
    const QPointer<NutritionPage> self(this);
    QCoro::Task<std::optional<ManualFoodDraft>> asking = ManualFoodSheet::show(this);
    const std::optional<ManualFoodDraft> draft = co_await std::move(asking);
    // self is tested first because the later tests read through it.
    if (!self || !draft || !self->_bloc || self->_bloc->isClosed())
        co_return;
    self->_bloc->add(NutritionManualFoodAdded{
        .name = draft->name,
        .calories = draft->calories,
        .mealType = draft->meal,
        .amountDescription = draft->amountDescription,
        .protein = draft->protein,
        .carbohydrate = draft->carbohydrate,
        .fat = draft->fat,
    });
}

} // namespace vevuvi
