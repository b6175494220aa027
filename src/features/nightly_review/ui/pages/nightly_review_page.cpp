/*
 * Builds the review form and keeps it in step with the bloc. Input travels one way, from a widget
 * callback through send to the bloc, and returns as a state change that onState renders. Sliders,
 * button and visible layer follow every state, task cards are rebuilt only when their signature
 * changes, and the note and feedback react only to a change of status. Loading starts when the
 * page is first shown or is given another user, not in the constructor.
 */
#include "features/nightly_review/ui/pages/nightly_review_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/enum_names.h"
#include "features/nightly_review/presentation/nightly_review_bloc.h"
#include "features/nightly_review/ui/widgets/nightly_review_widgets.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Drops the event when the page was built without a bloc or the bloc has closed, so the widget
// callbacks need no check of their own.
void send(const std::shared_ptr<NightlyReviewBloc> &bloc, NightlyReviewEvent event)
{
    if (bloc && !bloc->isClosed())
        bloc->add(std::move(event));
}

// What the task cards show: each task with its decision.
QStringList taskSignature(const NightlyReviewState &state)
{
    // The revision makes a card follow changes to its task, and the list's order counts as well. A
    // task "a" at revision 3 with no decision gives "a:3:".
    QStringList parts;
    for (const Task &task : state.unfinished) {
        const DeferredTaskDecision *decision = state.decisionFor(task.id());
        parts << task.id() + u':' + QString::number(task.revision()) + u':'
                     + (decision ? enumName(decision->action()) : QString());
    }
    return parts;
}

} // namespace

NightlyReviewPage::NightlyReviewPage(Inputs inputs, std::shared_ptr<NightlyReviewBloc> bloc, QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs)), _bloc(std::move(bloc))
{
    setObjectName(u"nightly-review-page"_s);
    // Without a bloc the default state fills the form, so the page can still be built and shown.
    const NightlyReviewState initial = _bloc ? _bloc->state() : NightlyReviewState{};

    auto *form = new QWidget;
    form->setMaximumWidth(980);
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(16, 12, 16, 32);
    column->setSpacing(14);
    // Each slider names just its own score; the other two stay absent and keep their values in the
    // state.
    _mood = new MoodSlider(initial.mood, [this](int v) { send(_bloc, NightlyReviewScoresChanged{.mood = v}); });
    _focus = new FocusSlider(initial.focus, [this](int v) { send(_bloc, NightlyReviewScoresChanged{.focus = v}); });
    _anxiety =
        new AnxietySlider(initial.anxiety, [this](int v) { send(_bloc, NightlyReviewScoresChanged{.anxiety = v}); });
    column->addWidget(_mood);
    column->addWidget(_focus);
    column->addWidget(_anxiety);
    _notes = new AppTextField(initial.notes);
    _notes->setLabel(u"یادداشت کوتاه"_s);
    _notes->setMaxLines(4);
    _notes->setOnChanged([this](const QString &text) { send(_bloc, NightlyReviewNotesChanged{text}); });
    column->addWidget(_notes);
    column->addWidget(new AppText(u"کار‌های ناتمام"_s, TypeRole::titleMedium));
    auto *tasks = new QWidget;
    // Stays empty here; renderTasks fills it with one card per unfinished task.
    _taskColumn = new QVBoxLayout(tasks);
    _taskColumn->setContentsMargins(0, 0, 0, 0);
    _taskColumn->setSpacing(10);
    column->addWidget(tasks);
    _submit = new PrimaryButton(u"ثبت و بستن روز"_s, [this] { send(_bloc, NightlyReviewSubmitRequested{}); });
    _submit->setObjectName(u"nightly-review-submit"_s);
    column->addWidget(_submit);
    column->addStretch(1);

    auto *centred = new QWidget;
    auto *row = new QHBoxLayout(centred);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(form, 1, Qt::AlignTop);

    auto *body = new QWidget;
    _stack = new QStackedLayout(body);
    // The order matters: index 0 is the progress view and index 1 the form, and both onState and
    // showsProgress rely on these numbers.
    _stack->addWidget(new LoadingState());
    _stack->addWidget(makeScrollColumn(centred, ScrollColumnBackground::transparent));

    CompactPageAppBarOptions bar;
    _history = new AppIconButton(u"history_rounded"_s, u"تاریخچهٔ مرورها"_s, [this] {
        if (_inputs.onHistory)
            _inputs.onHistory();
    });
    _history->setObjectName(u"nightly-review-history"_s);
    bar.actions = {_history};
    AppScaffoldOptions options;
    options.topBar = new CompactPageAppBar(u"مرور شبانه"_s, bar);
    auto *scaffold = new AppScaffold(new AppFirstVisibleReveal(u"feature:nightly-review"_s, body), options, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold);

    if (_bloc) {
        // Taking over the bloc's present status keeps the first onState from treating it as a
        // change. A page opened on a bloc already at success therefore does not announce that
        // submission again.
        _lastStatus = int(initial.status);
        // The bloc is shared and may outlive the page. With the page as context, Qt drops the
        // connection when the page is destroyed.
        connect(_bloc.get(), &StateMachineBase::changed, this, [this] { onState(); });
    }
    onState();
}

NightlyReviewPage::~NightlyReviewPage() = default;

void NightlyReviewPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the page is shown again; the flag limits the automatic load
    // to the first.
    if (_started)
        return;
    _started = true;
    send(_bloc, NightlyReviewStarted{_inputs.userId, std::nullopt});
}

void NightlyReviewPage::setUserId(const QString &userId)
{
    if (userId == _inputs.userId)
        return;
    _inputs.userId = userId;
    // Set here too, so that a page given its user before it is first shown does not load a second
    // time on showing.
    _started = true;
    send(_bloc, NightlyReviewStarted{userId, std::nullopt});
}

bool NightlyReviewPage::showsProgress() const
{
    return _stack->currentIndex() == 0;
}

// Needs a bloc; onState returns before this call when there is none. Comparing signatures keeps
// the cards in place through changes that do not concern them, such as a moved slider or a typed
// note.
void NightlyReviewPage::renderTasks()
{
    const NightlyReviewState &state = _bloc->state();
    const QStringList signature = taskSignature(state);
    if (signature == _renderedTasks)
        return;
    _renderedTasks = signature;
    // A rebuild can follow from a card's own callback, so the old cards are deleted later from the
    // event loop, not while their code may still be running. The list is cleared at once, so
    // taskCards never returns a card due for deletion.
    for (UnfinishedTaskCard *card : std::as_const(_cards))
        card->deleteLater();
    _cards.clear();
    for (const Task &task : state.unfinished) {
        const DeferredTaskDecision *decision = state.decisionFor(task.id());
        // The decision is copied because the pointer leads into the bloc's state, which later
        // events replace.
        auto *card = new UnfinishedTaskCard(
            task, decision ? std::optional<DeferredTaskDecision>(*decision) : std::nullopt, _inputs.now,
            [this](DeferredTaskDecision chosen) { send(_bloc, NightlyReviewDecisionChanged{std::move(chosen)}); });
        _cards << card;
        _taskColumn->addWidget(card);
    }
}

void NightlyReviewPage::onState()
{
    if (!_bloc) {
        _stack->setCurrentIndex(1);
        return;
    }
    const NightlyReviewState &state = _bloc->state();
    const bool loading = state.status == NightlyReviewStatus::loading;
    const bool submitting = state.status == NightlyReviewStatus::submitting;
    // The progress view appears only when there are no tasks to show. A first load gives index 0,
    // while a reload after a sync with three tasks listed stays at 1 and leaves the form in view.
    _stack->setCurrentIndex(loading && state.unfinished.isEmpty() ? 0 : 1);
    _mood->setValue(state.mood);
    _focus->setValue(state.focus);
    _anxiety->setValue(state.anxiety);
    renderTasks();
    // Disabled during a submission as well, so a second press cannot start another one.
    _submit->setEnabled(!loading && !submitting);
    _submit->setLoading(submitting);

    const int status = int(state.status);
    // Edits emit states without touching the status. Moving a slider after a submission gives
    // success again and ends here, so the message is shown once rather than at every edit.
    if (status == _lastStatus)
        return;
    // Kept before it is overwritten, because the note below is updated only on the step from
    // loading to ready.
    const int previous = _lastStatus;
    _lastStatus = status;
    // The note is set when a load ends, never while the user types.
    if (state.status == NightlyReviewStatus::ready && previous == int(NightlyReviewStatus::loading)
        && _notes->text() != state.notes)
        _notes->setText(state.notes);
    if (state.status == NightlyReviewStatus::success) {
        AppHaptics::play(AppHapticKind::success);
        // The coaching text is a few sentences: shown whole, with time to read it.
        AppFeedbackShowOptions whole;
        whole.wraps = true;
        // The longer time applies only to a coaching message; the fixed fallback text keeps the
        // default duration.
        if (state.coachingMessage)
            whole.duration = coachingShownFor;
        AppFeedback::show(state.coachingMessage ? state.coachingMessage->text : u"مرور شبانه ثبت شد."_s, whole);
    } else if (state.status == NightlyReviewStatus::failure && state.failure) {
        AppFeedback::show(state.failure->message());
    }
}

} // namespace vevuvi
