#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QVariantAnimation;

namespace vevuvi {

class AppButton;
class AppCard;
class AppText;

// How many columns the summaries take in a width: 4 from 1180 and 3 from 820 when wide,
// else 2 from 620, else 1.
int capabilityColumns(bool wide, double width);
// "نمایش N خلاصه دیگر" while collapsed, "نمایش کمتر" while expanded.
QString capabilityToggleText(int count, bool expanded);

// The evening card that opens the nightly review.
class NightlyReviewCard final : public QWidget {
    Q_OBJECT

public:
    explicit NightlyReviewCard(std::function<void()> onTap, QWidget *parent = nullptr);
    AppCard *card() const noexcept { return _card; }

private:
    AppCard *_card;
};

// "امروز در زندگی": the summaries of the other features in equal columns, four of them until
// the user asks for the rest. Shows nothing without a card.
class TodayCapabilitiesSection final : public QWidget {
    Q_OBJECT

public:
    struct Entry {
        QString key;
        QWidget *card = nullptr;
    };

    TodayCapabilitiesSection(std::vector<Entry> entries, bool wide, QWidget *parent = nullptr);
    ~TodayCapabilitiesSection() override;

    // The section takes the new cards; the expanded flag stays.
    void setEntries(std::vector<Entry> entries, bool wide);
    const std::vector<Entry> &entries() const noexcept { return _entries; }
    bool isExpanded() const noexcept { return _expanded; }
    void setExpanded(bool expanded);
    // The keys of the cards shown now, in order.
    QStringList shownKeys() const;
    int columns() const;
    // Null with four cards or fewer.
    AppButton *toggleButton() const noexcept { return _toggle; }

    // Stays hidden without a card.
    void setVisible(bool visible) override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    int gridHeight(int width) const;
    void placeCards();
    int headerHeight() const;
    int toggleHeight() const;
    void animateHeight(int from);

    std::vector<Entry> _entries;
    bool _wide;
    bool _expanded = false;
    QWidget *_header = nullptr;
    QWidget *_grid = nullptr;
    AppButton *_toggle = nullptr;
    QWidget *_arrow = nullptr;
    QVariantAnimation *_height;
    int _shownHeight = -1;
};

} // namespace vevuvi
