#pragma once

#include <QWidget>

#include <memory>

namespace vevuvi {

class PrivacyManager;

// The opaque cover of a PrivacyBoundary: the surface colour with a privacy icon and a title.
class PrivacyCover final : public QWidget {
    Q_OBJECT

public:
    explicit PrivacyCover(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Shows its child over the full area and, while the manager asks for it (privacy mode on and
// the window out of the foreground), an opaque cover raised above the child and all it holds,
// the child's dialogs included. Without a manager the child shows unchanged.
class PrivacyBoundary final : public QWidget {
    Q_OBJECT

public:
    PrivacyBoundary(std::shared_ptr<PrivacyManager> manager, QWidget *child, QWidget *parent = nullptr);
    ~PrivacyBoundary() override;

    bool isCovered() const;
    QWidget *child() const noexcept { return _child; }
    PrivacyCover *cover() const noexcept { return _cover; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void refresh();

    std::shared_ptr<PrivacyManager> _manager;
    QWidget *_child;
    PrivacyCover *_cover = nullptr;
};

} // namespace vevuvi
