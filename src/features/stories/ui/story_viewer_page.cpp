/*
 * Draws the story viewer and turns taps, long presses, Escape and the end of the progress
 * animation into calls on the presenter. The presenter answers through hooks: a change refreshes
 * the texts and may start reading a picture on a worker, while reset and start drive the
 * animation, whose end asks for the next story. Closing stops the animation and emits closed(),
 * which openStoryViewer passes on to the overlay surface. Each picture being read carries the
 * generation it belongs to, so a result that comes late for an earlier story is dropped.
 */
#include "features/stories/ui/story_viewer_page.h"

#include "core/design_system/branding/vevuvi_brand_mark.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/typography/app_text.h"
#include "core/di/service_locator.h"
#include "core/network/api_client.h"
#include "core/network/http_api_client.h"
#include "core/network/http_client.h"
#include "core/shared/browser_launcher.h"
#include "core/shared/spawn.h"
#include "features/stories/data/story_decoder.h"
#include "features/stories/presentation/story_viewer_presenter.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

using namespace Qt::StringLiterals;

namespace vevuvi {

const QString StoryViewerPage::unavailableMessage = u"این مسیر هنوز در این نسخه در دسترس نیست."_s;

namespace {

// The longest side a story picture is kept at: a larger one is scaled down as it is read, so
// neither the reading nor each frame's drawing costs its full size.
constexpr int kMaxPictureSide = 1600;
// A picture whose canvas is larger than this in either direction is not read at all.
constexpr int kMaxCanvasSide = 16384;

// Runs on a worker thread, so it touches nothing but its argument. A null image stands for every
// failure, and the page then keeps drawing the gradient.
QImage storyPicture(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size is asked for before any pixels are read, so an oversized canvas is turned away
    // without allocating its image. A format that cannot tell its size is turned away too.
    const QSize canvas = reader.size();
    if (!canvas.isValid() || canvas.width() > kMaxCanvasSide || canvas.height() > kMaxCanvasSide)
        return {};
    // Either side over the limit scales both by the same factor: 4000 x 3000 is read as 1600 x
    // 1200, while 1600 x 900 stays as it is.
    if (canvas.width() > kMaxPictureSide || canvas.height() > kMaxPictureSide)
        reader.setScaledSize(canvas.scaled(kMaxPictureSide, kMaxPictureSide, Qt::KeepAspectRatio));
    return reader.read();
}

constexpr int kContentMaxWidth = 560;
constexpr int kLongPressMs = 350;

// The first colour is drawn at the top right corner, the second at the bottom left. An absent or
// unknown key gets the last pair.
std::pair<QColor, QColor> gradientFor(const std::optional<QString> &key)
{
    const QString name = key.value_or(QString());
    if (name == u"sunset")
        return {QColor(0xFF7D3159), QColor(0xFFE47A5C)};
    if (name == u"night")
        return {QColor(0xFF17213E), QColor(0xFF394D7A)};
    if (name == u"sage")
        return {QColor(0xFF355E55), QColor(0xFF789A7C)};
    if (name == u"ocean")
        return {QColor(0xFF1F4F65), QColor(0xFF3D8B9D)};
    return {QColor(0xFF244E57), QColor(0xFF6C8B7A)};
}

QImage productIcon()
{
    // Rendered once, on first use, and kept for later paints. The mark is a widget, so the first
    // call has to come from the GUI thread, as it does from paintEvent.
    static const QImage icon = [] {
        VevuviBrandMark mark(180);
        return mark.renderedImage(2.0);
    }();
    return icon;
}

// A frame with a broken corner: a picture that did not arrive.
void paintBrokenPicture(QPainter &painter, const QPointF &centre)
{
    painter.save();
    QPen pen(QColor(255, 255, 255, 200), 3);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QRectF frame(centre.x() - 30, centre.y() - 24, 60, 48);
    QPainterPath path;
    // The upper piece starts on the left edge 26 below the top, goes round over the top to 18 down
    // the right edge, then comes back inwards as a jagged line.
    path.moveTo(frame.left(), frame.top() + 26);
    path.lineTo(frame.left(), frame.top());
    path.lineTo(frame.right(), frame.top());
    path.lineTo(frame.right(), frame.top() + 18);
    path.lineTo(frame.right() - 12, frame.top() + 28);
    path.lineTo(frame.right() - 24, frame.top() + 20);
    path.lineTo(frame.right() - 36, frame.top() + 32);
    // The lower piece begins 34 down on the right and ends 38 down on the left, which leaves gaps
    // of 16 and 12 to the upper piece: the break in the frame.
    path.moveTo(frame.right(), frame.top() + 34);
    path.lineTo(frame.right(), frame.bottom());
    path.lineTo(frame.left(), frame.bottom());
    path.lineTo(frame.left(), frame.top() + 38);
    painter.drawPath(path);
    painter.drawEllipse(QPointF(frame.left() + 16, frame.top() + 14), 4, 4);
    painter.restore();
}

void whiten(AppText *text)
{
    text->setColor(QColor(Qt::white));
    // Presses on the text fall through to what lies behind it and so reach the page as taps and
    // long presses.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
}

} // namespace

StoryViewerPage::StoryViewerPage(VevuviStoryFeed feed, std::shared_ptr<StoryRepository> repository, QString platform,
                                 int buildNumber, int initialIndex, StoryViewerLinks links, QWidget *parent)
    : QWidget(parent),
      _presenter(std::make_unique<StoryViewerPresenter>(std::move(feed), std::move(repository), std::move(platform),
                                                        buildNumber, initialIndex)),
      _links(std::move(links)),
      _progress(new QVariantAnimation(this)),
      _longPress(new QTimer(this))
{
    setObjectName(u"storyViewerPage"_s);
    // paintEvent covers the whole rectangle, so Qt need not clear it first. A paint that left
    // pixels untouched would show garbage there.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without focus the page would get no Escape key.
    setFocusPolicy(Qt::StrongFocus);
    _progress->setStartValue(0.0);
    _progress->setEndValue(1.0);
    // A progress step changes only the bars, so the picture outside their strip is not repainted
    // on each tick.
    connect(_progress, &QVariantAnimation::valueChanged, this, [this] { update(barsRect()); });
    // Emitted when the animation reaches its end, not when stop() cuts it short, so resetting or
    // closing does not skip a story.
    connect(_progress, &QVariantAnimation::finished, this, [this] {
        if (!_presenter->isClosed())
            _presenter->next();
    });
    _longPress->setSingleShot(true);
    _longPress->setInterval(kLongPressMs);
    // The flag tells the coming release that this press was a pause and not a tap.
    connect(_longPress, &QTimer::timeout, this, [this] {
        _longPressed = true;
        pause();
    });

    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(20, 30, 20, 28);
    auto *content = new QWidget(this);
    content->setMaximumWidth(kContentMaxWidth);
    outer->addWidget(content);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    _header = new QWidget(content);
    auto *header = new QHBoxLayout(_header);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(10);
    auto *mark = new VevuviBrandMark(34);
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    header->addWidget(mark);
    auto *name = new AppText(VevuviBrandMark::productName(), TypeRole::titleSmall);
    whiten(name);
    header->addWidget(name);
    header->addStretch(1);
    _close = new AppIconButton(u"close_rounded"_s, u"بستن"_s, [this] { _presenter->close(); });
    _close->setObjectName(u"storyViewerClose"_s);
    _close->setColor(QColor(Qt::white));
    header->addWidget(_close);
    column->addWidget(_header);
    column->addStretch(1);

    // A child of the page outside the layouts, so resizeEvent has to keep it centred by hand.
    _spinner = new AppProgressRing(36, 3, this);
    static_cast<AppProgressRing *>(_spinner)->setColor(QColor(Qt::white));
    _spinner->hide();

    _title = new AppText(QString(), TypeRole::headlineSmall);
    _title->setWordWrap(true);
    whiten(_title);
    _body = new AppText(QString(), TypeRole::bodyLarge);
    _body->setWordWrap(true);
    whiten(_body);
    _cta = new PrimaryButton(QString(), [this] { openCta(); });
    _cta->setObjectName(u"storyViewerCta"_s);
    _cta->setColors(QColor(Qt::white), QColor(Qt::black));
    _cta->setIconName(u"link_rounded"_s);
    _cta->setFullWidth(true);
    _cta->setMinimumHeight(50);
    for (QWidget *bottom : std::initializer_list<QWidget *>{_title, _body, _cta})
        column->addWidget(bottom);

    // The hooks use the animation and the widgets made above, so they are set after those exist
    // and before start(), whose first calls would otherwise be lost.
    _presenter->setHooks({
        .changed = [this] { render(); },
        .resetProgress =
            [this](int durationMs) {
                _progress->stop();
                // Keeps the duration between 1 ms and one hour. With 0 the animation would be over
                // as soon as it started and would call next() from inside startProgress.
                _progress->setDuration(std::clamp(durationMs, 1, 3600 * 1000));
                // stop() leaves the elapsed time where it was; without this the new story's bar
                // would begin partly filled.
                _progress->setCurrentTime(0);
                _paused = false;
                update();
            },
        .startProgress =
            [this] {
                _paused = false;
                _progress->stop();
                _progress->start();
            },
        .closed =
            [this] {
                // Keeps a running animation from reaching its end and asking for another story
                // after the close.
                _progress->stop();
                Q_EMIT closed();
            },
    });
    _presenter->start();
}

StoryViewerPage::~StoryViewerPage()
{
    _progress->stop();
    // The hooks capture this page, and the presenter is destroyed only after this body, so they
    // are taken away first.
    _presenter->setHooks({});
}

double StoryViewerPage::progressValue() const
{
    // A freshly reset bar counts as empty without asking the animation for its last computed
    // value.
    if (_progress->state() == QAbstractAnimation::Stopped && _progress->currentTime() == 0)
        return 0.0;
    return _progress->currentValue().toDouble();
}

QString StoryViewerPage::titleText() const
{
    return _title->text();
}

QString StoryViewerPage::bodyText() const
{
    return _body->text();
}

// Brings the picture, texts, button and spinner in line with the presenter. It runs after every
// change, several times for one story, so each step must bear repeating.
void StoryViewerPage::render()
{
    const std::optional<VevuviStory> story = _presenter->current();
    if (!_presenter->picture()) {
        _image = QImage();
        // With no picture the mark is cleared too, so the next one to arrive is read again.
        _pictureOf = -1;
    } else if (_pictureOf != _presenter->generation()) {
        // The old image goes before the new one is read, so the gradient shows meanwhile and not
        // the previous story's picture. Setting _pictureOf now keeps a second render of the same
        // generation from starting another read.
        _image = QImage();
        _pictureOf = _presenter->generation();
        spawnReported(decodePicture(*_presenter->picture(), _pictureOf));
    }
    const QString title = story ? story->title.value_or(QString()) : QString();
    const QString body = story ? story->body.value_or(QString()) : QString();
    _title->setText(title);
    // Empty texts are hidden, not just blank, so they take no room or spacing in the column.
    _title->setVisible(!title.isEmpty());
    _body->setText(body);
    _body->setVisible(!body.isEmpty());
    const bool hasCta = story && story->cta;
    _cta->setLabel(hasCta ? story->cta->label : QString());
    _cta->setVisible(hasCta);
    _spinner->setVisible(_presenter->isLoadingMedia());
    // Only centres the spinner again; the null event makes the handler skip the base class.
    resizeEvent(nullptr);
    update();
}

void StoryViewerPage::tapAt(double x)
{
    if (_presenter->isClosed())
        return;
    // The middle belongs to the right half: at a width of 400, x = 200 goes on and x = 199 goes
    // back. Layout direction plays no part.
    if (x >= width() / 2.0)
        _presenter->next();
    else
        _presenter->previous();
}

void StoryViewerPage::pause()
{
    // Only a running animation can be paused, so _paused stays false when the progress has not
    // started or is over.
    if (_progress->state() == QAbstractAnimation::Running) {
        _progress->pause();
        _paused = true;
    }
}

void StoryViewerPage::resume()
{
    if (_presenter->isClosed() || _progress->state() == QAbstractAnimation::Running)
        return;
    // A progress that has reached its end is left alone, since start() would play the same story
    // again from 0.
    if (_progress->currentTime() >= _progress->duration())
        return;
    _paused = false;
    // resume() continues from the elapsed time but works only on a paused animation; a stopped one
    // needs start(), which begins at 0.
    if (_progress->state() == QAbstractAnimation::Paused)
        _progress->resume();
    else
        _progress->start();
}

void StoryViewerPage::openCta()
{
    const std::optional<VevuviStory> story = _presenter->current();
    if (!story || !story->cta)
        return;
    // No usable address, no browser and a browser that refuses all end in the same message below.
    if (const std::optional<QUrl> address = storyCtaAddress(*story->cta, _links.serverBase)) {
        if (_links.browser && _links.browser->openUrl(*address))
            return;
    }
    if (_presenter->isClosed())
        return;
    AppFeedbackShowOptions options;
    options.icon = u"info_outline_rounded"_s;
    options.feedbackKey = u"story-cta-unavailable"_s;
    options.dedupeWindow = std::chrono::milliseconds(800);
    AppFeedback::show(unavailableMessage, options);
}

// The strip the bars are drawn in, also the area repainted on each progress step, so the drawing
// has to stay inside it. The 40 equals the layout's two side margins of 20, which lines the bars
// up with the content: a width of 1000 gives 560 starting at x = 220, a width of 400 gives 360
// starting at x = 20.
QRect StoryViewerPage::barsRect() const
{
    const int contentWidth = std::min(width() - 40, kContentMaxWidth);
    return QRect((width() - contentWidth) / 2, 14, contentWidth, 6);
}

void StoryViewerPage::resizeEvent(QResizeEvent *event)
{
    if (event)
        QWidget::resizeEvent(event);
    _spinner->move(width() / 2 - _spinner->width() / 2, height() / 2 - _spinner->height() / 2);
}

// Both parameters are taken by value because the coroutine outlives the call that started it, and
// the presenter may have moved to another picture by then.
QCoro::Task<void> StoryViewerPage::decodePicture(QByteArray bytes, int generation)
{
    // The page can be destroyed while the worker reads, so after the await only this guarded
    // pointer may be used, not the page's members directly.
    const QPointer<StoryViewerPage> self(this);
    QFuture<QImage> decoding = QtConcurrent::run([bytes] { return storyPicture(bytes); });
    QImage image = co_await decoding;
    // The generation grows with each prepared story, so a differing number means this picture
    // belongs to one no longer shown.
    if (!self || self->_presenter->generation() != generation)
        co_return;
    self->_image = std::move(image);
    self->update();
}

void StoryViewerPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(rect(), Qt::black);
    const std::optional<VevuviStory> story = _presenter->current();

    if (!_image.isNull()) {
        // The picture covers the page and its overhang is cut evenly on both sides: 1600 x 1200 on
        // a 600 x 600 page becomes 800 x 600, drawn from x = -100.
        const QSize scaled = _image.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
        painter.drawImage(target, _image);
    } else {
        const auto [from, to] = gradientFor(story ? story->backgroundKey : std::nullopt);
        QLinearGradient gradient(QPointF(width(), 0), QPointF(0, height()));
        gradient.setColorAt(0, from);
        gradient.setColorAt(1, to);
        painter.fillRect(rect(), gradient);
        const QPointF centre(width() / 2.0, height() / 2.0);
        // A failed picture gets the broken frame, a loading one leaves the middle free for the
        // spinner, and otherwise the product icon shows faintly, also while an arrived picture is
        // still being read.
        if (_presenter->mediaFailed()) {
            paintBrokenPicture(painter, centre);
        } else if (!_presenter->isLoadingMedia()) {
            painter.setOpacity(0.16);
            painter.drawImage(QRectF(centre.x() - 90, centre.y() - 90, 180, 180), productIcon());
            painter.setOpacity(1.0);
        }
    }

    // Darkens the top and the bottom, where the white bars, header and texts lie, so they stay
    // readable on a bright picture; the middle is left almost clear.
    QLinearGradient shade(QPointF(0, 0), QPointF(0, height()));
    shade.setColorAt(0, QColor(0, 0, 0, 0xAA));
    shade.setColorAt(0.28, QColor(0, 0, 0, 0));
    shade.setColorAt(0.62, QColor(0, 0, 0, 0x22));
    shade.setColorAt(1, QColor(0, 0, 0, 0xBB));
    painter.fillRect(rect(), shade);

    // The bars run in reading order: the first story at the right.
    const int count = int(_presenter->feed().stories.size());
    if (count > 0) {
        const QRect bars = barsRect();
        const double gap = 4;
        // The gaps come off before sharing: four stories in 560 leave (560 - 12) / 4 = 137 for
        // each bar.
        const double barWidth = (bars.width() - gap * (count - 1)) / count;
        const int current = _presenter->index();
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        for (int i = 0; i < count; ++i) {
            // QRect::right() is one less than the true edge, hence the + 1. With bars from 220 to
            // 780 and a width of 137, right to left puts the first at x = 643 and the second at x
            // = 502.
            const double x = rtl ? bars.right() + 1 - (i + 1) * barWidth - i * gap : bars.left() + i * (barWidth + gap);
            const QRectF track(x, bars.top(), barWidth, 2.6);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(255, 255, 255, 71));
            painter.drawRoundedRect(track, 1.3, 1.3);
            // Stories before the current one are full, those after it empty, and only the current
            // one follows the animation.
            const double fill = i < current ? 1.0 : i > current ? 0.0 : progressValue();
            if (fill > 0) {
                QRectF done = track;
                done.setWidth(barWidth * fill);
                // Reading right to left, the filled part is held at the right end and grows to the
                // left.
                if (rtl)
                    done.moveRight(track.right());
                painter.setBrush(Qt::white);
                painter.drawRoundedRect(done, 1.3, 1.3);
            }
        }
    }
}

void StoryViewerPage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // Whether this is a tap or a pause is decided at the release: the timer sets the flag if the
    // button is still down after 350 ms.
    _longPressed = false;
    _longPress->start();
    event->accept();
}

void StoryViewerPage::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    // Stopped first, so a short tap cannot turn into a pause after the finger is up.
    _longPress->stop();
    if (_longPressed) {
        _longPressed = false;
        resume();
    } else {
        tapAt(event->position().x());
    }
    event->accept();
}

void StoryViewerPage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        _presenter->close();
        return;
    }
    QWidget::keyPressEvent(event);
}

QCoro::Task<void> openStoryViewer(QWidget *context, VevuviStoryFeed feed, std::shared_ptr<StoryRepository> repository,
                                  QString platform, int buildNumber, int initialIndex, StoryViewerLinks links)
{
    // With nothing to show the task completes at once and no page is made.
    if (!context || feed.stories.isEmpty())
        co_return;
    OverlayHost *host = OverlayHost::of(context, true);
    auto *page = new StoryViewerPage(std::move(feed), std::move(repository), std::move(platform), buildNumber,
                                     initialIndex, std::move(links));
    OverlaySurfaceOptions options;
    options.barrierColor = QColor(0, 0, 0, 255);
    options.barrierLabel = u"بستن"_s;
    // The overlay is not to be dismissed from outside; the page's own closed() signal ends it.
    options.dismissible = false;
    options.dismissedResult = true;
    // The page takes the whole area it is offered.
    options.placement = [](const QRect &area, QWidget *) { return area; };
    options.entranceDuration = std::chrono::milliseconds(0);
    options.shadowBlur = 0;
    QPointer<StoryViewerPage> watched(page);
    // Connected before the await, which returns only once the viewer has closed. The page is also
    // the context object, so the connection ends with it.
    QObject::connect(page, &StoryViewerPage::closed, page, [watched] {
        if (!watched)
            return;
        if (OverlaySurface *surface = OverlaySurface::of(watched))
            surface->close(std::any(true));
    });
    co_await host->open(page, std::move(options));
}

StoryViewerLinks storyViewerLinks(ServiceLocator &container)
{
    StoryViewerLinks links;
    // Either link may be missing: without a browser openCta shows its message, and without an
    // HttpApiClient serverBase stays empty.
    if (container.isRegistered<BrowserLauncher>())
        links.browser = container.get<BrowserLauncher>();
    if (container.isRegistered<ApiClient>()) {
        if (auto http = std::dynamic_pointer_cast<HttpApiClient>(container.get<ApiClient>()))
            links.serverBase = http->httpClient()->options().baseUrl;
    }
    return links;
}

} // namespace vevuvi
