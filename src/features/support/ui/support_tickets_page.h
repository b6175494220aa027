#pragma once

#include "core/shared/broadcast.h"
#include "core/shell_contracts/page_inputs.h"
#include "features/support/domain/support_entities.h"
#include "features/support/domain/support_error_mapper.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace vevuvi {

class AppPullToRefresh;
class AppSelectionChip;
class AppTextButton;
class SupportTicketListBloc;
class SupportUnreadTracker;
class TimerSource;
class WindowLifecycle;

// The labels and icons of the support categories and statuses, shared by the support screens.
QString supportCategoryLabel(SupportTicketCategory category);
QString supportCategoryIcon(SupportTicketCategory category);
QString supportStatusLabel(SupportTicketStatus status);
QString supportStatusIcon(SupportTicketStatus status);

// The notice that what is shown is the device's copy: a cloud-off glyph and `text` on the
// tertiary container colour, with soft corners.
QWidget *supportOfflineBanner(const QString &text);
// The support-agent glyph that heads the support screens.
QWidget *supportHeaderGlyph(const QString &iconName);

// A status pill on its colour family's container colour.
class SupportStatusChip : public QWidget {
    Q_OBJECT

public:
    SupportStatusChip(SupportTicketStatus status, bool compact, QWidget *parent = nullptr);
    SupportTicketStatus status() const noexcept { return _status; }
    QString label() const;

private:
    SupportTicketStatus _status;
};

// One ticket of the list: category tile, subject, unread dot, status, category and last activity.
class SupportTicketCard : public QWidget {
    Q_OBJECT

public:
    // `now` gives the instant the last activity is told against; the machine's clock when empty.
    SupportTicketCard(SupportTicket ticket, std::function<void()> onTap, bool unread,
                      std::function<DateTime()> now = {}, QWidget *parent = nullptr);
    const SupportTicket &ticket() const noexcept { return _ticket; }
    bool isUnread() const noexcept { return _unread; }
    void setUnread(bool unread);
    // The category tile's colour family: tertiary for an answered ticket, primary otherwise.
    bool usesTertiaryTile() const noexcept { return _ticket.status == SupportTicketStatus::waitingUser; }
    void tap();

private:
    SupportTicket _ticket;
    std::function<void()> _onTap;
    bool _unread = false;
    QWidget *_dot = nullptr;
};

// The user's conversations with support: filters, offline banner, cards with unread marks,
// paging, and the way to a new ticket and to a ticket's conversation.
class SupportTicketsPage : public QWidget {
    Q_OBJECT

public:
    struct Inputs {
        std::shared_ptr<SupportTicketListBloc> bloc;
        std::shared_ptr<SupportUnreadTracker> tracker;
        OpenAction onCreate;
        OpenById onOpen;
        // The clock of the last-activity texts; the machine's when empty.
        std::function<DateTime()> now;
        // Coming back to the foreground refreshes the list; none: no such refresh.
        std::shared_ptr<WindowLifecycle> lifecycle;
        // The pull's busy delay; the event loop's timers when null.
        std::shared_ptr<TimerSource> timers;
    };

    // The filter chips in order: label and statuses.
    static QList<std::pair<QString, QSet<SupportTicketStatus>>> filters();

    explicit SupportTicketsPage(Inputs inputs, QWidget *parent = nullptr);
    ~SupportTicketsPage() override;

    // "loading", "error", "content" or "empty".
    QString bodyStateKey() const;
    QList<SupportTicketCard *> cards() const;
    QList<AppSelectionChip *> filterChips() const { return _chips; }
    QWidget *offlineBanner() const noexcept { return _banner; }
    AppTextButton *moreButton() const noexcept { return _more; }
    AppPullToRefresh *pullToRefresh() const noexcept { return _pull; }
    // Asks for the first page again; ends when the list has settled.
    QCoro::Task<void> refresh();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void render();
    void renderCards();
    void refreshUnread();
    void create();
    void open(const QString &ticketId);

    Inputs _in;
    QList<AppSelectionChip *> _chips;
    QWidget *_banner = nullptr;
    QStackedWidget *_stack = nullptr;
    QWidget *_loading = nullptr;
    QWidget *_errorHolder = nullptr;
    QWidget *_empty = nullptr;
    QWidget *_content = nullptr;
    QVBoxLayout *_cardColumn = nullptr;
    AppTextButton *_more = nullptr;
    QWidget *_endSpace = nullptr;
    QList<SupportTicketCard *> _cards;
    std::optional<SupportErrorInfo> _lastError;
    AppPullToRefresh *_pull = nullptr;
    Subscription _lifecycle;
    bool _background = false;
    bool _shownOnce = false;
};

} // namespace vevuvi
