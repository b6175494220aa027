/*
 * Builds the steps of the goal editor and the cards and grids they share. A step creates its
 * widgets once in its constructor, with callbacks that report edits to the cubit or to the page,
 * and its render method copies the given state back into them. Choice cards do not select
 * themselves: a tap changes the state, and the mark follows with the next render. GoalReviewStep
 * differs in that it rebuilds its content on each render. In several places a list position stands
 * for an enum value, so the order in which cards, fields and stacked pages are added must agree
 * with the code that reads them.
 */
#include "features/goals/ui/editor/goal_editor_steps.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/inputs/date_time_picker.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "features/goals/presentation/editor/goal_editor_cubit.h"
#include "features/goals/presentation/editor/goal_editor_input_filters.h"
#include "features/goals/ui/editor/goal_editor_views.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace goal_editor;

namespace {

// Sets the order of the category chips. GoalIdentityStep creates the chips from this array and
// later pairs chip i with entry i, so a reorder here needs no other change.
constexpr std::array<GoalCategory, 6> categories{GoalCategory::education, GoalCategory::work,   GoalCategory::personal,
                                                 GoalCategory::financial, GoalCategory::health, GoalCategory::other};

// Reads the low 32 bits as alpha, red, green and blue. For example 0xFF2196F3 gives alpha 255, red
// 33, green 150 and blue 243. The mask also makes a negative value usable: -1 becomes opaque
// white.
QColor argb(qint64 value)
{
    return QColor::fromRgba(QRgb(quint32(value & 0xFFFFFFFFLL)));
}

// The parts of a text field that vary between the forms. An empty supporting text adds no help
// line, and a null filter passes the text on as typed, which the unit fields use.
struct NumberField {
    QString label;
    QString hint;
    QString supporting;
    QString icon;
    QString (*filter)(const QString &) = nullptr;
};

// The field reports text, not a number; parsing and checking are left to the receiver. With a
// filter the callback is wrapped by filtered, which also gets the line edit. The conditional runs
// one branch, so onChanged is moved once.
AppTextField *numberField(const NumberField &spec, std::function<void(const QString &)> onChanged)
{
    auto *field = new AppTextField;
    field->setLabel(spec.label);
    field->setHint(spec.hint);
    if (!spec.supporting.isEmpty())
        field->setSupportingText(spec.supporting);
    field->setPrefixIcon(spec.icon);
    field->setOnChanged(spec.filter ? filtered(field->lineEdit(), spec.filter, std::move(onChanged))
                                    : std::move(onChanged));
    return field;
}

// Shows the state's text and error in a field. Renders follow one another while the user types, so
// an unchanged error is not set again.
void showField(AppTextField *field, const QString &value, const std::optional<QString> &error)
{
    syncText(field->lineEdit(), value);
    if (field->errorText() != error)
        field->setErrorText(error);
}

// Common frame of the steps: icon tile, title and optional body at the top, then the given widgets
// in list order. The layout takes those widgets over, so callers keep plain pointers for later
// updates. Without an accent the tile uses the theme's primary colour, and an empty body adds no
// label and no gap.
QWidget *headedCard(const QString &icon, const QString &title, const QString &body, QList<QWidget *> below = {},
                    std::optional<QColor> accent = std::nullopt, bool outlined = false)
{
    auto *content = new QWidget;
    QVBoxLayout *layout = column(content, 12);
    auto *head = new QHBoxLayout;
    head->setSpacing(12);
    head->addWidget(iconTile(icon, accent.value_or(AppTheme::of(content).colorScheme.primary)), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(text(title, TypeRole::titleMedium));
    if (!body.isEmpty())
        texts->addWidget(text(body, TypeRole::bodyMedium, nullptr, true));
    head->addLayout(texts, 1);
    layout->addLayout(head);
    for (QWidget *child : below)
        layout->addWidget(child);
    return card(content, outlined);
}

} // namespace

// A single tappable option. A tap calls onTap and leaves the look alone; the owner decides what is
// selected and calls setSelected, so the same card serves single choice and multiple choice.
GoalChoiceCard::GoalChoiceCard(const QString &iconName, const QString &title, const QString &description,
                               std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _titleText(title)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget;
    auto *layout = new QHBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(iconTile(iconName, AppTheme::of(this).colorScheme.primary, 0.12, 40), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(text(title, TypeRole::titleSmall));
    if (!description.isEmpty())
        texts->addWidget(text(description, TypeRole::bodySmall, nullptr, true));
    layout->addLayout(texts, 1);
    _mark = new AppIconView(u"radio_button_unchecked_rounded"_s, 22);
    layout->addWidget(_mark, 0, Qt::AlignTop);
    _card = new AppCard(content);
    _card->setPadding(14);
    _card->setOnTap(std::move(onTap));
    _card->setSemanticsLabel(title);
    outer->addWidget(_card);
    // Gives the card its first colours. It has to come last, as setSelected uses both _card and
    // _mark.
    setSelected(false);
}

// Selection is shown by background, border and the shape of the mark, so it can be read without
// relying on colour. The theme may leave surfaceContainerLow unset, and the plain surface colour
// then takes its place.
void GoalChoiceCard::setSelected(bool selected)
{
    _selected = selected;
    const AppColorScheme &colors = AppTheme::of(this).colorScheme;
    _card->setBackgroundColor(selected ? primaryContainerColor(this)
                                       : colors.surfaceContainerLow.value_or(colors.surface));
    _card->setBorderColor(selected ? colors.primary : colors.outlineVariant);
    _mark->setIconName(selected ? u"check_circle_rounded"_s : u"radio_button_unchecked_rounded"_s);
    _mark->setColor(selected ? colors.primary : colors.outline);
}

// Lays its children out in one column, or in two once it is at least twoColumnsFrom wide. It
// starts with one column, and the first resize event brings the real width.
GoalEditorGrid::GoalEditorGrid(int twoColumnsFrom, int spacing, QWidget *parent)
    : QWidget(parent), _from(twoColumnsFrom), _grid(new QGridLayout(this))
{
    _grid->setContentsMargins(0, 0, 0, 0);
    _grid->setSpacing(spacing);
    place(1);
}

// place returns early when the column count is unchanged, so the count is set to 0 to force a new
// layout that includes the added child. The old count is kept aside and passed in again.
void GoalEditorGrid::addWidget(QWidget *child)
{
    _children.append(child);
    const int columns = _columns;
    _columns = 0;
    place(columns);
}

// Takes the children out of the grid and puts them back in order. With two columns child 3 lands
// in row 1, column 1; with one column it lands in row 3, column 0. The count is a divisor, so
// callers must pass at least 1.
void GoalEditorGrid::place(int columns)
{
    if (columns == _columns)
        return;
    _columns = columns;
    for (QWidget *child : _children)
        _grid->removeWidget(child);
    for (int i = 0; i < _children.size(); ++i)
        _grid->addWidget(_children[i], i / columns, i % columns);
    // The second column loses its stretch when there is just one. Otherwise it would go on
    // claiming half of the width while empty.
    for (int c = 0; c < 2; ++c)
        _grid->setColumnStretch(c, c < columns ? 1 : 0);
}

void GoalEditorGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The limit is inclusive: a grid made with 720 has two columns at 720 and one at 719. Between
    // crossings place does nothing, so dragging the window edge does not rebuild the grid again
    // and again.
    place(width() >= _from ? 2 : 1);
}

GoalIdentityStep::GoalIdentityStep(std::shared_ptr<GoalEditorCubit> cubit, std::function<void()> onCustomize,
                                   QWidget *parent)
    : QWidget(parent), _cubit(std::move(cubit))
{
    QVBoxLayout *layout = column(this, 16);
    _title = new AppTextField;
    _title->setLabel(u"عنوان هدف"_s);
    _title->setHint(u"مثلاً قبولی در آزمون کارشناسی ارشد"_s);
    _title->setSupportingText(u"کوتاه، روشن و قابل‌فهم بنویس."_s);
    _title->setPrefixIcon(u"flag_outlined"_s);
    _title->setMaxLength(100);
    // The callbacks capture a plain pointer. The shared pointer in _cubit keeps the cubit alive
    // for as long as this step, which owns the widgets that hold the callbacks.
    GoalEditorCubit *machine = _cubit.get();
    _title->setOnChanged([machine](const QString &value) { machine->updateTitle(value); });
    auto *intro = headedCard(
        u"lightbulb_outline_rounded"_s, u"می‌خواهی به چه چیزی برسی؟"_s,
        u"فعلاً فقط خود هدف را مشخص کن. جزئیات تخصصی را می‌توانی بعداً یا از تنظیمات بیشتر وارد کنی."_s,
        {_title});
    layout->addWidget(intro);

    layout->addWidget(text(u"این هدف مربوط به کدام بخش زندگی است؟"_s, TypeRole::titleMedium));
    layout->addWidget(
        text(u"رنگ و آیکون به‌صورت خودکار از روی دسته انتخاب می‌شوند."_s,
             TypeRole::bodySmall, nullptr, true));
    auto *chips = new WrappingRow(8);
    chips->setPackedAtStart(true);
    // The chip's own on or off value is ignored. Tapping the chip that is already selected sends
    // its category again and does not clear it, so the goal keeps a category.
    for (const GoalCategory category : categories) {
        auto *chip = new AppSelectionChip(categoryLabel(category), false,
                                          [machine, category](bool) { machine->updateCategory(category); });
        chip->setIconName(categoryChipIcon(category));
        chips->addWidget(chip);
        _chips.append(chip);
    }
    layout->addWidget(chips);

    _target = new DateTimePicker(DateTimePickerMode::date);
    _target->setLabel(u"تاریخ هدف (اختیاری)"_s);
    // Clearing the date calls the callback below with no value, which is how an optional target
    // date gets back to unset.
    _target->setAllowClear(true);
    _target->setOnChanged([machine](std::optional<DateTime> date) { machine->updateTargetDate(std::move(date)); });
    layout->addWidget(headedCard(u"calendar_month_rounded"_s, u"تا چه زمانی؟"_s,
                                 u"اختیاری است؛ اگر هنوز زمان دقیقی نداری، خالی بگذار."_s, {_target}));

    auto *preview = new QWidget;
    auto *previewRow = new QHBoxLayout(preview);
    previewRow->setContentsMargins(0, 0, 0, 0);
    previewRow->setSpacing(12);
    // Reserves the 52 by 52 place of the preview icon, the same size as the tile that render puts
    // in, so the texts beside it do not move when the tile is replaced.
    _previewHolder = new QWidget;
    _previewHolder->setFixedSize(52, 52);
    auto *holderLayout = new QHBoxLayout(_previewHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    previewRow->addWidget(_previewHolder);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    _previewTitle = text(QString(), TypeRole::titleMedium);
    _previewTitle->setMaxLines(1);
    _previewCategory = text(QString(), TypeRole::bodySmall, nullptr, true);
    texts->addWidget(_previewTitle);
    texts->addWidget(_previewCategory);
    previewRow->addLayout(texts, 1);
    auto *customize = new AppButton(AppButtonVariant::text, u"شخصی‌سازی"_s, std::move(onCustomize));
    customize->setIconName(u"tune_rounded"_s);
    customize->setFullWidth(false);
    previewRow->addWidget(customize);
    layout->addWidget(card(preview));
    layout->addStretch(1);
    // The focus is asked for from the event loop, when the page has had time to take this step
    // into its layout. The line edit is the timer's context, so the call is dropped if the field
    // is destroyed first, and the captured pointer stays valid.
    QTimer::singleShot(0, _title->lineEdit(), [edit = _title->lineEdit()] { edit->setFocus(Qt::OtherFocusReason); });
}

// Runs for each change while this step is shown, a typed letter included. That is why the picker
// and the preview icon are touched only when their value differs.
void GoalIdentityStep::render(const GoalEditorState &state)
{
    showField(_title, state.title, state.errorFor(GoalEditorField::title));
    for (int i = 0; i < _chips.size(); ++i)
        _chips[i]->setSelected(categories[size_t(i)] == state.category);
    if (_target->value() != state.targetDate)
        _target->setValue(state.targetDate);
    _target->setErrorText(state.errorFor(GoalEditorField::targetDate));
    // The preview uses the trimmed title, and a title of nothing but spaces shows the placeholder.
    // The field above keeps the text as typed, so a space between two words can be entered.
    const QString title = state.title.trimmed();
    _previewTitle->setText(title.isEmpty() ? u"پیش‌نمایش هدف"_s : title);
    _previewCategory->setText(categoryLabel(state.category));
    // A new tile is made only when colour or icon changed. The old one is deleted before the new
    // one is added, which also takes it out of the holder's layout and keeps one tile there.
    if (_shownColor != state.colorValue || _shownIcon != state.iconCodePoint) {
        _shownColor = state.colorValue;
        _shownIcon = state.iconCodePoint;
        delete _previewIcon;
        _previewIcon = iconTile(goalIconName(state.iconCodePoint), argb(state.colorValue), 0.16, 52);
        _previewHolder->layout()->addWidget(_previewIcon);
    }
}

// Offers the goal types as cards. The callback is copied into each card's action, so the selector
// does not need to store it.
GoalTypeSelector::GoalTypeSelector(std::function<void(GoalType)> onSelected, QWidget *parent) : QWidget(parent)
{
    QVBoxLayout *layout = column(this, 0);
    _grid = new GoalEditorGrid(720);
    struct Entry {
        GoalType type;
        const char16_t *icon;
        const char16_t *title;
        const char16_t *description;
    };
    // setSelected compares a card's position with the number of its GoalType, so these entries
    // must stay in the order of that enum. A new type needs its entry at the matching place.
    static const Entry entries[] = {
        {GoalType::milestoneBased, u"account_tree_rounded", u"قدم‌محور",
         u"برای هدف‌هایی که چند قدم روشن دارند؛ مثل پایان‌نامه یا راه‌اندازی محصول."},
        {GoalType::numeric, u"calculate_rounded", u"عددی",
         u"برای هدف‌هایی که با یک عدد سنجیده می‌شوند؛ مثل ساعت مطالعه یا مبلغ پس‌انداز."},
        {GoalType::habitBased, u"repeat_rounded", u"عادت‌محور",
         u"برای هدف‌هایی که تداوم رفتار مهم‌تر از یک خروجی نهایی است."},
        {GoalType::hybrid, u"account_tree_rounded", u"ترکیبی",
         u"برای هدف‌های جدی که هم مرحله، هم مقدار و هم رفتارهای پشتیبان دارند."},
    };
    for (const Entry &entry : entries) {
        const GoalType type = entry.type;
        auto *card =
            new GoalChoiceCard(QString::fromUtf16(entry.icon), QString::fromUtf16(entry.title),
                               QString::fromUtf16(entry.description), [onSelected, type] { onSelected(type); });
        _grid->addWidget(card);
        _cards.append(card);
    }
    layout->addWidget(_grid);
}

// Marks the card whose position equals the enum's number and clears the others. A type with the
// value 2, for example, selects the third card.
void GoalTypeSelector::setSelected(GoalType type)
{
    for (int i = 0; i < _cards.size(); ++i)
        _cards[i]->setSelected(i == int(type));
}

// A card chooses how progress is measured, and the stack below shows the inputs that belong to it.
// Method, current value and settings go through the page's actions, while the remaining fields
// talk to the cubit directly.
GoalProgressMethodStep::GoalProgressMethodStep(std::shared_ptr<GoalEditorCubit> cubit, Actions actions, QWidget *parent)
    : QWidget(parent), _cubit(std::move(cubit)), _actions(std::move(actions))
{
    QVBoxLayout *layout = column(this, 16);
    layout->addWidget(headedCard(
        u"trending_up_rounded"_s, u"از کجا بفهمیم جلو رفته‌ای؟"_s,
        u"فقط نزدیک‌ترین گزینه را انتخاب کن؛ نوع هدف و معیارهای لازم خودکار تنظیم می‌شوند."_s));
    auto *grid = new GoalEditorGrid(720);
    struct Entry {
        GoalProgressMethod method;
        const char16_t *description;
    };
    // The order must follow the numbers of GoalProgressMethod, because render compares them with
    // card positions. The advanced method has no card: it can be kept from an existing goal or
    // left for one of these four, but not picked here.
    static const Entry entries[] = {
        {GoalProgressMethod::steps,
         u"برای هدف‌هایی مثل پایان‌نامه، آمادگی آزمون یا راه‌اندازی یک پروژه."},
        {GoalProgressMethod::numeric,
         u"برای ساعت مطالعه، مبلغ پس‌انداز، وزن، تعداد کتاب و هدف‌های عددی."},
        {GoalProgressMethod::habit, u"برای ورزش منظم، مطالعه روزانه، خواب منظم و رفتارهای تکرارشونده."},
        {GoalProgressMethod::manual,
         u"برای هدف‌هایی که عدد یا مسیر ثابتی ندارند و خودت میزان پیشرفت را ثبت می‌کنی."},
    };
    for (const Entry &entry : entries) {
        const GoalProgressMethod method = entry.method;
        auto *card = new GoalChoiceCard(methodIcon(method), methodTitle(method), QString::fromUtf16(entry.description),
                                        [this, method] { _actions.onMethodSelected(method); });
        grid->addWidget(card);
        _cards.append(card);
    }
    layout->addWidget(grid);
    _error = text(QString(), TypeRole::bodyMedium);
    _error->setColor(AppTheme::of(this).colorScheme.error);
    _error->setAccessibleName(QString());
    layout->addWidget(_error);

    auto *view = new AppButton(AppButtonVariant::text, u"مشاهده"_s, _actions.onOpenAdvancedSettings);
    view->setFullWidth(false);
    // Explains a setup that the four simple methods cannot express. render shows it for the
    // advanced method only.
    _advancedCard =
        headedCard(u"tune_rounded"_s, u"تنظیم پیشرفته فعلی"_s,
                   u"این هدف چند معیار یا ساختار ترکیبی دارد و بدون تغییر حفظ شده است."_s, {view}, std::nullopt, true);
    layout->addWidget(_advancedCard);

    GoalEditorCubit *machine = _cubit.get();
    // This field reports through the page, which calls updateSimpleCurrentValue, whereas the
    // current value in GoalMeasurementStep goes to updateCurrentValue. The two paths are separate
    // and must not be swapped by accident.
    _current = numberField({u"الان چقدر است؟"_s, u"مثلاً ۰"_s, {}, u"center_focus_strong_rounded"_s, goalDecimalInput},
                           _actions.onCurrentValueChanged);
    _targetValue = numberField({u"هدف چقدر است؟"_s, u"مثلاً ۱۰۰"_s, {}, u"flag_outlined"_s, goalDecimalInput},
                               [machine](const QString &v) { machine->updateTargetValue(v); });
    // The unit is free text, so it gets no filter. Among the other fields the day count uses
    // goalIntegerInput, and the amounts and the percentage use goalDecimalInput.
    _unit = numberField({u"واحد چیست؟"_s, u"ساعت، تومان، کیلوگرم و ..."_s, {}, u"monitor_weight_rounded"_s, nullptr},
                        [machine](const QString &v) { machine->updateUnit(v); });
    _habitDays =
        numberField({u"چند روز ادامه پیدا کند؟"_s, u"مثلاً ۳۰"_s, {}, u"calendar_month_rounded"_s, goalIntegerInput},
                    [machine](const QString &v) { machine->updateTargetHabitDays(v); });
    _adherence = numberField(
        {u"حداقل پایبندی"_s, u"مثلاً ۸۰"_s, u"درصدی بین ۱ تا ۱۰۰"_s, u"calculate_rounded"_s, goalDecimalInput},
        [machine](const QString &v) { machine->updateTargetHabitAdherence(v); });

    // render picks the page with the number of the progress method. The pages are therefore added
    // as steps, numeric, habit, manual and advanced, and a new method needs a page at the same
    // position.
    _details = new QStackedWidget;
    _details->addWidget(headedCard(
        u"account_tree_rounded"_s, u"مسیر را می‌توانی بعداً کامل کنی"_s,
        u"هدف همین حالا بدون اجبار به ساخت قدم ذخیره می‌شود. بعداً از صفحه هدف، قدم‌ها را می‌سازی؛ قدم بدون کار را مستقیم تیک می‌زنی و قدم دارای کار از همان کارها پیشرفت می‌کند."_s));
    auto *numericFields = new GoalEditorGrid(720);
    numericFields->addWidget(_current);
    numericFields->addWidget(_targetValue);
    numericFields->addWidget(_unit);
    _details->addWidget(
        headedCard(u"auto_graph_rounded"_s, u"عددهای لازم را وارد کن"_s,
                   u"پیشرفت از مقدار فعلی تا مقدار هدف محاسبه می‌شود."_s,
                   {numericFields}));
    auto *habitFields = new GoalEditorGrid(620);
    habitFields->addWidget(_habitDays);
    habitFields->addWidget(_adherence);
    _details->addWidget(headedCard(
        u"event_repeat_rounded"_s, u"مدت و حداقل پایبندی"_s,
        u"خود عادت را بعد از ساخت هدف اضافه می‌کنی؛ اینجا فقط معیار موفقیت را مشخص کن."_s,
        {habitFields}));
    _details->addWidget(headedCard(
        u"touch_app_rounded"_s, u"ثبت پیشرفت دست خودت می‌ماند"_s,
        u"برای هدف‌هایی مناسب است که عدد یا مسیر ثابت ندارند. هر زمان لازم باشد، میزان پیشرفت را خودت ثبت می‌کنی."_s));
    _details->addWidget(headedCard(
        u"privacy_tip_rounded"_s, u"تنظیمات قبلی حفظ شده‌اند"_s,
        u"تا وقتی یکی از چهار روش ساده را انتخاب نکنی، معیارهای ترکیبی و مقادیر قبلی این هدف بدون تغییر ذخیره می‌شوند."_s,
        {}, AppTheme::of(this).colorScheme.tertiary));
    layout->addWidget(_details);
    auto *more = new AppButton(AppButtonVariant::text,
                               u"معیارهای پیشرفته، قدم‌ها و تنظیمات بیشتر"_s,
                               _actions.onOpenAdvancedSettings);
    more->setIconName(u"tune_rounded"_s);
    more->setFullWidth(false);
    layout->addWidget(more, 0, Qt::AlignLeading);
    layout->addStretch(1);
}

// The method is derived from the state and drives the selected card, the advanced notice and the
// visible page. The five fields are refreshed even on hidden pages, so switching the method shows
// current text and errors at once.
void GoalProgressMethodStep::render(const GoalEditorState &state)
{
    const GoalProgressMethod method = state.progressMethod();
    for (int i = 0; i < _cards.size(); ++i)
        _cards[i]->setSelected(i == int(method));
    const std::optional<QString> error = state.errorFor(GoalEditorField::progressMethod);
    _error->setText(error.value_or(QString()));
    // Hidden without an error, so the empty label leaves no gap between the cards and the details.
    _error->setVisible(error.has_value());
    _advancedCard->setVisible(method == GoalProgressMethod::advanced);
    _details->setCurrentIndex(int(method));
    // A stack takes the height of its tallest page; only the shown one counts here.
    for (int i = 0; i < _details->count(); ++i)
        _details->widget(i)->setSizePolicy(QSizePolicy::Preferred,
                                           i == int(method) ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    _details->adjustSize();
    showField(_current, state.currentValueText, state.errorFor(GoalEditorField::currentValue));
    showField(_targetValue, state.targetValueText, state.errorFor(GoalEditorField::targetValue));
    showField(_unit, state.unit, state.errorFor(GoalEditorField::unit));
    showField(_habitDays, state.targetHabitDaysText, state.errorFor(GoalEditorField::habitDays));
    showField(_adherence, state.targetHabitAdherenceText, state.errorFor(GoalEditorField::habitAdherence));
}

// Holds the inputs for the chosen success criteria. The fields are created once and stay in place;
// render only shows or hides the cards around them, so typed text and focus are not lost through a
// rebuild.
GoalMeasurementStep::GoalMeasurementStep(std::shared_ptr<GoalEditorCubit> cubit, QWidget *parent)
    : QWidget(parent), _cubit(std::move(cubit))
{
    QVBoxLayout *layout = column(this, 12);
    GoalEditorCubit *m = _cubit.get();
    // Shown when none of the three measured criteria is in use, so the step is not left blank.
    _empty = headedCard(
        u"inbox_rounded"_s, u"این هدف به مقدار عددی نیاز ندارد"_s,
        u"معیارهای انتخاب‌شده از طریق تکمیل مرحله‌ها یا تأیید دستی سنجیده می‌شوند. می‌توانی مستقیم به مرحله بعد بروی."_s);
    layout->addWidget(_empty);
    // Positions matter: 0 to 3 are start, current, target and unit for the numeric card, 4 is the
    // activity count, and 5 and 6 are days and adherence of the habit card. The code below and
    // render both address the fields by these numbers.
    _fields = {
        numberField({u"مقدار شروع"_s, u"۰"_s, {}, u"center_focus_strong_rounded"_s, goalDecimalInput},
                    [m](const QString &v) { m->updateStartValue(v); }),
        numberField({u"مقدار فعلی"_s, u"۰"_s, {}, u"center_focus_strong_rounded"_s, goalDecimalInput},
                    [m](const QString &v) { m->updateCurrentValue(v); }),
        numberField({u"مقدار هدف"_s, u"مثلاً ۱۲۰"_s, {}, u"flag_outlined"_s, goalDecimalInput},
                    [m](const QString &v) { m->updateTargetValue(v); }),
        numberField({u"واحد اندازه‌گیری"_s,
                     u"ساعت، کتاب، تومان و ..."_s,
                     {},
                     u"monitor_weight_rounded"_s,
                     nullptr},
                    [m](const QString &v) { m->updateUnit(v); }),
        numberField({u"تعداد فعالیت موردنیاز"_s, u"مثلاً ۵۰"_s, {}, u"calculate_rounded"_s, goalIntegerInput},
                    [m](const QString &v) { m->updateTargetActivityCount(v); }),
        numberField({u"مدت حفظ عادت (روز)"_s, u"مثلاً ۳۰"_s, {}, u"calendar_month_rounded"_s, goalIntegerInput},
                    [m](const QString &v) { m->updateTargetHabitDays(v); }),
        numberField(
            {u"حداقل پایبندی (درصد)"_s, u"مثلاً ۸۰"_s, u"عددی بین ۱ تا ۱۰۰"_s, u"calculate_rounded"_s, goalDecimalInput},
            [m](const QString &v) { m->updateTargetHabitAdherence(v); }),
    };
    auto *numericGrid = new GoalEditorGrid(700);
    for (int i = 0; i < 4; ++i)
        numericGrid->addWidget(_fields[i]);
    _numeric = headedCard(u"auto_graph_rounded"_s, u"معیار عددی"_s,
                          u"پیشرفت از مقدار شروع تا مقدار هدف محاسبه می‌شود."_s,
                          {numericGrid});
    _activity = headedCard(
        u"checklist_rounded"_s, u"تعداد فعالیت"_s,
        u"هدف پس از انجام تعداد مشخصی کار یا فعالیت کامل می‌شود."_s,
        {_fields[4]});
    auto *habitGrid = new GoalEditorGrid(620);
    habitGrid->addWidget(_fields[5]);
    habitGrid->addWidget(_fields[6]);
    _habit = headedCard(u"event_repeat_rounded"_s, u"پایبندی به عادت"_s,
                        u"مدت و حداقل درصد پایبندی لازم برای موفقیت را مشخص کن."_s, {habitGrid});
    layout->addWidget(_numeric);
    layout->addWidget(_activity);
    layout->addWidget(_habit);
}

// The criteria can be combined, so several cards may be visible together. With a numeric and a
// habit criterion, for example, those two cards appear while the activity card and the empty
// notice stay hidden.
void GoalMeasurementStep::render(const GoalEditorState &s)
{
    using F = GoalEditorField;
    const bool numeric = s.usesNumericCriterion();
    const bool activity = s.usesActivityCount();
    const bool habit = s.usesHabitCriterion();
    _empty->setVisible(!numeric && !activity && !habit);
    _numeric->setVisible(numeric);
    _activity->setVisible(activity);
    _habit->setVisible(habit);
    // Pairs a text with its error key in the same order as _fields. If the orders differ, a value
    // appears under the wrong label, and a list shorter than _fields would be read past its end.
    const QList<std::pair<QString, F>> values{{s.startValueText, F::startValue},
                                              {s.currentValueText, F::currentValue},
                                              {s.targetValueText, F::targetValue},
                                              {s.unit, F::unit},
                                              {s.targetActivityCountText, F::activityCount},
                                              {s.targetHabitDaysText, F::habitDays},
                                              {s.targetHabitAdherenceText, F::habitAdherence}};
    for (int i = 0; i < _fields.size(); ++i)
        showField(_fields[i], values[i].first, s.errorFor(values[i].second));
}

// Asks for the dates, the criteria that define success and how several criteria are joined. The
// inputs that belong to a criterion are not here but in GoalMeasurementStep.
GoalSuccessStep::GoalSuccessStep(std::shared_ptr<GoalEditorCubit> cubit, QWidget *parent)
    : QWidget(parent), _cubit(std::move(cubit))
{
    QVBoxLayout *layout = column(this, 12);
    GoalEditorCubit *m = _cubit.get();
    _start = new DateTimePicker(DateTimePickerMode::date);
    _start->setLabel(u"تاریخ شروع"_s);
    _start->setAllowClear(true);
    _start->setOnChanged([m](std::optional<DateTime> d) { m->updateStartDate(std::move(d)); });
    _target = new DateTimePicker(DateTimePickerMode::date);
    _target->setLabel(u"تاریخ هدف (اختیاری)"_s);
    _target->setAllowClear(true);
    _target->setOnChanged([m](std::optional<DateTime> d) { m->updateTargetDate(std::move(d)); });
    auto *dates = new GoalEditorGrid(620);
    dates->addWidget(_start);
    dates->addWidget(_target);
    layout->addWidget(card(dates));
    layout->addWidget(text(u"از کجا می‌فهمی به هدفت رسیده‌ای؟"_s, TypeRole::titleMedium));
    layout->addWidget(text(
        u"یک یا چند معیار انتخاب کن. برنامه فقط براساس همین معیارهای روشن پیشرفت را محاسبه می‌کند."_s,
        TypeRole::bodySmall, nullptr, true));
    struct Entry {
        GoalSuccessCriterion criterion;
        const char16_t *icon;
        const char16_t *title;
        const char16_t *description;
    };
    // render turns a tile's position into a GoalSuccessCriterion, so the entries must stand in the
    // order of that enum's values.
    static const Entry entries[] = {
        {GoalSuccessCriterion::allMilestones, u"flag_outlined", u"تکمیل همه قدم‌ها",
         u"هدف وقتی کامل می‌شود که همه قدم‌های تعریف‌شده تمام شوند."},
        {GoalSuccessCriterion::numericTarget, u"auto_graph_rounded", u"رسیدن به مقدار عددی",
         u"پیشرفت از مقدار شروع تا مقدار هدف محاسبه می‌شود."},
        {GoalSuccessCriterion::habitConsistency, u"event_repeat_rounded", u"حفظ عادت برای مدت مشخص",
         u"موفقیت با تعداد روزها و درصد پایبندی سنجیده می‌شود."},
        {GoalSuccessCriterion::activityCount, u"checklist_rounded", u"انجام تعداد مشخص فعالیت",
         u"هدف با انجام تعداد مشخصی کار یا فعالیت تکمیل می‌شود."},
        {GoalSuccessCriterion::manual, u"touch_app_rounded", u"ثبت دستی موفقیت نهایی",
         u"کاربر در پایان، رسیدن به نتیجه را خودش تأیید می‌کند."},
    };
    for (const Entry &entry : entries) {
        const GoalSuccessCriterion criterion = entry.criterion;
        // A tap toggles its own criterion and leaves the others as they are, so several tiles can
        // be marked at the same time, unlike the cards for type or progress method.
        auto *tile = new GoalChoiceCard(QString::fromUtf16(entry.icon), QString::fromUtf16(entry.title),
                                        QString::fromUtf16(entry.description),
                                        [m, criterion] { m->toggleSuccessCriterion(criterion); });
        layout->addWidget(tile);
        _tiles.append(tile);
    }
    auto *chips = new WrappingRow(8);
    chips->setPackedAtStart(true);
    // render reads chip 0 as "all" and chip 1 as "any". Keep this order, or change both places.
    const std::pair<GoalCriteriaMatchPolicy, QString> policies[] = {
        {GoalCriteriaMatchPolicy::all, u"همه معیارها لازم‌اند"_s},
        {GoalCriteriaMatchPolicy::any, u"رسیدن به یکی کافی است"_s}};
    for (const auto &[policy, label] : policies) {
        const GoalCriteriaMatchPolicy chosen = policy;
        auto *chip = new AppSelectionChip(label, false, [m, chosen](bool) { m->updateCriteriaMatchPolicy(chosen); });
        chip->setIconName(chosen == GoalCriteriaMatchPolicy::all ? u"done_all_rounded"_s
                                                                 : u"check_circle_outline_rounded"_s);
        chips->addWidget(chip);
        _policyChips.append(chip);
    }
    _policyCard = headedCard(u"tune_rounded"_s, u"نحوه ترکیب معیارها"_s, QString(), {chips});
    layout->addWidget(_policyCard);
}

// The pickers get a value only when it differs from the one they show, so a change elsewhere in
// the form does not disturb them.
void GoalSuccessStep::render(const GoalEditorState &state)
{
    if (_start->value() != state.startDate)
        _start->setValue(state.startDate);
    if (_target->value() != state.targetDate)
        _target->setValue(state.targetDate);
    // The earliest target date follows the start date on each render. An unset start date is
    // passed on as unset.
    _target->setFirstDate(state.startDate);
    _target->setErrorText(state.errorFor(GoalEditorField::targetDate));
    for (int i = 0; i < _tiles.size(); ++i)
        _tiles[i]->setSelected(state.hasCriterion(GoalSuccessCriterion(i)));
    // With a single criterion "all" and "any" come to the same result, so the choice appears from
    // the second criterion on.
    _policyCard->setVisible(state.successCriteria.size() > 1);
    _policyChips[0]->setSelected(state.criteriaMatchPolicy == GoalCriteriaMatchPolicy::all);
    _policyChips[1]->setSelected(state.criteriaMatchPolicy == GoalCriteriaMatchPolicy::any);
}

// Creates just an empty column. The content comes with the first render, so until then the
// accessors have nothing to point to.
GoalReviewStep::GoalReviewStep(std::function<void()> onOpenAdvancedSettings,
                               std::function<void(GoalPostCreateAction)> onFirstAction, QWidget *parent)
    : QWidget(parent), _onOpen(std::move(onOpenAdvancedSettings)), _onFirstAction(std::move(onFirstAction))
{
    _layout = column(this, 0);
}

// Gives the long form in the Persian calendar, or an empty string without a date. The summary
// tests the date itself, so that it can say there is no fixed date.
QString GoalReviewStep::formatDate(const std::optional<DateTime> &date)
{
    if (!date)
        return {};
    return DateFormatter::format(*date, DateCalendarSystem::persian, AppDateFormatStyle::long_);
}

// The page calls this while the review is the current step, so edits made in the other steps cost
// nothing here and appear when the user arrives. The parts are added from top to bottom, and those
// without content are left out.
void GoalReviewStep::render(const GoalEditorState &state)
{
    // Rebuilt whole: it holds no input. The old content may be running the tap that got here.
    if (_content) {
        // deleteLater takes effect back in the event loop. Until then the old content would still
        // stand in the layout beside the new one, so it is hidden first.
        _content->hide();
        _content->deleteLater();
    }
    // The stored pointers belong to the content that is about to be deleted. Without clearing the
    // lists, old tiles and rows would remain in front of the new ones.
    _tiles.clear();
    _rows.clear();
    _content = new QWidget;
    QVBoxLayout *layout = column(_content, 16);
    const QColor color = argb(state.colorValue);
    const GoalProgressMethod method = state.progressMethod();

    auto *identity = new QWidget;
    QVBoxLayout *identityColumn = column(identity, 10);
    auto *head = new QHBoxLayout;
    head->setSpacing(12);
    head->addWidget(iconTile(goalIconName(state.iconCodePoint), color, 0.18, 48));
    head->addWidget(text(state.title.trimmed(), TypeRole::titleLarge), 1);
    identityColumn->addLayout(head);
    auto *pills = new QHBoxLayout;
    pills->setSpacing(8);
    // Category and progress method share one pill design, tinted with the goal's colour. Another
    // pill needs just another pair of icon and label here.
    for (const auto &[icon, label] : {std::pair{categoryChipIcon(state.category), categoryLabel(state.category)},
                                      std::pair{methodIcon(method), methodTitle(method)}}) {
        auto *pillRow = new QWidget;
        auto *pillLayout = new QHBoxLayout(pillRow);
        pillLayout->setContentsMargins(0, 0, 0, 0);
        pillLayout->setSpacing(6);
        auto *pillIcon = new AppIconView(icon, 16);
        pillIcon->setColor(color);
        pillLayout->addWidget(pillIcon);
        pillLayout->addWidget(text(label, TypeRole::labelMedium));
        auto *pill = new AppCard(pillRow);
        pill->setPadding(QMargins(10, 4, 10, 4));
        pill->setRadius(999);
        pill->setBackgroundColor(withOpacity(color, 0.14));
        pill->setBorderColor(withOpacity(color, 0.28));
        pills->addWidget(pill);
    }
    pills->addStretch(1);
    identityColumn->addLayout(pills);
    if (!state.description.trimmed().isEmpty())
        identityColumn->addWidget(text(state.description.trimmed(), TypeRole::bodyMedium, nullptr, true));
    auto *identityCard = new AppCard(identity);
    identityCard->setPadding(16);
    identityCard->setBackgroundColor(withOpacity(color, 0.10));
    identityCard->setBorderColor(withOpacity(color, 0.32));
    layout->addWidget(identityCard);

    // The summary is first collected as pairs of text and then laid out. The pairs stay in _rows,
    // so what the summary says can be read without searching the widgets.
    _rows.append({u"زمان هدف"_s, state.targetDate ? formatDate(state.targetDate) : u"بدون تاریخ مشخص"_s});
    _rows.append({u"روش پیشرفت"_s, methodTitle(method)});
    // Only the numeric and habit methods add measurements of their own. For the other methods the
    // summary keeps date and method, with the milestone count if there are milestones.
    if (method == GoalProgressMethod::numeric) {
        // The trim covers a missing part: "20" with the unit "kg" gives "20 kg", while "20"
        // without a unit gives "20" with no space left at the end.
        _rows.append({u"مقدار فعلی"_s, (state.currentValueText + u' ' + state.unit).trimmed()});
        _rows.append({u"مقدار هدف"_s, (state.targetValueText + u' ' + state.unit).trimmed()});
    } else if (method == GoalProgressMethod::habit) {
        _rows.append({u"مدت موردنظر"_s, state.targetHabitDaysText + u" روز"_s});
        _rows.append({u"حداقل پایبندی"_s, state.targetHabitAdherenceText + u"٪"_s});
    }
    // A goal without milestones gets no row, rather than a row that says zero. The count is a
    // number, so its digits are converted here; the habit values above are shown as the text held
    // in the state.
    if (!state.milestones.isEmpty())
        _rows.append(
            {u"مرحله‌ها"_s, StringX::toPersianDigits(QString::number(state.milestones.size())) + u" مرحله"_s});
    auto *summary = new QWidget;
    auto *grid = new QGridLayout(summary);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(8);
    for (int i = 0; i < _rows.size(); ++i) {
        AppText *label = text(_rows[i].first, TypeRole::bodyMedium, nullptr, true);
        // The fixed width keeps the values starting at the same place, whichever rows are present.
        label->setFixedWidth(120);
        grid->addWidget(label, i, 0);
        grid->addWidget(text(_rows[i].second, TypeRole::titleSmall), i, 1);
    }
    layout->addWidget(headedCard(u"checklist_rounded"_s, u"خلاصه هدف"_s, QString(), {summary}));

    // A first action makes sense only for a goal that is about to be created. For an existing
    // goal, _tiles therefore stays empty.
    if (!state.goal) {
        auto *tiles = new GoalEditorGrid(620, 10);
        struct Entry {
            GoalPostCreateAction action;
            const char16_t *icon;
            const char16_t *title;
            const char16_t *description;
        };
        // Unlike the other card lists, this one can be reordered freely, because a tile is
        // selected by comparing its action with the state and not by its position.
        static const Entry entries[] = {
            {GoalPostCreateAction::task, u"add_task_rounded", u"یک کار اضافه کن",
             u"بعد از ساخت، فرم یک کار متصل به همین هدف باز می‌شود."},
            {GoalPostCreateAction::habit, u"repeat_rounded", u"یک عادت اضافه کن",
             u"یک عادت پشتیبان می‌سازی که خودکار به هدف وصل می‌شود."},
            {GoalPostCreateAction::milestone, u"account_tree_rounded", u"یک قدم بساز",
             u"بعد از ساخت هدف، فرم کوتاه قدم باز می‌شود."},
            {GoalPostCreateAction::none, u"schedule_rounded", u"فعلاً بدون اقدام",
             u"هدف ساخته می‌شود و مستقیماً وارد صفحه آن می‌شوی."},
        };
        for (const Entry &entry : entries) {
            const GoalPostCreateAction action = entry.action;
            // The page's callback updates the cubit, and the resulting change renders this step
            // again. The tapped tile is then replaced while its own handler is still running,
            // which is the case the deferred delete above covers.
            auto *tile =
                new GoalChoiceCard(QString::fromUtf16(entry.icon), QString::fromUtf16(entry.title),
                                   QString::fromUtf16(entry.description), [this, action] { _onFirstAction(action); });
            tile->setSelected(state.postCreateAction == action);
            tiles->addWidget(tile);
            _tiles.append(tile);
        }
        layout->addWidget(headedCard(
            u"directions_walk_rounded"_s, u"اولین قدمت چیست؟"_s,
            u"این انتخاب اختیاری است و بلافاصله بعد از ساخت هدف اجرا می‌شود."_s,
            {tiles}));
    }
    // Shown when the reason has visible text, with the goal's own colour on the icon instead of
    // the theme's.
    if (!state.importanceReason.trimmed().isEmpty())
        layout->addWidget(headedCard(u"favorite_border_rounded"_s, u"چرا این هدف مهم است؟"_s,
                                     state.importanceReason.trimmed(), {}, color));
    // The callback is copied from the member and not moved, because the button is made anew on
    // each render and needs it again.
    auto *edit = new AppButton(AppButtonVariant::text, u"ویرایش"_s, _onOpen);
    edit->setFullWidth(false);
    layout->addWidget(headedCard(
        u"tune_rounded"_s, u"چیزی نیاز به تغییر دارد؟"_s,
        u"توضیحات، تاریخ شروع، رنگ، آیکون، معیارهای چندگانه و مرحله‌ها در تنظیمات بیشتر در دسترس‌اند."_s,
        {edit}));
    // Tells the user what follows the save. An existing goal leads back to its page, a new one
    // opens its page, and a new one with a chosen first action also opens that action there.
    QString info;
    if (state.goal)
        info =
            u"پس از ذخیره، به صفحه هدف برمی‌گردی و تغییرات همان‌جا تازه می‌شوند."_s;
    else if (state.postCreateAction == GoalPostCreateAction::none)
        info =
            u"پس از ساخت، مستقیم وارد صفحه هدف می‌شوی و هر زمان خواستی می‌توانی کار، عادت یا قدم اضافه کنی."_s;
    else
        info =
            u"پس از ساخت، مستقیم وارد صفحه هدف می‌شوی و انتخاب بالا همان‌جا برایت باز می‌شود؛ قدم اجباری دیگری وجود ندارد."_s;
    auto *infoRow = new QWidget;
    auto *infoLayout = new QHBoxLayout(infoRow);
    infoLayout->setContentsMargins(0, 0, 0, 0);
    infoLayout->setSpacing(10);
    infoLayout->addWidget(new AppIconView(u"info_outline_rounded"_s, 22), 0, Qt::AlignTop);
    // The label is new on each render, so _info has to be set again; the previous one goes away
    // with the old content.
    _info = text(info, TypeRole::bodyMedium);
    infoLayout->addWidget(_info, 1);
    layout->addWidget(card(infoRow, true));
    layout->addStretch(1);
    // The content is attached once it is complete, so the step never lays out a half-built version
    // of it.
    _layout->addWidget(_content);
}

} // namespace vevuvi
