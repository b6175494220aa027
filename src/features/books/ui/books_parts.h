#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace vevuvi {

class AppText;

// A rounded card of the books screens: the calm glass fill, or the primary container for an
// accent card.
class BooksPanel : public QWidget {
    Q_OBJECT

public:
    enum class Tone { glass, accent, surface };
    explicit BooksPanel(Tone tone = Tone::surface, double radius = 22, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Tone _tone;
    double _radius;
};

// A small round pill: an accent icon and a bold label.
class BooksMetricPill final : public QWidget {
    Q_OBJECT

public:
    BooksMetricPill(const QString &icon, const QString &text, QWidget *parent = nullptr);
    void setText(const QString &text);
    AppText *label() const noexcept { return _label; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppText *_label;
};

// An open book on a soft glow, drawn in a square of the given side.
class BooksHeroIllustration final : public QWidget {
    Q_OBJECT

public:
    explicit BooksHeroIllustration(double size, QWidget *parent = nullptr);
    void setArtSize(double size);
    double artSize() const noexcept { return _size; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double _size;
};

// Holds one block of a books screen and the delay its entrance waits for.
class BooksEntrance final : public QWidget {
    Q_OBJECT

public:
    BooksEntrance(QWidget *child, int delayMs, QWidget *parent = nullptr);
    int delayMs() const noexcept { return _delayMs; }
    QWidget *child() const noexcept { return _child; }

private:
    QWidget *_child;
    int _delayMs;
};

struct BooksViewAction {
    QString label;
    std::function<void()> action;
};

// A centred illustration, title and text, with a filled button or a running bar under them.
QWidget *booksStateView(const QString &title, const QString &text, double artSize, int maxWidth,
                        BooksViewAction action = {}, bool busy = false);
// A centred icon, title and text.
QWidget *booksMessageView(const QString &icon, const QString &title, const QString &text);

} // namespace vevuvi
