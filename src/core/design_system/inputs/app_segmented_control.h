#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QHBoxLayout;

namespace vevuvi {

// One choice of a segmented control: its id, its label and an optional icon of AppIcons.
struct AppSegment {
    QString id;
    QString label;
    std::optional<QString> iconName;
};

// A row of joined segments of which exactly one is chosen; the chosen one is filled, without a
// check mark. A press (or an arrow key along the reading direction) on another segment chooses
// it, plays the selection haptic and reports its id; choosing the chosen one reports nothing.
class AppSegmentedControl : public QWidget {
    Q_OBJECT

public:
    AppSegmentedControl(QList<AppSegment> segments, const QString &selectedId,
                        std::function<void(const QString &id)> onSelected, QWidget *parent = nullptr);

    const QList<AppSegment> &segments() const noexcept { return _segments; }
    // The chosen id; an id that names no segment chooses none.
    QString selectedId() const { return _selectedId; }
    // Changes the choice without reporting it.
    void setSelectedId(const QString &id);
    // The segment's button, or null for an unknown id.
    QAbstractButton *segmentButton(const QString &id) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void choose(const QString &id);
    int indexOf(const QString &id) const;

    QList<AppSegment> _segments;
    QString _selectedId;
    std::function<void(const QString &)> _onSelected;
    QHBoxLayout *_row;
    QList<QAbstractButton *> _buttons;
};

} // namespace vevuvi
