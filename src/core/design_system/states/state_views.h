#pragma once

#include "core/shared/enum_names.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace vevuvi {

class AppText;
class AppIconView;
class PrimaryButton;
class AppProgressRing;

// A circle of `diameter` in a colour with an icon of `iconSize` at its centre.
class StateIconCircle : public QWidget {
    Q_OBJECT

public:
    enum class Tone { primary, error };

    StateIconCircle(QString iconName, double diameter, double iconSize, Tone tone, QWidget *parent = nullptr);

    double diameter() const noexcept { return _diameter; }
    double iconSize() const noexcept { return _iconSize; }
    const QString &iconName() const noexcept { return _iconName; }
    // Primary container at 70 % with on-primary-container, or error container with on-error-container.
    QColor circleColor() const;
    QColor iconColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _iconName;
    double _diameter;
    double _iconSize;
    Tone _tone;
};

// Nothing to show: an icon circle, the title, the message and, when both a label and an action
// are given, a button. The texts are the caller's.
class EmptyState : public QWidget {
    Q_OBJECT

public:
    static constexpr int padding = 32;

    EmptyState(const QString &title, const QString &message, const QString &iconName,
               std::optional<QString> actionLabel = std::nullopt, std::function<void()> action = {},
               QWidget *parent = nullptr);

    StateIconCircle *iconCircle() const noexcept { return _circle; }
    AppText *titleText() const noexcept { return _title; }
    AppText *messageText() const noexcept { return _message; }
    // None unless both the label and the action were given.
    PrimaryButton *actionButton() const noexcept { return _button; }

private:
    StateIconCircle *_circle;
    AppText *_title;
    AppText *_message;
    PrimaryButton *_button = nullptr;
};

// A failure: like EmptyState with the error icon and colours, a retry button when a retry action
// is given, at most 460 wide; compact form with a smaller circle and padding. Announced when shown.
class ErrorState : public QWidget {
    Q_OBJECT

public:
    static constexpr int maxWidth = 460;

    ErrorState(const QString &title, const QString &message, const QString &retryLabel,
               std::function<void()> retry = {}, bool compact = false, QWidget *parent = nullptr);

    bool isCompact() const noexcept { return _compact; }
    int padding() const noexcept { return _compact ? 16 : 32; }
    StateIconCircle *iconCircle() const noexcept { return _circle; }
    AppText *titleText() const noexcept { return _title; }
    AppText *messageText() const noexcept { return _message; }
    // None without a retry action.
    PrimaryButton *retryButton() const noexcept { return _button; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool _compact;
    StateIconCircle *_circle;
    AppText *_title;
    AppText *_message;
    PrimaryButton *_button = nullptr;
};

enum class LoadingStateType { spinner, skeleton };

constexpr auto enumNameTable(LoadingStateType)
{
    return enumNames(u"spinner", u"skeleton");
}

// Still placeholder blocks, 76 high with 12 below each, radius 14; 1 to 20 of them.
class LoadingSkeleton : public QWidget {
    Q_OBJECT

public:
    static constexpr int blockHeight = 76;
    static constexpr int blockGap = 12;
    static constexpr double blockRadius = 14;

    explicit LoadingSkeleton(int itemCount, QWidget *parent = nullptr);

    // The requested count kept within 1 … 20.
    int blockCount() const noexcept { return _count; }
    static int clampedCount(int requested) noexcept;
    // Highest surface container (surface when none) at 52 %.
    QColor blockColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int _count;
};

// Loading: a 40 ring with the message below it (spinner), or still placeholder blocks
// (skeleton). Announced with the message, or "در حال بارگذاری" when there is none.
class LoadingState : public QWidget {
    Q_OBJECT

public:
    explicit LoadingState(std::optional<QString> message = std::nullopt,
                          LoadingStateType type = LoadingStateType::spinner, int itemCount = 4,
                          QWidget *parent = nullptr);

    LoadingStateType type() const noexcept { return _type; }
    // The spinner's parts; null in the skeleton.
    AppProgressRing *ring() const noexcept { return _ring; }
    AppText *messageText() const noexcept { return _message; }
    // The skeleton; null in the spinner.
    LoadingSkeleton *skeleton() const noexcept { return _skeleton; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    LoadingStateType _type;
    AppProgressRing *_ring = nullptr;
    AppText *_message = nullptr;
    LoadingSkeleton *_skeleton = nullptr;
};

} // namespace vevuvi
