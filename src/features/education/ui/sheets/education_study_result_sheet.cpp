/*
 * Asks how well a course is mastered after a study or a review, and hands the answer back as a
 * coroutine result. show() puts the sheet into a dialog on a wide window or a bottom sheet on a
 * narrower one, then waits for the std::any that the surface is closed with. Inside, a tap on a
 * tile goes through choose() to refresh(), which brings the tiles and the submit button in line
 * with _mastery. Submit and skip both end in close(), which passes a typed result to the
 * surrounding surface. A surface that ends without such a result counts as no rating.
 */
#include "features/education/ui/sheets/education_study_result_sheet.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "features/education/ui/education_look.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// One mastery tile: a rounded square with its number, tinted with the course colour when chosen;
// the tint comes and goes over 200 ms (at once under reduced motion).
class MasteryTile final : public QAbstractButton {
public:
    static constexpr std::chrono::milliseconds tintDuration{200};

    MasteryTile(int value, QColor colour, QWidget *parent)
        : QAbstractButton(parent),
          _colour(colour),
          _tint(new AppAnimatedDouble(0, tintDuration, AppMotionCurves::standard(), this))
    {
        // update() has several overloads, so the one without arguments has to be picked by name.
        // It repaints the tile at each step of the tint.
        connect(_tint, &AppAnimatedDouble::valueChanged, this, qOverload<>(&QWidget::update));
        // Follows toggled and not clicked, so a setChecked() from refresh() moves the tint as
        // well. Qt emits toggled when the state really changes, so checking a checked tile again
        // does not restart it.
        connect(this, &QAbstractButton::toggled, this, [this](bool on) { _tint->setTarget(on ? 1 : 0); });
        // Qt ignores setChecked() on a button that is not checkable, so refresh() depends on this.
        setCheckable(true);
        setText(StringX::persianNumber(value));
        setMinimumSize(44, 52);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setCursor(Qt::PointingHandCursor);
        // Reads text(), so it has to come after setText().
        setAccessibleName(u"تسلط "_s + text());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
        // One value drives fill, outline and number together. At 0.5 the fill lies halfway between
        // neutral and chosen, and the outline has half its opacity.
        const double t = tint();
        QColor neutral = scheme.onSurface;
        neutral.setAlphaF(0.06);
        QColor chosen = _colour;
        chosen.setAlphaF(0.18);
        QPainterPath path;
        // The inset leaves room for the outline: a 1.6 wide pen reaches 0.8 beyond the path, which
        // fits inside the 1 pixel margin and is not clipped.
        path.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 14, 14);
        p.fillPath(path, lerpColor(neutral, chosen, t));
        if (t > 0) {
            QColor edge = _colour;
            edge.setAlphaF(t);
            p.setPen(QPen(edge, 1.6));
            p.drawPath(path);
        }
        // A copy is enlarged, so the widget keeps its own font and repeated paints do not multiply
        // the factor.
        QFont f = font();
        f.setPointSizeF(f.pointSizeF() * 1.2);
        f.setBold(true);
        p.setFont(f);
        p.setPen(lerpColor(scheme.onSurface, _colour, t));
        p.drawText(rect(), Qt::AlignCenter, text());
    }

public:
    // 0 neutral, 1 fully tinted.
    double tint() const { return std::clamp(_tint->value(), 0.0, 1.0); }

private:
    QColor _colour;
    AppAnimatedDouble *_tint;
};

} // namespace

// The cast drops the started minute: 119 seconds count as 1 minute, and 59 seconds count as 0. At
// 0 the line leaves the number out rather than report zero minutes.
QString EducationStudyResultSheet::recordedLine(Duration actual, bool review)
{
    const qint64 m = std::chrono::duration_cast<std::chrono::minutes>(actual).count();
    if (review)
        return m > 0 ? education_ui::number(m) + u" دقیقه مرور ثبت شد"_s : u"مرور ثبت شد"_s;
    return m > 0 ? education_ui::number(m) + u" دقیقه مطالعه ثبت شد"_s : u"جلسه مطالعه ثبت شد"_s;
}

EducationStudyResultSheet::EducationStudyResultSheet(Duration actual, EducationCourse course,
                                                     EducationFocusSource source, QWidget *parent)
    : QWidget(parent), _course(std::move(course))
{
    setObjectName(u"education-study-result"_s);
    const QColor colour = education_ui::courseColour(_course.colorValue);
    // A source that names a reviewed session makes this a review, which changes the recorded line
    // and the question but not the result.
    const bool review = source.reviewOfSessionId.has_value();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new EducationIconTile(u"check_rounded"_s, colour, 44, 0.16, 14), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    // The emoji shows as a box where the system has no emoji font.
    texts->addWidget(education_ui::text(u"خسته نباشی 🌱"_s, TypeRole::titleLarge, true));
    AppText *line = education_ui::text(recordedLine(actual, review), TypeRole::bodyMedium, false, true);
    line->setObjectName(u"education-study-result-line"_s);
    texts->addWidget(line);
    header->addLayout(texts, 1);
    column->addLayout(header);

    auto *panel = new QWidget;
    auto *panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(0, 0, 0, 0);
    panelColumn->setSpacing(2);
    panelColumn->addWidget(education_ui::text(_course.title, TypeRole::bodyLarge, true));
    // A topic of blanks alone is treated like a missing one. The trimming is for this test; the
    // label shows the topic as it was given.
    if (source.topic && !source.topic->trimmed().isEmpty())
        panelColumn->addWidget(education_ui::text(*source.topic, TypeRole::bodySmall, false, true));
    column->addWidget(new EducationGlassCard(panel, QMargins(14, 12, 14, 12)));

    column->addWidget(education_ui::text(review ? u"بعد از این مرور چقدر مسلطی؟"_s
                                                : u"حس می‌کنی چقدر مسلط شدی؟"_s,
                                         TypeRole::titleSmall, true));
    column->addWidget(
        education_ui::text(u"اختیاری است؛ برای مرورهای بعدی کمک می‌کند."_s,
                           TypeRole::bodySmall, false, true));
    auto *tiles = new QHBoxLayout;
    tiles->setSpacing(8);
    // The tile for a value sits at index value - 1. refresh() and tileTint() both rely on this
    // order.
    for (int value = 1; value <= 5; ++value) {
        auto *tile = new MasteryTile(value, colour, this);
        // Qt has already toggled the tile when clicked arrives, so a tap on the chosen tile has
        // just unchecked it. choose() then runs refresh(), which checks it again; a second tap
        // therefore keeps the rating. The haptic belongs to the tap, so choose() called from code
        // stays silent.
        connect(tile, &QAbstractButton::clicked, this, [this, value] {
            AppHaptics::play(AppHapticKind::selection);
            choose(value);
        });
        tiles->addWidget(tile, 1);
        _tiles.append(tile);
    }
    column->addLayout(tiles);
    // Made without an action; refresh() supplies one once a rating exists.
    _submit = new PrimaryButton(u"ثبت نتیجه"_s, {}, this);
    _submit->setObjectName(u"education-study-result-submit"_s);
    column->addWidget(_submit);
    _skip = new AppTextButton(
        u"فعلاً بدون ارزیابی"_s, [this] { close(EducationStudyResult{}); }, this);
    column->addWidget(_skip);
    // Has to come last, since it uses the tiles and _submit. With no rating yet, it leaves submit
    // disabled.
    refresh();
}

double EducationStudyResultSheet::tileTint(int value) const
{
    // Values outside the row, such as 0 or 6, count as neutral. The cast below holds because the
    // constructor puts nothing but MasteryTile objects into _tiles.
    if (value < 1 || value > _tiles.size())
        return 0;
    return static_cast<const MasteryTile *>(_tiles[value - 1])->tint();
}

void EducationStudyResultSheet::choose(int mastery)
{
    // An out of range value leaves the earlier choice in place: choose(0) after choose(3) keeps 3.
    // Once a rating is set, it can be replaced but not taken back.
    if (mastery < 1 || mastery > 5)
        return;
    _mastery = mastery;
    refresh();
}

void EducationStudyResultSheet::refresh()
{
    // An empty optional equals no number, so without a rating all tiles are unchecked. With a
    // rating of 3, the tile at index 2 is the one checked.
    for (int i = 0; i < _tiles.size(); ++i)
        _tiles[i]->setChecked(_mastery == i + 1);
    _submit->setEnabled(_mastery.has_value());
    // The action reads _mastery when it runs, not when it is set here.
    _submit->setAction(_mastery ? std::function<void()>([this] { close(EducationStudyResult{_mastery}); })
                                : std::function<void()>());
}

// The std::any must hold exactly an EducationStudyResult, because show() casts back to that type.
// Outside an overlay surface the call does nothing.
void EducationStudyResultSheet::close(EducationStudyResult result)
{
    if (OverlaySurface *surface = OverlaySurface::of(this))
        surface->close(std::any(result));
}

namespace {

// The dialog's background and padding around the sheet. The layout makes the content a child of
// this panel, which then owns it.
class ResultDialogPanel final : public QWidget {
public:
    explicit ResultDialogPanel(QWidget *content)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(22, 22, 22, 22);
        column->addWidget(content);
    }
    QSize sizeHint() const override
    {
        // Must match the width given to centredPlacement() in show(). The height is asked for at
        // this width because wrapped text grows taller as it gets narrower; with 22 on both sides
        // the content has 476.
        const int width = 520;
        return {width,
                layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : layout()->sizeHint().height()};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 26, 26);
        p.fillPath(path, AppTheme::of(this).colorScheme.surface);
    }
};

class SheetPresenter final : public EducationStudyResultPresenter {
public:
    QCoro::Task<EducationStudyResult> show(Duration actual, QWidget *context, const EducationCourse &course,
                                           const EducationFocusSource &source) override
    {
        // The static show() takes course and source by value, so the references are read before
        // the first suspension and need not last while the sheet is open.
        QCoro::Task<EducationStudyResult> shown = EducationStudyResultSheet::show(context, actual, course, source);
        co_return co_await std::move(shown);
    }
};

} // namespace

QCoro::Task<EducationStudyResult> EducationStudyResultSheet::show(QWidget *context, Duration actual,
                                                                  EducationCourse course, EducationFocusSource source)
{
    if (!context)
        co_return EducationStudyResult{};
    std::any result;
    // A width of exactly 1024 gets the dialog, 1023 the bottom sheet. The dialog needs an overlay
    // host; without one the answer is the empty result, with no fall back to the sheet.
    if (AppBreakpoints::windowWidth(context) >= 1024) {
        OverlayHost *host = OverlayHost::of(context);
        if (!host)
            co_return EducationStudyResult{};
        OverlaySurfaceOptions options;
        options.barrierLabel = u"نتیجه مطالعه"_s;
        options.dismissible = false;
        // Has the same type as the result from close(), so the cast at the end handles both alike.
        options.dismissedResult = std::any(EducationStudyResult{});
        options.placement = [](const QRect &area, QWidget *panel) {
            return dialog_detail::centredPlacement(area, panel, 520, area.height());
        };
        QCoro::Task<std::any> opened = host->open(
            new ResultDialogPanel(new EducationStudyResultSheet(actual, course, source)), std::move(options));
        result = co_await std::move(opened);
    } else {
        // The course, source and duration are captured by value, so the builder does not depend on
        // when it is run.
        std::function<QWidget *()> builder = [actual, course, source] {
            return new EducationStudyResultSheet(actual, course, source);
        };
        QCoro::Task<std::any> opened =
            BottomSheetContainer::showAny(context, u"نتیجه مطالعه"_s, std::move(builder), false, false);
        result = co_await std::move(opened);
    }
    // The pointer form of any_cast gives null for an empty or differently typed value instead of
    // throwing, and such a value becomes the empty result. Nothing after the waiting touches
    // context, which may be gone by then.
    if (const EducationStudyResult *chosen = std::any_cast<EducationStudyResult>(&result))
        co_return *chosen;
    co_return EducationStudyResult{};
}

std::shared_ptr<EducationStudyResultPresenter> makeEducationStudyResultSheetPresenter()
{
    return std::make_shared<SheetPresenter>();
}

} // namespace vevuvi
