/*
 * Builds four plain widgets from stock Qt parts: a start-up page, a failure page, a lock page and
 * a wrapper that can hide its child behind a cover. The three pages put their labels and buttons
 * into one centred column and fix their content in the constructor, so a new message or unlocking
 * state needs a new page. Their buttons only pass clicks on to the callbacks they were given. The
 * wrapper alone changes later: its manager's signal makes it ask again whether to cover.
 */
#include "app/pages/shell_pages.h"

#include "app/state/app_bloc.h"
#include "core/security/privacy_manager.h"
#include "core/shared/clock_service.h"

#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadialGradient>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Hands the layout back through `column` and returns the widget that holds it. Widgets added to
// that layout are reparented to the holder, so callers may create them with the page as parent.
QWidget *centredColumn(QWidget *page, QVBoxLayout **column)
{
    auto *outer = new QVBoxLayout(page);
    auto *holder = new QWidget(page);
    holder->setMaximumWidth(420);
    // qMin gives 340 here, so the holder stays between 340 and 420 pixels wide.
    holder->setMinimumWidth(qMin(420, 340));
    *column = new QVBoxLayout(holder);
    (*column)->setSpacing(14);
    // Equal stretches above and below keep the holder in the vertical middle at any window height.
    outer->addStretch();
    outer->addWidget(holder, 0, Qt::AlignHCenter);
    outer->addStretch();
    return holder;
}

QLabel *centredLabel(const QString &text, QWidget *parent, int pointSize = 0, bool bold = false)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont font = label->font();
    // QFont accepts only positive point sizes, so the default of 0 means "keep the label's own
    // size".
    if (pointSize > 0)
        font.setPointSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

} // namespace

int startupTipIndex(qint64 microsecondsSinceEpoch, int dayOfMonth)
{
    const qint64 sum = microsecondsSinceEpoch + dayOfMonth;
    // `%` keeps the sign of its left operand, so a time before the epoch could give a negative
    // index. A sum of -1 gives -1, then 5 after adding 6, and the second `% 6` brings 6 to 11 back
    // to 0 to 5.
    return int(((sum % 6) + 6) % 6);
}

QString startupTip(int index)
{
    static const QStringList tips{
        u"می‌توانی کارها، عادت‌ها و برنامه امروزت را کنار هم ببینی."_s,
        u"جلسه مطالعه کتاب می‌تواند مستقیم وارد تمرکز شود."_s,
        u"برای کارها و عادت‌های مهم می‌توانی آلارم جدا از اعلان معمولی داشته باشی."_s,
        u"در آلارم‌های متصل می‌توانی جزئیات صفحه قفل را خصوصی نگه داری."_s,
        u"یادآوری آب بعد از رسیدن به هدف روزانه متوقف می‌شود."_s,
        u"تقویم می‌تواند کارها، عادت‌ها و برنامه‌های تحصیلی را کنار هم نشان دهد."_s,
    };
    // value() returns an empty text for an index outside the list, where at() would assert.
    return tips.value(index);
}

StartupPage::StartupPage(const ClockService &clock, bool showTip, QWidget *parent) : QWidget(parent)
{
    // One reading supplies both the microseconds and the day, so the two cannot straddle midnight.
    const DateTime now = clock.now();
    _tipIndex = startupTipIndex(now.microsecondsSinceEpoch(), now.day());
    setObjectName(u"StartupPage"_s);
    QVBoxLayout *column = nullptr;
    centredColumn(this, &column);
    column->addWidget(centredLabel(u"تارنل"_s, this, 26, true));
    column->addWidget(centredLabel(u"آرام‌تر پیش برو، پیوسته‌تر ادامه بده"_s, this));
    auto *progress = new QProgressBar(this);
    // An empty range from 0 to 0 makes QProgressBar show a busy indicator instead of a percentage.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setMaximumHeight(6);
    column->addWidget(progress);
    column->addWidget(centredLabel(u"در حال آماده‌سازی فضای امروزت…"_s, this));
    if (showTip) {
        QLabel *tip = centredLabel(startupTip(_tipIndex), this);
        tip->setObjectName(u"StartupTip"_s);
        tip->setStyleSheet(u"QLabel#StartupTip { border-radius: 14px; background: palette(alternate-base); }"_s);
        tip->setContentsMargins(12, 10, 12, 10);
        column->addWidget(tip);
    }
}

void StartupPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().window());
    const auto orb = [&](QPointF centre, qreal size, QColor colour, qreal opacity) {
        colour.setAlphaF(opacity);
        QRadialGradient gradient(centre, size / 2);
        gradient.setColorAt(0, colour);
        // The outer stop keeps the same red, green and blue with zero alpha, so the circle fades
        // out without shifting in hue.
        QColor clear = colour;
        clear.setAlphaF(0);
        gradient.setColorAt(1, clear);
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawEllipse(centre, size / 2, size / 2);
    };
    // The centre is 40 pixels from the top and right edges but the radius is 143, so the window
    // cuts the circle off.
    orb(QPointF(width() - 40, 40), 286, palette().highlight().color(), 0.16);
    orb(QPointF(40, height() - 40), 332, palette().link().color(), 0.13);
}

FailurePage::FailurePage(std::optional<QString> message, std::function<void()> onRetry, std::shared_ptr<AppBloc> bloc,
                         QWidget *parent)
    : QWidget(parent)
{
    QVBoxLayout *column = nullptr;
    centredColumn(this, &column);
    column->addWidget(centredLabel(u"راه‌اندازی کامل نشد"_s, this, 18, true));
    // An empty message counts as none and gets the standard text.
    _message = centredLabel(message && !message->isEmpty() ? *message : u"راه‌اندازی برنامه ناموفق بود."_s, this);
    column->addWidget(_message);
    _retry = new QPushButton(u"تلاش دوباره"_s, this);
    column->addWidget(_retry, 0, Qt::AlignHCenter);
    // The lambda owns both the callback and a share of the bloc, which therefore lives as long as
    // this connection. A given callback wins over the bloc; with neither, a click does nothing.
    connect(_retry, &QPushButton::clicked, this, [onRetry = std::move(onRetry), bloc = std::move(bloc)] {
        if (onRetry)
            onRetry();
        else if (bloc)
            bloc->add(AppRefreshRequested{});
    });
}

QString FailurePage::message() const
{
    return _message->text();
}

LockedPage::LockedPage(bool isUnlocking, std::optional<QString> message, std::function<void()> onUnlock,
                       QWidget *parent)
    : QWidget(parent)
{
    QVBoxLayout *column = nullptr;
    centredColumn(this, &column);
    column->addWidget(centredLabel(u"تارنل قفل است"_s, this, 18, true));
    if (message)
        column->addWidget(centredLabel(*message, this));
    _button = new QPushButton(isUnlocking ? u"در حال بررسی…"_s : u"باز کردن برنامه"_s, this);
    // Disabled while an unlock is running, so a second click cannot start another.
    _button->setEnabled(!isUnlocking);
    column->addWidget(_button, 0, Qt::AlignHCenter);
    connect(_button, &QPushButton::clicked, this, [onUnlock = std::move(onUnlock)] {
        if (onUnlock)
            onUnlock();
    });
}

PrivacyBoundary::PrivacyBoundary(std::shared_ptr<PrivacyManager> manager, QWidget *child, QWidget *parent)
    : QWidget(parent), _manager(std::move(manager)), _child(child), _cover(new QWidget(this))
{
    if (_child)
        _child->setParent(this);
    _cover->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(_cover);
    layout->addStretch();
    layout->addWidget(centredLabel(u"محتوای تارنل محافظت شده است"_s, _cover, 16, true));
    layout->addStretch();
    if (_manager)
        connect(_manager.get(), &PrivacyManager::changed, this, &PrivacyBoundary::refresh);
    refresh();
}

bool PrivacyBoundary::isCovered() const
{
    // Without a manager nothing is ever covered.
    return _manager && _manager->shouldCover();
}

void PrivacyBoundary::resizeEvent(QResizeEvent *)
{
    // No layout manages these two widgets, so both get the full area by hand; the cover must match
    // the child's size to hide it entirely.
    if (_child)
        _child->setGeometry(rect());
    _cover->setGeometry(rect());
}

void PrivacyBoundary::refresh()
{
    _cover->setVisible(isCovered());
    if (_cover->isVisible())
        _cover->raise();
}

} // namespace vevuvi
