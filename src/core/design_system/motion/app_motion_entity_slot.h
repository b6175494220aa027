#pragma once

#include <QPointer>
#include <QWidget>

#include <chrono>

namespace vevuvi {

class AppMotionController;
class AppMotionEffect;

// One entry of an AppMotionEntityList, with its enter and leave transition. From the
// outside in: the opacity follows the eased value, the height grows from 0 to full
// (anchored at the top), the entry slides up from 2.5 % of its height below its place
// and scales from 0.985 to 1 about its top centre. The easing is the standard one on the
// way in and emphasized accelerate on the way out.
class AppMotionEntitySlot : public QWidget {
    Q_OBJECT

public:
    // Shown in full (value 1) until enter() or leave() is called.
    explicit AppMotionEntitySlot(QWidget *content, QWidget *parent = nullptr);
    ~AppMotionEntitySlot() override;

    QWidget *content() const noexcept { return _content; }
    // Replaces the content in place (the old one is deleted).
    void setContent(QWidget *content);

    // Runs 0 → 1 over `duration` (at once when zero).
    void enter(std::chrono::milliseconds duration);
    // Runs down to 0 over `duration` and then emits left() (at once when zero).
    void leave(std::chrono::milliseconds duration);

    bool isEntering() const;
    bool isLeaving() const noexcept { return _leaving; }
    // The eased transition value, 0 … 1.
    double shown() const;
    AppMotionController *driver() const noexcept { return _driver; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

Q_SIGNALS:
    void left();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyFrame();
    int contentHeight(int width) const;
    void placeContent();

    QPointer<QWidget> _content;
    AppMotionController *_driver;
    AppMotionEffect *_effect;
    bool _leaving = false;
};

} // namespace vevuvi
