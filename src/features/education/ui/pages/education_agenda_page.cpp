/*
 * Keeps a filtered list of coming study items in step with the bloc's state. A state change enters
 * through onState, which passes on a replaced item or course list; that and a new filter lead to
 * rebuild, which works out the entries and either fills the list directly or queues one reconcile.
 * Actions run the other way: an assignment's mark adds an event to the bloc, and the row follows
 * when a new state comes back. _entries is what the list should hold, and the list's own items may
 * lag behind it while _pending is set.
 */
#include "features/education/ui/pages/education_agenda_page.h"

#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/layout/window_width_watcher.h"
#include "core/design_system/motion/app_motion_entity_list.h"
#include "core/design_system/motion/app_motion_entity_slot.h"
#include "core/design_system/navigation/app_back_button.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/education/presentation/education_bloc.h"
#include "features/education/ui/education_agenda_editor.h"
#include "features/education/ui/education_agenda_item_card.h"
#include "features/education/ui/education_look.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

// Of the course, just the id, title and colour count, so a new instructor name leaves the row
// equal. A field that the card starts to show must be added here, or a change to it would not make
// the entries differ.
bool operator==(const EducationAgendaEntry &a, const EducationAgendaEntry &b)
{
    const EducationAgendaItem &x = a.item;
    const EducationAgendaItem &y = b.item;
    return x.id == y.id && x.courseId == y.courseId && x.kind == y.kind && x.title == y.title
           && x.scheduledAt == y.scheduledAt && x.durationMinutes == y.durationMinutes && x.recurrence == y.recurrence
           && x.weekdays == y.weekdays && x.note == y.note && x.completedAt == y.completedAt
           && x.updatedAt == y.updatedAt && a.course.id == b.course.id && a.course.title == b.course.title
           && a.course.colorValue == b.course.colorValue && a.shownAt == b.shownAt;
}

struct EducationAgendaPage::List final : AppMotionEntityList<EducationAgendaEntry, QString> {
    using AppMotionEntityList::AppMotionEntityList;
};

namespace {

constexpr int maxContentWidth = 1280;

} // namespace

// Keeps the order that upcomingAgenda gives. An item whose course is not in the setup is left out,
// since a row needs a course. The same now picks the items and their shown occurrence, so the two
// cannot disagree about the time.
QList<EducationAgendaEntry> EducationAgendaPage::entriesFor(const EducationSetup &setup, const DateTime &now,
                                                            std::optional<EducationAgendaKind> filter)
{
    QList<EducationAgendaEntry> entries;
    const QList<EducationAgendaItem> upcoming = setup.upcomingAgenda(now);
    for (const EducationAgendaItem &item : upcoming) {
        if (filter && item.kind != *filter)
            continue;
        std::optional<EducationCourse> course = setup.courseById(item.courseId);
        if (!course)
            continue;
        std::optional<DateTime> shown = item.nextOccurrenceFrom(now);
        entries.append(EducationAgendaEntry{item, std::move(*course), std::move(shown)});
    }
    return entries;
}

// The bloc must not be null: onState reads its state before the constructor returns.
EducationAgendaPage::EducationAgendaPage(std::shared_ptr<EducationBloc> education, std::shared_ptr<ClockService> clock,
                                         QWidget *parent)
    : QWidget(parent),
      _education(std::move(education)),
      _clock(clock ? std::move(clock) : std::shared_ptr<ClockService>(SystemClockService::shared()))
{
    setObjectName(u"education-agenda-page"_s);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);

    _content = new QWidget;
    auto *column = new QVBoxLayout(_content);
    column->setSpacing(0);

    _header = new QWidget(_content);
    auto *header = new QVBoxLayout(_header);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(0);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    titleRow->addWidget(new AppBackButton({}, u"بازگشت"_s, _header), 0, Qt::AlignVCenter);
    auto *title = new AppText(u"برنامه تحصیلی"_s, TypeRole::titleLarge, _header);
    title->setObjectName(u"education-agenda-title"_s);
    titleRow->addWidget(title, 1, Qt::AlignVCenter);
    header->addLayout(titleRow);
    header->addSpacing(16);
    auto *chips = new EducationFlowRow(8, _header);
    // refreshChips repeats this order and finds a chip's kind by its index, so the two arrays must
    // change together. The leading nullopt is the chip for every kind, and it starts selected
    // because _filter starts empty.
    const std::optional<EducationAgendaKind> kinds[] = {std::nullopt, EducationAgendaKind::assignment,
                                                        EducationAgendaKind::exam, EducationAgendaKind::classSession};
    for (const std::optional<EducationAgendaKind> &kind : kinds) {
        auto *chip = new AppSelectionChip(kind ? EducationAgendaTexts::kindLabel(*kind) : u"همه"_s, !kind,
                                          [this, kind](bool) { setFilter(kind); });
        if (kind)
            chip->setIconName(EducationAgendaTexts::kindIcon(*kind));
        chips->addWidget(chip);
        _chips.append(chip);
    }
    header->addWidget(chips);
    header->addSpacing(18);
    column->addWidget(new EducationAnimatedReveal(u"agenda-header"_s, _header));

    _empty = new EducationEmptyState(
        u"event_rounded"_s, u"فعلاً چیزی در پیش نیست"_s,
        u"تکلیف، امتحان یا کلاس‌های آینده وقتی اضافه شوند اینجا به ترتیب زمان دیده می‌شوند."_s,
        _content);
    _empty->hide();
    column->addWidget(_empty);

    List::Options options;
    options.duration = std::chrono::milliseconds(260);
    options.estimatedHeight = 86;
    _list = new List(
        {}, [](const EducationAgendaEntry &entry) { return entry.item.id; },
        [this](const EducationAgendaEntry &entry, int, QWidget *parent) -> QWidget * {
            auto *row = new QWidget(parent);
            row->setObjectName(u"education-agenda-"_s + entry.item.id);
            auto *layout = new QVBoxLayout(row);
            layout->setContentsMargins(0, 0, 0, 10);
            std::function<void()> toggle;
            // Other kinds hand the card an empty function, as there is nothing to mark as done.
            if (entry.item.kind == EducationAgendaKind::assignment) {
                // Copies the item, because the entry passed to the builder may be gone by the time
                // of the tap. The bloc is checked at the tap too, since it can close while the
                // page is still up.
                toggle = [this, item = entry.item] {
                    if (_education && !_education->isClosed())
                        _education->add(EducationAssignmentToggleRequested{item});
                };
            }
            layout->addWidget(new EducationAgendaItemCard(
                entry.item, entry.course, entry.shownAt, [this, entry] { openEditor(entry); }, std::move(toggle), row));
            return row;
        },
        std::move(options), _content);
    _list->setObjectName(u"education-agenda-rows"_s);
    column->addWidget(_list);
    column->addStretch(1);

    _scroll = makeScrollColumn(_content, ScrollColumnBackground::transparent, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new EducationAmbientBackground(_scroll));

    // The side padding follows the window's width, which can change without a resize of the page
    // itself; resizeEvent covers the page's own width.
    new WindowWidthWatcher(this, [this] { relayoutPadding(); });
    relayoutPadding();
    connect(_education.get(), &StateMachineBase::changed, this, [this] { onState(); });
    onState();
}

EducationAgendaPage::~EducationAgendaPage() = default;

// Centres the content once it would pass maxContentWidth. With a page 1600 wide and side padding
// of 24, 1552 is available, extra is (1552 - 1280) / 2 = 136, and each side gets 160. On a
// narrower page extra is 0 and the plain padding stays. The page's own width stands in while the
// window reports none.
void EducationAgendaPage::relayoutPadding()
{
    const double window = AppBreakpoints::windowWidth(this);
    const EducationPagePadding p = EducationDesignTokens::pagePadding(window > 0 ? window : width());
    const QMargins pad(int(p.left), int(p.top), int(p.right), int(p.bottom));
    const int available = std::max(0, width() - pad.left() - pad.right());
    const int extra = std::max(0, (available - maxContentWidth) / 2);
    _content->layout()->setContentsMargins(pad.left() + extra, pad.top(), pad.right() + extra, pad.bottom() + 28);
}

void EducationAgendaPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayoutPadding();
}

void EducationAgendaPage::onState()
{
    // isSharedWith compares the storage behind the lists, not their elements, so it stays cheap
    // for long lists. The copies in _seenItems and _seenCourses keep that storage alive, so a new
    // list cannot reuse its address and pass for the old one. _seenOnce is needed because two
    // default-constructed lists count as shared, which would skip the first fill of an empty
    // setup.
    const EducationSetup &setup = _education->state().setup;
    // Only another list of items or courses changes the rows.
    if (_seenOnce && setup.agendaItems.isSharedWith(_seenItems) && setup.courses.isSharedWith(_seenCourses))
        return;
    _seenOnce = true;
    _seenItems = setup.agendaItems;
    _seenCourses = setup.courses;
    rebuild();
}

void EducationAgendaPage::setFilter(std::optional<EducationAgendaKind> filter)
{
    if (filter == _filter) {
        // The tap may have changed the chip's own look, so the selection is set again even though
        // the filter stays.
        refreshChips();
        return;
    }
    _filter = filter;
    refreshChips();
    rebuild();
}

void EducationAgendaPage::refreshChips()
{
    const std::optional<EducationAgendaKind> kinds[] = {std::nullopt, EducationAgendaKind::assignment,
                                                        EducationAgendaKind::exam, EducationAgendaKind::classSession};
    for (int i = 0; i < _chips.size(); ++i)
        _chips[i]->setSelected(kinds[i] == _filter);
}

// _entries and the empty state are refreshed on every call, even while a reconcile is waiting.
// Three changes within one event thus replace _entries three times but reach the list once, with
// the last value.
void EducationAgendaPage::rebuild()
{
    _entries = entriesFor(_education->state().setup, _clock->now(), _filter);
    _empty->setVisible(_entries.isEmpty());
    if (!_list->hasAppeared()) {
        _list->resetItems(_entries);
        return;
    }
    if (_pending)
        return;
    _pending = true;
    // With this as the context object, the call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this] { reconcile(); });
}

void EducationAgendaPage::reconcile()
{
    // Cleared before setItems, so a change that arrives during it can queue another pass.
    _pending = false;
    ++_reconciliations;
    _list->setItems(_entries);
}

QStringList EducationAgendaPage::listedIds() const
{
    QStringList ids;
    for (const EducationAgendaEntry &entry : _list->items())
        ids.append(entry.item.id);
    return ids;
}

bool EducationAgendaPage::showsEmptyState() const
{
    // isHidden reads the widget's own flag, so the answer holds even when the page is not on
    // screen; isVisible would also depend on the parents.
    return !_empty->isHidden();
}

int EducationAgendaPage::builtRowCount() const
{
    return int(_list->findChildren<EducationAgendaItemCard *>().size());
}

int EducationAgendaPage::leavingRowCount() const
{
    int leaving = 0;
    for (const AppMotionEntitySlot *slot : _list->entrySlots())
        leaving += slot->isLeaving() ? 1 : 0;
    return leaving;
}

QWidget *EducationAgendaPage::rowFor(const QString &itemId) const
{
    const QList<EducationAgendaEntry> &items = _list->items();
    for (int i = 0; i < items.size(); ++i) {
        if (items[i].item.id == itemId)
            return _list->entryAt(i);
    }
    return nullptr;
}

void EducationAgendaPage::openEditor(const EducationAgendaEntry &entry)
{
    // The entry carries its course and item, so no lookup in the state is needed.
    spawnReported(showEducationAgendaEditor(this, _education, entry.course, entry.item, std::nullopt, _clock));
}

} // namespace vevuvi
