#pragma once

#include <QColor>
#include <QWidget>

namespace vevuvi {

// A round dot of one colour, painted (no style sheet of its own to build and polish): legends,
// list bullets, status marks.
class AppDot final : public QWidget {
public:
    AppDot(int diameter, QColor color, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _color;
};

} // namespace vevuvi
