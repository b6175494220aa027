#pragma once

#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/typography/typography_tokens.h"
#include "features/education/presentation/education_bloc.h"

#include <QAbstractButton>
#include <QColor>
#include <QHash>
#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

class QVBoxLayout;

namespace vevuvi {

class AppAnimatedBar;
class AppText;

struct EducationPagePadding {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    friend bool operator==(const EducationPagePadding &, const EducationPagePadding &) = default;
};

// The layout numbers of the education screens, from the window's width.
class EducationDesignTokens {
public:
    EducationDesignTokens() = delete;

    static constexpr double navigationPanelWidth = 232;
    static constexpr double maxContentWidth = 1180;
    static constexpr double desktopWidth = 1024;

    static EducationPagePadding pagePadding(double width);
    // The window less the desktop panel, never below 0.
    static double viewportWidth(double windowWidth);
    // The viewport less its side padding, within 0 to 1180.
    static double contentWidth(double windowWidth);
    static bool isDesktop(double windowWidth) { return windowWidth >= desktopWidth; }
};

// The education section's card: rounded, translucent, pressable only with a tap action.
class EducationGlassCard : public AppCard {
    Q_OBJECT

public:
    EducationGlassCard(QWidget *child, QMargins padding = QMargins(16, 16, 16, 16), bool emphasized = false,
                       std::function<void()> onTap = {}, std::optional<QString> label = std::nullopt,
                       QWidget *parent = nullptr);

    bool isEmphasized() const noexcept { return _emphasized; }
    // A card that marks a choice (a selected track) changes its emphasis in place.
    void setEmphasized(bool emphasized);

protected:
    void changeEvent(QEvent *event) override;

private:
    void refreshLook();
    bool _emphasized;
};

// A rounded square tinted with `colour` (at `tint`) holding an icon in that colour.
class EducationIconTile : public QWidget {
    Q_OBJECT

public:
    EducationIconTile(QString icon, QColor colour, int edge = 40, double tint = 0.14, double radius = 12,
                      QWidget *parent = nullptr);
    void setColour(QColor colour);
    // A one-pixel outline in the colour at `opacity`; none at 0.
    void setBorderOpacity(double opacity);
    double borderOpacity() const noexcept { return _border; }
    QSize sizeHint() const override { return QSize(_edge, _edge); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _icon;
    QColor _colour;
    int _edge;
    double _tint;
    double _radius;
    double _border = 0;
};

// The progress bars of a page that is built anew on every state: a bar glides to its share from
// the one shown under the same key by the page's previous build (260 ms, standard easing; at once
// under reduced motion or out of view). The first bar of a key shows its share at once.
class EducationGlidingBars {
public:
    AppAnimatedBar *bar(const QString &key, double share, double thickness,
                        std::optional<QColor> colour = std::nullopt);

private:
    QHash<QString, QPointer<AppAnimatedBar>> _bars;
    QHash<QString, double> _shares;
};

// One step of a page's entrance: the child rises and fades in after `delay`, the first time the
// place (named under "education:") is seen in a session.
class EducationAnimatedReveal : public AppFirstVisibleReveal {
    Q_OBJECT

public:
    EducationAnimatedReveal(const QString &place, QWidget *child, std::chrono::milliseconds delay = {},
                            QWidget *parent = nullptr);
};

// The theme's page background painted behind its child, and nothing else.
class EducationAmbientBackground : public QWidget {
    Q_OBJECT

public:
    explicit EducationAmbientBackground(QWidget *child, QWidget *parent = nullptr);
    QWidget *child() const noexcept { return _child; }
    QColor colour() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *_child;
};

// Children in rows packed against the reading start, wrapping when the width runs out.
class EducationFlowRow : public WrappingRow {
    Q_OBJECT

public:
    explicit EducationFlowRow(int spacing = 8, QWidget *parent = nullptr);
};

// The icon and title in a soft circle over the message.
class EducationEmptyState : public EducationGlassCard {
    Q_OBJECT

public:
    EducationEmptyState(const QString &icon, const QString &title, const QString &message, QWidget *parent = nullptr);
    QString title() const { return _title; }
    QString message() const { return _message; }

private:
    QString _title;
    QString _message;
};

// Two still placeholder cards.
class EducationLoadingState : public QWidget {
    Q_OBJECT

public:
    explicit EducationLoadingState(QWidget *parent = nullptr);
};

// The icon and label of a destination.
struct EducationDestinationLook {
    QString label;
    QString selectedIcon;
    QString icon;
    QString headerTitle;
    QString headerSubtitle;
    QString headerIcon;
};
EducationDestinationLook educationDestinationLook(EducationDestination destination);
inline constexpr EducationDestination educationDestinations[] = {
    EducationDestination::home, EducationDestination::courses, EducationDestination::progress};

using EducationDestinationAction = std::function<void(EducationDestination)>;

// One destination button of a navigation control.
class EducationNavigationButton : public QAbstractButton {
    Q_OBJECT

public:
    EducationNavigationButton(EducationDestination destination, bool compact, QWidget *parent = nullptr);
    EducationDestination destination() const noexcept { return _destination; }
    QSize sizeHint() const override;
    // How far the look is into the selected one: 0 … 1, gliding over 200 ms in the compact bar.
    double selection() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    EducationDestination _destination;
    bool _compact;
    AppAnimatedDouble *_selection = nullptr;
};

// The side panel of wide windows: header, the three destinations, the footer.
class EducationDesktopNavigation : public QWidget {
    Q_OBJECT

public:
    EducationDesktopNavigation(EducationDestination destination, EducationDestinationAction onSelected,
                               QWidget *parent = nullptr);
    void setDestination(EducationDestination destination);
    EducationNavigationButton *button(EducationDestination destination) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<EducationNavigationButton *> _buttons;
};

// The bar at the top of each page's content on narrow windows.
class EducationCompactNavigation : public QWidget {
    Q_OBJECT

public:
    EducationCompactNavigation(EducationDestination destination, EducationDestinationAction onSelected,
                               QWidget *parent = nullptr);
    void setDestination(EducationDestination destination);
    EducationNavigationButton *button(EducationDestination destination) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<EducationNavigationButton *> _buttons;
};

// The scrolling body of a destination: its padding from the viewport, a column at most 1180
// wide, the compact navigation first when asked for, then the content.
class EducationContentFrame : public QScrollArea {
    Q_OBJECT

public:
    EducationContentFrame(EducationDestination destination, EducationDestinationAction onSelected,
                          QWidget *parent = nullptr);

    // Replaces the content below the navigation.
    void setContent(QWidget *content);
    QWidget *content() const noexcept { return _content; }
    void setShowsCompactNavigation(bool on);
    bool showsCompactNavigation() const;
    EducationCompactNavigation *compactNavigation() const noexcept { return _navigation; }
    // The window width the padding follows.
    void setWindowWidth(double width);

private:
    void refreshPadding();
    QWidget *_column;
    QVBoxLayout *_layout;
    EducationCompactNavigation *_navigation;
    QWidget *_content = nullptr;
    double _windowWidth = 0;
};

namespace education_ui {

AppText *text(const QString &text, TypeRole role, bool bold = false, bool muted = false);
// The course's stored ARGB colour.
QColor courseColour(qint64 value);
// A whole number in Persian digits; a number with one decimal, in Persian digits and "٫".
QString number(qint64 n);
QString oneDecimal(double value);
// "<m> د", "<h> س", "<h> س <r> د" of the whole minutes of `seconds`.
QString compactDuration(qint64 seconds);
// "۰ دقیقه" below a minute, "<m> دقیقه", "<h> ساعت", "<h> س و <r> د".
QString shortMinutes(int minutes);
// "<m> دقیقه", "<h> ساعت", "<h> ساعت و <r> دقیقه".
QString longMinutes(int minutes);
// The weekday's letter (1 Monday … 7 Sunday).
QString weekdayLetter(int weekday);
// The percent of a ratio, halves away from zero, followed by "٪".
QString percentText(double ratio);

} // namespace education_ui

} // namespace vevuvi
