/*
 * Shows one of three stacked pages while an account's profile is being completed: a progress ring,
 * a load failure with retry, or the form. The first show event queues a load, and the bloc's
 * answers come back through its changed signal into showState(), which picks the page, sets the
 * busy look and passes the state to the listener. Submitting the form only adds an event to the
 * bloc; its outcome arrives as another state. Once the listener reports the completed profile,
 * handOver() asks the application to refresh.
 */
#include "features/account/presentation/profile_completion_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/typography/app_text.h"
#include "features/account/presentation/account_bloc.h"
#include "features/account/presentation/account_profile_form.h"

#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

AppText *text(const QString &value, TypeRole role, QWidget *parent, bool muted = false)
{
    auto *label = new AppText(value, role, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    label->setMuted(muted);
    return label;
}

// Centres `child` horizontally, at most `maxWidth` wide.
QWidget *centred(QWidget *child, int maxWidth, QWidget *parent)
{
    auto *holder = new QWidget(parent);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(16, 24, 16, 24);
    child->setMaximumWidth(maxWidth);
    // The side stretches have factor 0 against the child's 100, so the child grows to its maximum
    // first and the sides share what is left. With maxWidth 400 in a holder 632 wide, 600 remain
    // inside the margins and about 100 go to each side.
    row->addStretch();
    row->addWidget(child, 100);
    row->addStretch();
    return holder;
}

} // namespace

ProfileCompletionPage::ProfileCompletionPage(std::shared_ptr<AccountBloc> bloc, ProfileCompletionAppLink app,
                                             QWidget *parent)
    : QWidget(parent), _bloc(std::move(bloc)), _app(std::move(app))
{
    _stack = new QStackedLayout(this);

    _progress = new QWidget(this);
    auto *progressLayout = new QVBoxLayout(_progress);
    progressLayout->addStretch();
    progressLayout->addWidget(new AppProgressRing(36, 3, _progress), 0, Qt::AlignCenter);
    progressLayout->addStretch();
    // The first widget added becomes the current one, so a page without a bloc stays on the ring.
    _stack->addWidget(_progress);

    _failure = buildFailure();
    _stack->addWidget(_failure);
    // buildContent() also sets _formSlot, _headerIcon and _headerRing, which showState() uses, so
    // it has to run before the first state is shown.
    _content = new AppFirstVisibleReveal(u"account:profile-completion"_s, buildContent(), this);
    _stack->addWidget(_content);

    if (_bloc) {
        // The signal reports later changes only, hence the direct call for the state the bloc
        // already has. With this as context, the connection ends with the page.
        connect(_bloc.get(), &StateMachineBase::changed, this, [this] { showState(_bloc->state()); });
        showState(_bloc->state());
    }
}

ProfileCompletionPage::~ProfileCompletionPage()
{
    // Closes the bloc even if others still hold the shared pointer, so a bloc should serve one
    // page only.
    if (_bloc)
        _bloc->close();
}

QWidget *ProfileCompletionPage::buildContent()
{
    // Starts without a parent: centred() puts it into its holder's layout, and the scroll area
    // then takes over the holder.
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setSpacing(18);

    // Header: a round badge (ring while busy), the title and the line under it.
    auto *badge = new QWidget(column);
    badge->setFixedSize(64, 64);
    auto *badgeLayout = new QStackedLayout(badge);
    _headerIcon = new AppIconView(u"person_outline_rounded"_s, 36, badge);
    _headerRing = new AppProgressRing(40, 3, badge);
    badgeLayout->addWidget(_headerIcon);
    badgeLayout->addWidget(_headerRing);
    layout->addWidget(badge, 0, Qt::AlignHCenter);
    layout->addWidget(text(u"یک قدم تا شروع تارنل"_s, TypeRole::headlineSmall, column));
    layout->addWidget(text(
        u"اطلاعات پایه را کامل کن تا حساب روی همه دستگاه‌ها به‌درستی شناخته شود."_s,
        TypeRole::bodyMedium, column, true));

    auto *cardBody = new QWidget;
    auto *cardLayout = new QVBoxLayout(cardBody);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    cardLayout->setSpacing(12);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(new AppIconView(u"person_outline_rounded"_s, 22, cardBody));
    auto *title = new AppText(u"اطلاعات اصلی حساب"_s, TypeRole::titleMedium, cardBody);
    titleRow->addWidget(title, 1);
    cardLayout->addLayout(titleRow);
    auto *note = new AppText(
        u"برای فعال‌شدن حساب، فقط نام نمایشی الزامی است. نام، نام خانوادگی، تاریخ تولد و جنسیت را "
        u"می‌توانی اکنون یا بعداً تکمیل کنی."_s,
        TypeRole::bodySmall, cardBody);
    note->setWordWrap(true);
    note->setMuted(true);
    cardLayout->addWidget(note);
    // The form is made when the content first shows, from the account loaded by then.
    _formSlot = cardLayout;
    auto *card = new AppCard(cardBody, column);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(20);
    layout->addWidget(card);
    layout->addStretch();

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(centred(column, contentMaxWidth, nullptr));
    return scroll;
}

QWidget *ProfileCompletionPage::buildFailure()
{
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setSpacing(12);
    layout->addWidget(new AppIconView(u"cloud_off_rounded"_s, 40, body), 0, Qt::AlignHCenter);
    layout->addWidget(text(u"اطلاعات حساب دریافت نشد"_s, TypeRole::titleLarge, body));
    // Empty until showState() fills it for a load failure.
    _failureMessage = text(QString(), TypeRole::bodyMedium, body, true);
    layout->addWidget(_failureMessage);
    auto *retryButton = new PrimaryButton(
        u"تلاش دوباره"_s, [this] { retry(); }, body);
    retryButton->setIconName(u"replay_rounded"_s);
    retryButton->setFullWidth(true);
    layout->addWidget(retryButton);
    auto *signOut = new AppTextButton(
        u"خروج از این حساب"_s,
        [this] {
            // The application's callbacks are optional; without this one the button does nothing.
            if (_app.requestSignOut)
                _app.requestSignOut();
        },
        body);
    layout->addWidget(signOut, 0, Qt::AlignHCenter);
    auto *card = new AppCard(body);
    card->setPadding(24);

    auto *page = new QWidget(this);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addStretch();
    pageLayout->addWidget(centred(card, failureMaxWidth, page));
    pageLayout->addStretch();
    return page;
}

// Called by showState() only while _form is unset. Later states do not rebuild the form, so input
// is not lost when a save fails; nor is a newer user passed to it. The user may be empty.
void ProfileCompletionPage::makeForm(const std::optional<User> &user)
{
    _form = new AccountProfileForm(user, u"تکمیل حساب و ادامه"_s);
    _form->setOnSubmit([this](const AccountProfileValues &values) {
        if (_bloc && !_bloc->isClosed())
            _bloc->add(AccountProfileCompleted{values});
    });
    _formSlot->addWidget(_form);
}

void ProfileCompletionPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the page is shown again; the flag keeps the automatic load
    // to the first.
    if (_started)
        return;
    _started = true;
    // After the first frame, when the page still stands.
    QTimer::singleShot(0, this, [this] { retry(); });
}

void ProfileCompletionPage::retry()
{
    // The first load and the failure page's button both send this same event.
    if (_bloc && !_bloc->isClosed())
        _bloc->add(AccountStarted{true});
}

void ProfileCompletionPage::showState(const AccountState &state)
{
    _view = profileCompletionView(state);
    switch (_view.body) {
    case ProfileCompletionView::Body::progress:
        _stack->setCurrentWidget(_progress);
        break;
    case ProfileCompletionView::Body::loadFailure:
        _failureMessage->setText(_view.failureMessage);
        _stack->setCurrentWidget(_failure);
        break;
    case ProfileCompletionView::Body::content:
        if (!_form)
            makeForm(state.user);
        _stack->setCurrentWidget(_content);
        break;
    }
    // Runs after the switch, so a form made just now takes its busy state from the very state that
    // created it.
    _headerRing->setVisible(_view.busy);
    _headerIcon->setVisible(!_view.busy);
    if (_form)
        _form->setBusy(_view.busy);

    // The listener compares each state with the one before, so it has to be given all of them,
    // including those that change nothing on screen.
    const ProfileCompletionListener::Reaction reaction = _listener.onState(state);
    if (reaction.feedback) {
        AppFeedback::dismiss();
        AppFeedback::show(*reaction.feedback);
    }
    // Waits for the event loop, so the application is not called from inside the bloc's signal.
    // The call is dropped if the page is destroyed first.
    if (reaction.handOver)
        QTimer::singleShot(0, this, [this] { handOver(); });
}

void ProfileCompletionPage::handOver()
{
    // Asked when the timer fires, not when it was set: if the application no longer needs
    // completion by then, no refresh is requested.
    if (_app.stillRequiresCompletion && _app.stillRequiresCompletion() && _app.requestRefresh)
        _app.requestRefresh();
}

} // namespace vevuvi
