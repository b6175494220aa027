/*
 * Builds the collapsible card of one meal, its entry rows, and the lookups for a meal's icon and
 * accent. Entries come in through the constructor or setEntries(), and the user's wishes go out
 * through the onAdd and onDelete callbacks. setEntries() and a header tap both change the stored
 * state first, then run refreshHeader() and refreshBody(), which derive what is shown from
 * _expanded and _entries. refreshBody() creates, feeds or drops the row list, and refreshRows()
 * then settles the dividers and the rows on their way out. _list is non-null just while the rows
 * are open, and the other methods test it for that.
 */
#include "features/nutrition/ui/widgets/nutrition_meal_card.h"

#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_entity_list.h"
#include "core/design_system/motion/app_motion_entity_slot.h"
#include "core/design_system/motion/app_motion_size.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/extensions/string_x.h"
#include "features/nutrition/ui/nutrition_view_rules.h"

#include <QBoxLayout>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace view = nutrition_view;

// The open card's rows, keyed by entry id.
class MealEntryList final : public AppMotionEntityList<FoodEntry, QString> {
public:
    // Hands the base list its three hooks: the id as key, a builder for new rows, and an updater
    // that refills an existing row. The delete callback is captured by value, so the builder can
    // go on making rows after the constructor has returned.
    MealEntryList(QList<FoodEntry> entries, std::function<void(const FoodEntry &)> onDelete)
        : AppMotionEntityList<FoodEntry, QString>(
            std::move(entries), [](const FoodEntry &entry) { return entry.id; },
            [onDelete](const FoodEntry &entry, int, QWidget *parent) -> QWidget * {
                return new MealEntryRow(entry, onDelete, parent);
            },
            Options{.updater =
                        [](QWidget *view, const FoodEntry &entry, int) {
                            // The cast guards against a view of another type; false reports that
                            // nothing was updated in place.
                            if (auto *row = qobject_cast<MealEntryRow *>(view)) {
                                row->setEntry(entry);
                                return true;
                            }
                            return false;
                        },
                    .estimatedHeight = 62})
    {
    }

protected:
    // Gives a new row its divider from its index: with 3 items, rows 0 and 1 get one and row 2
    // does not. This holds for the moment of building; NutritionMealCard::refreshRows() corrects
    // it when neighbours come or go.
    QWidget *buildEntry(int index, QWidget *parent) override
    {
        QWidget *view = AppMotionEntityList<FoodEntry, QString>::buildEntry(index, parent);
        if (auto *row = qobject_cast<MealEntryRow *>(view))
            row->setDivider(index < items().size() - 1);
        return view;
    }
};

namespace {

// The clickable strip at the top of the card. It acts on release, so a press that is dragged off
// the strip and let go outside does nothing.
class HeaderTap final : public QWidget {
public:
    std::function<void()> onTap;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap)
            onTap();
    }
};

// The badge: an icon on a rounded square filled with the same accent at 14 % opacity.
class TintSquare final : public QWidget {
public:
    explicit TintSquare(const QString &icon) : _icon(new AppIconView(icon, 22, this))
    {
        setFixedSize(42, 42);
        // Centres the 22 px icon in the 42 px square: (42 - 22) / 2 = 10 on each axis.
        _icon->move(10, 10);
        _icon->resize(22, 22);
    }
    void setAccent(QColor accent)
    {
        _accent = accent;
        _icon->setColor(accent);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        QColor tint = _accent;
        tint.setAlphaF(0.14f);
        painter.setBrush(tint);
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }

private:
    AppIconView *_icon;
    QColor _accent;
};

// A capsule behind the calorie total, filled with the accent at 12 %. The layout takes over the
// text widget, while the text's own colour is set apart by refreshHeader().
class AccentPill final : public QWidget {
public:
    explicit AccentPill(AppText *text)
    {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(8, 2, 8, 2);
        layout->addWidget(text);
    }
    void setAccent(QColor accent)
    {
        _accent = accent;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        QColor tint = _accent;
        tint.setAlphaF(0.12f);
        painter.setBrush(tint);
        // A radius of half the height makes both ends semicircles whatever the font size.
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }

private:
    QColor _accent;
};

class Divider final : public QWidget {
public:
    Divider() { setFixedHeight(1); }

protected:
    // The colour is looked up on every paint, so a theme change needs no stored copy to be
    // refreshed.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), schemeOf(this).outlineVariant);
    }
};

} // namespace

// The header's chevron: points down when closed and turns half a turn while open, gliding
// over 190 ms with the standard easing where one-shot motion is allowed, else at once.
class MealChevron final : public AppIconView {
public:
    MealChevron()
        : AppIconView(u"expand_more_rounded"_s, 22),
          _turn(new AppAnimatedDouble(0.0, AppMotionDurations::selection, AppMotionCurves::standard(), this))
    {
        // The animation only changes a number; each change has to ask for a repaint for the turn
        // to be seen.
        connect(_turn, &AppAnimatedDouble::valueChanged, this, qOverload<>(&QWidget::update));
    }
    AppAnimatedDouble *turn() const noexcept { return _turn; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QPointF centre = QRectF(rect()).center();
        // The origin moves to the centre before the rotation, so the icon spins in place. A target
        // of 0.5 gives 0.5 * 360 = 180 degrees, and a 22 px icon is drawn from -11 to 11 around
        // that origin.
        painter.translate(centre);
        painter.rotate(_turn->value() * 360.0);
        const double size = iconSize();
        AppIcons::paint(painter, QRectF(-size / 2, -size / 2, size, size), iconName(), effectiveColor());
    }

private:
    AppAnimatedDouble *_turn;
};

// MealType::other leaves the switch and shares the final return with any value outside the enum.
// Without a default label, a compiler can warn when a new meal is not handled.
QString mealIcon(MealType meal)
{
    switch (meal) {
    case MealType::breakfast:
        return u"wb_sunny_rounded"_s;
    case MealType::snack:
        return u"cookie_rounded"_s;
    case MealType::lunch:
        return u"restaurant_rounded"_s;
    case MealType::afternoonSnack:
        return u"emoji_food_beverage_rounded"_s;
    case MealType::dinner:
        return u"dinner_dining_rounded"_s;
    case MealType::other:
        break;
    }
    return u"ramen_dining_rounded"_s;
}

QColor mealAccent(MealType meal, const QWidget *context)
{
    const AppColorScheme &scheme = schemeOf(context);
    switch (meal) {
    case MealType::breakfast:
        // A scheme may carry no valid tertiary colour; the secondary then stands in, and breakfast
        // looks like the snacks.
        return scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
    case MealType::snack:
    case MealType::afternoonSnack:
        return scheme.secondary;
    case MealType::lunch:
    case MealType::dinner:
        return scheme.primary;
    case MealType::other:
        break;
    }
    return mutedColor(context);
}

// --- Row ---

MealEntryRow::MealEntryRow(const FoodEntry &entry, std::function<void(const FoodEntry &)> onDelete, QWidget *parent)
    : QWidget(parent), _entry(entry), _onDelete(std::move(onDelete))
{
    setObjectName(u"mealEntryRow"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(15, 10, 9, 10);
    row->setSpacing(10);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    _name = appBoldText(QString(), TypeRole::bodyMedium);
    _name->setWordWrap(true);
    texts->addWidget(_name);
    _amount = new AppText(QString(), TypeRole::bodySmall);
    _amount->setMuted(true);
    _amount->setWordWrap(false);
    _amount->setMaxLines(1);
    texts->addWidget(_amount);
    row->addLayout(texts, 1);
    _calories = appBoldText(QString(), TypeRole::labelLarge);
    // Keeps the figure ahead of "kcal" when the surrounding layout runs right to left.
    _calories->setLayoutDirection(Qt::LeftToRight);
    _calories->setWordWrap(false);
    _calories->setMaxLines(1);
    row->addWidget(_calories, 0, Qt::AlignVCenter);
    // Reads _entry at the moment of the click, so after setEntry() the button reports the current
    // entry and not the one the row was built with.
    _delete = new AppIconButton(u"delete_outline_rounded"_s, u"حذف"_s, [this] {
        if (_onDelete)
            _onDelete(_entry);
    });
    _delete->setGlyphSize(19);
    _delete->setMinimumExtent(34);
    row->addWidget(_delete, 0, Qt::AlignVCenter);
    // Fills the texts through the same path as later updates; it has to come after the labels
    // exist.
    setEntry(entry);
}

// Refills the row in place, so the list can keep the widget when an entry with the same id
// changes.
void MealEntryRow::setEntry(const FoodEntry &entry)
{
    _entry = entry;
    _name->setText(entry.name);
    // A missing amount and one made of blanks both end up empty, and the line is hidden instead of
    // leaving a gap under the name.
    const QString amount = entry.amountDescription.value_or(QString()).trimmed();
    _amount->setText(amount);
    _amount->setVisible(!amount.isEmpty());
    _calories->setText(view::persianWhole(entry.calories) + u" kcal"_s);
    _calories->setColor(schemeOf(this).primary);
}

void MealEntryRow::setDivider(bool on)
{
    if (_divider == on)
        return;
    _divider = on;
    update();
}

// Called while the row is still on screen animating out. Dropping the callback as well as
// disabling the button means that even a click delivered by other means deletes nothing.
void MealEntryRow::setLeaving()
{
    _onDelete = {};
    _delete->setEnabled(false);
}

void MealEntryRow::paintEvent(QPaintEvent *)
{
    if (!_divider)
        return;
    QPainter painter(this);
    // The line takes the bottom pixel row, 14 px in from both sides: a row 300 wide and 62 high
    // gets it at x 14, y 61, 272 wide.
    painter.fillRect(QRect(14, height() - 1, width() - 28, 1), schemeOf(this).outlineVariant);
}

// --- Card ---

NutritionMealCard::NutritionMealCard(MealType meal, QList<FoodEntry> entries, std::function<void()> onAdd,
                                     std::function<void(const FoodEntry &)> onDelete, QWidget *parent)
    : QWidget(parent),
      _meal(meal),
      _entries(std::move(entries)),
      _onAdd(std::move(onAdd)),
      _onDelete(std::move(onDelete)),
      _totalValue(new AppAnimatedDouble(view::caloriesOf(_entries), std::chrono::milliseconds(260),
                                        AppMotionCurves::standard(), this))
{
    // _totalValue was started from the member _entries, not from the parameter, which has been
    // moved from by then. That relies on _entries being declared before _totalValue in the class.
    setObjectName(u"nutritionMealCard"_s);
    auto *header = new HeaderTap;
    header->onTap = [this] { tapHeader(); };
    header->setCursor(Qt::PointingHandCursor);
    _header = header;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(14, 12, 10, 12);
    row->setSpacing(12);
    _badge = new TintSquare(mealIcon(meal));
    row->addWidget(_badge, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *titleLine = new QHBoxLayout;
    titleLine->setSpacing(8);
    _name = appBoldText(mealTypeLabel(meal), TypeRole::titleSmall);
    _name->setWordWrap(false);
    _name->setMaxLines(1);
    titleLine->addWidget(_name);
    _total = appBoldText(QString(), TypeRole::labelMedium);
    _total->setWordWrap(false);
    _total->setMaxLines(1);
    _pill = new AccentPill(_total);
    titleLine->addWidget(_pill);
    titleLine->addStretch(1);
    texts->addLayout(titleLine);
    _names = new AppText(QString(), TypeRole::bodySmall);
    _names->setMuted(true);
    _names->setWordWrap(false);
    _names->setMaxLines(1);
    texts->addWidget(_names);
    row->addLayout(texts, 1);
    _add = new AppIconButton(u"add_rounded"_s, u"افزودن به "_s + mealTypeLabel(meal), [this] {
        if (_onAdd)
            _onAdd();
    });
    row->addWidget(_add, 0, Qt::AlignVCenter);
    _chevron = new MealChevron;
    row->addWidget(_chevron, 0, Qt::AlignVCenter);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header);
    // The body starts with an empty widget, matching _expanded == false; refreshBody() swaps in
    // the rows on the first opening.
    _body = new AppMotionSize(new QWidget);
    column->addWidget(_body);
    auto *card = new AppCard(content);
    card->setVariant(AppCardVariant::outlined);
    card->setPadding(0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
    connect(_totalValue, &AppAnimatedDouble::valueChanged, this, [this](double v) { showTotal(v); });
    // Must stay last: it touches the badge, pill, texts, chevron and running total made above.
    refreshHeader();
}

NutritionMealCard::~NutritionMealCard() = default;

// Defined here because the header only forward-declares MealChevron, and turning it into an
// AppIconView pointer needs the full type.
AppIconView *NutritionMealCard::chevron() const noexcept
{
    return _chevron;
}

AppAnimatedDouble *NutritionMealCard::chevronTurn() const
{
    return _chevron->turn();
}

// Runs for each step of the glide, so the number counts towards the new total instead of jumping.
void NutritionMealCard::showTotal(double value)
{
    _total->setText(view::persianWhole(value) + u" کالری"_s);
}

// Derives the whole header from _meal, _entries and _expanded, so it can be called again at any
// time, a theme change included.
void NutritionMealCard::refreshHeader()
{
    const QColor accent = mealAccent(_meal, this);
    // The two members are plain QWidget pointers because their classes are local to this file. The
    // casts hold as long as the constructor creates exactly these types.
    static_cast<TintSquare *>(_badge)->setAccent(accent);
    static_cast<AccentPill *>(_pill)->setAccent(accent);
    _total->setColor(accent);
    const bool any = !_entries.isEmpty();
    _pill->setVisible(any);
    _chevron->setVisible(any);
    _chevron->turn()->setTarget(_expanded ? 0.5 : 0.0);
    _names->setText(any ? view::leadingNames(_entries) : u"هنوز چیزی برای این وعده ثبت نشده"_s);
    _totalValue->setTarget(view::caloriesOf(_entries));
    // Writes the text directly as well, since an unchanged total may bring no valueChanged. At
    // construction the value already equals the total, and the label would otherwise stay blank.
    showTotal(_totalValue->value());
}

// _expanded is left alone, so a card that was open when its last entry went opens again once
// entries return.
void NutritionMealCard::setEntries(QList<FoodEntry> entries)
{
    _entries = std::move(entries);
    refreshHeader();
    refreshBody();
}

void NutritionMealCard::tapHeader()
{
    // With nothing to unfold, the tap becomes a shortcut for adding and the open state does not
    // change.
    if (_entries.isEmpty()) {
        if (_onAdd)
            _onAdd();
        return;
    }
    _expanded = !_expanded;
    refreshHeader();
    refreshBody();
}

// Compares the wanted state with _list and takes one of four ways: update the open list, build it,
// tear it down, or do nothing when it is already closed.
void NutritionMealCard::refreshBody()
{
    const bool open = _expanded && !_entries.isEmpty();
    if (open && _list) {
        // Reusing the list lets it match old and new entries by id and animate the difference; a
        // rebuilt one would have nothing to compare with.
        _list->setItems(_entries);
        refreshRows();
        return;
    }
    if (open) {
        auto *holder = new QWidget;
        auto *column = new QVBoxLayout(holder);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        // This line parts the header from the first row; the rows draw the ones between
        // themselves.
        column->addWidget(new Divider);
        _list = new MealEntryList(_entries, [this](const FoodEntry &entry) {
            if (_onDelete)
                _onDelete(entry);
        });
        column->addWidget(_list);
        _body->setChild(holder, u"rows"_s);
        refreshRows();
        return;
    }
    if (_list) {
        // Cleared before the body's child is replaced, because the list lives inside the old child
        // and must not be reached through this pointer afterwards.
        _list = nullptr;
        _body->setChild(new QWidget, u"closed"_s);
    }
}

// Walks the slots in order and counts the staying rows. A row gets a divider while more staying
// rows follow, so the last one has none even with leaving rows below it.
void NutritionMealCard::refreshRows()
{
    if (!_list)
        return;
    const QList<AppMotionEntitySlot *> slots = _list->entrySlots();
    int live = 0;
    const int count = _list->entryCount();
    for (AppMotionEntitySlot *slot : slots) {
        auto *row = qobject_cast<MealEntryRow *>(slot->content());
        if (!row)
            continue;
        if (slot->isLeaving()) {
            row->setLeaving();
            // A leaving row does not add to live. With a count of 2 and slots A, X leaving, B: A
            // has live 1 and a divider, X still sees 1 < 2 and keeps one, B reaches 2 and has
            // none.
            row->setDivider(live < count);
            continue;
        }
        ++live;
        row->setDivider(live < count);
    }
}

// Slots whose content is not a MealEntryRow are skipped, and a closed card gives an empty list.
QList<MealEntryRow *> NutritionMealCard::rows() const
{
    QList<MealEntryRow *> found;
    if (!_list)
        return found;
    for (AppMotionEntitySlot *slot : _list->entrySlots())
        if (auto *row = qobject_cast<MealEntryRow *>(slot->content()))
            found << row;
    return found;
}

void NutritionMealCard::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The accent is stored in the badge, the pill and the total's text, so a new palette has to be
    // pushed to them.
    if (event->type() == QEvent::PaletteChange)
        refreshHeader();
}

} // namespace vevuvi
