#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <utility>

namespace vevuvi {

class BookCoverImages;

// A book's cover at a fixed size: the picture of its cover address once loaded, else a drawn
// placeholder whose colours follow the book's cover seed and the theme.
class BookCover : public QWidget {
    Q_OBJECT

public:
    struct Spec {
        QString title;
        int coverSeed = 0;
        std::optional<QString> coverUrl;
        double width = 72;
        double height = 104;
        double radius = 14;
        bool raised = false;
    };

    // Without `images` only the placeholder shows.
    explicit BookCover(Spec spec, std::shared_ptr<BookCoverImages> images = {}, QWidget *parent = nullptr);
    ~BookCover() override;

    // Shows another book (or the same one changed); the picture is asked for again only when
    // the address changed.
    void setSpec(Spec spec);
    const Spec &spec() const noexcept { return _spec; }
    // The picture shown; none while the placeholder shows.
    const std::optional<QImage> &image() const noexcept { return _image; }

    // The candidate indices of the base and the accent colour for a seed.
    static std::pair<int, int> colourIndices(int coverSeed);
    // The seven candidate colours of the theme the widget is shown in.
    static QList<QColor> candidateColours(const QWidget *context);
    // The base and accent colour of the placeholder.
    static std::pair<QColor, QColor> placeholderColours(int coverSeed, const QWidget *context);
    static QString shownTitle(const QString &title);
    static bool isCompact(double height) { return height < 118; }
    static int titleLines(double height);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void requestImage();
    void paintPlaceholder(QPainter &painter, const QRectF &frame);

    Spec _spec;
    std::shared_ptr<BookCoverImages> _images;
    std::optional<QImage> _image;
    quint64 _generation = 0;
};

} // namespace vevuvi
