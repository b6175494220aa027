#pragma once

#include "core/shared/broadcast.h"
#include "features/support/domain/support_entities.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;
class QLayout;
class QPropertyAnimation;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

class QAction;
class QMenu;

namespace vevuvi {

class AppFirstVisibleReveal;
class AppText;
class AppTextButton;
class AppTextField;
class PrimaryButton;
class SupportConversationBloc;
class SupportLocalDataSource;
class Timer;
class TimerSource;
class WindowLifecycle;

// One message: a bubble at most 620 wide on a fixed physical side (the user's on the right,
// every other sender's on the left, whatever the text direction), or a centred pill for a
// system message.
class SupportMessageBubble : public QWidget {
    Q_OBJECT

public:
    static constexpr int maxBubbleWidth = 620;

    SupportMessageBubble(SupportMessage message, SupportMessageDeliveryState delivery, QWidget *parent = nullptr);
    const SupportMessage &message() const noexcept { return _message; }
    SupportMessageDeliveryState delivery() const noexcept { return _delivery; }
    bool isUsers() const noexcept { return _message.senderType == SupportSenderType::user; }
    // The side the bubble keeps, in physical terms.
    Qt::Alignment side() const;
    QWidget *bubble() const noexcept { return _bubble; }

private:
    SupportMessage _message;
    SupportMessageDeliveryState _delivery;
    QWidget *_bubble = nullptr;
};

// One ticket's conversation: summary, bubbles, the composer with send and retry (or a read-only
// bar for a closed ticket), paging, polling while shown, and the unsent text kept as a draft.
// It opens at the newest message and follows new ones while the view is near the end; scrolled
// away, a "پیام جدید" button leads back. Bubbles are built from the newest back: those of the
// first screens before the first paint, older ones as the view nears the top.
class SupportConversationPage : public QWidget {
    Q_OBJECT

public:
    static constexpr int draftDelayMs = 450;
    // Bubbles built before the first paint; the next as many are built as they scroll in.
    static constexpr int bubbleStep = 40;
    // Closer to the end than this, the view counts as at the end.
    static constexpr int nearBottomDistance = 140;

    struct Inputs {
        std::shared_ptr<SupportConversationBloc> bloc;
        std::shared_ptr<SupportLocalDataSource> local;
        std::shared_ptr<TimerSource> timers;
        // Polling pauses while the window is away from the foreground; none: it never pauses.
        std::shared_ptr<WindowLifecycle> lifecycle;
        // The route's ticket, which names the screen's entrance before the machine has started.
        QString ticketId;
    };

    explicit SupportConversationPage(Inputs inputs, QWidget *parent = nullptr);
    ~SupportConversationPage() override;

    // "loading", "error" or "content".
    QString bodyKey() const;
    // The bubbles built so far, in order: the newest messages, and older ones once scrolled up.
    QList<SupportMessageBubble *> bubbles() const { return _bubbles; }
    // The ticket's summary card while the ticket is known, else null.
    QWidget *ticketSummary() const noexcept { return _summary; }
    // The jump to the newest message, shown while messages arrived below the view.
    QWidget *newMessageButton() const noexcept { return _jump; }
    bool hasNewMessages() const noexcept { return _newMessages; }
    bool isNearBottom() const;
    QScrollArea *messageScroll() const noexcept { return _scroll; }
    // Builds the next step of bubbles when the view is at (or shows all of) what is built.
    void revealMoreIfNeeded();
    AppTextField *composer() const noexcept { return _composer; }
    PrimaryButton *sendButton() const noexcept { return _send; }
    AppTextButton *retryButton() const noexcept { return _retry; }
    QWidget *readOnlyBar() const noexcept { return _readOnly; }
    QWidget *composerBar() const noexcept { return _composerBar; }
    // The ticket's actions ("close", "reopen") and the button that opens them.
    QMenu *actionsMenu() const noexcept { return _actionsMenu; }
    QWidget *actionsButton() const noexcept { return _actionsButton; }
    // Shown in place of the actions while a close or reopen runs.
    QWidget *actionsBusy() const noexcept { return _actionsBusy; }
    void sendMessage();
    // "close" asks first; "reopen" is sent at once.
    void chooseAction(const QString &value);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The constructor's parts, top to bottom.
    QLayout *buildHeader();
    QWidget *buildMessageStack();
    QWidget *buildComposer();
    QWidget *buildReadOnlyBar();
    void followLifecycle();

    void render();
    void renderSummary();
    void renderMessages();
    void prependBubbles(qsizetype from);
    void followNewMessages();
    void scrollToBottom(bool animated);
    void performScroll();
    void handleScroll();
    bool scrollAnimating() const;
    void setNewMessages(bool on);
    void placeJumpButton();
    void scheduleDraftSave();
    void persistDraft();
    void restoreDraft();

    friend QCoro::Task<void> confirmSupportTicketClose(QPointer<SupportConversationPage> page);

    Inputs _in;
    AppText *_title = nullptr;
    QMenu *_actionsMenu = nullptr;
    QAction *_closeAction = nullptr;
    QAction *_reopenAction = nullptr;
    QWidget *_actionsButton = nullptr;
    QWidget *_actionsBusy = nullptr;
    AppText *_subtitle = nullptr;
    QWidget *_banner = nullptr;
    QStackedWidget *_stack = nullptr;
    AppFirstVisibleReveal *_reveal = nullptr;
    QWidget *_loading = nullptr;
    QWidget *_errorHolder = nullptr;
    QWidget *_content = nullptr;
    QVBoxLayout *_messageColumn = nullptr;
    QScrollArea *_scroll = nullptr;
    AppTextButton *_more = nullptr;
    QVBoxLayout *_contentColumn = nullptr;
    QWidget *_summary = nullptr;
    QString _summaryShown;
    PrimaryButton *_jump = nullptr;
    QPropertyAnimation *_scrollAnimation = nullptr;
    bool _newMessages = false;
    qsizetype _lastCount = 0;
    // A scroll to the end waits for the layout; animated or not.
    std::optional<bool> _scrollWanted;
    bool _stickToEnd = false;
    bool _performingScroll = false;
    // The distance from the end kept while older bubbles go in above.
    std::optional<int> _anchorFromEnd;
    QWidget *_composerBar = nullptr;
    AppTextField *_composer = nullptr;
    PrimaryButton *_send = nullptr;
    AppTextButton *_retry = nullptr;
    QWidget *_readOnly = nullptr;
    AppTextButton *_reopen = nullptr;
    QList<SupportMessageBubble *> _bubbles;
    QList<SupportMessage> _shownMessages;
    std::optional<SupportMessage> _shownPending;
    bool _shownSending = false;
    // The first of the messages built as a bubble (the rest follow it), and how many may be.
    qsizetype _firstBuilt = 0;
    qsizetype _bubbleLimit = bubbleStep;
    bool _revealQueued = false;
    int _lastRevision = 0;
    std::unique_ptr<Timer> _draftTimer;
    Subscription _lifecycle;
    bool _background = false;
    bool _restoring = false;
    bool _draftRestored = false;
};

} // namespace vevuvi
