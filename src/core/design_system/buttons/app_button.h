#pragma once

#include <QAbstractButton>
#include <QColor>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace vevuvi {

class AppAnimatedDouble;

enum class AppButtonVariant { primary, secondary, text };

// The action button of the kit: filled (primary), outlined (secondary) or bare text (text). Enabled exactly when
// it has an action and is not loading; while loading a progress ring replaces the label. Its
// minimum height is the control height of the window's class (48, 46 or 44).
class AppButton : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr double horizontalPadding = 24;
    static constexpr double verticalPadding = 8;
    static constexpr double cornerRadius = 11;
    static constexpr double iconSize = 20;
    static constexpr double iconGap = 8;
    static constexpr double spinnerSize = 22;
    static constexpr double spinnerStroke = 2.4;
    static constexpr int transitionMs = 150;

    AppButton(AppButtonVariant variant, const QString &label, std::function<void()> action = {},
              QWidget *parent = nullptr);
    ~AppButton() override;

    AppButtonVariant variant() const noexcept { return _variant; }
    QString label() const { return text(); }
    void setLabel(const QString &label);

    // None disables the button.
    void setAction(std::function<void()> action);
    bool hasAction() const noexcept { return bool(_action); }
    void setLoading(bool loading);
    bool isLoading() const noexcept { return _loading; }
    // An icon name of AppIcons shown before the label at size 20.
    void setIconName(std::optional<QString> name);
    const std::optional<QString> &iconName() const noexcept { return _iconName; }
    // Turns the icon by `turns` of a full turn (0.5 is half a turn), gliding there over 190 ms
    // with the standard easing where one-shot motion is allowed, else at once.
    void setIconTurn(double turns);
    // The turn asked for, and the one drawn now.
    double iconTurn() const;
    double shownIconTurn() const;
    // Null until a turn is first asked for.
    AppAnimatedDouble *iconTurnAnimation() const noexcept { return _iconTurn; }
    // Explicit colours instead of the theme's primary pair: the fill (filled variant only) and
    // the foreground (label, icon, outline tint). None gives the theme's back.
    void setColors(std::optional<QColor> fill, std::optional<QColor> foreground);
    const std::optional<QColor> &fillColor() const noexcept { return _fillColor; }
    const std::optional<QColor> &foregroundColor() const noexcept { return _foregroundColor; }
    // Stretches to the full width given (the default); off keeps it no wider than needed.
    void setFullWidth(bool on);
    bool isFullWidth() const noexcept { return _fullWidth; }
    // Off leaves the label, icon and ring to child widgets of the owner's; the frame, the
    // overlays, the size and the enabled state stay the button's.
    void setPaintsContent(bool on);
    bool paintsContent() const noexcept { return _paintsContent; }
    // The label and icon colour for the current enabled state.
    QColor contentColor() const;

    // The progress ring is what the button shows (the label cross-fades to it).
    bool showsProgressIndicator() const noexcept { return _loading; }
    // 0 shows the label, 1 the ring; between them during the cross-fade.
    double loadingFade() const noexcept { return _fade; }
    // The minimum height now in force.
    int minimumControlHeight() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void refreshEnabled();
    void animateTo(QVariantAnimation *animation, double &value, double target);
    void refreshSpin();
    QFont labelFont() const;
    QSizeF contentSize() const;

    AppButtonVariant _variant;
    std::function<void()> _action;
    std::optional<QString> _iconName;
    std::optional<QColor> _fillColor;
    std::optional<QColor> _foregroundColor;
    bool _loading = false;
    bool _fullWidth = true;
    bool _paintsContent = true;
    double _fade = 0;
    double _hover = 0;
    double _spinAngle = 0;
    QVariantAnimation *_fadeAnimation;
    QVariantAnimation *_hoverAnimation;
    QVariantAnimation *_spinAnimation;
    AppAnimatedDouble *_iconTurn = nullptr;
};

// The filled action button.
class PrimaryButton : public AppButton {
    Q_OBJECT

public:
    explicit PrimaryButton(const QString &label, std::function<void()> action = {}, QWidget *parent = nullptr)
        : AppButton(AppButtonVariant::primary, label, std::move(action), parent)
    {
    }
};

// A button drawn as its label only.
class AppTextButton : public AppButton {
    Q_OBJECT

public:
    explicit AppTextButton(const QString &label, std::function<void()> action = {}, QWidget *parent = nullptr)
        : AppButton(AppButtonVariant::text, label, std::move(action), parent)
    {
    }
};

// The outlined action button.
class SecondaryButton : public AppButton {
    Q_OBJECT

public:
    explicit SecondaryButton(const QString &label, std::function<void()> action = {}, QWidget *parent = nullptr)
        : AppButton(AppButtonVariant::secondary, label, std::move(action), parent)
    {
    }
};

} // namespace vevuvi
