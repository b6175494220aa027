/*
 * Lets the user compose a template from a name, a description and a reorderable list of tasks,
 * then sends it to the bloc as one create request. The item list is the source of the rows:
 * adding, removing or moving an item changes that list and calls render(), which discards the row
 * widgets and builds new ones. A drag goes from a row's handle through dropIndexAt() to
 * moveItem(). While a request is out, _submitting blocks edits, and the request id lets onState()
 * pick the matching answer from the bloc's state changes.
 */
#include "features/templates/ui/pages/template_editor_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/uuid_service.h"
#include "features/templates/presentation/template_bloc.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QUuid>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The grip at a row's end: a press and a vertical drag past the drag distance lifts the row,
// the release drops it where the pointer is.
class DragHandle final : public AppIconView {
public:
    // `onHover` follows the pointer while dragging (in the rows' coordinates) and gets none when
    // the drag ends.
    DragHandle(QWidget *rows, std::function<void(int y)> onDrop, std::function<void(std::optional<int>)> onHover,
               QWidget *parent)
        : AppIconView(u"drag_indicator_rounded"_s, 22, parent),
          _rows(rows),
          _onDrop(std::move(onDrop)),
          _onHover(std::move(onHover))
    {
        setObjectName(u"template-item-handle"_s);
        setAccessibleName(u"جابه‌جایی مورد"_s);
        setCursor(Qt::OpenHandCursor);
        setFixedSize(32, 32);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // Only a left press on an enabled handle sets _pressY; the move and release handlers read
        // an empty _pressY as no drag.
        if (!isEnabled() || event->button() != Qt::LeftButton)
            return;
        _pressY = event->position().toPoint().y();
        _dragging = false;
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        // A move event names no single button, so the held buttons are tested instead.
        if (!_pressY || !(event->buttons() & Qt::LeftButton))
            return;
        // Travel counts up or down, but not sideways. Once the distance is reached, _dragging
        // stays set, so moving back to the start does not cancel the drag.
        if (!_dragging && std::abs(event->position().toPoint().y() - *_pressY) >= QApplication::startDragDistance()) {
            _dragging = true;
            setCursor(Qt::ClosedHandCursor);
        }
        // mapTo() needs _rows to be an ancestor of the handle, which holds because handle, row,
        // card and _rows are nested. The result can be negative or below the last row, since a
        // pressed widget keeps receiving moves outside itself.
        if (_dragging && _onHover)
            _onHover(mapTo(_rows, event->position().toPoint()).y());
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Worked out before the fields it reads are reset. Releasing another button in mid-drag
        // also ends the drag, but drops nothing.
        const bool dropped = _pressY && _dragging && event->button() == Qt::LeftButton;
        _pressY.reset();
        _dragging = false;
        setCursor(Qt::OpenHandCursor);
        // Sent before the drop, so the marker line is gone by the time the rows change. A plain
        // click sends it too.
        if (_onHover)
            _onHover(std::nullopt);
        if (dropped && _onDrop)
            _onDrop(mapTo(_rows, event->position().toPoint()).y());
        event->accept();
    }

private:
    QWidget *_rows;
    std::function<void(int)> _onDrop;
    std::function<void(std::optional<int>)> _onHover;
    std::optional<int> _pressY;
    bool _dragging = false;
};

} // namespace

TemplateEditorPage::TemplateEditorPage(std::shared_ptr<TemplateBloc> bloc, std::shared_ptr<UuidService> uuid,
                                       QWidget *parent)
    : QWidget(parent), _bloc(std::move(bloc)), _uuid(std::move(uuid))
{
    setObjectName(u"template-editor-page"_s);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    content->setMaximumWidth(760);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 24);
    column->setSpacing(12);
    _name = new AppTextField(QString(), content);
    _name->setObjectName(u"template-name"_s);
    _name->setLabel(u"نام قالب"_s);
    column->addWidget(_name);
    _description = new AppTextField(QString(), content);
    _description->setObjectName(u"template-description"_s);
    _description->setLabel(u"توضیحات"_s);
    column->addWidget(_description);
    auto *heading = new AppText(u"موارد قالب"_s, TypeRole::titleSmall, content);
    AppTextStyle headingStyle = AppTheme::of(this).textTheme.style(TypeRole::titleSmall);
    headingStyle.weight = 700;
    heading->setTextStyle(headingStyle);
    column->addWidget(heading);
    auto *addRow = new QHBoxLayout;
    _itemTitle = new AppTextField(QString(), content);
    _itemTitle->setObjectName(u"template-item-title"_s);
    _itemTitle->setHint(u"عنوان کار"_s);
    _itemTitle->setOnSubmitted([this](const QString &) { addItem(); });
    addRow->addWidget(_itemTitle, 1);
    _addItem = new AppIconButton(u"add_rounded"_s, u"افزودن مورد"_s, [this] { addItem(); });
    _addItem->setObjectName(u"template-add-item"_s);
    addRow->addWidget(_addItem);
    column->addLayout(addRow);
    _rows = new QWidget(content);
    _rowsLayout = new QVBoxLayout(_rows);
    _rowsLayout->setContentsMargins(0, 0, 0, 0);
    _rowsLayout->setSpacing(8);
    // Where a dragged row would land: a line in the gap, over the rows.
    _dropLine = new QWidget(_rows);
    // The line is a child of _rows but not part of its layout. That lets showDropLine() place it
    // freely and keeps render() from deleting it with the rows.
    _dropLine->setObjectName(u"template-drop-line"_s);
    _dropLine->setAttribute(Qt::WA_StyledBackground, true);
    _dropLine->setStyleSheet(u"#template-drop-line { background: %1; border-radius: 1px; }"_s.arg(
        AppTheme::of(this).colorScheme.primary.name()));
    _dropLine->hide();
    column->addWidget(_rows);
    _save = new AppButton(AppButtonVariant::primary, u"ذخیرهٔ قالب"_s, [this] { submit(); });
    _save->setObjectName(u"template-save"_s);
    _save->setIconName(u"done_rounded"_s);
    column->addWidget(_save);
    column->addStretch(1);
    auto *holder = new QWidget;
    auto *holderRow = new QHBoxLayout(holder);
    holderRow->setContentsMargins(0, 0, 0, 0);
    // The holder is what the scroll area resizes; content sits inside it at the top and keeps its
    // own width limit.
    holderRow->addWidget(content, 1, Qt::AlignTop);
    scroll->setWidget(holder);
    // This has to follow setWidget(), which turns on background filling for the widget it is
    // given.
    scroll->viewport()->setAutoFillBackground(false);
    holder->setAutoFillBackground(false);

    CompactPageAppBarOptions bar;
    bar.subtitle = u"ساخت قالب برای برنامه‌های تکرارشونده"_s;
    AppScaffoldOptions options;
    options.topBar = new CompactPageAppBar(u"قالب جدید"_s, std::move(bar));
    auto *scaffold = new AppScaffold(scroll, options, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold);
    // With the page as context, the connection ends when the page is destroyed, even if the shared
    // bloc lives on.
    if (_bloc)
        connect(_bloc.get(), &StateMachineBase::changed, this, [this] { onState(); });
    render();
}

QStringList TemplateEditorPage::rowSubtitles() const
{
    return _subtitles;
}

void TemplateEditorPage::addItem()
{
    const QString title = _itemTitle->text().trimmed();
    if (title.isEmpty() || _submitting)
        return;
    const QString id = _uuid ? _uuid->generate() : QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The next order value equals the current list size: with items at 0 and 1, the new one gets
    // 2, so renumber() is not needed.
    _items.append(
        TemplateItem({.id = id, .type = TemplateItemType::task, .title = title, .order = int(_items.size())}));
    _itemTitle->setText(QString());
    render();
}

void TemplateEditorPage::removeItem(int index)
{
    if (_submitting || index < 0 || index >= _items.size())
        return;
    _items.removeAt(index);
    // Closes the hole in the order values: removing the second of three items leaves 0 and 2,
    // which become 0 and 1.
    renumber();
    render();
}

void TemplateEditorPage::moveItem(int from, int to)
{
    if (_submitting || from < 0 || from >= _items.size())
        return;
    // `to` is a gap counted while the dragged row is still in place. Taking that row out shifts
    // the later gaps by one: moving the first of three items to gap 2 gives position 1, so 1-2-3
    // becomes 2-1-3. Moving up needs no shift.
    if (to > from)
        --to;
    // The check on `from` has ruled out an empty list, so the upper bound is at least 0, as
    // std::clamp requires.
    to = std::clamp(to, 0, int(_items.size()) - 1);
    _items.move(from, to);
    renumber();
    render();
}

void TemplateEditorPage::showDropLine(std::optional<int> y)
{
    if (!y || _rowCards.isEmpty()) {
        _dropLine->hide();
        return;
    }
    const int index = dropIndexAt(*y);
    const int gap = _rowsLayout->spacing();
    // Before a card, the line sits in the middle of the gap: with spacing 8 and a card top at 100,
    // it starts at 95 and covers 95 to 97 of the gap 92 to 99.
    const int lineY = index < _rowCards.size() ? _rowCards[index]->geometry().top() - gap / 2 - 1
                                               : _rowCards.last()->geometry().bottom() + gap / 2;
    // Above the first card there is no gap, so a negative position is raised to 0 and the line
    // covers the card's top edge.
    _dropLine->setGeometry(0, std::max(0, lineY), _rows->width(), 3);
    // Cards made by a later render() are stacked above the line, so it is raised each time it is
    // shown.
    _dropLine->raise();
    _dropLine->show();
}

int TemplateEditorPage::dropIndexAt(int y) const
{
    // With middles at 20, 68 and 116, y = 70 gives 2. A y above them gives 0, one below them gives
    // the row count, and a row whose middle equals y is not counted.
    int index = 0;
    for (const QWidget *card : _rowCards) {
        if (card->geometry().center().y() < y)
            ++index;
    }
    return index;
}

void TemplateEditorPage::renumber()
{
    // Keeps the rule that an item's order is its position in the list; the create request carries
    // these values.
    for (qsizetype i = 0; i < _items.size(); ++i)
        _items[i] = _items[i].copyWith(int(i));
}

void TemplateEditorPage::submit()
{
    if (_submitting || !_bloc || _bloc->isClosed())
        return;
    // The flag and the id are set before the event is added, so onState() can already match an
    // answer that arrives during add().
    _submitting = true;
    _requestId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    render();
    _bloc->add(TemplateCreateRequested{CreateTemplateInput{_name->text(), _description->text(), u"عمومی"_s, _items, {}},
                                       _requestId});
}

void TemplateEditorPage::onState()
{
    if (!_submitting)
        return;
    const TemplateState &state = _bloc->state();
    // Only the answer to this page's own request counts.
    if (state.requestId != _requestId)
        return;
    // A state for this request that fits neither this branch nor the next leaves the page locked
    // and waiting.
    if (state.status == TemplateViewStatus::failure) {
        _submitting = false;
        // The typed texts and the items are kept, so the user can submit again; that attempt gets
        // a new id.
        _requestId = std::nullopt;
        AppHaptics::play(AppHapticKind::warning);
        const QString message =
            state.failure && !state.failure->message().isEmpty() ? state.failure->message() : u"ساخت قالب انجام نشد."_s;
        AppFloatingFeedback::show(u"error_outline_rounded"_s, message);
        render();
        return;
    }
    if (state.status == TemplateViewStatus::ready && state.lastCreatedTemplateId) {
        _submitting = false;
        _requestId = std::nullopt;
        AppHaptics::play(AppHapticKind::success);
        // Unlocking and drawing come before the signal and the pop, because either may lead to the
        // page being closed. The pop is the last use of the page here.
        render();
        Q_EMIT created();
        if (AppNavigatorHandle *navigator = AppNavigatorHandle::of(this); navigator && navigator->canPop())
            navigator->pop();
    }
}

void TemplateEditorPage::render()
{
    _name->setEnabled(!_submitting);
    _description->setEnabled(!_submitting);
    _itemTitle->setEnabled(!_submitting);
    _addItem->setEnabled(!_submitting);
    _save->setLabel(_submitting ? u"در حال ساخت…"_s : u"ذخیرهٔ قالب"_s);
    _save->setLoading(_submitting);
    _save->setEnabled(!_submitting);
    // Later: a row's own remove button may be what runs this.
    while (QLayoutItem *item = _rowsLayout->takeAt(0)) {
        // deleteLater() keeps the old card alive until control returns to the event loop; hiding
        // it stops it from showing among the new rows until then.
        item->widget()->hide();
        item->widget()->deleteLater();
        // takeAt() hands over the layout item, which does not own its widget, so the two are
        // released separately.
        delete item;
    }
    _subtitles.clear();
    _handles.clear();
    _rowCards.clear();
    for (qsizetype i = 0; i < _items.size(); ++i) {
        const TemplateItem &item = _items[i];
        auto *row = new QWidget;
        row->setObjectName(u"template-item-"_s + item.id());
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(12, 8, 12, 8);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        texts->addWidget(new AppText(item.title(), TypeRole::bodyMedium, row));
        const QString subtitle = u"مورد "_s + StringX::toPersianDigits(QString::number(i + 1));
        auto *position = new AppText(subtitle, TypeRole::labelSmall, row);
        position->setMuted(true);
        texts->addWidget(position);
        line->addLayout(texts, 1);
        // Captured by value in the row's callbacks. It stays correct because each change to the
        // list rebuilds the rows with new indexes.
        const int index = int(i);
        auto *remove = new AppIconButton(
            u"close_rounded"_s, u"حذف مورد"_s, [this, index] { removeItem(index); }, row);
        remove->setEnabled(!_submitting);
        line->addWidget(remove);
        // Reordering is by the handle only; the drop runs once the press has ended.
        auto *handle = new DragHandle(
            _rows,
            [this, index](int y) {
                // The target is computed now, against the cards the user sees. The move is queued
                // because it replaces this very handle, and a queued call is discarded if the page
                // is destroyed first.
                const int to = dropIndexAt(y);
                QMetaObject::invokeMethod(
                    this, [this, index, to] { moveItem(index, to); }, Qt::QueuedConnection);
            },
            [this](std::optional<int> y) { showDropLine(y); }, row);
        handle->setEnabled(!_submitting);
        line->addWidget(handle);
        auto *card = new AppCard(row);
        card->setPadding(0);
        // Adding the card to this layout makes it a child of _rows, so its geometry is in the same
        // coordinates as the y values from the handles.
        _rowsLayout->addWidget(card);
        _subtitles << subtitle;
        _handles << handle;
        _rowCards << card;
    }
}

} // namespace vevuvi
