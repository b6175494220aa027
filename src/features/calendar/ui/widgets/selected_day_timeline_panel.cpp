/*
 * Draws one calendar day as a column: a date header, summary chips, a timeline and a list of items
 * without a time. The host hands in its callbacks through setActions() and the day through
 * setDay(), which turns the items into a CalendarDayTimeline and calls render(). There is no
 * partial update: render() drops the old body widget, builds a new one from the stored fields and
 * refills the pointers and lists that the getters expose. Widget pointers taken from those getters
 * therefore hold only until the next setDay().
 */
#include "features/calendar/ui/widgets/selected_day_timeline_panel.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/extensions/string_x.h"
#include "features/calendar/ui/widgets/calendar_item_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Fixes the format to plain text because QLabel otherwise guesses it: an item or label text such
// as "<b>x</b>" would be rendered as markup instead of shown literally.
QLabel *plain(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Changes a copy of the label's current font, so the family and other attributes stay, and returns
// the same label so that calls can be nested.
QLabel *sized(QLabel *label, int pixels, bool bold)
{
    QFont f = label->font();
    f.setPixelSize(pixels);
    f.setBold(bold);
    label->setFont(f);
    return label;
}

// The colour is looked up from the parent widget, so the label must already have been created with
// its parent.
QLabel *muted(QLabel *label)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, mutedColor(label->parentWidget()));
    label->setPalette(palette);
    return label;
}

// A section title with its count in a badge; returns the badge.
QLabel *addSectionTitle(QVBoxLayout *layout, QWidget *parent, const QString &title, int count)
{
    auto *row = new QHBoxLayout;
    // The stretch of 1 gives the title all spare width and pushes the badge to the far end of the
    // row.
    row->addWidget(sized(plain(title, parent), 15, true), 1);
    QLabel *badge = calendarBadge(StringX::persianNumber(count), schemeOf(parent).primary, parent);
    row->addWidget(badge);
    layout->addLayout(row);
    return badge;
}

// Returns the text label, not the row, so that render() can keep it for the empty-text getters.
QLabel *emptyLine(QVBoxLayout *layout, QWidget *parent, const QString &icon, const QString &text)
{
    auto *row = new QHBoxLayout;
    auto *image = new QLabel(parent);
    image->setPixmap(AppIcons::pixmap(icon, 22, mutedColor(parent), parent->devicePixelRatioF()));
    row->addWidget(image);
    QLabel *label = muted(plain(text, parent));
    label->setWordWrap(true);
    row->addWidget(label, 1);
    layout->addLayout(row);
    return label;
}

} // namespace

SelectedDayTimelinePanel::SelectedDayTimelinePanel(QWidget *parent) : QWidget(parent)
{
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);
}

// Only stores the callbacks and does not render. Entries and tiles receive them while render()
// builds them, so call this before setDay().
void SelectedDayTimelinePanel::setActions(CalendarItemAction onOpen, CalendarItemAction onToggle)
{
    _onOpen = std::move(onOpen);
    _onToggle = std::move(onToggle);
}

void SelectedDayTimelinePanel::setDay(const DateTime &date, DateCalendarSystem system,
                                      const QList<CalendarDayItem> &dayItems, const DateTime &now,
                                      std::function<void()> onToday)
{
    _day = date;
    _system = system;
    _items = dayItems;
    _now = now;
    _onToday = std::move(onToday);
    // Must come before render(), which reads the sections, chips and marker position from
    // _timeline and not from the item list.
    _timeline = buildCalendarDayTimeline(dayItems, date, now);
    render();
}

// The label is null until the first setDay(), and the result is then an empty string.
QString SelectedDayTimelinePanel::timelineCountText() const
{
    return _timelineCount ? _timelineCount->text() : QString();
}

// A null label means the section has content or nothing has been rendered yet; both give an empty
// string.
QString SelectedDayTimelinePanel::emptyTimelineText() const
{
    return _emptyTimeline ? _emptyTimeline->text() : QString();
}

QString SelectedDayTimelinePanel::emptyUnscheduledText() const
{
    return _emptyUnscheduled ? _emptyUnscheduled->text() : QString();
}

void SelectedDayTimelinePanel::render()
{
    // The old body may hold the button whose click got us here: let it go after the event.
    if (_body) {
        // Deletion is deferred, so the old body must leave the layout and be hidden now, or it
        // would share the panel with the new one until the event loop runs.
        _layout->removeWidget(_body);
        _body->hide();
        _body->deleteLater();
    }
    // These all refer to children of the old body and would dangle once it is deleted. The ones
    // built conditionally below must be reset here; _date and _timelineCount are reassigned on
    // every render.
    _rows.clear();
    _tiles.clear();
    _chipTexts.clear();
    _marker = nullptr;
    _today = nullptr;
    _emptyTimeline = nullptr;
    _emptyUnscheduled = nullptr;
    _body = new QWidget(this);
    _layout->addWidget(_body);
    auto *v = new QVBoxLayout(_body);
    v->setContentsMargins(16, 16, 16, 16);
    v->setSpacing(12);

    auto *header = new QHBoxLayout;
    auto *dates = new QVBoxLayout;
    dates->setSpacing(2);
    _date = sized(plain(DateFormatter::format(_day, _system, AppDateFormatStyle::weekdayLong), _body), 20, true);
    dates->addWidget(_date);
    dates->addWidget(sized(muted(plain(_system == DateCalendarSystem::persian ? u"نمایش بر اساس تقویم شمسی"_s
                                                                              : u"نمایش بر اساس تقویم میلادی"_s,
                                       _body)),
                           12, false));
    header->addLayout(dates, 1);
    if (_onToday) {
        _today = new QPushButton(u"امروز"_s, _body);
        _today->setIcon(AppIcons::icon(u"today_rounded"_s, schemeOf(this).primary, 18));
        _today->setFlat(true);
        connect(_today, &QPushButton::clicked, this, [this] {
            if (_onToday)
                _onToday();
        });
        header->addWidget(_today, 0, Qt::AlignTop);
    }
    v->addLayout(header);

    if (!_timeline.chips.isEmpty()) {
        auto *chips = new WrappingRow(8, _body);
        chips->setPackedAtStart(true);
        // The as_const keeps the range loop from detaching the implicitly shared list, which could
        // copy it.
        for (const CalendarSummaryChip &chip : std::as_const(_timeline.chips)) {
            const QString text = StringX::persianNumber(chip.count) + u' ' + chip.label;
            _chipTexts.append(text);
            // The chip takes its colour from the first item of its group, used for the tint, the
            // icon and the text alike.
            const QColor color = calendarItemColor(chip.first, this);
            auto *pill = new CalendarTintedSurface(color, 0.12, chips);
            pill->setCursor(Qt::ArrowCursor);
            pill->setRadius(12);
            auto *row = new QHBoxLayout(pill);
            row->setContentsMargins(10, 4, 10, 4);
            row->setSpacing(6);
            auto *icon = new QLabel(pill);
            // An education chip gets the school icon whatever the type of its first item.
            icon->setPixmap(AppIcons::pixmap(chip.education ? u"school_rounded"_s : calendarTypeIcon(chip.first.type),
                                             16, color, devicePixelRatioF()));
            row->addWidget(icon);
            QLabel *label = plain(text, pill);
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, color);
            label->setPalette(palette);
            row->addWidget(label);
            chips->addWidget(pill);
        }
        v->addWidget(chips);
    }

    // Counts timed and all-day entries but not the marker: 3 timed and 1 all-day give 4.
    // Unscheduled items have their own badge below.
    _timelineCount = addSectionTitle(v, _body, u"تایم‌لاین روز"_s,
                                     int(_timeline.timed.size() + _timeline.allDayOther.size()));
    if (_timeline.timelineEmpty()) {
        _emptyTimeline = emptyLine(v, _body, u"event_busy_rounded"_s,
                                   u"برای این روز برنامه زمان‌دار ثبت نشده است."_s);
    } else {
        auto *list = new QVBoxLayout;
        list->setSpacing(0);
        const bool noTimed = _timeline.timed.isEmpty();
        for (int i = 0; i < _timeline.allDayOther.size(); ++i) {
            // An all-day entry ends the timeline only if neither a timed entry nor the marker
            // follows. With two all-day entries, none timed and markerIndex -1, i = 1 is last;
            // with markerIndex 0 the marker comes after it, so neither is.
            const bool last = noTimed && i == _timeline.allDayOther.size() - 1 && _timeline.markerIndex < 0;
            // The empty action gives all-day entries no toggle callback.
            auto *entry = new CalendarTimelineEntry(_timeline.allDayOther[i], last, _onOpen, {}, _body);
            list->addWidget(entry);
            _rows.append(entry);
        }
        // Runs at most once per render: inside the loop when the marker precedes a timed entry, or
        // after the loop when it follows them all. With 3 timed entries, index 1 puts it between
        // the first and second, index 3 after the third, and -1 nowhere.
        const auto addMarker = [&] {
            _marker = new CalendarCurrentTimeMarker(_now, _body);
            list->addWidget(_marker);
            _rows.append(_marker);
        };
        for (int i = 0; i < _timeline.timed.size(); ++i) {
            if (i == _timeline.markerIndex)
                addMarker();
            const CalendarDayItem &item = _timeline.timed[i];
            const bool tickable = item.type == CalendarDayItemType::task || item.type == CalendarDayItemType::habit;
            // Looks up _onToggle when the entry is ticked, so a callback replaced since the render
            // is honoured and an empty one is ignored.
            const CalendarItemAction toggle = [this](const CalendarDayItem &ticked) {
                if (_onToggle)
                    _onToggle(ticked);
            };
            // Only tasks and habits get the toggle; other types receive an empty action.
            auto *entry = new CalendarTimelineEntry(item, i == _timeline.timed.size() - 1, _onOpen,
                                                    tickable ? toggle : CalendarItemAction{}, _body);
            list->addWidget(entry);
            _rows.append(entry);
        }
        if (_timeline.markerIndex == _timeline.timed.size())
            addMarker();
        v->addLayout(list);
    }

    addSectionTitle(v, _body, u"کارهای بدون زمان‌بندی"_s, int(_timeline.unscheduled.size()));
    if (_timeline.unscheduled.isEmpty()) {
        _emptyUnscheduled =
            emptyLine(v, _body, u"inbox_rounded"_s, u"کار یا عادت بدون ساعت برای این روز وجود ندارد."_s);
    } else {
        for (const CalendarDayItem &item : std::as_const(_timeline.unscheduled)) {
            // The tile takes toggle before open, the reverse of CalendarTimelineEntry. Both have
            // the same type, so swapping them would still compile.
            auto *tile = new CalendarUnscheduledTile(item, _onToggle, _onOpen, _body);
            v->addWidget(tile);
            _tiles.append(tile);
        }
    }
    // Takes up the spare height at the bottom, so the sections stay packed at the top on a short
    // day.
    v->addStretch(1);
}

} // namespace vevuvi
