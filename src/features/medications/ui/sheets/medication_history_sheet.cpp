/*
 * Builds two sheet bodies, one listing logged doses and one listing archived medications, and runs
 * the delete and restore actions started from their rows. Each sheet edits its own list and leaves
 * the real work to callbacks that report success as a bool. An action records the id it works on,
 * redraws so the buttons lock, awaits the callback, then clears the id, drops the entry on success
 * and redraws again. The dose list draws through a scroll area that builds widgets just for the
 * rows in view, while the archive builds a widget for each plan. Because a sheet can be destroyed
 * during an await, the coroutines hold a QPointer to it and check that before touching members
 * again.
 */
#include "features/medications/ui/sheets/medication_history_sheet.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/spawn.h"
#include "features/medications/presentation/medication_ui_labels.h"
#include "features/medications/ui/medication_plan_card.h"
#include "features/medications/ui/sheets/medication_sheet_parts.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace sheets = medication_sheets;

namespace {

// Handed to the row list as fixed sizes, so a row's content has to fit 76 pixels. With the
// spacing, rows start 84 pixels apart.
constexpr int rowHeight = 76;
constexpr int rowSpacing = 8;

// A ring drawn while a row's action runs.
class BusyRing final : public QWidget {
public:
    BusyRing(int extent, QWidget *parent) : QWidget(parent) { setFixedSize(extent, extent); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(AppTheme::of(this).colorScheme.primary, 2.4, Qt::SolidLine, Qt::RoundCap));
        // The 4 pixel inset keeps the 2.4 wide stroke, half of which falls outside the arc's path,
        // within the widget.
        const QRectF box = QRectF(rect()).adjusted(4, 4, -4, -4);
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // The arc starts at the top and sweeps 270 degrees, leaving the upper right quarter open.
        painter.drawArc(box, 90 * 16, 270 * 16);
    }
};

QWidget *card(QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(u"medication-sheet-row"_s);
    // A plain QWidget paints its style sheet background only with this attribute set.
    box->setAttribute(Qt::WA_StyledBackground);
    const AppColorScheme &scheme = AppTheme::of(parent).colorScheme;
    // The selector names the object so that the border and background stay on the card and are not
    // inherited by the labels and buttons inside it.
    box->setStyleSheet(u"#medication-sheet-row { background: %1; border: 1px solid %2; border-radius: 14px; }"_s.arg(
        scheme.surface.name(), scheme.outlineVariant.name()));
    return box;
}

// Joins dose, strength and status with a middle dot. An empty strength is left out, so the line
// has two or three pieces and no doubled separator.
QString historyLine(const MedicationDoseLog &log)
{
    QStringList parts{MedicationUiLabels::dose(log.doseAmount, log.doseUnit)};
    const QString strength = MedicationUiLabels::strength(log.strengthValue, log.strengthUnit);
    if (!strength.isEmpty())
        parts << strength;
    // Any status other than taken reads as not taken. buildRow picks its icon by the same split,
    // so a new status would need both places changed.
    parts << (log.status == MedicationDoseStatus::taken ? u"مصرف شد"_s : u"مصرف نشد"_s);
    return parts.join(u" · "_s);
}

QString whenLine(const MedicationDoseLog &log)
{
    // Converted once, so the day and the time of day both come from the same local moment.
    const DateTime at = log.effectiveAt().toLocal();
    QString line =
        DateFormatter::format(at, AppDateFormatStyle::compact) + u" · "_s + MedicationUiLabels::timeOfDay(at);
    if (log.kind == MedicationDoseLogKind::asNeeded)
        line += u" · در صورت نیاز"_s;
    return line;
}

// Gives the overlay host's height, or the fallback when there is no host or it has no height yet.
// The cast is there because the widget arrives const from sizeHint.
int hostHeight(const QWidget *widget, int fallback)
{
    if (OverlayHost *host = OverlayHost::of(const_cast<QWidget *>(widget)))
        if (host->height() > 0)
            return host->height();
    return fallback;
}

} // namespace

// The builder must return a new widget parented to the given viewport, since rows are placed by
// hand and later deleted here. Row height plus spacing must be above zero, as layoutRows divides
// by the sum.
MedicationVisibleRows::MedicationVisibleRows(int rowHeight, int spacing, RowBuilder builder, QWidget *parent)
    : QAbstractScrollArea(parent), _rowHeight(rowHeight), _spacing(spacing), _builder(std::move(builder))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(rowHeight / 2);
}

void MedicationVisibleRows::setCount(int count)
{
    // Set before the layout, which may ask the builder for any index below the new count. Existing
    // rows are all discarded, even when the count is unchanged, because their data may differ.
    _count = count;
    layoutRows(true);
}

void MedicationVisibleRows::rebuild()
{
    layoutRows(true);
}

void MedicationVisibleRows::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Rows still in view keep their widgets and just take the new width; a taller view builds the
    // rows it uncovers.
    layoutRows(false);
}

void MedicationVisibleRows::scrollContentsBy(int, int)
{
    // Moves the row widgets themselves in place of the base class's scrolling, so the offsets are
    // ignored and the position is read from the scroll bar.
    layoutRows(false);
}

// Brings the row widgets in line with the scroll position; fresh also replaces those already
// built. Example with 10 rows of 76 and spacing 8: the pitch is 84 and the total 832, so a view of
// 320 scrolls from 0 to 512. At position 100, rows 1 to 5 are built and row 1 sits at y = -16.
void MedicationVisibleRows::layoutRows(bool fresh)
{
    const int pitch = _rowHeight + _spacing;
    // The last row has no spacing after it, so one pitch too many is trimmed by the spacing. An
    // empty list has height 0 rather than a negative one.
    const int total = _count > 0 ? _count * pitch - _spacing : 0;
    const int viewHeight = viewport()->height();
    QScrollBar *bar = verticalScrollBar();
    // Must come before the value is read: a shorter list can clamp the position here. That clamp
    // re-enters this method through scrollContentsBy without fresh, and the outer call then still
    // replaces the rows.
    bar->setRange(0, std::max(0, total - viewHeight));
    bar->setPageStep(viewHeight);
    const int top = bar->value();
    const int first = std::max(0, top / pitch);
    // With no rows this is -1, so the loop below removes whatever is left and the second loop
    // builds nothing.
    const int last = std::min(_count - 1, (top + viewHeight) / pitch);
    // Rows out of view, or all of them when the data changed, go.
    for (auto it = _rows.begin(); it != _rows.end();) {
        if (fresh || it.key() < first || it.key() > last) {
            it.value()->hide();
            it.value()->setParent(nullptr);
            // Deleted later because this can run inside a click on one of the row's own buttons.
            it.value()->deleteLater();
            it = _rows.erase(it);
        } else {
            ++it;
        }
    }
    const int width = viewport()->width();
    for (int i = first; i <= last; ++i) {
        QWidget *row = _rows.value(i);
        if (!row) {
            row = _builder(i, viewport());
            _rows.insert(i, row);
            // No layout manages these rows, and a child added to a parent that is already visible
            // stays hidden until shown.
            row->show();
        }
        row->setGeometry(0, i * pitch - top, width, _rowHeight);
    }
}

// The list must be added to the stack before the empty page: refresh and showsEmptyState rely on
// index 0 being the list and 1 the empty page. The row builder reads _logs, which is filled before
// the list exists, and refresh comes last because it needs both pages.
MedicationHistorySheet::MedicationHistorySheet(QList<MedicationDoseLog> logs, MedicationDeleteLog onDelete,
                                               QWidget *parent)
    : QWidget(parent), _logs(std::move(logs)), _onDelete(std::move(onDelete))
{
    setObjectName(u"medication-history-sheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 0, 4, 4);
    column->setSpacing(10);
    column->addWidget(sheets::text(u"ثبت‌های ۹۰ روز اخیر"_s, TypeRole::bodySmall, this, true));
    _body = new QStackedWidget(this);
    _list = new MedicationVisibleRows(
        rowHeight, rowSpacing, [this](int index, QWidget *parent) { return buildRow(index, parent); }, _body);
    _body->addWidget(_list);
    auto *empty = new QWidget(_body);
    auto *emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch(1);
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    emptyColumn->addWidget(
        sheets::iconBadge(u"event_note_rounded"_s, sheets::withAlpha(scheme.primary, 0.12), scheme.primary, 56, empty),
        0, Qt::AlignHCenter);
    AppText *title = sheets::boldText(u"هنوز مصرفی ثبت نشده"_s, TypeRole::titleSmall, empty);
    title->setAlignment(Qt::AlignHCenter);
    emptyColumn->addWidget(title);
    AppText *line =
        sheets::text(u"وقتی وضعیت یک نوبت را ثبت کنی، اینجا دیده می‌شود."_s,
                     TypeRole::bodySmall, empty, true);
    line->setAlignment(Qt::AlignHCenter);
    emptyColumn->addWidget(line);
    emptyColumn->addStretch(1);
    _body->addWidget(empty);
    column->addWidget(_body, 1);
    refresh();
}

// The height is taken on each showing. With the fallback of 844, 84% is 708 after rounding down,
// giving 558; a host of 400 would give 186, so the floor of 240 applies.
void MedicationHistorySheet::showEvent(QShowEvent *event)
{
    // The list fills 84% of the window, less the sheet's title and subtitle.
    _body->setMinimumHeight(std::max(240, int(std::floor(hostHeight(this, 844) * 0.84)) - 150));
    QWidget::showEvent(event);
}

// With the fallback of 844 the height is 708 - 120 = 588. A host of 400 would give 216 and is
// raised to 280.
QSize MedicationHistorySheet::sizeHint() const
{
    // 84% of the window, less the sheet's title.
    return {560, std::max(280, int(std::floor(hostHeight(this, 844) * 0.84)) - 120)};
}

bool MedicationHistorySheet::showsEmptyState() const
{
    return _body->currentIndex() == 1;
}

QWidget *MedicationHistorySheet::buildRow(int index, QWidget *parent)
{
    const MedicationDoseLog &log = _logs.at(index);
    // An empty optional never equals an id, so no row counts as deleting while nothing runs.
    const bool deleting = _deleting == log.id;
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    QWidget *row = card(parent);
    row->setProperty("logId", log.id);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(12, 8, 6, 8);
    line->setSpacing(10);
    if (deleting) {
        line->addWidget(new BusyRing(40, row), 0, Qt::AlignVCenter);
    } else if (log.status == MedicationDoseStatus::taken) {
        line->addWidget(sheets::iconBadge(u"check_circle_rounded"_s, sheets::withAlpha(scheme.primary, 0.14),
                                          scheme.primary, 40, row),
                        0, Qt::AlignVCenter);
    } else {
        const QColor muted = scheme.onSurfaceVariant.value_or(scheme.onSurface);
        line->addWidget(sheets::iconBadge(u"remove_rounded"_s, sheets::withAlpha(muted, 0.10), muted, 40, row), 0,
                        Qt::AlignVCenter);
    }
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    AppText *name = sheets::boldText(log.medicationName, TypeRole::bodyMedium, row);
    name->setMaxLines(1);
    texts->addWidget(name);
    AppText *what = sheets::text(historyLine(log), TypeRole::bodySmall, row, true);
    what->setMaxLines(1);
    texts->addWidget(what);
    AppText *when = sheets::text(whenLine(log), TypeRole::bodySmall, row, true);
    when->setMaxLines(1);
    texts->addWidget(when);
    line->addLayout(texts, 1);
    // The log is captured by value, since the row may outlive its entry in _logs or the list may
    // shift under its index.
    auto *remove = new AppIconButton(
        u"delete_outline_rounded"_s, u"حذف این ثبت"_s, [this, log] { spawnBestEffort(confirmDelete(log)); }, row);
    // Tests whether any deletion runs, not just this row's, so every delete button locks until it
    // ends.
    remove->setEnabled(!_deleting);
    line->addWidget(remove, 0, Qt::AlignVCenter);
    if (deleting) {
        auto *fade = new QGraphicsOpacityEffect;
        fade->setOpacity(0.55);
        // The row takes ownership of the effect.
        row->setGraphicsEffect(fade);
    }
    return row;
}

void MedicationHistorySheet::refresh()
{
    _body->setCurrentIndex(_logs.isEmpty() ? 1 : 0);
    // Called even when the number of logs is the same, as this is what redraws the ring, the fade
    // and the locked buttons.
    _list->setCount(int(_logs.size()));
}

// The log is a by-value parameter, kept in the coroutine's frame, so it survives the removal of
// the row whose button started this.
QCoro::Task<void> MedicationHistorySheet::confirmDelete(MedicationDoseLog log)
{
    if (_deleting)
        co_return;
    QPointer<MedicationHistorySheet> self(this);
    const bool confirmed = co_await showAppDeleteConfirmation(
        this, u"این ثبت حذف شود؟"_s, u"فقط همین مورد از سابقه حذف می‌شود."_s, u"حذف ثبت"_s);
    // The sheet may have been closed while the question was open, so self is tested before any
    // member is used.
    if (!self || !confirmed)
        co_return;
    QCoro::Task<void> deleting = deleteLog(std::move(log));
    co_await std::move(deleting);
}

// Checks _deleting again because confirmDelete does not set it while its question is open, and
// this can also be called directly. Without a callback nothing happens.
QCoro::Task<void> MedicationHistorySheet::deleteLog(MedicationDoseLog log)
{
    if (_deleting || !_onDelete)
        co_return;
    QPointer<MedicationHistorySheet> self(this);
    // Copied before the log is moved into the callback, as the id is needed afterwards to find the
    // entry.
    const QString id = log.id;
    _deleting = id;
    refresh();
    bool deleted = false;
    try {
        QCoro::Task<bool> deleting = _onDelete(std::move(log));
        deleted = co_await std::move(deleting);
    } catch (...) {
        // An exception counts as not deleted: the entry stays and its button works again after the
        // refresh.
        deleted = false;
    }
    if (!self)
        co_return;
    // Cleared whatever the outcome; left set, it would block every later deletion in this sheet.
    _deleting.reset();
    if (deleted)
        _logs.removeIf([&](const MedicationDoseLog &l) { return l.id == id; });
    refresh();
}

QCoro::Task<void> MedicationHistorySheet::show(QWidget *context, QList<MedicationDoseLog> logs,
                                               MedicationDeleteLog onDelete)
{
    // The lambda is not mutable, so its captures are const and each sheet it builds gets its own
    // copies.
    std::function<QWidget *()> builder = [logs = std::move(logs), onDelete = std::move(onDelete)] {
        return new MedicationHistorySheet(logs, onDelete);
    };
    QCoro::Task<std::any> shown = BottomSheetContainer::showAny(context, u"سابقه مصرف"_s, std::move(builder));
    co_await std::move(shown);
}

MedicationArchiveSheet::MedicationArchiveSheet(QList<MedicationPlan> plans, MedicationPlanAction onRestore,
                                               MedicationPlanAction onDelete, QWidget *parent)
    : QWidget(parent), _plans(std::move(plans)), _onRestore(std::move(onRestore)), _onDelete(std::move(onDelete))
{
    setObjectName(u"medication-archive-sheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 0, 4, 4);
    column->setSpacing(10);
    column->addWidget(
        sheets::text(u"اطلاعات و سابقه حفظ شده‌اند."_s, TypeRole::bodySmall, this, true));
    refresh();
}

// Rebuilds all rows from _plans and the two ids. It runs at the start and end of each action, so
// the widgets carry no state that has to be kept.
void MedicationArchiveSheet::refresh()
{
    // The cast holds because the constructor installs a QVBoxLayout before its first refresh.
    auto *column = static_cast<QVBoxLayout *>(layout());
    if (_rows) {
        // Out of the tree at once; deleted later, as a button of it may be running its action.
        _rows->hide();
        _rows->setParent(nullptr);
        _rows->deleteLater();
    }
    _rows = new QWidget(this);
    auto *rows = new QVBoxLayout(_rows);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    // Either action locks the buttons of all rows, so restore and delete never overlap within the
    // sheet.
    const bool busy = _restoring || _deleting;
    if (_plans.isEmpty()) {
        AppText *empty =
            sheets::text(u"داروی آرشیوشده‌ای نداری."_s, TypeRole::bodyMedium, _rows, true);
        empty->setAlignment(Qt::AlignHCenter);
        rows->addSpacing(24);
        rows->addWidget(empty);
        rows->addSpacing(24);
    }
    for (const MedicationPlan &plan : _plans) {
        const QString id = plan.medication.id;
        QWidget *row = card(_rows);
        row->setProperty("medicationId", id);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(12, 10, 8, 10);
        line->setSpacing(10);
        line->addWidget(sheets::iconBadge(medicationFormIcon(plan.medication.form),
                                          sheets::withAlpha(scheme.primary, 0.12), scheme.primary, 40, row),
                        0, Qt::AlignVCenter);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        AppText *name = sheets::boldText(plan.medication.name, TypeRole::bodyMedium, row);
        name->setMaxLines(1);
        texts->addWidget(name);
        AppText *schedule = sheets::text(MedicationUiLabels::schedule(plan.schedule), TypeRole::bodySmall, row, true);
        schedule->setMaxLines(2);
        texts->addWidget(schedule);
        line->addLayout(texts, 1);
        auto *restoreButton = new AppButton(
            AppButtonVariant::primary, u"برگرداندن"_s, [this, plan] { spawnBestEffort(restore(plan)); }, row);
        restoreButton->setObjectName(u"archive-restore"_s);
        makeTonal(restoreButton);
        restoreButton->setFullWidth(false);
        // Only the row being restored shows the loading state; the others are merely disabled.
        restoreButton->setLoading(_restoring == id);
        restoreButton->setEnabled(!busy);
        line->addWidget(restoreButton, 0, Qt::AlignVCenter);
        // The ring takes the place of the delete button in the row being deleted.
        if (_deleting == id) {
            line->addWidget(new BusyRing(36, row), 0, Qt::AlignVCenter);
        } else {
            auto *remove = new AppIconButton(
                u"delete_rounded"_s, u"حذف دارو"_s, [this, plan] { spawnBestEffort(confirmDelete(plan)); }, row);
            remove->setObjectName(u"archive-delete"_s);
            remove->setColor(scheme.error);
            remove->setEnabled(!busy);
            line->addWidget(remove, 0, Qt::AlignVCenter);
        }
        rows->addWidget(row);
    }
    // The old container has left the layout by now, so the new one lands in the same place, under
    // the subtitle.
    column->addWidget(_rows);
}

QCoro::Task<void> MedicationArchiveSheet::restore(MedicationPlan plan)
{
    if (_restoring || _deleting || !_onRestore)
        co_return;
    QPointer<MedicationArchiveSheet> self(this);
    const QString id = plan.medication.id;
    _restoring = id;
    // Runs within the click on the restore button, whose row is replaced here. The plan and id
    // live in this coroutine, not in that row.
    refresh();
    bool restored = false;
    try {
        QCoro::Task<bool> restoring = _onRestore(std::move(plan));
        restored = co_await std::move(restoring);
    } catch (...) {
        restored = false;
    }
    if (!self)
        co_return;
    _restoring.reset();
    // Matched by medication id, as the plan itself was moved into the callback. On failure the
    // plan stays and can be tried again.
    if (restored)
        _plans.removeIf([&](const MedicationPlan &p) { return p.medication.id == id; });
    refresh();
}

// Nothing is marked as busy while the question is open; deletePlan makes its own check before it
// starts.
QCoro::Task<void> MedicationArchiveSheet::confirmDelete(MedicationPlan plan)
{
    if (_restoring || _deleting)
        co_return;
    QPointer<MedicationArchiveSheet> self(this);
    QCoro::Task<bool> asking = showAppDeleteConfirmation(
        this, u"حذف %1؟"_s.arg(plan.medication.name),
        u"دارو و تمام سابقه و یادآوری‌های مربوط به آن برای همیشه حذف می‌شوند."_s,
        u"حذف دارو"_s);
    const bool confirmed = co_await std::move(asking);
    if (!self || !confirmed)
        co_return;
    QCoro::Task<void> deleting = deletePlan(std::move(plan));
    co_await std::move(deleting);
}

// Works like restore, but marks _deleting, which shows the ring in the row. A false result or an
// exception leaves the plan listed.
QCoro::Task<void> MedicationArchiveSheet::deletePlan(MedicationPlan plan)
{
    if (_restoring || _deleting || !_onDelete)
        co_return;
    QPointer<MedicationArchiveSheet> self(this);
    const QString id = plan.medication.id;
    _deleting = id;
    refresh();
    bool deleted = false;
    try {
        QCoro::Task<bool> deleting = _onDelete(std::move(plan));
        deleted = co_await std::move(deleting);
    } catch (...) {
        deleted = false;
    }
    if (!self)
        co_return;
    _deleting.reset();
    if (deleted)
        _plans.removeIf([&](const MedicationPlan &p) { return p.medication.id == id; });
    refresh();
}

// Takes onDelete before onRestore, while the constructor takes them the other way round. Both have
// the same type, so the compiler would not notice a swap.
QCoro::Task<void> MedicationArchiveSheet::show(QWidget *context, MedicationPlanAction onDelete,
                                               MedicationPlanAction onRestore, QList<MedicationPlan> plans)
{
    std::function<QWidget *()> builder = [plans = std::move(plans), onRestore = std::move(onRestore),
                                          onDelete = std::move(onDelete)] {
        return new MedicationArchiveSheet(plans, onRestore, onDelete);
    };
    QCoro::Task<std::any> shown = BottomSheetContainer::showAny(context, u"داروهای آرشیوشده"_s, std::move(builder));
    co_await std::move(shown);
}

} // namespace vevuvi
