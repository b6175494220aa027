#pragma once

#include "core/shared/enum_names.h"

#include <QWidget>

#include <array>
#include <functional>

class QVariantAnimation;

namespace vevuvi {

// The owner home's four sections, in this order.
enum class CycleSection { today, calendar, insights, history };
constexpr auto enumNameTable(CycleSection)
{
    return enumNames(u"today", u"calendar", u"insights", u"history");
}
inline constexpr std::array<CycleSection, 4> allCycleSections{CycleSection::today, CycleSection::calendar,
                                                              CycleSection::insights, CycleSection::history};

// How a section page moves the home to another section.
using CycleSelectSection = std::function<void(CycleSection)>;

// The bar at the top of every section page: four equal items (icon over a bold label) in a
// lightly tinted rounded container. The current section's item is highlighted and not
// tappable; another is tappable only with its callback. The highlight moves over 190 ms,
// at once when motion is reduced.
class CycleSectionBar final : public QWidget {
    Q_OBJECT

public:
    struct Callbacks {
        std::function<void()> today;
        std::function<void()> calendar;
        std::function<void()> insights;
        std::function<void()> history;
    };

    static QString label(CycleSection section);
    static QString iconName(CycleSection section);

    CycleSectionBar(CycleSection current, Callbacks callbacks, QWidget *parent = nullptr);
    // The callbacks of a section page: each other section ends in `select`, its own is absent.
    static Callbacks forPage(CycleSection own, const CycleSelectSection &select);

    CycleSection current() const noexcept { return _current; }
    void setCurrent(CycleSection section);
    bool isTappable(CycleSection section) const;
    // Taps the item, as a click would.
    void tap(CycleSection section);
    QRect itemRect(CycleSection section) const;
    // Where the highlight is drawn now.
    QRectF highlightRect() const;
    bool isAnimating() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    std::function<void()> callback(CycleSection section) const;
    int sectionAt(const QPoint &point) const;

    CycleSection _current;
    Callbacks _callbacks;
    // The highlight's position in item widths (0 … 3, by the section's index).
    double _highlight;
    QVariantAnimation *_move;
};

} // namespace vevuvi
