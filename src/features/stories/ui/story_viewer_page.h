#pragma once

#include "features/stories/domain/vevuvi_story_feed.h"

#include <QCoroTask>
#include <QImage>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

class QTimer;
class QVariantAnimation;

namespace vevuvi {

class AppButton;
class AppIconButton;
class AppText;
class BrowserLauncher;
class ServiceLocator;
class StoryRepository;
class StoryViewerPresenter;

// What the viewer opens links with: the browser, and the server whose pages count as its own.
struct StoryViewerLinks {
    std::shared_ptr<BrowserLauncher> browser;
    QUrl serverBase;
};

// The story viewer: a full-window page over everything, the stories one after the other with
// their progress bars. A tap on the right half (counted from the left edge) goes on, on the
// left half back; a long press pauses. Closes with true.
class StoryViewerPage final : public QWidget {
    Q_OBJECT

public:
    static const QString unavailableMessage;

    StoryViewerPage(VevuviStoryFeed feed, std::shared_ptr<StoryRepository> repository, QString platform,
                    int buildNumber, int initialIndex, StoryViewerLinks links, QWidget *parent = nullptr);
    ~StoryViewerPage() override;

    StoryViewerPresenter &presenter() const noexcept { return *_presenter; }
    QVariantAnimation *progress() const noexcept { return _progress; }
    double progressValue() const;
    bool isPaused() const noexcept { return _paused; }
    QString titleText() const;
    QString bodyText() const;
    AppButton *ctaButton() const noexcept { return _cta; }
    AppIconButton *closeButton() const noexcept { return _close; }
    bool showsPicture() const { return !_image.isNull(); }
    // The picture as it is drawn: read on a worker once it arrived, scaled down when large.
    QSize pictureSize() const { return _image.size(); }

    // The gestures, also as the mouse gives them.
    void tapAt(double x);
    void pause();
    void resume();
    void openCta();

Q_SIGNALS:
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();
    QCoro::Task<void> decodePicture(QByteArray bytes, int generation);
    QRect barsRect() const;

    std::unique_ptr<StoryViewerPresenter> _presenter;
    StoryViewerLinks _links;
    QVariantAnimation *_progress;
    QTimer *_longPress;
    bool _longPressed = false;
    bool _paused = false;
    QImage _image;
    // The story generation whose picture _image is (or is being read for); -1 for none.
    int _pictureOf = -1;
    QWidget *_header;
    AppIconButton *_close;
    AppText *_title;
    AppText *_body;
    AppButton *_cta;
    QWidget *_spinner;
};

// Opens the viewer over the window of `context`; completes when it closes.
QCoro::Task<void> openStoryViewer(QWidget *context, VevuviStoryFeed feed, std::shared_ptr<StoryRepository> repository,
                                  QString platform, int buildNumber, int initialIndex, StoryViewerLinks links);

// The links the container offers: its browser and the server client's base address.
StoryViewerLinks storyViewerLinks(ServiceLocator &container);

} // namespace vevuvi
