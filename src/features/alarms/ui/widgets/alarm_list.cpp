/*
 * Shows alarms as cards in a lazily built list and turns clicks on them into open, toggle and
 * delete actions. The list owns the entries in _items and builds a card from them when a row is
 * needed; a card holds its own copy of the alarm and reports clicks by signals, never changing the
 * stored state itself. New state comes back through setAlarms, which matches old and new entries
 * by id and occurrence, then updates, inserts or removes rows. _items and the rows must change in
 * step, because rows are addressed by index.
 */
#include "features/alarms/ui/widgets/alarm_list.h"

#include "core/datetime/time_formatter.h"
#include "core/datetime/time_of_day.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "features/alarms/presentation/alarm_labels.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// (id, how many alarms with that id come before it) for each entry.
QList<std::pair<QString, int>> keysOf(const QList<AlarmEntry> &alarms)
{
    // The count keeps keys unique when an id repeats: ids a, b, a give (a,0), (b,0), (a,1).
    // setAlarms relies on this to tell the two a rows apart.
    QList<std::pair<QString, int>> keys;
    keys.reserve(alarms.size());
    QHash<QString, int> seen;
    for (const AlarmEntry &a : alarms)
        keys.append({a.id, seen[a.id]++});
    return keys;
}

} // namespace

// The initialisers read _alarm, not the parameter, which has already been moved from. The child
// widgets start without a parent and get the card as theirs through its layout.
AlarmCard::AlarmCard(AlarmEntry alarm, bool toggling, QWidget *parent)
    : QWidget(parent),
      _alarm(std::move(alarm)),
      _toggling(toggling),
      _time(new AppText(QString(), TypeRole::headlineSmall)),
      _link(new AppIconView(u"link_rounded"_s, 16)),
      _label(new AppText(QString(), TypeRole::titleSmall)),
      _summary(new AppText(QString(), TypeRole::bodySmall)),
      _switch(new AppSwitch),
      _switchOpacity(new QGraphicsOpacityEffect(_switch)),
      _menu(new AppIconButton(u"more_vert_rounded"_s, u"بیشتر"_s)),
      _surface(new AppMotionSelection(_alarm.enabled, this)),
      _switchFade(new AppAnimatedDouble(toggling ? 0.72 : 1.0, std::chrono::milliseconds(150),
                                        AppMotionCurves::standard(), this))
{
    setObjectName(u"alarmCard"_s);
    setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 8, 12);
    row->setSpacing(8);
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    AppTextStyle timeStyle = AppTextStyles::role(this, TypeRole::headlineSmall);
    timeStyle.weight = 700;
    _time->setTextStyle(timeStyle);
    // Clock times read left to right.
    _time->setLayoutDirection(Qt::LeftToRight);
    _time->setAlignment(Qt::AlignRight);
    column->addWidget(_time);
    auto *labelRow = new QHBoxLayout;
    labelRow->setSpacing(6);
    labelRow->addWidget(_link);
    AppTextStyle labelStyle = AppTextStyles::role(this, TypeRole::titleSmall);
    labelStyle.weight = 700;
    _label->setTextStyle(labelStyle);
    _label->setMaxLines(1);
    labelRow->addWidget(_label, 1);
    column->addLayout(labelRow);
    _summary->setMuted(true);
    _summary->setMaxLines(1);
    column->addWidget(_summary);
    row->addLayout(column, 1);
    _switch->setGraphicsEffect(_switchOpacity);
    row->addWidget(_switch, 0, Qt::AlignVCenter);
    row->addWidget(_menu, 0, Qt::AlignVCenter);

    connect(_surface, &AppAnimatedDouble::valueChanged, this, [this](double) { update(); });
    connect(_switchFade, &AppAnimatedDouble::valueChanged, this,
            [this](double opacity) { _switchOpacity->setOpacity(opacity); });
    // Set by hand because the signal reports later changes only; a card built while toggling must
    // start at 0.72.
    _switchOpacity->setOpacity(_switchFade->value());
    const QPointer<AlarmCard> self(this);
    // The button has already flipped itself when clicked arrives. With a stored state of off, a
    // click brings on = true, the switch is put back to off and toggleRequested(true) is sent.
    // setChecked does not emit clicked, so putting it back cannot loop.
    connect(_switch, &QAbstractButton::clicked, this, [self](bool on) {
        if (!self)
            return;
        // The switch shows the stored state until the list brings the new one.
        self->_switch->setChecked(self->_alarm.enabled);
        if (!self->_toggling)
            Q_EMIT self->toggleRequested(on);
    });
    _menu->setObjectName(u"alarmCardMenu"_s);
    connect(_menu, &QAbstractButton::clicked, this, [self] {
        if (!self)
            return;
        // popup returns at once, so the menu has to live on the heap; it deletes itself on
        // closing.
        auto *menu = new QMenu(self);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QAction *remove =
            menu->addAction(AppIcons::icon(u"delete_outline_rounded"_s, schemeOf(self).onSurface), u"حذف"_s);
        remove->setData(u"delete"_s);
        connect(remove, &QAction::triggered, self, [self] {
            if (self)
                Q_EMIT self->deleteRequested();
        });
        menu->popup(self->_menu->mapToGlobal(QPoint(0, self->_menu->height())));
    });
    render();
}

// The list calls this on a built card, which keeps its widgets and lets the fades run from their
// current values.
void AlarmCard::setAlarm(AlarmEntry alarm, bool toggling)
{
    _alarm = std::move(alarm);
    _toggling = toggling;
    render();
}

void AlarmCard::render()
{
    const AppColorScheme &scheme = schemeOf(this);
    _time->setText(TimeFormatter::formatTimeOfDay(TimeOfDay{_alarm.hour, _alarm.minute}));
    _time->setColor(_alarm.enabled ? scheme.onSurface : scheme.onSurfaceVariant.value_or(scheme.outline));
    _link->setVisible(_alarm.sourceType != AlarmSourceType::personal);
    _label->setText(_alarm.label);
    _summary->setText(AlarmLabels::summary(_alarm));
    // Only clicked is connected to toggleRequested, so setting the state from here sends no
    // request.
    _switch->setChecked(_alarm.enabled);
    _switch->setAccessibleName(_alarm.label);
    // While a toggle is pending the switch takes no mouse events and no new focus. The _toggling
    // check in the click handler covers a click that still gets through.
    _switch->setAttribute(Qt::WA_TransparentForMouseEvents, _toggling);
    _switch->setFocusPolicy(_toggling ? Qt::NoFocus : Qt::StrongFocus);
    _switchFade->setTarget(_toggling ? 0.72 : 1.0);
    _surface->setSelected(_alarm.enabled);
    update();
}

void AlarmCard::paintEvent(QPaintEvent *)
{
    const AppColorScheme &scheme = schemeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset keeps the 1-wide outline inside the widget instead of cutting it at the
    // edge.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
    // From the lowest surface (off) to the low one (on), following the switch.
    const QColor on = scheme.surfaceContainerLow.value_or(scheme.surface);
    const QColor off = scheme.surface;
    const double t = _surface->progress();
    // Blends one colour channel and drops the fraction: from 240 to 245 at t = 0.5 gives 242. At 0
    // the result is the off colour, at 1 the on colour.
    const auto mix = [t](int a, int b) { return int(a + (b - a) * t); };
    painter.fillPath(path, QColor(mix(off.red(), on.red()), mix(off.green(), on.green()), mix(off.blue(), on.blue())));
    painter.setPen(QPen(scheme.outlineVariant, 1));
    painter.drawPath(path);
}

void AlarmCard::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the card cancels the click. The card must survive the openRequested
    // handlers, as the base call still follows.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT openRequested();
    QWidget::mouseReleaseEvent(event);
}

AlarmAnimatedList::AlarmAnimatedList(QList<AlarmEntry> alarms, std::function<bool(const QString &)> isToggling,
                                     Actions actions, QWidget *parent)
    : AppMotionEntityListView(QMargins(), parent),
      _items(std::move(alarms)),
      _isToggling(std::move(isToggling)),
      _actions(std::move(actions))
{
    setObjectName(u"alarmList"_s);
    setEstimatedRowHeight(104);
    // Must come after _items is set, since both the row count and buildEntry depend on it.
    resetLazyEntries(int(_items.size()));
}

AlarmCard *AlarmAnimatedList::cardAt(int index) const
{
    QWidget *entry = entryAt(index);
    return entry ? entry->findChild<AlarmCard *>() : nullptr;
}

// Null for a row that has no widget yet. Callers skip such rows, as buildEntry will read the
// current entry from _items later.
AlarmCard *AlarmAnimatedList::builtCardAt(int index) const
{
    QWidget *entry = builtEntryAt(index);
    return entry ? entry->findChild<AlarmCard *>() : nullptr;
}

QWidget *AlarmAnimatedList::buildEntry(int index, QWidget *parent)
{
    const AlarmEntry &alarm = _items.at(index);
    auto *holder = new QWidget(parent);
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 8);
    auto *card = new AlarmCard(alarm, _isToggling && _isToggling(alarm.id), holder);
    layout->addWidget(card);
    const QPointer<AlarmAnimatedList> self(this);
    // The handlers ask the card for its alarm at click time instead of capturing the entry or
    // index, because setAlarm replaces the entry and insertions and removals shift the index.
    connect(card, &AlarmCard::openRequested, this, [self, card] {
        if (self && self->_actions.open)
            self->_actions.open(card->alarm());
    });
    connect(card, &AlarmCard::toggleRequested, this, [self, card](bool on) {
        if (self && self->_actions.toggle)
            self->_actions.toggle(card->alarm(), on, self->occurrenceOf(card));
    });
    connect(card, &AlarmCard::deleteRequested, this, [self, card] {
        if (self && self->_actions.remove)
            self->_actions.remove(card->alarm());
    });
    return holder;
}

int AlarmAnimatedList::occurrenceOf(const AlarmCard *card) const
{
    // The cards before a built one are built.
    int seen = 0;
    // Counts earlier cards with the same id, giving the same number as keysOf: for a, b, a the
    // third card gets 1. A card that is not found gives 0.
    for (int i = 0; i < entryCount(); ++i) {
        const AlarmCard *other = builtCardAt(i);
        if (other == card)
            return seen;
        if (other && other->alarm().id == card->alarm().id)
            ++seen;
    }
    return 0;
}

void AlarmAnimatedList::setAlarms(QList<AlarmEntry> alarms, std::function<bool(const QString &)> isToggling)
{
    // Replaced first, so rows built during the changes below already ask the new function.
    _isToggling = std::move(isToggling);
    const auto toggling = [this](const QString &id) { return _isToggling && _isToggling(id); };
    const std::chrono::milliseconds duration = AppMotionPolicy::effectiveDuration(this, changeDuration);

    const QList<std::pair<QString, int>> newKeys = keysOf(alarms);
    const QSet<std::pair<QString, int>> wanted(newKeys.begin(), newKeys.end());
    // Removals, from the last shown to the first.
    const QList<std::pair<QString, int>> shownKeys = keysOf(_items);
    // Going backwards keeps the lower indices valid after a removal. Of repeated ids the later
    // ones go: shown a, a against new a drops (a,1), so the keys of the remaining rows do not
    // change.
    for (qsizetype i = _items.size() - 1; i >= 0; --i) {
        if (!wanted.contains(shownKeys.at(i))) {
            _items.removeAt(i);
            removeEntry(int(i), duration);
        }
    }
    // Updates in place and insertions at their index.
    for (qsizetype i = 0; i < alarms.size(); ++i) {
        // Recomputed on each pass because an insertion shifts positions. The new entries before i
        // are already in _items, so it holds at least i items and inserting at i is in range. With
        // b left from a, b, c and new b, d, b is updated at 0 and d goes in at 1.
        const QList<std::pair<QString, int>> current = keysOf(_items);
        const qsizetype at = current.indexOf(newKeys.at(i));
        if (at >= 0) {
            // Stored even when no card is built, so the row shows the new data once it is.
            _items[at] = alarms.at(i);
            if (AlarmCard *card = builtCardAt(int(at)))
                card->setAlarm(alarms.at(i), toggling(alarms.at(i).id));
        } else {
            _items.insert(i, alarms.at(i));
            insertLazyEntry(int(i), duration);
        }
    }
    // A reorder is shown at once.
    if (_items.size() == alarms.size() && keysOf(_items) != newKeys) {
        _items = alarms;
        for (qsizetype i = 0; i < _items.size(); ++i) {
            if (AlarmCard *card = builtCardAt(int(i)))
                card->setAlarm(_items.at(i), toggling(_items.at(i).id));
        }
    }
}

} // namespace vevuvi
