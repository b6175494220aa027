/*
 * Builds the education home page as one widget tree from a stored setup and task list: a hero
 * card, the suggested next step, quick actions, a course rail, a timeline and a weekly card.
 * Changed input leads to rebuild(), which reads the clock once, derives its snapshots from the
 * stored state and hands fresh content to the frame. The next-step and timeline stacks are kept
 * between rebuilds so that old and new content can cross-fade. Taps start coroutines that await a
 * caller-supplied action and then, if the page still exists, call a refresh callback copied before
 * the wait. The course picker sheet supplies the course for quick actions that need one.
 */
#include "features/education/ui/pages/education_home_page.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/time_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/guide/app_guide_anchor.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_segmented_control.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_cross_fade_stack.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/didero_zedu_palette.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/spawn.h"
#include "features/education/domain/education_focus_link.h"
#include "features/education/domain/education_task_link.h"
#include "features/education/ui/pages/education_home_parts.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

using education_ui::text;
using namespace education_home;

namespace {

// Three tiles that share one line from 430 wide; narrower, two to a line and the third below.
class QuickActionTiles final : public QWidget {
public:
    static constexpr int tileHeight = 52;
    static constexpr int gap = 10;

    explicit QuickActionTiles(QList<QWidget *> tiles) : _tiles(std::move(tiles))
    {
        setObjectName(u"educationQuickActions"_s);
        // The cards arrive without a parent; adopting them here gives them an owner and makes the
        // positions set in resizeEvent relative to this widget.
        for (QWidget *tile : _tiles)
            tile->setParent(this);
        // There is no layout inside this widget, so the size policy has to announce that its
        // height depends on its width; otherwise a parent layout would go by the size hint alone.
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    static bool oneLine(int width) { return width >= 430; }
    bool hasHeightForWidth() const override { return true; }
    // The two-line form counts one gap between the lines: at 430 the result is 52, at 429 it is 2
    // * 52 + 10 = 114. It must use the same oneLine() test as resizeEvent, or the reserved height
    // and the placed tiles would disagree.
    int heightForWidth(int width) const override
    {
        const int rows = oneLine(width) ? 1 : 2;
        return rows * tileHeight + (rows - 1) * gap;
    }
    QSize sizeHint() const override { return {430, heightForWidth(430)}; }
    QSize minimumSizeHint() const override { return {0, heightForWidth(0)}; }

protected:
    // Places the tiles by hand. At width 300 each tile is (300 - 10) / 2 = 145 wide, and the third
    // has row 1 and slot 0, so it starts at y = 62 under the first. At width 430 each is (430 -
    // 20) / 3 = 136 wide, and the integer division leaves 2 pixels over at the trailing edge.
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        const int w = width();
        const bool one = oneLine(w);
        const int tile = one ? (w - 2 * gap) / 3 : (w - gap) / 2;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        for (int i = 0; i < _tiles.size(); ++i) {
            const int row = one ? 0 : i / 2;
            const int slot = one ? i : i % 2;
            const int x = slot * (tile + gap);
            // For right-to-left the position is mirrored within the full width: at width 300 the
            // first tile moves from x = 0 to 300 - 0 - 145 = 155, so reading order starts at the
            // right.
            _tiles[i]->setGeometry(rtl ? w - x - tile : x, row * (tileHeight + gap), tile, tileHeight);
        }
        // The parent may still have given the height of the other arrangement when the width
        // crosses 430. Asking only on a mismatch keeps an already matching size from starting
        // another layout pass.
        if (height() != heightForWidth(w))
            updateGeometry();
    }

private:
    QList<QWidget *> _tiles;
};

// The title takes all spare width and the button keeps its natural size, which is why full width
// is turned off before it joins the row.
QWidget *sectionHeader(const QString &title, const QString &actionLabel, std::function<void()> action)
{
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 6, 0, 0);
    row->addWidget(text(title, TypeRole::titleMedium, true), 1);
    auto *button = new AppButton(AppButtonVariant::text, actionLabel, std::move(action));
    button->setFullWidth(false);
    row->addWidget(button, 0, Qt::AlignVCenter);
    return holder;
}

// Without a guide scope the child is returned unwrapped, so callers can put the result into a
// layout without knowing whether a guide is present.
QWidget *anchored(const QString &id, AppGuideScope *scope, QWidget *child)
{
    if (!scope)
        return child;
    return new AppGuideAnchor(id, scope, child);
}

} // namespace

// One tappable card per course under a short explanation. The sheet reports its result through
// choose(), so it has to sit inside an overlay surface for a tap to have an effect.
EducationCoursePickerSheet::EducationCoursePickerSheet(const QList<EducationCourse> &courses, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"educationCoursePickerSheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(18, 4, 18, 24);
    column->setSpacing(12);
    column->addWidget(text(
        u"کار در برنامه اصلی تارنل هم دیده می‌شود و فقط یک نسخه از آن نگه داشته می‌شود."_s,
        TypeRole::bodySmall, false, true));
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);
    for (const EducationCourse &course : courses) {
        // The course is captured by value because the loop variable refers into the caller's list,
        // which may be gone by the time a row is tapped.
        auto *row = tapArea([this, course] { choose(course); });
        row->setObjectName(u"course:"_s + course.id);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(12, 10, 12, 10);
        line->setSpacing(12);
        line->addWidget(
            new EducationIconTile(u"book_rounded"_s, education_ui::courseColour(course.colorValue), 38, 0.16, 12));
        line->addWidget(text(course.title, TypeRole::titleSmall, true), 1);
        auto *chevron = new AppIconView(u"chevron_left_rounded"_s, 20);
        line->addWidget(chevron);
        auto *card = new EducationGlassCard(row, QMargins(0, 0, 0, 0));
        card->setRadius(18);
        rows->addWidget(card);
    }
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(list);
    scroll->setMaximumHeight(360);
    // Reserves 66 pixels per course up to the 360 cap: three courses give 198, while six would
    // give 396 and are held to 360, beyond which the list scrolls. The cast makes both arguments
    // of std::min the same type.
    scroll->setMinimumHeight(std::min(360, static_cast<int>(courses.size()) * 66));
    column->addWidget(scroll);
}

// Closes the enclosing surface with the course as its result. The std::any must hold exactly an
// EducationCourse, the type pickCourse() names when it opens the sheet. With no surface around the
// widget the tap does nothing.
void EducationCoursePickerSheet::choose(const EducationCourse &course)
{
    if (OverlaySurface *surface = OverlaySurface::of(this))
        surface->close(std::any(course));
}

// Creates only the frame; the sections appear with the first rebuild(), which setUp() triggers. A
// null time source is accepted, as rebuild() then falls back to the system clock.
EducationHomePage::EducationHomePage(EducationHomeActions actions, EducationDestinationAction onSelected,
                                     std::function<DateTime()> now, QWidget *parent)
    : QWidget(parent),
      _actions(std::move(actions)),
      _now(std::move(now)),
      _frame(new EducationContentFrame(EducationDestination::home, std::move(onSelected)))
{
    setObjectName(u"education-home"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The feature's guide is offered the first time the home is seen, its anchors on screen.
    if (_actions.guideScope) {
        // The trigger wraps the frame, so it is the trigger and not the frame that goes into the
        // layout in this branch.
        _guideTrigger = new AppGuideFirstVisitTrigger(u"education"_s, _actions.guideScope, _frame);
        layout->addWidget(_guideTrigger);
    } else {
        layout->addWidget(_frame);
    }
}

AppCrossFadeStack *EducationHomePage::nextStepHolder() const
{
    return _nextStack.data();
}

AppCrossFadeStack *EducationHomePage::timelineStack() const
{
    return _timelineStack;
}

// Stores both inputs before rebuilding, since the section builders read the setup from the member
// and not from a parameter.
void EducationHomePage::setUp(const EducationSetup &setup, const QList<Task> &tasks)
{
    _setup = setup;
    _tasks = tasks;
    rebuild();
}

void EducationHomePage::setShowsCompactNavigation(bool on)
{
    _frame->setShowsCompactNavigation(on);
}

// The frame gets every new width, but the page is rebuilt only when the content width crosses 980
// and the arrangement changes between one and two columns. Dragging a window edge within one
// arrangement therefore does not recreate the cards.
void EducationHomePage::setWindowWidth(double width)
{
    _windowWidth = width;
    _frame->setWindowWidth(width);
    const bool wide = EducationDesignTokens::contentWidth(width) >= 980;
    if (wide != _wide) {
        _wide = wide;
        rebuild();
    }
}

// The early return keeps a repeated choice from rebuilding. The whole page is rebuilt for a new
// scope, not just the timeline, and the timeline's stack then sees a changed key and fades.
void EducationHomePage::setTimelineScope(TimelineScope scope)
{
    if (scope == _scope)
        return;
    _scope = scope;
    rebuild();
}

// Recreates the content from _setup, _tasks, _scope and _wide. It also renews the state that
// handlers and accessors read later, such as _step, _nextKey and the lists of shown labels, so
// those stay in step with the widgets.
void EducationHomePage::rebuild()
{
    // The clock is read once and converted to local time, so the sections agree on what today is
    // even if midnight passes during the build.
    const DateTime now = (_now ? _now() : DateTime::now()).toLocal();
    const EducationTaskSnapshot snapshot = EducationTaskSnapshot::fromTasks(_setup, _tasks);
    const EducationWeeklySummary summary = EducationGuidance::weeklySummary(now, _setup);
    // The suggestion is passed as a callback, which lets resolveNextStep decide whether to compute
    // it. It refers to the local now, so it is valid only while this method runs and must not be
    // stored.
    _step =
        resolveNextStep(_setup, now, snapshot, [this, &now] { return EducationGuidance::nextSuggestion(now, _setup); });
    const StudyWeekSnapshot week = StudyWeekSnapshot::fromSetup(_setup, now);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto *helpRow = new QHBoxLayout;
    helpRow->addStretch(1);
    // The help action may be null, in which case the row holds just its stretch.
    if (QWidget *help = CompactPageAppBar::makeHelpAction(u"topic.education"_s))
        helpRow->addWidget(help);
    column->addLayout(helpRow);

    // The three upper sections are built before the arrangement is chosen, so both branches below
    // place the same widgets and differ only in layout.
    QWidget *heroCard = anchored(u"education.overview"_s, _actions.guideScope, hero(summary, snapshot));
    QWidget *next = nextStepArea(now);
    QWidget *quick = anchored(u"education.quick_actions"_s, _actions.guideScope, quickActions());
    // In the wide arrangement the hero and the side column share the width 56 to 44. The hero is
    // aligned to the top so that a taller side column does not stretch it, and the stretch under
    // the quick actions keeps the side column packed upwards.
    if (_wide) {
        auto *row = new QHBoxLayout;
        row->setSpacing(16);
        row->addWidget(heroCard, 56, Qt::AlignTop);
        auto *side = new QVBoxLayout;
        side->setSpacing(12);
        side->addWidget(next);
        side->addWidget(quick);
        side->addStretch(1);
        row->addLayout(side, 44);
        column->addLayout(row);
    } else {
        column->addWidget(heroCard);
        column->addWidget(next);
        column->addWidget(quick);
    }
    // A missing profile counts as not self-study, so the heading then speaks of courses.
    const bool selfStudy = _setup.profile && _setup.profile->track == EducationTrack::selfStudy;
    column->addWidget(
        sectionHeader(selfStudy ? u"مسیرهای مطالعه"_s : u"درس‌های من"_s, u"همه درس‌ها"_s, [this] {
            if (_actions.openCourses)
                _actions.openCourses();
        }));
    column->addWidget(anchored(u"education.courses"_s, _actions.guideScope, courseRail(now, snapshot)));
    column->addWidget(timeline(now, snapshot));
    column->addWidget(weeklyCard(week, summary));
    // The next-step stack is carried over from the previous content, and Qt hides a widget whose
    // parent changes, so it is shown again explicitly. This has to come after it was placed in the
    // new layout, because showing a widget without a parent would open it as a window of its own.
    next->show();
    // Content built before the page was first shown is wrapped in the reveal animation; later
    // rebuilds insert it directly, so a refresh does not replay the entrance. By now the kept
    // stacks belong to the new content, so replacing the old content does not take them along.
    _frame->setContent(_entered ? content : new EducationAnimatedReveal(u"home"_s, content));
}

// Marks the entrance as done. Hiding the page does not reset the flag, so returning to it brings
// no second reveal.
void EducationHomePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    _entered = true;
}

// Shows the title, an optional profile line, the chips and the activity ring. _heroChips is
// refilled in the order the chips are added, so it mirrors the visible texts.
QWidget *EducationHomePage::hero(const EducationWeeklySummary &summary, const EducationTaskSnapshot &snapshot)
{
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(6);
    texts->addWidget(text(u"تحصیل"_s, TypeRole::headlineSmall, true));
    texts->addWidget(text(u"امروز چی می‌خوای جلو ببری؟"_s, TypeRole::bodyMedium, false, true));
    if (_setup.profile)
        texts->addWidget(text(profileLine(*_setup.profile), TypeRole::labelLarge));
    auto *chips = new EducationFlowRow(8);
    _heroChips = {education_ui::number(_setup.courses.size()) + u" درس"_s};
    chips->addWidget(heroChip(u"book_rounded"_s, _heroChips.back()));
    // The open-task chip is left out at zero, so the list has two entries without open tasks and
    // three with them; the duration is the last entry in both cases.
    if (!snapshot.tasks.isEmpty()) {
        _heroChips.append(education_ui::number(snapshot.tasks.size()) + u" کار باز"_s);
        chips->addWidget(heroChip(u"task_alt_rounded"_s, _heroChips.back()));
    }
    _heroChips.append(formatDuration(summary.academicDuration()));
    chips->addWidget(heroChip(u"timer_rounded"_s, _heroChips.back()));
    texts->addSpacing(4);
    texts->addWidget(chips);
    row->addLayout(texts, 1);
    // The ring is recreated with each rebuild, while _ringShown belongs to the page, so the value
    // behind the pointer outlives any single ring.
    row->addWidget(weeklyRhythmRing(summary.activeDays, &_ringShown), 0, Qt::AlignTop);
    auto *card = new EducationGlassCard(body, QMargins(18, 18, 18, 18), true);
    card->setObjectName(u"educationDashboardHero"_s);
    return card;
}

// Decides between replacing the card and fading to it by comparing step keys. Going from the empty
// card to a real step changes the key and fades; the same step with a new detail text keeps its
// key and is swapped without a transition.
QWidget *EducationHomePage::nextStepArea(const DateTime &now)
{
    // Must be read before nextStepCard(), which overwrites _nextKey; afterwards the two keys would
    // compare equal and nothing would fade.
    const QString before = _nextKey;
    QWidget *card = nextStepCard(now);
    // The stack is created on first use and reused by later rebuilds, because a cross-fade needs
    // the widget that still holds the outgoing card. The first card has nothing to fade from and
    // is simply placed.
    if (!_nextStack) {
        _nextStack = new AppCrossFadeStack;
        _nextStack->setObjectName(u"educationNextStepArea"_s);
        _nextStack->replace(card);
        return _nextStack;
    }
    if (before == _nextKey) {
        // The same step with new content updates in place.
        _nextStack->replace(card);
    } else {
        AppCrossFadeStack::Transition fade;
        // The standard duration passes through the motion policy, which has the final say on how
        // long the fade lasts.
        fade.duration = AppMotionPolicy::effectiveDuration(this, AppMotionDurations::standard);
        fade.enterCurve = AppMotionCurves::easeOutCubic();
        fade.leaveCurve = AppMotionCurves::cubic(0.32, 0, 0.67, 0);
        _nextStack->switchTo(card, fade);
    }
    return _nextStack;
}

// Builds the card for _step and, as a side effect, sets _nextKey and _nextTitle to match it.
// rebuild() must have resolved _step beforehand.
QWidget *EducationHomePage::nextStepCard(const DateTime &now)
{
    if (!_step) {
        // A fixed key for the empty state means two rebuilds in a row without a step count as the
        // same card and do not fade.
        _nextKey = u"education-next-empty"_s;
        _nextTitle.clear();
        auto *body = new QWidget;
        auto *row = new QHBoxLayout(body);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        const DideroZeduPalette palette = DideroZeduPalette::of(this);
        row->addWidget(new EducationIconTile(u"spa_rounded"_s, palette.primary, 44, 0.0, 13));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(text(u"فعلاً کار فوری نداری"_s, TypeRole::titleSmall, true));
        texts->addWidget(text(
            u"می‌تونی با خیال راحت یکی از درس‌ها رو باز کنی و از همون‌جا ادامه بدی."_s,
            TypeRole::bodySmall, false, true));
        row->addLayout(texts, 1);
        auto *open = new AppIconButton(u"chevron_left_rounded"_s, u"باز کردن درس‌ها"_s, [this] {
            if (_actions.openCourses)
                _actions.openCourses();
        });
        row->addWidget(open);
        auto *card = new EducationGlassCard(body, QMargins(18, 18, 18, 18));
        card->setObjectName(_nextKey);
        return card;
    }
    const EducationNextStepContent content = nextStepContent(*_step, now);
    _nextKey = _step->stableKey();
    _nextTitle = content.title;
    const QColor colour = education_ui::courseColour(_step->course.colorValue);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *head = new QHBoxLayout;
    head->setSpacing(12);
    head->addWidget(new EducationIconTile(content.icon, colour, 44, 0.14, 13));
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(text(u"قدم بعدی"_s, TypeRole::labelMedium, false, true));
    titles->addWidget(text(content.title, TypeRole::titleMedium, true));
    head->addLayout(titles, 1);
    column->addLayout(head);
    column->addWidget(text(content.detail, TypeRole::bodyMedium, false, true));
    // The handler captures only the page, and runNextStep() reads _step at the time of the tap.
    // That matches the card because rebuild() renews both together.
    auto *button = new AppButton(AppButtonVariant::secondary, content.buttonLabel, [this] { runNextStep(); });
    button->setIconName(content.buttonIcon);
    button->setFullWidth(false);
    button->setObjectName(u"educationNextStepButton"_s);
    auto *line = new QHBoxLayout;
    line->addWidget(button);
    line->addStretch(1);
    column->addLayout(line);
    auto *card = new EducationGlassCard(body, QMargins(18, 18, 18, 18), true);
    card->setObjectName(_nextKey);
    return card;
}

// The order of this list is the visual order. The capture flag tells study (false) from test
// (true), while the task tile goes through addEducationTask(). Each key ends up in the card's
// object name, by which quickActionTiles() finds it again.
QWidget *EducationHomePage::quickActions()
{
    struct Tile {
        QString key;
        QString icon;
        QString label;
        std::function<void()> action;
    };
    const QList<Tile> tiles{
        {u"study"_s, u"menu_book_rounded"_s, u"مطالعه"_s, [this] { spawnReported(captureFromHome(false)); }},
        {u"test"_s, u"checklist_rounded"_s, u"تست"_s, [this] { spawnReported(captureFromHome(true)); }},
        {u"task"_s, u"add_task_rounded"_s, u"کار تحصیلی"_s, [this] { addEducationTask(); }},
    };
    const AppColorScheme &scheme = schemeOf(this);
    const QColor fill = withOpacity(DideroZeduPalette::of(this).primaryContainer, 0.46);
    const QColor border = withOpacity(scheme.outlineVariant, 0.5);
    _quickActions.clear();
    QList<QWidget *> cards;
    for (const Tile &tile : tiles) {
        _quickActions.append(tile.label);
        auto *body = new QWidget;
        auto *line = new QHBoxLayout(body);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        line->addStretch(1);
        line->addWidget(new AppIconView(tile.icon, 22), 0, Qt::AlignVCenter);
        AppText *label = text(tile.label, TypeRole::labelLarge, true);
        // Without this a long label in a narrow tile could wrap to a second line, and the tile
        // height is fixed at 52.
        label->setWordWrap(false);
        line->addWidget(label, 0, Qt::AlignVCenter);
        line->addStretch(1);
        auto *card = new EducationGlassCard(body, QMargins(12, 0, 12, 0), false, tile.action, tile.label);
        card->setRadius(18);
        card->setBackgroundColor(fill);
        card->setBorderColor(border);
        card->setObjectName(u"educationQuickAction:"_s + tile.key);
        cards.append(card);
    }
    auto *all = new QuickActionTiles(cards);
    _quickTiles = all;
    return all;
}

// Looks the cards up by object name, so the keys here must match those in quickActions(). The
// result is empty before the first rebuild, and a key that is not found is skipped.
QList<QWidget *> EducationHomePage::quickActionTiles() const
{
    QList<QWidget *> tiles;
    if (!_quickTiles)
        return tiles;
    for (const QString &key : {u"study"_s, u"test"_s, u"task"_s})
        if (auto *tile = _quickTiles->findChild<QWidget *>(u"educationQuickAction:"_s + key))
            tiles.append(tile);
    return tiles;
}

// Shows at most maxRailCourses courses in setup order and records their ids in _railIds. The ids
// are cleared before the empty check, so a setup without courses also leaves the list empty.
QWidget *EducationHomePage::courseRail(const DateTime &now, const EducationTaskSnapshot &snapshot)
{
    _railIds.clear();
    if (_setup.courses.isEmpty()) {
        return new EducationGlassCard(text(
            u"هنوز درسی اضافه نکردی. اولین درس رو بساز تا برنامه مطالعه‌ات از همین‌جا شکل بگیره."_s,
            TypeRole::bodyMedium, false, true));
    }
    auto *strip = new QWidget;
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(u"educationCourseRail"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->viewport()->setAutoFillBackground(false);
    strip->setAutoFillBackground(false);
    // Given while empty: the scroll area sizes and shows its widget at once, which over the
    // cards would lay them all out before the rail has its width.
    scroll->setWidget(strip);
    // The cards are 154 high, so 10 pixels remain for the horizontal scroll bar, which appears
    // only when the cards are wider than the rail.
    scroll->setFixedHeight(164);
    for (qsizetype i = 0; i < std::min<qsizetype>(maxRailCourses, _setup.courses.size()); ++i) {
        const EducationCourse &course = _setup.courses[i];
        _railIds.append(course.id);
        const QColor colour = education_ui::courseColour(course.colorValue);
        auto *body = new QWidget;
        auto *column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(6);
        auto *head = new QHBoxLayout;
        head->setSpacing(10);
        head->addWidget(new EducationIconTile(u"book_rounded"_s, colour, 38, 0.16, 12));
        AppText *title = text(course.title, TypeRole::titleSmall, true);
        title->setMaxLines(2);
        head->addWidget(title, 1);
        column->addLayout(head);
        column->addStretch(1);
        const qsizetype open = snapshot.openForCourse(course.id).size();
        column->addWidget(
            text(open == 0 ? u"کاری باز نیست"_s : education_ui::number(open) + u" کار باز"_s, TypeRole::labelLarge));
        AppText *activity =
            text(courseActivityLine(_setup, snapshot, course.id, now), TypeRole::bodySmall, false, true);
        activity->setMaxLines(2);
        column->addWidget(activity);
        // Stays empty when the page has no such action, so the card is not given a handler that
        // would throw when called. Otherwise it holds copies of the action and the id, because
        // course refers into _setup, which the next setUp() replaces.
        std::function<void()> openCourse;
        if (_actions.openCourse)
            openCourse = [action = _actions.openCourse, id = course.id] { action(id); };
        auto *card = new EducationGlassCard(body, QMargins(14, 14, 14, 14), false, std::move(openCourse),
                                            u"درس "_s + course.title);
        card->setFixedSize(230, 154);
        row->addWidget(card);
    }
    // Takes up the spare width when there are few cards, which keeps them together at the leading
    // edge.
    row->addStretch(1);
    return scroll;
}

// Builds the scope switch, the entry list and the agenda button. Only the list lives in the kept
// stack; the card around it is new with each rebuild.
QWidget *EducationHomePage::timeline(const DateTime &now, const EducationTaskSnapshot &snapshot)
{
    const QList<TimelineEntry> entries = timelineEntries(_setup, now, snapshot.tasks, _scope);
    _timelineTitles.clear();
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *head = new QHBoxLayout;
    head->addWidget(text(u"برنامه من"_s, TypeRole::titleMedium, true), 1);
    auto *scope =
        new AppSegmentedControl({{u"today"_s, u"امروز"_s, std::nullopt}, {u"week"_s, u"۷ روز"_s, std::nullopt}},
                                _scope == TimelineScope::today ? u"today"_s : u"week"_s, [this](const QString &id) {
                                    if (id.isEmpty())
                                        return;
                                    const TimelineScope next =
                                        id == u"week"_s ? TimelineScope::week : TimelineScope::today;
                                    // Changing the scope rebuilds the page and replaces this very
                                    // control, so the call is queued until the control has
                                    // finished its own callback. With the page as context object,
                                    // Qt drops the queued call if the page is destroyed first.
                                    QMetaObject::invokeMethod(
                                        this, [this, next] { setTimelineScope(next); }, Qt::QueuedConnection);
                                });
    scope->setObjectName(u"educationTimelineScope"_s);
    head->addWidget(scope);
    column->addLayout(head);
    // The rows or the scope's empty text; another scope, or rows after none, cross-fade.
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(10);
    if (entries.isEmpty()) {
        rows->addWidget(
            text(_scope == TimelineScope::today
                     ? u"برای امروز چیزی زمان‌بندی نشده؛ فضای روزت بازه."_s
                     : u"برای چند روز پیش رو برنامه شلوغی نداری."_s,
                 TypeRole::bodyMedium, false, true));
    }
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const TimelineEntry &entry = entries[i];
        // An entry without a task must carry an agenda item, as the item is read here without a
        // check.
        const QString title = entry.task ? entry.task->title() : entry.item->title;
        _timelineTitles.append(title);
        // The entry is captured by value, since the list it comes from is local to this method and
        // gone before any tap.
        auto *row = tapArea([this, entry] { spawnReported(openEntry(entry)); });
        row->setMinimumHeight(62);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        auto *time = new QWidget;
        time->setFixedWidth(66);
        auto *times = new QVBoxLayout(time);
        times->setContentsMargins(0, 0, 0, 0);
        times->setSpacing(0);
        times->addWidget(text(TimeFormatter::formatClock(entry.time), TypeRole::labelLarge, true));
        times->addWidget(
            text(sameDay(entry.time, now) ? u"امروز"_s : DateFormatter::format(entry.time, AppDateFormatStyle::compact),
                 TypeRole::bodySmall, false, true));
        times->addStretch(1);
        line->addWidget(time);
        // The flag marks the last entry, so the marker can be drawn differently where the line of
        // entries ends.
        line->addWidget(timelineMarker(education_ui::courseColour(entry.course.colorValue), i == entries.size() - 1));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(text(title, TypeRole::titleSmall, true));
        texts->addWidget(text(entry.course.title + u" • "_s + entry.kindLabel(), TypeRole::bodySmall, false, true));
        texts->addStretch(1);
        line->addLayout(texts, 1);
        rows->addWidget(row);
    }
    const QString scopeName = _scope == TimelineScope::today ? u"today"_s : u"week"_s;
    // The key combines scope and emptiness. An empty today gives "today" and one with entries
    // gives "timeline:today", so gaining the first entry or losing the last one fades, while going
    // from two rows to three keeps the key and replaces the list at once.
    const QString key = entries.isEmpty() ? scopeName : u"timeline:"_s + scopeName;
    if (!_timelineStack) {
        _timelineStack = new AppCrossFadeStack;
        _timelineStack->setObjectName(u"educationTimelineList"_s);
        _timelineStack->replace(list);
    } else if (key == _timelineKey) {
        _timelineStack->replace(list);
    } else {
        AppCrossFadeStack::Transition fade;
        fade.duration = AppMotionPolicy::effectiveDuration(this, std::chrono::milliseconds(240));
        fade.enterCurve = AppMotionCurves::linear();
        fade.leaveCurve = AppMotionCurves::linear();
        _timelineStack->switchTo(list, fade);
    }
    // Stored only after the comparison above, so that the next rebuild compares against what is on
    // screen now.
    _timelineKey = key;
    column->addWidget(_timelineStack);
    auto *manage = new AppButton(AppButtonVariant::text, u"مدیریت برنامه تحصیل"_s, [this] { openAgenda(); });
    manage->setIconName(u"calendar_month_rounded"_s);
    manage->setFullWidth(false);
    manage->setObjectName(u"educationManageAgenda"_s);
    auto *foot = new QHBoxLayout;
    foot->addWidget(manage);
    foot->addStretch(1);
    column->addLayout(foot);
    auto *card = new EducationGlassCard(body);
    card->setObjectName(u"educationAgendaTimeline"_s);
    return card;
}

// Combines two sources: summary feeds the subtitle, the three figures and the closing sentence,
// while week feeds the session count and the day bars. Each has its own emptiness test, so the
// bars can be missing while the figures are shown.
QWidget *EducationHomePage::weeklyCard(const StudyWeekSnapshot &week, const EducationWeeklySummary &summary)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *head = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(text(u"هفته تحصیلی"_s, TypeRole::titleMedium, true));
    titles->addWidget(text(summary.hasAnyActivity()
                               ? education_ui::number(summary.activeDays) + u" روز فعال • "_s
                                     + formatDuration(summary.academicDuration()) + u" زمان تحصیلی"_s
                               : u"۷ روز اخیر"_s,
                           TypeRole::bodySmall, false, true));
    head->addLayout(titles, 1);
    auto *icon = new AppIconView(u"insights_rounded"_s, 24);
    icon->setColor(calmPrimary(this));
    head->addWidget(icon, 0, Qt::AlignTop);
    column->addLayout(head);
    auto *metrics = new QHBoxLayout;
    metrics->setSpacing(8);
    const auto metric = [this](const QString &value, const QString &label) {
        auto *box = new QWidget;
        auto *lines = new QVBoxLayout(box);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(2);
        lines->addWidget(text(value, TypeRole::titleSmall, true));
        lines->addWidget(text(label, TypeRole::bodySmall, false, true));
        auto *card = new EducationGlassCard(box, QMargins(12, 10, 12, 10));
        card->setRadius(14);
        const AppColorScheme &scheme = schemeOf(this);
        // The highest container colour is optional in the scheme, so the plain surface colour
        // stands in when it is not set.
        card->setBackgroundColor(scheme.surfaceContainerHighest.value_or(scheme.surface));
        card->setBorderColor(QColor(Qt::transparent));
        return card;
    };
    // Equal stretch factors give the three boxes the same share of the width whatever the length
    // of their values.
    metrics->addWidget(metric(formatDuration(summary.studyDuration), u"مطالعه"_s), 1);
    metrics->addWidget(metric(formatDuration(summary.testDuration), u"زمان تست"_s), 1);
    metrics->addWidget(metric(education_ui::number(summary.tests.questions), u"تست"_s), 1);
    column->addLayout(metrics);
    if (week.sessionCount > 0) {
        auto *rhythm = new QHBoxLayout;
        rhythm->addWidget(text(u"ریتم مطالعه"_s, TypeRole::labelLarge, true), 1);
        rhythm->addWidget(
            text(education_ui::number(week.sessionCount) + u" جلسه"_s, TypeRole::labelLarge, false, true));
        column->addLayout(rhythm);
        auto *bars = weekBars(week.days, &_dayBarsShown);
        bars->setObjectName(u"educationStudyDayBars"_s);
        column->addWidget(bars);
    }
    _weeklySentence = weeklySummarySentence(summary, _setup);
    column->addWidget(text(_weeklySentence, TypeRole::bodyMedium, false, true));
    auto *card = new EducationGlassCard(body);
    card->setObjectName(u"educationWeeklyStudyCard"_s);
    return card;
}

// Passes a copy of the step into the coroutine. A refresh during the wait can rebuild the page and
// reassign _step, and the running action must not change with it.
void EducationHomePage::runNextStep()
{
    if (_step)
        spawnReported(runStep(*_step));
}

void EducationHomePage::openAgenda()
{
    spawnReported(openAgendaPage());
}

void EducationHomePage::addEducationTask()
{
    spawnReported(addTask());
}

// Runs the action that fits the kind of step and refreshes afterwards. The step is taken by value
// so that it lives in the coroutine frame across the waits. Each kind relies on its matching field
// being set: task, review and plan are dereferenced without a check, while a missing suggestion
// ends the call.
QCoro::Task<void> EducationHomePage::runStep(EducationNextStep step)
{
    // The page can be destroyed while the coroutine is suspended. The guarded pointer turns null
    // then, and the refresh callback is copied beforehand, so after a wait no member is reached
    // through a dead page.
    QPointer<EducationHomePage> self(this);
    switch (step.kind) {
    case EducationNextStepKind::task: {
        if (!_actions.focusTask)
            co_return;
        auto refresh = _actions.refreshTasks;
        QCoro::Task<void> focus = _actions.focusTask(step.task->id());
        co_await std::move(focus);
        if (self && refresh)
            refresh();
        co_return;
    }
    case EducationNextStepKind::review: {
        const QString topic = step.review->topic.value_or(QString()).trimmed();
        // A review runs for 10 minutes. A missing or blank topic falls back to the review prefix
        // plus the course title, so the session does not start without a name. No refresh follows
        // here, because openFocus() does it.
        QCoro::Task<void> focus = openFocus(step.course, 10, topic.isEmpty() ? u"مرور "_s + step.course.title : topic,
                                            step.review->id, std::nullopt);
        co_await std::move(focus);
        co_return;
    }
    case EducationNextStepKind::plan: {
        QCoro::Task<void> focus =
            openFocus(step.course, step.plan->minutesPerSession, step.plan->title, std::nullopt, step.plan->id);
        co_await std::move(focus);
        co_return;
    }
    case EducationNextStepKind::agenda: {
        if (!_actions.editAgenda)
            co_return;
        auto refresh = _actions.refreshEducation;
        QCoro::Task<void> editor = _actions.editAgenda(step.course, step.agendaItem);
        co_await std::move(editor);
        if (self && refresh)
            refresh();
        co_return;
    }
    case EducationNextStepKind::guidance: {
        if (!_actions.capture || !step.suggestion)
            co_return;
        auto refresh = _actions.refreshEducation;
        QCoro::Task<bool> capturing = _actions.capture(
            step.course, step.suggestion->action == EducationGuidanceAction::test, step.suggestion->chapterId);
        const bool recorded = co_await std::move(capturing);
        // Refreshes only if the capture reports that something was recorded, so a cancelled one
        // leaves the page as it is.
        if (self && recorded && refresh)
            refresh();
        co_return;
    }
    }
}

// Shared by review and plan steps: a review passes a session id and a plan passes a plan id, with
// the other left empty. The parameters are taken by value because the caller's temporaries need
// not last through the wait.
QCoro::Task<void> EducationHomePage::openFocus(EducationCourse course, int minutes, QString topic,
                                               std::optional<QString> reviewOfSessionId,
                                               std::optional<QString> studyPlanId)
{
    if (!_actions.openFocus)
        co_return;
    QPointer<EducationHomePage> self(this);
    FocusSetupArguments arguments;
    arguments.sourceType = QString::fromUtf16(EducationFocusLink::sourceType);
    // Course, topic, plan and review ids are packed into a single source id, so the focus session
    // itself carries the link back to what it was started for.
    arguments.sourceId = EducationFocusLink::encodeSourceId(course.id, topic, studyPlanId, reviewOfSessionId);
    // A review is labelled with the course title alone; otherwise the label joins course and
    // topic, so course "A" with topic "B" gives "A • B".
    arguments.sourceLabel = reviewOfSessionId ? u"مرور • "_s + course.title : course.title + u" • "_s + topic;
    arguments.minutesPerSession = minutes;
    arguments.startImmediately = true;
    auto refresh = _actions.refreshEducation;
    QCoro::Task<void> focus = _actions.openFocus(arguments);
    co_await std::move(focus);
    if (self && refresh)
        refresh();
}

// The agenda item is tested first, so an entry with an item opens the editor and refreshes the
// education data. Otherwise a task must be present; it opens the task details and refreshes the
// tasks instead.
QCoro::Task<void> EducationHomePage::openEntry(TimelineEntry entry)
{
    QPointer<EducationHomePage> self(this);
    if (entry.item) {
        if (!_actions.editAgenda)
            co_return;
        auto refresh = _actions.refreshEducation;
        QCoro::Task<void> editor = _actions.editAgenda(entry.course, entry.item);
        co_await std::move(editor);
        if (self && refresh)
            refresh();
        co_return;
    }
    if (!_actions.openTaskDetails)
        co_return;
    auto refresh = _actions.refreshTasks;
    QCoro::Task<void> details = _actions.openTaskDetails(entry.task->id());
    co_await std::move(details);
    if (self && refresh)
        refresh();
}

QCoro::Task<void> EducationHomePage::openAgendaPage()
{
    if (!_actions.openAgenda)
        co_return;
    QPointer<EducationHomePage> self(this);
    auto refresh = _actions.refreshEducation;
    QCoro::Task<void> agenda = _actions.openAgenda();
    co_await std::move(agenda);
    if (self && refresh)
        refresh();
}

// Gives the course a quick action applies to, or nullopt if there is none. With no courses it
// shows noCourse for four seconds; with exactly one it returns that course without asking, unless
// alwaysAsk is set.
QCoro::Task<std::optional<EducationCourse>> EducationHomePage::pickCourse(QString noCourse, bool alwaysAsk)
{
    if (_setup.courses.isEmpty()) {
        // Clears feedback already on display, so that the new message does not have to share the
        // screen with or wait for an earlier one.
        AppFeedback::dismiss();
        AppFeedbackMessenger::of(this).showSnackBar({.text = noCourse, .duration = std::chrono::milliseconds(4000)});
        co_return std::nullopt;
    }
    if (_setup.courses.size() == 1 && !alwaysAsk)
        co_return _setup.courses.front();
    // Copied so that the builder does not depend on the page's setup, which may be replaced while
    // the sheet is open. After the wait below no member is used, so this coroutine does not need a
    // guarded pointer of its own.
    const QList<EducationCourse> courses = _setup.courses;
    // Named before the await (a temporary with members inside it is destroyed twice by g++ 12).
    std::function<QWidget *()> builder = [courses] { return new EducationCoursePickerSheet(courses); };
    QCoro::Task<std::optional<EducationCourse>> sheet =
        BottomSheetContainer::show<EducationCourse>(this, u"این کار برای کدام درس است؟"_s, std::move(builder));
    co_return co_await std::move(sheet);
}

// Serves both the study and the test tile. With a single course the capture opens directly, since
// pickCourse() is told not to insist on asking. The refresh follows whatever the capture returns.
QCoro::Task<void> EducationHomePage::captureFromHome(bool test)
{
    QPointer<EducationHomePage> self(this);
    QCoro::Task<std::optional<EducationCourse>> picking =
        pickCourse(u"اول یک درس بساز تا فعالیت به همان درس وصل شود."_s, false);
    const std::optional<EducationCourse> chosen = co_await std::move(picking);
    // The page has to be tested first: _actions is a member, and the short circuit keeps it from
    // being read after the page was destroyed while the sheet was open.
    if (!self || !chosen || !_actions.capture)
        co_return;
    auto refresh = _actions.refreshEducation;
    QCoro::Task<bool> capturing = _actions.capture(*chosen, test, std::nullopt);
    co_await std::move(capturing);
    if (self && refresh)
        refresh();
}

// Unlike a capture, this asks for the course even if there is only one, so the sheet opens
// whenever at least one course exists.
QCoro::Task<void> EducationHomePage::addTask()
{
    QPointer<EducationHomePage> self(this);
    QCoro::Task<std::optional<EducationCourse>> picking =
        pickCourse(u"اول یک درس بساز تا کار به همان درس وصل شود."_s, true);
    const std::optional<EducationCourse> chosen = co_await std::move(picking);
    if (!self || !chosen || !_actions.createTask)
        co_return;
    // The new task is tied to the course through tags derived from the course id, handed to the
    // editor together with the title. Going through a set drops repeated tags.
    const QStringList tags = EducationTaskLink::tagsForCourse(chosen->id);
    const TaskEditorPrefill prefill =
        TaskEditorPrefill::forCourse(chosen->title, QSet<QString>(tags.begin(), tags.end()));
    // Creating a task changes the task list and not the education data, so it is the task refresh
    // that follows.
    auto refresh = _actions.refreshTasks;
    QCoro::Task<void> editor = _actions.createTask(prefill);
    co_await std::move(editor);
    if (self && refresh)
        refresh();
}

} // namespace vevuvi
