/*
 * Draws the start-up page with the app's own theme, text and motion parts. The page stacks a
 * badge, texts, a sliding progress bar and an optional tip in one column, above two orbs that it
 * positions itself on each resize. Colours come from the current theme: most parts look it up
 * while painting, but the orbs store theirs, so the page pushes new ones to them when the theme
 * changes. The progress bar runs its own animation, and only while it is visible and the motion
 * policy allows it.
 */
#include "app/pages/startup_page.h"

#include "app/pages/page_column.h"
#include "core/design_system/branding/vevuvi_brand_mark.h"
#include "core/design_system/layout/desktop_visual_tokens.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/clock_service.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStringList>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The orbs' alpha at the centre; each gradient fades from there to zero at the rim.
constexpr double topOrbOpacity = 0.16;
constexpr double bottomOrbOpacity = 0.13;
constexpr int slideMs = 1600;

// The round, translucent badge that holds the brand mark, with a soft glow around it.
class StartupBadge final : public QWidget {
public:
    static constexpr int diameter = 104;
    static constexpr int glow = 26;
    static constexpr int markSize = 58;

    explicit StartupBadge(QWidget *parent) : QWidget(parent)
    {
        setObjectName(u"StartupBadge"_s);
        // The glow needs room on both sides, so the widget is 104 + 2 * 26 = 156 pixels square.
        // The 58 pixel mark then starts at (156 - 58) / 2 = 49.
        setFixedSize(diameter + 2 * glow, diameter + 2 * glow);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *mark = new VevuviBrandMark(markSize, this);
        mark->setGeometry((width() - markSize) / 2, (height() - markSize) / 2, markSize, markSize);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeData &theme = AppTheme::of(this);
        const DideroZeduPalette calm = theme.dideroZeduPalette();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF centre = QRectF(rect()).center();
        const double radius = diameter / 2.0;
        QRadialGradient halo(centre, radius + glow);
        // The share of the halo's radius that lies under the badge: 52 / 78, about 0.67. Placing a
        // stop there keeps the glow nearly even behind the badge and lets it fade to nothing over
        // the outer 26 pixels.
        const double inner = radius / (radius + glow);
        halo.setColorAt(0, withOpacity(calm.primary, 0.30));
        halo.setColorAt(inner, withOpacity(calm.primary, 0.22));
        halo.setColorAt(1, withOpacity(calm.primary, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(halo);
        painter.drawEllipse(centre, radius + glow, radius + glow);
        // Drawn after the halo so that the translucent fill lies over it; the brand mark is a
        // child widget and so paints above both.
        painter.setBrush(calm.glassFill);
        painter.setPen(QPen(withOpacity(calm.primary, 0.24), 1));
        painter.drawEllipse(centre, radius, radius);
    }
};

// A rounded box around the tip.
class StartupTipBox final : public QWidget {
public:
    StartupTipBox(const QString &tip, QWidget *parent) : QWidget(parent)
    {
        setObjectName(u"StartupTip"_s);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(18, 14, 18, 14);
        _text = centredText(tip, TypeRole::bodyMedium, this);
        _text->setMuted(true);
        layout->addWidget(_text);
    }
    AppText *text() const { return _text; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeData &theme = AppTheme::of(this);
        const DideroZeduPalette calm = theme.dideroZeduPalette();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        BoxDecoration{calm.glassFill, 18, theme.colorScheme.outlineVariant, 1}.paint(painter, QRectF(rect()));
    }

private:
    AppText *_text;
};

} // namespace

int startupTipIndex(qint64 microsecondsSinceEpoch, int dayOfMonth)
{
    // Each operand is reduced before the addition, so the sum stays small and cannot overflow even
    // for extreme times. The result lies between -5 and 5, and a negative one is moved up by the
    // count: -5 microseconds on day 1 gives -5 + 1 = -4, which becomes 2.
    const qint64 remainder =
        (microsecondsSinceEpoch % startupTipCount + dayOfMonth % startupTipCount) % startupTipCount;
    return int(remainder < 0 ? remainder + startupTipCount : remainder);
}

QString startupTip(int index)
{
    // Keep the number of entries equal to startupTipCount: the index is taken modulo that
    // constant, so an extra tip would never be chosen and a missing one would show as an empty
    // text.
    static const QStringList tips{
        u"می‌توانی کارها، عادت‌ها و برنامه امروزت را کنار هم ببینی."_s,
        u"جلسه مطالعه کتاب می‌تواند مستقیم وارد تمرکز شود."_s,
        u"برای کارها و عادت‌های مهم می‌توانی آلارم جدا از اعلان معمولی داشته باشی."_s,
        u"در آلارم‌های متصل می‌توانی جزئیات صفحه قفل را خصوصی نگه داری."_s,
        u"یادآوری آب بعد از رسیدن به هدف روزانه متوقف می‌شود."_s,
        u"تقویم می‌تواند کارها، عادت‌ها و برنامه‌های تحصیلی را کنار هم نشان دهد."_s,
    };
    return tips.value(index);
}

StartupOrb::StartupOrb(int size, QColor color, QWidget *parent) : QWidget(parent), _size(size), _color(color)
{
    setFixedSize(size, size);
    // Orbs overlap the page's content area, so they must not take clicks meant for what is around
    // them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StartupOrb::setColor(QColor color)
{
    _color = color;
    update();
}

void StartupOrb::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    const double radius = _size / 2.0;
    QRadialGradient gradient(centre, radius);
    gradient.setColorAt(0, _color);
    // Same colour with no opacity, so only the alpha changes towards the rim.
    gradient.setColorAt(1, withOpacity(_color, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(centre, radius, radius);
}

StartupProgressBar::StartupProgressBar(QWidget *parent) : QWidget(parent), _slide(new QVariantAnimation(this))
{
    setObjectName(u"StartupProgress"_s);
    setFixedHeight(barHeight);
    setMinimumWidth(120);
    setMaximumWidth(220);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _slide->setStartValue(0.0);
    _slide->setEndValue(1.0);
    _slide->setDuration(slideMs);
    // -1 loops without end; only stop() ends the slide, which is why hiding, a policy change and
    // destruction all call it.
    _slide->setLoopCount(-1);
    connect(_slide, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // Lets a change of the motion setting start or stop a bar that is already on screen.
    connect(AppMotionPolicy::notifier(), &AppMotionPolicyNotifier::changed, this, &StartupProgressBar::updateRunning);
}

StartupProgressBar::~StartupProgressBar()
{
    // Ends the loop while the bar is still whole; the animation itself is a child and is deleted
    // later by QObject.
    _slide->stop();
}

bool StartupProgressBar::isRunning() const
{
    return _slide->state() == QAbstractAnimation::Running;
}

// Brings the animation in line with visibility and the motion policy. Calling it repeatedly is
// harmless, since it acts only when the running state has to change.
void StartupProgressBar::updateRunning()
{
    if (isVisible() && AppMotionPolicy::allowOneShot(this)) {
        if (!isRunning())
            _slide->start();
    } else if (isRunning()) {
        _slide->stop();
        // Stopping emits no further value, so the resting segment has to be painted by an explicit
        // update.
        update();
    }
}

void StartupProgressBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The widget already counts as visible while its show event is handled, so the check in
    // updateRunning() passes here.
    updateRunning();
}

void StartupProgressBar::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    _slide->stop();
}

void StartupProgressBar::paintEvent(QPaintEvent *)
{
    const QColor primary = AppTheme::of(this).dideroZeduPalette().primary;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(rect());
    const double radius = track.height() / 2;
    QPainterPath clip;
    clip.addRoundedRect(track, radius, radius);
    // The clip cuts the segment to the rounded track, which hides the parts that lie beyond its
    // ends during a slide.
    painter.setClipPath(clip);
    painter.fillRect(track, withOpacity(primary, 0.16));
    const double segment = track.width() * 0.38;
    // From just before the leading edge to just past the trailing one; still: in the middle.
    const double t = isRunning() ? _slide->currentValue().toDouble() : 0.5;
    // On a track 200 wide the segment is 76, so start runs from -76 (t = 0) through 62 (t = 0.5,
    // centred) to 200 (t = 1). Both ends are fully out of sight, so the jump at each loop does not
    // show.
    double start = -segment + t * (track.width() + segment);
    // Mirrors the motion so that it follows the reading direction: -76 becomes 200 and 200 becomes
    // -76, while the centred 62 stays 62.
    if (layoutDirection() == Qt::RightToLeft)
        start = track.width() - start - segment;
    QPainterPath bar;
    bar.addRoundedRect(QRectF(start, 0, segment, track.height()), radius, radius);
    painter.fillPath(bar, primary);
}

// The orbs start with an invalid colour and get their real one from restyle() at the end, so that
// call must stay after their creation.
StartupPage::StartupPage(const ClockService &clock, bool showTip, QWidget *parent)
    : QWidget(parent),
      _showTip(showTip),
      _topOrb(new StartupOrb(topOrbSize, {}, this)),
      _bottomOrb(new StartupOrb(bottomOrbSize, {}, this))
{
    setObjectName(u"StartupPage"_s);
    const DateTime now = clock.now();
    // Computed even when no tip is shown, so tipIndex() is valid either way.
    _tipIndex = startupTipIndex(now.microsecondsSinceEpoch(), now.day());

    QVBoxLayout *column = addCentredColumn(this, 12);
    column->addWidget(new StartupBadge(this), 0, Qt::AlignHCenter);
    column->addSpacing(4);
    AppText *title = centredText(u"تارنل"_s, TypeRole::headlineLarge, this, 700);
    title->setObjectName(u"StartupTitle"_s);
    column->addWidget(title);
    AppText *line = centredText(u"آرام‌تر پیش برو، پیوسته‌تر ادامه بده"_s,
                                TypeRole::bodyLarge, this);
    line->setMuted(true);
    column->addWidget(line);
    column->addSpacing(14);
    column->addWidget(new StartupProgressBar(this), 0, Qt::AlignHCenter);
    AppText *preparing =
        centredText(u"در حال آماده‌سازی فضای امروزت…"_s, TypeRole::bodyMedium, this);
    preparing->setMuted(true);
    column->addWidget(preparing);
    if (_showTip) {
        column->addSpacing(10);
        column->addWidget(new StartupTipBox(startupTip(_tipIndex), this));
    }
    // The orbs lie under the column.
    _topOrb->lower();
    _bottomOrb->lower();
    restyle();
    // Later theme changes repeat the same step as the first colouring.
    connect(AppTheme::notifier(), &AppTheme::themeChanged, this, &StartupPage::restyle);
}

// Gives each orb its palette colour at its own opacity. The page also repaints itself because its
// background comes from the same theme.
void StartupPage::restyle()
{
    const DideroZeduPalette calm = AppTheme::of(this).dideroZeduPalette();
    _topOrb->setColor(withOpacity(calm.primary, topOrbOpacity));
    _bottomOrb->setColor(withOpacity(calm.secondary, bottomOrbOpacity));
    update();
}

// Needs the current size, so it runs on every resize. In a window 1000 by 800 the top orb lands at
// x = 1000 - 286 + 96 = 810, which leaves 96 pixels past the right edge and 104 above the top; the
// bottom orb lands at y = 800 - 332 + 118 = 586, 118 past the lower edge.
void StartupPage::placeOrbs()
{
    // Both partly outside the window: one towards the top right, one towards the bottom left.
    _topOrb->move(width() - topOrbSize + 96, -104);
    _bottomOrb->move(-124, height() - bottomOrbSize + 118);
}

void StartupPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeOrbs();
}

void StartupPage::paintEvent(QPaintEvent *)
{
    const AppThemeData &theme = AppTheme::of(this);
    QPainter painter(this);
    // The solid surface goes down first, so any translucent part of the gradient blends with it.
    painter.fillRect(rect(), theme.colorScheme.surface);
    painter.fillRect(rect(), theme.dideroZeduPalette().backgroundGradient(QRectF(rect())));
}

} // namespace vevuvi
