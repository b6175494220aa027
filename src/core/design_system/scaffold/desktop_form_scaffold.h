#pragma once

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace vevuvi {

class AppBackButton;
class AppText;

struct DesktopFormScaffoldOptions {
    std::optional<QString> subtitle;
    QList<QWidget *> headerActions;
    // Below the scroll area, always visible.
    QWidget *footer = nullptr;
    double maxWidth = 820;
    // What the back button does; without it, it closes the surface or goes back a page.
    std::function<void()> onBack;
};

// The frame of the full-page editors, laid out by the width it is given (not the window's):
// a header row (back button, title block, header actions) that never scrolls, the form body
// in a vertical scroll area, and the footer below it. Desktop (expanded or wide for that width)
// takes headlineSmall, a 22 gap and 32 at the bottom; otherwise titleLarge, 12 and 24.
class DesktopFormScaffold : public QWidget {
    Q_OBJECT

public:
    DesktopFormScaffold(QString title, QWidget *body, DesktopFormScaffoldOptions options = {},
                        QWidget *parent = nullptr);

    bool isDesktop() const noexcept { return _desktop; }
    QWidget *body() const noexcept { return _body; }
    QScrollArea *scrollArea() const noexcept { return _scroll; }
    QWidget *footer() const noexcept { return _options.footer; }
    AppBackButton *backButton() const noexcept { return _back; }
    AppText *titleText() const noexcept { return _title; }
    AppText *subtitleText() const noexcept { return _subtitle; }
    // The column inside the page margins (header, gap, scroll area, footer).
    QWidget *page() const noexcept { return _page; }
    int headerGap() const;
    QMargins pageInsets() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyWidth(int width);

    DesktopFormScaffoldOptions _options;
    QWidget *_body;
    QWidget *_page;
    QVBoxLayout *_column;
    AppBackButton *_back;
    AppText *_title;
    AppText *_subtitle = nullptr;
    QScrollArea *_scroll;
    bool _desktop = false;
    int _appliedWidth = -1;
};

} // namespace vevuvi
