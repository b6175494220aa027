/*
 * Shows the stored sync conflicts in a bottom sheet, one card per record, and carries out the
 * user's choice between the two copies. The store's watch drives the display: each delivery
 * rebuilds the whole list and switches between the loading, empty and list views. The card buttons
 * start static coroutines that hold the sheet through a QPointer and the conflict by value, since
 * the sheet can be closed or deleted while they wait. Taking the server's copy asks for
 * confirmation first; keeping the local one does not.
 */
#include "core/sync/ui/sync_conflict_sheet.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/errors/core_error.h"
#include "core/shared/spawn.h"
#include "core/sync/sync_conflict_service.h"
#include "core/sync/sync_conflict_store.h"
#include "core/sync/sync_manager.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

const QString titleText = u"تعارض‌های همگام‌سازی"_s;
const QString explanationText =
    u"تارنل هیچ تغییری را بی‌صدا جایگزین نمی‌کند. برای هر مورد مشخص کن نسخهٔ این دستگاه حفظ شود یا نسخهٔ سرور."_s;
const QString emptyText = u"تعارضی برای بررسی وجود ندارد."_s;
const QString recordedAtPrefix = u"ثبت‌شده در "_s;
const QString remoteDeletedNote =
    u"نسخهٔ سرور حذف شده است؛ انتخاب نسخهٔ سرور، این مورد را از دستگاه نیز حذف می‌کند."_s;
const QString serverVersionLabel = u"نسخهٔ سرور"_s;
const QString thisDeviceLabel = u"نسخهٔ این دستگاه"_s;
const QString keptText = u"نسخهٔ این دستگاه برای همگام‌سازی دوباره ثبت شد."_s;
const QString keepFailedText = u"ثبت دوبارهٔ نسخهٔ محلی ممکن نشد."_s;
const QString confirmTitle = u"استفاده از نسخهٔ سرور؟"_s;
const QString confirmDeletedText =
    u"نسخهٔ محلی این مورد حذف می‌شود. این انتخاب را فقط در صورتی انجام بده که حذف روی سرور درست است."_s;
const QString confirmReplacedText =
    u"تغییر محلی این مورد با نسخهٔ فعلی سرور جایگزین می‌شود."_s;
const QString cancelLabel = u"انصراف"_s;
const QString confirmLabel = u"تأیید"_s;
const QString acceptedText = u"نسخهٔ سرور اعمال شد."_s;
const QString acceptFailedText = u"اعمال نسخهٔ سرور ممکن نشد."_s;

// Only paints the grip and handles no mouse input itself; dragging is switched on for the
// surrounding frame in show().
class DragHandle final : public QWidget {
public:
    explicit DragHandle(QWidget *parent) : QWidget(parent)
    {
        setObjectName(u"syncConflictHandle"_s);
        setFixedSize(36, 4);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColorScheme &c = AppTheme::of(this).colorScheme;
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(c.onSurfaceVariant.value_or(c.onSurface), 0.4));
        // The radius is half of the fixed height of 4, so the ends are fully round.
        painter.drawRoundedRect(QRectF(rect()), 2, 2);
    }
};

class Divider final : public QWidget {
public:
    explicit Divider(QWidget *parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The colour is looked up at each paint, so a new theme shows at the next repaint.
        QPainter(this).fillRect(rect(), AppTheme::of(this).colorScheme.outlineVariant);
    }
};

// The sheet's surface: the top corners rounded, dragged down to dismiss.
QRect sheetBounds(const QRect &area)
{
    // The width is capped and the rest is split evenly on both sides: an area 200 pixels wider
    // than the cap leaves 100 on the left.
    const int width = std::min(area.width(), SyncConflictSheet::maxWidth);
    const int height = int(std::floor(area.height() * SyncConflictSheet::heightFactor));
    // QRect::bottom() is the last row inside the area, hence the + 1. For an area from y 0 with
    // height 1000 it is 999, so a sheet of height h starts at 1000 - h and ends flush with the
    // lower edge.
    return {area.x() + (area.width() - width) / 2, area.bottom() + 1 - height, width, height};
}

} // namespace

SyncConflictSheet::SyncConflictSheet(std::shared_ptr<SyncManager> manager, std::shared_ptr<SyncConflictService> service,
                                     std::shared_ptr<SyncConflictStore> store, QWidget *parent)
    : QWidget(parent), _manager(std::move(manager)), _service(std::move(service)), _store(std::move(store))
{
    // The members are checked because the parameters have already been moved from.
    requireNonNull(_manager, u"manager"_s);
    requireNonNull(_service, u"service"_s);
    requireNonNull(_store, u"store"_s);
    setObjectName(u"syncConflictSheet"_s);
    setAccessibleName(titleText);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(10);
    column->addWidget(new DragHandle(this), 0, Qt::AlignHCenter);

    auto *header = new QWidget(this);
    auto *headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(20, 14, 20, 14);
    headerLayout->setSpacing(6);
    auto *title = new AppText(titleText, TypeRole::titleLarge, header);
    title->setObjectName(u"syncConflictTitle"_s);
    headerLayout->addWidget(title);
    auto *explanation = new AppText(explanationText, TypeRole::bodyMedium, header);
    explanation->setObjectName(u"syncConflictExplanation"_s);
    explanation->setMuted(true);
    headerLayout->addWidget(explanation);
    column->addWidget(header);
    column->addWidget(new Divider(this));

    // The only one of the three views visible at first; it stays until the watch delivers its
    // first list, so an unread store is not mistaken for an empty one.
    _loading = new LoadingState(std::nullopt, LoadingStateType::spinner, 4, this);
    column->addWidget(_loading, 1);

    _empty = new AppText(emptyText, TypeRole::bodyLarge, this);
    _empty->setObjectName(u"syncConflictEmpty"_s);
    _empty->setMuted(true);
    _empty->setAlignment(Qt::AlignHCenter);
    auto *emptyBox = new QWidget(this);
    emptyBox->setObjectName(u"syncConflictEmptyBox"_s);
    auto *emptyLayout = new QVBoxLayout(emptyBox);
    emptyLayout->setContentsMargins(24, 24, 24, 24);
    emptyLayout->addStretch(1);
    // This makes emptyBox the parent of the text. showConflicts shows and hides the box through
    // that parent, so the text must remain its direct child.
    emptyLayout->addWidget(_empty);
    emptyLayout->addStretch(1);
    column->addWidget(emptyBox, 1);
    emptyBox->hide();

    _scroll = new QScrollArea(this);
    _scroll->setObjectName(u"syncConflictList"_s);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->viewport()->setAutoFillBackground(false);
    // Created without a parent, because setWidget below hands it to the scroll area.
    _listBody = new QWidget;
    _listBody->setAutoFillBackground(false);
    _listLayout = new QVBoxLayout(_listBody);
    _listLayout->setContentsMargins(16, 14, 16, 20);
    _listLayout->setSpacing(10);
    // This stretch is the permanent last item. It keeps a short list at the top, and showConflicts
    // relies on it when it clears and refills the layout.
    _listLayout->addStretch(1);
    _scroll->setWidget(_listBody);
    column->addWidget(_scroll, 1);
    _scroll->hide();

    const QPointer<SyncConflictSheet> self(this);
    // Set up last, since showConflicts touches the views built above. The QPointer turns a
    // delivery after the sheet's destruction into a no-op.
    _watch = _store->watch([self](const QList<StoredSyncConflict> &conflicts) {
        if (self)
            self->showConflicts(conflicts);
    });
}

SyncConflictSheet::~SyncConflictSheet() = default;

QSize SyncConflictSheet::sizeHint() const
{
    return {maxWidth, 600};
}

// Related entity types share one title, so a task and a task_block carry the same heading. A type
// outside the groups is shown by its own name with spaces for underscores: "some_type" becomes
// "some type".
QString SyncConflictSheet::entityTitle(const QString &entityType)
{
    struct Group {
        QString title;
        QStringList types;
    };
    // Built on the first call and reused by later ones.
    static const QList<Group> groups{
        {u"وظیفه"_s, {u"task"_s, u"task_version"_s, u"task_block"_s}},
        {u"عادت"_s, {u"habit"_s, u"habit_completion"_s}},
        {u"هدف"_s, {u"goal"_s, u"goal_revision"_s, u"milestone"_s}},
        {u"یادداشت"_s, {u"note"_s}},
        {u"رویداد تقویم"_s, {u"calendar_event"_s}},
        {u"تمرکز"_s, {u"focus_session"_s, u"focus_preset"_s}},
        {u"انرژی و خواب"_s, {u"morning_check_in"_s, u"sleep_record"_s, u"energy_profile"_s}},
        {u"آب"_s, {u"water_intake"_s}},
        {u"وزن"_s, {u"weight_entry"_s}},
        {u"سفر"_s,
         {u"travel_trip"_s, u"travel_checklist_item"_s, u"travel_itinerary_item"_s, u"travel_expense"_s,
          u"travel_reservation"_s}},
        {u"بودجه"_s,
         {u"budget_account"_s, u"budget_category"_s, u"budget_transaction"_s, u"monthly_budget"_s,
          u"category_budget_limit"_s, u"budget_commitment"_s, u"budget_financial_goal"_s}},
        {u"کتاب"_s, {u"book"_s, u"book_reading_progress"_s, u"book_reading_goal"_s}},
    };
    for (const Group &group : groups) {
        if (group.types.contains(entityType))
            return group.title;
    }
    QString title = entityType;
    title.replace(u'_', u' ');
    return title;
}

QList<QWidget *> SyncConflictSheet::cards() const
{
    QList<QWidget *> out;
    for (int i = 0; i < _listLayout->count(); ++i) {
        // The trailing stretch has no widget and is left out, so the result holds just the cards,
        // in display order.
        if (QWidget *card = _listLayout->itemAt(i)->widget())
            out.append(card);
    }
    return out;
}

void SyncConflictSheet::showConflicts(const QList<StoredSyncConflict> &conflicts)
{
    _conflicts = conflicts;
    // Takes the first item until only the trailing stretch is left.
    while (_listLayout->count() > 1) {
        QLayoutItem *item = _listLayout->takeAt(0);
        // Deletion waits for the event loop, so a card is not destroyed while the click handler of
        // one of its buttons may still be running.
        if (QWidget *card = item->widget())
            card->deleteLater();
        // takeAt passes ownership of the layout item to the caller; deleting the item does not
        // delete its widget.
        delete item;
    }
    // Each card goes directly before the stretch, which keeps the order of the list. With two
    // cards present the count is 3, so the third card is inserted at index 2.
    for (const StoredSyncConflict &conflict : conflicts)
        _listLayout->insertWidget(_listLayout->count() - 1, buildCard(conflict));
    _loading->hide();
    // Toggles the box around the text, not the text alone, so that the box gives up its share of
    // the height when the list is shown.
    _empty->parentWidget()->setVisible(conflicts.isEmpty());
    _scroll->setVisible(!conflicts.isEmpty());
}

// Returns a card without a parent; the list layout adopts it on insertion. The card is not updated
// later, since a change in the store leads to new cards.
QWidget *SyncConflictSheet::buildCard(const StoredSyncConflict &conflict)
{
    const AppColorScheme &c = AppTheme::of(this).colorScheme;
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    auto *heading = new QHBoxLayout;
    heading->setSpacing(8);
    auto *icon = new AppIconView(u"compare_arrows_rounded"_s, 20, body);
    icon->setColor(c.primary);
    heading->addWidget(icon, 0, Qt::AlignVCenter);
    auto *title = new AppText(entityTitle(conflict.entityType), TypeRole::titleMedium, body);
    title->setObjectName(u"syncConflictCardTitle"_s);
    heading->addWidget(title, 1);
    column->addLayout(heading);

    // The worker stores the creation time in UTC, so it is converted to local time for display.
    auto *recorded =
        new AppText(recordedAtPrefix + DateFormatter::format(conflict.createdAt.toLocal(), AppDateFormatStyle::compact),
                    TypeRole::bodySmall, body);
    recorded->setObjectName(u"syncConflictCardRecorded"_s);
    recorded->setMuted(true);
    column->addWidget(recorded);

    // Warns before the choice is made that taking the server's copy here means losing the record
    // on this device.
    if (conflict.remoteDeleted) {
        auto *note = new AppText(remoteDeletedNote, TypeRole::bodySmall, body);
        note->setObjectName(u"syncConflictCardDeletedNote"_s);
        note->setColor(c.error);
        column->addWidget(note);
    }

    column->addSpacing(6);
    auto *actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch(1);
    // Both actions capture the conflict by value, so they act on the record this card shows even
    // after a newer list has replaced _conflicts. The coroutines take their parameters by value as
    // well: the button, and with it the lambda's captures, can be deleted while they are
    // suspended.
    const QPointer<SyncConflictSheet> self(this);
    auto *remote =
        new SecondaryButton(serverVersionLabel, [self, conflict] { spawnReported(acceptRemote(self, conflict)); });
    remote->setObjectName(u"syncConflictTakeServer"_s);
    remote->setFullWidth(false);
    actions->addWidget(remote);
    auto *local = new PrimaryButton(thisDeviceLabel, [self, conflict] { spawnReported(keepLocal(self, conflict)); });
    local->setObjectName(u"syncConflictKeepLocal"_s);
    local->setFullWidth(false);
    local->setColors(c.secondaryContainer, c.onSecondaryContainer);
    actions->addWidget(local);
    column->addLayout(actions);

    auto *card = new AppCard(body);
    card->setObjectName(u"syncConflictCard"_s);
    card->setVariant(AppCardVariant::outlined);
    card->setRadius(16);
    card->setPadding(14);
    card->setSemanticsLabel(entityTitle(conflict.entityType));
    // Ties the card to its stored conflict, since the visible title is shared by many records.
    card->setProperty("entityKey", conflict.storageKey());
    return card;
}

bool SyncConflictSheet::isStillShown() const
{
    // A sheet outside any overlay surface counts as shown. Inside one, the sheet object can
    // outlive the closing of its surface, so a live pointer alone does not prove that the user
    // still sees it.
    const OverlaySurface *surface = OverlaySurface::of(this);
    return !surface || !surface->isClosed();
}

void SyncConflictSheet::showResult(const QString &message)
{
    AppFeedback::dismiss();
    AppFeedbackMessenger::of(this).showSnackBar({.text = message});
}

// Static, so that nothing depends on a sheet that may vanish during the wait.
QCoro::Task<void> SyncConflictSheet::keepLocal(QPointer<SyncConflictSheet> sheet, StoredSyncConflict conflict)
{
    if (!sheet)
        co_return;
    // Own references let the work finish after the sheet is gone.
    const std::shared_ptr<SyncConflictService> service = sheet->_service;
    const std::shared_ptr<SyncManager> manager = sheet->_manager;
    bool failed = false;
    try {
        // The local copy is handed back before the pass starts, so that the pass can find it. If
        // this call throws, no pass is started.
        service->retryLocal(conflict);
        QCoro::Task<SyncProgress> pass = manager->synchronize();
        co_await std::move(pass);
    } catch (...) {
        failed = true;
    }
    // Checked again because the sheet may have been closed or deleted during the pass. The work is
    // done either way; only the message is dropped.
    if (sheet && sheet->isStillShown())
        sheet->showResult(failed ? keepFailedText : keptText);
}

QCoro::Task<void> SyncConflictSheet::acceptRemote(QPointer<SyncConflictSheet> sheet, StoredSyncConflict conflict)
{
    if (!sheet)
        co_return;
    // Taken before the question is asked, so a confirmed choice is still carried out if the sheet
    // disappears while the dialog is open.
    const std::shared_ptr<SyncConflictService> service = sheet->_service;
    QCoro::Task<bool> asking = confirmRemote(sheet, conflict.remoteDeleted);
    const bool confirmed = co_await std::move(asking);
    // The cancel button and a dismissed dialog both end here, with the conflict and the local
    // record untouched.
    if (!confirmed)
        co_return;
    bool failed = false;
    try {
        // This call is not awaited, so the outcome is known as soon as it returns or throws.
        service->acceptRemote(conflict);
    } catch (...) {
        failed = true;
    }
    if (sheet && sheet->isStillShown())
        sheet->showResult(failed ? acceptFailedText : acceptedText);
}

// The answer travels as the surface's result: the buttons close it with true or false, and the
// coroutine resumes with that value. The context is used only before the first suspension, so a
// plain pointer is enough.
QCoro::Task<bool> SyncConflictSheet::confirmRemote(QWidget *context, bool remoteDeleted)
{
    auto *text = new AppText(remoteDeleted ? confirmDeletedText : confirmReplacedText, TypeRole::bodyMedium);
    text->setObjectName(u"syncConflictConfirmText"_s);
    auto *holder = new QWidget;
    auto *holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(text);
    // Both buttons are created without an action, because their actions need the dialog, which in
    // turn is built from the buttons.
    auto *cancel = new AppTextButton(cancelLabel);
    cancel->setObjectName(u"syncConflictConfirmCancel"_s);
    auto *confirm = new PrimaryButton(confirmLabel);
    confirm->setObjectName(u"syncConflictConfirmYes"_s);
    auto *dialog = new AppDialog(confirmTitle, u"sync_rounded"_s, holder, {cancel, confirm});
    dialog->setObjectName(u"syncConflictConfirm"_s);
    const AppColorScheme &c = AppTheme::of(dialog).colorScheme;
    confirm->setColors(c.secondaryContainer, c.onSecondaryContainer);
    // The surface is looked up at the click, since the dialog belongs to none until the host opens
    // it below.
    cancel->setAction([dialog] {
        if (OverlaySurface *surface = OverlaySurface::of(dialog))
            surface->close(false);
    });
    confirm->setAction([dialog] {
        if (OverlaySurface *surface = OverlaySurface::of(dialog))
            surface->close(true);
    });

    OverlayHost *host = OverlayHost::of(context);
    OverlaySurfaceOptions options;
    // An alpha of 110 out of 255 dims the background by about 43 percent, more than the sheet's
    // own barrier with 82, about 32 percent.
    options.barrierColor = QColor(0, 0, 0, 110);
    options.barrierLabel = u"بستن"_s;
    // Dismissing the dialog without pressing a button counts as a no.
    options.dismissedResult = false;
    options.entranceDuration = std::chrono::milliseconds(150);
    options.shadowBlur = 24;
    options.placement = [](const QRect &area, QWidget *panel) {
        return dialog_detail::centredPlacement(area, panel, AppDialog::maxWidth, area.height(), AppDialog::windowInset);
    };
    QCoro::Task<std::any> opening = host->open(dialog, std::move(options));
    const std::any result = co_await std::move(opening);
    // The pointer form of any_cast gives null instead of throwing when the result holds no bool,
    // and that also reads as a no.
    const bool *yes = std::any_cast<bool>(&result);
    co_return yes &&*yes;
}

// Completes when the surface closes. The context is needed only to find the host, before the wait
// begins.
QCoro::Task<void> SyncConflictSheet::show(QWidget *context, std::shared_ptr<SyncManager> manager,
                                          std::shared_ptr<SyncConflictService> service,
                                          std::shared_ptr<SyncConflictStore> store)
{
    auto *sheet = new SyncConflictSheet(std::move(manager), std::move(service), std::move(store));
    auto *frame = new AppSurfaceFrame(sheet, 20, true);
    frame->setObjectName(u"syncConflictFrame"_s);
    frame->setDraggable(true);
    OverlayHost *host = OverlayHost::of(context);
    OverlaySurfaceOptions options;
    options.barrierLabel = u"بستن"_s;
    options.barrierColor = QColor(0, 0, 0, 82);
    options.entrance = OverlayEntrance::sheet;
    options.entranceDuration = std::chrono::milliseconds(260);
    options.shadowBlur = 0;
    // The bounds come from the available area alone, so the sheet's size hint plays no part here.
    options.placement = [](const QRect &area, QWidget *) { return sheetBounds(area); };
    QCoro::Task<std::any> opening = host->open(frame, std::move(options));
    // The result is dropped, because the cards carry out each choice themselves while the sheet is
    // open.
    co_await std::move(opening);
}

} // namespace vevuvi
