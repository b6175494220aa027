#pragma once

#include "features/fitness/domain/entities/walking_session.h"

#include <QImage>
#include <QWidget>

#include <optional>

class QPainter;

namespace vevuvi {

enum class WalkingShareLanguage { persian, english };
enum class WalkingShareStyle { minimal, mapFocus, poster };
enum class WalkingShareTone { light, dark };

// One walk as a 360 × 640 portrait: the route over a drawn map texture, the main figures, the
// date line and the brand footer. One painting routine serves the preview and the image.
class WalkingShareCard final : public QWidget {
    Q_OBJECT

public:
    static constexpr int logicalWidth = 360;
    static constexpr int logicalHeight = 640;

    WalkingShareCard(WalkingSession walk, WalkingShareLanguage language, WalkingShareStyle style, WalkingShareTone tone,
                     QWidget *parent = nullptr);

    void setOptions(WalkingShareLanguage language, WalkingShareStyle style, WalkingShareTone tone);
    WalkingShareLanguage language() const noexcept { return _language; }
    WalkingShareStyle style() const noexcept { return _style; }
    WalkingShareTone tone() const noexcept { return _tone; }

    // Paints the card into the 360 × 640 logical area at the painter's origin.
    static void paint(QPainter &painter, const WalkingSession &walk, WalkingShareLanguage language,
                      WalkingShareStyle style, WalkingShareTone tone);
    // The card at three times its size: 1080 × 1920 pixels, device pixel ratio 3.
    static QImage render(const WalkingSession &walk, WalkingShareLanguage language, WalkingShareStyle style,
                         WalkingShareTone tone);
    // The two gradient colours of the palette (top-left, bottom-right).
    static std::pair<QColor, QColor> gradientColors(WalkingShareStyle style, WalkingShareTone tone);

    // The texts of the figures in the card's language.
    static QString distanceText(const WalkingSession &walk, WalkingShareLanguage language);
    static QString durationText(const WalkingSession &walk, WalkingShareLanguage language);
    static QString paceText(const WalkingSession &walk, WalkingShareLanguage language);
    static QString stepsText(const WalkingSession &walk, WalkingShareLanguage language);
    static QString dateText(const WalkingSession &walk, WalkingShareLanguage language);

    // What assistive technology is told of the brand footer, which it sees as a picture.
    static QString footerLabel();

    QSize sizeHint() const override { return {logicalWidth, logicalHeight}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    WalkingSession _walk;
    WalkingShareLanguage _language;
    WalkingShareStyle _style;
    WalkingShareTone _tone;
    QWidget *_footer;
};

} // namespace vevuvi
