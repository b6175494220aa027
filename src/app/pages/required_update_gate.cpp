/*
 * Blocks the application's content while the update controller reports a required update. The gate
 * listens to the controller, and each notification runs its refresh, which creates the screen on
 * first need, passes the refresh on to it, and shows or hides it. The screen does not listen
 * itself; it reads the controller whenever the gate refreshes it. Its recheck button starts a
 * check in a coroutine that reports the outcome as feedback, while lifting the gate is left to the
 * controller's notification.
 */
#include "app/pages/required_update_gate.h"

#include "app/pages/page_column.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/spawn.h"
#include "features/app_updates/domain/app_update_controller.h"
#include "features/app_updates/ui/app_update_download_buttons.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

const QString RequiredUpdateScreen::title = u"برای ادامه، تارنل را به‌روزرسانی کن"_s;
const QString RequiredUpdateScreen::recheckLabel = u"بعد از نصب، دوباره بررسی کن"_s;
const QString RequiredUpdateScreen::checkingLabel = u"در حال بررسی…"_s;
const QString RequiredUpdateScreen::closingNote =
    u"تا زمانی که نسخه پشتیبانی‌شده نصب نشود، این صفحه قابل بستن نیست."_s;
const QString RequiredUpdateScreen::stillPendingMessage =
    u"نسخه نصب‌شده هنوز پشتیبانی نمی‌شود."_s;
const QString RequiredUpdateScreen::clearedMessage = u"نسخه نصب‌شده تأیید شد."_s;
const QString RequiredUpdateScreen::recheckFailedMessage = u"بررسی نسخه جدید انجام نشد. اتصال اینترنت را بررسی کن."_s;

namespace {

// The round badge with the install icon.
class InstallBadge final : public QWidget {
public:
    explicit InstallBadge(QWidget *parent) : QWidget(parent)
    {
        setFixedSize(72, 72);
        _icon = new AppIconView(u"rocket_launch_outlined"_s, 36, this);
        // Centres the 36-pixel icon in the 72-pixel badge: (72 - 36) / 2 = 18.
        _icon->setGeometry(18, 18, 36, 36);
        const auto restyle = [this] { _icon->setColor(AppTheme::of(this).colorScheme.onPrimaryContainer); };
        restyle();
        connect(AppTheme::notifier(), &AppTheme::themeChanged, this, restyle);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The primary container colour is optional in a scheme, so the secondary one stands in
        // when it is unset.
        painter.setBrush(AppTheme::of(this).colorScheme.primaryContainer.value_or(
            AppTheme::of(this).colorScheme.secondaryContainer));
        painter.drawEllipse(rect());
    }

private:
    AppIconView *_icon;
};

// The rounded box of the release notes.
class NotesBox final : public QWidget {
public:
    explicit NotesBox(QWidget *parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(
            AppTheme::of(this).colorScheme.surfaceContainerHighest.value_or(AppTheme::of(this).background));
        painter.drawRoundedRect(QRectF(rect()), 16, 16);
    }
};

} // namespace

RequiredUpdateScreen::RequiredUpdateScreen(std::shared_ptr<AppUpdateController> controller, QWidget *parent)
    : QWidget(parent), _controller(std::move(controller))
{
    setObjectName(u"RequiredUpdateScreen"_s);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Passes 520 as the maximum width in place of the shell's default, leaving more room for the
    // notes.
    QVBoxLayout *column = addCentredColumn(this, 14, 520);
    column->addWidget(new InstallBadge(this), 0, Qt::AlignHCenter);
    column->addWidget(centredText(title, TypeRole::headlineSmall, this, 700));
    // The message, notes title and note labels start empty and get their text from refresh() at
    // the end of the constructor.
    _message = centredText(QString(), TypeRole::bodyLarge, this);
    _message->setMuted(true);
    column->addWidget(_message);

    _notesBox = new NotesBox(this);
    auto *notes = new QVBoxLayout(_notesBox);
    notes->setContentsMargins(16, 14, 16, 14);
    notes->setSpacing(6);
    _notesTitle = new AppText(QString(), TypeRole::titleSmall, _notesBox);
    notes->addWidget(_notesTitle);
    // A fixed set of labels is made once and reused, so refresh() only changes text and
    // visibility. Notes beyond maxReleaseNotes are not shown.
    for (int i = 0; i < maxReleaseNotes; ++i) {
        auto *note = new AppText(QString(), TypeRole::bodyMedium, _notesBox);
        note->setWordWrap(true);
        notes->addWidget(note);
        _notes.append(note);
    }
    column->addWidget(_notesBox);

    // A holder with its own layout keeps the download buttons' place in the column when refresh()
    // replaces them.
    _downloadSlot = new QWidget(this);
    auto *slot = new QVBoxLayout(_downloadSlot);
    slot->setContentsMargins(0, 4, 0, 0);
    column->addWidget(_downloadSlot);

    _recheck = new SecondaryButton(
        recheckLabel, [this] { recheck(); }, this);
    column->addWidget(_recheck);
    AppText *note = centredText(closingNote, TypeRole::bodySmall, this);
    note->setMuted(true);
    column->addWidget(note);
    refresh();
}

// A forced message wins unless it is blank. Otherwise the text is built around the version label
// in Persian digits, so "2.4" appears as "۲.۴", and a blank label is replaced by the word for
// "new".
QString RequiredUpdateScreen::messageFor(const RequiredAppUpdate &update)
{
    const QString forced = update.forceUpdateMessage.value_or(QString()).trimmed();
    if (!forced.isEmpty())
        return forced;
    const QString label =
        update.versionLabel.trimmed().isEmpty() ? u"جدید"_s : StringX::toPersianDigits(update.versionLabel);
    return u"نسخه فعلی دیگر پشتیبانی نمی‌شود. برای استفاده از برنامه، نسخه %1 را نصب کن."_s
        .arg(label);
}

void RequiredUpdateScreen::refresh()
{
    // When no update is required any more, or there is no controller, the texts keep their last
    // values; the gate hides the screen in that case.
    const std::optional<RequiredAppUpdate> update = _controller ? _controller->requiredUpdate() : std::nullopt;
    if (update) {
        _message->setText(messageFor(*update));
        const QString label =
            update->versionLabel.trimmed().isEmpty() ? u"جدید"_s : StringX::toPersianDigits(update->versionLabel);
        _notesTitle->setText(u"نسخه "_s + label);
        for (int i = 0; i < _notes.size(); ++i) {
            // With two release notes, labels 0 and 1 are filled and shown, and the rest are
            // emptied and hidden so that no text from an earlier update remains.
            const bool shown = i < update->releaseNotes.size();
            _notes[i]->setText(shown ? u"• "_s + update->releaseNotes[i] : QString());
            _notes[i]->setVisible(shown);
        }
        _notesBox->setVisible(!update->releaseNotes.isEmpty());
    }
    const std::optional<AppUpdateInfo> latest = _controller ? _controller->latest() : std::nullopt;
    // The buttons are rebuilt only when the update information differs or none exist yet.
    // Rebuilding on each notification would discard the widget, and whatever state it holds,
    // whenever a check starts or ends.
    if (latest != _downloadFor || !_download) {
        delete _download;
        _downloadFor = latest;
        // Without a known update the buttons are built from a default AppUpdateInfo, so the slot
        // is filled even before the first answer.
        _download =
            new AppUpdateDownloadButtons(latest.value_or(AppUpdateInfo{}),
                                         _controller ? _controller->installer() : nullptr, true, false, _downloadSlot);
        _downloadSlot->layout()->addWidget(_download);
    }
    const bool checking = _controller && _controller->isChecking();
    _recheck->setLabel(checking ? checkingLabel : recheckLabel);
    _recheck->setIconName(checking ? std::nullopt : std::optional(u"replay_rounded"_s));
    _recheck->setLoading(checking);
    // The action is empty during a check, and put back by the refresh that finds the check over.
    _recheck->setAction(checking ? std::function<void()>() : [this] { recheck(); });
}

QString RequiredUpdateScreen::message() const
{
    return _message->text();
}

QStringList RequiredUpdateScreen::notes() const
{
    QStringList shown;
    for (const AppText *note : _notes) {
        // isHidden() tells whether the note itself was hidden. isVisible() would also be false for
        // each note while the screen or its window is not shown.
        if (!note->isHidden())
            shown.append(note->text());
    }
    return shown;
}

void RequiredUpdateScreen::recheck()
{
    // Covers a check started elsewhere too, since the controller's own state is asked and not the
    // button's.
    if (!_controller || _controller->isChecking())
        return;
    QPointer<RequiredUpdateScreen> self(this);
    std::shared_ptr<AppUpdateController> controller = _controller;
    // The guard and the controller are passed as parameters, not captured: parameters are copied
    // into the coroutine's frame, while the lambda object is destroyed at the end of this
    // statement, before a suspended check resumes. The shared pointer keeps the controller alive
    // until the coroutine ends.
    spawnBestEffort(
        [](QPointer<RequiredUpdateScreen> screen, std::shared_ptr<AppUpdateController> updates) -> QCoro::Task<void> {
            const std::optional<AppUpdateInfo> answer = co_await updates->check();
            // The screen hides as soon as the answer lifts the gate; it is gone only when destroyed.
            if (!screen)
                co_return;
            AppFeedbackShowOptions options;
            // Together with the feedback key set in each branch, this limits repeats of the same
            // outcome within 800 milliseconds.
            options.dedupeWindow = std::chrono::milliseconds(800);
            // An empty answer means the check itself failed, which is told apart from a check that
            // succeeded and still requires the update.
            if (!answer) {
                options.icon = u"error_outline_rounded"_s;
                options.feedbackKey = u"app-update-required-recheck-error"_s;
                AppFeedback::show(recheckFailedMessage, options);
            } else if (answer->status == AppUpdateStatus::requiredUpdate) {
                options.icon = u"rocket_launch_outlined"_s;
                options.feedbackKey = u"app-update-required-still-pending"_s;
                AppFeedback::show(stillPendingMessage, options);
            } else {
                options.icon = u"check_circle_rounded"_s;
                // The key carries the installed build number, so confirmations for two different
                // builds do not count as the same feedback.
                options.feedbackKey =
                    u"app-update-required-cleared:"_s + QString::number(updates->clientBuild().buildNumber);
                AppFeedback::show(clearedMessage, options);
            }
        }(self, controller));
}

void RequiredUpdateScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor surface = AppTheme::of(this).colorScheme.surface;
    // The constructor sets WA_OpaquePaintEvent, so this fill has to cover the whole area with full
    // opacity, or the content below could show through.
    surface.setAlpha(255);
    painter.fillRect(rect(), surface);
}

void RequiredUpdateScreen::keyPressEvent(QKeyEvent *event)
{
    // Back (Escape, Alt+Left, the back key) is refused while the screen shows.
    event->accept();
}

// Takes over the child as its own. The last refresh() sets the starting state, so a requirement
// already known blocks at once, without waiting for a notification.
RequiredUpdateGate::RequiredUpdateGate(std::shared_ptr<AppUpdateController> controller, QWidget *child, QWidget *parent)
    : QWidget(parent), _controller(std::move(controller)), _child(child)
{
    setObjectName(u"RequiredUpdateGate"_s);
    if (_child)
        _child->setParent(this);
    if (_controller) {
        // The listener holds a guarded pointer instead of this, so a call after the gate's
        // destruction does nothing.
        QPointer<RequiredUpdateGate> self(this);
        _subscription = _controller->listen([self] {
            if (self)
                self->refresh();
        });
    }
    refresh();
}

RequiredUpdateGate::~RequiredUpdateGate()
{
    // Ends the listening explicitly, because the controller is shared and may outlive the gate.
    _subscription.cancel();
}

bool RequiredUpdateGate::isBlocking() const
{
    return _controller && _controller->requiredUpdate().has_value();
}

void RequiredUpdateGate::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (_child)
        _child->setGeometry(rect());
    // The screen is null until an update has first been required.
    if (_screen)
        _screen->setGeometry(rect());
}

bool RequiredUpdateGate::event(QEvent *event)
{
    // A newly added child is stacked on top of its siblings, so a visible screen is raised again
    // to keep covering the content.
    if (event->type() == QEvent::ChildAdded && _screen && _screen->isVisible())
        _screen->raise();
    return QWidget::event(event);
}

void RequiredUpdateGate::refresh()
{
    const bool blocking = isBlocking();
    // Created at the first block and kept afterwards, so a later block shows the same screen
    // again.
    if (blocking && !_screen)
        _screen = new RequiredUpdateScreen(_controller, this);
    if (_screen) {
        // The texts are updated and the size set before the screen becomes visible, so it does not
        // appear with stale content.
        _screen->refresh();
        _screen->setGeometry(rect());
        _screen->setVisible(blocking);
        if (blocking) {
            _screen->raise();
            // Focus moves to the screen so that keys reach its keyPressEvent, which accepts them
            // and so keeps them from passing on to the parent. This comes after setVisible because
            // a hidden widget cannot take focus at once.
            _screen->setFocus();
        }
    }
    // The content keeps its state underneath but takes no clicks, keys or shortcuts.
    if (_child)
        _child->setEnabled(!blocking);
}

} // namespace vevuvi
