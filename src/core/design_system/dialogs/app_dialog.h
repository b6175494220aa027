#pragma once

#include <QList>
#include <QWidget>

#include <QCoroTask>

namespace vevuvi {

class FittingScrollArea;

// The general dialog: a header with an icon badge and the title, the content in a scroll view
// of at most 58% of the window height, and the actions in a row at the end. At most 480 wide,
// 16 from the window edges.
class AppDialog : public QWidget {
    Q_OBJECT

public:
    static constexpr int maxWidth = 480;
    static constexpr int windowInset = 16;

    AppDialog(const QString &title, const QString &iconName, QWidget *content, QList<QWidget *> actions,
              QWidget *parent = nullptr);

    const QString &title() const noexcept { return _title; }
    bool hasActionRow() const noexcept { return _actionRow != nullptr; }
    QWidget *actionRow() const noexcept { return _actionRow; }
    FittingScrollArea *contentArea() const noexcept { return _scroll; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void refreshContentLimit();

    QString _title;
    FittingScrollArea *_scroll;
    QWidget *_actionRow = nullptr;
};

// The destructive confirmation: an AppDialog with the delete icon, the message and the two
// buttons "cancel" and a red "confirm".
// How a confirmation reads: destructive (red confirm button, a delete icon) or neutral.
enum class ConfirmationTone { destructive, neutral };

class ConfirmationDialog {
public:
    ConfirmationDialog() = delete;

    // True only when the confirm button was pressed; every other way of closing gives false
    // (also when `context` has no overlay host).
    // `iconName` replaces the tone's icon (sign-out shows its own, not the delete icon).
    static QCoro::Task<bool> show(QWidget *context, QString title, QString message, QString confirmLabel,
                                  QString cancelLabel = QStringLiteral("انصراف"), bool barrierDismissible = true,
                                  ConfirmationTone tone = ConfirmationTone::destructive, QString iconName = {});
    // The dialog itself, for the overlay (closes its surface with true or false).
    static AppDialog *build(const QString &title, const QString &message, const QString &confirmLabel,
                            const QString &cancelLabel, ConfirmationTone tone = ConfirmationTone::destructive,
                            const QString &iconName = {});
};

} // namespace vevuvi
