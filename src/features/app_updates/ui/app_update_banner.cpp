/*
 * Shows an optional update as a card and hides itself when the controller has none to offer. Every
 * controller change leads to refresh, which throws the old content away and builds it anew from
 * the latest answer. Closing the card only tells the controller; the notification that follows is
 * what hides it. A click on either text opens the details sheet, while the download control works
 * on its own.
 */
#include "features/app_updates/ui/app_update_banner.h"

#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/spawn.h"
#include "features/app_updates/domain/app_update_controller.h"
#include "features/app_updates/ui/app_update_details_sheet.h"
#include "features/app_updates/ui/app_update_download_buttons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The tinted round box of the system-update icon.
class IconBox final : public QWidget {
public:
    explicit IconBox(QWidget *parent = nullptr) : QWidget(parent)
    {
        setFixedSize(40, 40);
        auto *icon = new AppIconView(u"autorenew_rounded"_s, 22, this);
        // Centres the icon: 9 + 22 + 9 fills the 40 pixel box.
        icon->setGeometry(9, 9, 22, 22);
        icon->setColor(schemeOf(this).primary);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), 12, 12);
        painter.fillPath(box, withOpacity(schemeOf(this).primary, 0.14));
    }
};

} // namespace

AppUpdateBanner::AppUpdateBanner(std::shared_ptr<AppUpdateController> controller, QWidget *parent)
    : QWidget(parent), _controller(std::move(controller))
{
    setObjectName(u"app-update-banner"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    if (_controller) {
        // The guarded pointer turns a late notification into a no-op once the banner is gone.
        QPointer<AppUpdateBanner> self(this);
        _changes = _controller->listen([self] {
            if (self)
                self->refresh();
        });
    }
    // Listening alone reports only later changes, so the present state is drawn here.
    refresh();
}

AppUpdateBanner::~AppUpdateBanner()
{
    // Ends the subscription before the members that refresh uses are destroyed.
    _changes.cancel();
}

bool AppUpdateBanner::isShowing() const
{
    return _controller && _controller->showOptionalBanner() && _controller->latest();
}

// Empty while the banner is hidden, since the labels exist only with the content.
QString AppUpdateBanner::title() const
{
    return _title ? _title->text() : QString();
}

QString AppUpdateBanner::line() const
{
    return _line ? _line->text() : QString();
}

void AppUpdateBanner::refresh()
{
    if (_content) {
        _content->hide();
        // Deletion must wait for the event loop: a click on the close button reaches this line
        // through dismiss and the controller's synchronous notification, so the button is still
        // running its handler. Hiding it first keeps the old content from showing until then.
        _content->deleteLater();
        _content = nullptr;
        // Both labels belong to the content, so these raw pointers would dangle if kept.
        _title = nullptr;
        _line = nullptr;
    }
    const bool showing = isShowing();
    if (showing) {
        // Refers to the controller's own answer, so it may be used only during this rebuild;
        // whatever outlives it needs a copy.
        const AppUpdateInfo &info = *_controller->latest();
        _content = new QWidget(this);
        auto *column = new QVBoxLayout(_content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(10);
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(new IconBox, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        _title = new AppText(appUpdateTitle(info), TypeRole::titleSmall);
        _title->setMaxLines(1);
        // Version "2.1" and first note "Faster start" give the word for version, 2.1 in Persian
        // digits, a dot and "Faster start". Only the version's digits are converted; the note
        // stays as sent.
        _line = new AppText(
            u"نسخه "_s + StringX::toPersianDigits(info.versionLabelOrNew()) + u" · "_s
                + (info.releaseNotes.isEmpty() ? u"نسخه جدید برای دانلود آماده است."_s : info.releaseNotes.first()),
            TypeRole::bodySmall);
        _line->setMaxLines(1);
        _line->setMuted(true);
        for (AppText *text : {_title, _line}) {
            text->setCursor(Qt::PointingHandCursor);
            // Sends the labels' mouse events through eventFilter, which opens the details.
            text->installEventFilter(this);
            texts->addWidget(text);
        }
        row->addLayout(texts, 1);
        QPointer<AppUpdateBanner> self(this);
        auto *close = new AppIconButton(u"close_rounded"_s, u"فعلاً نمایش نده"_s, [self] {
            if (self)
                self->dismiss();
        });
        close->setObjectName(u"appUpdateBannerClose"_s);
        row->addWidget(close, 0, Qt::AlignTop);
        column->addLayout(row);
        // Not stretched and compact: the button sits in a row and carries the short label.
        column->addWidget(new AppUpdateDownloadButtons(info, _controller->installer(), false, true));
        static_cast<QVBoxLayout *>(layout())->addWidget(_content);
    }
    setVisible(showing);
    // QWIDGETSIZE_MAX lifts the limit again; without it, the 0 set while hidden would keep the
    // card collapsed.
    setMaximumHeight(showing ? QWIDGETSIZE_MAX : 0);
    setSizePolicy(QSizePolicy::Preferred, showing ? QSizePolicy::Preferred : QSizePolicy::Fixed);
}

void AppUpdateBanner::openDetails()
{
    if (!isShowing())
        return;
    // The sheet gets the answer by value, so a check that finishes while it is open does not alter
    // what it shows.
    spawnReported(showAppUpdateDetails(this, *_controller->latest(), _controller->installer()));
}

void AppUpdateBanner::dismiss()
{
    if (_controller)
        _controller->dismissOptional();
}

bool AppUpdateBanner::eventFilter(QObject *watched, QEvent *event)
{
    // Compares with the current labels, so an event from content already replaced is not taken for
    // a click. Other buttons and events go on to the base class.
    if ((watched == _title || watched == _line) && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            openDetails();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AppUpdateBanner::paintEvent(QPaintEvent *)
{
    if (!isShowing())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // The half pixel inset keeps the 1 pixel border inside the widget, as the pen is centred on
    // the path.
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
    const AppColorScheme &scheme = schemeOf(this);
    painter.fillPath(card, withOpacity(scheme.primary, 0.08));
    painter.setPen(QPen(withOpacity(scheme.primary, 0.22), 1));
    painter.drawPath(card);
}

} // namespace vevuvi
