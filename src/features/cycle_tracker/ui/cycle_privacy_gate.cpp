#include "features/cycle_tracker/ui/cycle_privacy_gate.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/security/biometric_lock_service.h"
#include "core/shared/spawn.h"

#include <QEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

constexpr int columnWidth = 420;
constexpr int pageMargin = 24;

// Keeps the locked face's column as wide as the gate allows, up to its maximum.
class ColumnWidthFollower final : public QObject {
public:
    ColumnWidthFollower(QWidget *page, QWidget *column) : QObject(page), _page(page), _column(column)
    {
        page->installEventFilter(this);
        follow();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == _page && event->type() == QEvent::Resize)
            follow();
        return false;
    }

private:
    void follow() { _column->setFixedWidth(std::clamp(_page->width() - 2 * pageMargin, 0, columnWidth)); }

    QWidget *_page;
    QWidget *_column;
};

// A column centred in `page`, horizontally and vertically.
QVBoxLayout *addCentredColumn(QWidget *page, int spacing)
{
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(pageMargin, pageMargin, pageMargin, pageMargin);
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

AppText *centredTitle(const QString &text, QWidget *parent)
{
    auto *label = new AppText(text, TypeRole::titleLarge, parent);
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    AppTextStyle style = AppTextStyles::role(label, TypeRole::titleLarge);
    style.weight = 700;
    style.color.reset();
    label->setTextStyle(style);
    return label;
}

} // namespace

const QString CyclePrivacyGate::reason = u"برای دیدن اطلاعات چرخه، هویتت را تأیید کن"_s;
const QString CyclePrivacyGate::lockedTitle = u"اطلاعات چرخه قفل است"_s;
const QString CyclePrivacyGate::unlockLabel = u"باز کردن"_s;

CyclePrivacyGate::CyclePrivacyGate(std::shared_ptr<BiometricLockService> lock, QWidget *child, QWidget *parent)
    : QWidget(parent), _lock(std::move(lock)), _child(child)
{
    setObjectName(u"CyclePrivacyGate"_s);
    _layout = new QStackedLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);
    _locked = new QWidget(this);
    _locked->setObjectName(u"CyclePrivacyLocked"_s);
    QVBoxLayout *column = addCentredColumn(_locked, 14);
    auto *icon = new AppIconView(u"lock_rounded"_s, 48, _locked);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addWidget(centredTitle(lockedTitle, _locked));
    _unlock = new PrimaryButton(
        unlockLabel, [this] { unlock(); }, _locked);
    _unlock->setFullWidth(false);
    column->addWidget(_unlock, 0, Qt::AlignHCenter);
    const auto restyle = [icon] { icon->setColor(AppTheme::of(icon).colorScheme.primary); };
    restyle();
    connect(AppTheme::notifier(), &AppTheme::themeChanged, icon, restyle);
    _layout->addWidget(_locked);
    if (_child)
        _layout->addWidget(_child);
    _layout->setCurrentWidget(_locked);
    if (!_lock)
        open();
    else
        unlock();
}

bool CyclePrivacyGate::isOpen() const
{
    return _child && _layout->currentWidget() == _child;
}

void CyclePrivacyGate::open()
{
    if (_child)
        _layout->setCurrentWidget(_child);
}

void CyclePrivacyGate::showLocked()
{
    _layout->setCurrentWidget(_locked);
    _unlock->setLoading(false);
}

void CyclePrivacyGate::unlock()
{
    if (_asking || !_lock)
        return;
    _asking = true;
    _unlock->setLoading(true);
    spawnBestEffort(
        [](QPointer<CyclePrivacyGate> self, std::shared_ptr<BiometricLockService> lock) -> QCoro::Task<void> {
            bool allowed = false;
            try {
                QCoro::Task<bool> due = lock->shouldAuthenticate();
                const bool mustAsk = co_await due;
                if (!mustAsk) {
                    allowed = true;
                } else {
                    QCoro::Task<BiometricAuthenticationResult> asked = lock->authenticate(reason);
                    const BiometricAuthenticationResult result = co_await asked;
                    allowed = result == BiometricAuthenticationResult::authenticated;
                }
            } catch (...) {
                allowed = false; // a failed check keeps the data hidden
            }
            if (!self)
                co_return;
            self->_asking = false;
            if (allowed)
                self->open();
            else
                self->showLocked();
        }(this, _lock));
}

} // namespace vevuvi
