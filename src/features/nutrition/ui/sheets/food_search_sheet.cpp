/*
 * Lets the user search for a food, choose a serving, quantity and meal, and add the result to the
 * log. Search text, the selected food and the final addition go to the machine as events, while
 * the serving, quantity and meal being chosen live in the sheet until submit. Each state the
 * machine reports goes through render, which shows the results, the failure view or the serving
 * form. The form is rebuilt when the food or its servings change and otherwise refreshed; its
 * quantity field reports both new values and whether its text is acceptable.
 */
#include "features/nutrition/ui/sheets/food_search_sheet.h"

#include "core/design_system/buttons/app_busy_button.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/states/app_linear_progress.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "features/nutrition/presentation/bloc/nutrition_bloc.h"
#include "features/nutrition/ui/nutrition_view_rules.h"
#include "features/water_weight/ui/health_sheet_parts.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace view = nutrition_view;
namespace sheets = health_sheets;

namespace {

// Digits of the three sets and the three decimal marks.
const QRegularExpression &quantityCharacters()
{
    // ascii-digits
    static const QRegularExpression allowed(u"[0-9۰-۹٠-٩.,٫]"_s);
    // Compiled once and shared by later calls. The set has no sign and no exponent letter.
    return allowed;
}

// The meal dropdown is given the meals in this order.
std::vector<MealType> allMeals()
{
    return {MealType::breakfast,      MealType::snack,  MealType::lunch,
            MealType::afternoonSnack, MealType::dinner, MealType::other};
}

// Both ids are compared, so serving 1 of one food does not match serving 1 of another. Labels and
// amounts play no part.
bool sameServing(const FoodServing &a, const FoodServing &b)
{
    return a.id == b.id && a.foodId == b.foodId;
}

// One result: name, category line and calories per 100 g; a tap chooses it.
class ResultRow final : public QWidget {
public:
    ResultRow(const FoodItem &food, std::function<void()> onTap, bool divider)
        : _onTap(std::move(onTap)), _divider(divider)
    {
        setObjectName(u"foodResultRow"_s);
        setCursor(Qt::PointingHandCursor);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(12);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto *title = new AppText(food.name, TypeRole::bodyLarge);
        title->setObjectName(u"foodResultName"_s);
        texts->addWidget(title);
        const QString subtitle = view::resultSubtitle(food);
        if (!subtitle.isEmpty()) {
            auto *sub = new AppText(subtitle, TypeRole::bodySmall);
            sub->setMuted(true);
            sub->setMaxLines(2);
            texts->addWidget(sub);
        }
        row->addLayout(texts, 1);
        auto *kcal = appBoldText(view::per100Text(food), TypeRole::labelLarge);
        // Keeps number and unit in left-to-right order inside a right-to-left page.
        kcal->setLayoutDirection(Qt::LeftToRight);
        kcal->setWordWrap(false);
        kcal->setMaxLines(1);
        row->addWidget(kcal, 0, Qt::AlignVCenter);
        setAccessibleName(food.name);
    }
    // Public so that chooseResult takes the same path as a mouse release.
    void tap()
    {
        if (_onTap)
            _onTap();
    }

protected:
    // Acts on release inside the row, so pressing, dragging off and letting go chooses nothing.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            tap();
    }
    void paintEvent(QPaintEvent *) override
    {
        if (!_divider)
            return;
        QPainter painter(this);
        painter.fillRect(QRect(12, height() - 1, width() - 24, 1), schemeOf(this).outlineVariant);
    }

private:
    std::function<void()> _onTap;
    bool _divider;
};

AppText *centred(const QString &text)
{
    auto *label = new AppText(text, TypeRole::bodyMedium);
    label->setMuted(true);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

} // namespace

// --- Quantity ---

ServingQuantityField::ServingQuantityField(double quantity, std::function<void(double)> onChanged, QWidget *parent)
    : QWidget(parent), _quantity(quantity), _onChanged(std::move(onChanged))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(appBoldText(u"تعداد / مقدار"_s, TypeRole::titleSmall));
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    // The step starts from the last good quantity, not from the text, which may be empty or
    // rejected at that moment.
    _minus = new AppIconButton(u"remove_rounded"_s, u"یک واحد کمتر"_s, [this] { apply(_quantity - 1); });
    _field = sheets::numberField(view::formatQuantity(quantity), QString(), QString(), quantityCharacters(), this);
    _field->setObjectName(u"nutrition-serving-quantity"_s);
    _field->lineEdit()->setAlignment(Qt::AlignCenter);
    _field->setHint(u"۱"_s);
    _field->setSupportingText(u"هر مقدار مثبت؛ مثل ۰٫۵، ۶ یا ۱۲"_s);
    _field->setOnChanged([this](const QString &text) { typed(text); });
    _field->setOnSubmitted([this](const QString &) { normalizeText(); });
    _plus = new AppIconButton(u"add_rounded"_s, u"یک واحد بیشتر"_s, [this] { apply(_quantity + 1); });
    // Minus at the start, plus at the end of the reading order.
    row->addWidget(_minus, 0, Qt::AlignTop);
    row->addWidget(_field, 1);
    row->addWidget(_plus, 0, Qt::AlignTop);
    column->addLayout(row);
    // Sets the minus button for the starting quantity, so it has to come after the buttons are
    // made.
    refreshButtons();
}

// A step down from 1 would reach 0, which apply refuses, so the button is off at 1 and below. At
// 1.5 it is on and leads to 0.5, where it goes off.
void ServingQuantityField::refreshButtons()
{
    _minus->setEnabled(_quantity > 1);
}

// Takes over a positive number as it is typed. Other text leaves _quantity alone: with 2 stored,
// clearing the field is accepted and keeps 2, while typing 0 shows the error and also keeps 2.
void ServingQuantityField::typed(const QString &text)
{
    const std::optional<double> value = view::parseLocalizedDouble(text);
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!value || !(*value > 0)) {
        accept(text.trimmed().isEmpty());
        return;
    }
    accept(true);
    _quantity = *value;
    refreshButtons();
    if (_onChanged)
        _onChanged(_quantity);
}

// The error text is set at each call, but the listener hears of it just when the verdict changes,
// not at each keystroke.
void ServingQuantityField::accept(bool accepted)
{
    _field->setErrorText(accepted ? std::nullopt : std::optional<QString>(u"مقدار باید بیشتر از صفر باشد."_s));
    if (accepted == _acceptsText)
        return;
    _acceptsText = accepted;
    if (_onAcceptance)
        _onAcceptance(accepted);
}

// Runs on submit and rewrites the field in standard form. Text that does not parse to a positive
// number is replaced by the last good quantity, which also clears the error.
void ServingQuantityField::normalizeText()
{
    const std::optional<double> value = view::parseLocalizedDouble(_field->text());
    if (value && *value > 0)
        _quantity = *value;
    _field->setText(view::formatQuantity(_quantity));
    accept(true);
    refreshButtons();
    if (_onChanged)
        _onChanged(_quantity);
}

// Sets the quantity from the plus and minus buttons, replacing whatever text is in the field.
// Zero, negative values and NaN change nothing.
void ServingQuantityField::apply(double value)
{
    if (!(value > 0))
        return;
    _quantity = value;
    _field->setText(view::formatQuantity(value));
    // Puts the cursor after the new text without selecting it.
    _field->lineEdit()->end(false);
    accept(true);
    refreshButtons();
    if (_onChanged)
        _onChanged(value);
}

// Called by the sheet at each form refresh. While the field has focus its text and error stay as
// they are, so half-typed input such as "1." is not rewritten under the cursor. It does not call
// _onChanged, so the value does not come back to the sheet.
void ServingQuantityField::setQuantity(double quantity)
{
    _quantity = quantity;
    if (!_field->lineEdit()->hasFocus()) {
        _field->setText(view::formatQuantity(quantity));
        accept(true);
    }
    refreshButtons();
}

// --- Sheet ---

FoodSearchSheet::FoodSearchSheet(std::shared_ptr<NutritionBloc> bloc, MealType initialMeal, bool asDialog,
                                 int preferredHeight, QWidget *parent)
    : QWidget(parent),
      _bloc(std::move(bloc)),
      _meal(initialMeal),
      _asDialog(asDialog),
      _preferredHeight(preferredHeight)
{
    setObjectName(u"foodSearchSheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 12);
    column->setSpacing(10);
    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    _search = new AppTextField;
    _search->setObjectName(u"foodSearchField"_s);
    _search->setPrefixIcon(u"search_rounded"_s);
    _search->setHint(u"مثلاً برنج، مرغ یا سیب"_s);
    // _settingText marks text set by render after a save, which sends its own empty query.
    _search->setOnChanged([this](const QString &text) {
        if (!_settingText)
            send(text);
    });
    top->addWidget(_search, 1);
    _close = new AppIconButton(u"close_rounded"_s, u"بستن"_s, [this] { sheets::closeSurface(this, std::any()); });
    top->addWidget(_close, 0, Qt::AlignVCenter);
    column->addLayout(top);
    _progress = AppLinearProgress::indeterminate(3);
    _progress->setVisible(false);
    column->addWidget(_progress);

    _stack = new QStackedWidget;
    _resultsPage = new QWidget;
    auto *resultsLayout = new QVBoxLayout(_resultsPage);
    resultsLayout->setContentsMargins(0, 0, 0, 0);
    _empty = centred(u"غذایی پیدا نشد."_s);
    _empty->setObjectName(u"foodResultsEmpty"_s);
    resultsLayout->addWidget(_empty);
    auto *list = new QWidget;
    _resultsColumn = new QVBoxLayout(list);
    _resultsColumn->setContentsMargins(0, 0, 0, 0);
    _resultsColumn->setSpacing(0);
    // The closing stretch keeps short lists at the top; rows are inserted before it.
    _resultsColumn->addStretch(1);
    QScrollArea *scroll = makeScrollColumn(list, ScrollColumnBackground::transparent);
    scroll->setObjectName(u"foodResultsScroll"_s);
    resultsLayout->addWidget(scroll, 1);
    _stack->addWidget(_resultsPage);

    _failurePage = new QWidget;
    auto *failure = new QVBoxLayout(_failurePage);
    failure->addStretch(1);
    failure->addWidget(new AppIconView(u"inbox_rounded"_s, 40), 0, Qt::AlignHCenter);
    failure->addWidget(centred(u"بانک غذا بارگذاری نشد. ثبت دستی غذا همچنان در دسترس است."_s));
    // Retry repeats the search with the text now in the field.
    _retry = new AppButton(AppButtonVariant::secondary, u"تلاش دوباره"_s, [this] { send(_search->text()); });
    _retry->setIconName(u"refresh_rounded"_s);
    _retry->setFullWidth(false);
    failure->addWidget(_retry, 0, Qt::AlignHCenter);
    failure->addStretch(1);
    _stack->addWidget(_failurePage);

    _servingPage = new QWidget;
    auto *servingLayout = new QVBoxLayout(_servingPage);
    servingLayout->setContentsMargins(0, 0, 0, 0);
    _stack->addWidget(_servingPage);
    column->addWidget(_stack, 1);

    if (_bloc) {
        // Starting from the current status keeps a save made before the sheet opened from counting
        // as a new one in render.
        _lastStatus = _bloc->state().status;
        connect(_bloc.get(), &StateMachineBase::changed, this, [this] { render(_bloc->state()); });
        render(_bloc->state());
    }
}

FoodSearchSheet::~FoodSearchSheet() = default;

QSize FoodSearchSheet::sizeHint() const
{
    // These widths match the maximum widths that open passes for the dialog and the sheet.
    return {_asDialog ? 920 : 640, _preferredHeight};
}

void FoodSearchSheet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The zero timer moves the focus change to the event loop, after the show event is done. With
    // the line edit as context, the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, _search->lineEdit(), qOverload<>(&QWidget::setFocus));
}

FoodSearchSheet::Body FoodSearchSheet::body() const
{
    if (_stack->currentWidget() == _failurePage)
        return Body::failure;
    if (_stack->currentWidget() == _servingPage)
        return Body::serving;
    return Body::results;
}

void FoodSearchSheet::send(const QString &query)
{
    if (_bloc && !_bloc->isClosed())
        _bloc->add(NutritionFoodSearchChanged{query});
}

// Updates the sheet's own choices first and then picks the page. The servings comparison has to
// come before renderServingForm, which stores the new list pointer and size that are compared
// here.
void FoodSearchSheet::render(const NutritionState &state)
{
    // A new list of servings drops a serving of another food.
    if (state.servings.constData() != _shownServings || state.servings.size() != _shownServingCount) {
        // A serving still present in the new list stays chosen together with its quantity.
        // Otherwise the first serving is taken with quantity 1, or none if the list is empty.
        const bool kept = _serving
                          && std::any_of(state.servings.cbegin(), state.servings.cend(),
                                         [&](const FoodServing &s) { return sameServing(s, *_serving); });
        if (!kept) {
            _serving = state.servings.isEmpty() ? std::nullopt : std::optional<FoodServing>(state.servings.front());
            _quantity = 1;
        }
    }
    // True at the change into saved, not while the status stays there: saving then saved counts
    // once, and a further saved state does not clear the sheet again.
    const bool saved = state.status == NutritionStatus::saved && _lastStatus != NutritionStatus::saved;
    _lastStatus = state.status;
    // Prepares the sheet for the next food: search text, serving and quantity are reset, while the
    // chosen meal is kept. If a food is still selected, the form below gets no add action because
    // _serving is empty.
    if (saved && isVisible()) {
        _settingText = true;
        _search->setText(QString());
        _settingText = false;
        _serving = std::nullopt;
        _quantity = 1;
        send(QString());
    }

    _progress->setVisible(state.searchStatus == FoodSearchStatus::searching);
    // The failure view needs a failed search and no selected food, so an open serving form stays
    // up when a search fails.
    if (!state.selectedFood && state.searchStatus == FoodSearchStatus::failure) {
        _stack->setCurrentWidget(_failurePage);
    } else if (!state.selectedFood) {
        renderResults(state);
        _stack->setCurrentWidget(_resultsPage);
    } else {
        renderServingForm(state);
        _stack->setCurrentWidget(_servingPage);
    }
}

void FoodSearchSheet::renderResults(const NutritionState &state)
{
    // An unchanged list, judged by its data pointer and length, keeps its rows, so status changes
    // alone do not rebuild them.
    if (state.searchResults.constData() == _shownResults && state.searchResults.size() == _shownResultCount)
        return;
    _shownResults = state.searchResults.constData();
    _shownResultCount = state.searchResults.size();
    // Deletion waits for the event loop, so the old rows are hidden at once and take no space
    // meanwhile.
    for (QWidget *row : _rows) {
        row->hide();
        row->deleteLater();
    }
    _rows.clear();
    const QList<FoodItem> &results = state.searchResults;
    for (int i = 0; i < results.size(); ++i) {
        const QPointer<FoodSearchSheet> self(this);
        // Copied into the handler, so a row still selects its own food after the state's list is
        // replaced.
        const FoodItem food = results[i];
        auto *row = new ResultRow(
            food,
            [self, food] {
                if (self && self->_bloc && !self->_bloc->isClosed())
                    self->_bloc->add(NutritionFoodSelected{food});
            },
            i + 1 < results.size());
        // Index i puts the new rows in order ahead of the hidden old ones, which are still in the
        // layout, and ahead of the stretch.
        _resultsColumn->insertWidget(i, row);
        _rows << row;
    }
    _empty->setVisible(results.isEmpty());
    // Found by the object name set in the constructor, so the two strings have to stay equal. The
    // list and the empty text are shown in turn.
    if (auto *scroll = _resultsPage->findChild<QScrollArea *>(u"foodResultsScroll"_s))
        scroll->setVisible(!results.isEmpty());
}

// An index outside the rows is ignored. The cast holds because renderResults puts nothing but
// ResultRow objects into _rows.
void FoodSearchSheet::chooseResult(int index)
{
    if (index >= 0 && index < _rows.size())
        static_cast<ResultRow *>(_rows[index])->tap();
}

// Needs a selected food, which render has checked. Keeping the form while food and servings are
// unchanged preserves the field's focus and cursor during updates such as a save.
void FoodSearchSheet::renderServingForm(const NutritionState &state)
{
    const FoodItem &food = *state.selectedFood;
    const bool rebuild = !_servingHolder || food.id != _shownFoodId || state.servings.constData() != _shownServings
                         || state.servings.size() != _shownServingCount;
    _shownServings = state.servings.constData();
    _shownServingCount = state.servings.size();
    _shownFoodId = food.id;
    if (rebuild) {
        if (_servingHolder) {
            _servingHolder->hide();
            _servingHolder->deleteLater();
        }
        // These widgets belong to the old holder and are deleted with it. Clearing the pointers
        // matters most when there are no servings: that branch makes none of the form's controls,
        // and the steps below test for null.
        _noServings = nullptr;
        _back = nullptr;
        _servingBox = nullptr;
        _mealBox = nullptr;
        _quantityField = nullptr;
        _values.clear();
        _add = nullptr;
        if (state.servings.isEmpty()) {
            _servingHolder = new QWidget;
            auto *layout = new QVBoxLayout(_servingHolder);
            layout->addStretch(1);
            _noServings = centred(u"برای این غذا واحد مصرف موجود نیست."_s);
            layout->addWidget(_noServings);
            layout->addStretch(1);
        } else {
            auto *form = new QWidget;
            auto *column = new QVBoxLayout(form);
            column->setContentsMargins(0, 0, 0, 8);
            column->setSpacing(14);
            auto *head = new QHBoxLayout;
            head->setSpacing(6);
            // Back points towards the start of the reading direction, which is the right in a
            // right-to-left layout.
            const bool rtl = QGuiApplication::layoutDirection() == Qt::RightToLeft;
            _back = new AppIconButton(rtl ? u"arrow_forward_rounded"_s : u"arrow_back_rounded"_s, u"بازگشت"_s,
                                      [this] { goBack(); });
            head->addWidget(_back, 0, Qt::AlignVCenter);
            auto *title = appBoldText(food.name, TypeRole::titleMedium);
            head->addWidget(title, 1);
            column->addLayout(head);
            std::vector<int> indices;
            for (int i = 0; i < state.servings.size(); ++i)
                indices.push_back(i);
            // The dropdown holds indices, and its label function keeps this copy of the list, so
            // index and label stay matched after the state changes.
            const QList<FoodServing> servings = state.servings;
            _servingBox = new AppDropdown<int>(
                indices, [servings](const int &i) { return servings[i].displayLabel(); }, std::nullopt,
                [this](const int &i) { chooseServing(i); });
            _servingBox->setLabel(u"واحد مصرف"_s);
            column->addWidget(_servingBox);
            _quantityField = new ServingQuantityField(_quantity, [this](double q) { changeQuantity(q); });
            // Acceptance can change without a new quantity, as when 0 is typed, so the add button
            // needs this second callback.
            _quantityField->setOnAcceptanceChanged([this](bool) {
                if (_bloc)
                    refreshAddButton(_bloc->state());
            });
            column->addWidget(_quantityField);
            _mealBox = new AppDropdown<MealType>(
                allMeals(), [](const MealType &m) { return mealTypeLabel(m); }, _meal,
                [this](const MealType &m) { chooseMeal(m); });
            _mealBox->setLabel(u"وعده"_s);
            column->addWidget(_mealBox);
            auto *valuesBox = new QWidget;
            auto *values = new QVBoxLayout(valuesBox);
            values->setContentsMargins(0, 0, 0, 0);
            values->setSpacing(8);
            // Five rows in the order that refreshValues fills by index; adding or moving one means
            // changing that method and its size check.
            for (const QString &label : {u"کالری"_s, u"وزن"_s, u"پروتئین"_s, u"کربوهیدرات"_s, u"چربی"_s}) {
                auto *line = new QHBoxLayout;
                line->addWidget(new AppText(label, TypeRole::bodyMedium), 1);
                auto *value = appBoldText(u"—"_s, TypeRole::bodyMedium);
                value->setLayoutDirection(Qt::LeftToRight);
                value->setWordWrap(false);
                value->setMaxLines(1);
                line->addWidget(value);
                values->addLayout(line);
                _values << value;
            }
            column->addWidget(new AppCard(valuesBox));
            _add = new AppBusyButton(AppButtonVariant::primary, u"افزودن به امروز"_s);
            _add->setObjectName(u"foodAddButton"_s);
            _add->setIconName(u"add_rounded"_s);
            column->addWidget(_add);
            column->addStretch(1);
            _servingHolder = makeScrollColumn(form, ScrollColumnBackground::transparent);
        }
        _servingPage->layout()->addWidget(_servingHolder);
    }
    if (_servingBox) {
        // With no serving chosen the loop does not run, selected stays -1 and the dropdown shows
        // no choice.
        int selected = -1;
        for (int i = 0; _serving && i < state.servings.size(); ++i)
            if (sameServing(state.servings[i], *_serving))
                selected = i;
        _servingBox->setValue(selected >= 0 ? std::optional<int>(selected) : std::nullopt);
    }
    // Before the add button, because setQuantity can clear a rejected text and refreshAddButton
    // reads acceptsText.
    if (_quantityField)
        _quantityField->setQuantity(_quantity);
    refreshAddButton(state);
    refreshValues();
}

// The button gets its action when a serving is chosen, no save is running and the quantity text is
// accepted. Taking the action away during a save keeps a second press from adding the food twice.
void FoodSearchSheet::refreshAddButton(const NutritionState &state)
{
    if (!_add)
        return;
    const bool saving = state.status == NutritionStatus::saving;
    _add->setBusy(saving, u"در حال ثبت..."_s);
    if (_serving && !saving && (!_quantityField || _quantityField->acceptsText()))
        _add->setAction([this] { submit(); });
    else
        _add->setAction({});
}

// Recalculates the five amounts from food, serving and quantity. Without a serving or selected
// food, a default preview is formatted instead.
void FoodSearchSheet::refreshValues()
{
    // Without a form the list is empty, and the indexing below would run past its end.
    if (_values.size() != 5)
        return;
    view::ServingPreview preview;
    if (_serving && _bloc && _bloc->state().selectedFood)
        preview = view::servingPreview(*_bloc->state().selectedFood, *_serving, _quantity);
    _values[0]->setText(view::valueText(preview.calories, u"kcal"_s));
    _values[1]->setText(view::valueText(preview.weightGrams, u"g"_s));
    _values[2]->setText(view::valueText(preview.protein, u"g"_s));
    _values[3]->setText(view::valueText(preview.carbohydrate, u"g"_s));
    _values[4]->setText(view::valueText(preview.fat, u"g"_s));
}

QStringList FoodSearchSheet::valueTexts() const
{
    QStringList texts;
    for (const AppText *value : _values)
        texts << value->text();
    return texts;
}

// The choice sends no event: it changes the sheet's own serving and redraws from the same state,
// leaving the quantity as it was. The index is checked against the machine's current list.
void FoodSearchSheet::chooseServing(int index)
{
    if (!_bloc || index < 0 || index >= _bloc->state().servings.size())
        return;
    _serving = _bloc->state().servings[index];
    render(_bloc->state());
}

// Kept in the sheet until submit; a rebuilt form starts its meal box from this value.
void FoodSearchSheet::chooseMeal(MealType meal)
{
    _meal = meal;
}

// Refreshes the amounts and does not write back to the field the value came from.
void FoodSearchSheet::changeQuantity(double quantity)
{
    if (!(quantity > 0))
        return;
    _quantity = quantity;
    refreshValues();
}

// The serving is dropped at once, but the results return when the machine reports a state without
// a selected food.
void FoodSearchSheet::goBack()
{
    _serving = std::nullopt;
    if (_bloc && !_bloc->isClosed())
        _bloc->add(NutritionFoodSelectionCleared{});
}

// Checks the add button's conditions again, since the machine may have closed or started saving
// after the action was set.
void FoodSearchSheet::submit()
{
    if (!_bloc || _bloc->isClosed() || !_serving || !_bloc->state().selectedFood
        || _bloc->state().status == NutritionStatus::saving || (_quantityField && !_quantityField->acceptsText()))
        return;
    _bloc->add(NutritionDatabaseFoodAdded{*_bloc->state().selectedFood, *_serving, _quantity, _meal});
}

QCoro::Task<void> FoodSearchSheet::open(QWidget *context, std::shared_ptr<NutritionBloc> bloc, MealType initialMeal)
{
    if (!bloc || bloc->isClosed())
        co_return;
    // Sent before the sheet is built, so a new sheet starts from an empty query instead of the
    // last search.
    bloc->add(NutritionFoodSearchChanged{QString()});
    const QWidget *window = context ? context->window() : nullptr;
    const int windowHeight = window ? window->height() : 800;
    const bool dialog = context && AppBreakpoints::of(context) >= AppWindowClass::expanded;
    // A dialog leaves 80 pixels of the window free within limits: a window 700 high gives 620, one
    // of 1000 gives 760 because 920 is over the limit. A sheet takes nine tenths, so 800 gives
    // 720.
    const int height = dialog ? std::clamp(windowHeight - 80, 520, 760) : int(windowHeight * 0.9);
    AdaptiveQuickSurfaceOptions options;
    options.maxWidth = dialog ? 920 : 640;
    options.maxHeight = height;
    // Captures values and the shared machine, not context, so building the sheet does not depend
    // on the caller's widget.
    std::function<QWidget *()> builder = [bloc, initialMeal, dialog, height] {
        return static_cast<QWidget *>(new FoodSearchSheet(bloc, initialMeal, dialog, height));
    };
    QCoro::Task<std::any> shown = showAdaptiveQuickSurfaceAny(context, std::move(builder), options);
    // The surface returns no result that is used here; waiting lets the caller resume after it
    // closes.
    co_await std::move(shown);
}

} // namespace vevuvi
