#pragma once

#include "features/home_widgets/domain/home_widget_catalog.h"
#include "features/home_widgets/domain/home_widget_preview_sample.h"

#include <QWidget>

namespace vevuvi {

class AppText;

// The five-segment bar of a preview: the first `progress × 5` rounded up are filled.
class HomeWidgetPreviewBar final : public QWidget {
    Q_OBJECT

public:
    static constexpr int segments = 5;

    explicit HomeWidgetPreviewBar(double progress, QWidget *parent = nullptr);
    int filledSegments() const noexcept { return _filled; }
    QSize sizeHint() const override { return {120, 4}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int _filled;
};

// A Windows-style card filled with the sample of one design: the family's icon, label and tag
// word, the main and secondary texts, the bar, two lines and the open link. Assistive
// technology reads it as one label.
class HomeWidgetWindowsPreview final : public QWidget {
    Q_OBJECT

public:
    explicit HomeWidgetWindowsPreview(HomeWidgetVariant variant, QWidget *parent = nullptr);

    const HomeWidgetPreviewSample &sample() const noexcept { return _sample; }
    // The bar, or null when the sample has no progress.
    HomeWidgetPreviewBar *bar() const noexcept { return _bar; }
    // The texts shown, top to bottom.
    QStringList shownTexts() const;

    static QString familyIcon(HomeWidgetFamily family);
    static QString familyTag(HomeWidgetFamily family);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    HomeWidgetVariant _variant;
    HomeWidgetPreviewSample _sample;
    HomeWidgetPreviewBar *_bar = nullptr;
    QList<AppText *> _texts;
};

} // namespace vevuvi
