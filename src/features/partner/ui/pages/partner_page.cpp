/*
 * Builds the partner page, its settings page and the invite-code sheet, all driven by one shared
 * PartnerCubit. PartnerPage turns each state change into a body: loading, failure, no space,
 * paused or the dashboard view, and it starts, reloads or resets a second machine, the dashboard
 * cubit, to match the space. Buttons call the cubit and the resulting state comes back through the
 * changed signal, so handlers don't touch the body themselves. Bodies that get replaced are
 * hidden, detached and kept in a list until their deferred deletion has run. The coroutines hold
 * pages through QPointer and cubits through shared_ptr, and check both again after a wait, because
 * a page can go away while a dialog or route is open.
 */
#include "features/partner/ui/pages/partner_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/layout/constrained_content.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/didero_zedu_palette.h"
#include "core/design_system/typography/app_text.h"
#include "core/security/clipboard.h"
#include "core/shared/clock_service.h"
#include "features/partner/presentation/partner_dashboard_cubit.h"
#include "features/partner/ui/pages/partner_dashboard_view.h"
#include "features/partner/ui/pages/partner_sharing_pages.h"
#include "features/partner/ui/pages/partner_ui_common.h"
#include "features/tasks/presentation/partner/task_partner_cubit.h"
#include "features/tasks/ui/partner/task_partner_surface.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QScrollArea>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using namespace partner_ui;

// Puts the child edge to edge on a GradientPage. The page is returned without a parent; the layout
// that receives it takes ownership.
QWidget *frame(QWidget *child)
{
    auto *page = new GradientPage;
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(child);
    return page;
}

// The object name is the handle by which the card can be looked up, so changing one breaks a
// lookup by that name.
AppCard *card(QWidget *content, AppCardVariant variant, const QString &name)
{
    auto *c = new AppCard(content);
    c->setVariant(variant);
    c->setPadding(18);
    c->setObjectName(name);
    return c;
}

// The layout installs itself on the widget through its constructor, and a widget takes one layout,
// so the widget passed in must not have one yet. The later setContentsMargins calls of some
// callers replace the zero margins set here.
QVBoxLayout *vbox(QWidget *w, int spacing = 10)
{
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(spacing);
    return l;
}

// Two soft circles, a person on the right one, the initial (or a person) on the left one and
// a link badge between them.
class PartnerMark final : public QWidget {
public:
    // Without an initial the left circle shows the person icon as well; the no-space body uses
    // that form and the paused body passes a letter.
    explicit PartnerMark(std::optional<QString> initial, QWidget *parent = nullptr)
        : QWidget(parent), _initial(std::move(initial))
    {
        setFixedSize(132, 76);
        setObjectName(u"partner-mark"_s);
    }

protected:
    // The numbers here depend on the fixed 132 by 76 size. The right circle starts at 132 - 76 =
    // 56 and the left one ends at 76, so they overlap by 20 pixels, and the badge of radius 15 is
    // centred on that overlap at (66, 38). Changing the widget size without the circle size moves
    // the overlap.
    void paintEvent(QPaintEvent *) override
    {
        const DideroZeduPalette palette = DideroZeduPalette::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF right(width() - 76, 0, 76, 76);
        const QRectF left(0, 0, 76, 76);
        for (const auto &[area, colour] : {std::pair{left, palette.tertiary}, std::pair{right, palette.primary}}) {
            QColor fill = colour;
            // Both fills are translucent, so the overlap shows a mix of the two colours.
            fill.setAlphaF(0.2);
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            p.drawEllipse(area);
        }
        // Taking 22 off each side of the 76 pixel circle leaves a 32 pixel square for the icon.
        AppIcons::paint(p, right.adjusted(22, 22, -22, -22), u"person_rounded"_s, palette.primary);
        if (_initial) {
            QFont font = this->font();
            font.setBold(true);
            font.setPixelSize(26);
            p.setFont(font);
            p.setPen(palette.tertiary);
            p.drawText(left, Qt::AlignCenter, *_initial);
        } else {
            AppIcons::paint(p, left.adjusted(22, 22, -22, -22), u"person_rounded"_s, palette.tertiary);
        }
        const QPointF centre(width() / 2.0, height() / 2.0);
        // The badge is painted last and filled with the palette's base colour, so it covers the
        // overlap and the link icon stays readable.
        p.setBrush(this->palette().base());
        p.drawEllipse(centre, 15, 15);
        AppIcons::paint(p, QRectF(centre.x() - 9, centre.y() - 9, 18, 18), u"link_rounded"_s, palette.secondary);
    }

private:
    std::optional<QString> _initial;
};

// Stacks the cards in list order inside a scroll area. The gap and the side margins come from the
// given width at the time of the call and are truncated to whole pixels; nothing here follows a
// later resize.
QWidget *centredColumn(const QList<QWidget *> &cards, double maxWidth, double width)
{
    auto *list = new QWidget;
    auto *l = vbox(list, int(AppBreakpoints::sectionGap(width)));
    l->setContentsMargins(0, 16, 0, 32);
    for (QWidget *c : cards)
        l->addWidget(c);
    // The stretch takes up spare height, so a short list stays at the top instead of spreading
    // over the page.
    l->addStretch(1);
    const double margin = AppBreakpoints::horizontalPagePadding(width);
    auto *scroll = scrollColumn(list, maxWidth, QMargins(int(margin), 0, int(margin), 0));
    return scroll;
}

// Used by both the no-space body and the settings page. Callers skip it when the list is empty, as
// it would otherwise show a title with no rows.
QWidget *blockedCard(const QList<PartnerBlock> &blocks, const std::shared_ptr<PartnerCubit> &cubit)
{
    auto *content = new QWidget;
    auto *l = vbox(content, 8);
    l->addWidget(boldText(u"مسدودشده‌ها"_s, TypeRole::titleMedium));
    for (int i = 0; i < blocks.size(); ++i) {
        // The line goes before each row except the first, so three blocked people give two lines
        // and none hangs at the end.
        if (i > 0) {
            auto *line = new QWidget;
            line->setFixedHeight(1);
            line->setAutoFillBackground(true);
            line->setBackgroundRole(QPalette::Midlight);
            l->addWidget(line);
        }
        auto *row = new QHBoxLayout;
        row->addWidget(new IconSquare(u"cancel_rounded"_s, DideroZeduPalette::light().danger, 30, true));
        // A missing name and one made of spaces both end up empty here and get the general label.
        const QString name = blocks[i].blockedDisplayName.value_or(QString()).trimmed();
        row->addWidget(new AppText(name.isEmpty() ? u"کاربر مسدودشده"_s : name, TypeRole::bodyLarge), 1,
                       Qt::AlignVCenter);
        // The button holds the cubit weakly and the id by value. The row therefore doesn't prolong
        // the cubit's life, and the tap doesn't rely on the list, which was passed by reference
        // and may have changed by then.
        std::weak_ptr<PartnerCubit> weak = cubit;
        const QString id = blocks[i].id;
        auto *unblock = new AppButton(AppButtonVariant::text, u"رفع مسدودسازی"_s, [weak, id] {
            if (auto c = weak.lock(); c && !c->isClosed())
                c->unblock(id);
        });
        unblock->setObjectName(u"partner-unblock"_s);
        row->addWidget(unblock);
        l->addLayout(row);
    }
    return card(content, AppCardVariant::outlined, u"partner-blocked-card"_s);
}

// The code sheet: the field, the inviter once checked, and the check or accept button.
class AcceptSheet final : public QWidget {
public:
    // The sheet works in two steps with one button. The first press checks the code, the preview
    // that arrives in the cubit's state switches the button to accept, and the second press
    // accepts. The step is not stored in the sheet: it is read from whether the state holds a
    // preview.
    explicit AcceptSheet(std::shared_ptr<PartnerCubit> cubit, QWidget *parent = nullptr)
        : QWidget(parent), _cubit(std::move(cubit))
    {
        setObjectName(u"partner-accept-sheet"_s);
        auto *l = vbox(this, 12);
        // The sheet's own title reads "کد دعوت همراه".
        l->addWidget(
            mutedText(u"قبل از اتصال، نام صاحب کد را بهت نشان می‌دهیم."_s));
        _field = new AppTextField;
        _field->setObjectName(u"partner-code-field"_s);
        _field->setLabel(u"کد دعوت"_s);
        _field->setHint(u"ABCD-EFGH-JKLM-NPQR"_s);
        QLineEdit *edit = _field->lineEdit();
        edit->setLayoutDirection(Qt::LeftToRight);
        edit->setAlignment(Qt::AlignLeft);
        edit->setInputMethodHints(Qt::ImhUppercaseOnly | Qt::ImhNoPredictiveText);
        // Limits input to Latin letters, digits, spaces and hyphens. The star also accepts an
        // empty field, so the user can clear it.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[A-Za-z0-9 \\-]*"_s), edit));
        // textEdited is emitted for the user's edits and not for setText, so writing the
        // upper-case text back doesn't call this handler again.
        QObject::connect(edit, &QLineEdit::textEdited, this, [this, edit](const QString &text) {
            const QString upper = text.toUpper();
            if (upper != text) {
                // setText moves the cursor to the end, so the position is saved and put back.
                // Typing a "b" into the middle of "ACD" then leaves the cursor right behind the
                // new "B". Upper-casing the permitted Latin letters keeps the length, so the saved
                // position still fits.
                const int at = edit->cursorPosition();
                edit->setText(upper);
                edit->setCursorPosition(at);
            }
            // A preview belongs to the code that was checked. Once the text is edited it is
            // dropped, which takes the button back to the check step; otherwise the next press
            // would accept a code whose inviter had not been shown.
            if (_cubit && !_cubit->isClosed() && _cubit->state().invitePreview)
                _cubit->clearInvitePreview();
        });
        l->addWidget(_field);
        // An empty placeholder that marks the preview's place between the field and the button;
        // follow() finds that place through this widget's index.
        _preview = new QWidget;
        l->addWidget(_preview);
        _primary = new AppButton(AppButtonVariant::primary, u"بررسی کد"_s, [this] { submit(); });
        _primary->setObjectName(u"partner-code-submit"_s);
        _primary->setFullWidth(true);
        l->addWidget(_primary);
        // OverlaySurface is looked up at the tap, since the sheet isn't inside its surface yet
        // while the constructor runs.
        _cancel = new AppButton(AppButtonVariant::text, u"انصراف"_s, [this] {
            if (OverlaySurface *surface = OverlaySurface::of(this))
                surface->dismiss();
        });
        l->addWidget(_cancel);
        // With the sheet as the context object, the connection ends when the sheet is destroyed,
        // even though the cubit lives on.
        if (_cubit)
            connect(_cubit.get(), &StateMachineBase::changed, this, [this] { follow(); });
        // The signal reports changes, not the present state, so one direct call gives the button
        // its label and enabled state for the start.
        follow();
        // Focus is asked for on a later event loop turn because the sheet is not in a window yet.
        // The edit is the context object, so the queued call is dropped if the edit is destroyed
        // first.
        QMetaObject::invokeMethod(
            edit, [edit] { edit->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
    }

    AppTextField *field() const { return _field; }

private:
    // Rebuilds the preview on every change of the cubit and sets both buttons to match. While the
    // cubit is busy, neither accept nor cancel can be pressed.
    void follow()
    {
        // A copy, so the rest of the function works on one consistent state. Without a cubit the
        // default state stands in.
        const PartnerState state = _cubit ? _cubit->state() : PartnerState{};
        const bool busy = state.isBusy();
        auto *layout = static_cast<QVBoxLayout *>(this->layout());
        const int at = layout->indexOf(_preview);
        QWidget *next = nullptr;
        if (state.invitePreview) {
            auto *content = new QWidget;
            auto *row = new QHBoxLayout(content);
            row->setContentsMargins(0, 0, 0, 0);
            const QString name = state.invitePreview->inviterDisplayName.value_or(QString()).trimmed();
            auto *avatar = new InitialCircle(initialOf(name, u"ت"_s), DideroZeduPalette::of(this).tertiary, 44);
            avatar->setObjectName(u"partner-preview-initial"_s);
            row->addWidget(avatar);
            auto *texts = new QVBoxLayout;
            auto *nameText = boldText(name.isEmpty() ? u"کاربر تارنل"_s : name, TypeRole::titleSmall);
            nameText->setObjectName(u"partner-preview-name"_s);
            texts->addWidget(nameText);
            texts->addWidget(mutedText(u"می‌خواهد با تو همراه شود."_s));
            row->addLayout(texts, 1);
            next = card(content, AppCardVariant::outlined, u"partner-preview-card"_s);
        } else {
            next = new QWidget;
        }
        // The new widget goes in at the old one's index, which pushes the old one down by one, and
        // then the old one is taken out. The preview thus keeps its place between field and
        // button. Removing first and appending would put it below the buttons.
        layout->insertWidget(at, next);
        layout->removeWidget(_preview);
        _preview->hide();
        _preview->deleteLater();
        _preview = next;
        _primary->setLabel(state.invitePreview ? u"قبول و اتصال"_s : u"بررسی کد"_s);
        _primary->setEnabled(!busy);
        _cancel->setEnabled(!busy);
    }

    // Checks the busy state itself and doesn't lean on the disabled button. Whether this press
    // means check or accept is fixed here, before the coroutine starts.
    void submit()
    {
        if (!_cubit || _cubit->isClosed() || _cubit->state().isBusy())
            return;
        run(_cubit, QPointer<AcceptSheet>(this), _field->text(), _cubit->state().invitePreview.has_value());
    }

    // Static, with its parameters by value, so the coroutine frame owns the cubit reference and
    // the code text. The sheet may be destroyed during the wait, and self then turns null instead
    // of leaving a dangling this. The caller drops the returned task, and the coroutine goes on to
    // its end.
    static QCoro::Task<void> run(std::shared_ptr<PartnerCubit> cubit, QPointer<AcceptSheet> self, QString code,
                                 bool accept)
    {
        if (!accept) {
            co_await cubit->previewInvite(code);
            co_return;
        }
        co_await cubit->acceptInvite(code);
        // A space in the state is the sign that accepting worked. Without one the sheet stays open
        // with the typed code, so the user can correct it and try again.
        if (self && cubit->state().space)
            if (OverlaySurface *surface = OverlaySurface::of(self))
                surface->close(std::any(true));
    }

    std::shared_ptr<PartnerCubit> _cubit;
    AppTextField *_field;
    // Whatever widget fills the preview place at the moment; follow() replaces it, so don't keep a
    // copy of this pointer.
    QWidget *_preview;
    AppButton *_primary;
    AppButton *_cancel;
};

} // namespace

// The order matters towards the end. render() uses the holder, both bar buttons and the bar, so
// those come first; the signal is connected before load(), so the changes made by loading reach
// onState().
PartnerPage::PartnerPage(Inputs inputs, QWidget *parent) : QWidget(parent), _inputs(std::move(inputs))
{
    setObjectName(u"partner-page"_s);
    setLayoutDirection(Qt::RightToLeft);
    if (!_inputs.clock)
        _inputs.clock = SystemClockService::shared();
    // A user id that is empty or made of spaces is replaced by a fixed local id, so the cubit
    // doesn't get a blank one.
    _cubit = std::make_shared<PartnerCubit>(_inputs.invalidations, _inputs.invites, _inputs.repository,
                                            _inputs.userId.trimmed().isEmpty() ? u"local-user"_s : _inputs.userId,
                                            _inputs.timers, _inputs.clock);
    _dashboard = std::make_shared<PartnerDashboardCubit>(_inputs.avatars, _inputs.invalidations, _inputs.sharedLife,
                                                         _inputs.sharing, _inputs.timers, _inputs.clock);
    auto *content = new QWidget;
    _holder = vbox(content, 0);
    CompactPageAppBarOptions bar;
    bar.subtitle = u"فضایی برای چیزهایی که می‌خواهید باهم پیش ببرید"_s;
    bar.icon = u"groups_rounded"_s;
    // The button callbacks check this pointer before use, so a late call after the page is gone
    // does nothing.
    QPointer<PartnerPage> self(this);
    auto *refresh = new AppIconButton(u"refresh_rounded"_s, u"تازه‌سازی"_s, [self] {
        if (self)
            self->refresh();
    });
    refresh->setObjectName(u"partner-refresh"_s);
    auto *settings = new AppIconButton(u"settings_rounded"_s, u"تنظیمات همراه"_s, [self] {
        if (self)
            self->openSettings();
    });
    settings->setObjectName(u"partner-settings"_s);
    // Kept because render() disables refresh while the cubit is busy and hides settings while
    // there is no space.
    _refresh = refresh;
    _settings = settings;
    bar.actions = {refresh, settings};
    _bar = new CompactPageAppBar(u"همراه"_s, std::move(bar));
    AppScaffoldOptions options;
    options.topBar = _bar;
    options.backgroundColor = QColor(Qt::transparent);
    auto *scaffold = new AppScaffold(content, options);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame(scaffold));
    connect(_cubit.get(), &StateMachineBase::changed, this, [this] { onState(); });
    render();
    _cubit->load();
    _cubit->startAutoRefresh();
}

// Other owners, such as an open settings route or a waiting coroutine, can still hold the partner
// cubit, so it is closed explicitly; their isClosed() checks then stop them from using it.
PartnerPage::~PartnerPage()
{
    _dashboard->close();
    _cubit->close();
    // Retired bodies have no parent, so Qt's child cleanup doesn't reach them, and their deferred
    // deletion may not have run yet. A body that is already gone reads as null here, and deleting
    // null does nothing.
    for (const QPointer<QWidget> &old : std::as_const(_retired))
        delete old.data();
}

// Falls back in two steps: no space gives the general line, and a space whose partner name is
// missing or blank gives the line without a name.
QString PartnerPage::subtitle() const
{
    const PartnerState &state = _cubit->state();
    if (!state.space)
        return u"فضایی برای چیزهایی که می‌خواهید باهم پیش ببرید"_s;
    const QString name = state.space->partnerDisplayName.value_or(QString()).trimmed();
    return name.isEmpty() ? u"فضای دونفره شما"_s : u"همراه با "_s + name;
}

// Compares the new state with the previous one so that messages and dashboard loads follow real
// changes, while render() runs on every emission. Without the comparison, a mere change of the
// busy flag would load the dashboard again.
void PartnerPage::onState()
{
    const PartnerState state = _cubit->state();
    // The space counts as changed when its id or status differs. A new partner name doesn't count,
    // since render() hands that to the dashboard view.
    const auto spaceKey = [](const PartnerState &s) {
        return s.space ? std::optional(std::pair{s.space->id, s.space->status}) : std::nullopt;
    };
    // A message that goes back to empty is a change too. showMessage() then finds no text and
    // returns.
    const bool reacts = state.errorMessage != _last.errorMessage || state.noticeMessage != _last.noticeMessage
                        || spaceKey(state) != spaceKey(_last);
    // Stored before the reactions run, so an emission caused by one of them is compared with this
    // state and not with the older one.
    _last = state;
    if (reacts) {
        reactToDashboard(state);
        showMessage(state);
    }
    render();
}

// Keeps the dashboard machine in step with the space: it loads and refreshes for an active space
// and is reset for a missing or paused one. load() is told whether content is already there, so a
// first load and a repeat are started differently.
void PartnerPage::reactToDashboard(const PartnerState &state)
{
    if (_dashboard->isClosed())
        return;
    if (!state.space || state.space->status != PartnerSpaceStatus::active) {
        _dashboard->reset();
        return;
    }
    _dashboard->load(_dashboard->state().hasContent());
    _dashboard->startAutoRefresh();
}

// An error takes precedence: when the state holds both an error and a notice, the error's text is
// the one shown.
void PartnerPage::showMessage(const PartnerState &state)
{
    const std::optional<QString> text = state.errorMessage ? state.errorMessage : state.noticeMessage;
    if (!text)
        return;
    const AppFeedbackMessenger messenger = AppFeedbackMessenger::of(this);
    messenger.hideCurrentSnackBar();
    messenger.showSnackBar(SnackBarRequest{.text = *text, .duration = std::chrono::milliseconds(3000)});
    // Cleared on the next turn: this reaction runs inside the state's own emission.
    QPointer<PartnerPage> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self && !self->_cubit->isClosed())
                self->_cubit->clearMessages();
        },
        Qt::QueuedConnection);
}

// Gives each state a text key and rebuilds the body when the key differs from the last one.
// Anything a body shows must either be part of its key or be pushed into the existing body, or the
// screen keeps the old value.
void PartnerPage::render()
{
    const PartnerState state = _cubit->state();
    const bool busy = state.isBusy();
    _refresh->setEnabled(!busy);
    _settings->setVisible(state.space.has_value());
    if (AppText *sub = _bar->subtitleText())
        sub->setText(subtitle());
    // A body stays while its kind and the space's identity stay: the dashboard keeps its
    // counts gliding, the lists their scroll.
    QString key;
    switch (state.status) {
    case PartnerStatus::initial:
    case PartnerStatus::loading:
        key = u"loading"_s;
        break;
    case PartnerStatus::failure:
        key = u"failure"_s;
        break;
    default:
        // A space that isn't active leaves the key empty, and the next step recognises the paused
        // body by that. For an active space with id 7 the key is "active:7" whatever the busy flag
        // says, so the dashboard survives a refresh.
        if (!state.space)
            key = u"none"_s;
        else if (state.space->status == PartnerSpaceStatus::active)
            key = u"active:"_s + state.space->id;
        break;
    }
    if (key.isEmpty() || key == u"none") {
        // These bodies show buttons that follow the busy state and the invite: built anew.
        key += u"|"_s + QString::number(int(busy)) + u"|"_s
               + (state.activeInvite ? state.activeInvite->inviteCode : QString()) + u"|"_s
               + QString::number(state.blocks.size());
        // The paused body also shows the partner's name and who paused. With nothing busy, no
        // invite, no blocks, paused by me, id 7 and the name Sara, the key is
        // "|0||0|paused:17Sara". When the partner is renamed or the flag flips, the text differs
        // and the body is rebuilt.
        if (state.space)
            key += u"|paused:"_s + QString::number(int(state.space->pausedByMe)) + state.space->id
                   + state.space->partnerDisplayName.value_or(QString());
    }
    if (key == _bodyKey && _body) {
        // The dashboard view stays in place, so changes such as a new partner name reach it
        // through setSpace().
        if (_dashboardView && state.space)
            _dashboardView->setSpace(*state.space);
        return;
    }
    _bodyKey = key;
    // Deletion is deferred because a button inside this body may have started the change: the
    // retry button calls load(), which can lead here while the click is still being handled. Once
    // detached the body has no owner, hence the list that the destructor empties.
    if (_body) {
        _holder->removeWidget(_body);
        _body->hide();
        _body->setParent(nullptr);
        _body->deleteLater();
        _retired.append(_body);
    }
    // Drops the entries whose widgets have been deleted since the last rebuild, so the list
    // doesn't grow with each body.
    _retired.removeAll(nullptr);
    // Cleared before building because only the active branch of buildBody() sets it. A leftover
    // value would send the next setSpace() to the retired view.
    _dashboardView = nullptr;
    _body = buildBody(state);
    _holder->addWidget(_body);
}

// The order of the checks is what permits the later dereferences: loading and failure leave first,
// then the missing space, then the paused one. From there on state.space holds an active space.
QWidget *PartnerPage::buildBody(const PartnerState &state)
{
    if (state.status == PartnerStatus::initial || state.status == PartnerStatus::loading)
        return new LoadingState();
    const double width = AppBreakpoints::windowWidth(this);
    if (state.status == PartnerStatus::failure) {
        auto *content = new QWidget;
        auto *l = vbox(content, 10);
        l->addWidget(new IconSquare(u"cloud_off_rounded"_s, DideroZeduPalette::of(this).danger, 48, true), 0,
                     Qt::AlignHCenter);
        auto *title = boldText(u"وضعیت همراه دریافت نشد"_s, TypeRole::titleMedium);
        title->setAlignment(Qt::AlignHCenter);
        l->addWidget(title);
        auto *text = mutedText(u"اتصال اینترنت را بررسی کن و دوباره تلاش کن."_s);
        text->setAlignment(Qt::AlignHCenter);
        l->addWidget(text);
        // Weak, so that a button in a retired body doesn't keep the cubit alive.
        std::weak_ptr<PartnerCubit> weak = _cubit;
        auto *retry = new AppButton(AppButtonVariant::primary, u"تلاش دوباره"_s, [weak] {
            if (auto c = weak.lock(); c && !c->isClosed())
                c->load();
        });
        retry->setIconName(u"refresh_rounded"_s);
        retry->setObjectName(u"partner-retry"_s);
        l->addWidget(retry, 0, Qt::AlignHCenter);
        return centredColumn({card(content, AppCardVariant::glass, u"partner-failure-card"_s)}, 760, width);
    }
    if (!state.space)
        return new AppFirstVisibleReveal(u"feature:partner"_s, noSpaceBody(state));
    if (state.space->status != PartnerSpaceStatus::active)
        return new AppFirstVisibleReveal(u"feature:partner"_s, pausedBody(state));

    QPointer<PartnerPage> self(this);
    // Takes a pointer to one of the builder members of Inputs and reads that member at the tap.
    // For &Inputs::calendarView and "/calendar" the tap calls openPage() with that builder, and an
    // empty builder ends there without opening anything.
    const auto opener = [self](std::function<QWidget *()> PartnerPage::Inputs::*builder, QString name) {
        return [self, builder, name] {
            if (self)
                self->openPage(self->_inputs.*builder, name);
        };
    };
    const QString partner = state.space->partnerDisplayName.value_or(QString());
    // Makes both ways into the received items: "tasks" narrows the page to one feature and nullopt
    // passes no filter.
    const auto received = [self, partner](std::optional<QString> feature) {
        return [self, partner, feature] {
            if (!self)
                return;
            const Inputs &in = self->_inputs;
            // in is a reference, but capturing it by value copies the Inputs it refers to. The
            // builder therefore carries its own services and doesn't reach back into this page
            // when the route calls it.
            self->openPage(
                [in, partner, feature]() -> QWidget * {
                    return new PartnerReceivedSharingPage(in.sharing, in.invalidations, in.timers, in.clock, partner,
                                                          feature);
                },
                u"/life/partner/received"_s);
        };
    };
    PartnerDashboardView::Actions actions;
    actions.onOpenCalendar = opener(&Inputs::calendarView, u"/calendar"_s);
    actions.onOpenSharedTasks = opener(&Inputs::sharedTasksView, u"/tasks"_s);
    actions.onOpenGrowth = opener(&Inputs::sharedGrowthView, u"/life/partner/growth"_s);
    actions.onOpenPartnerTasks = received(u"tasks"_s);
    actions.onOpenReceived = received(std::nullopt);
    actions.onCreateSharedTask = [self] {
        if (self)
            self->createSharedTask();
    };
    // The view shares the dashboard cubit and does not own it. This page starts the loads on space
    // changes and closes the cubit in its destructor.
    auto *view = new PartnerDashboardView(*state.space, std::move(actions), _dashboard, _inputs.clock, _inputs.timers);
    _dashboardView = view;
    return view;
}

// Shows the hero, then one of two cards depending on whether an invite exists, then the blocked
// people if there are any. The invite code and the busy flag are built into the widgets, which is
// why render() puts both in the key.
QWidget *PartnerPage::noSpaceBody(const PartnerState &state)
{
    const double width = AppBreakpoints::windowWidth(this);
    const bool busy = state.isBusy();
    QList<QWidget *> cards;
    {
        auto *content = new QWidget;
        auto *l = vbox(content, 10);
        l->addWidget(new PartnerMark(std::nullopt), 0, Qt::AlignHCenter);
        auto *title = boldText(u"یک فضای دونفره بساز"_s, TypeRole::titleLarge);
        title->setAlignment(Qt::AlignHCenter);
        l->addWidget(title);
        auto *text = mutedText(
            u"با یک دعوت ساده می‌توانید کارها و مسیرهایی را که انتخاب می‌کنید کنار هم ببینید."_s);
        text->setAlignment(Qt::AlignHCenter);
        l->addWidget(text);
        cards.append(card(content, AppCardVariant::glass, u"partner-empty-hero"_s));
    }
    std::weak_ptr<PartnerCubit> weak = _cubit;
    QPointer<PartnerPage> self(this);
    if (state.activeInvite) {
        auto *content = new QWidget;
        auto *l = vbox(content, 10);
        l->addWidget(boldText(u"کد دعوتت آماده است"_s, TypeRole::titleMedium));
        l->addWidget(mutedText(
            u"این کد را فقط برای کسی بفرست که می‌خواهی همراهت باشد. کد تا ۴۸ ساعت اعتبار دارد."_s));
        auto *code = boldText(state.activeInvite->inviteCode, TypeRole::headlineSmall);
        code->setObjectName(u"partner-invite-code"_s);
        // The page runs right to left; the code is set left to right so that its groups keep their
        // order.
        code->setLayoutDirection(Qt::LeftToRight);
        code->setAlignment(Qt::AlignCenter);
        auto *box = new AppCard(code);
        box->setBackgroundColor(DideroZeduPalette::of(this).glassTint);
        box->setPadding(12);
        l->addWidget(box);
        auto *copy = new AppButton(AppButtonVariant::secondary, u"کپی کد"_s, [self] {
            if (self)
                self->copyInvite();
        });
        copy->setIconName(u"content_copy_rounded"_s);
        copy->setObjectName(u"partner-copy-invite"_s);
        l->addWidget(copy);
        auto *revoke = new AppButton(AppButtonVariant::text, u"لغو کد دعوت"_s, [self] {
            if (self)
                self->confirmRevoke();
        });
        revoke->setObjectName(u"partner-revoke-invite"_s);
        l->addWidget(revoke);
        cards.append(card(content, AppCardVariant::glass, u"partner-invite-card"_s));
    } else {
        auto *content = new QWidget;
        auto *l = vbox(content, 10);
        l->addWidget(boldText(u"شروع همراهی"_s, TypeRole::titleMedium));
        l->addWidget(mutedText(
            u"می‌توانی یک کد دعوت بسازی یا کدی که همراهت فرستاده وارد کنی."_s));
        // While busy the button gets an empty callback, so a tap starts no second request. The
        // busy flag is in the body key, so the body is rebuilt with the real callback once the
        // work ends.
        auto *invite = new AppButton(
            AppButtonVariant::primary, u"دعوت همراه"_s, busy ? std::function<void()>() : [weak] {
                if (auto c = weak.lock(); c && !c->isClosed())
                    c->createInvite();
            });
        invite->setIconName(u"person_rounded"_s);
        invite->setObjectName(u"partner-create-invite"_s);
        auto *have = new AppButton(
            AppButtonVariant::secondary, u"کد دعوت دارم"_s, busy ? std::function<void()>() : [self] {
                if (self)
                    self->openAcceptSheet();
            });
        have->setIconName(u"lock_rounded"_s);
        have->setObjectName(u"partner-have-code"_s);
        auto *row = new QHBoxLayout;
        row->addWidget(invite);
        row->addWidget(have);
        row->addStretch(1);
        l->addLayout(row);
        cards.append(card(content, AppCardVariant::surface, u"partner-connect-card"_s));
    }
    if (!state.blocks.isEmpty())
        cards.append(blockedCard(state.blocks, _cubit));
    return centredColumn(cards, 980, width);
}

// Needs state.space to be set, which buildBody() has checked. The text and the button both depend
// on who paused: the side that paused can resume, the other side sees a disabled button with an
// explanation.
QWidget *PartnerPage::pausedBody(const PartnerState &state)
{
    const double width = AppBreakpoints::windowWidth(this);
    const QString name = partnerName(state.space->partnerDisplayName);
    auto *content = new QWidget;
    auto *l = vbox(content, 10);
    l->addWidget(new PartnerMark(initialOf(name, u"ه"_s)), 0, Qt::AlignHCenter);
    auto *title = boldText(u"همراهی با "_s + name + u" فعلاً متوقفه"_s, TypeRole::titleLarge);
    title->setObjectName(u"partner-paused-title"_s);
    title->setAlignment(Qt::AlignHCenter);
    l->addWidget(title);
    auto *text = mutedText(
        state.space->pausedByMe
            ? u"هر وقت آماده بودی می‌توانی همراهی را دوباره ادامه بدهی."_s
            : u"وقتی همراهت همراهی را ادامه بدهد، اطلاعات مشترک دوباره اینجا ظاهر می‌شود."_s);
    text->setAlignment(Qt::AlignHCenter);
    l->addWidget(text);
    std::weak_ptr<PartnerCubit> weak = _cubit;
    AppButton *button = nullptr;
    if (state.space->pausedByMe) {
        button = new AppButton(
            AppButtonVariant::secondary, u"ادامه همراهی"_s, state.isBusy() ? std::function<void()>() : [weak] {
                if (auto c = weak.lock(); c && !c->isClosed())
                    c->resume();
            });
    } else {
        button = new AppButton(AppButtonVariant::secondary, u"همراهت فعلاً همراهی را متوقف کرده"_s);
        button->setEnabled(false);
    }
    button->setIconName(u"play_arrow_rounded"_s);
    button->setObjectName(u"partner-resume"_s);
    button->setFullWidth(true);
    return centredColumn({card(content, AppCardVariant::glass, u"partner-paused-card"_s), button}, 760, width);
}

// Reloads the partner state first and the dashboard second, because the reload may show that the
// space has ended or been paused, and then there is nothing to load for it.
QCoro::Task<void> PartnerPage::refresh()
{
    if (_cubit->state().isBusy())
        co_return;
    QPointer<PartnerPage> self(this);
    // This local copy keeps the cubit alive during the wait even if the page is destroyed; self
    // tells afterwards whether the page's own members may still be used.
    std::shared_ptr<PartnerCubit> cubit = _cubit;
    co_await cubit->load(true);
    if (!self || cubit->isClosed())
        co_return;
    // Read after the wait, so the decision rests on the reloaded state.
    const PartnerState &state = cubit->state();
    if (!state.space || state.space->status != PartnerSpaceStatus::active)
        _dashboard->reset();
    else
        reloadDashboardSilently(true);
}

// Does nothing unless the space is active, so callers need not check that themselves.
void PartnerPage::reloadDashboardSilently(bool avatars)
{
    if (_dashboard->isClosed())
        return;
    const PartnerState &state = _cubit->state();
    // Without avatars the first argument is true in every case. With avatars it is true only if
    // content is already there, so a refresh over an empty dashboard is an ordinary load and not a
    // silent one.
    if (state.space && state.space->status == PartnerSpaceStatus::active)
        _dashboard->load(_dashboard->state().hasContent() || !avatars, avatars);
}

// Pushes a route and reloads the dashboard when the awaited push has finished, since the opened
// page may have changed what the cards show. The builder and name are taken by value because they
// must outlive the tap handler that passed them.
QCoro::Task<void> PartnerPage::openPage(std::function<QWidget *()> builder, QString name)
{
    AppNavigatorHandle *navigator = AppNavigatorHandle::of(this);
    // Without a navigator or a builder the tap does nothing, which lets the owner leave a page out
    // of Inputs.
    if (!navigator || !builder)
        co_return;
    QPointer<PartnerPage> self(this);
    auto route = std::make_unique<AppPageRoute>(AppPageRoute::PlainBuilder(std::move(builder)),
                                                AppPageRouteOptions{.settings = AppRouteSettings{name, {}}});
    co_await navigator->push(std::move(route));
    if (self)
        self->reloadDashboardSilently();
}

// The settings page shares this page's cubit, so pausing or disconnecting there reaches onState()
// here at once. After the route ends the state is loaded again and then the dashboard.
QCoro::Task<void> PartnerPage::openSettings()
{
    if (!_cubit->state().space)
        co_return;
    AppNavigatorHandle *navigator = AppNavigatorHandle::of(this);
    if (!navigator)
        co_return;
    QPointer<PartnerPage> self(this);
    std::shared_ptr<PartnerCubit> cubit = _cubit;
    const Inputs in = _inputs;
    auto builder = [cubit, in]() -> QWidget * {
        // The sharing callback needs the settings page to find its navigator, but it must exist
        // before the page does, being a constructor argument. The shared holder solves this: it
        // starts empty, gets the page right after construction, and turns null when the page is
        // destroyed.
        auto holder = std::make_shared<QPointer<QWidget>>();
        auto sharing = [holder, in] {
            AppNavigatorHandle *nav = *holder ? AppNavigatorHandle::of(*holder) : nullptr;
            if (!nav)
                return;
            std::function<QWidget *()> build = in.sharingPage;
            // A builder supplied through Inputs takes precedence; the standard sharing page is the
            // fallback.
            if (!build)
                build = [in]() -> QWidget * { return new PartnerSharingPage(in.sharing, in.invalidations, in.timers); };
            nav->push(std::make_unique<AppPageRoute>(
                AppPageRoute::PlainBuilder(build),
                AppPageRouteOptions{.settings = AppRouteSettings{u"/life/partner/sharing"_s, {}}}));
        };
        auto *page = new PartnerSettingsPage(cubit, sharing);
        *holder = page;
        return page;
    };
    // The route is a named local: a temporary in the awaited expression is not safe here.
    auto route = std::make_unique<AppPageRoute>(
        AppPageRoute::PlainBuilder(std::move(builder)),
        AppPageRouteOptions{.settings = AppRouteSettings{u"/life/partner/settings"_s, {}}});
    co_await navigator->push(std::move(route));
    // The page is checked again after each of the two waits, as it can go away during either one.
    if (!self || cubit->isClosed())
        co_return;
    co_await cubit->load(true);
    if (self)
        self->reloadDashboardSilently();
}

QCoro::Task<void> PartnerPage::openAcceptSheet()
{
    QPointer<PartnerPage> self(this);
    std::shared_ptr<PartnerCubit> cubit = _cubit;
    // A named builder: a lambda temporary inside the awaited call is destroyed twice by GCC 12.
    std::function<QWidget *()> builder = [cubit]() -> QWidget * { return new AcceptSheet(cubit); };
    co_await BottomSheetContainer::showAny(this, u"کد دعوت همراه"_s, std::move(builder));
    // Runs however the sheet was closed. A preview left in the state would make the next sheet
    // open at the accept step with an empty field.
    if (!cubit->isClosed())
        cubit->clearInvitePreview();
}

// There is no wait in this coroutine, so it runs to its end within the tap and can use this
// without a guard.
QCoro::Task<void> PartnerPage::copyInvite()
{
    const std::optional<PartnerInvite> invite = _cubit->state().activeInvite;
    if (!invite)
        co_return;
    try {
        // A clipboard passed in through Inputs is used before the system one.
        if (_inputs.clipboard)
            _inputs.clipboard->setText(invite->inviteCode);
        else if (QClipboard *system = QGuiApplication::clipboard())
            system->setText(invite->inviteCode);
    } catch (...) {
        // If copying throws, the function ends here, so the message saying the code was copied
        // isn't shown.
        co_return;
    }
    AppFeedbackMessenger::of(this).showSnackBar(
        SnackBarRequest{.text = u"کد دعوت کپی شد."_s, .duration = std::chrono::milliseconds(4000)});
}

// The dialog can outlast the page, so an answer of yes counts only while the page exists and the
// cubit is open.
QCoro::Task<void> PartnerPage::confirmRevoke()
{
    QPointer<PartnerPage> self(this);
    std::shared_ptr<PartnerCubit> cubit = _cubit;
    const bool yes = co_await ConfirmationDialog::show(this, u"لغو کد دعوت؟"_s,
                                                       u"بعد از لغو، این کد دیگر قابل استفاده نیست."_s, u"لغو کد"_s);
    if (yes && self && !cubit->isClosed())
        co_await cubit->revokeInvite();
}

// Creates a task cubit for this one sheet. The local shared pointer keeps it alive until the sheet
// is done.
QCoro::Task<void> PartnerPage::createSharedTask()
{
    QPointer<PartnerPage> self(this);
    auto tasks = std::make_shared<TaskPartnerCubit>(_inputs.repository, _inputs.sharedLife, _inputs.sharing,
                                                    _inputs.invalidations, _inputs.timers);
    std::exception_ptr failure;
    try {
        co_await showSharedTaskEditorSheet(this, tasks, std::nullopt, _inputs.clock);
    } catch (...) {
        // The exception is held back so that close() runs on both paths, and it is thrown again
        // afterwards. The dashboard reload is then skipped.
        failure = std::current_exception();
    }
    tasks->close();
    if (failure)
        std::rethrow_exception(failure);
    if (self)
        self->reloadDashboardSilently();
}

// --- settings ---------------------------------------------------------------------------

PartnerSettingsPage::PartnerSettingsPage(std::shared_ptr<PartnerCubit> cubit, std::function<void()> openSharing,
                                         QWidget *parent)
    : QWidget(parent), _cubit(std::move(cubit)), _openSharing(std::move(openSharing))
{
    // The cubit belongs to the partner page as well, so this page uses it without closing it. A
    // null cubit is tolerated throughout and gives an empty body.
    setObjectName(u"partner-settings-page"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto *content = new QWidget;
    _holder = vbox(content, 0);
    CompactPageAppBarOptions bar;
    bar.subtitle = u"اشتراک‌گذاری، حریم خصوصی و مدیریت همراهی"_s;
    bar.icon = u"settings_rounded"_s;
    AppScaffoldOptions options;
    options.topBar = new CompactPageAppBar(u"تنظیمات همراه"_s, std::move(bar));
    options.backgroundColor = QColor(Qt::transparent);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame(new AppScaffold(content, options)));
    // Remembers whether there was a space at the start; render() needs this to tell a space that
    // ended from one that never existed.
    _hadSpace = _cubit && _cubit->state().space.has_value();
    if (_cubit)
        connect(_cubit.get(), &StateMachineBase::changed, this, [this] { render(); });
    render();
}

// As on the partner page, retired bodies have no parent and must be deleted here if their deferred
// deletion hasn't run.
PartnerSettingsPage::~PartnerSettingsPage()
{
    for (const QPointer<QWidget> &old : std::as_const(_retired))
        delete old.data();
}

// Rebuilds only when the width crosses 1024: going from 1000 to 1010 keeps the body, from 1020 to
// 1030 rebuilds it with the cards side by side. This avoids a rebuild for each step of a window
// drag.
void PartnerSettingsPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if ((event->size().width() >= 1024) != _sideBySide)
        render();
}

// Rebuilds the whole body on each emission, without the key the partner page uses. Nothing in the
// body may therefore hold state that has to survive a change of the cubit.
void PartnerSettingsPage::render()
{
    const PartnerState state = _cubit ? _cubit->state() : PartnerState{};
    // When a space that was there disappears, after a disconnect or a block for instance, the page
    // leaves by itself. _closing keeps later emissions from popping a second route.
    if (_hadSpace && !state.space && !_closing) {
        _closing = true;
        QPointer<PartnerSettingsPage> self(this);
        // The pop is queued because render() may be running inside the cubit's emission, and
        // leaving at once could take the page down under its own call.
        QMetaObject::invokeMethod(
            this,
            [self] {
                AppNavigatorHandle *nav = self ? AppNavigatorHandle::of(self) : nullptr;
                if (nav && nav->canPop())
                    nav->pop();
            },
            Qt::QueuedConnection);
    }
    // Once set this stays set, so a space that arrives after the page opened also counts when it
    // disappears later.
    _hadSpace = _hadSpace || state.space.has_value();
    // The pressed button may sit in this very body, as with pause or resume, so the body is
    // detached and deleted later, not at once.
    if (_body) {
        _holder->removeWidget(_body);
        _body->hide();
        _body->setParent(nullptr);
        _body->deleteLater();
        _retired.append(_body);
    }
    _retired.removeAll(nullptr);
    const double width = this->width() > 0 ? this->width() : AppBreakpoints::windowWidth(this);
    // Recorded with the body it describes, since resizeEvent() compares against it to decide on a
    // rebuild.
    _sideBySide = width >= 1024;
    if (!state.space) {
        // An empty body keeps _body and the holder in step, so the next pass has something to
        // retire.
        _body = new QWidget;
        _holder->addWidget(_body);
        return;
    }
    const bool busy = state.isBusy();
    auto *link = new QWidget;
    {
        auto *row = new QHBoxLayout(link);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        row->addWidget(new IconSquare(u"visibility_rounded"_s, DideroZeduPalette::of(this).primary, 38));
        auto *texts = new QVBoxLayout;
        texts->addWidget(boldText(u"حریم خصوصی و اشتراک‌گذاری"_s, TypeRole::titleSmall));
        texts->addWidget(mutedText(u"کل یک بخش را یکجا نمایش بده یا فقط موارد مشخص را انتخاب کن."_s));
        row->addLayout(texts, 1);
        auto *chevron = new AppIconView(u"chevron_left_rounded"_s, 22);
        row->addWidget(chevron);
    }
    AppCard *linkCard = card(link, AppCardVariant::surface, u"partner-sharing-link"_s);
    // Without a callback the card is still shown but gets no tap handler.
    if (_openSharing)
        linkCard->setOnTap(_openSharing);

    auto *actions = new QWidget;
    {
        auto *l = vbox(actions, 8);
        l->addWidget(boldText(u"مدیریت همراهی"_s, TypeRole::titleMedium));
        l->addWidget(mutedText(
            u"مکث، قطع اتصال و مسدودسازی روی خود رابطه اثر می‌گذارند؛ اطلاعات شخصی‌ات خصوصی می‌ماند."_s));
        std::weak_ptr<PartnerCubit> weak = _cubit;
        // Turns a cubit method into a button callback, or into an empty one while busy. The
        // method's task is not awaited; its outcome reaches this page through the state.
        const auto act = [weak, busy](QCoro::Task<void> (PartnerCubit::*method)()) -> std::function<void()> {
            if (busy)
                return {};
            return [weak, method] {
                if (auto c = weak.lock(); c && !c->isClosed())
                    ((*c).*method)();
            };
        };
        // Three cases: an active space offers pause, one paused by this user offers resume, and
        // one paused by the partner offers neither, as only the pausing side can end it from here.
        if (state.space->status == PartnerSpaceStatus::active) {
            auto *pause = new AppButton(AppButtonVariant::secondary, u"مکث همراهی"_s, act(&PartnerCubit::pause));
            pause->setIconName(u"pause_rounded"_s);
            pause->setObjectName(u"partner-pause"_s);
            l->addWidget(pause);
        } else if (state.space->pausedByMe) {
            auto *resume = new AppButton(AppButtonVariant::secondary, u"ادامه همراهی"_s, act(&PartnerCubit::resume));
            resume->setIconName(u"play_arrow_rounded"_s);
            resume->setObjectName(u"partner-settings-resume"_s);
            l->addWidget(resume);
        }
        QPointer<PartnerSettingsPage> self(this);
        // Disconnect and block ask for confirmation first, so they go through the page's own
        // coroutines and not through act().
        auto *disconnect = new AppButton(
            AppButtonVariant::text, u"قطع همراهی"_s, busy ? std::function<void()>() : [self] {
                if (self)
                    self->confirmDisconnect();
            });
        disconnect->setIconName(u"link_rounded"_s);
        disconnect->setObjectName(u"partner-disconnect"_s);
        l->addWidget(disconnect);
        auto *line = new QWidget;
        line->setFixedHeight(1);
        line->setAutoFillBackground(true);
        line->setBackgroundRole(QPalette::Midlight);
        l->addWidget(line);
        auto *block = new AppButton(
            AppButtonVariant::text, u"مسدود کردن"_s, busy ? std::function<void()>() : [self] {
                if (self)
                    self->confirmBlock();
            });
        block->setIconName(u"cancel_rounded"_s);
        block->setColors(std::nullopt, DideroZeduPalette::of(this).danger);
        block->setObjectName(u"partner-block"_s);
        l->addWidget(block);
    }
    AppCard *actionsCard = card(actions, AppCardVariant::surface, u"partner-connection-actions"_s);

    auto *list = new QWidget;
    const int gap = int(AppBreakpoints::sectionGap(width));
    auto *l = vbox(list, gap);
    l->setContentsMargins(0, 16, 0, 32);
    // Equal stretch gives both cards the same width, and the top alignment lets each keep its own
    // height instead of being drawn out to the taller one.
    if (_sideBySide) {
        auto *row = new QHBoxLayout;
        row->setSpacing(gap);
        row->addWidget(linkCard, 1, Qt::AlignTop);
        row->addWidget(actionsCard, 1, Qt::AlignTop);
        l->addLayout(row);
    } else {
        l->addWidget(linkCard);
        l->addWidget(actionsCard);
    }
    if (!state.blocks.isEmpty())
        l->addWidget(blockedCard(state.blocks, _cubit));
    l->addStretch(1);
    const double margin = AppBreakpoints::horizontalPagePadding(width);
    _body = scrollColumn(list, 1180, QMargins(int(margin), 0, int(margin), 0));
    _holder->addWidget(_body);
}

// The dialog is awaited with the page held weakly and the cubit strongly. Disconnecting can clear
// the space and so pop this page while the call is still running; the local pointer keeps the
// cubit alive through that.
QCoro::Task<void> PartnerSettingsPage::confirmDisconnect()
{
    QPointer<PartnerSettingsPage> self(this);
    std::shared_ptr<PartnerCubit> cubit = _cubit;
    const bool yes = co_await ConfirmationDialog::show(
        this, u"قطع همراهی؟"_s,
        u"اتصال دونفره پایان پیدا می‌کند. بعداً می‌توانید دوباره با یک دعوت تازه همراه شوید."_s,
        u"قطع همراهی"_s);
    if (yes && self && cubit && !cubit->isClosed())
        co_await cubit->disconnect();
}

QCoro::Task<void> PartnerSettingsPage::confirmBlock()
{
    QPointer<PartnerSettingsPage> self(this);
    std::shared_ptr<PartnerCubit> cubit = _cubit;
    const bool yes = co_await ConfirmationDialog::show(
        this, u"مسدود کردن این شخص؟"_s,
        u"همراهی فوراً قطع می‌شود و تا وقتی مسدودسازی را برنداری، اتصال دوباره بین این دو حساب ممکن نیست."_s,
        u"مسدود کن"_s);
    // The same conditions as for disconnecting: a confirmed answer, a living page and a cubit that
    // exists and is open.
    if (yes && self && cubit && !cubit->isClosed())
        co_await cubit->block();
}

} // namespace vevuvi
