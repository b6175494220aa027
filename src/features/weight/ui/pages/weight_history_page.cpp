/*
 * Shows the machine's weigh-ins newest first as a lazily built list of cards, or an empty view
 * when there are none. Each change of the machine runs render(), which lets patchRows() turn the
 * difference from the last shown list into row edits, and then feedback(), which shows a new
 * message. A card's menu opens a sheet or a confirmation and sends the outcome to the machine as
 * an event; the list itself changes only when the machine emits its next state. Rows and _entries
 * must agree by index, because entryCard() looks its entry up there.
 */
#include "features/weight/ui/pages/weight_history_page.h"

#include "core/datetime/app_date_format_style.h"
#include "core/datetime/date_formatter.h"
#include "core/datetime/time_formatter.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/layout/lazy_row_column.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/water_weight/ui/body_records_frame.h"
#include "features/water_weight/ui/health_sheet_parts.h"
#include "features/water_weight/ui/weight_display.h"
#include "features/weight/ui/sheets/weight_sheets.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Decides whether a card must be rebuilt. It compares the id and source as well as the visible
// fields, because the card's menu holds its own copy of the entry and sends both back on an edit.
bool sameEntry(const WeightEntry &a, const WeightEntry &b)
{
    return a.id == b.id && a.weightKg == b.weightKg && a.recordedAt == b.recordedAt && a.source == b.source
           && a.note == b.note;
}

// The index where `longer` has an entry (by id) that `shorter` lacks, when that is the only
// difference in order; else -1.
qsizetype extraEntry(const QList<WeightEntry> &longer, const QList<WeightEntry> &shorter)
{
    // Exactly one entry more is required, so equal lists and larger differences give -1 at once.
    if (longer.size() != shorter.size() + 1)
        return -1;
    qsizetype extra = -1;
    // j advances only on a match. For a, b, c against a, c: a matches, b differs from c and sets
    // extra to 1, then c matches and 1 is returned. A second mismatch means the order or other
    // entries changed too, which gives -1.
    for (qsizetype i = 0, j = 0; i < longer.size(); ++i) {
        if (j < shorter.size() && longer[i].id == shorter[j].id) {
            ++j;
        } else if (extra < 0) {
            extra = i;
        } else {
            return -1;
        }
    }
    return extra;
}

} // namespace

QList<WeightEntry> weightEntriesNewestFirst(const QList<WeightEntry> &entries)
{
    // The machine keeps them oldest first: reversed when so, else sorted.
    QList<WeightEntry> newest = entries;
    const auto older = [](const WeightEntry &a, const WeightEntry &b) { return a.recordedAt.isBefore(b.recordedAt); };
    // The usual case needs only one pass and a reversal. Equal times still count as sorted, so two
    // entries at 08:00 held as a, b come out as b, a.
    if (std::is_sorted(newest.cbegin(), newest.cend(), older))
        std::reverse(newest.begin(), newest.end());
    else
        std::stable_sort(newest.begin(), newest.end(), [](const WeightEntry &a, const WeightEntry &b) {
            return b.recordedAt.isBefore(a.recordedAt);
        });
    return newest;
}

WeightHistoryPage::WeightHistoryPage(std::shared_ptr<WeightBlocPort> weight, std::shared_ptr<ClockService> clock,
                                     QWidget *parent)
    : QWidget(parent), _weight(std::move(weight)), _clock(std::move(clock))
{
    setObjectName(u"weightHistoryPage"_s);
    CompactPageAppBarOptions bar;
    bar.subtitle = u"ثبت‌های قبلی و یادداشت‌ها"_s;
    bar.icon = u"history_rounded"_s;

    _stack = body_records_frame::scaffold(this, u"تاریخچه وزن"_s, std::move(bar));
    _empty = new EmptyState(u"هنوز وزنی ثبت نشده"_s, u"اولین ثبت، شروع نمودار روند تو خواهد بود."_s,
                            u"monitor_weight_rounded"_s);
    _empty->setObjectName(u"weightHistoryEmpty"_s);
    _stack->addWidget(_empty);

    _list = new LazyRowColumn;
    _list->setObjectName(u"weightHistoryEntries"_s);
    _list->setSpacing(10);
    _list->setEstimatedRowHeight(86);
    // The factory runs when the list builds a row, not here, so it reads whatever _entries holds
    // at that moment.
    _list->setRowFactory([this](int row, QWidget *parent) { return entryCard(row, parent); });
    const body_records_frame::CentredList centred = body_records_frame::centredList(_list, u"weightHistoryScroll"_s);
    _listFrame = centred.frame;
    _listPage = centred.scroll;
    _stack->addWidget(_listPage);

    if (_weight) {
        // The message already in the state counts as seen, so opening the page does not announce
        // an old result again.
        _lastMessage = _weight->state().message;
        // With the page as context object, Qt drops the connection when the page is destroyed,
        // although the machine may live on.
        connect(_weight.get(), &StateMachineBase::changed, this, [this] {
            const WeightMachineState &state = _weight->state();
            render(state);
            feedback(state);
        });
        // The signal reports only later changes, so the current state is drawn once by hand.
        render(_weight->state());
    }
}

WeightHistoryPage::~WeightHistoryPage() = default;

bool WeightHistoryPage::showsEmpty() const
{
    return _stack->currentWidget() == _empty;
}

int WeightHistoryPage::sideInset() const
{
    return body_records_frame::listInset(_listFrame);
}

void WeightHistoryPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    body_records_frame::setListInset(_listFrame, event->size().width());
}

void WeightHistoryPage::render(const WeightMachineState &state)
{
    const WeightUnit unit = state.weightSettings.unit;
    // QList shares its storage between copies, so the same data pointer and size mean the list has
    // not changed and no entry needs comparing. Holding _source forces a later change of the
    // machine's list into new storage, which this test then notices. Changes of status or message
    // alone end here.
    if (_source && _source->constData() == state.weightEntries.constData()
        && _source->size() == state.weightEntries.size() && unit == _unit)
        return;
    // Must be worked out before _unit is overwritten below.
    const bool unitChanged = unit != _unit;
    _source = state.weightEntries;
    _unit = unit;
    QList<WeightEntry> newest = weightEntriesNewestFirst(state.weightEntries);
    if (newest.isEmpty()) {
        // Entries and rows are cleared together, so that the next filled list is compared with an
        // equally empty one.
        _entries.clear();
        _list->resetRows(0);
        _stack->setCurrentWidget(_empty);
        return;
    }
    _stack->setCurrentWidget(_listPage);
    patchRows(std::move(newest), unitChanged);
}

void WeightHistoryPage::patchRows(QList<WeightEntry> next, bool unitChanged)
{
    // The new entries go into _entries before any row call, because the list may call entryCard()
    // from it, and that reads _entries. The old ones are kept in before for the comparison.
    const QList<WeightEntry> before = std::move(_entries);
    _entries = std::move(next);
    // A new unit changes the weight text of every card, and a row count that differs from the old
    // entries leaves nothing to patch against; both lead to a full reset.
    const bool fresh = unitChanged || _list->rowCount() != before.size();
    // Indexes both lists with the same i, so it may be called only once their sizes are known to
    // be equal.
    const auto sameOrder = [&] {
        for (qsizetype i = 0; i < _entries.size(); ++i)
            if (_entries[i].id != before[i].id)
                return false;
        return true;
    };
    // Rows align with `_entries` once the entry is removed or inserted; then the changed
    // entries are made again.
    const auto rebuildChanged = [&](qsizetype removed, qsizetype inserted) {
        // i walks the new entries and old the previous ones. With b removed from a, b, c, old
        // skips 1, so c is compared with c. With b inserted into a, c, old steps back at index 1
        // and c again meets c. An argument of -1 matches no index and switches that case off.
        for (qsizetype i = 0, old = 0; i < _entries.size(); ++i, ++old) {
            if (old == removed)
                ++old;
            if (i == inserted) {
                --old;
                continue;
            }
            if (!sameEntry(_entries[i], before[old]))
                _list->rebuildRow(int(i));
        }
    };
    if (!fresh && _entries.size() == before.size() && sameOrder()) {
        rebuildChanged(-1, -1);
    } else if (const qsizetype gone = fresh ? -1 : extraEntry(before, _entries); gone >= 0) {
        // The row is removed before the rebuilds, since those address rows by their new indexes.
        _list->removeRow(int(gone));
        rebuildChanged(gone, -1);
    } else if (const qsizetype added = fresh ? -1 : extraEntry(_entries, before); added >= 0) {
        _list->insertRow(int(added));
        rebuildChanged(-1, added);
    } else {
        // Also taken when an edited time moves an entry: the size stays the same, but the order
        // does not, and extraEntry() needs sizes one apart.
        _list->resetRows(int(_entries.size()));
    }
    _list->buildVisibleRows();
}

QWidget *WeightHistoryPage::entryCard(int index, QWidget *parent)
{
    const WeightEntry &entry = _entries[index];
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(health_sheets::iconTile(u"monitor_weight_rounded"_s, 46, content), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *weight = appBoldText(weight_display::measurement(entry.weightKg, _unit), TypeRole::titleMedium);
    weight->setObjectName(u"weightHistoryValue"_s);
    texts->addWidget(weight);
    // Converted to local time for display only; the entry passed to the menu keeps its own value.
    const DateTime at = entry.recordedAt.toLocal();
    auto *when =
        new AppText(DateFormatter::format(at, AppDateFormatStyle::compact) + u" • "_s + TimeFormatter::formatClock(at),
                    TypeRole::bodySmall);
    when->setMuted(true);
    texts->addWidget(when);
    if (entry.note) {
        auto *note = appWrappedText(*entry.note, TypeRole::bodySmall);
        note->setObjectName(u"weightHistoryNote"_s);
        texts->addWidget(note);
    }
    row->addLayout(texts, 1);

    const QPointer<WeightHistoryPage> self(this);
    auto *menuButton = new AppIconButton(u"more_vert_rounded"_s, u"گزینه‌ها"_s);
    menuButton->setObjectName(u"weightHistoryMenu"_s);
    const QPointer<AppIconButton> button(menuButton);
    // The menu gets a copy because entry refers into _entries, which patchRows() replaces while a
    // card may live on.
    const WeightEntry copy = entry;
    // Both pointers are checked at tap time, since the page or the button may be gone by then.
    menuButton->setOnTap([self, button, copy] {
        if (!self || !button)
            return;
        auto *menu = new QMenu(button);
        // popup() returns at once, so the menu must delete itself on closing; otherwise each tap
        // would leave one behind under the button.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        const AppColorScheme &colours = schemeOf(button);
        QAction *edit = menu->addAction(AppIcons::icon(u"edit_rounded"_s, colours.onSurface, 20), u"ویرایش"_s);
        QAction *remove = menu->addAction(AppIcons::icon(u"delete_outline_rounded"_s, colours.error, 20), u"حذف"_s);
        QObject::connect(edit, &QAction::triggered, self, [self, copy] {
            if (self)
                spawnReported(self->editEntry(copy));
        });
        QObject::connect(remove, &QAction::triggered, self, [self, copy] {
            if (self)
                spawnReported(self->deleteEntry(copy));
        });
        // The point (0, height) is the button's lower left corner, so the menu opens just below
        // it.
        menu->popup(button->mapToGlobal(QPoint(0, button->height())));
    });
    row->addWidget(menuButton, 0, Qt::AlignTop);

    auto *card = new AppCard(content, parent);
    card->setObjectName(u"weightHistoryCard"_s);
    card->setProperty("entryId", entry.id);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(14);
    return card;
}

QCoro::Task<void> WeightHistoryPage::editEntry(WeightEntry entry)
{
    // The page may be destroyed while the sheet is open, so after the await only self is used, and
    // only once checked.
    const QPointer<WeightHistoryPage> self(this);
    const DateTime now = _clock ? _clock->now() : DateTime::now();
    const std::optional<WeightEntryDraft> draft = co_await WeightEntrySheet::show(this, _unit, entry, now);
    if (!self || !draft || !self->_weight)
        co_return;
    // The sheet gives weight, time and note; id and source come from the original entry, so the
    // edit hits the same record.
    self->_weight->add(WeightEntryUpdated{entry.id, draft->weightKg, draft->recordedAt, draft->note, entry.source});
}

QCoro::Task<void> WeightHistoryPage::deleteEntry(WeightEntry entry)
{
    const QPointer<WeightHistoryPage> self(this);
    const bool confirmed = co_await ConfirmationDialog::show(
        this, u"حذف ثبت وزن؟"_s,
        u"این رکورد از تاریخچه و محاسبات روند حذف می‌شود."_s, u"حذف"_s);
    // Declining, or losing the page in the meantime, sends nothing.
    if (!self || !confirmed || !self->_weight)
        co_return;
    self->_weight->add(WeightEntryDeleted{entry.id});
}

void WeightHistoryPage::feedback(const WeightMachineState &state)
{
    // The message is dereferenced below, so this must return true only when the state carries one.
    if (!body_records_frame::takeNewMessage(_lastMessage, state.message, this))
        return;
    AppFeedback::dismiss();
    SnackBarRequest request;
    request.text = *state.message;
    request.duration = std::chrono::milliseconds(1800);
    AppFeedbackMessenger::of(this).showSnackBar(request);
}

} // namespace vevuvi
