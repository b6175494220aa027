#pragma once

#include "core/shell_contracts/page_inputs.h"
#include "features/support/domain/support_entities.h"

#include <QWidget>

#include <memory>

namespace vevuvi {

class AppTextField;
class CreateSupportTicketCubit;
class PrimaryButton;
class SupportLocalDataSource;
class Timer;
class TimerSource;
template <typename T>
class AppDropdown;

// The form of a new ticket: category, subject and first message, with an autosaved draft. On
// success the draft goes and the screen gives way to the new ticket's conversation. A draft save
// still waiting when the screen goes is written at once.
class CreateSupportTicketPage : public QWidget {
    Q_OBJECT

public:
    static constexpr int draftDelayMs = 450;

    struct Inputs {
        std::shared_ptr<CreateSupportTicketCubit> cubit;
        std::shared_ptr<SupportLocalDataSource> local;
        std::shared_ptr<TimerSource> timers;
        OpenById onCreated;
    };

    explicit CreateSupportTicketPage(Inputs inputs, QWidget *parent = nullptr);
    ~CreateSupportTicketPage() override;

    AppTextField *subjectField() const noexcept { return _subject; }
    AppTextField *messageField() const noexcept { return _message; }
    PrimaryButton *submitButton() const noexcept { return _submit; }
    SupportTicketCategory category() const noexcept { return _category; }
    void chooseCategory(SupportTicketCategory category);
    // False while the ticket is being sent: the screen cannot be left.
    bool canLeave() const;
    bool hasPendingDraftSave() const noexcept { return _draftTimer != nullptr; }
    void submit();

private:
    void restoreDraft();
    void scheduleDraftSave();
    void persistDraft();
    void flushDraft();
    void render();

    Inputs _in;
    AppTextField *_subject = nullptr;
    AppTextField *_message = nullptr;
    AppDropdown<SupportTicketCategory> *_categoryField = nullptr;
    PrimaryButton *_submit = nullptr;
    SupportTicketCategory _category = SupportTicketCategory::general;
    std::unique_ptr<Timer> _draftTimer;
    bool _restoring = false;
    bool _submitted = false;
    int _lastStatus = 0;
};

} // namespace vevuvi
