/*
 * Shows the water log as one card for each day that has intakes, and sends edits, deletions and
 * undo to the water machine as events. When the machine changes, render skips a history already
 * shown, turns the list newest first, groups it by local day and passes the groups to patchRows;
 * feedback then handles the state's message. The list's row factory reads _groups by row index, so
 * _groups must hold the new days before the list is told to change. The menu actions do not touch
 * the cards themselves: these follow once the machine reports its new state.
 */
#include "features/water/ui/pages/water_history_page.h"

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
#include "features/water/presentation/water_amount_text.h"
#include "features/water/ui/sheets/water_sheets.h"
#include "features/water_weight/ui/body_records_frame.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// feedback compares both texts whole with the state's message to decide whether to offer an
// action. They must equal the machine's wording to the letter, or the message appears without its
// button.
const QString deletedMessage = u"رکورد آب حذف شد."_s;
const QString restoreFailedMessage = u"بازگردانی رکورد آب انجام نشد. دوباره تلاش کن."_s;

QString amountText(double ml)
{
    return waterMillilitres(ml);
}

// The circle is painted here and its colour looked up at each paint, while the icon is a child
// whose colour is set once, at construction.
class RoundBadge final : public QWidget {
public:
    RoundBadge()
    {
        setFixedSize(36, 36);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *icon = new AppIconView(u"water_drop_rounded"_s, 18);
        icon->setColor(schemeOf(this).primary);
        layout->addWidget(icon, 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(primaryContainerColor(this));
        painter.drawEllipse(QRectF(rect()));
    }
};

class Divider final : public QWidget {
public:
    Divider() { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), withOpacity(schemeOf(this).outlineVariant, 0.7));
    }
};

} // namespace

// Summed again at each call, so nothing has to be updated when intakes change; a group without
// intakes gives 0.
double WaterDayGroup::totalMl() const
{
    double sum = 0;
    for (const WaterIntake &intake : intakes)
        sum += intake.amountMl;
    return sum;
}

// Needs its input newest first, since each intake is compared only with the start of the latest
// group. With 5 May 00:10, 4 May 23:50 and 4 May 08:00, the first opens 5 May, 23:50 lies before
// that midnight and opens 4 May, and 08:00 joins it. Days without intakes get no group, and an
// empty list gives none.
QList<WaterDayGroup> groupWaterByDay(const QList<WaterIntake> &newestFirst)
{
    // Newest first, a day's intakes stand together: a new group starts only below the current
    // day's local midnight, so the calendar is consulted once per day, not once per intake.
    QList<WaterDayGroup> groups;
    std::optional<DateTime> dayStart;
    for (const WaterIntake &intake : newestFirst) {
        // An intake at exactly midnight is not before dayStart, so it stays with the day that
        // begins there.
        if (!dayStart || intake.consumedAt.isBefore(*dayStart)) {
            const DateTime local = intake.consumedAt.toLocal();
            // Built from the local calendar fields, not by subtracting 24 hours, so a day made
            // shorter or longer by a clock change still gets its own midnight.
            dayStart = DateTime::local(local.year(), local.month(), local.day());
            groups.append(WaterDayGroup{intake.consumedAt, {}, *dayStart});
        }
        groups.last().intakes.append(intake);
    }
    return groups;
}

WaterHistoryPage::WaterHistoryPage(std::shared_ptr<WaterBlocPort> water, std::shared_ptr<ClockService> clock,
                                   QWidget *parent)
    : QWidget(parent), _water(std::move(water)), _clock(std::move(clock))
{
    setObjectName(u"waterHistoryPage"_s);
    CompactPageAppBarOptions bar;
    bar.subtitle = u"ثبت‌ها را ببین، ویرایش کن یا حذف کن"_s;
    bar.icon = u"history_rounded"_s;

    _stack = body_records_frame::scaffold(this, u"تاریخچه آب"_s, std::move(bar));
    _empty = new EmptyState(u"هنوز چیزی ثبت نشده"_s,
                            u"با اولین لیوان آب، تاریخچه اینجا شکل می‌گیرد."_s,
                            u"water_drop_outlined"_s);
    _empty->setObjectName(u"waterHistoryEmpty"_s);
    _stack->addWidget(_empty);

    _list = new LazyRowColumn;
    _list->setObjectName(u"waterHistoryDays"_s);
    _list->setSpacing(12);
    _list->setEstimatedRowHeight(260);
    // The row number is an index into _groups at the moment the card is built, not at the moment
    // the row was announced.
    _list->setRowFactory([this](int row, QWidget *parent) { return dayCard(row, parent); });
    const body_records_frame::CentredList centred = body_records_frame::centredList(_list, u"waterHistoryScroll"_s);
    _listFrame = centred.frame;
    _listPage = centred.scroll;
    _stack->addWidget(_listPage);

    if (_water) {
        // Taken before the first feedback call, so that a message already in the state when the
        // page opens serves as the baseline and not as news.
        _lastMessage = _water->state().message;
        // With the page as context object the connection ends when the page is destroyed, though
        // the shared machine may live on.
        connect(_water.get(), &StateMachineBase::changed, this, [this] {
            const WaterMachineState &state = _water->state();
            render(state);
            feedback(state);
        });
        // The signal tells only of later changes, so the state the machine already has is rendered
        // here.
        render(_water->state());
    }
}

WaterHistoryPage::~WaterHistoryPage() = default;

bool WaterHistoryPage::showsEmpty() const
{
    return _stack->currentWidget() == _empty;
}

// Brings the page to the state's history. A change that leaves the list alone, such as a move from
// ready to saving, ends early and keeps the cards and the scroll position as they are.
void WaterHistoryPage::render(const WaterMachineState &state)
{
    // QList shares its storage between copies and detaches on write. As _historyShown holds a
    // copy, a changed list must sit in other storage, so the same pointer and size mean the same
    // contents without comparing intakes. The unset optional lets the first render through even
    // when the history is empty.
    const bool sameHistory = _historyShown && _historyShown->constData() == state.waterHistoryEntries.constData()
                             && _historyShown->size() == state.waterHistoryEntries.size();
    if (_statusShown == state.status && sameHistory)
        return;
    _statusShown = state.status;
    if (sameHistory)
        return;
    // Kept in the machine's order: the reversal or sort below detaches the local copy and leaves
    // this one sharing the machine's storage, which the pointer test relies on.
    _historyShown = state.waterHistoryEntries;
    // The machine keeps them oldest first: reversed when so, else sorted.
    QList<WaterIntake> newest = state.waterHistoryEntries;
    const auto older = [](const WaterIntake &a, const WaterIntake &b) { return a.consumedAt.isBefore(b.consumedAt); };
    // Reversing takes linear time and covers lists already in order, such as 08:00, 12:00, 18:00.
    // Intakes with equal times count as in order, so here they swap places, while the stable sort
    // keeps them as given.
    if (std::is_sorted(newest.cbegin(), newest.cend(), older))
        std::reverse(newest.begin(), newest.end());
    else
        std::stable_sort(newest.begin(), newest.end(), [](const WaterIntake &a, const WaterIntake &b) {
            return b.consumedAt.isBefore(a.consumedAt);
        });
    if (newest.isEmpty()) {
        // Cleared together with the rows, so that the next patchRows finds the row count equal to
        // the number of groups.
        _groups.clear();
        _list->resetRows(0);
        _stack->setCurrentWidget(_empty);
        return;
    }
    _stack->setCurrentWidget(_listPage);
    body_records_frame::setListInset(_listFrame, width());
    patchRows(groupWaterByDay(newest));
}

namespace {

// True when the card built for one group also serves the other. The id and source are not drawn,
// but the card's menu handlers hold a copy of the intake and send them back to the machine, so a
// difference there also calls for a new card.
bool sameIntakes(const WaterDayGroup &a, const WaterDayGroup &b)
{
    if (a.intakes.size() != b.intakes.size() || !(a.date == b.date))
        return false;
    for (qsizetype i = 0; i < a.intakes.size(); ++i) {
        const WaterIntake &x = a.intakes[i];
        const WaterIntake &y = b.intakes[i];
        if (x.id != y.id || x.amountMl != y.amountMl || !(x.consumedAt == y.consumedAt) || x.source != y.source)
            return false;
    }
    return true;
}

// The index where `longer` has a day that `shorter` lacks, when that is the only difference
// in days; else -1.
qsizetype extraDay(const QList<WaterDayGroup> &longer, const QList<WaterDayGroup> &shorter)
{
    // With exactly one day more in longer, at least one of its days stays unmatched, so the loop
    // below ends with an index or gives up on the second mismatch.
    if (longer.size() != shorter.size() + 1)
        return -1;
    qsizetype extra = -1;
    for (qsizetype i = 0, j = 0; i < longer.size(); ++i) {
        // Both lists are walked in step, and shorter waits while longer passes its extra day. For
        // days 5, 4, 3 against 5, 3 the 4 is unmatched and gives 1; against 5, 2 both 4 and 3 are
        // unmatched and the result is -1. The bound on j covers an extra day at the end.
        if (j < shorter.size() && longer[i].dayStart == shorter[j].dayStart) {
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

void WaterHistoryPage::patchRows(QList<WaterDayGroup> next)
{
    // The old groups are moved out for comparison and the new ones put in place before any list
    // call, because building a card reads _groups.
    const QList<WaterDayGroup> before = std::move(_groups);
    _groups = std::move(next);
    // True when the list does not have one row for each old group. Row indexes then cannot be
    // matched to days, and the list is reset.
    const bool fresh = _list->rowCount() != before.size();
    const auto sameDays = [&] {
        // Indexes both lists by the same i, so it may run only after the sizes have been found
        // equal.
        for (qsizetype i = 0; i < _groups.size(); ++i)
            if (!(_groups[i].dayStart == before[i].dayStart))
                return false;
        return true;
    };
    // Rows align with `_groups` once the day is removed or inserted; then the changed days are
    // made again.
    const auto rebuildChanged = [&](qsizetype removed, qsizetype inserted) {
        // i counts the new rows and old the matching entry of before. With days 5, 4, 3 becoming
        // 5, 3 and removed at 1, old skips to 2 at i = 1, so day 3 is compared with itself. With
        // the reverse and inserted at 1, the step back cancels the loop's increment, and new row 2
        // meets old row 1. The inserted row has no old card to compare. -1 means no such row.
        for (qsizetype i = 0, old = 0; i < _groups.size(); ++i, ++old) {
            if (old == removed)
                ++old;
            if (i == inserted) {
                --old;
                continue;
            }
            if (!sameIntakes(_groups[i], before[old]))
                _list->rebuildRow(int(i));
        }
    };
    if (!fresh && _groups.size() == before.size() && sameDays()) {
        rebuildChanged(-1, -1);
    } else if (const qsizetype gone = fresh ? -1 : extraDay(before, _groups); gone >= 0) {
        _list->removeRow(int(gone));
        rebuildChanged(gone, -1);
    } else if (const qsizetype added = fresh ? -1 : extraDay(_groups, before); added >= 0) {
        _list->insertRow(int(added));
        rebuildChanged(-1, added);
    } else {
        // Reached when several days differ, or when one is replaced: moving the sole intake of day
        // 3 to an empty day 4 keeps the count but changes the days.
        _list->resetRows(int(_groups.size()));
    }
    _list->buildVisibleRows();
}

// Builds the card of one group from scratch; a changed day gets a new card instead of having its
// labels updated.
QWidget *WaterHistoryPage::dayCard(int index, QWidget *parent)
{
    // The reference is good only while the card is built, as the next patchRows replaces _groups.
    // The handlers below therefore capture each intake by value.
    const WaterDayGroup &group = _groups[index];
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *header = new QHBoxLayout;
    auto *date =
        appBoldText(DateFormatter::format(group.date.toLocal(), AppDateFormatStyle::weekdayLong), TypeRole::titleSmall);
    date->setObjectName(u"waterDayDate"_s);
    header->addWidget(date, 1);
    auto *total = appBoldText(amountText(group.totalMl()), TypeRole::titleSmall);
    total->setObjectName(u"waterDayTotal"_s);
    total->setWordWrap(false);
    // The label has no parent widget yet, so the colour scheme is read through the widget the card
    // will belong to.
    total->setColor(schemeOf(parent).primary);
    header->addWidget(total);
    column->addLayout(header);
    column->addWidget(new Divider);

    const QPointer<WaterHistoryPage> self(this);
    for (const WaterIntake &intake : group.intakes) {
        auto *row = new QWidget;
        row->setObjectName(u"waterHistoryTile"_s);
        row->setProperty("intakeId", intake.id);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 4, 0, 4);
        line->setSpacing(12);
        line->addWidget(new RoundBadge, 0, Qt::AlignVCenter);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        auto *amount = appBoldText(amountText(intake.amountMl), TypeRole::bodyLarge);
        amount->setObjectName(u"waterTileAmount"_s);
        texts->addWidget(amount);
        auto *time = new AppText(TimeFormatter::formatClock(intake.consumedAt.toLocal()), TypeRole::bodySmall);
        time->setMuted(true);
        texts->addWidget(time);
        line->addLayout(texts, 1);
        auto *menuButton = new AppIconButton(u"more_vert_rounded"_s, u"گزینه‌ها"_s);
        menuButton->setObjectName(u"waterTileMenu"_s);
        const QPointer<AppIconButton> button(menuButton);
        // The card can be rebuilt, or the page closed, independently of this handler, so both are
        // held weakly and tested before use.
        menuButton->setOnTap([self, button, intake] {
            if (!self || !button)
                return;
            // Owned by the button and also deleted on close, so it goes away whether it is
            // dismissed or its card is rebuilt while it is open.
            auto *menu = new QMenu(button);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            const AppColorScheme &colours = schemeOf(button);
            QAction *edit = menu->addAction(AppIcons::icon(u"edit_rounded"_s, colours.onSurface, 20), u"ویرایش"_s);
            QAction *remove = menu->addAction(AppIcons::icon(u"delete_outline_rounded"_s, colours.error, 20), u"حذف"_s);
            QObject::connect(edit, &QAction::triggered, self, [self, intake] {
                if (self)
                    spawnReported(self->editIntake(intake));
            });
            QObject::connect(remove, &QAction::triggered, self, [self, intake] {
                if (self)
                    spawnReported(self->deleteIntake(intake));
            });
            // popup returns at once, which is why the menu lives on the heap. It opens at the
            // button's lower left corner.
            menu->popup(button->mapToGlobal(QPoint(0, button->height())));
        });
        line->addWidget(menuButton, 0, Qt::AlignVCenter);
        column->addWidget(row);
    }
    auto *card = new AppCard(content, parent);
    card->setObjectName(u"waterDayCard"_s);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(14);
    return card;
}

// The intake is taken by value because the coroutine needs it after the sheet closes, when the
// card that supplied it may be gone.
QCoro::Task<void> WaterHistoryPage::editIntake(WaterIntake intake)
{
    const QPointer<WaterHistoryPage> self(this);
    const DateTime now = _clock ? _clock->now() : DateTime::now();
    const std::optional<WaterEntryDraft> draft = co_await WaterEntrySheet::show(this, intake, now);
    // The page may have been destroyed while the sheet was open, so self is tested first and
    // members are reached through it. No draft means nothing is sent.
    if (!self || !draft || !self->_water)
        co_return;
    // The id and source stay those of the original intake; the draft supplies just the amount and
    // the time.
    self->_water->add(WaterIntakeUpdated{intake.id, draft->amountMl, draft->consumedAt, intake.source});
}

// Asks before anything is sent and, like editIntake, tests the page again after the wait. The card
// stays until the machine reports a history without the intake.
QCoro::Task<void> WaterHistoryPage::deleteIntake(WaterIntake intake)
{
    const QPointer<WaterHistoryPage> self(this);
    const bool confirmed = co_await ConfirmationDialog::show(
        this, u"حذف ثبت آب؟"_s, u"این رکورد از تاریخچه حذف می‌شود."_s, u"حذف"_s);
    if (!self || !confirmed || !self->_water)
        co_return;
    self->_water->add(WaterIntakeDeleted{intake});
}

void WaterHistoryPage::feedback(const WaterMachineState &state)
{
    if (!body_records_frame::takeNewMessage(_lastMessage, state.message, this))
        return;
    AppFeedback::dismiss();
    // Dereferenced without a test, so takeNewMessage must return true only when the state has a
    // message.
    const QString &message = *state.message;
    SnackBarRequest request;
    request.text = message;
    request.duration = std::chrono::milliseconds(2200);
    // Both the kept entry and one of the two texts are needed: after an edit the entry might still
    // be there, but the message would not be about it. The button reads as undo after a deletion
    // and as retry after a failed restore, and both send the same event.
    if (state.undoableDeletedWaterEntry && (message == deletedMessage || message == restoreFailedMessage)) {
        request.actionLabel = message == deletedMessage ? u"بازگردانی"_s : u"تلاش دوباره"_s;
        const QPointer<WaterHistoryPage> self(this);
        // The snack bar can outlast the page, so the action holds it weakly.
        request.onAction = [self] {
            if (self && self->_water)
                self->_water->add(WaterIntakeDeleteUndoRequested{});
        };
    }
    AppFeedbackMessenger::of(this).showSnackBar(request);
}

} // namespace vevuvi
