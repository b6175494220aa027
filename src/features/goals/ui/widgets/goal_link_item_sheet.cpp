/*
 * Builds the content of a bottom sheet in which one item, and optionally a milestone, is picked
 * for a goal, and hands the pair back to the caller awaiting show(). Search and selection store
 * their value and call render(), which rebuilds the rows, the notice and the confirm button from
 * that stored state. confirm() reads the same state, asks first when the item already has a goal,
 * then closes the enclosing overlay surface with the GoalLinkSelection that show() yields.
 */
#include "features/goals/ui/widgets/goal_link_item_sheet.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/spawn.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// A row of the list: a tap selects it.
class CandidateRow final : public QWidget {
public:
    CandidateRow(std::function<void()> onTap, QWidget *parent) : QWidget(parent), _onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        // Lets this QWidget subclass paint the border and background that render() gives it
        // through a style sheet.
        setAttribute(Qt::WA_StyledBackground, true);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The callback reaches select() and then render(), which retires this very row while its
        // handler is still running; that holds up because render() deletes rows with
        // deleteLater().
        if (event->button() == Qt::LeftButton && _onTap)
            _onTap();
    }

private:
    std::function<void()> _onTap;
};

} // namespace

GoalLinkItemSheet::GoalLinkItemSheet(QList<GoalLinkCandidate> candidates, Goal goal,
                                     std::optional<QString> initialMilestoneId, QWidget *parent)
    : QWidget(parent),
      _candidates(std::move(candidates)),
      _goal(std::move(goal)),
      _milestone(std::move(initialMilestoneId))
{
    setObjectName(u"goal-link-item-sheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *intro = new AppText(
        u"می‌توانی یک مورد بدون هدف را وصل کنی یا موردی را از هدف دیگری به این هدف انتقال بدهی."_s,
        TypeRole::bodyMedium, this);
    intro->setWordWrap(true);
    column->addWidget(intro);
    _searchField = new AppTextField(QString(), this);
    _searchField->setLabel(u"جست‌وجو"_s);
    _searchField->setHint(u"نام کار، عادت یا هدف فعلی"_s);
    _searchField->setPrefixIcon(u"search_rounded"_s);
    _searchField->setOnChanged([this](const QString &text) { setSearch(text); });
    column->addWidget(_searchField);
    _notice = new AppText(QString(), TypeRole::bodyMedium, this);
    _notice->setMuted(true);
    _notice->setAlignment(Qt::AlignHCenter);
    column->addWidget(_notice);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setMaximumHeight(340);
    // Made without a parent: the scroll area takes ownership in setWidget() below.
    _list = new QWidget;
    _listLayout = new QVBoxLayout(_list);
    _listLayout->setContentsMargins(0, 0, 0, 0);
    _listLayout->setSpacing(0);
    scroll->setWidget(_list);
    column->addWidget(scroll);
    // The milestone choice appears only when there is something to link and the goal has
    // milestones; otherwise _milestoneChoice stays null and the initial milestone id is returned
    // as it came in.
    if (!_candidates.isEmpty() && !_goal.milestones().isEmpty()) {
        // The dropdown works on plain strings, so an empty one stands for "directly under the
        // goal". Milestones m1 and m2 give the entries "", "m1" and "m2"; the callback below turns
        // the empty entry back into no milestone.
        std::vector<QString> entries{QString()};
        QHash<QString, QString> titles{{QString(), u"مستقیم زیر هدف"_s}};
        for (const Milestone &milestone : _goal.milestones()) {
            entries.push_back(milestone.id());
            titles.insert(milestone.id(), milestone.title());
        }
        // The title map is captured by value because the dropdown asks for labels after this
        // constructor has returned.
        auto *choice = new AppDropdown<QString>(
            entries, [titles](const QString &id) { return titles.value(id); }, _milestone.value_or(QString()),
            [this](const QString &id) { chooseMilestone(id.isEmpty() ? std::nullopt : std::optional<QString>(id)); },
            this);
        choice->setLabel(u"قدم در هدف جدید"_s);
        column->addWidget(choice);
        _milestoneChoice = choice;
    }
    if (!_candidates.isEmpty()) {
        _confirm = new AppButton(AppButtonVariant::primary, u"اتصال به هدف"_s, {}, this);
        _confirm->setObjectName(u"goal-link-confirm"_s);
        column->addWidget(_confirm);
    }
    // Must come last: render() writes to the list layout and the notice, and sets up the confirm
    // button if there is one.
    render();
}

QCoro::Task<std::optional<GoalLinkSelection>> GoalLinkItemSheet::show(QWidget *context,
                                                                      QList<GoalLinkCandidate> candidates, Goal goal,
                                                                      std::optional<QString> initialMilestoneId,
                                                                      QString title)
{
    // The builder owns the candidates and the goal. Its captures are const, so the sheet receives
    // copies and the builder keeps its values.
    QCoro::Task<std::optional<GoalLinkSelection>> shown = BottomSheetContainer::show<GoalLinkSelection>(
        context, std::move(title),
        [candidates = std::move(candidates), goal = std::move(goal), initialMilestoneId]() -> QWidget * {
            return new GoalLinkItemSheet(candidates, goal, initialMilestoneId);
        });
    co_return co_await std::move(shown);
}

void GoalLinkItemSheet::setSearch(const QString &text)
{
    // The selection is left alone, so narrowing the search does not undo a choice made earlier.
    _search = text;
    render();
}

void GoalLinkItemSheet::select(const QString &candidateId)
{
    // The id is not checked here. One that matches no candidate makes selectedCandidate() return
    // null, which leaves the confirm button without an action.
    _selected = candidateId;
    render();
}

void GoalLinkItemSheet::chooseMilestone(std::optional<QString> milestoneId)
{
    // No render() is needed, since nothing it draws depends on the milestone; confirm() reads the
    // value when it closes the sheet.
    _milestone = std::move(milestoneId);
}

QStringList GoalLinkItemSheet::shownIds() const
{
    return _shown;
}

QString GoalLinkItemSheet::noticeText() const
{
    // render() hides the notice without clearing its text, so visibility decides whether the text
    // counts.
    return _notice->isHidden() ? QString() : _notice->text();
}

const GoalLinkCandidate *GoalLinkItemSheet::selectedCandidate() const
{
    // Among all candidates: one the search hides stays chosen.
    for (const GoalLinkCandidate &candidate : _candidates) {
        // An empty _selected equals no id, so without a selection the loop finds nothing. The
        // returned pointer refers into _candidates and is valid only while the sheet and that list
        // live.
        if (candidate.id == _selected)
            return &candidate;
    }
    return nullptr;
}

QCoro::Task<void> GoalLinkItemSheet::confirm()
{
    const GoalLinkCandidate *chosen = selectedCandidate();
    if (!chosen)
        co_return;
    // Copied into the coroutine because the sheet, and its list with it, may be destroyed while
    // the dialog below is open.
    const GoalLinkCandidate candidate = *chosen;
    QPointer<GoalLinkItemSheet> self(this);
    // An item without a current goal skips the question and is linked at once; one with a goal
    // would lose that link, so the user has to agree.
    if (candidate.currentGoalTitle) {
        QCoro::Task<bool> asked =
            ConfirmationDialog::show(this, u"انتقال ارتباط"_s,
                                     u"«"_s + candidate.title + u"» اکنون به هدف «"_s + *candidate.currentGoalTitle
                                         + u"» متصل است. با انتقال، ارتباط قبلی برداشته و به «"_s + _goal.title()
                                         + u"» وصل می‌شود. خود مورد حذف نخواهد شد."_s,
                                     u"انتقال"_s, u"انصراف"_s, true, ConfirmationTone::neutral);
        const bool moved = co_await std::move(asked);
        // Stops when the user declines or when the sheet went away during the wait. In both cases
        // no result is stored.
        if (!moved || !self)
            co_return;
    }
    // Stored before closing, so result() holds the choice even if no overlay surface encloses the
    // sheet. The milestone is read only now, after the question was answered.
    self->_result = GoalLinkSelection{candidate.id, self->_milestone};
    if (OverlaySurface *surface = OverlaySurface::of(self))
        surface->close(std::any(*self->_result));
}

void GoalLinkItemSheet::render()
{
    // takeAt() passes ownership of the layout item to the caller, hence the delete. The widget
    // itself is hidden now and deleted later, as the running call may come from a tap on it. Only
    // widgets are ever added to this layout, so item->widget() is not null.
    while (QLayoutItem *item = _listLayout->takeAt(0)) {
        item->widget()->hide();
        item->widget()->deleteLater();
        delete item;
    }
    _shown.clear();
    // Trimmed and lowercased on both sides of the comparison in effect: " Run " finds "Morning
    // run". A query of spaces alone counts as empty and matches all candidates.
    const QString query = _search.trimmed().toLower();
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    for (const GoalLinkCandidate &candidate : _candidates) {
        const bool matches = query.isEmpty() || candidate.title.toLower().contains(query)
                             || candidate.subtitle.toLower().contains(query)
                             || (candidate.currentGoalTitle && candidate.currentGoalTitle->toLower().contains(query));
        if (!matches)
            continue;
        _shown << candidate.id;
        const QString id = candidate.id;
        auto *row = new CandidateRow([this, id] { select(id); }, _list);
        row->setObjectName(u"goal-link-candidate"_s);
        const bool selected = candidate.id == _selected;
        // The object name in the selector keeps the border and background on the row itself
        // instead of spreading to its labels and icons. HexArgb preserves the outline's
        // transparency.
        row->setStyleSheet(u"#goal-link-candidate { border-bottom: 1px solid %1; background: %2; }"_s.arg(
            scheme.outlineVariant.name(QColor::HexArgb),
            selected ? scheme.primaryContainer.value_or(scheme.secondaryContainer).name() : u"transparent"_s));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(8, 8, 8, 8);
        line->setSpacing(10);
        // An item that already has a goal shows the transfer icon instead of its own, so a move is
        // recognisable before it is selected.
        auto *badge =
            new AppIconView(candidate.currentGoalTitle ? u"compare_arrows_rounded"_s : candidate.icon, 20, row);
        badge->setColor(scheme.primary);
        line->addWidget(badge);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        texts->addWidget(new AppText(candidate.title, TypeRole::bodyMedium, row));
        // The second line joins what is present: subtitle "Daily" and current goal "Health" give
        // "Daily · هدف فعلی: Health". With neither, no second label is made.
        QStringList parts;
        if (!candidate.subtitle.trimmed().isEmpty())
            parts << candidate.subtitle;
        if (candidate.currentGoalTitle)
            parts << u"هدف فعلی: "_s + *candidate.currentGoalTitle;
        if (!parts.isEmpty()) {
            auto *subtitle = new AppText(parts.join(u" · "_s), TypeRole::bodySmall, row);
            subtitle->setMuted(true);
            texts->addWidget(subtitle);
        }
        line->addLayout(texts, 1);
        if (selected)
            line->addWidget(new AppIconView(u"check_circle_rounded"_s, 20, row));
        _listLayout->addWidget(row);
    }
    // The empty candidate list is tested first because it leaves _shown empty too, and would
    // otherwise be reported as a search without matches.
    if (_candidates.isEmpty())
        _notice->setText(u"مورد قابل‌اتصالی وجود ندارد."_s);
    else if (_shown.isEmpty())
        _notice->setText(u"موردی با این عبارت پیدا نشد."_s);
    _notice->setVisible(_candidates.isEmpty() || _shown.isEmpty());
    if (_confirm) {
        // Label, icon and action follow the selection together. Without one the action is empty,
        // so a press has nothing to run.
        const GoalLinkCandidate *chosen = selectedCandidate();
        const bool transfer = chosen && chosen->currentGoalTitle;
        _confirm->setLabel(transfer ? u"انتقال به این هدف"_s : u"اتصال به هدف"_s);
        _confirm->setIconName(transfer ? u"compare_arrows_rounded"_s : u"link_rounded"_s);
        if (chosen)
            _confirm->setAction([this] { spawnReported(confirm()); });
        else
            _confirm->setAction({});
    }
}

} // namespace vevuvi
