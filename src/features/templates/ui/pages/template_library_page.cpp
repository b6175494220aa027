/*
 * Shows the bloc's templates as cards and turns clicks on them into apply and delete events. The
 * page holds no template list of its own: each state change runs onState(), which reports new
 * messages once, and then render(), which matches cards to templates by id, reuses those that
 * remain and passes each its template, open flag and busy flag through setState(). Cards know
 * nothing of the bloc; they call the three actions the page gave them. Deleting first waits for a
 * confirmation in a coroutine, during which the page may go away.
 */
#include "features/templates/ui/pages/template_library_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/templates/presentation/template_bloc.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

QString itemIcon(TemplateItemType type)
{
    // There is no default case, so compilers that check enum switches can point out a type added
    // later without an icon.
    switch (type) {
    case TemplateItemType::task:
        return u"check_box_outline_blank_rounded"_s;
    case TemplateItemType::note:
        return u"sticky_note_2_rounded"_s;
    case TemplateItemType::habit:
        return u"repeat_rounded"_s;
    case TemplateItemType::timeBlock:
        return u"schedule_rounded"_s;
    }
    return {};
}

QString dayText(int offset)
{
    // Offsets count from 0 while the labels count from 1: offset 0 reads as today, offset 1 as day
    // 2 and offset 4 as day 5.
    return offset == 0 ? u"امروز"_s : u"روز "_s + StringX::toPersianDigits(QString::number(offset + 1));
}

} // namespace

TemplateCard::TemplateCard(PlannerTemplate plannerTemplate, Actions actions, QWidget *parent)
    : QWidget(parent), _template(std::move(plannerTemplate)), _actions(std::move(actions))
{
    // The name is set once from the id and setState() does not change it, so a card must stay with
    // the same template id. The page keeps to this by looking cards up by id.
    setObjectName(u"template-"_s + _template.id());
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *top = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    _name = new AppText(QString(), TypeRole::titleSmall, body);
    AppTextStyle nameStyle = AppTheme::of(this).textTheme.style(TypeRole::titleSmall);
    nameStyle.weight = 700;
    _name->setTextStyle(nameStyle);
    texts->addWidget(_name);
    _description = new AppText(QString(), TypeRole::bodySmall, body);
    _description->setMuted(true);
    _description->setWordWrap(true);
    texts->addWidget(_description);
    top->addLayout(texts, 1);
    _delete = new AppIconButton(u"delete_outline_rounded"_s, u"حذف قالب"_s, [this] {
        // Any action may be left empty; calling an empty std::function would throw, so each one is
        // tested at the click.
        if (_actions.onDelete)
            _actions.onDelete();
    });
    _delete->setObjectName(u"template-delete"_s);
    top->addWidget(_delete, 0, Qt::AlignTop);
    column->addLayout(top);
    _summary = new AppText(QString(), TypeRole::labelMedium, body);
    _summary->setMuted(true);
    column->addWidget(_summary);
    _previewButton = new AppButton(AppButtonVariant::secondary, u"پیش‌نمایش قالب"_s, [this] {
        if (_actions.onTogglePreview)
            _actions.onTogglePreview();
    });
    _previewButton->setObjectName(u"template-preview-toggle"_s);
    column->addWidget(_previewButton);
    _preview = new QWidget(body);
    auto *previewColumn = new QVBoxLayout(_preview);
    previewColumn->setContentsMargins(0, 4, 0, 0);
    previewColumn->setSpacing(6);
    auto *heading =
        new AppText(u"پیش‌نمایش — هنوز چیزی به برنامه اضافه نشده است."_s,
                    TypeRole::bodySmall, _preview);
    heading->setMuted(true);
    heading->setWordWrap(true);
    previewColumn->addWidget(heading);
    auto *rows = new QWidget(_preview);
    _previewRows = new QVBoxLayout(rows);
    _previewRows->setContentsMargins(0, 0, 0, 0);
    _previewRows->setSpacing(4);
    previewColumn->addWidget(rows);
    _apply = new AppButton(AppButtonVariant::primary, u"اعمال این قالب از امروز"_s, [this] {
        if (_actions.onApply)
            _actions.onApply();
    });
    _apply->setObjectName(u"template-apply"_s);
    _apply->setIconName(u"checklist_rounded"_s);
    previewColumn->addWidget(_apply);
    column->addWidget(_preview);
    auto *card = new AppCard(body, this);
    card->setPadding(16);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    // The widgets above are built once; the texts, visibility and enabled state that depend on the
    // template come from here and from later setState() calls.
    render();
}

void TemplateCard::setState(PlannerTemplate plannerTemplate, bool expanded, bool busy)
{
    // The three values are replaced together before drawing, so render() does not mix an old
    // template with new flags.
    _template = std::move(plannerTemplate);
    _expanded = expanded;
    _busy = busy;
    render();
}

QString TemplateCard::summaryLine() const
{
    // duration_cast cuts toward zero, so a total of 5 minutes 50 seconds would count as 5 minutes.
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(_template.totalDuration()).count();
    return StringX::toPersianDigits(QString::number(_template.items().size())) + u" مورد • "_s
           + StringX::toPersianDigits(QString::number(_template.spanInDays())) + u" روز • "_s
           + StringX::toPersianDigits(QString::number(minutes)) + u" دقیقه"_s;
}

AppIconButton *TemplateCard::deleteButton() const
{
    // isHidden() reflects what render() set on the button itself. isVisible() would also be false
    // while the card or its page is not shown yet, and would wrongly give null then.
    return _delete->isHidden() ? nullptr : _delete;
}

AppButton *TemplateCard::applyButton() const
{
    return _expanded ? _apply : nullptr;
}

QStringList TemplateCard::previewRows() const
{
    return _rows;
}

void TemplateCard::render()
{
    _name->setText(_template.name());
    const QString description = _template.description().trimmed();
    // A description made only of spaces is empty after trimming, so its line is hidden and takes
    // no room.
    _description->setText(description);
    _description->setVisible(!description.isEmpty());
    _delete->setVisible(!_template.isBuiltIn());
    // Busy blocks deleting and applying, but the preview can still be opened and closed.
    _delete->setEnabled(!_busy);
    _summary->setText(summaryLine());
    _previewButton->setLabel(_expanded ? u"بستن پیش‌نمایش"_s : u"پیش‌نمایش قالب"_s);
    _previewButton->setIconName(_expanded ? u"keyboard_arrow_up_rounded"_s : u"keyboard_arrow_down_rounded"_s);
    _preview->setVisible(_expanded);
    _apply->setEnabled(!_busy);
    _apply->setLoading(_busy);
    while (QLayoutItem *item = _previewRows->takeAt(0)) {
        // Immediate deletion works here because a preview row holds just an icon and two texts, so
        // no click handler of the row can be running.
        delete item->widget();
        delete item;
    }
    // Cleared before the early return, so previewRows() is empty for a closed card and not left
    // over from the last time it was open.
    _rows.clear();
    if (!_expanded)
        return;
    // A copy is sorted, which leaves the template's own item order as it was.
    QList<TemplateItem> items = _template.items();
    // Sorting goes by order alone and not by day. Items with equal order keep their list sequence:
    // orders 1, 0, 0 show the second item, the third, then the first.
    std::stable_sort(items.begin(), items.end(),
                     [](const TemplateItem &a, const TemplateItem &b) { return a.order() < b.order(); });
    for (const TemplateItem &item : items) {
        auto *row = new QWidget;
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        line->addWidget(new AppIconView(itemIcon(item.type()), 18, row));
        line->addWidget(new AppText(item.title(), TypeRole::bodyMedium, row), 1);
        auto *day = new AppText(dayText(item.dayOffset()), TypeRole::labelMedium, row);
        day->setMuted(true);
        line->addWidget(day);
        _previewRows->addWidget(row);
        // Holds the same title and day as the widgets of this row, so previewRows() can answer
        // without reading them back.
        _rows << item.title() + u" · "_s + dayText(item.dayOffset());
    }
}

// ---------------------------------------------------------------------------------------------

TemplateLibraryPage::TemplateLibraryPage(std::shared_ptr<TemplateBloc> bloc, std::function<void()> onCreate,
                                         std::shared_ptr<ClockService> clock, QWidget *parent)
    : QWidget(parent),
      _bloc(std::move(bloc)),
      _onCreate(std::move(onCreate)),
      _clock(clock ? std::move(clock) : SystemClockService::shared())
{
    setObjectName(u"template-library-page"_s);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 104);
    column->setSpacing(12);
    _loading = new LoadingState(std::nullopt, LoadingStateType::spinner, 4, content);
    column->addWidget(_loading);
    _empty = new EmptyState(
        u"هنوز قالبی نداری"_s,
        u"یک قالب بساز تا برنامه‌های تکراری را سریع‌تر آماده کنی."_s,
        u"content_copy_rounded"_s, std::nullopt, {}, content);
    column->addWidget(_empty);
    _list = new QWidget(content);
    _listLayout = new QVBoxLayout(_list);
    _listLayout->setContentsMargins(0, 0, 0, 0);
    _listLayout->setSpacing(12);
    column->addWidget(_list);
    column->addStretch(1);
    scroll->setWidget(content);
    // Done after setWidget(), because that call switches background filling on for the content.
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);

    AppScaffoldOptions options;
    options.topBar = new CompactPageAppBar(u"قالب‌های برنامه"_s);
    _add = new AppButton(AppButtonVariant::primary, QString(), [this] {
        if (_onCreate)
            _onCreate();
    });
    _add->setObjectName(u"template-add"_s);
    _add->setIconName(u"add_rounded"_s);
    _add->setToolTip(u"قالب جدید"_s);
    _add->setAccessibleName(u"قالب جدید"_s);
    _add->setFullWidth(false);
    _add->setFixedSize(56, 56);
    options.floatingButton = _add;
    auto *scaffold = new AppScaffold(scroll, options, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold);

    if (_bloc) {
        // Connected before the start event is added, so a state change raised during add() is not
        // missed.
        connect(_bloc.get(), &StateMachineBase::changed, this, [this] { onState(); });
        if (!_bloc->isClosed())
            _bloc->add(TemplateStarted{});
    }
    // Draws the state the bloc has now, since no change signal may have come yet. Without a bloc
    // it draws a default state.
    render();
}

TemplateLibraryPage::~TemplateLibraryPage() = default;

QList<TemplateCard *> TemplateLibraryPage::cards() const
{
    QList<TemplateCard *> cards;
    // A QHash has no fixed order, so the display order comes from _order. render() fills both from
    // the same templates, so each id here has a card.
    for (const QString &id : _order)
        cards.append(_cards.value(id));
    return cards;
}

void TemplateLibraryPage::togglePreview(const QString &templateId)
{
    // One optional id stands for the open preview, so opening a second template replaces the
    // first. An id that no template has is dropped again by render().
    if (_expanded == templateId)
        _expanded = std::nullopt;
    else
        _expanded = templateId;
    render();
}

void TemplateLibraryPage::apply(const QString &templateId)
{
    // The clock is read when the event is made, so a page left open past midnight sends the new
    // day. _clock falls back to the system clock in the constructor and needs no test here.
    if (_bloc && !_bloc->isClosed())
        _bloc->add(TemplateApplyRequested{templateId, _clock->now()});
}

QCoro::Task<void> TemplateLibraryPage::confirmDelete(PlannerTemplate plannerTemplate)
{
    // The page can be destroyed while the dialog is open, so `this` is not used after the
    // co_await; everything goes through this guarded pointer. The template is a by-value parameter
    // and lives in the coroutine frame, whatever happens to its card.
    QPointer<TemplateLibraryPage> self(this);
    QCoro::Task<bool> asked = ConfirmationDialog::show(
        this, u"حذف قالب؟"_s,
        u"«"_s + plannerTemplate.name()
            + u"» حذف می‌شود. مواردی که قبلاً با این قالب ساخته‌ای حذف نمی‌شوند."_s,
        u"حذف قالب"_s, u"انصراف"_s, true, ConfirmationTone::destructive);
    const bool confirmed = co_await std::move(asked);
    // The pointer is tested before anything is read through it. A page that was hidden in the
    // meantime counts as a refusal, and a closed bloc gets no event.
    if (!confirmed || !self || !self->isVisible() || !self->_bloc || self->_bloc->isClosed())
        co_return;
    // Closes the preview before asking for the delete, so if the template stays, its card stays
    // too, but closed.
    if (self->_expanded == plannerTemplate.id()) {
        self->_expanded = std::nullopt;
        self->render();
    }
    self->_bloc->add(TemplateDeleteRequested{plannerTemplate.id()});
}

void TemplateLibraryPage::onState()
{
    const TemplateState &state = _bloc->state();
    const std::optional<QString> failure =
        state.failure ? std::optional<QString>(state.failure->message()) : std::nullopt;
    // Each message or failure is told once by its number, also one the same as the last.
    if (state.messageNumber != _lastMessageNumber) {
        // Recorded before any feedback, so later state changes with the same number only redraw
        // the page.
        _lastMessageNumber = state.messageNumber;
        if (state.status == TemplateViewStatus::ready && state.result) {
            AppHaptics::play(AppHapticKind::success);
            // A partly failed run still counts as a success here, but its text gives both numbers:
            // 5 created and 2 failed are named together. Without failures, just the created count
            // appears.
            const ApplyTemplateResult &result = *state.result;
            if (!result.failedItemIds.isEmpty())
                AppFloatingFeedback::show(u"info_outline_rounded"_s,
                                          StringX::toPersianDigits(QString::number(result.createdCount()))
                                              + u" مورد ساخته شد و "_s
                                              + StringX::toPersianDigits(QString::number(result.failedItemIds.size()))
                                              + u" مورد ساخته نشد."_s);
            else
                AppFloatingFeedback::show(u"check_circle_rounded"_s,
                                          StringX::toPersianDigits(QString::number(result.createdCount()))
                                              + u" مورد از قالب ساخته شد."_s);
        } else if (state.status == TemplateViewStatus::failure && failure) {
            AppHaptics::play(AppHapticKind::warning);
            AppFloatingFeedback::show(u"error_outline_rounded"_s, *failure);
        } else if (state.message == u"قالب حذف شد."_s) {
            // The delete message is recognised by its exact text, so the literal compared above
            // must match the one the bloc sends. An absent message equals no text, so the
            // dereference is valid here.
            AppFloatingFeedback::show(u"delete_outline_rounded"_s, *state.message);
        }
    }
    // Runs for each change, with or without a new message, because the templates or the busy
    // status may differ.
    render();
}

void TemplateLibraryPage::render()
{
    // A copy, so the list being walked stays the same throughout this method even if the bloc
    // moves on.
    const TemplateState state = _bloc ? _bloc->state() : TemplateState{};
    // One flag for the whole page: while any of these runs, delete and apply are disabled on every
    // card.
    const bool busy = state.status == TemplateViewStatus::loading || state.status == TemplateViewStatus::applying
                      || state.status == TemplateViewStatus::saving;
    const bool empty = state.templates.isEmpty();
    _loading->setVisible(
        empty && (state.status == TemplateViewStatus::loading || state.status == TemplateViewStatus::initial));
    _empty->setVisible(empty && !_loading->isVisible());
    _list->setVisible(!empty);
    // Forgets the open id once its template is gone; otherwise the preview would open by itself if
    // that id came back.
    if (_expanded && std::none_of(state.templates.cbegin(), state.templates.cend(), [this](const PlannerTemplate &t) {
            return t.id() == *_expanded;
        }))
        _expanded = std::nullopt;
    // Cards still needed are taken out of _cards and collected here, so what remains in _cards is
    // what has to go. With old ids 1, 2, 3 and new ids 3, 1, 4, cards 3 and 1 are reused, 4 is
    // created and 2 is left over.
    QHash<QString, TemplateCard *> kept;
    QStringList order;
    for (const PlannerTemplate &plannerTemplate : state.templates) {
        const QString id = plannerTemplate.id();
        TemplateCard *card = _cards.take(id);
        if (!card) {
            // The actions hold a guarded pointer and the id, not the template, because they are
            // set once while the template behind the id can change.
            QPointer<TemplateLibraryPage> self(this);
            TemplateCard::Actions actions;
            actions.onTogglePreview = [self, id] {
                if (self)
                    self->togglePreview(id);
            };
            actions.onDelete = [self, id] {
                if (!self)
                    return;
                // Looks up the card at the click, so the dialog names the template as it is now
                // and not as it was when the card was made.
                if (TemplateCard *target = self->cardFor(id))
                    spawnReported(self->confirmDelete(target->plannerTemplate()));
            };
            actions.onApply = [self, id] {
                if (self)
                    self->apply(id);
            };
            card = new TemplateCard(plannerTemplate, std::move(actions), _list);
        }
        // New cards need this call as well, since the constructor is not told whether the preview
        // is open or the page is busy.
        card->setState(plannerTemplate, _expanded == id, busy);
        kept.insert(id, card);
        order.append(id);
    }
    for (TemplateCard *gone : std::as_const(_cards)) {
        // render() can run from a click on a card, so removal waits for the event loop. Hiding
        // takes the card off the screen and out of the layout's space at once.
        gone->hide();
        gone->deleteLater();
    }
    _cards = kept;
    _order = order;
    for (qsizetype i = 0; i < _order.size(); ++i) {
        TemplateCard *card = _cards.value(_order[i]);
        // Puts each card at its index in turn, which also handles reordering. Removing a new card
        // that is not in the layout yet does nothing, and cards awaiting deletion are pushed
        // behind the current ones.
        _listLayout->removeWidget(card);
        _listLayout->insertWidget(int(i), card);
    }
}

} // namespace vevuvi
