#pragma once

#include <QMargins>
#include <QWidget>

#include <optional>

namespace vevuvi {

class AppText;

// A card of form fields: a title, an optional subtitle and the content, on the low surface
// container with a thin outline and corners of 11 that clip the content.
class DesktopFormSection : public QWidget {
    Q_OBJECT

public:
    DesktopFormSection(QString title, QWidget *content, std::optional<QString> subtitle = std::nullopt,
                       int padding = 16, QWidget *parent = nullptr);

    AppText *titleText() const noexcept { return _title; }
    AppText *subtitleText() const noexcept { return _subtitle; }
    QWidget *content() const noexcept { return _content; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    AppText *_title;
    AppText *_subtitle = nullptr;
    QWidget *_content;
};

// A desktop list or detail panel: the child inside the padding on the desktop panel decoration.
class DesktopPageSection : public QWidget {
    Q_OBJECT

public:
    explicit DesktopPageSection(QWidget *child, int padding = 16, QWidget *parent = nullptr);

    QWidget *child() const noexcept { return _child; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *_child;
};

} // namespace vevuvi
