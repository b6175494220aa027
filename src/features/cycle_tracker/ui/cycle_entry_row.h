#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

class QHBoxLayout;

namespace vevuvi {

class AppText;

// A tappable row of the cycle pages: an optional icon, a bold title over an optional subtitle,
// and at its end a text, a disclosure chevron or nothing. A tap, Enter or Space runs the action
// while the row is enabled; without an action the row only shows.
class CycleEntryRow final : public QWidget {
    Q_OBJECT

public:
    enum class End { chevron, text, none };

    CycleEntryRow(const QString &icon, const QColor &iconColor, const QString &title, const QString &subtitle, End end,
                  std::function<void()> onTap, QWidget *parent = nullptr);

    void setSubtitle(const QString &text);
    void setEndText(const QString &text);
    AppText *subtitleText() const noexcept { return _subtitle; }
    AppText *endText() const noexcept { return _endText; }
    void click();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::function<void()> _onTap;
    AppText *_subtitle = nullptr;
    AppText *_endText = nullptr;
};

} // namespace vevuvi
