#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QLineEdit;
class QGraphicsOpacityEffect;

namespace vevuvi {

class AppAnimatedDouble;
class AppMotionController;
class AppMotionPresence;
class AppProgressRing;
class AppText;
class AppTextField;

// The one-time-code entry: one line edit (all but invisible) under a row of digit boxes laid
// out left to right. The line edit is the text and the focus of the field; the page owns it
// through lineEdit().
class AuthOtpCodeField : public QWidget {
    Q_OBJECT

public:
    static constexpr int boxHeight = 68;
    static constexpr double boxRadius = 18;
    static constexpr int boxGap = 4;
    static inline const QString tapTargetName = QStringLiteral("auth-otp-code-field-tap-target");

    explicit AuthOtpCodeField(int length = 6, QWidget *parent = nullptr);

    QLineEdit *lineEdit() const noexcept { return _edit; }
    int length() const noexcept { return _length; }
    QString text() const;
    void setText(const QString &text);

    // Every edit of the text.
    void setOnChanged(std::function<void(const QString &)> onChanged) { _onChanged = std::move(onChanged); }
    // Enter with all digits present.
    void setOnCompleted(std::function<void(const QString &)> onCompleted) { _onCompleted = std::move(onCompleted); }
    void setFieldEnabled(bool enabled);
    bool isFieldEnabled() const noexcept { return _enabled; }
    void setErrorText(std::optional<QString> text);
    bool showsError() const;

    // The box at the text's length (the last when full), only while the field has focus.
    std::optional<int> activeBoxIndex() const;
    QRectF boxRect(int index) const;
    // The digit a box shows, in Persian digits; empty past the text.
    QString boxText(int index) const;
    QColor boxBorderColor(int index) const;
    double boxBorderWidth(int index) const;
    QColor boxFill() const;
    // How far a box's digit has come in (0 … 1): a changed digit fades and scales in.
    double digitEntrance(int index) const;
    AppMotionController *digitDriver() const noexcept { return _digitDriver; }
    // The error line under the boxes, growing in and collapsing.
    AppMotionPresence *errorPresence() const noexcept { return _errorPresence; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Boxes;
    void refresh();
    void digitsChanged(const QString &value);

    int _length;
    bool _enabled = true;
    std::optional<QString> _error;
    Boxes *_boxes;
    QLineEdit *_edit;
    AppText *_errorText;
    AppMotionPresence *_errorPresence;
    AppMotionController *_digitDriver;
    int _enteringIndex = -1;
    QString _shownDigits;
    std::function<void(const QString &)> _onChanged;
    std::function<void(const QString &)> _onCompleted;
};

// A password entry with a lock icon and a show/hide button; hidden at the start.
class PasswordField : public QWidget {
    Q_OBJECT

public:
    static inline const QString showTooltip = QStringLiteral("نمایش رمز عبور");
    static inline const QString hideTooltip = QStringLiteral("پنهان‌کردن رمز عبور");

    explicit PasswordField(const QString &label, QWidget *parent = nullptr);

    AppTextField *field() const noexcept { return _field; }
    QLineEdit *lineEdit() const;
    QString text() const;
    void setErrorText(std::optional<QString> text);
    void setOnSubmitted(std::function<void(const QString &)> onSubmitted);
    bool isHidden() const noexcept { return _hidden; }
    // The show/hide button.
    QAction *toggleAction() const noexcept { return _toggle; }
    void toggle();
    // 0 … 1 from the old eye icon to the new one.
    AppAnimatedDouble *iconFade() const noexcept { return _iconFade; }

private:
    void refresh();
    void paintToggleIcon(double progress);

    AppTextField *_field;
    QAction *_toggle;
    AppAnimatedDouble *_iconFade;
    bool _hidden = true;
};

// The icon tile of a sign-in method: a rounded square in the colour at 11 % with the icon.
class AuthMethodIcon : public QWidget {
    Q_OBJECT

public:
    AuthMethodIcon(QString iconName, std::optional<QColor> color = std::nullopt, QWidget *parent = nullptr);
    QColor effectiveColor() const;
    QSize sizeHint() const override { return QSize(42, 42); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _icon;
    std::optional<QColor> _color;
};

// A sign-in method row: the leading visual in a 42 square at the left end, the label in the
// middle, a chevron pointing right at the right end, whatever the text direction.
class AuthMethodButton : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int minHeight = 60;
    static constexpr double cornerRadius = 11;

    AuthMethodButton(const QString &label, QWidget *leading, QWidget *parent = nullptr);

    void setOnPressed(std::function<void()> onPressed);
    void setLoading(bool loading);
    bool isLoading() const noexcept { return _loading; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const noexcept { return _highlighted; }
    bool showsProgress() const noexcept { return _loading; }
    QWidget *leading() const noexcept { return _leading; }
    QColor effectiveBackground() const;
    QColor effectiveBorder() const;
    // 1 at rest, 0.99 while held down, gliding over 90 ms.
    AppAnimatedDouble *pressScale() const noexcept { return _pressScale; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();

    QWidget *_leading;
    AppProgressRing *_ring;
    AppAnimatedDouble *_pressScale;
    std::function<void()> _onPressed;
    bool _loading = false;
    bool _highlighted = false;
};

// The Google G mark, drawn from an SVG built for its size.
class GoogleGlyph : public QWidget {
    Q_OBJECT

public:
    explicit GoogleGlyph(double size = 34, QWidget *parent = nullptr);
    static QByteArray svg(double size);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double _size;
};

// "ادامه با گوگل": a highlighted method button with the Google mark.
class GoogleSignInEntryButton : public AuthMethodButton {
    Q_OBJECT

public:
    explicit GoogleSignInEntryButton(QWidget *parent = nullptr);
    void setState(bool enabled, bool inProgress, std::function<void()> onPressed);
};

// The filled action of a sign-in step: primary while usable or loading, else the surface
// colour at 52 % opacity.
class AuthGradientButton : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int minHeight = 50;
    static constexpr double cornerRadius = 11;
    static constexpr double disabledOpacity = 0.52;

    AuthGradientButton(const QString &label, QString iconName, QWidget *parent = nullptr);

    void setOnPressed(std::function<void()> onPressed);
    void setLoading(bool loading);
    bool isLoading() const noexcept { return _loading; }
    bool showsProgress() const noexcept { return _loading; }
    double effectiveOpacity() const;
    QColor effectiveBackground() const;
    // The opacity drawn now: it glides to effectiveOpacity() over 150 ms.
    double shownOpacity() const;
    AppAnimatedDouble *fade() const noexcept { return _fade; }
    // 0 shows the content, 1 the ring; the two cross-fade over 150 ms.
    AppAnimatedDouble *busy() const noexcept { return _busy; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();

    QString _iconName;
    AppProgressRing *_ring;
    QGraphicsOpacityEffect *_opacity;
    QGraphicsOpacityEffect *_ringOpacity;
    AppAnimatedDouble *_fade;
    AppAnimatedDouble *_busy;
    std::function<void()> _onPressed;
    bool _loading = false;
};

// The card of a sign-in step: surface colour, a 1 px outline-variant border.
class AuthGlassSurface : public QWidget {
    Q_OBJECT

public:
    AuthGlassSurface(QWidget *child, int padding = 24, double radius = 18, QWidget *parent = nullptr);
    // Clamped to 12 … 18.
    double radius() const noexcept { return _radius; }
    QWidget *child() const noexcept { return _child; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *_child;
    int _padding;
    double _radius;
};

// The page's plain background: the surface colour, transparent for the pointer.
class AuthAmbientBackground : public QWidget {
    Q_OBJECT

public:
    explicit AuthAmbientBackground(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace vevuvi
