/*
 * Stands in front of the cycle page and shows one of four faces: waiting, load failed, locked or
 * open. Machine changes, window lifecycle changes and authentication answers update a few flags
 * and then call render(), which derives the face from them and swaps the widgets. The page itself
 * is built when the open face is first needed and destroyed when another face takes over. A lock
 * epoch, raised at each relock, ties scheduled checks and pending answers to the lock period they
 * started in, so late ones cannot open the page.
 */
#include "features/cycle_tracker/ui/cycle_privacy_gate.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/states/app_linear_progress.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/didero_zedu_palette.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/security/biometric_lock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/window_lifecycle.h"
#include "features/cycle_tracker/ui/cycle_page_frame.h"

#include <QEvent>
#include <QGridLayout>
#include <QPainter>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

constexpr int columnWidth = 420;
constexpr int pageMargin = 24;

// A face on the calm palette's gradient.
class GradientFace final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override { paintCycleBackground(this); }
};

// The cover while the app is away: the theme's surface colour with a lock in the middle.
class PrivacyCover final : public QWidget {
public:
    explicit PrivacyCover(QWidget *parent) : QWidget(parent)
    {
        setObjectName(u"CyclePrivacyCover"_s);
        auto *layout = new QVBoxLayout(this);
        _icon = new AppIconView(u"lock_rounded"_s, 48, this);
        layout->addStretch(1);
        layout->addWidget(_icon, 0, Qt::AlignHCenter);
        layout->addStretch(1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
        painter.fillRect(rect(), scheme.surface);
        // Reading the theme at paint time keeps the icon and the background on the same colour
        // scheme without a subscription to theme changes.
        _icon->setColor(scheme.onSurfaceVariant.value_or(scheme.onSurface));
    }

private:
    AppIconView *_icon;
};

// Keeps a centred column as wide as its page allows, up to its maximum.
class ColumnWidthFollower final : public QObject {
public:
    // Being a child of the page, the follower is deleted with it and needs no owner elsewhere. The
    // first follow() sets a width before any resize event has arrived.
    ColumnWidthFollower(QWidget *page, QWidget *column) : QObject(page), _page(page), _column(column)
    {
        page->installEventFilter(this);
        follow();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == _page && event->type() == QEvent::Resize)
            follow();
        // The event is only observed; returning true would swallow the resize before the page
        // could handle it.
        return false;
    }

private:
    // Takes a margin of 24 off each side and caps the rest: a page 400 wide gives 352, one 600
    // wide gives 420, and one 40 wide gives 0 instead of a negative width.
    void follow() { _column->setFixedWidth(std::clamp(_page->width() - 2 * pageMargin, 0, columnWidth)); }

    QWidget *_page;
    QWidget *_column;
};

QVBoxLayout *addCentredColumn(QWidget *page, int spacing)
{
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(pageMargin, pageMargin, pageMargin, pageMargin);
    // The column's width is managed by the follower created below, so the layout puts no size
    // constraint of its own on the page.
    outer->setSizeConstraint(QLayout::SetNoConstraint);
    auto *holder = new QWidget(page);
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    outer->addStretch(1);
    outer->addWidget(holder, 0, Qt::AlignHCenter);
    outer->addStretch(1);
    new ColumnWidthFollower(page, holder);
    return column;
}

AppText *centredText(const QString &text, TypeRole role, bool bold, QWidget *parent)
{
    auto *label = new AppText(text, role, parent);
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    if (bold) {
        AppTextStyle style = AppTextStyles::role(label, role);
        style.weight = 700;
        style.color.reset();
        label->setTextStyle(style);
    }
    return label;
}

// Colours the icon once by hand, because the signal reports later theme changes only. The icon is
// also the connection's context, so the connection ends when the icon is destroyed.
AppIconView *primaryIcon(const QString &name, QWidget *parent)
{
    auto *icon = new AppIconView(name, 48, parent);
    const auto restyle = [icon] { icon->setColor(AppTheme::of(icon).colorScheme.primary); };
    restyle();
    QObject::connect(AppTheme::notifier(), &AppTheme::themeChanged, icon, restyle);
    return icon;
}

} // namespace

const QString CyclePrivacyGate::reason = u"برای مشاهده اطلاعات پریود، هویت خود را تأیید کنید."_s;
const QString CyclePrivacyGate::lockedTitle = u"پریود قفل است"_s;
const QString CyclePrivacyGate::lockedLine = u"برای حفظ حریم خصوصی، ورود به این بخش نیاز به تأیید هویت دارد."_s;
const QString CyclePrivacyGate::unlockLabel = u"بازکردن پریود"_s;
const QString CyclePrivacyGate::unavailableText = u"تأیید هویت در حال حاضر در دسترس نیست."_s;
const QString CyclePrivacyGate::loadFailedText = u"اطلاعات پریود بارگذاری نشد."_s;
const QString CyclePrivacyGate::retryLabel = u"تلاش دوباره"_s;

// Creates the faces before connecting to anything, because render() touches the buttons, the cover
// and the faces without checking them. The closing onState() call brings in a state the machine
// already holds, as its signal covers later changes only. The machine, lock service and lifecycle
// may each be null.
CyclePrivacyGate::CyclePrivacyGate(std::shared_ptr<CycleTrackingMachine> machine,
                                   std::shared_ptr<BiometricLockService> lock,
                                   std::shared_ptr<WindowLifecycle> lifecycle, ChildBuilder buildChild, QWidget *parent)
    : QWidget(parent),
      _machine(std::move(machine)),
      _lock(std::move(lock)),
      _lifecycle(std::move(lifecycle)),
      _buildChild(std::move(buildChild))
{
    setObjectName(u"CyclePrivacyGate"_s);
    _layout = new QStackedLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);

    // Waiting for the first settings: the palette's background and a running bar, nothing else.
    _waiting = new GradientFace(this);
    _waiting->setObjectName(u"CyclePrivacyWaiting"_s);
    auto *waitingLayout = new QVBoxLayout(_waiting);
    waitingLayout->setContentsMargins(0, 0, 0, 0);
    waitingLayout->addWidget(AppLinearProgress::indeterminate(2, _waiting));
    waitingLayout->addStretch(1);
    _layout->addWidget(_waiting);

    _failed = new GradientFace(this);
    _failed->setObjectName(u"CyclePrivacyLoadFailed"_s);
    QVBoxLayout *failedColumn = addCentredColumn(_failed, 14);
    failedColumn->addWidget(primaryIcon(u"error_outline_rounded"_s, _failed), 0, Qt::AlignHCenter);
    failedColumn->addWidget(centredText(loadFailedText, TypeRole::titleMedium, true, _failed));
    _retry = new PrimaryButton(
        retryLabel,
        [this] {
            // Starts loading again for the user and day the machine already holds, so a retry does
            // not lose the selected date. A closed machine gets no event.
            if (_machine && !_machine->isClosed())
                sendToCycleMachine(_machine,
                                   CycleTrackingStarted{_machine->state().userId, _machine->state().selectedDate});
        },
        _failed);
    _retry->setObjectName(u"cycle-load-retry"_s);
    _retry->setFullWidth(false);
    failedColumn->addWidget(_retry, 0, Qt::AlignHCenter);
    _layout->addWidget(_failed);

    _locked = new GradientFace(this);
    _locked->setObjectName(u"CyclePrivacyLocked"_s);
    QVBoxLayout *lockedColumn = addCentredColumn(_locked, 14);
    lockedColumn->addWidget(primaryIcon(u"lock_rounded"_s, _locked), 0, Qt::AlignHCenter);
    lockedColumn->addWidget(centredText(lockedTitle, TypeRole::titleLarge, true, _locked));
    auto *line = centredText(lockedLine, TypeRole::bodyMedium, false, _locked);
    line->setMuted(true);
    lockedColumn->addWidget(line);
    lockedColumn->addSpacing(6);
    _unlock = new PrimaryButton(
        unlockLabel, [this] { authenticate(); }, _locked);
    _unlock->setObjectName(u"cycle-unlock"_s);
    _unlock->setIconName(u"fingerprint_rounded"_s);
    _unlock->setFullWidth(false);
    lockedColumn->addWidget(_unlock, 0, Qt::AlignHCenter);
    _unavailableLine = centredText(unavailableText, TypeRole::bodyMedium, false, _locked);
    _unavailableLine->setObjectName(u"cycle-unlock-unavailable"_s);
    _unavailableLine->setColor(AppTheme::of(_locked).colorScheme.error);
    _unavailableLine->hide();
    lockedColumn->addWidget(_unavailableLine);
    _layout->addWidget(_locked);

    _openFace = new QWidget(this);
    _openFace->setObjectName(u"CyclePrivacyOpen"_s);
    // The cover and the page share one grid cell and so overlap exactly; which one is seen depends
    // on visibility and stacking order.
    auto *openLayout = new QGridLayout(_openFace);
    openLayout->setContentsMargins(0, 0, 0, 0);
    _cover = new PrivacyCover(_openFace);
    _cover->hide();
    openLayout->addWidget(_cover, 0, 0);
    _layout->addWidget(_openFace);

    if (_machine)
        connect(_machine.get(), &StateMachineBase::changed, this, [this] { onState(); });
    if (_lifecycle) {
        // The observer is a plain callback, not a Qt connection, so it does not end with the gate
        // by itself. The guarded pointer makes a late call harmless, and the destructor cancels
        // the subscription.
        QPointer<CyclePrivacyGate> self(this);
        _lifecycleSubscription = _lifecycle->observe([self](AppLifecycleState state) {
            if (self)
                self->onLifecycle(state);
        });
        // A gate created while the window is already in the background starts out obscured,
        // without waiting for a lifecycle change.
        if (const std::optional<AppLifecycleState> current = _lifecycle->currentState())
            _obscured = isBackgroundState(*current);
    }
    onState();
}

CyclePrivacyGate::~CyclePrivacyGate()
{
    _lifecycleSubscription.cancel();
}

// isHidden() reports whether the cover itself was hidden, so the answer does not depend on the
// gate or its window being on screen, as isVisible() would.
bool CyclePrivacyGate::isCovered() const
{
    return _face == Face::open && !_cover->isHidden();
}

void CyclePrivacyGate::onState()
{
    const CycleTrackingState *state = _machine ? &_machine->state() : nullptr;
    const LockSwitch now = !state || !state->settings
                               ? LockSwitch::unknown
                               : (state->settings->biometricLockEnabled() ? LockSwitch::on : LockSwitch::off);
    // The machine also reports changes unrelated to the lock, so only a changed switch acts.
    // Otherwise the branch for a known, active lock would be evaluated on each report. Turning the
    // lock on while the page is open does not close it: _unlocked is still true from the off
    // state, and the page locks the next time the window goes to the background.
    if (now != _switch) {
        _switch = now;
        _lockOn = now == LockSwitch::on;
        if (now == LockSwitch::on) {
            if (!_unlocked && !_scheduled)
                scheduleCheck();
        } else {
            // Without settings nothing is known, so nothing opens; with the lock off it opens.
            _unlocked = now == LockSwitch::off;
            _scheduled = false;
            _unavailable = false;
        }
    }
    render();
}

// Relocks on the way to the background and asks for identity on the way back. A suppressed
// background change returns before _obscured is touched, so the matching return to the foreground
// finds no difference and is ignored too.
void CyclePrivacyGate::onLifecycle(AppLifecycleState state)
{
    const bool background = isBackgroundState(state);
    // The lock's own prompt and the file dialogs move the window away and back: nothing locks.
    if (background && _lock && _lock->shouldSuppressBackgroundLock())
        return;
    if (background == _obscured)
        return;
    _obscured = background;
    // Closes the current lock period. Raising the epoch invalidates both a check still waiting in
    // the event loop and an authentication answer still under way.
    if (background && _lockOn) {
        _unlocked = false;
        _scheduled = false;
        ++_lockEpoch;
    }
    if (!background && _lockOn && !_unlocked && !_scheduled)
        scheduleCheck();
    render();
}

// Runs from the event loop after the current call has finished, so the prompt does not open inside
// the constructor or a state notification. With the gate as context, the timer is dropped if the
// gate is destroyed first. _scheduled stays true after the check has run, so a refused prompt does
// not come back by itself; a relock or a switched-off lock clears it.
void CyclePrivacyGate::scheduleCheck()
{
    _scheduled = true;
    const quint64 epoch = _lockEpoch;
    QTimer::singleShot(0, this, [this, epoch] {
        if (epoch == _lockEpoch && _scheduled && !_unlocked)
            authenticate();
    });
}

void CyclePrivacyGate::authenticate()
{
    // The unlock button and the scheduled check both lead here, so this keeps a second prompt from
    // opening over the first.
    if (_authenticating)
        return;
    // Without a lock service the gate stays locked and says so, instead of letting the user
    // through.
    if (!_lock) {
        _unavailable = true;
        render();
        return;
    }
    _authenticating = true;
    render();
    // The lambda captures nothing on purpose: its parameters are copied into the coroutine frame,
    // while captures would die with the temporary lambda at the first suspension. The shared
    // pointer keeps the lock service alive across the waits, and the guarded pointer tells whether
    // the gate still exists.
    spawnBestEffort([](QPointer<CyclePrivacyGate> self, std::shared_ptr<BiometricLockService> lock,
                       quint64 epoch) -> QCoro::Task<void> {
        auto result = BiometricAuthenticationResult::failed;
        try {
            QCoro::Task<BiometricCapability> capabilityTask = lock->getCapability();
            const BiometricCapability capability = co_await capabilityTask;
            // The gate may be destroyed during a wait, so it is checked again after the wait
            // before anything goes on.
            if (!self)
                co_return;
            if (!capability.enrolledBiometrics.isEmpty()) {
                QCoro::Task<BiometricAuthenticationResult> asked = lock->authenticate(reason, true);
                result = co_await asked;
            } else if (capability.canAuthenticate()) {
                // No enrolled biometric: the system's password prompt.
                QCoro::Task<BiometricAuthenticationResult> asked = lock->authenticate(reason, false);
                result = co_await asked;
            } else {
                result = BiometricAuthenticationResult::unavailable;
            }
        } catch (...) {
            result = BiometricAuthenticationResult::failed;
        }
        if (!self)
            co_return;
        // Cleared before the epoch is compared, so that an outdated answer still frees the unlock
        // button. For example, a prompt started in epoch 3 that succeeds after a relock raised it
        // to 4 ends the loading state but leaves the page locked.
        self->_authenticating = false;
        // An answer from before a relock opens nothing.
        if (epoch == self->_lockEpoch && self->_lockOn) {
            self->_unlocked = result == BiometricAuthenticationResult::authenticated;
            self->_unavailable = result == BiometricAuthenticationResult::unavailable;
        }
        self->render();
    }(QPointer<CyclePrivacyGate>(this), _lock, _lockEpoch));
}

// deleteLater() takes effect only once the event loop runs, so the page is hidden and taken out of
// the layout first. Clearing the pointer is what makes render() build a new page at the next
// opening.
void CyclePrivacyGate::dropChild()
{
    if (!_child)
        return;
    _child->hide();
    _openFace->layout()->removeWidget(_child);
    _child->deleteLater();
    _child = nullptr;
}

// Derives the whole display from the current flags, so it can be called after any change and as
// often as needed. Missing settings come first, then the lock, and open is what remains. A failure
// status matters only without settings; once they are loaded, the lock alone decides.
void CyclePrivacyGate::render()
{
    const CycleTrackingState *state = _machine ? &_machine->state() : nullptr;
    Face next = Face::open;
    if (!state || !state->settings)
        next = state && state->status == CycleTrackingStatus::failure ? Face::loadFailed : Face::waiting;
    else if (_lockOn && !_unlocked)
        next = Face::locked;

    _unlock->setLoading(_authenticating);
    _unlock->setEnabled(!_authenticating);
    _unavailableLine->setVisible(_unavailable);
    // Blocks another retry while the machine is busy with the current load.
    _retry->setEnabled(!(state && state->isBusy()));

    if (next != Face::open) {
        // The home is not kept behind a lock: it is built afresh after the next unlock.
        dropChild();
    } else if (!_child && _buildChild) {
        // The builder may return null; the open face then stays empty and the next render() tries
        // again.
        _child = _buildChild();
        if (_child) {
            _child->setParent(_openFace);
            static_cast<QGridLayout *>(_openFace->layout())->addWidget(_child, 0, 0);
            // A newly parented widget is stacked above its siblings, so the cover has to be lifted
            // back over the page.
            _cover->raise();
        }
    }
    // The cover serves the case without a lock. With the lock on, going to the background clears
    // _unlocked and the locked face takes the place of the page, so nothing is left to cover.
    const bool covered = next == Face::open && state && state->settings && state->settings->obscureInAppSwitcher()
                         && _obscured && !_lockOn;
    _cover->setVisible(covered);
    if (covered)
        _cover->raise();

    // Stored for isCovered(), which counts the cover only while the open face is showing.
    _face = next;
    switch (next) {
    case Face::waiting:
        _layout->setCurrentWidget(_waiting);
        break;
    case Face::loadFailed:
        _layout->setCurrentWidget(_failed);
        break;
    case Face::locked:
        _layout->setCurrentWidget(_locked);
        break;
    case Face::open:
        _layout->setCurrentWidget(_openFace);
        break;
    }
}

} // namespace vevuvi
