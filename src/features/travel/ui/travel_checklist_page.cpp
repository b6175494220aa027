/*
 * Shows a trip's packing list with its progress and a category filter, and provides the sheet that
 * adds or edits an item. The page keeps no copy of the list: render() reads the travel machine's
 * state, and toggle(), add(), edit() and remove() only send events to that machine. The
 * constructor hands render() to followMachine(), so results come back as new state. The filter is
 * the page's own and never reaches the machine. The sheet closes with a draft, which the waiting
 * page coroutine turns into an event.
 */
#include "features/travel/ui/travel_checklist_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_animated_bar.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_entity_list.h"
#include "core/design_system/navigation/app_back_button.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/extensions/string_x.h"
#include "core/shared/spawn.h"
#include "features/travel/ui/travel_parts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace travel_screens;

namespace {

using ChecklistList = AppMotionEntityList<TravelChecklistItem, QString>;

} // namespace

// One form for both uses: a given item switches the icon and the button text to editing and fills
// the fields, while no item leaves the members at their initial values.
TravelChecklistItemSheet::TravelChecklistItemSheet(std::optional<TravelChecklistItem> initialItem, QWidget *parent)
    : QWidget(parent), _editing(initialItem.has_value())
{
    setObjectName(u"travelChecklistSheet"_s);
    // Must come before the chips and the switch are made, as both take their first state from
    // these members.
    if (initialItem) {
        _category = initialItem->category;
        _required = initialItem->isRequired;
    }
    const QPointer<TravelChecklistItemSheet> self(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 4, 8, 8);
    column->setSpacing(12);
    auto *head = new QHBoxLayout;
    head->setSpacing(12);
    head->addWidget(new IconBadge(_editing ? u"edit_rounded"_s : u"add_task_rounded"_s, 46, 22, false));
    auto *lead = mutedLine(u"فقط چیزی را ثبت کن که واقعاً لازم است."_s, 2);
    head->addWidget(lead, 1);
    // Dismissing hands over no draft, unlike close() in submit(). Outside an overlay the button
    // does nothing.
    _close = new AppIconButton(u"close_rounded"_s, u"بستن"_s, [self] {
        if (!self)
            return;
        if (OverlaySurface *surface = OverlaySurface::of(self))
            surface->dismiss();
    });
    _close->setObjectName(u"travelChecklistClose"_s);
    head->addWidget(_close, 0, Qt::AlignTop);
    column->addLayout(head);

    _name = new AppTextField(initialItem ? initialItem->title : QString());
    _name->setObjectName(u"travelChecklistName"_s);
    _name->setLabel(u"نام وسیله"_s);
    _name->setHint(u"مثلاً شارژر موبایل"_s);
    _name->setPrefixIcon(u"luggage_rounded"_s);
    // Submitting from the text field takes the same path as the button, so the check for an empty
    // name applies to both.
    _name->setOnSubmitted([self](const QString &) {
        if (self)
            self->submit();
    });
    column->addWidget(_name);
    column->addWidget(appBoldText(u"دسته‌بندی"_s, TypeRole::titleSmall));
    auto *chips = new WrappingRow(8);
    chips->setPackedAtStart(true);
    for (const TravelChecklistCategory category : checklistCategories()) {
        // The chip's own boolean is ignored. setCategory() sets every chip again, so tapping the
        // selected one leaves it selected and there is always a category.
        auto *chip =
            new AppSelectionChip(checklistCategoryLabel(category), category == _category, [self, category](bool) {
                if (self)
                    self->setCategory(category);
            });
        chip->setObjectName(u"travelChecklistCategory:"_s + enumName(category));
        chip->setIconName(checklistCategoryIcon(category));
        _chips.append({category, chip});
        chips->addWidget(chip);
    }
    column->addWidget(chips);
    auto *requiredCard = new Panel(Panel::Tone::surface, 16);
    auto *requiredColumn = new QVBoxLayout(requiredCard);
    requiredColumn->setContentsMargins(12, 8, 12, 8);
    _requiredSwitch = new AppSwitch(_required);
    _requiredSwitch->setObjectName(u"travelChecklistRequired"_s);
    // clicked is emitted for the user's action and not by setChecked(), so setRequired() can set
    // the switch without calling itself again.
    connect(_requiredSwitch, &QAbstractButton::clicked, this, [self](bool on) {
        if (self)
            self->setRequired(on);
    });
    requiredColumn->addWidget(switchRow(u"ضروری است"_s, u"برای چیزهایی که نباید فراموش شوند."_s, _requiredSwitch,
                                        u"priority_high_rounded"_s));
    column->addWidget(requiredCard);
    _submit = new PrimaryButton(_editing ? u"ذخیره تغییرات"_s : u"افزودن"_s, [self] {
        if (self)
            self->submit();
    });
    _submit->setObjectName(u"travelChecklistSubmit"_s);
    _submit->setIconName(_editing ? u"check_rounded"_s : u"add_rounded"_s);
    column->addWidget(_submit);
    _name->lineEdit()->setFocus();
}

// Gives null for a category that has no chip.
AppSelectionChip *TravelChecklistItemSheet::chipOf(TravelChecklistCategory category) const
{
    for (const auto &[c, chip] : _chips) {
        if (c == category)
            return chip;
    }
    return nullptr;
}

// Keeps the choice single: the member changes first, then each chip is compared with it.
void TravelChecklistItemSheet::setCategory(TravelChecklistCategory category)
{
    _category = category;
    for (const auto &[c, chip] : _chips)
        chip->setSelected(c == category);
}

// Sets the member and the switch together, so a call from code shows in the form just like a
// click.
void TravelChecklistItemSheet::setRequired(bool required)
{
    _required = required;
    _requiredSwitch->setChecked(required);
}

// Trims the name and refuses one that is empty or only spaces; the sheet then stays open and
// nothing is sent. The draft is also returned, so a caller gets it even when the sheet is not in
// an overlay.
std::optional<TravelChecklistDraft> TravelChecklistItemSheet::submit()
{
    const QString name = _name->text().trimmed();
    if (name.isEmpty())
        return std::nullopt;
    TravelChecklistDraft draft{name, _category, _required};
    // The draft travels as std::any, so its type must be the one named in
    // show<TravelChecklistDraft>() below.
    if (OverlaySurface *surface = OverlaySurface::of(this))
        surface->close(std::any(draft));
    return draft;
}

QCoro::Task<std::optional<TravelChecklistDraft>>
showTravelChecklistItemSheet(QWidget *context, std::optional<TravelChecklistItem> initialItem)
{
    // The title has to be chosen before the next statement moves initialItem away.
    const QString title = initialItem ? u"ویرایش وسیله"_s : u"افزودن به لیست وسایل"_s;
    // The builder owns its copy of the item, so it does not depend on the caller's argument when
    // the sheet is built.
    auto builder = [initialItem = std::move(initialItem)]() -> QWidget * {
        return new TravelChecklistItemSheet(initialItem);
    };
    co_return co_await BottomSheetContainer::show<TravelChecklistDraft>(context, title, std::move(builder));
}

// Builds the fixed parts once with empty values; render() fills them at the end and on later
// changes. Callbacks made here go through a guarded pointer.
TravelChecklistPage::TravelChecklistPage(QString tripId, std::shared_ptr<TravelBlocPort> travel, Options options,
                                         QWidget *parent)
    : QWidget(parent),
      _tripId(std::move(tripId)),
      _travel(std::move(travel)),
      _options(std::move(options)),
      _messages({.errorsOnly = true, .dismissFirst = false, .duration = std::chrono::seconds(2)})
{
    setObjectName(u"travelChecklistPage"_s);
    const QPointer<TravelChecklistPage> self(this);
    // Shared by the header button and the floating one. add() is a coroutine and a button callback
    // cannot wait for it, so it is started through spawnReported().
    auto addAction = [self] {
        if (self)
            spawnReported(self->add());
    };
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // The header row.
    auto *header = new QWidget;
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(12, 10, 12, 6);
    headerRow->setSpacing(8);
    headerRow->addWidget(new AppBackButton, 0, Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(appBoldText(u"لیست وسایل"_s, TypeRole::headlineSmall));
    _destination = mutedLine(QString());
    _destination->setObjectName(u"travelChecklistDestination"_s);
    titles->addWidget(_destination);
    headerRow->addLayout(titles, 1);
    _headerAdd = new AppIconButton(u"add_rounded"_s, u"افزودن وسیله"_s, addAction);
    _headerAdd->setObjectName(u"travelChecklistHeaderAdd"_s);
    headerRow->addWidget(_headerAdd, 0, Qt::AlignTop);
    outer->addWidget(header);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    // The bottom margin lets the last card scroll clear of the floating button, which takes 52
    // plus 16 above the edge, 68 in all, leaving 36 free.
    column->setContentsMargins(0, 8, 0, 104);
    AppFeedbackHost::keepBottomClear(column, 104);
    column->setSpacing(12);

    // Progress: it counts the whole list, whatever the filter.
    auto *progressCard = new Panel(Panel::Tone::accent, 22);
    progressCard->setObjectName(u"travelChecklistProgress"_s);
    auto *progressColumn = new QVBoxLayout(progressCard);
    progressColumn->setContentsMargins(16, 14, 16, 14);
    progressColumn->setSpacing(12);
    auto *progressRow = new QHBoxLayout;
    progressRow->setSpacing(12);
    progressRow->addWidget(new IconBadge(u"luggage_rounded"_s, 48, 24, false), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(appBoldText(u"آمادگی وسایل"_s, TypeRole::titleMedium));
    _progress = mutedLine(QString());
    _progress->setObjectName(u"travelChecklistProgressLine"_s);
    texts->addWidget(_progress);
    _required = appBoldText(QString(), TypeRole::bodySmall);
    _required->setObjectName(u"travelChecklistRequiredLine"_s);
    _required->setMuted(true);
    texts->addWidget(_required);
    progressRow->addLayout(texts, 1);
    _percent = appBoldText(StringX::persianNumber(0) + u"٪"_s, TypeRole::titleMedium);
    _percent->setObjectName(u"travelChecklistPercent"_s);
    _percent->setColor(schemeOf(this).primary);
    _percent->setWordWrap(false);
    progressRow->addWidget(_percent, 0, Qt::AlignTop);
    progressColumn->addLayout(progressRow);
    _bar = new AppAnimatedBar(0, 8, AppAnimatedBar::Look{});
    _bar->setObjectName(u"travelChecklistBar"_s);
    progressColumn->addWidget(_bar);
    // Starts at 0 like the label and belongs to it. render() only sets the target, and the handler
    // below writes each step as a whole number, so 66.7 on the way shows as 67.
    _shownPercent = new AppAnimatedDouble(0, std::chrono::milliseconds(190), AppMotionCurves::standard(), _percent);
    // The label, not the page: the animation can still move while the page is being destroyed.
    connect(_shownPercent, &AppAnimatedDouble::valueChanged, _percent,
            [label = QPointer<AppText>(_percent)](double value) {
                if (label)
                    label->setText(StringX::persianNumber(qint64(std::round(value))) + u"٪"_s);
            });
    column->addWidget(new TravelEntrance(progressCard));

    // The filter.
    auto *chipsHolder = new QWidget;
    auto *chipRow = new QHBoxLayout(chipsHolder);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(8);
    // "All" is the filter without a value, and this chip is kept apart from _chips, which holds
    // only real categories.
    _allChip = new AppSelectionChip(u"همه"_s, true, [self](bool) {
        if (self)
            self->setFilter(std::nullopt);
    });
    _allChip->setObjectName(u"travelChecklistFilterAll"_s);
    chipRow->addWidget(_allChip);
    for (const TravelChecklistCategory category : checklistCategories()) {
        auto *chip = new AppSelectionChip(checklistCategoryLabel(category), false, [self, category](bool) {
            if (self)
                self->setFilter(category);
        });
        chip->setObjectName(u"travelChecklistFilter:"_s + enumName(category));
        _chips.append({category, chip});
        chipRow->addWidget(chip);
    }
    chipRow->addStretch(1);
    auto *chipScroll = new QScrollArea;
    chipScroll->setWidgetResizable(true);
    chipScroll->setFrameShape(QFrame::NoFrame);
    chipScroll->viewport()->setAutoFillBackground(false);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    chipScroll->setWidget(chipsHolder);
    // Vertical scrolling is off, so the height is fixed from the chips' own size plus 14 to keep
    // the row from being cut.
    chipScroll->setFixedHeight(chipsHolder->sizeHint().height() + 14);
    column->addWidget(new TravelEntrance(chipScroll));

    _emptyHolder = new QWidget;
    auto *emptyColumn = new QVBoxLayout(_emptyHolder);
    emptyColumn->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_emptyHolder);

    ChecklistList::Options listOptions;
    listOptions.duration = std::chrono::milliseconds(260);
    // Starts empty and gets its items from render(). Entries are told apart by item id, so ids
    // have to be unique in the list.
    _list = new ChecklistList(
        {}, [](const TravelChecklistItem &item) { return item.id; },
        [self](const TravelChecklistItem &item, int) -> QWidget * {
            // The list expects a widget back, so a blank one stands in when the page is already
            // gone.
            return self ? self->buildCard(item) : new QWidget;
        },
        listOptions);
    _list->setSpacing(10);
    column->addWidget(_list);
    column->addStretch(1);

    auto *scrollHolder = new QWidget;
    auto *stack = new QVBoxLayout(scrollHolder);
    stack->setContentsMargins(0, 0, 0, 0);
    QScrollArea *scroll = centredScroll(content, 980);
    scroll->setObjectName(u"travelChecklistScroll"_s);
    stack->addWidget(scroll);
    outer->addWidget(scrollHolder, 1);

    // The floating add button over the list.
    _bottomAdd = new PrimaryButton(u"افزودن وسیله"_s, addAction, scrollHolder);
    _bottomAdd->setObjectName(u"travelChecklistBottomAdd"_s);
    _bottomAdd->setIconName(u"add_rounded"_s);
    _bottomAdd->setMinimumHeight(52);
    // Installed only after _bottomAdd exists, because the filter reads that pointer.
    scrollHolder->installEventFilter(this);
    _dim = new DimLayer(this);
    // Comes last because render() touches every widget made above. The direct call then shows the
    // present state without waiting for a change.
    followMachine(this, _travel.get(), _messages, [this] { render(); });
    render();
}

// Serves two kinds of watched objects: cards, recognised by the travelItemId property that
// buildCard() sets, and the holder of the floating button.
bool TravelChecklistPage::eventFilter(QObject *watched, QEvent *event)
{
    const QVariant itemId = watched->property("travelItemId");
    if (itemId.isValid()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Other mouse buttons are passed on untouched.
        if (mouse->button() != Qt::LeftButton)
            return false;
        // Only a release inside the card ticks the item, so a press can be taken back by dragging
        // off the card. Press and release both count as handled.
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QWidget *>(watched)->rect().contains(mouse->position().toPoint()))
            toggle(itemId.toString());
        return true;
    }
    if (event->type() == QEvent::Resize && watched == _bottomAdd->parentWidget()) {
        const QRect area = _bottomAdd->parentWidget()->rect();
        // Leaves 16 on each side up to a width of 648. A holder of 400 by 600 gives a button 368
        // wide, with its top at 599 - 16 - 52 = 531, as bottom() is one less than the height. From
        // 680 upwards the width stays 648.
        const int width = std::min(648, area.width() - 32);
        _bottomAdd->setGeometry(area.center().x() - width / 2, area.bottom() - 16 - 52, width, 52);
        // Keeps the button above the scroll area, which shares its parent.
        _bottomAdd->raise();
    }
    return QWidget::eventFilter(watched, event);
}

// An empty list gets its own sentence instead of "0 of 0"; with 3 of 8 items packed the line gives
// both numbers.
QString TravelChecklistPage::progressLine(const TravelState &state)
{
    if (state.checklist.isEmpty())
        return u"هنوز موردی ثبت نشده"_s;
    return StringX::persianNumber(state.packedCount()) + u" از "_s + StringX::persianNumber(state.checklist.size())
           + u" مورد آماده"_s;
}

// Tells "nothing is required" from "all required items are packed": the first returns no value and
// hides the line, the second returns the closing sentence. With 4 required and 3 packed it reports
// 1.
std::optional<QString> TravelChecklistPage::requiredMessage(const QList<TravelChecklistItem> &items)
{
    const bool anyRequired =
        std::any_of(items.begin(), items.end(), [](const TravelChecklistItem &i) { return i.isRequired; });
    if (!anyRequired)
        return std::nullopt;
    const qint64 missing = std::count_if(items.begin(), items.end(),
                                         [](const TravelChecklistItem &i) { return i.isRequired && !i.isPacked; });
    if (missing > 0)
        return StringX::persianNumber(missing) + u" وسیله ضروری باقی مانده است."_s;
    return u"همه وسایل ضروری آماده‌اند."_s;
}

// Rounds to the nearest whole, so a progress of 0.666 gives 67. The bar takes the unrounded value.
int TravelChecklistPage::percentage(const TravelState &state)
{
    return int(std::round(state.checklistProgress() * 100));
}

// Redraws directly, since the machine knows nothing of the filter and would send no change.
void TravelChecklistPage::setFilter(std::optional<TravelChecklistCategory> filter)
{
    _filter = filter;
    render();
}

QList<TravelChecklistItem> TravelChecklistPage::filtered() const
{
    // The conditional yields a temporary list, and binding it to the const reference keeps it
    // alive until the function ends.
    const QList<TravelChecklistItem> &all = _travel ? _travel->state().checklist : QList<TravelChecklistItem>{};
    if (!_filter)
        return all;
    QList<TravelChecklistItem> kept;
    // Keeps the order in which the machine holds the items.
    for (const TravelChecklistItem &item : all) {
        if (item.category == *_filter)
            kept.append(item);
    }
    return kept;
}

// The "all" chip is not among these, and a category without a chip gives null.
AppSelectionChip *TravelChecklistPage::chipOf(TravelChecklistCategory category) const
{
    for (const auto &[c, chip] : _chips) {
        if (c == category)
            return chip;
    }
    return nullptr;
}

bool TravelChecklistPage::showsEmpty() const
{
    // Asks whether the holder itself was hidden. isVisible() would also be false while the page as
    // a whole is not on screen.
    return !_emptyHolder->isHidden();
}

// Fills the empty state in one of two wordings and returns early when the right one is already
// there, so repeated renders keep the same card. The wording follows the filter: with a category
// selected it speaks of that category even if the whole list is empty.
void TravelChecklistPage::fillEmpty(bool isFiltered)
{
    if (_empty && _emptyFiltered == isFiltered)
        return;
    delete _empty;
    _emptyFiltered = isFiltered;
    const QPointer<TravelChecklistPage> self(this);
    auto *card = new Panel(Panel::Tone::glass, 22);
    card->setObjectName(u"travelChecklistEmpty"_s);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(20, 24, 20, 24);
    column->setSpacing(10);
    auto *icon = new AppIconView(u"checklist_rounded"_s, 44);
    icon->setColor(schemeOf(card).primary);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto *title =
        appBoldText(isFiltered ? u"در این دسته چیزی نیست"_s : u"لیست وسایل هنوز خالی است"_s, TypeRole::titleMedium);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    auto *text = appWrappedText(
        isFiltered
            ? u"دسته دیگری را انتخاب کن یا یک وسیله جدید اضافه کن."_s
            : u"از ضروری‌ترین چیزها شروع کن؛ لازم نیست همه‌چیز را یکجا بنویسی."_s);
    text->setMuted(true);
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    AppButton *button = nullptr;
    // The way out differs: under a filter the button clears it, otherwise it opens the sheet for
    // the first item.
    if (isFiltered) {
        button = new AppTextButton(u"نمایش همه"_s, [self] {
            if (self)
                self->setFilter(std::nullopt);
        });
    } else {
        button = new SecondaryButton(u"اولین وسیله"_s, [self] {
            if (self)
                spawnReported(self->add());
        });
        button->setIconName(u"add_rounded"_s);
    }
    button->setObjectName(u"travelChecklistEmptyAction"_s);
    button->setFullWidth(false);
    column->addWidget(button, 0, Qt::AlignHCenter);
    _empty = card;
    _emptyHolder->layout()->addWidget(card);
}

// Sets every changing part from one copy of the state, so the parts agree with each other and the
// method may be called at any time. Without a machine it draws an empty state.
void TravelChecklistPage::render()
{
    const TravelState state = _travel ? _travel->state() : TravelState{};
    const bool busy = isBusy(state);
    // The page is dimmed only while saving, whereas the add buttons are disabled for everything
    // isBusy() covers.
    _dim->setVisible(state.status == TravelViewStatus::saving);
    _dim->raise();
    _destination->setText(state.selectedTrip ? state.selectedTrip->destination : QString());
    _destination->setVisible(state.selectedTrip.has_value());
    _headerAdd->setEnabled(!busy);
    _bottomAdd->setEnabled(!busy);
    _progress->setText(progressLine(state));
    const std::optional<QString> required = requiredMessage(state.checklist);
    _required->setVisible(required.has_value());
    _required->setText(required.value_or(QString()));
    // The number moves to its new value through the animation made in the constructor, so the
    // label is not written here.
    _shownPercent->setTarget(percentage(state));
    _bar->setValue(state.checklistProgress());
    _allChip->setSelected(!_filter);
    // An optional without a value equals no category, so with no filter all of these chips are off
    // and only "all" is on.
    for (const auto &[c, chip] : _chips)
        chip->setSelected(_filter == c);
    const QList<TravelChecklistItem> shown = filtered();
    // The empty state and the list are two sides of one test, so exactly one of them is shown.
    _emptyHolder->setVisible(shown.isEmpty());
    if (shown.isEmpty())
        fillEmpty(_filter.has_value());
    _list->setVisible(!shown.isEmpty());
    // The list also receives an empty result, so it keeps no entries from the filter used before.
    _list->setItems(shown);
}

// Uses _travel without a null check: cards are made only for items, and filtered() gives items
// only when there is a machine.
QWidget *TravelChecklistPage::buildCard(const TravelChecklistItem &item)
{
    const bool busy = isBusy(_travel->state());
    const QPointer<TravelChecklistPage> self(this);
    auto *card = new Panel(Panel::Tone::glass, 20);
    card->setObjectName(u"travelChecklistCard:"_s + item.id);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(12, 10, 8, 10);
    row->setSpacing(12);
    // Ticks by id, through the same toggle() that a click on the card reaches by way of
    // eventFilter().
    auto *mark = new CompletionButton(item.isPacked, 38, [self, id = item.id] {
        if (self)
            self->toggle(id);
    });
    mark->setObjectName(u"travelChecklistMark"_s);
    mark->setIdleIcon(checklistCategoryIcon(item.category), 19);
    mark->setEnabled(!busy);
    row->addWidget(mark, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *title = appBoldText(item.title, TypeRole::titleSmall);
    title->setMaxLines(2);
    if (item.isPacked)
        strikeThrough(title);
    texts->addWidget(title);
    // The second line names the category and adds a mark for required items, which also get the
    // primary colour instead of the muted one.
    auto *sub = new AppText(checklistCategoryLabel(item.category) + (item.isRequired ? u" • ضروری"_s : QString()),
                            TypeRole::bodySmall);
    if (item.isRequired)
        sub->setColor(schemeOf(card).primary);
    else
        sub->setMuted(true);
    texts->addWidget(sub);
    row->addLayout(texts, 1);
    // Holds the whole item, as edit() fills the sheet from it and remove() names it in the
    // question. Menu values other than "edit" and "delete" are ignored.
    auto *menu = new ItemMenuButton(u"گزینه‌های وسیله"_s, [self, item](const QString &value) {
        if (!self)
            return;
        if (value == u"edit")
            spawnReported(self->edit(item));
        else if (value == u"delete")
            spawnReported(self->remove(item));
    });
    menu->setObjectName(u"travelChecklistMenu"_s);
    menu->setEnabled(!busy);
    row->addWidget(menu, 0, Qt::AlignVCenter);
    // The whole card ticks the item, except while busy.
    card->setCursor(Qt::PointingHandCursor);
    card->installEventFilter(this);
    // The property makes this panel a card for eventFilter(); without it, clicks beside the
    // buttons would do nothing.
    card->setProperty("travelItemId", item.id);
    return card;
}

// Searches the items the list holds now, so an item hidden by the filter gives null.
QWidget *TravelChecklistPage::cardOf(const QString &itemId) const
{
    for (int i = 0; i < _list->items().size(); ++i) {
        if (_list->items()[i].id == itemId)
            return _list->entryAt(i);
    }
    return nullptr;
}

// The busy check belongs here because clicks on the card do not pass through the tick button and
// its disabled state. Nothing is changed locally; the tick appears once the machine's state does.
void TravelChecklistPage::toggle(const QString &itemId)
{
    if (!_travel || isBusy(_travel->state()))
        return;
    _travel->add(TravelChecklistToggleRequested{itemId});
}

// Opens the sheet, waits and sends the draft as an add event for this page's trip. A sheet given
// in the options takes the place of the standard one.
QCoro::Task<void> TravelChecklistPage::add()
{
    if (!_travel)
        co_return;
    // The page can be destroyed while the sheet is open, so after the wait members are reached
    // only through this pointer, once it has been checked.
    const QPointer<TravelChecklistPage> self(this);
    auto open = _options.sheet ? _options.sheet : Sheet(&showTravelChecklistItemSheet);
    const std::optional<TravelChecklistDraft> draft = co_await open(this, std::nullopt);
    // No draft means the sheet was left without submitting, and nothing is sent.
    if (!self || !draft)
        co_return;
    self->_travel->add(TravelChecklistAddRequested{self->_tripId, draft->title, draft->category, draft->isRequired});
}

// The item is taken by value, because a coroutine keeps its own copy across the wait while a
// reference could outlive what it points to.
QCoro::Task<void> TravelChecklistPage::edit(TravelChecklistItem item)
{
    if (!_travel)
        co_return;
    const QPointer<TravelChecklistPage> self(this);
    auto open = _options.sheet ? _options.sheet : Sheet(&showTravelChecklistItemSheet);
    const std::optional<TravelChecklistDraft> draft = co_await open(this, item);
    if (!self || !draft)
        co_return;
    // Starts from the full item, so fields the sheet does not offer, such as the id and the packed
    // mark, go back unchanged; only the three edited fields and the time of the update are
    // replaced.
    TravelChecklistItem changed = item;
    changed.title = draft->title;
    changed.category = draft->category;
    changed.isRequired = draft->isRequired;
    changed.updatedAt = nowFrom(self->_options.clock);
    self->_travel->add(TravelChecklistUpdateRequested{changed});
}

// Asks first, naming the item, and sends the delete event only after a yes and only if the page
// still exists. The card goes away when the machine's new state is rendered.
QCoro::Task<void> TravelChecklistPage::remove(TravelChecklistItem item)
{
    if (!_travel)
        co_return;
    const QPointer<TravelChecklistPage> self(this);
    const bool yes = co_await confirmWith(_options.confirm, this, u"حذف از لیست؟"_s,
                                          u"«"_s + item.title + u"» از لیست وسایل حذف شود؟"_s);
    if (!self || !yes)
        co_return;
    self->_travel->add(TravelChecklistDeleteRequested{item.id});
}

} // namespace vevuvi
