#pragma once

#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/typography_tokens.h"

#include <QAccessible>
#include <QColor>
#include <QList>
#include <QWidget>

#include <array>

namespace vevuvi {

// One painted widget for a card's list under its heading: rows of a leading icon or dot beside a title and a body
// under it, divided or not, or tiles of a label over a value that wrap onto further rows. A note
// row takes the full width without a leading mark, in the look's muted note style. Each
// item is a child of the widget's accessible interface, named by its texts; nothing in it takes
// focus.
class PeriodPartnerPaintedList final : public QWidget {
    Q_OBJECT

public:
    struct Item {
        QString title;
        QString body;
        // Its own leading icon, over the look's.
        QString icon;
        // A note row (rows only): the title alone, the full width, no leading mark.
        bool note = false;
    };
    struct Look {
        // A bold heading above the items, `headingGap` over them; the list's accessible name.
        QString heading;
        TypeRole headingRole = TypeRole::titleMedium;
        int headingGap = 8;
        TypeRole titleRole = TypeRole::bodyMedium;
        bool titleBold = false;
        bool titleMuted = false;
        TypeRole bodyRole = TypeRole::bodySmall;
        bool bodyBold = false;
        bool bodyMuted = true;
        // A leading icon by name, else a dot when `dotSize` > 0, else nothing.
        QString icon;
        int iconSize = 18;
        int dotSize = 0;
        int leadingGap = 10;
        // Between a title and its body, and between items (a divider sits in the middle when asked).
        int lineGap = 2;
        int itemGap = 8;
        bool dividers = false;
        // Tiles at least this wide, `itemGap` apart both ways, instead of rows.
        int tileMinWidth = 0;
        // The style of note rows, always muted.
        TypeRole noteRole = TypeRole::labelSmall;
    };

    PeriodPartnerPaintedList(QList<Item> items, Look look, QWidget *parent = nullptr);
    ~PeriodPartnerPaintedList() override;

    qsizetype count() const noexcept { return _items.size(); }
    const QString &heading() const noexcept { return _look.heading; }
    const QList<Item> &items() const noexcept { return _items; }
    // What a screen reader reads for an item: its title and body.
    QString accessibleText(qsizetype index) const;
    // The item's place in the widget at its width.
    QRect itemRect(qsizetype index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    QAccessibleInterface *itemInterface(qsizetype index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Styled {
        AppPaintedText title;
        AppPaintedText body;
    };
    void restyle();
    int leadingWidth() const;
    // The leading width of one row: none for a note.
    int leadOf(qsizetype index) const;
    int itemHeight(qsizetype index, int textWidth) const;
    const QString &iconOf(qsizetype index) const;
    int tileWidth(const Styled &styled, int width) const;
    // The items' rectangles at `width`; returns the height used.
    int arrange(int width, QList<QRect> *rects) const;

    QList<Item> _items;
    Look _look;
    bool _hasIcons = false;
    QList<Styled> _styled;
    AppPaintedText _heading;
    // The heading's height and gap at a width, or 0.
    int headingSpace(int width) const;
    QColor _leadingColor;
    QColor _dividerColor;
    struct Measure {
        int width = -1;
        int height = 0;
    };
    mutable std::array<Measure, 4> _measures{};
    mutable std::size_t _nextMeasure = 0;
    QList<QAccessible::Id> _itemIds;
};

// An icon on a rounded tile of the low surface colour, painted in one widget.
class PeriodPartnerIconTile final : public QWidget {
public:
    PeriodPartnerIconTile(QString icon, int iconSize, int tileSize, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _icon;
    int _iconSize;
};

} // namespace vevuvi
