#pragma once

#include <QAbstractButton>

#include <functional>
#include <optional>

namespace vevuvi {

// A single choice chip. A press reports the opposite of `selected`; the owner decides and sets
// `selected` again. A report that differs from `selected` plays the selection haptic first.
class AppSelectionChip : public QAbstractButton {
    Q_OBJECT

public:
    AppSelectionChip(const QString &label, bool selected, std::function<void(bool)> onSelected,
                     QWidget *parent = nullptr);

    bool isSelected() const noexcept { return _selected; }
    void setSelected(bool selected);
    // What the chip does when it reports `selected` (a press reports the opposite).
    void report(bool selected);
    // An icon of AppIcons at the start (18), shown instead of the check mark when selected.
    void setIconName(std::optional<QString> name);
    const std::optional<QString> &iconName() const noexcept { return _iconName; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool _selected;
    std::optional<QString> _iconName;
    std::function<void(bool)> _onSelected;
};

} // namespace vevuvi
