/*
 * Builds the sheet for the account's files and keeps it in step with the state machine. The
 * constructor creates the fixed parts once and subscribes to changes; each change redraws quota,
 * switch and buttons from the state and builds a new body. User input goes back as events, so the
 * view never alters the data itself. A deletion first passes through a confirmation dialog, and
 * callbacks that may outlive the view check that it still exists.
 */
#include "features/files/ui/file_storage_sheet.h"
#include "core/extensions/string_x.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/motion/app_async_state_switcher.h"
#include "core/design_system/motion/app_deferred_busy_indicator.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/motion/app_motion_context_keys.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/spawn.h"
#include "features/files/presentation/file_storage_bloc_port.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// A rounded card around one file.
class FileCard final : public QWidget {
public:
    explicit FileCard(QWidget *parent = nullptr) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColorScheme &scheme = schemeOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The half-pixel inset centres the one-pixel border within the outer pixels. At a width of
        // 100 the path runs from 0.5 to 99.5, and the stroke fills 0 to 100 without being clipped.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
        painter.fillPath(path, scheme.surfaceContainerLow.value_or(scheme.surface));
        painter.setPen(QPen(scheme.outlineVariant, 1));
        painter.drawPath(path);
    }
};

// Wraps the child in a new box with space above and below. The layout gives the child to the box,
// so whoever takes the box owns both.
QWidget *centred(QWidget *child)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 24, 0, 24);
    layout->addWidget(child, 0, Qt::AlignCenter);
    return box;
}

} // namespace

FileStorageSheetView::FileStorageSheetView(std::shared_ptr<FileStorageBlocPort> files, QWidget *parent)
    : QWidget(parent), _files(std::move(files))
{
    setObjectName(u"fileStorageSheet"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget;
    outer->addWidget(new AppFirstVisibleReveal(AppMotionContextKeys::feature(u"files"_s), content));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(10);

    // The sheet's own title names the space; the header holds the refresh and the close at its end.
    auto *header = new QHBoxLayout;
    // The stretch takes the free width and pushes the indicator and the buttons to the row's end.
    header->addStretch(1);
    AppDeferredBusyIndicator::Options busy;
    busy.busy = false;
    _busy = new AppDeferredBusyIndicator(busy);
    header->addWidget(_busy);
    _refresh = new AppIconButton(u"refresh_rounded"_s, u"تازه‌سازی"_s, [this] {
        if (_files && !_files->isClosed())
            _files->add(FileStorageRefreshRequested{});
    });
    _refresh->setObjectName(u"fileStorageRefresh"_s);
    header->addWidget(_refresh);
    _close = new AppIconButton(u"close_rounded"_s, u"بستن"_s, [this] {
        // The surface is looked up on the click, because the view is created without a parent and
        // belongs to no surface yet while this constructor runs.
        if (OverlaySurface *surface = OverlaySurface::of(this))
            surface->dismiss();
    });
    _close->setObjectName(u"fileStorageClose"_s);
    header->addWidget(_close);
    column->addLayout(header);

    _quotaBox = new QWidget;
    auto *quota = new QVBoxLayout(_quotaBox);
    quota->setContentsMargins(0, 0, 0, 0);
    quota->setSpacing(6);
    _bar = new QProgressBar;
    // The bar takes whole numbers, so the used fraction is shown in thousandths.
    _bar->setRange(0, 1000);
    _bar->setTextVisible(false);
    _bar->setFixedHeight(6);
    quota->addWidget(_bar);
    _quota = new AppText(QString(), TypeRole::bodySmall);
    _quota->setMuted(true);
    quota->addWidget(_quota);
    column->addWidget(_quotaBox);

    auto *switchRow = new QHBoxLayout;
    auto *switchTexts = new QVBoxLayout;
    switchTexts->setSpacing(2);
    switchTexts->addWidget(new AppText(u"نمایش فایل‌های حذف‌شده"_s, TypeRole::titleSmall));
    _deletedSubtitle = new AppText(QString(), TypeRole::bodySmall);
    _deletedSubtitle->setMuted(true);
    switchTexts->addWidget(_deletedSubtitle);
    switchRow->addLayout(switchTexts, 1);
    _deleted = new AppSwitch;
    _deleted->setObjectName(u"fileStorageIncludeDeleted"_s);
    _deleted->setAccessibleName(u"نمایش فایل‌های حذف‌شده"_s);
    // Listens to clicked, not toggled: render sets the switch from the state, and setChecked emits
    // toggled but not clicked. With toggled, a redraw would send the event again and start another
    // load.
    connect(_deleted, &QAbstractButton::clicked, this, [this](bool on) {
        if (_files && !_files->isClosed())
            _files->add(FileStorageIncludeDeletedChanged{on});
    });
    switchRow->addWidget(_deleted, 0, Qt::AlignVCenter);
    column->addLayout(switchRow);

    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(u"background: %1; border: none;"_s.arg(schemeOf(this).outlineVariant.name(QColor::HexArgb)));
    column->addWidget(line);

    _body = new AppAsyncStateSwitcher;
    column->addWidget(_body, 1);

    if (_files) {
        // A message already in the state when the sheet opens counts as seen, so render doesn't
        // show it again. This must come before the first render.
        _lastMessage = _files->state().message;
        // With the view as receiver, Qt drops the connection when the view is destroyed, although
        // the shared machine may live on.
        connect(_files.get(), &StateMachineBase::changed, this, &FileStorageSheetView::render);
    }
    render();
}

FileStorageSheetView::~FileStorageSheetView() = default;

// Divides by 1024 × 1024, so 1572864 bytes give 1.5.
QString FileStorageSheetView::megabytes(qint64 bytes)
{
    return StringX::persianDecimal(double(bytes) / 1048576.0, 1);
}

// Divides by 1024, so 1536 bytes give 1.5.
QString FileStorageSheetView::kilobytes(qint64 bytes)
{
    return StringX::persianDecimal(double(bytes) / 1024.0, 1);
}

// Compares the type exactly as given: one with parameters, such as "text/plain; charset=utf-8",
// gets the general file icon, while "image/png" matches by its prefix.
QString FileStorageSheetView::iconFor(const QString &contentType)
{
    if (contentType == u"application/pdf")
        return u"picture_as_pdf_rounded"_s;
    if (contentType == u"text/plain")
        return u"description_outlined"_s;
    if (contentType.startsWith(u"image/"))
        return u"image_outlined"_s;
    return u"insert_drive_file_outlined"_s;
}

// Files win over the status: a failed refresh with three files on hand still gives "content".
// Without files, any status other than loading or failure gives "empty", including the initial one
// before a load.
QString FileStorageSheetView::bodyStateKey() const
{
    const RemoteFileStorageViewState state = _files ? _files->state() : RemoteFileStorageViewState{};
    if (state.status == FileStorageStatus::loading && state.files.isEmpty())
        return u"loading"_s;
    if (state.status == FileStorageStatus::failure && state.files.isEmpty())
        return u"error"_s;
    if (state.files.isEmpty())
        return u"empty"_s;
    return u"content"_s;
}

QString FileStorageSheetView::quotaText() const
{
    // Asks isHidden rather than isVisible, because a child of a sheet not yet shown is not visible
    // even when its box was never hidden.
    return _quotaBox->isHidden() ? QString() : _quota->text();
}

// Reads the fraction back from the bar, rounded to thousandths: a third was stored as 333 and
// returns as 0.333.
double FileStorageSheetView::barFraction() const
{
    return double(_bar->value()) / 1000.0;
}

AppIconButton *FileStorageSheetView::actionButtonFor(const QString &fileId) const
{
    // Found by the object name that buildBody gives the button. An id that isn't in the list also
    // gives null.
    return findChild<AppIconButton *>(u"fileAction:"_s + fileId);
}

// Brings every part in line with the current state. It runs once at the end of construction and
// again on each change, so it must not assume that anything in particular has changed.
void FileStorageSheetView::render()
{
    const RemoteFileStorageViewState state = _files ? _files->state() : RemoteFileStorageViewState{};
    // The indicator takes the refresh button's place while a refresh runs; exactly one of them is
    // shown.
    _busy->setVisible(state.refreshing);
    _busy->setBusy(state.refreshing);
    _refresh->setVisible(!state.refreshing);
    // While a delete or restore runs, the button and the switch below are disabled, so the sheet
    // starts no other load beside the action's own reload.
    _refresh->setEnabled(!state.actionInProgress);
    _quotaBox->setVisible(state.storage.has_value());
    if (state.storage) {
        // 5242880 bytes stored of 104857600 is a fraction of 0.05, so the bar stands at 50 and the
        // text names 5 and 100 megabytes. A quota without a limit leaves the bar at 0.
        _bar->setValue(int(std::lround(state.storage->usedFraction() * 1000)));
        _quota->setText(megabytes(state.storage->storedBytes) + u" از "_s + megabytes(state.storage->maxStoredBytes)
                        + u" مگابایت • "_s + StringX::persianNumber(state.storage->activeFiles) + u" فایل فعال"_s);
        _deletedSubtitle->setText(u"امکان بازیابی تا "_s + StringX::persianNumber(state.storage->deletionRetentionDays)
                                  + u" روز"_s);
    }
    _deletedSubtitle->setVisible(state.storage.has_value());
    if (_deleted->isChecked() != state.includeDeleted)
        _deleted->setChecked(state.includeDeleted);
    _deleted->setEnabled(!state.actionInProgress);

    _bodyKey = bodyStateKey();
    // A new body is built on every render, even when the key is the same, because rows, busy marks
    // and enabled buttons all depend on the state.
    _body->setState(_bodyKey, buildBody(_bodyKey));

    // Shows a message only when it differs from the last one seen, so redraws for other reasons
    // don't repeat it. A cleared message is remembered too, which lets the same text appear again
    // after a new attempt.
    if (state.message != _lastMessage) {
        _lastMessage = state.message;
        if (state.message && !state.message->isEmpty()) {
            AppFeedback::dismiss();
            AppFeedbackMessenger::of(this).showSnackBar({.text = *state.message});
        }
    }
}

// Returns a new widget without a parent for the key; anything other than the three named keys
// builds the file list. It reads the state afresh, so the key must come from the same state.
QWidget *FileStorageSheetView::buildBody(const QString &key)
{
    const RemoteFileStorageViewState state = _files ? _files->state() : RemoteFileStorageViewState{};
    if (key == u"loading")
        return centred(new AppProgressRing(28, 2.5));
    if (key == u"error") {
        auto *retry = new SecondaryButton(u"تلاش دوباره"_s, [this] {
            if (_files && !_files->isClosed())
                _files->add(FileStorageRefreshRequested{});
        });
        retry->setIconName(u"refresh_rounded"_s);
        retry->setFullWidth(false);
        retry->setObjectName(u"fileStorageRetry"_s);
        return centred(retry);
    }
    if (key == u"empty") {
        auto *text = new AppText(u"هنوز فایلی در فضای امن حساب نیست."_s, TypeRole::bodyMedium);
        text->setMuted(true);
        text->setAlignment(Qt::AlignHCenter);
        return centred(text);
    }
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 4, 0, 4);
    rows->setSpacing(8);
    for (const RemoteFile &file : state.files) {
        auto *card = new FileCard;
        card->setObjectName(u"fileCard:"_s + file.fileId);
        auto *row = new QHBoxLayout(card);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(12);
        auto *icon = new AppIconView(iconFor(file.contentType), 24);
        icon->setColor(schemeOf(this).primary);
        row->addWidget(icon, 0, Qt::AlignVCenter);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto *name = new AppText(file.originalName, TypeRole::titleSmall);
        name->setMaxLines(1);
        name->setObjectName(u"fileName"_s);
        texts->addWidget(name);
        auto *meta = new AppText(kilobytes(file.sizeBytes) + u" کیلوبایت • "_s
                                     + DateFormatter::format(file.createdAt, AppDateFormatStyle::compact),
                                 TypeRole::bodySmall);
        meta->setMuted(true);
        meta->setMaxLines(1);
        texts->addWidget(meta);
        row->addLayout(texts, 1);
        // The file being deleted or restored shows a busy mark in place of its button. With no
        // action running, the empty optional equals no id.
        if (state.activeFileId == file.fileId) {
            AppDeferredBusyIndicator::Options busy;
            row->addWidget(new AppDeferredBusyIndicator(busy), 0, Qt::AlignVCenter);
        } else {
            const bool deleted = file.isDeleted();
            // A guarded pointer turns null when the view is destroyed, so a late click does
            // nothing. The file is captured by copy, because the loop's reference points into a
            // state that ends with this call.
            QPointer<FileStorageSheetView> self(this);
            auto *action = new AppIconButton(deleted ? u"restore_rounded"_s : u"delete_outline_rounded"_s,
                                             deleted ? u"بازیابی"_s : u"حذف نرم"_s, [self, file, deleted] {
                                                 if (!self || !self->_files || self->_files->isClosed())
                                                     return;
                                                 // Restoring is sent at once; deleting asks first.
                                                 if (deleted)
                                                     self->_files->add(FileStorageRestoreRequested{file.fileId});
                                                 else
                                                     spawnReported(self->confirmDelete(file));
                                             });
            action->setObjectName(u"fileAction:"_s + file.fileId);
            action->setEnabled(!state.actionInProgress);
            row->addWidget(action, 0, Qt::AlignVCenter);
        }
        rows->addWidget(card);
    }
    // Takes the spare height, so a few cards stay at the top instead of spreading out.
    rows->addStretch(1);
    return list;
}

// The file is taken by value: it must last in the coroutine frame while the dialog is open, even
// if the list is rebuilt meanwhile.
QCoro::Task<void> FileStorageSheetView::confirmDelete(RemoteFile file)
{
    QPointer<FileStorageSheetView> self(this);
    const bool confirmed = co_await ConfirmationDialog::show(
        this, u"حذف فایل؟"_s,
        u"«"_s + file.originalName
            + u"» حذف نرم می‌شود و تا پایان دوره نگهداری قابل بازیابی است."_s,
        u"حذف"_s);
    // The sheet may have been closed or destroyed while the dialog was open, so the guarded
    // pointer is tested before any member is reached through it, and the plain this pointer is no
    // longer used.
    if (!confirmed || !self || !self->isVisible() || !self->_files || self->_files->isClosed())
        co_return;
    self->_files->add(FileStorageDeleteRequested{file.fileId});
}

QCoro::Task<void> FileStorageSheet::show(QWidget *context, std::shared_ptr<FileStorageBlocPort> files)
{
    // The builder holds its own share of the machine, so the machine still exists whenever the
    // sheet's content is built.
    std::function<QWidget *()> builder = [files] { return new FileStorageSheetView(files); };
    QCoro::Task<std::any> shown =
        BottomSheetContainer::showAny(context, u"فایل‌های امن حساب"_s, builder);
    // The sheet's result is dropped; a failure while showing it passes on to the caller.
    co_await std::move(shown);
}

} // namespace vevuvi
