#pragma once

#include "core/design_system/palette/command_palette_action.h"

#include <QPointer>
#include <QTextLayout>
#include <QWidget>

#include <QCoroTask>

#include <chrono>
#include <vector>

class QLineEdit;
class QAction;
class QScrollArea;
class QVBoxLayout;

namespace vevuvi {

class AppMotionController;
class AppMotionEffect;
class AppText;
class OverlaySurface;

// Opens the palette over the whole window and completes when it closes. The commands'
// order is the order of the results.
QCoro::Task<> showCommandPalette(QWidget *context, QList<CommandPaletteAction> commands);

// One result: the icon in a circle, the title with the match in bold, the subtitle and the
// shortcut chip. A tap runs the command.
class CommandPaletteRow : public QWidget {
    Q_OBJECT

public:
    CommandPaletteRow(const CommandPaletteAction &command, QWidget *parent = nullptr);

    const QString &title() const noexcept { return _title; }
    void setQuery(const QString &query);
    void setSelected(bool selected);
    bool isSelected() const noexcept { return _selected; }
    // The part of the title drawn highlighted, as (start, length).
    std::optional<std::pair<int, int>> highlight() const noexcept { return _highlight; }
    // The formats of the title's text layout (one range while highlighted).
    QList<QTextLayout::FormatRange> titleFormats() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString _title;
    QString _subtitle;
    std::optional<QString> _shortcut;
    QString _icon;
    std::optional<std::pair<int, int>> _highlight;
    bool _selected = false;
};

// The open palette: a layer over the whole window that dims it and holds the card with the
// search field, the results and the key hints. A press outside the card closes it.
class CommandPaletteDialog : public QWidget {
    Q_OBJECT

public:
    static constexpr int maxWidth = 680;
    static constexpr int maxHeight = 620;
    static constexpr int sideInset = 24;
    static constexpr int verticalInset = 40;
    static constexpr std::chrono::milliseconds transition{260};

    explicit CommandPaletteDialog(QList<CommandPaletteAction> commands, QWidget *parent = nullptr);
    ~CommandPaletteDialog() override;

    // How the palette enters and leaves: over `length`, moving only when `moves` (else it fades).
    void setTransition(std::chrono::milliseconds length, bool moves);

    QLineEdit *searchField() const noexcept { return _field; }
    QAction *clearAction() const noexcept { return _clear; }
    QWidget *card() const noexcept { return _card; }
    AppText *emptyText() const noexcept { return _empty; }
    AppText *footerText() const noexcept { return _footer; }
    QScrollArea *resultArea() const noexcept { return _scroll; }
    AppMotionEffect *cardEffect() const noexcept { return _effect; }
    AppMotionController *transitionController() const noexcept { return _progress; }

    const QString &query() const noexcept { return _query; }
    // Positions in the command list of the current results.
    const QList<int> &results() const noexcept { return _results; }
    // The selected position within the results.
    int selectedIndex() const noexcept { return _selected; }
    // The row of a command (made the first time the command is shown), or null.
    CommandPaletteRow *rowFor(int commandIndex) const;

    // Moves the selection by `step` within `count` results.
    void moveSelection(int step, int count);
    // Closes the palette, then runs the command at `commandIndex` on the next turn.
    void execute(int commandIndex);
    // Closes without running anything.
    void closePalette();
    bool isClosing() const noexcept { return _closing; }

    // The card's place in a layer of `size`.
    static QRect cardGeometry(const QSize &size);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setQuery(const QString &text);
    void refreshResults();
    void refreshSelection();
    void scrollSelectedIntoView();
    void applyProgress(double t);
    void finish(std::function<void()> then);
    void startExitGhost();

    QList<CommandPaletteAction> _commands;
    std::vector<CommandPaletteRow *> _rows;
    QList<int> _results;
    QString _query;
    int _selected = 0;
    bool _closing = false;
    bool _entered = false;
    // Fixed at opening: the platform's switch sets the length, the motion policy whether it moves.
    std::chrono::milliseconds _length{0};
    bool _moves = false;

    QWidget *_card;
    AppMotionEffect *_effect;
    AppMotionController *_progress;
    QLineEdit *_field;
    QAction *_clear;
    QScrollArea *_scroll;
    QWidget *_list;
    QVBoxLayout *_listLayout;
    AppText *_empty;
    AppText *_footer;
};

} // namespace vevuvi
