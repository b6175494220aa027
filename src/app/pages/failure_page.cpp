/*
 * Builds the column of widgets once in the constructor; later calls replace the message and the
 * callbacks. A retry click goes to the stored callback or, without one, to the bloc as an event.
 * The reset button exists only after setReset, and a click on it starts a coroutine that waits for
 * the confirmation dialog before the callback runs.
 */
#include "app/pages/failure_page.h"

#include "app/pages/page_column.h"
#include "app/state/app_bloc.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"

#include "core/shared/spawn.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

QString FailurePage::defaultMessage()
{
    return u"راه‌اندازی برنامه ناموفق بود."_s;
}

FailurePage::FailurePage(std::optional<QString> message, std::function<void()> onRetry, std::shared_ptr<AppBloc> bloc,
                         QWidget *parent)
    : QWidget(parent), _onRetry(std::move(onRetry)), _bloc(bloc)
{
    setObjectName(u"FailurePage"_s);
    QVBoxLayout *column = addCentredColumn(this, 12);
    _column = column;
    auto *icon = new AppIconView(u"cloud_off_rounded"_s, 56, this);
    icon->setObjectName(u"FailureIcon"_s);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addSpacing(4);
    column->addWidget(centredText(u"راه‌اندازی کامل نشد"_s, TypeRole::headlineSmall, this, 700));
    // Text made of blanks alone counts as missing; other text is shown as given, untrimmed.
    const bool hasMessage = message && !message->trimmed().isEmpty();
    _message = centredText(hasMessage ? *message : defaultMessage(), TypeRole::bodyMedium, this);
    _message->setMuted(true);
    column->addWidget(_message);
    column->addSpacing(12);
    _retry = new PrimaryButton(
        u"تلاش دوباره"_s, [this] { retry(); }, this);
    _retry->setFullWidth(false);
    column->addWidget(_retry, 0, Qt::AlignHCenter);

    // The signal reports only later theme changes, hence the first call by hand. With the icon as
    // context object, the connection ends when the icon is destroyed.
    const auto restyle = [icon] { icon->setColor(AppTheme::of(icon).colorScheme.error); };
    restyle();
    connect(AppTheme::notifier(), &AppTheme::themeChanged, icon, restyle);
}

QString FailurePage::message() const
{
    return _message->text();
}

void FailurePage::setMessage(const QString &message)
{
    _message->setText(message.trimmed().isEmpty() ? defaultMessage() : message);
}

void FailurePage::setReset(std::function<void()> onReset)
{
    // Stored before the early return, so a second call swaps the callback and keeps the one
    // button.
    _onReset = std::move(onReset);
    if (_reset)
        return;
    _reset = new AppTextButton(
        u"شروع دوباره با اطلاعات تازه"_s, [this] { spawnReported(confirmReset()); }, this);
    _reset->setObjectName(u"FailureReset"_s);
    _reset->setFullWidth(false);
    _column->addWidget(_reset, 0, Qt::AlignHCenter);
}

QCoro::Task<void> FailurePage::confirmReset()
{
    // The page can be destroyed while the dialog is open, so after the co_await members are
    // reached through this guard.
    QPointer<FailurePage> self(this);
    QCoro::Task<bool> asked = ConfirmationDialog::show(
        this, u"شروع دوباره با اطلاعات تازه"_s,
        u"اطلاعات فعلی برنامه در پوشه‌ای کنار گذاشته می‌شود و برنامه با اطلاعات خالی شروع می‌شود. "
        u"چیزی پاک نمی‌شود، ولی اطلاعات قبلی در برنامه دیده نمی‌شود."_s,
        u"شروع دوباره"_s);
    const bool confirmed = co_await std::move(asked);
    if (!self || !confirmed || !self->_onReset)
        co_return;
    // Runs a copy, because the callback may delete the page or call setReset, either of which
    // would destroy the stored function while it runs.
    const std::function<void()> reset = self->_onReset;
    reset();
}

void FailurePage::retry()
{
    if (_onRetry) {
        _onRetry();
        return;
    }
    // The page holds the bloc weakly; once the bloc is gone, a click does nothing.
    if (const std::shared_ptr<AppBloc> bloc = _bloc.lock())
        bloc->add(AppRefreshRequested{});
}

void FailurePage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppTheme::of(this).background);
}

} // namespace vevuvi
