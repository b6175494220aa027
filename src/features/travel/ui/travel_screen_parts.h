#pragma once

#include "core/datetime/date_time.h"
#include "features/travel/domain/travel_checklist_item.h"
#include "features/travel/domain/travel_records.h"
#include "features/travel/presentation/travel_bloc_port.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QMenu;
class QScrollArea;

namespace vevuvi {

class AppButton;
class AppCompletionIndicator;
class AppIconButton;
class AppSwitch;
class AppText;
class ClockService;

// Pieces shared by the trip hub and its sub-screens.
namespace travel_screens {

QString checklistCategoryLabel(TravelChecklistCategory category);
QString checklistCategoryIcon(TravelChecklistCategory category);
QString expenseCategoryIcon(TravelExpenseCategory category);
QString reservationTypeIcon(TravelReservationType type);
const QList<TravelChecklistCategory> &checklistCategories();
const QList<TravelExpenseCategory> &expenseCategories();
const QList<TravelReservationType> &reservationTypes();

bool isBusy(const TravelState &state);
DateTime nowFrom(const std::shared_ptr<ClockService> &clock);

// Asks to confirm a deletion: true only for "حذف".
using Confirm = std::function<QCoro::Task<bool>(QWidget *context, QString title, QString message)>;
// The dialog with "انصراف" and a filled "حذف".
QCoro::Task<bool> confirmDelete(QWidget *context, QString title, QString message);

// Asks with `confirm`, or with `confirmDelete` when none is given.
QCoro::Task<bool> confirmWith(const Confirm &confirm, QWidget *context, QString title, QString message);

class StateMessages;

// Lays out a trip sub-screen in `page`: the compact bar titled `title` over `body`, and the
// primary add button floating at the end, which it returns.
AppButton *frameScreen(QWidget *page, const QString &title, QWidget *body, const QString &addLabel,
                       const QString &addName, std::function<void()> onAdd);

// Primes `messages` with the machine's state; then on each change calls `render` and shows the
// state's new feedback, while `page` lives.
void followMachine(QWidget *page, TravelBlocPort *travel, StateMessages &messages, std::function<void()> render);

// A rounded card of the travel screens: the calm glass fill, a plain surface or an accent tint.
class Panel : public QWidget {
    Q_OBJECT

public:
    enum class Tone { glass, surface, accent, warning };
    explicit Panel(Tone tone = Tone::glass, double radius = 22, QWidget *parent = nullptr);
    void setTone(Tone tone);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Tone _tone;
    double _radius;
};

// Black at 5 % over its parent while shown; taps go through.
class DimLayer final : public QWidget {
    Q_OBJECT

public:
    explicit DimLayer(QWidget *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

// An icon in a tinted circle (or rounded square).
class IconBadge final : public QWidget {
    Q_OBJECT

public:
    IconBadge(const QString &icon, int side, double iconSize, bool round = true, QWidget *parent = nullptr);
    void setIcon(const QString &icon);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _icon;
    double _iconSize;
    bool _round;
};

// The card menu: "ویرایش" (value "edit") and "حذف" (value "delete").
class ItemMenuButton final : public QWidget {
    Q_OBJECT

public:
    ItemMenuButton(const QString &tooltip, std::function<void(const QString &value)> onChoose,
                   QWidget *parent = nullptr);
    AppIconButton *button() const noexcept { return _button; }
    // Chooses an entry as the menu would; nothing while disabled.
    void choose(const QString &value);
    QStringList labels() const;

private:
    AppIconButton *_button;
    std::function<void(const QString &)> _onChoose;
};

// Shows a state's new feedback text. `errorsOnly`: only a new error (and, with `failureOnly`, only
// in a failure state); otherwise the error, else the success message, each time either changed.
class StateMessages {
public:
    struct Options {
        bool errorsOnly = false;
        bool failureOnly = false;
        bool dismissFirst = true;
        std::chrono::milliseconds duration{1400};
    };
    explicit StateMessages(Options options) : _options(options) {}
    // The text to show for this state, if any; remembers the state's messages.
    std::optional<QString> next(const TravelState &state);
    void show(QWidget *context, const TravelState &state);
    void prime(const TravelState &state);

private:
    Options _options;
    std::optional<QString> _message;
    std::optional<QString> _error;
    bool _primed = false;
};

// The round done-mark as one button; a tap reports, the owner sets the state.
class CompletionButton final : public QAbstractButton {
    Q_OBJECT

public:
    CompletionButton(bool completed, double size, std::function<void()> onTap, QWidget *parent = nullptr);
    bool isCompleted() const;
    void setCompleted(bool completed);
    // An icon drawn in the middle while not completed.
    void setIdleIcon(const QString &icon, double size);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppCompletionIndicator *_indicator;
    QString _idleIcon;
    double _idleSize = 0;
};

// A row with a title, a muted line under it and a switch at the end; the whole row flips it.
QWidget *switchRow(const QString &title, const QString &subtitle, AppSwitch *toggle, const QString &icon = {});

// The section heading of a screen: bold, optionally with a trailing text button.
AppText *sectionTitle(const QString &text);
// A small tinted pill with an icon and a label.
QWidget *smallChip(const QString &icon, const QString &text);
// Widgets in one row from the reading start, `spacing` apart.
QWidget *startRow(const QList<QWidget *> &widgets, int spacing = 6);
// A frameless scroll view over `content`, centred and at most `maxWidth` wide with 16 at the
// sides.
QScrollArea *centredScroll(QWidget *content, int maxWidth);
// A frameless scroll view over `content` that keeps the page background.
QScrollArea *plainScroll(QWidget *content);
// A centred progress ring.
QWidget *loadingView();

// Struck through and muted, for a done item.
void strikeThrough(AppText *text);
// A small muted line.
AppText *mutedLine(const QString &text, int maxLines = 1);

} // namespace travel_screens
} // namespace vevuvi
