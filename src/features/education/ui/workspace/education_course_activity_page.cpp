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
#include "core/design_system/states/app_linear_progress.h"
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

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace education_activity {

QList<Entry> activities(QList<EducationStudySession> studies, QList<EducationTestSession> tests)
{
    // Sorted by their start as (start, place) pairs: the entries themselves are large to move.
    const qsizetype count = studies.size() + tests.size();
    std::vector<std::pair<qint64, qsizetype>> order;
    order.reserve(size_t(count));
    for (qsizetype i = 0; i < studies.size(); ++i)
        order.emplace_back(std::as_const(studies)[i].startedAt.microsecondsSinceEpoch(), i);
    for (qsizetype i = 0; i < tests.size(); ++i)
        order.emplace_back(std::as_const(tests)[i].startedAt.microsecondsSinceEpoch(), studies.size() + i);
    std::stable_sort(order.begin(), order.end(), [](const auto &a, const auto &b) { return b.first < a.first; });
    QList<Entry> entries;
    entries.reserve(count);
    for (const auto &[start, at] : order) {
        if (at < studies.size())
            entries.append(Entry{std::move(studies[at]), std::nullopt});
        else
            entries.append(Entry{std::nullopt, std::move(tests[at - studies.size()])});
    }
    return entries;
}

int chapterProgress(const EducationChapter &chapter)
{
    return chapter.manualProgressPercent.value_or(EducationChapterEditor::stageDefault(chapter.stage));
}

QString chapterStageLabel(const EducationChapter &chapter, const EducationSetup &setup)
{
    const bool worked =
        !setup.studySessionsForChapter(chapter.id).isEmpty() || !setup.testSessionsForChapter(chapter.id).isEmpty();
    if (chapter.stage == EducationChapterStage::notStarted && worked)
        return EducationChapterEditor::stageLabel(EducationChapterStage::studying);
    return EducationChapterEditor::stageLabel(chapter.stage);
}

QString testPercentText(const EducationTestAggregate &aggregate)
{
    if (aggregate.questions <= 0)
        return u"—"_s;
    return education_ui::oneDecimal(aggregate.netCorrect / double(aggregate.questions) * 100.0) + u"٪"_s;
}

QString studyTypeLabel(EducationStudyActivityType type)
{
    switch (type) {
    case EducationStudyActivityType::study:
        return u"مطالعه"_s;
    case EducationStudyActivityType::review:
        return u"مرور"_s;
    case EducationStudyActivityType::practice:
        return u"تمرین"_s;
    case EducationStudyActivityType::classSession:
        return u"کلاس"_s;
    }
    return {};
}

QString durationText(qint64 seconds)
{
    return education_ui::compactDuration(seconds);
}

QString entryTitle(const Entry &entry)
{
    if (entry.test)
        return entry.test->note && !entry.test->note->trimmed().isEmpty() ? *entry.test->note : u"تست"_s;
    return entry.study->topic && !entry.study->topic->trimmed().isEmpty() ? *entry.study->topic : u"مطالعه"_s;
}

QString entrySummary(const Entry &entry, const EducationSetup &setup)
{
    QString summary;
    if (entry.test) {
        summary = education_ui::number(entry.test->totalQuestions) + u" تست · "_s
                  + education_ui::oneDecimal(EducationTestScores::scorePercent(*entry.test)) + u"٪"_s;
        if (entry.test->durationSeconds)
            summary += u" · "_s + durationText(*entry.test->durationSeconds);
    } else {
        summary = studyTypeLabel(entry.study->activityType) + u" · "_s + durationText(entry.study->actualSeconds);
    }
    if (const std::optional<QString> chapterId = entry.chapterId())
        if (const std::optional<EducationChapter> chapter = setup.chapterById(*chapterId))
            summary += u" · "_s + chapter->title;
    return summary;
}

std::optional<QString> effectiveChapter(const EducationSetup &setup, const QString &courseId,
                                        const std::optional<QString> &chapter)
{
    if (!chapter || *chapter == noChapter)
        return chapter;
    const std::optional<EducationChapter> found = setup.chapterById(*chapter);
    return found && found->courseId == courseId ? chapter : std::nullopt;
}

QList<Entry> historyEntries(const EducationSetup &setup, const QString &courseId, HistoryFilter filter,
                            HistoryRange range, const std::optional<QString> &chapter, const DateTime &now)
{
    const std::optional<QString> selected = effectiveChapter(setup, courseId, chapter);
    std::optional<DateTime> cutOff;
    if (range == HistoryRange::week)
        cutOff = now.toLocal().subtract(std::chrono::seconds(604800));
    else if (range == HistoryRange::month)
        cutOff = now.toLocal().subtract(std::chrono::seconds(2592000));
    QList<Entry> kept = activities(setup.studySessionsForCourse(courseId), setup.testSessionsForCourse(courseId));
    kept.removeIf([&](const Entry &entry) {
        if ((filter == HistoryFilter::study && !entry.study) || (filter == HistoryFilter::test && !entry.test))
            return true;
        if (cutOff && entry.startedAt().toLocal().isBefore(*cutOff))
            return true;
        return selected && (*selected == noChapter ? entry.chapterId().has_value() : entry.chapterId() != *selected);
    });
    return kept;
}

} // namespace education_activity

namespace {

using education_activity::Entry;

// A filter chip that measures its label once: the flow row asks every chip's size at each width
// it tries, and shaping the label again each time costs most of the history's first picture.
class MeasuredChip final : public AppSelectionChip {
public:
    using AppSelectionChip::AppSelectionChip;

    QSize sizeHint() const override
    {
        const QFont font = AppTextStyles::labelLarge(this).toFont();
        const bool mark = isSelected() || iconName().has_value();
        if (!_size.isValid() || _mark != mark || _label != text() || _font != font) {
            _size = AppSelectionChip::sizeHint();
            _mark = mark;
            _label = text();
            _font = font;
        }
        return _size;
    }

private:
    mutable QSize _size;
    mutable bool _mark = false;
    mutable QString _label;
    mutable QFont _font;
};

// The history's row of filter chips, remembering its height at the widths the layouts ask; the
// chips are made anew with each rebuild, so the heights only change when Qt says so.
class FilterChipRow final : public EducationFlowRow {
public:
    using EducationFlowRow::EducationFlowRow;

    int heightForWidth(int width) const override
    {
        for (const auto &[w, h] : _heights)
            if (w == width)
                return h;
        const int height = EducationFlowRow::heightForWidth(width);
        if (_heights.size() >= 8)
            _heights.removeFirst();
        _heights.append({width, height});
        return height;
    }

protected:
    bool event(QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::LayoutRequest:
        case QEvent::ChildAdded:
        case QEvent::ChildRemoved:
        case QEvent::Show:
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::LayoutDirectionChange:
            _heights.clear();
            break;
        default:
            break;
        }
        return EducationFlowRow::event(event);
    }

private:
    mutable QList<std::pair<int, int>> _heights;
};

QWidget *backButton(QWidget *page, std::function<void()> onBack, bool tooltip = true)
{
    return new AppIconButton(
        AppDirectionalIcon::resolve(page, AppDirectionalIconKind::back, AppDirectionalIconStyle::chevron),
        tooltip ? u"بازگشت"_s : QString(), std::move(onBack));
}

QWidget *metric(const QString &label, const QString &value)
{
    auto *tile = new QWidget;
    auto *column = new QVBoxLayout(tile);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(education_ui::text(value, TypeRole::titleSmall, true));
    column->addWidget(education_ui::text(label, TypeRole::bodySmall, false, true));
    return new EducationGlassCard(tile, QMargins(8, 12, 8, 12));
}

QHBoxLayout *metricsRow(const QStringList &labels, const QStringList &values)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    for (int i = 0; i < labels.size(); ++i)
        row->addWidget(metric(labels[i], values[i]), 1);
    return row;
}

AppLinearProgress *bar(int percent, int thickness)
{
    auto *progress = new AppLinearProgress(thickness);
    progress->setProgress(std::clamp(percent / 100.0, 0.0, 1.0));
    return progress;
}

// Opens a recorded study or test in its editor; the machine reloads after a change.
QCoro::Task<void> editEntry(QPointer<QWidget> page, std::shared_ptr<EducationBloc> education,
                            EducationSessionEditorServices services, QList<EducationChapter> chapters, Entry entry)
{
    if (!page || (entry.study && !services.updateStudy) || (entry.test && !services.updateTest))
        co_return;
    QCoro::Task<bool> editing = entry.study
                                    ? showEducationStudySessionEditor(page.data(), chapters, *entry.study, services)
                                    : showEducationTestSessionEditor(page.data(), chapters, *entry.test, services);
    const bool changed = co_await std::move(editing);
    if (page && changed && !education->isClosed())
        education->add(EducationRefreshRequested{});
}

QWidget *activityRow(const Entry &entry, const EducationSetup &setup);

// The row, tappable when it can be edited.
QWidget *activityTile(QWidget *page, const std::shared_ptr<EducationBloc> &education,
                      const EducationActivityServices &services, const Entry &entry, const EducationSetup &setup)
{
    QWidget *row = activityRow(entry, setup);
    if ((entry.study && !services.sessions.updateStudy) || (entry.test && !services.sessions.updateTest))
        return row;
    const QList<EducationChapter> chapters =
        setup.chaptersForCourse(entry.study ? entry.study->courseId : entry.test->courseId);
    AppTactileSurface::Options options;
    options.semanticLabel = education_activity::entryTitle(entry);
    options.onTap = [page = QPointer<QWidget>(page), education, s = services.sessions, chapters, entry] {
        spawnReported(editEntry(page, education, s, chapters, entry));
    };
    return new AppTactileSurface(row, std::move(options));
}

// One study or test: its icon, title, summary over its date and time, and a chevron.
QWidget *activityRow(const Entry &entry, const EducationSetup &setup)
{
    auto *row = new QWidget;
    row->setObjectName(u"education-activity-tile"_s);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->setSpacing(12);
    layout->addWidget(new AppIconView(entry.test ? u"checklist_rounded"_s : u"menu_book_rounded"_s, 19));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(education_ui::text(education_activity::entryTitle(entry), TypeRole::bodyLarge, true));
    const DateTime at = entry.startedAt().toLocal();
    texts->addWidget(
        education_ui::text(education_activity::entrySummary(entry, setup), TypeRole::bodySmall, false, true));
    texts->addWidget(education_ui::text(DateFormatter::format(at, AppDateFormatStyle::compact) + u"، "_s
                                            + TimeFormatter::formatClock(at),
                                        TypeRole::bodySmall, false, true));
    layout->addLayout(texts, 1);
    layout->addWidget(new AppDirectionalIcon(AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron, 18));
    return row;
}

// A history row drawn as one widget: the icon, the title over the summary and the date, and the
// chevron, laid out as the activity row's icon, text column and chevron are. Each text is shaped
// once for its natural width and wrapped only when the row is narrower than that.
class HistoryRow final : public QWidget {
public:
    static constexpr int iconSize = 19;
    static constexpr int chevronSize = 18;
    static constexpr int gap = 12;
    static constexpr int padding = 6;
    static constexpr int lineGap = 2;

    HistoryRow(QString icon, const QString &title, const QString &summary, const QString &when)
        : _icon(std::move(icon)), _texts{Piece{title}, Piece{summary}, Piece{when}}
    {
        setObjectName(u"education-activity-tile"_s);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        setAccessibleName(title);
        setAccessibleDescription(summary + u"، "_s + when);
        connect(AppTheme::notifier(), &AppTheme::themeChanged, this, [this] {
            forget();
            updateGeometry();
            update();
        });
    }

    bool hasHeightForWidth() const override { return true; }

    int heightForWidth(int width) const override
    {
        const double textWidth = std::max(0, width - iconSize - chevronSize - 2 * gap);
        int height = 2 * padding;
        for (int i = 0; i < 3; ++i)
            height += pieceHeight(i, textWidth) + (i ? lineGap : 0);
        return std::max(height, 2 * padding + iconSize);
    }

    QSize sizeHint() const override
    {
        double natural = 0;
        for (int i = 0; i < 3; ++i)
            natural = std::max(natural, std::ceil(naturalWidth(i)));
        const int width = int(natural) + iconSize + chevronSize + 2 * gap;
        return {width, heightForWidth(width)};
    }

    QSize minimumSizeHint() const override { return {iconSize + chevronSize + 2 * gap, 2 * padding + iconSize}; }

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::FontChange) {
            forget();
            updateGeometry();
        }
        QWidget::changeEvent(event);
    }

    void paintEvent(QPaintEvent *) override
    {
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const int w = width();
        const int textWidth = std::max(0, w - iconSize - chevronSize - 2 * gap);
        const int textX = rtl ? chevronSize + gap : iconSize + gap;
        QPainter painter(this);
        const AppThemeData &theme = AppTheme::of(this);
        const int inner = height() - 2 * padding;
        AppIcons::paint(painter, QRectF(rtl ? w - iconSize : 0, padding + (inner - iconSize) / 2, iconSize, iconSize),
                        _icon, theme.colorScheme.onSurface);
        AppIcons::paint(
            painter, QRectF(rtl ? 0 : w - chevronSize, padding + (inner - chevronSize) / 2, chevronSize, chevronSize),
            AppDirectionalIcon::resolve(this, AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron),
            theme.colorScheme.onSurface);
        double top = padding;
        for (int i = 0; i < 3; ++i) {
            if (i)
                top += lineGap;
            Piece &piece = styled(i);
            QTextLayout &layout = laidOut(i, textWidth);
            painter.setPen(piece.color);
            double lineTop = top;
            for (int l = 0; l < layout.lineCount(); ++l) {
                QTextLine line = layout.lineAt(l);
                const double leading = piece.step - (line.ascent() + line.descent());
                line.setPosition(QPointF(0, lineTop + leading / 2));
                lineTop += piece.step;
            }
            layout.draw(&painter, QPointF(textX, 0));
            top += pieceHeight(i, textWidth);
        }
    }

private:
    struct Piece {
        QString text;
        bool styledOnce = false;
        QFont font;
        QColor color;
        double step = 0;
        double natural = -1;
        std::unique_ptr<QTextLayout> layout;
        int laidWidth = -1;
        // Line counts at the widths asked that wrap.
        QList<std::pair<int, int>> wrapped;
    };

    void forget()
    {
        for (Piece &piece : _texts) {
            piece.styledOnce = false;
            piece.natural = -1;
            piece.layout.reset();
            piece.laidWidth = -1;
            piece.wrapped.clear();
        }
    }

    Piece &styled(int i) const
    {
        Piece &piece = _texts[i];
        if (!piece.styledOnce) {
            const AppThemeData &theme = AppTheme::of(this);
            AppTextStyle style;
            if (i == 0) {
                style = AppTextStyles::role(theme, TypeRole::bodyLarge);
                style.weight = 700;
            } else {
                style = AppTextStyles::muted(theme, AppTextStyles::role(theme, TypeRole::bodySmall));
            }
            piece.font = style.toFont();
            piece.color = style.color.value_or(palette().color(QPalette::WindowText));
            piece.step = style.lineHeightPixels();
            piece.styledOnce = true;
        }
        return piece;
    }

    QTextOption option(bool wrap) const
    {
        QTextOption option;
        option.setTextDirection(layoutDirection());
        option.setAlignment(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeading));
        option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        return option;
    }

    double naturalWidth(int i) const
    {
        Piece &piece = styled(i);
        if (piece.natural < 0) {
            QTextLayout layout(piece.text, piece.font);
            layout.setTextOption(option(false));
            layout.beginLayout();
            const QTextLine line = layout.createLine();
            layout.endLayout();
            piece.natural = line.isValid() ? line.naturalTextWidth() : 0;
        }
        return piece.natural;
    }

    int lineCount(int i, double width) const
    {
        Piece &piece = styled(i);
        if (naturalWidth(i) <= width)
            return 1;
        const int key = int(std::lround(width));
        for (const auto &[w, count] : piece.wrapped)
            if (w == key)
                return count;
        QTextLayout layout(piece.text, piece.font);
        layout.setTextOption(option(true));
        layout.beginLayout();
        int count = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            ++count;
        }
        layout.endLayout();
        if (piece.wrapped.size() >= 6)
            piece.wrapped.removeFirst();
        piece.wrapped.append({key, count});
        return count;
    }

    int pieceHeight(int i, double width) const
    {
        return int(std::ceil(std::max(1, lineCount(i, width)) * styled(i).step));
    }

    QTextLayout &laidOut(int i, int width) const
    {
        Piece &piece = styled(i);
        if (!piece.layout || piece.laidWidth != width) {
            piece.layout = std::make_unique<QTextLayout>(piece.text, piece.font);
            piece.layout->setTextOption(option(naturalWidth(i) > width));
            piece.layout->beginLayout();
            for (QTextLine line = piece.layout->createLine(); line.isValid(); line = piece.layout->createLine())
                line.setLineWidth(width);
            piece.layout->endLayout();
            piece.laidWidth = width;
        }
        return *piece.layout;
    }

    QString _icon;
    mutable Piece _texts[3];
};

// The history's row, tappable when it can be edited.
QWidget *historyTile(QWidget *page, const std::shared_ptr<EducationBloc> &education,
                     const EducationActivityServices &services, const Entry &entry, const EducationSetup &setup)
{
    const DateTime at = entry.startedAt().toLocal();
    QWidget *row = new HistoryRow(entry.test ? u"checklist_rounded"_s : u"menu_book_rounded"_s,
                                  education_activity::entryTitle(entry), education_activity::entrySummary(entry, setup),
                                  DateFormatter::format(at, AppDateFormatStyle::compact) + u"، "_s
                                      + TimeFormatter::formatClock(at));
    if ((entry.study && !services.sessions.updateStudy) || (entry.test && !services.sessions.updateTest))
        return row;
    const QList<EducationChapter> chapters =
        setup.chaptersForCourse(entry.study ? entry.study->courseId : entry.test->courseId);
    AppTactileSurface::Options options;
    options.semanticLabel = education_activity::entryTitle(entry);
    options.onTap = [page = QPointer<QWidget>(page), education, s = services.sessions, chapters, entry] {
        spawnReported(editEntry(page, education, s, chapters, entry));
    };
    return new AppTactileSurface(row, std::move(options));
}

QWidget *notFound(QWidget *page, const QString &icon, const QString &title, std::function<void()> onBack, bool tooltip)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    auto *top = new QHBoxLayout;
    top->addWidget(backButton(page, std::move(onBack), tooltip));
    top->addStretch(1);
    column->addLayout(top);
    column->addStretch(1);
    auto *empty = new EducationEmptyState(icon, title, u"ممکن است قبلاً حذف شده باشد."_s);
    empty->setMaximumWidth(520);
    column->addWidget(empty, 0, Qt::AlignHCenter);
    column->addStretch(2);
    return body;
}

void popPage(QWidget *page)
{
    if (AppNavigatorHandle *navigator = AppNavigatorHandle::of(page); navigator && navigator->canPop())
        navigator->pop();
}

void replaceBody(QVBoxLayout *layout, QWidget *&body, QWidget *fresh)
{
    if (body) {
        layout->removeWidget(body);
        body->hide();
        body->deleteLater();
    }
    body = fresh;
    layout->addWidget(fresh);
}

void showMessage(const QString &text)
{
    AppFeedback::dismiss();
    AppFeedback::show(text);
}

} // namespace

QCoro::Task<std::optional<QString>> askEducationChapterName(QWidget *context, QString hint)
{
    OverlayHost *host = OverlayHost::of(context);
    if (!host)
        co_return std::nullopt;
    auto *field = new AppTextField;
    field->setObjectName(u"education-chapter-name"_s);
    field->setLabel(u"نام فصل"_s);
    if (!hint.isEmpty())
        field->setHint(hint);
    auto *cancel = new AppTextButton(u"انصراف"_s);
    auto *add = new PrimaryButton(u"افزودن"_s);
    add->setObjectName(u"education-chapter-add"_s);
    auto *dialog = new AppDialog(u"فصل جدید"_s, u"menu_book_rounded"_s, field, {cancel, add});
    cancel->setAction([dialog] {
        if (OverlaySurface *surface = OverlaySurface::of(dialog))
            surface->close({});
    });
    auto submit = [dialog, field] {
        if (OverlaySurface *surface = OverlaySurface::of(dialog))
            surface->close(std::any(field->text()));
    };
    add->setAction(submit);
    field->setOnSubmitted([submit](const QString &) { submit(); });
    OverlaySurfaceOptions options;
    options.barrierLabel = u"بستن"_s;
    options.placement = [](const QRect &area, QWidget *panel) {
        return dialog_detail::centredPlacement(area, panel, AppDialog::maxWidth, area.height(), AppDialog::windowInset);
    };
    QCoro::Task<std::any> opened = host->open(dialog, std::move(options));
    QPointer<AppTextField> focus(field);
    QMetaObject::invokeMethod(
        field,
        [focus] {
            if (focus)
                focus->lineEdit()->setFocus();
        },
        Qt::QueuedConnection);
    const std::any result = co_await std::move(opened);
    if (const QString *name = std::any_cast<QString>(&result))
        co_return *name;
    co_return std::nullopt;
}

EducationCourseActivityPage::EducationCourseActivityPage(std::shared_ptr<EducationBloc> education, QString courseId,
                                                         EducationActivityServices services, QWidget *parent)
    : QWidget(parent), _education(std::move(education)), _courseId(std::move(courseId)), _services(std::move(services))
{
    setObjectName(u"education-course-activity"_s);
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);
    connect(_education.get(), &StateMachineBase::changed, this, &EducationCourseActivityPage::rebuild);
    rebuild();
}

void EducationCourseActivityPage::setTab(Tab tab)
{
    if (_tab == tab)
        return;
    _tab = tab;
    rebuild();
}

void EducationCourseActivityPage::setAnalysisRange(EducationAnalyticsRange range)
{
    if (_range == range)
        return;
    _range = range;
    rebuild();
}

void EducationCourseActivityPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        rebuild();
}

void EducationCourseActivityPage::closePage()
{
    popPage(this);
}

void EducationCourseActivityPage::refreshEducation()
{
    if (!_education->isClosed())
        _education->add(EducationRefreshRequested{});
}

void EducationCourseActivityPage::rebuild()
{
    const EducationSetup &setup = _education->state().setup;
    const std::optional<EducationCourse> course = setup.courseById(_courseId);
    _notFound = !course;
    _metrics.clear();
    _recentIds.clear();
    _chapterIds.clear();
    _previewAction.clear();
    if (!course) {
        replaceBody(_layout, _body,
                    notFound(
                        this, u"book_rounded"_s, u"این درس پیدا نشد"_s, [this] { closePage(); }, true));
        return;
    }
    auto *frame = new EducationContentFrame(EducationDestination::courses, {});
    frame->setObjectName(u"education-course-workspace-scroll"_s);
    frame->setShowsCompactNavigation(false);
    frame->setWindowWidth(AppBreakpoints::windowWidth(this));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 32);
    column->setSpacing(14);
    column->addWidget(buildHeader(*course));
    auto idOf = [](Tab tab) {
        return tab == Tab::chapters ? u"chapters"_s : tab == Tab::analysis ? u"analysis"_s : u"overview"_s;
    };
    auto *selector = new AppSegmentedControl(
        {AppSegment{u"overview"_s, u"نمای کلی"_s, std::nullopt},
         AppSegment{u"chapters"_s, u"فصل‌ها"_s, std::nullopt},
         AppSegment{u"analysis"_s, u"تحلیل"_s, std::nullopt}},
        idOf(_tab), [this](const QString &id) {
            // Rebuilt after the press has ended: the control goes with the
            // old body.
            const Tab tab = id == u"chapters"_s ? Tab::chapters : id == u"analysis"_s ? Tab::analysis : Tab::overview;
            QMetaObject::invokeMethod(
                this, [this, tab] { setTab(tab); }, Qt::QueuedConnection);
        });
    selector->setObjectName(u"education-workspace-tabs"_s);
    column->addWidget(selector);
    if (_tab == Tab::overview)
        column->addWidget(buildOverview(*course, setup));
    else if (_tab == Tab::chapters)
        column->addWidget(buildChapters(*course, setup));
    else
        column->addWidget(new EducationCourseAnalysis(
            *course, setup, _range,
            [this](EducationAnalyticsRange range) {
                QMetaObject::invokeMethod(
                    this, [this, range] { setAnalysisRange(range); }, Qt::QueuedConnection);
            },
            (_services.clock ? _services.clock : SystemClockService::shared())->now()));
    column->addStretch(1);
    frame->setContent(content);
    replaceBody(_layout, _body, new EducationAmbientBackground(frame));
}

QWidget *EducationCourseActivityPage::buildHeader(const EducationCourse &course)
{
    const QColor colour = education_ui::courseColour(course.colorValue);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(backButton(this, [this] { closePage(); }));
    auto *accent = new QWidget;
    accent->setFixedSize(11, 36);
    accent->setStyleSheet(u"background:%1;border-radius:5px;"_s.arg(colour.name()));
    row->addWidget(accent);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(education_ui::text(course.title, TypeRole::titleLarge, true));
    texts->addWidget(education_ui::text(u"مطالعه، تست و پیشرفت این درس"_s, TypeRole::bodySmall, false, true));
    row->addLayout(texts, 1);
    column->addLayout(row);
    if (_services.captureStudy || _services.captureTest) {
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(8);
        if (_services.captureStudy) {
            auto *study = new PrimaryButton(u"مطالعه"_s, [this] { spawnReported(capture(false)); });
            study->setIconName(u"menu_book_rounded"_s);
            buttons->addWidget(study, 1);
        }
        if (_services.captureTest) {
            auto *test = new SecondaryButton(u"تست"_s, [this] { spawnReported(capture(true)); });
            test->setIconName(u"checklist_rounded"_s);
            buttons->addWidget(test, 1);
        }
        column->addLayout(buttons);
    }
    return new EducationGlassCard(body, QMargins(18, 18, 18, 18), true);
}

QWidget *EducationCourseActivityPage::buildOverview(const EducationCourse &course, const EducationSetup &setup)
{
    const QList<EducationStudySession> studies = setup.studySessionsForCourse(course.id);
    const QList<EducationTestSession> tests = setup.testSessionsForCourse(course.id);
    const EducationTestAggregate aggregate = EducationActivityStats::tests(tests);
    const qint64 studySeconds =
        std::chrono::duration_cast<std::chrono::seconds>(EducationActivityStats::studyDuration(studies)).count();
    _metrics = {education_activity::durationText(studySeconds), education_ui::number(aggregate.questions),
                education_activity::testPercentText(aggregate)};

    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    // The course as a whole.
    {
        auto *body = new QWidget;
        auto *card = new QVBoxLayout(body);
        card->setContentsMargins(0, 0, 0, 0);
        card->setSpacing(8);
        const int percent = setup.chapterProgressForCourse(course.id);
        auto *head = new QHBoxLayout;
        head->addWidget(education_ui::text(u"تصویر کلی درس"_s, TypeRole::titleMedium, true), 1);
        head->addWidget(education_ui::text(education_ui::number(percent) + u"٪"_s, TypeRole::titleSmall, true));
        card->addLayout(head);
        card->addWidget(bar(percent, 8));
        card->addSpacing(6);
        card->addLayout(metricsRow({u"مطالعه"_s, u"تست"_s, u"درصد آزمونی"_s}, _metrics));
        column->addWidget(new EducationGlassCard(body, QMargins(18, 18, 18, 18)));
    }
    // The first chapters.
    {
        const QList<EducationChapter> chapters = setup.chaptersForCourse(course.id);
        auto *body = new QWidget;
        auto *card = new QVBoxLayout(body);
        card->setContentsMargins(0, 0, 0, 0);
        card->setSpacing(8);
        auto *head = new QHBoxLayout;
        head->addWidget(education_ui::text(u"فصل‌ها"_s, TypeRole::titleMedium, true), 1);
        _previewAction = chapters.isEmpty() ? u"افزودن"_s : u"مدیریت"_s;
        auto *manage = new AppTextButton(_previewAction, [this] {
            QMetaObject::invokeMethod(
                this, [this] { setTab(Tab::chapters); }, Qt::QueuedConnection);
        });
        manage->setObjectName(u"education-chapter-preview-action"_s);
        head->addWidget(manage);
        card->addLayout(head);
        if (chapters.isEmpty()) {
            card->addWidget(education_ui::text(
                u"فصل‌ها کمک می‌کنند بفهمی برای هر بخش دقیقاً چقدر مطالعه و تست داشته‌ای."_s,
                TypeRole::bodyMedium, false, true));
        }
        for (qsizetype i = 0; i < std::min<qsizetype>(4, chapters.size()); ++i) {
            const int percent = education_activity::chapterProgress(chapters[i]);
            auto *row = new QHBoxLayout;
            row->setSpacing(12);
            AppText *title = education_ui::text(chapters[i].title, TypeRole::bodyMedium);
            title->setMaxLines(1);
            row->addWidget(title, 1);
            AppLinearProgress *progress = bar(percent, 7);
            progress->setFixedWidth(100);
            row->addWidget(progress);
            AppText *value = education_ui::text(education_ui::number(percent) + u"٪"_s, TypeRole::labelLarge);
            value->setFixedWidth(38);
            value->setAlignment(Qt::AlignTrailing);
            row->addWidget(value);
            card->addLayout(row);
        }
        column->addWidget(new EducationGlassCard(body, QMargins(18, 18, 18, 18)));
    }
    // The latest five activities.
    {
        auto *body = new QWidget;
        auto *card = new QVBoxLayout(body);
        card->setContentsMargins(0, 0, 0, 0);
        card->setSpacing(4);
        auto *head = new QHBoxLayout;
        head->addWidget(education_ui::text(u"فعالیت‌های اخیر"_s, TypeRole::titleMedium, true), 1);
        auto *all = new AppTextButton(u"همه"_s, [this] { spawnReported(openHistory()); });
        all->setObjectName(u"education-activity-history"_s);
        head->addWidget(all);
        card->addLayout(head);
        const QList<Entry> entries = education_activity::activities(studies, tests);
        if (entries.isEmpty()) {
            card->addSpacing(16);
            card->addWidget(education_ui::text(u"هنوز مطالعه یا تستی ثبت نشده."_s, TypeRole::bodyMedium, false, true));
            card->addSpacing(16);
        }
        for (qsizetype i = 0; i < std::min<qsizetype>(5, entries.size()); ++i) {
            _recentIds.append(entries[i].id());
            card->addWidget(activityTile(this, _education, _services, entries[i], setup));
        }
        column->addWidget(new EducationGlassCard(body, QMargins(18, 18, 18, 18)));
    }
    return holder;
}

QWidget *EducationCourseActivityPage::buildChapters(const EducationCourse &course, const EducationSetup &setup)
{
    const QList<EducationChapter> chapters = setup.chaptersForCourse(course.id);
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *head = new QHBoxLayout;
    head->addWidget(education_ui::text(u"فصل‌های "_s + course.title, TypeRole::titleMedium, true), 1);
    auto *add = new SecondaryButton(u"فصل"_s, [this] { spawnReported(createChapter()); });
    add->setObjectName(u"education-chapter-create"_s);
    add->setIconName(u"add_rounded"_s);
    head->addWidget(add);
    column->addLayout(head);
    if (chapters.isEmpty()) {
        auto *body = new QWidget;
        auto *card = new QVBoxLayout(body);
        card->setContentsMargins(0, 0, 0, 0);
        card->setSpacing(8);
        card->addWidget(new AppIconView(u"menu_book_rounded"_s, 38), 0, Qt::AlignHCenter);
        AppText *title = education_ui::text(u"هنوز فصلی ثبت نشده."_s, TypeRole::bodyLarge, true);
        title->setAlignment(Qt::AlignHCenter);
        card->addWidget(title);
        AppText *line = education_ui::text(
            u"فصل‌ها باعث می‌شوند مطالعه، تست و پیشرفت هر بخش جدا دیده شود."_s,
            TypeRole::bodyMedium, false, true);
        line->setAlignment(Qt::AlignHCenter);
        card->addWidget(line);
        auto *first = new SecondaryButton(u"اولین فصل"_s, [this] { spawnReported(createChapter()); });
        first->setIconName(u"add_rounded"_s);
        card->addWidget(first, 0, Qt::AlignHCenter);
        column->addWidget(new EducationGlassCard(body, QMargins(18, 18, 18, 18)));
        return holder;
    }
    for (const EducationChapter &chapter : chapters) {
        _chapterIds.append(chapter.id);
        const int percent = education_activity::chapterProgress(chapter);
        auto *body = new QWidget;
        auto *card = new QVBoxLayout(body);
        card->setContentsMargins(0, 0, 0, 0);
        card->setSpacing(10);
        auto *row = new QHBoxLayout;
        auto *texts = new QVBoxLayout;
        texts->setSpacing(3);
        texts->addWidget(education_ui::text(chapter.title, TypeRole::titleMedium, true));
        texts->addWidget(education_ui::text(education_activity::chapterStageLabel(chapter, setup), TypeRole::bodySmall,
                                            false, true));
        row->addLayout(texts, 1);
        auto *more = new AppIconButton(u"more_vert_rounded"_s, u"ویرایش فصل"_s,
                                       [this, chapter] { spawnReported(editChapter(chapter)); });
        row->addWidget(more);
        row->addWidget(
            new AppDirectionalIcon(AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron, 18));
        card->addLayout(row);
        card->addWidget(bar(percent, 7));
        auto *foot = new QHBoxLayout;
        foot->addWidget(education_ui::text(education_ui::number(percent) + u"٪ پیشرفت"_s, TypeRole::bodyMedium, true),
                        1);
        const qint64 seconds = std::chrono::duration_cast<std::chrono::seconds>(
                                   EducationActivityStats::studyDuration(setup.studySessionsForChapter(chapter.id)))
                                   .count();
        foot->addWidget(education_ui::text(
            education_activity::durationText(seconds) + u" مطالعه · "_s
                + education_ui::number(
                    EducationActivityStats::tests(setup.testSessionsForChapter(chapter.id)).questions)
                + u" تست"_s,
            TypeRole::bodySmall, false, true));
        card->addLayout(foot);
        auto *glass = new EducationGlassCard(
            body, QMargins(16, 16, 16, 16), false, [this, id = chapter.id] { spawnReported(openChapter(id)); },
            chapter.title);
        glass->setObjectName(u"education-chapter-card"_s);
        column->addWidget(glass);
    }
    return holder;
}

QCoro::Task<> EducationCourseActivityPage::createChapter()
{
    if (_busy)
        co_return;
    _busy = true;
    QPointer<EducationCourseActivityPage> self(this);
    QCoro::Task<std::optional<QString>> asking = askEducationChapterName(this);
    const std::optional<QString> name = co_await std::move(asking);
    if (!self)
        co_return;
    self->_busy = false;
    if (!name || name->trimmed().isEmpty())
        co_return;
    QCoro::Task<> adding = self->addChapter(*name);
    co_await std::move(adding);
}

QCoro::Task<> EducationCourseActivityPage::addChapter(QString title)
{
    if (!_services.chapters.create || title.trimmed().isEmpty())
        co_return;
    QPointer<EducationCourseActivityPage> self(this);
    QString failure;
    try {
        QCoro::Task<EducationChapter> creating =
            _services.chapters.create->call(CreateEducationChapterInput{_courseId, title});
        co_await std::move(creating);
    } catch (const AppException &e) {
        failure = e.message().isEmpty() ? u"افزودن فصل انجام نشد."_s : e.message();
    } catch (...) {
        failure = u"افزودن فصل انجام نشد."_s;
    }
    if (!self)
        co_return;
    if (failure.isEmpty()) {
        self->refreshEducation();
        co_return;
    }
    self->_message = failure;
    showMessage(failure);
}

QCoro::Task<> EducationCourseActivityPage::editChapter(EducationChapter chapter)
{
    if (_busy)
        co_return;
    _busy = true;
    QPointer<EducationCourseActivityPage> self(this);
    QCoro::Task<bool> editing = showEducationChapterEditor(this, std::move(chapter), _services.chapters);
    const bool changed = co_await std::move(editing);
    if (!self)
        co_return;
    self->_busy = false;
    if (changed)
        self->refreshEducation();
}

QCoro::Task<> EducationCourseActivityPage::openChapter(QString chapterId)
{
    if (_busy)
        co_return;
    _busy = true;
    QPointer<EducationCourseActivityPage> self(this);
    QCoro::Task<void> opening =
        openEducationChapterDetails(this, _education, _courseId, std::move(chapterId), _services);
    co_await std::move(opening);
    if (self)
        self->_busy = false;
}

QCoro::Task<> EducationCourseActivityPage::openHistory()
{
    if (_busy)
        co_return;
    _busy = true;
    QPointer<EducationCourseActivityPage> self(this);
    QCoro::Task<void> opening = openEducationCourseHistory(this, _education, _courseId, _services);
    co_await std::move(opening);
    if (self)
        self->_busy = false;
}

QCoro::Task<> EducationCourseActivityPage::capture(bool test)
{
    const std::optional<EducationCourse> course = _education->state().setup.courseById(_courseId);
    auto run = test ? _services.captureTest : _services.captureStudy;
    if (!course || !run || _busy)
        co_return;
    _busy = true;
    QPointer<EducationCourseActivityPage> self(this);
    QCoro::Task<bool> running = run(this, *course, std::nullopt);
    const bool recorded = co_await std::move(running);
    if (!self)
        co_return;
    self->_busy = false;
    if (recorded)
        self->refreshEducation();
}

EducationChapterDetailsPage::EducationChapterDetailsPage(std::shared_ptr<EducationBloc> education, QString courseId,
                                                         QString chapterId, EducationActivityServices services,
                                                         QWidget *parent)
    : QWidget(parent),
      _education(std::move(education)),
      _courseId(std::move(courseId)),
      _chapterId(std::move(chapterId)),
      _services(std::move(services))
{
    setObjectName(u"education-chapter-details"_s);
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);
    connect(_education.get(), &StateMachineBase::changed, this, &EducationChapterDetailsPage::rebuild);
    rebuild();
}

void EducationChapterDetailsPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        rebuild();
}

void EducationChapterDetailsPage::closePage()
{
    popPage(this);
}

void EducationChapterDetailsPage::rebuild()
{
    const EducationSetup &setup = _education->state().setup;
    const std::optional<EducationCourse> course = setup.courseById(_courseId);
    const std::optional<EducationChapter> chapter = setup.chapterById(_chapterId);
    _notFound = !course || !chapter;
    _metrics.clear();
    _entryIds.clear();
    if (_notFound) {
        replaceBody(_layout, _body,
                    notFound(
                        this, u"menu_book_rounded"_s, u"این فصل پیدا نشد"_s, [this] { closePage(); }, false));
        return;
    }
    const QList<EducationStudySession> studies = setup.studySessionsForChapter(_chapterId);
    const QList<EducationTestSession> tests = setup.testSessionsForChapter(_chapterId);
    const EducationTestAggregate aggregate = EducationActivityStats::tests(tests);
    const qint64 seconds =
        std::chrono::duration_cast<std::chrono::seconds>(EducationActivityStats::studyDuration(studies)).count();
    _metrics = {education_activity::durationText(seconds), education_ui::number(aggregate.questions),
                education_activity::testPercentText(aggregate)};
    const int percent = education_activity::chapterProgress(*chapter);

    auto *frame = new EducationContentFrame(EducationDestination::courses, {});
    frame->setShowsCompactNavigation(false);
    frame->setWindowWidth(AppBreakpoints::windowWidth(this));
    auto *content = new QWidget;
    content->setMaximumWidth(840);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 30);
    column->setSpacing(12);
    {
        auto *body = new QWidget;
        auto *card = new QVBoxLayout(body);
        card->setContentsMargins(0, 0, 0, 0);
        card->setSpacing(8);
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(backButton(this, [this] { closePage(); }));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(education_ui::text(chapter->title, TypeRole::titleLarge, true));
        texts->addWidget(education_ui::text(course->title, TypeRole::bodySmall, false, true));
        row->addLayout(texts, 1);
        row->addWidget(new AppIconButton(u"edit_rounded"_s, u"ویرایش فصل"_s, [this] { spawnReported(edit()); }));
        card->addLayout(row);
        auto *stage = new QHBoxLayout;
        stage->addWidget(
            education_ui::text(education_activity::chapterStageLabel(*chapter, setup), TypeRole::bodyMedium, true), 1);
        stage->addWidget(education_ui::text(education_ui::number(percent) + u"٪"_s, TypeRole::bodyMedium, true));
        card->addLayout(stage);
        card->addWidget(bar(percent, 8));
        if (_services.captureStudy || _services.captureTest) {
            auto *buttons = new QHBoxLayout;
            buttons->setSpacing(8);
            if (_services.captureStudy) {
                auto *study = new PrimaryButton(u"مطالعه"_s, [this] { spawnReported(capture(false)); });
                study->setIconName(u"menu_book_rounded"_s);
                buttons->addWidget(study, 1);
            }
            if (_services.captureTest) {
                auto *test = new SecondaryButton(u"تست"_s, [this] { spawnReported(capture(true)); });
                test->setIconName(u"checklist_rounded"_s);
                buttons->addWidget(test, 1);
            }
            card->addSpacing(6);
            card->addLayout(buttons);
        }
        column->addWidget(new EducationGlassCard(body, QMargins(18, 18, 18, 18), true));
    }
    {
        auto *body = new QWidget;
        auto *card = new QVBoxLayout(body);
        card->setContentsMargins(0, 0, 0, 0);
        card->addLayout(metricsRow({u"مطالعه"_s, u"تست"_s, u"درصد"_s}, _metrics));
        column->addWidget(new EducationGlassCard(body, QMargins(18, 18, 18, 18)));
    }
    {
        auto *body = new QWidget;
        auto *card = new QVBoxLayout(body);
        card->setContentsMargins(0, 0, 0, 0);
        card->setSpacing(6);
        card->addWidget(education_ui::text(u"کاری که برای این فصل انجام دادی"_s, TypeRole::titleMedium, true));
        const QList<Entry> entries = education_activity::activities(studies, tests);
        if (entries.isEmpty()) {
            card->addSpacing(18);
            card->addWidget(
                education_ui::text(u"هنوز فعالیتی برای این فصل ثبت نشده."_s, TypeRole::bodyMedium, false, true));
            card->addSpacing(18);
        }
        for (const Entry &entry : entries) {
            _entryIds.append(entry.id());
            card->addWidget(activityTile(this, _education, _services, entry, setup));
        }
        column->addWidget(new EducationGlassCard(body, QMargins(18, 18, 18, 18)));
    }
    column->addStretch(1);
    frame->setContent(content);
    replaceBody(_layout, _body, new EducationAmbientBackground(frame));
}

QCoro::Task<> EducationChapterDetailsPage::edit()
{
    const std::optional<EducationChapter> chapter = _education->state().setup.chapterById(_chapterId);
    if (!chapter || _busy)
        co_return;
    _busy = true;
    QPointer<EducationChapterDetailsPage> self(this);
    QCoro::Task<bool> editing = showEducationChapterEditor(this, *chapter, _services.chapters);
    const bool changed = co_await std::move(editing);
    if (!self)
        co_return;
    self->_busy = false;
    if (changed && !self->_education->isClosed())
        self->_education->add(EducationRefreshRequested{});
}

QCoro::Task<> EducationChapterDetailsPage::capture(bool test)
{
    const std::optional<EducationCourse> course = _education->state().setup.courseById(_courseId);
    auto run = test ? _services.captureTest : _services.captureStudy;
    if (!course || !run || _busy)
        co_return;
    _busy = true;
    QPointer<EducationChapterDetailsPage> self(this);
    QCoro::Task<bool> running = run(this, *course, _chapterId);
    const bool recorded = co_await std::move(running);
    if (!self)
        co_return;
    self->_busy = false;
    if (recorded && !self->_education->isClosed())
        self->_education->add(EducationRefreshRequested{});
}

EducationCourseHistoryPage::EducationCourseHistoryPage(std::shared_ptr<EducationBloc> education, QString courseId,
                                                       EducationActivityServices services, QWidget *parent)
    : QWidget(parent), _education(std::move(education)), _courseId(std::move(courseId)), _services(std::move(services))
{
    setObjectName(u"education-course-history"_s);
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);
    connect(_education.get(), &StateMachineBase::changed, this, &EducationCourseHistoryPage::rebuild);
    rebuild();
}

void EducationCourseHistoryPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        rebuild();
}

void EducationCourseHistoryPage::closePage()
{
    popPage(this);
}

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

void EducationCourseHistoryPage::setChapter(std::optional<QString> chapter)
{
    _chapter = std::move(chapter);
    rebuild();
}

void EducationCourseHistoryPage::buildMore()
{
    if (!_rows)
        return;
    const int end = std::min<int>(_built + rowsPerStep, int(_entries.size()));
    for (; _built < end; ++_built)
        _rows->addWidget(historyTile(this, _education, _services, _entries[_built], _setup));
}

void EducationCourseHistoryPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fillView();
}

// Rows until they reach the margin below the page's height: what the head above the list leaves
// of the height, counted at a built row's height. A tall window that never scrolls is filled.
void EducationCourseHistoryPage::fillView()
{
    if (!_rows || !_listCard || _built == 0 || _built >= _entries.size())
        return;
    int above = 0;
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
    const int rowHeight =
        std::max(1, (first && first->widget() ? first->widget()->sizeHint().height() : 64) + _rows->spacing());
    const int seen = std::max(0, height() - above) + rowMargin;
    const int end = std::min<int>((seen + rowHeight - 1) / rowHeight, int(_entries.size()));
    for (; _built < end; ++_built)
        _rows->addWidget(historyTile(this, _education, _services, _entries[_built], _setup));
}

void EducationCourseHistoryPage::rebuild()
{
    using namespace education_activity;
    _setup = _education->state().setup;
    const std::optional<EducationCourse> course = _setup.courseById(_courseId);
    _notFound = !course;
    _entryIds.clear();
    _summary.clear();
    _entries.clear();
    _built = 0;
    _rows = nullptr;
    _listCard = nullptr;
    _scroll = nullptr;
    if (!course) {
        replaceBody(_layout, _body,
                    notFound(
                        this, u"history_rounded"_s, u"این درس پیدا نشد"_s, [this] { closePage(); }, true));
        return;
    }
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
    replaceBody(_layout, _body, new EducationAmbientBackground(frame));
    auto *content = new QWidget;
    content->setMaximumWidth(840);
    frame->setContent(content);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 30);
    column->setSpacing(10);
    auto *head = new QHBoxLayout;
    head->setSpacing(4);
    head->addWidget(backButton(this, [this] { closePage(); }));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(education_ui::text(u"تاریخچه "_s + course->title, TypeRole::titleLarge, true));
    texts->addWidget(education_ui::text(u"مطالعه و تست‌های ثبت‌شده"_s, TypeRole::bodySmall));
    head->addLayout(texts, 1);
    column->addLayout(head);
    column->addSpacing(2);

    auto chips = [this, content](QList<std::pair<QString, bool>> items, std::function<void(int)> choose) {
        auto *row = new FilterChipRow(8, content);
        for (int i = 0; i < items.size(); ++i) {
            auto *chip = new MeasuredChip(items[i].first, items[i].second, [this, choose, i](bool) {
                QMetaObject::invokeMethod(
                    this, [choose, i] { choose(i); }, Qt::QueuedConnection);
            });
            row->addWidget(chip);
        }
        return row;
    };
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
        const std::optional<QString> selected = effectiveChapter(_setup, _courseId, _chapter);
        QList<std::pair<QString, bool>> items{{u"همه فصل‌ها"_s, !selected},
                                              {u"کل درس / بدون فصل"_s, selected == noChapter}};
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
        for (const Entry &e : _entries) {
            if (e.study) {
                studySeconds += e.study->actualSeconds;
            } else {
                testSeconds += e.test->durationSeconds.value_or(0);
                EducationActivityStats::add(aggregate, *e.test);
            }
        }
        _summary = {durationText(studySeconds), durationText(testSeconds), education_ui::number(aggregate.questions),
                    testPercentText(aggregate)};
        auto *body = new QWidget;
        auto *card = new QVBoxLayout(body);
        card->setContentsMargins(0, 0, 0, 0);
        card->setSpacing(9);
        card->addWidget(education_ui::text(education_ui::number(_entries.size()) + u" فعالیت در این فیلتر"_s,
                                           TypeRole::labelLarge, true));
        card->addLayout(metricsRow({u"مطالعه"_s, u"زمان تست"_s}, {_summary[0], _summary[1]}));
        card->addLayout(metricsRow({u"تعداد تست"_s, u"درصد آزمونی"_s}, {_summary[2], _summary[3]}));
        column->addWidget(new EducationGlassCard(body, QMargins(18, 18, 18, 18)));
        auto *list = new QWidget;
        _rows = new QVBoxLayout(list);
        _rows->setContentsMargins(0, 0, 0, 0);
        _rows->setSpacing(2);
        _listCard = new EducationGlassCard(list, QMargins(18, 12, 18, 12));
        column->addWidget(_listCard);
        buildMore();
    } else {
        column->addWidget(new EducationEmptyState(u"history_rounded"_s, u"چیزی با این فیلتر پیدا نشد"_s,
                                                  u"فیلتر را تغییر بده یا یک مطالعه/تست جدید ثبت کن."_s));
    }
    column->addStretch(1);
    // More rows as the end of the list comes near.
    QPointer<EducationCourseHistoryPage> self(this);
    connect(frame->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, frame](int value) {
        if (value >= frame->verticalScrollBar()->maximum() - 600 && _built < _entries.size())
            buildMore();
    });
    // A page without its size yet is filled by its first resize, with its widgets polished.
    if (testAttribute(Qt::WA_Resized) || isVisible())
        fillView();
}

namespace {

QCoro::Task<void> pushActivityRoute(QWidget *context, QString name, AppPageRoute::PlainBuilder builder)
{
    AppNavigatorHandle *navigator = context ? AppNavigatorHandle::of(context) : nullptr;
    if (!navigator)
        co_return;
    auto route =
        std::make_unique<AppPageRoute>(std::move(builder), AppPageRouteOptions{.settings = AppRouteSettings{name, {}}});
    QCoro::Task<std::any> pushing = navigator->push(std::move(route));
    co_await std::move(pushing);
}

} // namespace

QCoro::Task<void> openEducationCourseActivity(QWidget *context, std::shared_ptr<EducationBloc> education,
                                              QString courseId, EducationActivityServices services)
{
    if (!education)
        co_return;
    const QString name = u"/life/education/courses/"_s + courseId + u"/activity"_s;
    AppPageRoute::PlainBuilder builder = [education, courseId, services] {
        return static_cast<QWidget *>(new EducationCourseActivityPage(education, courseId, services));
    };
    QCoro::Task<void> pushing = pushActivityRoute(context, name, std::move(builder));
    co_await std::move(pushing);
}

QCoro::Task<void> openEducationCourseHistory(QWidget *context, std::shared_ptr<EducationBloc> education,
                                             QString courseId, EducationActivityServices services)
{
    if (!education)
        co_return;
    const QString name = u"/life/education/courses/"_s + courseId + u"/history"_s;
    AppPageRoute::PlainBuilder builder = [education, courseId, services] {
        return static_cast<QWidget *>(new EducationCourseHistoryPage(education, courseId, services));
    };
    QCoro::Task<void> pushing = pushActivityRoute(context, name, std::move(builder));
    co_await std::move(pushing);
}

QCoro::Task<void> openEducationChapterDetails(QWidget *context, std::shared_ptr<EducationBloc> education,
                                              QString courseId, QString chapterId, EducationActivityServices services)
{
    if (!education)
        co_return;
    const QString name = u"/life/education/courses/"_s + courseId + u"/chapters/"_s + chapterId;
    AppPageRoute::PlainBuilder builder = [education, courseId, chapterId, services] {
        return static_cast<QWidget *>(new EducationChapterDetailsPage(education, courseId, chapterId, services));
    };
    QCoro::Task<void> pushing = pushActivityRoute(context, name, std::move(builder));
    co_await std::move(pushing);
}

} // namespace vevuvi
