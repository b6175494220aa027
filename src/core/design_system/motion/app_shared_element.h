#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QGraphicsOpacityEffect;
class QLabel;

namespace vevuvi {

class AppMotionController;
class AppNavigatorHandle;

// Tags of views that fly from a card to the header of the page it opens; both ends build the
// tag here so that they agree. Nothing is trimmed or checked.
struct AppSharedElementTags {
    static QString featureCard(const QString &featureId, const QString &id);
    static QString featureIcon(const QString &featureId, const QString &id);
    static QString bookTitle(const QString &id);
    static QString bookCover(const QString &id);
    static QString educationCourseTitle(const QString &id);
    static QString educationCourseIcon(const QString &id);
};

// A view that flies between two pages: when a page transition of its navigator starts and
// the page coming to the top (the incoming one forward, the leaving one back) holds an element
// of the same tag as the other page, a picture of the upper page's element flies from the
// other element's place to its own along a quarter-circle arc over the transition's length.
// While it flies both real elements are invisible and keep their size.
class AppSharedElement : public QWidget {
    Q_OBJECT

public:
    AppSharedElement(QString tag, QWidget *child, QWidget *parent = nullptr);
    ~AppSharedElement() override;

    const QString &tag() const noexcept { return _tag; }
    QWidget *child() const noexcept { return _child; }
    // True while a flight hides this element.
    bool isHiddenForFlight() const noexcept { return _hiddenForFlight; }
    void setHiddenForFlight(bool hidden);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

    // The point on the flight's arc from `from` to `to` at `t` (0 … 1).
    static QPointF arcPoint(QPointF from, QPointF to, double t);

protected:
    bool event(QEvent *event) override;

private:
    void findNavigator();

    QString _tag;
    QWidget *_wrapper;
    QWidget *_child;
    QGraphicsOpacityEffect *_hide = nullptr;
    bool _hiddenForFlight = false;
    QPointer<AppNavigatorHandle> _navigator;
};

// The flights of one navigator (made by its first shared element).
class AppSharedElementFlights : public QObject {
    Q_OBJECT

public:
    static AppSharedElementFlights *of(AppNavigatorHandle *navigator);

    struct Flight {
        QPointer<AppSharedElement> from;
        QPointer<AppSharedElement> to;
        QPointer<QLabel> picture;
        QPointer<AppMotionController> clock;
    };
    const std::vector<Flight> &flights() const noexcept { return _flights; }

private:
    explicit AppSharedElementFlights(AppNavigatorHandle *navigator);
    void start(QWidget *outgoing, QWidget *incoming, int durationMs, bool forward);
    void place(const Flight &flight, double t) const;
    void land(AppMotionController *clock);

    AppNavigatorHandle *_navigator;
    std::vector<Flight> _flights;
};

} // namespace vevuvi
