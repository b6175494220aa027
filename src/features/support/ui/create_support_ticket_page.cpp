/*
 * Builds the new-ticket form and ties it to its cubit and to a locally stored draft. Edits to the
 * fields clear an earlier failure and restart a short draft timer; when it fires, or when the
 * screen goes first, the form is saved. Submitting validates both text fields and passes them to
 * the cubit, whose state changes come back through render. Success stops the draft saves, deletes
 * the stored draft and reports the new ticket's id. Two flags keep saves from starting while a
 * draft is being restored and after a ticket has been created.
 */
#include "features/support/ui/create_support_ticket_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/motion/app_motion_context_keys.h"
#include "core/design_system/navigation/pop_guard.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"
#include "features/support/data/support_local_data_source.h"
#include "features/support/presentation/support_ticket_list_bloc.h"
#include "features/support/ui/support_tickets_page.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Walks the enum by value from 0 up to, but not including, unknown. This needs the choosable
// categories to be contiguous and to stand before unknown: a category added after it would not be
// offered.
std::vector<SupportTicketCategory> choosableCategories()
{
    std::vector<SupportTicketCategory> all;
    for (int i = 0; i < int(SupportTicketCategory::unknown); ++i)
        all.push_back(SupportTicketCategory(i));
    return all;
}

} // namespace

CreateSupportTicketPage::CreateSupportTicketPage(Inputs inputs, QWidget *parent)
    : QWidget(parent), _in(std::move(inputs))
{
    setObjectName(u"createSupportTicketPage"_s);
    // Turns null when the page is destroyed. The callbacks given to the fields, button, pop guard
    // and timer test it first, because they may be called after the page is gone.
    const QPointer<CreateSupportTicketPage> self(this);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(16, 12, 16, 12);
    page->setSpacing(8);
    auto *bar = new QHBoxLayout;
    bar->setSpacing(10);
    bar->addWidget(supportHeaderGlyph(u"add_comment_rounded"_s), 0, Qt::AlignVCenter);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(appBoldText(u"گفتگوی جدید"_s, TypeRole::titleLarge));
    titles->addWidget(appWrappedText(u"پیام شما مستقیم به تیم پشتیبانی می‌رسد"_s,
                                     TypeRole::bodySmall));
    bar->addLayout(titles, 1);
    page->addLayout(bar);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(appBoldText(u"موضوع گفتگو را مشخص کنید"_s, TypeRole::titleMedium));
    auto *hint = appWrappedText(
        u"توضیح روشن و کوتاه کمک می‌کند سریع‌تر پاسخ بگیرید."_s,
        TypeRole::bodySmall);
    hint->setMuted(true);
    column->addWidget(hint);

    _categoryField = new AppDropdown<SupportTicketCategory>(
        choosableCategories(), [](const SupportTicketCategory &c) { return supportCategoryLabel(c); }, _category,
        [self](const SupportTicketCategory &c) {
            if (self)
                self->chooseCategory(c);
        });
    _categoryField->setObjectName(u"supportCategoryField"_s);
    _categoryField->setLabel(u"دسته‌بندی"_s);
    _categoryField->setPrefixIcon(u"category_rounded"_s);
    column->addWidget(_categoryField);

    _subject = new AppTextField;
    _subject->setObjectName(u"supportSubjectField"_s);
    _subject->setLabel(u"عنوان گفتگو"_s);
    _subject->setHint(u"مثلاً مشکل در ثبت برنامه امروز"_s);
    _subject->setPrefixIcon(u"subject_rounded"_s);
    _subject->setMaxLength(160);
    // Judges the trimmed text, and an empty result means valid. Three spaces count as an empty
    // title, and 160 letters followed by a space still pass. The size is in UTF-16 units, so a
    // character outside the basic plane counts as two.
    _subject->setValidator([](const QString &text) -> std::optional<QString> {
        const QString t = text.trimmed();
        if (t.isEmpty())
            return u"عنوان گفتگو را بنویسید."_s;
        if (t.size() > 160)
            return u"عنوان نباید بیشتر از ۱۶۰ نویسه باشد."_s;
        return std::nullopt;
    });
    column->addWidget(_subject);

    _message = new AppTextField;
    _message->setObjectName(u"supportMessageField"_s);
    _message->setLabel(u"پیام شما"_s);
    _message->setHint(u"مشکل یا سؤال خود را با جزئیات کافی بنویسید…"_s);
    _message->setPrefixIcon(u"chat_bubble_outline_rounded"_s);
    _message->setMaxLines(9);
    _message->setMaxLength(8000);
    // Follows the title's rule with a limit of 8000; keep that number equal to the maximum length
    // set above.
    _message->setValidator([](const QString &text) -> std::optional<QString> {
        const QString t = text.trimmed();
        if (t.isEmpty())
            return u"متن پیام را بنویسید."_s;
        if (t.size() > 8000)
            return u"پیام از حد مجاز طولانی‌تر است."_s;
        return std::nullopt;
    });
    column->addWidget(_message);
    // Both fields share one handler. Clearing the failure comes first and applies even where no
    // draft can be saved, since scheduleDraftSave may return at once.
    for (AppTextField *field : {_subject, _message}) {
        field->setOnChanged([self](const QString &) {
            if (!self)
                return;
            if (self->_in.cubit)
                self->_in.cubit->clearFailure();
            self->scheduleDraftSave();
        });
    }

    _submit = new PrimaryButton(u"ارسال گفتگو"_s, [self] {
        if (self)
            self->submit();
    });
    _submit->setObjectName(u"supportSubmitButton"_s);
    _submit->setIconName(u"send_rounded"_s);
    column->addWidget(_submit);
    // The form's glass card, at most 760 wide, centred at the top.
    auto *card = new AppCard(form);
    card->setObjectName(u"supportCreateCard"_s);
    card->setVariant(AppCardVariant::glass);
    card->setMaximumWidth(760);
    auto *holder = new QWidget;
    auto *holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(0, 12, 0, 12);
    AppFeedbackHost::keepBottomClear(holderColumn, 12);
    // The card alone has a stretch factor, so it takes the row's width until it reaches its
    // maximum, and the two spacers share the rest. In a row 1000 wide the card gets 760 and each
    // side 120.
    auto *centring = new QHBoxLayout;
    centring->setContentsMargins(0, 0, 0, 0);
    centring->addStretch(0);
    centring->addWidget(card, 1);
    centring->addStretch(0);
    holderColumn->addLayout(centring);
    holderColumn->addStretch(1);
    scroll->setWidget(holder);
    page->addWidget(new AppFirstVisibleReveal(AppMotionContextKeys::feature(u"support-create"_s), scroll), 1);

    if (_in.cubit)
        connect(_in.cubit.get(), &CreateSupportTicketCubit::changed, this, &CreateSupportTicketPage::render);
    // While the ticket is being sent the screen stays: its answer opens the conversation. Once it
    // may go, a waiting draft save is written before its exit motion, so the form opened again
    // during that motion finds the last keystrokes.
    PopGuard::install(
        this,
        [self] {
            if (!self)
                return false;
            // True here keeps the screen, and the second callback then answers false, so leaving
            // is refused for as long as the submission runs.
            if (!self->canLeave())
                return true;
            self->flushDraft();
            return false;
        },
        []() -> QCoro::Task<bool> { co_return false; });
    // Runs after all fields exist, as it writes into them. The render that follows applies the
    // cubit's current state, which the change signal alone would not deliver.
    restoreDraft();
    render();
}

// The flush reads the text fields, which still exist at this point: Qt deletes child widgets in
// the base class destructor, after this body.
CreateSupportTicketPage::~CreateSupportTicketPage()
{
    // The last keystrokes are kept: a save still waiting is written now.
    flushDraft();
    _draftTimer.reset();
}

// A non-null timer is the mark of an unsaved edit. It is cleared before saving, so when the pop
// guard has flushed already, the destructor's call finds no timer and does not save again.
void CreateSupportTicketPage::flushDraft()
{
    if (_draftTimer && !_submitted) {
        _draftTimer.reset();
        persistDraft();
    }
}

// Unknown is not among the dropdown's choices, so it is turned into general before it reaches the
// field or the draft.
void CreateSupportTicketPage::chooseCategory(SupportTicketCategory category)
{
    if (category == SupportTicketCategory::unknown)
        category = SupportTicketCategory::general;
    _category = category;
    _categoryField->setValue(category);
    scheduleDraftSave();
}

// Also serves submit as its guard against a second request. Without a cubit nothing can be in
// flight, so the screen may go.
bool CreateSupportTicketPage::canLeave() const
{
    return !_in.cubit || _in.cubit->state().status != CreateSupportTicketStatus::submitting;
}

void CreateSupportTicketPage::restoreDraft()
{
    if (!_in.local)
        return;
    std::optional<SupportCreateDraft> draft;
    // A draft is a convenience: if reading it throws, the form simply opens empty.
    try {
        draft = _in.local->readCreateDraft();
    } catch (...) {
        return;
    }
    if (!draft)
        return;
    // Filling the fields can trigger their change handler. The flag makes scheduleDraftSave return
    // early, so restoring a draft does not save it again.
    _restoring = true;
    _subject->setText(draft->subject);
    _message->setText(draft->message);
    _category = draft->category == SupportTicketCategory::unknown ? SupportTicketCategory::general : draft->category;
    _categoryField->setValue(_category);
    _restoring = false;
}

// Each edit replaces the waiting timer, so a save comes only after a pause of 450 ms. Edits at 0,
// 200 and 400 ms lead to one save at about 850 ms.
void CreateSupportTicketPage::scheduleDraftSave()
{
    if (_restoring || _submitted || !_in.local || !_in.timers)
        return;
    const QPointer<CreateSupportTicketPage> self(this);
    _draftTimer = _in.timers->startOneShot(std::chrono::milliseconds(draftDelayMs), [self] {
        if (!self)
            return;
        self->_draftTimer.reset();
        self->persistDraft();
    });
}

// Takes the texts as typed, untrimmed, so a reopened form shows them unchanged. The values are
// copied out of the widgets before the save starts, and nothing here waits for it, so the page may
// be destroyed meanwhile.
void CreateSupportTicketPage::persistDraft()
{
    if (!_in.local)
        return;
    SupportCreateDraft draft{_subject->text(), _category, _message->text()};
    spawnBestEffort(_in.local->saveCreateDraft(std::move(draft)));
}

void CreateSupportTicketPage::submit()
{
    if (!_in.cubit || !canLeave())
        return;
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    // Both results are taken before either is tested. Joining the calls with && would skip the
    // message's check whenever the title fails, and its error would not show.
    const bool subjectOk = _subject->validate();
    const bool messageOk = _message->validate();
    if (!subjectOk || !messageOk)
        return;
    // The cubit takes the message before the subject, the reverse of the form's order. Both are
    // strings, so the compiler would not notice a swap.
    spawnReported(_in.cubit->submit(_category, _message->text(), _subject->text()));
}

// Runs once at construction and then on each cubit change. The upper part may be repeated freely;
// what follows the status comparison happens only on a change of status.
void CreateSupportTicketPage::render()
{
    if (!_in.cubit)
        return;
    const CreateSupportTicketState &s = _in.cubit->state();
    const bool submitting = s.status == CreateSupportTicketStatus::submitting;
    _subject->setEnabled(!submitting);
    _message->setEnabled(!submitting);
    _categoryField->setEnabled(!submitting);
    _submit->setLoading(submitting);
    _subject->setErrorText(s.fieldErrors.value(u"subject"_s));
    _message->setErrorText(s.fieldErrors.value(u"message"_s));
    const int status = int(s.status);
    // Stops a repeated state from repeating its effects. Going from submitting (1) to failure (3)
    // shows the message once, and another change that is still 3 ends here. The initial 0 equals
    // idle, so a fresh form has no effect to run.
    if (status == _lastStatus)
        return;
    _lastStatus = status;
    if (s.status == CreateSupportTicketStatus::failure && s.error) {
        AppFeedbackMessenger::of(this).showSnackBar({.text = s.error->message});
    } else if (s.status == CreateSupportTicketStatus::success) {
        // Set before the draft is deleted: from here on scheduleDraftSave and flushDraft do
        // nothing, so neither a late edit nor the destructor can write the draft back.
        _submitted = true;
        _draftTimer.reset();
        if (_in.local)
            spawnBestEffort(_in.local->deleteCreateDraft());
        // Kept last because the callback may replace this screen; no member is used after it.
        if (s.result && _in.onCreated)
            _in.onCreated(s.result->ticket.ticketId);
    }
}

} // namespace vevuvi
