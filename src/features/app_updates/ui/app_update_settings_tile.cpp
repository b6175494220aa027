/*
 * Draws the settings row for a manual update check and runs that check as a coroutine. A click
 * spawns the coroutine with the row as its context. The row's look follows the controller's
 * notifications instead of the click: each one calls refresh(), which reads the controller's state
 * anew. When the answer arrives, the coroutine shows a short message, opens the details sheet or
 * stays silent. The row may be destroyed while a check is pending, so the callbacks and the
 * coroutine hold it through QPointer and test it before use.
 */
#include "features/app_updates/ui/app_update_settings_tile.h"

#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/errors/server_failure_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/spawn.h"
#include "features/app_updates/domain/app_update_controller.h"
#include "features/app_updates/ui/app_update_details_sheet.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

AppUpdateSettingsTile::AppUpdateSettingsTile(std::shared_ptr<AppUpdateController> controller, bool wide,
                                             QWidget *parent)
    : QAbstractButton(parent),
      _controller(std::move(controller)),
      _title(new AppText(QString(), TypeRole::titleSmall)),
      _subtitle(new AppText(QString(), TypeRole::bodySmall))
{
    setObjectName(u"appUpdateSettingsTile"_s);
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint the row when the pointer enters or leaves; paintEvent relies on that, since
    // it reads underMouse() only while painting.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(wide ? 16 : 12, wide ? 4 : 8, wide ? 16 : 12, wide ? 4 : 8);
    row->setSpacing(wide ? 14 : 12);
    const int box = wide ? 40 : 38;
    _box = new QWidget;
    _box->setFixedSize(box, box);
    auto *boxLayout = new QHBoxLayout(_box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    auto *icon = new AppIconView(u"autorenew_rounded"_s, 22);
    icon->setColor(schemeOf(this).primary);
    _icon = icon;
    boxLayout->addWidget(icon, 0, Qt::AlignCenter);
    _spinner = new AppProgressRing(18, 2.2);
    boxLayout->addWidget(_spinner, 0, Qt::AlignCenter);
    row->addWidget(_box, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    _title->setMaxLines(1);
    _subtitle->setMaxLines(2);
    _subtitle->setWordWrap(true);
    _subtitle->setMuted(true);
    texts->addWidget(_title);
    texts->addWidget(_subtitle);
    row->addLayout(texts, 1);
    auto *trailing = new AppIconView(u"refresh_rounded"_s, 20);
    trailing->setColor(schemeOf(this).onSurfaceVariant);
    _trailing = trailing;
    row->addWidget(_trailing, 0, Qt::AlignVCenter);
    // Lets clicks on the icons and texts fall through to the button itself. It has to come after
    // the layouts are filled: the widgets are created without a parent and become descendants of
    // the row, which findChildren can find, only when the layouts adopt them.
    for (QWidget *child : findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);

    QPointer<AppUpdateSettingsTile> self(this);
    connect(this, &QAbstractButton::clicked, this, [self] {
        // The row gets disabled only when refresh() runs, so the click asks the controller itself
        // and does not start a second check beside a running one.
        if (self && self->_controller && !self->_controller->isChecking())
            spawnReported(checkForAppUpdateFromSettings(self, self->_controller));
    });
    if (_controller) {
        _subscription = _controller->listen([self] {
            if (self)
                self->refresh();
        });
    }
    // Fills the row before the first notification. Without a controller this is the only call, and
    // it leaves the row disabled with an empty version.
    refresh();
}

QString AppUpdateSettingsTile::title() const
{
    return _title->text();
}

QString AppUpdateSettingsTile::subtitle() const
{
    return _subtitle->text();
}

void AppUpdateSettingsTile::refresh()
{
    const bool checking = _controller && _controller->isChecking();
    _title->setText(checking ? u"در حال بررسی نسخه…"_s : u"بررسی نسخه جدید"_s);
    const QString version = _controller ? StringX::toPersianDigits(_controller->clientBuild().versionName) : QString();
    // The conditional yields a temporary optional, and binding it to a const reference keeps it
    // alive until the function ends.
    const std::optional<AppUpdateInfo> &latest = _controller ? _controller->latest() : std::nullopt;
    // A newer build without a version label is treated like no update, because the other sentence
    // has to name it. With 1.2.0 installed and 1.3.0 found, the other branch names 1.3.0 first and
    // 1.2.0 second; the two-argument arg() fills both places in one pass.
    if (!latest || latest->status == AppUpdateStatus::upToDate || !latest->versionLabel())
        _subtitle->setText(u"نسخه فعلی %1 · بررسی دستی نسخه جدید"_s.arg(version));
    else
        _subtitle->setText(
            u"نسخه %1 موجود است · نسخه فعلی %2"_s.arg(StringX::toPersianDigits(*latest->versionLabel()), version));
    // The icon and the ring share the fixed-size box and are shown in turn, so the texts beside
    // them do not shift when a check starts or ends.
    _icon->setVisible(!checking);
    _spinner->setVisible(checking);
    _trailing->setVisible(!checking);
    setText(_title->text());
    setAccessibleName(_title->text());
    setAccessibleDescription(_subtitle->text());
    setEnabled(_controller && !checking);
}

// Paints the backgrounds only: the hover patch and the tinted box behind the icon. The icons and
// texts are child widgets, which Qt draws on top afterwards.
void AppUpdateSettingsTile::paintEvent(QPaintEvent *)
{
    const AppColorScheme &scheme = schemeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse() && isEnabled()) {
        QPainterPath hover;
        hover.addRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 10, 10);
        painter.fillPath(hover, AppTheme::of(this).hoverColor);
    }
    QPainterPath box;
    box.addRoundedRect(QRectF(_box->geometry()), 11, 11);
    painter.fillPath(box, withOpacity(scheme.primary, 0.12));
}

namespace {

// The check's failure, told by what went wrong.
QString checkFailedText(const std::exception_ptr &failure)
{
    const QString offline = u"بررسی نسخه جدید انجام نشد. اتصال اینترنت را بررسی کن."_s;
    const std::optional<QString> text = serverFailureText(failure);
    // A failure without a text of its own is told like a lost connection. Any other text is
    // appended to the fixed first sentence.
    if (!text || *text == ServerFailureTexts::offline)
        return offline;
    return u"بررسی نسخه جدید انجام نشد. "_s + *text;
}

} // namespace

QCoro::Task<void> checkForAppUpdateFromSettings(QWidget *context, std::shared_ptr<AppUpdateController> controller)
{
    // Taken before the wait, because the widget may be gone when the answer comes. The controller
    // is a by-value parameter, so the coroutine keeps its own share of it across the wait.
    QPointer<QWidget> guard(context);
    const std::optional<AppUpdateInfo> answer = co_await controller->check();
    if (!guard)
        co_return;
    AppFeedbackShowOptions options;
    options.dedupeWindow = std::chrono::milliseconds(800);
    if (!answer) {
        options.icon = u"error_outline_rounded"_s;
        options.feedbackKey = u"app-update-check-error"_s;
        // An empty answer carries no reason, so the failure is fetched from the controller.
        AppFeedback::show(checkFailedText(controller->lastCheckFailure()), options);
        co_return;
    }
    switch (answer->status) {
    case AppUpdateStatus::upToDate:
        options.icon = u"check_circle_rounded"_s;
        options.feedbackKey = u"app-update-up-to-date:"_s + QString::number(controller->clientBuild().buildNumber);
        AppFeedback::show(
            u"نسخه %1 به‌روز است."_s.arg(StringX::toPersianDigits(controller->clientBuild().versionName)),
            options);
        break;
    case AppUpdateStatus::optionalUpdate:
        co_await showAppUpdateDetails(guard, *answer, controller->installer());
        break;
    case AppUpdateStatus::requiredUpdate:
        break;
    }
}

} // namespace vevuvi
