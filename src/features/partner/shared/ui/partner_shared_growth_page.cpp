/*
 * Shows the partners' statuses, goals and habits in three cards and changes them through buttons
 * and bottom sheets. The cubit's state is the single source: a change of it queues one render()
 * for the next turn, which deletes the old cards and builds new ones. Buttons either call the
 * cubit directly or start an open…() coroutine, which awaits a sheet and sends what was entered to
 * the cubit; the result comes back as a new state. Sheets and changes can outlast the page, so the
 * coroutines hold the cubit by shared pointer and check a QPointer to the page once the sheet is
 * answered.
 */
#include "features/partner/shared/ui/partner_shared_growth_page.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/week_boundary.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_calendar_picker.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/navigation/app_back_button.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/states/app_linear_progress.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/partner/shared/presentation/shared_life_texts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// The order here is the order of the status editor's dropdown. A kind added to the enum has to be
// added here as well, or it cannot be picked.
constexpr std::array statusKinds{PartnerSharedStatusKind::available, PartnerSharedStatusKind::busy,
                                 PartnerSharedStatusKind::needSpace, PartnerSharedStatusKind::wantTalk,
                                 PartnerSharedStatusKind::custom};
// The order of the chips in openReactionPicker(); a reaction left out here is not offered there.
constexpr std::array reactionKinds{PartnerSharedReaction::heart, PartnerSharedReaction::support,
                                   PartnerSharedReaction::celebrate, PartnerSharedReaction::hug,
                                   PartnerSharedReaction::sprout};

// The bold flag is set on a copy of the label's own font, so the size that came with the role
// stays.
AppText *boldLine(const QString &text, TypeRole role, QWidget *parent)
{
    auto *label = new AppText(text, role, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

AppText *smallMuted(const QString &text, QWidget *parent)
{
    auto *label = new AppText(text, TypeRole::bodySmall, parent);
    label->setMuted(true);
    label->setWordWrap(true);
    return label;
}

// Deletes at once, not on a later turn, so it must not run from a signal of a widget in this
// layout; the queued drawing sees to that. It is meant for layouts that hold widgets directly: for
// a nested layout item->widget() is null, and that layout's widgets would stay behind.
void clearItems(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

// A dialog's content: its widgets, then "انصراف" and the confirm button, which takes the
// fields' texts (commit) and closes the sheet with true.
QWidget *dialogBody(QWidget *content, const QString &confirm, std::function<void()> commit = {})
{
    // Has no parent yet: it is returned to the sheet that asked for it. The buttons are its
    // children, so the raw body in their callbacks cannot dangle.
    auto *body = new QWidget;
    body->setLayoutDirection(Qt::RightToLeft);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(18, 12, 18, 18);
    content->setParent(body);
    column->addWidget(content);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // Closes the sheet without handing over true. The editors treat a missing result and false
    // alike, as a cancel.
    auto *cancel = new AppButton(
        AppButtonVariant::text, u"انصراف"_s,
        [body] {
            if (OverlaySurface *surface = OverlaySurface::of(body))
                surface->dismiss();
        },
        body);
    cancel->setFullWidth(false);
    auto *ok = new AppButton(
        AppButtonVariant::primary, confirm,
        [body, commit] {
            // Before the close: the editor waiting for the sheet reads the shared values when it
            // goes on, and the fields have to exist while they are read.
            if (commit)
                commit();
            // std::any keeps the exact type, so this holds a bool to match the editors'
            // show<bool>.
            if (OverlaySurface *surface = OverlaySurface::of(body))
                surface->close(std::any(true));
        },
        body);
    ok->setFullWidth(false);
    ok->setObjectName(u"confirm"_s);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    column->addLayout(buttons);
    return body;
}

} // namespace

// The switch has no default, so a compiler that checks enums can point out a kind not handled
// here. A value outside the enum gives an empty string. The three lookups below work the same way.
QString sharedStatusEmoji(PartnerSharedStatusKind kind)
{
    switch (kind) {
    case PartnerSharedStatusKind::available:
        return u"🌿"_s;
    case PartnerSharedStatusKind::busy:
        return u"🫧"_s;
    case PartnerSharedStatusKind::needSpace:
        return u"🌙"_s;
    case PartnerSharedStatusKind::wantTalk:
        return u"💬"_s;
    case PartnerSharedStatusKind::custom:
        return u"✍️"_s;
    }
    return {};
}

QString sharedStatusLabel(PartnerSharedStatusKind kind)
{
    switch (kind) {
    case PartnerSharedStatusKind::available:
        return u"برای ارتباط آماده‌ام"_s;
    case PartnerSharedStatusKind::busy:
        return u"الان درگیرم"_s;
    case PartnerSharedStatusKind::needSpace:
        return u"کمی فضا می‌خوام"_s;
    case PartnerSharedStatusKind::wantTalk:
        return u"حوصله حرف دارم"_s;
    case PartnerSharedStatusKind::custom:
        return u"یادداشت خودم"_s;
    }
    return {};
}

QString sharedReactionEmoji(PartnerSharedReaction reaction)
{
    switch (reaction) {
    case PartnerSharedReaction::heart:
        return u"❤️"_s;
    case PartnerSharedReaction::support:
        return u"🤍"_s;
    case PartnerSharedReaction::celebrate:
        return u"🙌"_s;
    case PartnerSharedReaction::hug:
        return u"🫂"_s;
    case PartnerSharedReaction::sprout:
        return u"🌱"_s;
    }
    return {};
}

QString sharedReactionLabel(PartnerSharedReaction reaction)
{
    switch (reaction) {
    case PartnerSharedReaction::heart:
        return u"دوستش دارم"_s;
    case PartnerSharedReaction::support:
        return u"کنارت هستم"_s;
    case PartnerSharedReaction::celebrate:
        return u"آفرین"_s;
    case PartnerSharedReaction::hug:
        return u"آغوش"_s;
    case PartnerSharedReaction::sprout:
        return u"قدم خوب"_s;
    }
    return {};
}

// Minutes with their label: 120 is 2 hours, 1440 a whole day. The status editor takes both the
// dropdown's values and their labels from here, and its preset of 360 has to stay one of them.
QList<std::pair<int, QString>> sharedStatusDurations()
{
    return {{120, u"۲ ساعت"_s}, {360, u"۶ ساعت"_s}, {720, u"۱۲ ساعت"_s}, {1440, u"۲۴ ساعت"_s}};
}

// Builds the parts that stay for the page's life: the bar, the intro and three empty sections. The
// cards inside the sections belong to render(), and their places in the grid to layoutSections().
PartnerSharedGrowthPage::PartnerSharedGrowthPage(std::shared_ptr<PartnerSharedLifeCubit> cubit,
                                                 std::shared_ptr<ClockService> clock, Ownership ownership,
                                                 QWidget *parent)
    : QWidget(parent), _cubit(std::move(cubit)), _clock(std::move(clock)), _ownership(ownership)
{
    setLayoutDirection(Qt::RightToLeft);
    // Messages numbered up to here came before the page opened and are not told again. Has to be
    // set before the first render(), which may tell messages.
    _toldNumber = _cubit->state().messageNumber;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(12, 8, 12, 8);
    // The callbacks below take this pointer in place of a bare this; it turns null when the page
    // is deleted, and they then do nothing.
    const QPointer<PartnerSharedGrowthPage> self(this);
    bar->addWidget(new AppBackButton(
        [self] {
            if (self)
                if (AppNavigatorHandle *navigator = AppNavigatorHandle::of(self))
                    navigator->pop();
        },
        u"بازگشت"_s, this));
    bar->addWidget(boldLine(u"حال و مسیر ما"_s, TypeRole::titleLarge, this), 1);
    column->addLayout(bar);

    _content = new QWidget;
    // Caps the content on very wide windows; the stretches around it share what is left over.
    _content->setMaximumWidth(1600);
    auto *contentColumn = new QVBoxLayout(_content);
    {
        auto *intro = new QWidget;
        auto *row = new QHBoxLayout(intro);
        row->addWidget(new AppIconView(u"spa_rounded"_s, 28, intro), 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->addWidget(boldLine(u"بدون امتیاز و بدون زیرنظرگرفتن"_s, TypeRole::titleSmall, intro));
        texts->addWidget(smallMuted(
            u"فقط چیزهایی که خودتان دستی انتخاب می‌کنید اینجا مشترک می‌شود؛ وضعیت‌ها موقت‌اند و عادت‌ها زنجیره روزانه یا رتبه ندارند."_s,
            intro));
        row->addLayout(texts, 1);
        contentColumn->addWidget(new AppCard(intro, _content));
    }
    // Stays empty here; layoutSections() puts the section cards into it, at the end of the first
    // render() and after each resize.
    _grid = new QGridLayout;
    contentColumn->addLayout(_grid);
    contentColumn->addStretch(1);
    struct SectionText {
        QString title, subtitle, action;
        std::function<void()> open;
    };
    // The order is a contract: render() fills section 0 with statuses, 1 with goals and 2 with
    // habits. Moving an entry means changing the indexes there.
    const QList<SectionText> sections{
        {u"وضعیت دستی"_s,
         u"یک پیام کوتاه و زمان‌دار؛ نه برداشت خودکار از حال شما."_s,
         u"ثبت وضعیت"_s,
         [self] {
             if (self)
                 spawnBestEffort(self->openStatusEditor());
         }},
        {u"هدف‌های مشترک"_s,
         u"پیشرفت فقط وقتی تغییر می‌کند که یکی از شما دستی ثبتش کند."_s,
         u"هدف جدید"_s,
         [self] {
             if (self)
                 spawnBestEffort(self->openGoalEditor(std::nullopt));
         }},
        {u"عادت‌های مشترک"_s,
         u"فقط ثبت امروز؛ بدون زنجیره روزانه، هشدار عقب‌افتادن یا مقایسه."_s,
         u"عادت جدید"_s,
         [self] {
             if (self)
                 spawnBestEffort(self->openHabitEditor(std::nullopt));
         }},
    };
    for (const SectionText &text : sections) {
        auto *body = new QWidget;
        auto *sectionColumn = new QVBoxLayout(body);
        auto *head = new QHBoxLayout;
        auto *titles = new QVBoxLayout;
        titles->addWidget(boldLine(text.title, TypeRole::titleMedium, body));
        titles->addWidget(smallMuted(text.subtitle, body));
        head->addLayout(titles, 1);
        // Kept in _actions so that render() can disable it while the cubit is busy.
        auto *action = new AppButton(AppButtonVariant::secondary, text.action, text.open, body);
        action->setFullWidth(false);
        head->addWidget(action, 0, Qt::AlignTop);
        _actions.append(action);
        sectionColumn->addLayout(head);
        // The layout that render() empties and fills again; the heading above it is built once and
        // stays.
        auto *items = new QVBoxLayout;
        items->setSpacing(10);
        sectionColumn->addLayout(items);
        _sectionItems.append(items);
        // A child of _content from the start, though not yet in a layout.
        _sections.append(new AppCard(body, _content));
    }
    auto *centre = new QWidget;
    auto *centreRow = new QHBoxLayout(centre);
    centreRow->setContentsMargins(0, 0, 0, 0);
    centreRow->addStretch(1);
    // The stretches are 1 : 100 : 1, so of 1020 pixels the content takes about 1000. Once it
    // reaches its maximum width, the two sides grow equally and keep it centred.
    centreRow->addWidget(_content, 100);
    centreRow->addStretch(1);
    column->addWidget(makeScrollColumn(centre, ScrollColumnBackground::transparent), 1);

    // Drawn on the next turn: a change may start from a control that the drawing replaces.
    connect(_cubit.get(), &StateMachineBase::changed, this, [this] {
        // Several changes within one turn lead to a single drawing, which reads the newest state.
        if (_renderQueued)
            return;
        _renderQueued = true;
        // The page is the timer's context, so a drawing still waiting is dropped when the page is
        // deleted. The flag is cleared before render(): a change that arrives during the drawing
        // then queues another one and is not lost.
        QTimer::singleShot(0, this, [this] {
            _renderQueued = false;
            render();
        });
    });
    // The first drawing can run directly, since there are no cards yet whose control could have
    // started it.
    render();
}

// A cubit that is not owned stays open for whoever else uses it. Closing is separate from
// deleting: an editor still waiting holds its own shared pointer, so the object can outlive the
// page in a closed state.
PartnerSharedGrowthPage::~PartnerSharedGrowthPage()
{
    if (_ownership == Ownership::owned)
        _cubit->close();
}

void PartnerSharedGrowthPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutSections();
}

// Sets the number of columns from the page's width, and the margins and spacing with it. Can be
// called as often as needed: it takes the sections out and places them anew without building any.
void PartnerSharedGrowthPage::layoutSections()
{
    const int w = width();
    // From 1440 pixels three columns, from 1024 two, below that one. At 1200 the sections 0 and 1
    // share the first row and section 2 goes to row 1, column 0.
    const int columns = w >= 1440 ? 3 : (w >= 1024 ? 2 : 1);
    const int gap = int(AppBreakpoints::sectionGap(w));
    const int margin = int(AppBreakpoints::horizontalPagePadding(w));
    _content->layout()->setContentsMargins(margin, gap, margin, gap);
    AppFeedbackHost::keepBottomClear(_content->layout(), gap);
    _content->layout()->setSpacing(gap);
    // Taken out first because a section may move to another cell. removeWidget() drops the
    // layout's entry and leaves the widget itself alive.
    for (QWidget *section : std::as_const(_sections))
        _grid->removeWidget(section);
    _grid->setSpacing(gap);
    for (qsizetype i = 0; i < _sections.size(); ++i)
        _grid->addWidget(_sections[i], int(i / columns), int(i % columns), Qt::AlignTop);
    // Goes through the three possible columns, not just those in use: a stretch left from a wider
    // layout would go on reserving room for an empty column.
    for (int c = 0; c < 3; ++c)
        _grid->setColumnStretch(c, c < columns ? 1 : 0);
}

// Draws the page anew from the cubit's current state. Cards are not updated in place, so whatever
// has to survive a drawing belongs in the state or in an editor's shared values, not in a card.
void PartnerSharedGrowthPage::render()
{
    const PartnerSharedLifeState &state = _cubit->state();
    for (AppButton *action : std::as_const(_actions))
        action->setEnabled(!state.isBusy());
    // The new cards are already children of the section when this runs, but not yet in its layout,
    // so clearItems() removes just the previous ones. With no cards a muted line takes their
    // place, and the next drawing clears it like a card.
    const auto fill = [](QVBoxLayout *items, QList<QWidget *> cards, const QString &empty, QWidget *parent) {
        clearItems(items);
        if (cards.isEmpty())
            items->addWidget(smallMuted(empty, parent));
        for (QWidget *card : cards)
            items->addWidget(card);
    };
    QList<QWidget *> statusCards;
    for (const PartnerSharedStatus &status : state.statuses)
        statusCards << statusCard(status, _sections[0]);
    fill(_sectionItems[0], statusCards, u"فعلاً هیچ وضعیت فعالی ثبت نشده."_s, _sections[0]);
    QList<QWidget *> goalCards;
    // Goals are put in order here; statuses and habits are shown in the order the state holds
    // them.
    for (const PartnerSharedGoal &goal : sortedSharedGoals(state.goals))
        goalCards << goalCard(goal, _sections[1]);
    fill(_sectionItems[1], goalCards, u"هنوز هدف مشترکی نساخته‌اید."_s, _sections[1]);
    QList<QWidget *> habitCards;
    for (const PartnerSharedHabit &habit : state.habits)
        habitCards << habitCard(habit, _sections[2]);
    fill(_sectionItems[2], habitCards, u"هنوز عادت مشترکی ندارید."_s, _sections[2]);
    // Places the sections on the first drawing, and on later ones applies the margins and columns
    // for the present width.
    layoutSections();
    // With a cubit that is not owned, the page neither shows its messages nor clears them; that is
    // left to the owner.
    if (_ownership == Ownership::owned)
        tellMessages();
}

// Shows the state's message once, though it is called on each drawing of an owning page: the
// message number tells a new message from one already shown, even when both have the same text.
void PartnerSharedGrowthPage::tellMessages()
{
    const PartnerSharedLifeState &state = _cubit->state();
    if (state.messageNumber <= _toldNumber)
        return;
    // Set before anything is shown, and also when there is no text, so a drawing that comes before
    // the messages are cleared finds nothing new. If 4 was told and the state says 5, this one is
    // shown and 5 is remembered.
    _toldNumber = state.messageNumber;
    // An error goes before a notice when the state holds both.
    const std::optional<QString> text = state.errorMessage ? state.errorMessage : state.noticeMessage;
    if (!text)
        return;
    _lastMessage = *text;
    const AppFeedbackMessenger messenger = AppFeedbackMessenger::of(this);
    // The bar on show is hidden first, so that the newer message takes its place.
    messenger.hideCurrentSnackBar();
    messenger.showSnackBar(SnackBarRequest{.text = *text, .messageNumber = state.messageNumber});
    const std::weak_ptr<PartnerSharedLifeCubit> weak = _cubit;
    // Cleared on a later turn, because clearing acts on the cubit while this call is still part of
    // a drawing from its state. By then the cubit may be gone or closed, hence both checks.
    QTimer::singleShot(0, this, [weak] {
        if (const auto cubit = weak.lock(); cubit && !cubit->isClosed())
            cubit->clearMessages();
    });
}

// A chip with a count for each reaction in the list, and at the end a chip that opens the picker.
// Statuses, goals and habits share it; targetId alone says which of them is meant.
QWidget *PartnerSharedGrowthPage::reactionBar(const QString &targetId,
                                              const QList<PartnerSharedReactionCount> &reactions, QWidget *parent)
{
    auto *row = new WrappingRow(8, parent);
    row->setPackedAtStart(true);
    const std::weak_ptr<PartnerSharedLifeCubit> weak = _cubit;
    for (const PartnerSharedReactionCount &count : reactions) {
        auto *chip =
            new AppSelectionChip(sharedReactionEmoji(count.reaction) + u" "_s + StringX::persianNumber(count.count),
                                 false, [weak, count, targetId](bool) {
                                     if (const auto cubit = weak.lock())
                                         spawnBestEffort(cubit->setReaction(!count.mine, count.reaction, targetId));
                                 });
        row->addWidget(chip);
    }
    const QPointer<PartnerSharedGrowthPage> self(this);
    // Goes through the page and not the cubit, as the picker needs the page to open its sheet on.
    auto *add = new AppSelectionChip(u"واکنش"_s, false, [self, targetId](bool) {
        if (self)
            spawnBestEffort(self->openReactionPicker(targetId));
    });
    add->setIconName(u"favorite_border_rounded"_s);
    row->addWidget(add);
    return row;
}

// The card of one status, mine or the partner's. Its callbacks hold copies of what they need,
// since the reference points into the cubit's state, which may have changed by the time of a
// click.
QWidget *PartnerSharedGrowthPage::statusCard(const PartnerSharedStatus &status, QWidget *parent)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    auto *line = new QHBoxLayout;
    line->addWidget(new AppText(sharedStatusEmoji(status.kind), TypeRole::headlineSmall, body));
    line->addWidget(boldLine((status.isMine ? u"من"_s : u"همراه"_s) + u" · "_s + sharedStatusLabel(status.kind),
                             TypeRole::bodyLarge, body),
                    1);
    // Only my own status has a button to clear it; the partner's can just be reacted to.
    if (status.isMine) {
        const std::weak_ptr<PartnerSharedLifeCubit> weak = _cubit;
        line->addWidget(new AppIconButton(
            u"close_rounded"_s, u"پاک‌کردن وضعیت"_s,
            [weak, status] {
                if (const auto cubit = weak.lock())
                    spawnBestEffort(cubit->clearStatus(status));
            },
            body));
    }
    column->addLayout(line);
    if (!status.note.isEmpty())
        column->addWidget(new AppText(status.note, TypeRole::bodyMedium, body));
    column->addWidget(reactionBar(status.id, status.reactions, body));
    auto *card = new AppCard(body, parent);
    card->setVariant(AppCardVariant::outlined);
    return card;
}

// The card of one goal. Editing and recording progress open a sheet and so hold the page; deleting
// goes straight to the cubit and holds that weakly, so a card does not keep it alive.
QWidget *PartnerSharedGrowthPage::goalCard(const PartnerSharedGoal &goal, QWidget *parent)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    auto *head = new QHBoxLayout;
    head->addWidget(boldLine(goal.title, TypeRole::bodyLarge, body), 1);
    const QPointer<PartnerSharedGrowthPage> self(this);
    const std::weak_ptr<PartnerSharedLifeCubit> weak = _cubit;
    head->addWidget(new AppIconButton(
        u"edit_rounded"_s, u"ویرایش"_s,
        [self, goal] {
            if (self)
                spawnBestEffort(self->openGoalEditor(goal));
        },
        body));
    head->addWidget(new AppIconButton(
        u"delete_outline_rounded"_s, u"حذف"_s,
        [weak, goal] {
            if (const auto cubit = weak.lock())
                spawnBestEffort(cubit->deleteGoal(goal));
        },
        body));
    column->addLayout(head);
    if (!goal.description.isEmpty())
        column->addWidget(smallMuted(goal.description, body));
    auto *bar = new AppLinearProgress(6, body);
    // A range finer than percent for the fractional share: a progress of 50 gives 0.5 and so 500.
    // The share is clamped while the text beside it is not, so a stored 120 fills the bar and
    // still reads 120.
    bar->setRange(0, 1000);
    bar->setValue(int(sharedGoalProgressShare(goal.progress) * 1000));
    column->addWidget(bar);
    auto *progressRow = new QHBoxLayout;
    AppText *progress = boldLine(sharedGoalProgressText(goal.progress), TypeRole::titleMedium, body);
    progress->setObjectName(u"progress"_s);
    progressRow->addWidget(progress, 1);
    auto *record = new AppButton(
        AppButtonVariant::text, u"ثبت پیشرفت"_s,
        [self, goal] {
            if (self)
                spawnBestEffort(self->openGoalProgress(goal));
        },
        body);
    record->setFullWidth(false);
    progressRow->addWidget(record);
    column->addLayout(progressRow);
    column->addWidget(reactionBar(goal.id, goal.reactions, body));
    auto *card = new AppCard(body, parent);
    card->setVariant(AppCardVariant::outlined);
    return card;
}

// The card of one habit, with a button for today's check-in when the habit is scheduled for today,
// and a muted line when it is not.
QWidget *PartnerSharedGrowthPage::habitCard(const PartnerSharedHabit &habit, QWidget *parent)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    auto *head = new QHBoxLayout;
    head->addWidget(boldLine(habit.title, TypeRole::bodyLarge, body), 1);
    const QPointer<PartnerSharedGrowthPage> self(this);
    const std::weak_ptr<PartnerSharedLifeCubit> weak = _cubit;
    head->addWidget(new AppIconButton(
        u"edit_rounded"_s, u"ویرایش"_s,
        [self, habit] {
            if (self)
                spawnBestEffort(self->openHabitEditor(habit));
        },
        body));
    head->addWidget(new AppIconButton(
        u"delete_outline_rounded"_s, u"حذف"_s,
        [weak, habit] {
            if (const auto cubit = weak.lock())
                spawnBestEffort(cubit->deleteHabit(habit));
        },
        body));
    column->addLayout(head);
    if (!habit.description.isEmpty())
        column->addWidget(smallMuted(habit.description, body));
    column->addWidget(smallMuted(sharedHabitModeText(habit.mode), body));
    // Read once, so that the schedule, the tick and the text speak of the same day even if
    // midnight falls in between.
    const DateTime now = _clock->now();
    if (habit.isScheduledFor(now)) {
        // The icon follows my own check-in alone; what the day's line says comes from
        // sharedHabitTodayText().
        const bool mine = habit.completionFor(now).me;
        auto *today = new AppButton(
            AppButtonVariant::secondary, sharedHabitTodayText(habit, now),
            [weak, habit] {
                if (const auto cubit = weak.lock())
                    spawnBestEffort(cubit->toggleHabitToday(habit));
            },
            body);
        today->setIconName(mine ? u"check_circle_rounded"_s : u"radio_button_unchecked_rounded"_s);
        today->setFullWidth(false);
        today->setObjectName(u"today"_s);
        column->addWidget(today, 0, Qt::AlignLeading);
    } else {
        column->addWidget(smallMuted(u"امروز در برنامه این عادت نیست."_s, body));
    }
    column->addWidget(reactionBar(habit.id, habit.reactions, body));
    auto *card = new AppCard(body, parent);
    card->setVariant(AppCardVariant::outlined);
    return card;
}

// Asks for a status and sets it. Like the two editors and the progress sheet below, it loops: the
// sheet is shown, its values are sent, and after a failed change it is shown again with the same
// values.
QCoro::Task<void> PartnerSharedGrowthPage::openStatusEditor()
{
    // The page may be deleted during either wait. After one, self has to be checked before this is
    // used again, as the next round's show() does; the shared pointer keeps the cubit alive
    // meanwhile.
    const QPointer<PartnerSharedGrowthPage> self(this);
    const std::shared_ptr<PartnerSharedLifeCubit> cubit = _cubit;
    // The dialog's values outlive its widgets.
    auto kind = std::make_shared<PartnerSharedStatusKind>(PartnerSharedStatusKind::available);
    // Has to be one of the minutes in sharedStatusDurations(), or the dropdown would start on a
    // value it does not offer.
    auto minutes = std::make_shared<int>(360);
    auto note = std::make_shared<QString>();
    for (;;) {
        // The builder runs anew for each showing and captures the shared values, not the widgets,
        // so a second sheet starts from what was entered in the first.
        QCoro::Task<std::optional<bool>> dialog =
            BottomSheetContainer::show<bool>(this, u"وضعیت دستی"_s, [kind, minutes, note]() -> QWidget * {
                auto *content = new QWidget;
                auto *column = new QVBoxLayout(content);
                column->addWidget(new AppDropdown<PartnerSharedStatusKind>(
                    std::vector<PartnerSharedStatusKind>(statusKinds.begin(), statusKinds.end()),
                    [](const PartnerSharedStatusKind &k) {
                        return sharedStatusEmoji(k) + u" "_s + sharedStatusLabel(k);
                    },
                    *kind, [kind](const PartnerSharedStatusKind &k) { *kind = k; }, content));
                auto *field = new AppTextField(*note, content);
                field->setLabel(u"یادداشت کوتاه (اختیاری)"_s);
                field->setMaxLength(240);
                field->setOnChanged([note](const QString &text) { *note = text; });
                column->addWidget(field);
                std::vector<int> values;
                for (const auto &[value, label] : sharedStatusDurations())
                    values.push_back(value);
                // Values and labels come from the same list; minutes not found in it would read as
                // an empty label.
                auto *duration = new AppDropdown<int>(
                    values,
                    [](const int &value) {
                        for (const auto &[v, label] : sharedStatusDurations())
                            if (v == value)
                                return label;
                        return QString();
                    },
                    *minutes, [minutes](const int &value) { *minutes = value; }, content);
                duration->setLabel(u"مدت نمایش"_s);
                column->addWidget(duration);
                const QPointer<AppTextField> noteField(field);
                // Reads the field once more on confirming, so that what is sent is the text it
                // holds then, whatever the change callback has reported.
                return dialogBody(content, u"ثبت"_s, [noteField, note] {
                    if (noteField)
                        *note = noteField->text();
                });
            });
        const std::optional<bool> confirmed = co_await std::move(dialog);
        // A cancelled or dismissed sheet, or a page that is gone, ends here and nothing is sent.
        if (!confirmed || !*confirmed || !self)
            co_return;
        QCoro::Task<PartnerChangeOutcome> change = cubit->setStatus(*minutes, *kind, *note);
        // Goes round again just for a change that ran and failed. One that did not run ends the
        // editor too, as does a page deleted during the wait.
        const PartnerChangeOutcome outcome = co_await std::move(change);
        // Closed only on a change that ran without an error; else opened again with its values.
        if (!self || outcome.succeeded() || !outcome.ran)
            co_return;
    }
}

// Creates a goal when given none, else edits the given one. The goal is taken by value because a
// coroutine keeps its parameters in its frame; a reference to the card's copy could dangle once a
// drawing deletes that card.
QCoro::Task<void> PartnerSharedGrowthPage::openGoalEditor(std::optional<PartnerSharedGoal> goal)
{
    const QPointer<PartnerSharedGrowthPage> self(this);
    const std::shared_ptr<PartnerSharedLifeCubit> cubit = _cubit;
    const std::shared_ptr<ClockService> clock = _clock;
    auto title = std::make_shared<QString>(goal ? goal->title : QString());
    auto description = std::make_shared<QString>(goal ? goal->description : QString());
    // Turned to local time, as the button's label and the picker deal in local days. The inner
    // optional stays empty for a goal without a date.
    auto due = std::make_shared<std::optional<DateTime>>(goal && goal->dueAt ? std::optional(goal->dueAt->toLocal())
                                                                             : std::nullopt);
    for (;;) {
        QCoro::Task<std::optional<bool>> dialog = BottomSheetContainer::show<bool>(
            this, goal ? u"ویرایش هدف مشترک"_s : u"هدف مشترک جدید"_s, [title, description, due, clock]() -> QWidget * {
                auto *content = new QWidget;
                auto *column = new QVBoxLayout(content);
                auto *titleField = new AppTextField(*title, content);
                titleField->setLabel(u"عنوان"_s);
                titleField->setMaxLength(180);
                titleField->setOnChanged([title](const QString &text) { *title = text; });
                column->addWidget(titleField);
                auto *descriptionField = new AppTextField(*description, content);
                descriptionField->setLabel(u"توضیح (اختیاری)"_s);
                descriptionField->setMaxLines(3);
                descriptionField->setOnChanged([description](const QString &text) { *description = text; });
                column->addWidget(descriptionField);
                auto *dateButton = new AppButton(AppButtonVariant::secondary, QString(), {}, content);
                dateButton->setIconName(u"calendar_month_rounded"_s);
                // Reads due when it is called, so the same function gives the label before and
                // after a pick.
                const auto label = [due] {
                    return *due ? DateFormatter::format(**due, AppDateFormatStyle::weekdayLong)
                                : u"تاریخ هدف (اختیاری)"_s;
                };
                dateButton->setLabel(label());
                // The sheet can close while the calendar is still open over it, which deletes the
                // button.
                const QPointer<AppButton> button(dateButton);
                dateButton->setAction([button, due, clock, label] {
                    // What the coroutine needs is passed as parameters and not captured. Captures
                    // live in the lambda object, a temporary that is gone after the first
                    // suspension, whereas parameters are copied into the coroutine's frame.
                    spawnBestEffort([](QPointer<AppButton> b, std::shared_ptr<std::optional<DateTime>> d,
                                       std::shared_ptr<ClockService> c,
                                       std::function<QString()> text) -> QCoro::Task<void> {
                        if (!b)
                            co_return;
                        const DateTime now = c->now();
                        // Opens on the chosen date, or on now when there is none, and offers days
                        // from 24 hours back to 3650 days ahead.
                        QCoro::Task<std::optional<DateTime>> picker = AppCalendarPicker::show(
                            b, d->value_or(now), u"تاریخ هدف"_s, now.add(-24h), now.add(std::chrono::hours(24 * 3650)));
                        const std::optional<DateTime> picked = co_await std::move(picker);
                        // Without a pick the earlier date stays; with the sheet gone there is no
                        // longer a label to set.
                        if (!picked || !b)
                            co_return;
                        // The picked day's local midnight.
                        *d = localMidnight(*picked);
                        b->setLabel(text());
                    }(button, due, clock, label));
                });
                column->addWidget(dateButton);
                const QPointer<AppTextField> titleText(titleField);
                const QPointer<AppTextField> descriptionText(descriptionField);
                // Both texts are read again here; the date needs no such step, as a pick has
                // already stored it in due.
                return dialogBody(content, u"ذخیره"_s, [titleText, descriptionText, title, description] {
                    if (titleText)
                        *title = titleText->text();
                    if (descriptionText)
                        *description = descriptionText->text();
                });
            });
        const std::optional<bool> confirmed = co_await std::move(dialog);
        // A title of blanks alone is treated like a cancel: nothing is sent and the sheet does not
        // come back.
        if (!confirmed || !*confirmed || !self || title->trimmed().isEmpty())
            co_return;
        // The same three values go either way; *due may be empty, which means no date.
        QCoro::Task<PartnerChangeOutcome> change =
            goal ? cubit->updateGoal(*goal, *description, *due, *title) : cubit->createGoal(*description, *due, *title);
        const PartnerChangeOutcome outcome = co_await std::move(change);
        if (!self || outcome.succeeded() || !outcome.ran)
            co_return;
    }
}

// Lets the progress of a goal be set by hand. The goal is the card's copy, kept in the coroutine's
// frame, and value holds what the slider was last moved to.
QCoro::Task<void> PartnerSharedGrowthPage::openGoalProgress(PartnerSharedGoal goal)
{
    const QPointer<PartnerSharedGrowthPage> self(this);
    const std::shared_ptr<PartnerSharedLifeCubit> cubit = _cubit;
    // Starts with the stored number as it is, neither snapped nor clamped; it changes only when
    // the slider moves.
    auto value = std::make_shared<int>(goal.progress);
    for (;;) {
        QCoro::Task<std::optional<bool>> dialog =
            BottomSheetContainer::show<bool>(this, u"پیشرفت دستی"_s, [value]() -> QWidget * {
                auto *content = new QWidget;
                auto *column = new QVBoxLayout(content);
                AppText *shown = boldLine(sharedGoalProgressText(*value), TypeRole::headlineMedium, content);
                shown->setObjectName(u"value"_s);
                column->addWidget(shown);
                auto *slider = new QSlider(Qt::Horizontal, content);
                slider->setObjectName(u"progress"_s);
                slider->setRange(0, 100);
                slider->setSingleStep(5);
                slider->setPageStep(5);
                // Set before valueChanged is connected below, so it does not count as a move. With
                // a stored 37 the slider stands at 37, value stays 37, and confirming without a
                // move sends 37.
                slider->setValue(std::clamp(*value, 0, 100));
                const QPointer<AppText> text(shown);
                // Snapped to 5 once moved; an unmoved start (37) stays.
                QObject::connect(slider, &QSlider::valueChanged, slider, [slider, value, text](int moved) {
                    const int snapped = snappedGoalProgress(moved);
                    // A value off the grid is put back into the slider, which emits valueChanged
                    // again; that inner call finds snapped equal to moved, stores it and sets the
                    // text. The chain ends because a snapped value snaps to itself: if 43 gives
                    // 45, the second call sees 45 twice.
                    if (snapped != moved) {
                        slider->setValue(snapped);
                        return;
                    }
                    *value = snapped;
                    if (text)
                        text->setText(sharedGoalProgressText(snapped));
                });
                column->addWidget(slider);
                column->addWidget(smallMuted(
                    u"هیچ پیشرفتی به‌صورت خودکار محاسبه نمی‌شود."_s, content));
                // No commit is needed, as each move has already stored its value.
                return dialogBody(content, u"ثبت"_s);
            });
        const std::optional<bool> confirmed = co_await std::move(dialog);
        if (!confirmed || !*confirmed || !self)
            co_return;
        QCoro::Task<PartnerChangeOutcome> change = cubit->setGoalProgress(goal, *value);
        const PartnerChangeOutcome outcome = co_await std::move(change);
        if (!self || outcome.succeeded() || !outcome.ran)
            co_return;
    }
}

// Creates a habit when given none, else edits the given one, which is held by value for the same
// reason as in the goal editor.
QCoro::Task<void> PartnerSharedGrowthPage::openHabitEditor(std::optional<PartnerSharedHabit> habit)
{
    const QPointer<PartnerSharedGrowthPage> self(this);
    const std::shared_ptr<PartnerSharedLifeCubit> cubit = _cubit;
    auto title = std::make_shared<QString>(habit ? habit->title : QString());
    auto description = std::make_shared<QString>(habit ? habit->description : QString());
    auto mode = std::make_shared<PartnerSharedHabitMode>(habit ? habit->mode : PartnerSharedHabitMode::together);
    // A new habit starts on the whole week, 1 Monday to 7 Sunday, so there is a chosen day from
    // the outset; toggledHabitDay() keeps the last one from being unticked.
    auto days = std::make_shared<QList<int>>(habit ? habit->daysOfWeek : QList<int>{1, 2, 3, 4, 5, 6, 7});
    for (;;) {
        QCoro::Task<std::optional<bool>> dialog = BottomSheetContainer::show<bool>(
            this, habit ? u"ویرایش عادت مشترک"_s : u"عادت مشترک جدید"_s,
            [title, description, mode, days]() -> QWidget * {
                auto *content = new QWidget;
                auto *column = new QVBoxLayout(content);
                auto *titleField = new AppTextField(*title, content);
                titleField->setLabel(u"عنوان"_s);
                titleField->setMaxLength(180);
                titleField->setOnChanged([title](const QString &text) { *title = text; });
                column->addWidget(titleField);
                auto *descriptionField = new AppTextField(*description, content);
                descriptionField->setLabel(u"توضیح (اختیاری)"_s);
                descriptionField->setMaxLines(2);
                descriptionField->setOnChanged([description](const QString &text) { *description = text; });
                column->addWidget(descriptionField);
                auto *modes = new AppDropdown<PartnerSharedHabitMode>(
                    {PartnerSharedHabitMode::together, PartnerSharedHabitMode::anyone},
                    [](const PartnerSharedHabitMode &m) {
                        return m == PartnerSharedHabitMode::together ? u"هر دو نفر ثبت کنند"_s : u"ثبت یکی کافی است"_s;
                    },
                    *mode, [mode](const PartnerSharedHabitMode &m) { *mode = m; }, content);
                modes->setLabel(u"روش ثبت"_s);
                column->addWidget(modes);
                column->addWidget(boldLine(u"روزهای انتخابی"_s, TypeRole::titleSmall, content));
                auto *chips = new WrappingRow(8, content);
                chips->setPackedAtStart(true);
                // Shared by the chips' callbacks, so each sees the full list although it was
                // created before the later chips were added. The entries are QPointers and own
                // nothing, so chips and list do not keep each other alive.
                auto chipList = std::make_shared<QList<std::pair<int, QPointer<AppSelectionChip>>>>();
                // A Persian week: Saturday first.
                for (const int day : persianWeekOrder) {
                    // The callback passes over the chip's own flag and lets toggledHabitDay()
                    // decide. From {1, 3} a tap on 3 leaves {1}; a further tap on 1 changes
                    // nothing, as it is the last day.
                    auto *chip =
                        new AppSelectionChip(sharedWeekdayShort(day), days->contains(day), [days, day, chipList](bool) {
                            *days = toggledHabitDay(*days, day);
                            // Sets the chips from the list again, the tapped one included: when
                            // the last day is refused, its chip has to go back to selected.
                            for (const auto &[d, c] : std::as_const(*chipList))
                                if (c)
                                    c->setSelected(days->contains(d));
                        });
                    chipList->append({day, chip});
                    chips->addWidget(chip);
                }
                column->addWidget(chips);
                const QPointer<AppTextField> titleText(titleField);
                const QPointer<AppTextField> descriptionText(descriptionField);
                return dialogBody(content, u"ذخیره"_s, [titleText, descriptionText, title, description] {
                    if (titleText)
                        *title = titleText->text();
                    if (descriptionText)
                        *description = descriptionText->text();
                });
            });
        const std::optional<bool> confirmed = co_await std::move(dialog);
        if (!confirmed || !*confirmed || !self || title->trimmed().isEmpty())
            co_return;
        // toggledHabitDay() returns the days ascending, but an edited habit whose days were not
        // touched still has them in the order they came in.
        QList<int> sorted = *days;
        std::sort(sorted.begin(), sorted.end());
        QCoro::Task<PartnerChangeOutcome> change = habit
                                                       ? cubit->updateHabit(*habit, sorted, *description, *mode, *title)
                                                       : cubit->createHabit(sorted, *description, *mode, *title);
        const PartnerChangeOutcome outcome = co_await std::move(change);
        if (!self || outcome.succeeded() || !outcome.ran)
            co_return;
    }
}

// Asks for one reaction and adds it to the target. Unlike the editors it does not loop, as there
// is no typed input to keep after a failure.
QCoro::Task<void> PartnerSharedGrowthPage::openReactionPicker(QString targetId)
{
    const QPointer<PartnerSharedGrowthPage> self(this);
    const std::shared_ptr<PartnerSharedLifeCubit> cubit = _cubit;
    // The sheet's result type is the reaction itself, so a tap on a chip both chooses and closes;
    // there is no confirm button.
    QCoro::Task<std::optional<PartnerSharedReaction>> sheet =
        BottomSheetContainer::show<PartnerSharedReaction>(this, u"واکنش"_s, []() -> QWidget * {
            auto *content = new QWidget;
            content->setLayoutDirection(Qt::RightToLeft);
            auto *row = new WrappingRow(8, content);
            row->setPackedAtStart(true);
            auto *column = new QVBoxLayout(content);
            column->setContentsMargins(18, 12, 18, 18);
            column->addWidget(row);
            // The chips sit inside content, so the raw pointer in their callbacks is valid for as
            // long as they can be tapped. The std::any has to hold a PartnerSharedReaction, the
            // type that show() was asked for.
            for (const PartnerSharedReaction reaction : reactionKinds) {
                row->addWidget(
                    new AppSelectionChip(sharedReactionEmoji(reaction) + u" "_s + sharedReactionLabel(reaction), false,
                                         [content, reaction](bool) {
                                             if (OverlaySurface *surface = OverlaySurface::of(content))
                                                 surface->close(std::any(reaction));
                                         }));
            }
            return content;
        });
    const std::optional<PartnerSharedReaction> picked = co_await std::move(sheet);
    // A dismissed sheet gives no reaction, and nothing is sent.
    if (!picked || !self)
        co_return;
    // Passes true whatever the present state, so picking a reaction already given does not take it
    // back; that is done by its chip in reactionBar().
    QCoro::Task<PartnerChangeOutcome> change = cubit->setReaction(true, *picked, targetId);
    // Awaited so that targetId and the cubit stay in the frame until the change has ended. The
    // outcome is not used here: what changed, or an error message, reaches the page through the
    // cubit's state.
    co_await std::move(change);
}

} // namespace vevuvi
