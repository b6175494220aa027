// The course history page: its filter and range chips over the rows it builds as they scroll in.
#include "features/education/ui/workspace/education_course_activity_page.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/time_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_segmented_control.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/errors/app_exception.h"
#include "core/shared/spawn.h"
#include "features/education/domain/usecases/education_course_use_cases.h"
#include "features/education/ui/education_look.h"
#include "features/education/ui/workspace/education_course_analysis.h"

#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_follow.h"
#include "core/shared/clock_service.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTextLayout>
#include <QVBoxLayout>

#include "features/education/ui/workspace/education_course_activity_rows.h"
#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {

using education_activity::Entry;

EducationCourseHistoryPage::EducationCourseHistoryPage(std::shared_ptr<EducationBloc> education, QString courseId,
                                                       EducationActivityServices services, QWidget *parent)
    : QWidget(parent), _education(std::move(education)), _courseId(std::move(courseId)), _services(std::move(services))
{
    // The page holds the bloc by shared pointer and listens to it for as long as the page lives.
    // The signal only tells of later changes, so the first body is built by the direct call at the
    // end, after the layout it is placed in exists.
    setObjectName(u"education-course-history"_s);
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);
    connect(_education.get(), &StateMachineBase::changed, this, &EducationCourseHistoryPage::rebuild);
    rebuild();
}

// A switch between right-to-left and left-to-right builds the whole body again instead of
// mirroring the widgets in place. The base class sees the event first.
void EducationCourseHistoryPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        rebuild();
}

void EducationCourseHistoryPage::closePage()
{
    education_activity_rows::popPage(this);
}

// Choosing a filter starts the list over: rebuild sets _built back to 0, so rows that earlier
// scrolling had added are gone until they are scrolled to again. The range and chapter setters
// behave the same.
void EducationCourseHistoryPage::setFilter(education_activity::HistoryFilter filter)
{
    _filter = filter;
    rebuild();
}

void EducationCourseHistoryPage::setRange(education_activity::HistoryRange range)
{
    _range = range;
    rebuild();
}

// An empty value stands for all chapters, while noChapter is a value of its own for the chip of
// entries without a chapter. The two must not be merged, as each has its own chip.
void EducationCourseHistoryPage::setChapter(std::optional<QString> chapter)
{
    _chapter = std::move(chapter);
    rebuild();
}

// _built is both the number of rows in the list and the index of the next entry to show, so it may
// only grow together with _rows. If the step were 20, 45 entries would arrive as 20, 20 and 5, and
// a further call would add nothing.
void EducationCourseHistoryPage::buildMore()
{
    // There is no list while the course is missing or when no entry passes the filter.
    if (!_rows)
        return;
    const int end = std::min<int>(_built + rowsPerStep, int(_entries.size()));
    for (; _built < end; ++_built)
        _rows->addWidget(education_activity_rows::historyTile(this, _education, _services, _entries[_built], _setup));
}

// A resize can only add rows. A page made smaller keeps the ones it has.
void EducationCourseHistoryPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fillView();
}

// Rows until they reach the margin below the page's height: what the head above the list leaves
// of the height, counted at a built row's height. A tall window that never scrolls is filled.
void EducationCourseHistoryPage::fillView()
{
    // At least one row must exist, since its height is the measure for the others. This is why
    // rebuild calls buildMore before it comes here.
    if (!_rows || !_listCard || _built == 0 || _built >= _entries.size())
        return;
    int above = 0;
    // The space above the list is summed from size hints and not from widget positions, so it can
    // be worked out before the layout has run. The width is capped like the content itself: a page
    // 1200 wide measures at 840, one 400 wide at 400. Labels that wrap need the right width to
    // give the right height.
    if (QLayout *column = _listCard->parentWidget() ? _listCard->parentWidget()->layout() : nullptr) {
        const int width = std::min(_listCard->parentWidget()->maximumWidth(), this->width());
        for (int i = 0; i < column->count(); ++i) {
            QLayoutItem *item = column->itemAt(i);
            if (item->widget() == _listCard)
                break;
            above += (item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height())
                     + column->spacing();
        }
    }
    const QLayoutItem *first = _rows->itemAt(0);
    // The spacing belongs to the height of each row. 64 stands in if the first item has no widget,
    // and the lower bound of 1 keeps the division below from dividing by zero.
    const int rowHeight =
        std::max(1, (first && first->widget() ? first->widget()->sizeHint().height() : 64) + _rows->spacing());
    // If the head alone is taller than the page, the visible part counts as 0 and only the margin
    // is filled.
    const int seen = std::max(0, height() - above) + rowMargin;
    // Rounded up, so a partly visible row counts as a whole one. With 1000 to cover and rows of
    // 66, (1000 + 65) / 66 gives 16. An end below _built is harmless, as the loop then does not
    // run.
    const int end = std::min<int>((seen + rowHeight - 1) / rowHeight, int(_entries.size()));
    for (; _built < end; ++_built)
        _rows->addWidget(education_activity_rows::historyTile(this, _education, _services, _entries[_built], _setup));
}

void EducationCourseHistoryPage::rebuild()
{
    using namespace education_activity;
    _setup = _education->state().setup;
    const std::optional<EducationCourse> course = _setup.courseById(_courseId);
    _notFound = !course;
    // Everything derived from the old state is cleared before the body is replaced. The three
    // pointers lead into the old body, and a resize that comes in meanwhile finds _rows null and
    // returns.
    _entryIds.clear();
    _summary.clear();
    _entries.clear();
    _built = 0;
    _rows = nullptr;
    _listCard = nullptr;
    _scroll = nullptr;
    // This also happens while the page is open: when the course leaves the setup, the bloc's
    // change signal leads here and the list gives way to a message with a way back.
    if (!course) {
        education_activity_rows::replaceBody(
            _layout, _body,
            education_activity_rows::notFound(
                u"history_rounded"_s, u"این درس پیدا نشد"_s, [this] { closePage(); }, true));
        return;
    }
    // Read once for the whole list, so every entry is held against the same moment. The clock from
    // the services is preferred, and the shared system clock serves when none was given.
    const DateTime now = (_services.clock ? _services.clock : SystemClockService::shared())->now();
    _entries = historyEntries(_setup, _courseId, _filter, _range, _chapter, now);
    for (const Entry &e : _entries)
        _entryIds.append(e.id());
    _empty = _entries.isEmpty();

    auto *frame = new EducationContentFrame(EducationDestination::courses, {});
    frame->setObjectName(u"education-course-history-scroll"_s);
    frame->setShowsCompactNavigation(false);
    frame->setWindowWidth(AppBreakpoints::windowWidth(this));
    _scroll = frame;
    // Placed before it is filled: moving a built tree under the page restyles every widget in it.
    education_activity_rows::replaceBody(_layout, _body, new EducationAmbientBackground(frame));
    auto *content = new QWidget;
    content->setMaximumWidth(840);
    frame->setContent(content);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 30);
    column->setSpacing(10);
    auto *head = new QHBoxLayout;
    head->setSpacing(4);
    head->addWidget(education_activity_rows::backButton([this] { closePage(); }));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(education_ui::text(u"تاریخچه "_s + course->title, TypeRole::titleLarge, true));
    texts->addWidget(education_ui::text(u"مطالعه و تست‌های ثبت‌شده"_s, TypeRole::bodySmall));
    head->addLayout(texts, 1);
    column->addLayout(head);
    column->addSpacing(2);

    auto chips = [this, content](QList<std::pair<QString, bool>> items, std::function<void(int)> choose) {
        auto *row = new education_activity_rows::FilterChipRow(8, content);
        for (int i = 0; i < items.size(); ++i) {
            // Choosing a chip ends in rebuild, which replaces the body that holds this very chip.
            // The queued call lets the chip finish its own click handling first, and it is dropped
            // if the page is destroyed before its turn.
            auto *chip =
                new education_activity_rows::MeasuredChip(items[i].first, items[i].second, [this, choose, i](bool) {
                    QMetaObject::invokeMethod(
                        this, [choose, i] { choose(i); }, Qt::QueuedConnection);
                });
            row->addWidget(chip);
        }
        return row;
    };
    // The position of a chip is cast straight to the enum, here and for the range below. The order
    // of the chips must therefore follow the enum values, and a chip added in the middle would
    // shift the ones after it.
    column->addWidget(chips({{u"همه"_s, _filter == HistoryFilter::all},
                             {u"مطالعه"_s, _filter == HistoryFilter::study},
                             {u"تست"_s, _filter == HistoryFilter::test}},
                            [this](int i) { setFilter(HistoryFilter(i)); }));
    column->addWidget(chips({{u"همه زمان‌ها"_s, _range == HistoryRange::all},
                             {u"۷ روز"_s, _range == HistoryRange::week},
                             {u"۳۰ روز"_s, _range == HistoryRange::month}},
                            [this](int i) { setRange(HistoryRange(i)); }));
    const QList<EducationChapter> chapters = _setup.chaptersForCourse(_courseId);
    if (!chapters.isEmpty()) {
        // An empty optional equals no chapter id, so without a chosen chapter only the first chip
        // is on.
        const std::optional<QString> selected = effectiveChapter(_setup, _courseId, _chapter);
        QList<std::pair<QString, bool>> items{{u"همه فصل‌ها"_s, !selected},
                                              {u"کل درس / بدون فصل"_s, selected == noChapter}};
        // Kept in step with items, index by index. With chapters A and B the values are empty,
        // noChapter, A and B, so chip 3 selects B. The list is copied into the callback because
        // the chips outlive this call.
        QList<std::optional<QString>> values{std::nullopt, noChapter};
        for (const EducationChapter &c : chapters) {
            items.append({c.title, selected == c.id});
            values.append(c.id);
        }
        column->addWidget(chips(items, [this, values](int i) { setChapter(values[i]); }));
    }
    if (!_entries.isEmpty()) {
        // Summed over the entries in place: copying a year's sessions into lists costs more than the sums.
        qint64 studySeconds = 0;
        qint64 testSeconds = 0;
        EducationTestAggregate aggregate;
        // An entry without a study session must carry a test, as the other branch reads it
        // unchecked. A test without a duration adds 0 seconds but still goes into the question
        // count and the percentage.
        for (const Entry &e : _entries) {
            if (e.study) {
                studySeconds += e.study->actualSeconds;
            } else {
                testSeconds += e.test->durationSeconds.value_or(0);
                EducationActivityStats::add(aggregate, *e.test);
            }
        }
        // The order matters: the metric rows below pick these texts by index, times first, then
        // questions and percentage.
        _summary = {durationText(studySeconds), durationText(testSeconds), education_ui::number(aggregate.questions),
                    testPercentText(aggregate)};
        auto *body = new QWidget;
        auto *card = new QVBoxLayout(body);
        card->setContentsMargins(0, 0, 0, 0);
        card->setSpacing(9);
        card->addWidget(education_ui::text(education_ui::number(_entries.size()) + u" فعالیت در این فیلتر"_s,
                                           TypeRole::labelLarge, true));
        card->addLayout(education_activity_rows::metricsRow({u"مطالعه"_s, u"زمان تست"_s}, {_summary[0], _summary[1]}));
        card->addLayout(
            education_activity_rows::metricsRow({u"تعداد تست"_s, u"درصد آزمونی"_s}, {_summary[2], _summary[3]}));
        column->addWidget(new EducationGlassCard(body, QMargins(18, 18, 18, 18)));
        auto *list = new QWidget;
        _rows = new QVBoxLayout(list);
        _rows->setContentsMargins(0, 0, 0, 0);
        _rows->setSpacing(2);
        _listCard = new EducationGlassCard(list, QMargins(18, 12, 18, 12));
        // The card has to be in the column before fillView runs, which finds the column through
        // the card's parent and stops counting at the card.
        column->addWidget(_listCard);
        buildMore();
    } else {
        column->addWidget(new EducationEmptyState(u"history_rounded"_s, u"چیزی با این فیلتر پیدا نشد"_s,
                                                  u"فیلتر را تغییر بده یا یک مطالعه/تست جدید ثبت کن."_s));
    }
    // Keeps a short page at the top instead of spreading its parts over the height.
    column->addStretch(1);
    // More rows as the end of the list comes near.
    QPointer<EducationCourseHistoryPage> self(this);
    // With a maximum of 2000, the next step is built from a value of 1400 on. The added rows
    // lengthen the page and so move that point further down. The connection ends with the scroll
    // bar, so a replaced frame no longer calls in.
    connect(frame->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, frame](int value) {
        if (value >= frame->verticalScrollBar()->maximum() - 600 && _built < _entries.size())
            buildMore();
    });
    // A page without its size yet is filled by its first resize, with its widgets polished.
    if (testAttribute(Qt::WA_Resized) || isVisible())
        fillView();
}

} // namespace vevuvi
