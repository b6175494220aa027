/*
 * Builds the widgets that course activity pages put together: metric cards, rows for recorded
 * studies and tests, a not-found body, and helpers for going back, swapping a page's body and
 * showing a message. A row comes as a column of text labels or as a single self-painted widget,
 * and both are wrapped in a tappable surface when the services can update that kind of entry. A
 * tap starts a coroutine that opens the matching editor and, after a change, asks the bloc to
 * refresh. Nothing here keeps page state; the painted row holds only cached text measurements,
 * which must be dropped when theme, font or direction changes.
 */
#include "features/education/ui/workspace/education_course_activity_rows.h"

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
#include "core/design_system/navigation/app_back_button.h"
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

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace education_activity_rows {

using education_activity::Entry;

namespace {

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

// Opens a recorded study or test in its editor; the machine reloads after a change.
QCoro::Task<void> editEntry(QPointer<QWidget> page, std::shared_ptr<EducationBloc> education,
                            EducationSessionEditorServices services, QList<EducationChapter> chapters, Entry entry)
{
    // The page can be gone before the coroutine starts. The update callback is tested for the
    // entry's own kind, so a study still opens when only tests lack one.
    if (!page || (entry.study && !services.updateStudy) || (entry.test && !services.updateTest))
        co_return;
    // An entry without a study is taken to hold a test. The chapters, entry and services are
    // by-value parameters, so they live in this coroutine's frame until the editor finishes.
    QCoro::Task<bool> editing = entry.study
                                    ? showEducationStudySessionEditor(page.data(), chapters, *entry.study, services)
                                    : showEducationTestSessionEditor(page.data(), chapters, *entry.test, services);
    const bool changed = co_await std::move(editing);
    // The page is tested again because it may have been destroyed while the editor was open, and a
    // closed bloc gets no event.
    if (page && changed && !education->isClosed())
        education->add(EducationRefreshRequested{});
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
    // Date and clock text are both made from this one local value, so they cannot disagree about
    // the day.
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
    // The fixed parts take 19 + 18 + 2 × 12 = 61 pixels of the width; the rest is for text.
    // Measuring and painting both use these constants, so they stay in step.
    static constexpr int iconSize = 19;
    static constexpr int chevronSize = 18;
    static constexpr int gap = 12;
    static constexpr int padding = 6;
    static constexpr int lineGap = 2;

    HistoryRow(QString icon, const QString &title, const QString &summary, const QString &when)
        : _icon(std::move(icon)), _texts{Piece{title}, Piece{summary}, Piece{when}}
    {
        setObjectName(u"education-activity-tile"_s);
        // Lets a press on the row reach the tactile surface that historyTile wraps round it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        setAccessibleName(title);
        setAccessibleDescription(summary + u"، "_s + when);
        // Fonts, colours and line heights are cached from the theme, so they are dropped before
        // the new size is asked for and the row repainted. With `this` as context the connection
        // ends with the row.
        connect(AppTheme::notifier(), &AppTheme::themeChanged, this, [this] {
            forget();
            updateGeometry();
            update();
        });
    }

    bool hasHeightForWidth() const override { return true; }

    // Adds up the three texts' heights and the gaps between them. At width 300 the text gets 239;
    // single lines of 24, 20 and 20 give 12 + 24 + 22 + 22 = 80. The result never falls below 31,
    // the icon with its padding.
    int heightForWidth(int width) const override
    {
        const double textWidth = std::max(0, width - iconSize - chevronSize - 2 * gap);
        int height = 2 * padding;
        for (int i = 0; i < 3; ++i)
            height += pieceHeight(i, textWidth) + (i ? lineGap : 0);
        return std::max(height, 2 * padding + iconSize);
    }

    // Wide enough for the longest text on one line. Each natural width is rounded up before the
    // cast to int, because cutting off a fraction would leave the text too narrow and make it
    // wrap.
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
        // The direction is part of the cached layouts' text options and the font can alter their
        // measurements, so both changes discard the cache and ask for a new size.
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
        // Right to left, the chevron is on the left and text starts at 18 + 12 = 30; left to
        // right, it follows the icon at 19 + 12 = 31.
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
                // The style's line height can differ from the font's own; half the difference goes
                // above the line. With a step of 24 and ascent plus descent of 18, the line moves
                // down by 3.
                const double leading = piece.step - (line.ascent() + line.descent());
                line.setPosition(QPointF(0, lineTop + leading / 2));
                lineTop += piece.step;
            }
            // The lines already carry their vertical position from the loop above, so only the
            // horizontal offset is passed here.
            layout.draw(&painter, QPointF(textX, 0));
            // Advances by the same rounded height that heightForWidth adds up, so the painted
            // texts fill exactly the height the layout was given.
            top += pieceHeight(i, textWidth);
        }
    }

private:
    // One text with everything derived from it. A negative natural or laid width means not
    // measured yet, and `styledOnce` guards the font, colour and step.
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

    // Clears all derived values together, since the measurements and the layout depend on the font
    // set by styled(). The text itself stays.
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

    // Resolves the style on first use after a forget(), so measuring and painting can both start
    // here in either order. Index 0 is the bold title; the other two are muted small text.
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
        // Turns the leading side into an actual one: left for left-to-right, right for
        // right-to-left.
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

    // Text that fits is answered from its natural width without a wrapping pass. Otherwise the
    // lines are counted once for a width and remembered, as layouts tend to ask for the same few
    // widths repeatedly.
    int lineCount(int i, double width) const
    {
        Piece &piece = styled(i);
        if (naturalWidth(i) <= width)
            return 1;
        // Callers pass whole pixel widths, some of them as doubles, so rounding gives an exact
        // key.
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
        // Keeps at most six widths by dropping the one added first, so resizing cannot grow the
        // list without limit.
        if (piece.wrapped.size() >= 6)
            piece.wrapped.removeFirst();
        piece.wrapped.append({key, count});
        return count;
    }

    int pieceHeight(int i, double width) const
    {
        // A text always takes at least one line. Rounding comes after the multiplication: two
        // lines of 19.5 take 39, one takes 20.
        return int(std::ceil(std::max(1, lineCount(i, width)) * styled(i).step));
    }

    // Keeps one layout, for the last width painted, so a repaint at that width only positions its
    // lines again. Wrapping is chosen by the same comparison as in lineCount, which keeps the
    // painted lines in agreement with the measured height.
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
    // Title, summary and date in that order; the index decides the style. Mutable because the
    // const size queries fill the caches.
    mutable Piece _texts[3];
};

} // namespace

QWidget *backButton(std::function<void()> onBack, bool tooltip)
{
    return new AppBackButton(std::move(onBack), tooltip ? u"بازگشت"_s : QString());
}

// Pairs labels and values by index, so `values` must be at least as long as `labels`. Equal
// stretch gives the cards equal shares of the width.
QHBoxLayout *metricsRow(const QStringList &labels, const QStringList &values)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    for (int i = 0; i < labels.size(); ++i)
        row->addWidget(metric(labels[i], values[i]), 1);
    return row;
}

// The row, tappable when it can be edited.
QWidget *activityTile(QWidget *page, const std::shared_ptr<EducationBloc> &education,
                      const EducationActivityServices &services, const Entry &entry, const EducationSetup &setup)
{
    QWidget *row = activityRow(entry, setup);
    // Without an update callback for this kind the bare row is returned, with no tap handling.
    if ((entry.study && !services.sessions.updateStudy) || (entry.test && !services.sessions.updateTest))
        return row;
    const QList<EducationChapter> chapters =
        setup.chaptersForCourse(entry.study ? entry.study->courseId : entry.test->courseId);
    AppTactileSurface::Options options;
    options.semanticLabel = education_activity::entryTitle(entry);
    // The closure outlives this call, so it holds copies of the chapters and entry rather than
    // references into the setup. The page is held weakly, and editEntry checks it.
    options.onTap = [page = QPointer<QWidget>(page), education, s = services.sessions, chapters, entry] {
        spawnReported(editEntry(page, education, s, chapters, entry));
    };
    return new AppTactileSurface(row, std::move(options));
}

// The history's row, tappable when it can be edited.
QWidget *historyTile(QWidget *page, const std::shared_ptr<EducationBloc> &education,
                     const EducationActivityServices &services, const Entry &entry, const EducationSetup &setup)
{
    const DateTime at = entry.startedAt().toLocal();
    // Uses the self-painted row in place of separate labels and layouts, so a long history needs
    // fewer widgets per entry.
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

QWidget *notFound(const QString &icon, const QString &title, std::function<void()> onBack, bool tooltip)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    auto *top = new QHBoxLayout;
    top->addWidget(backButton(std::move(onBack), tooltip));
    top->addStretch(1);
    column->addLayout(top);
    // Spare height is split one part above and two below: of 300 spare pixels, 100 go above the
    // message, leaving it higher than the middle.
    column->addStretch(1);
    auto *empty = new EducationEmptyState(icon, title, u"ممکن است قبلاً حذف شده باشد."_s);
    empty->setMaximumWidth(520);
    column->addWidget(empty, 0, Qt::AlignHCenter);
    column->addStretch(2);
    return body;
}

// Does nothing when the page has no navigator or the navigator has nothing to pop.
void popPage(QWidget *page)
{
    if (AppNavigatorHandle *navigator = AppNavigatorHandle::of(page); navigator && navigator->canPop())
        navigator->pop();
}

// Puts `fresh` in place of the old body and updates the caller's pointer through the reference; a
// null `body` means the first build. The old widget is deleted later because the rebuild may have
// been started by one of its own children, and hidden now so it does not show until then.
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
    // Dismisses what is showing first, so the new message takes its place.
    AppFeedback::dismiss();
    AppFeedback::show(text);
}

} // namespace education_activity_rows

} // namespace vevuvi
