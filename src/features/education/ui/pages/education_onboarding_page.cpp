/*
 * Leads through three steps, the kind of study, two optional details and a first course, and then
 * sends one EducationOnboardingCompleted event to the bloc. Handlers change plain fields such as
 * _step, _track, _color and _nameError and then call refresh(), which derives the visible state
 * from them and from the bloc's state; the bloc's changed signal runs it too. Wording that depends
 * on the track is set by refreshTexts(), and widths and columns by relayout(). The page does not
 * leave by itself after a submit; progress and failure come back through the bloc's state.
 */
#include "features/education/ui/pages/education_onboarding_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/layout/window_width_watcher.h"
#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/motion/app_motion_effect.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/navigation/app_back_button.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/didero_zedu_palette.h"
#include "core/design_system/typography/app_text.h"
#include "features/education/presentation/education_bloc.h"
#include "features/education/ui/education_look.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

struct TrackText {
    EducationTrack track;
    QString icon;
    QString title;
    QString description;
};

// The order here is the order of the cards. refresh() pairs _trackCards[i] with entry i, which
// holds because buildTrackStep() makes one card per entry in this order.
const QList<TrackText> &trackTexts()
{
    static const QList<TrackText> texts{
        {EducationTrack::university, u"home_work_outlined"_s, u"دانشگاه"_s, u"درس، استاد، کلاس، تکلیف و امتحان"_s},
        {EducationTrack::school, u"school_rounded"_s, u"مدرسه"_s, u"درس، معلم، کلاس، تکلیف و آزمون"_s},
        {EducationTrack::entranceExam, u"flag_rounded"_s, u"آزمون / کنکور"_s,
         u"درس‌ها، منابع و مسیر آمادگی آزمون"_s},
        {EducationTrack::selfStudy, u"menu_book_rounded"_s, u"مطالعه شخصی"_s,
         u"برای یادگیری آزاد، کتاب و موضوع‌های شخصی"_s},
    };
    return texts;
}

// Wording of the details step for one track: `first` and its hint go to _studyField, `second` and
// its hint to _stage.
struct DetailTexts {
    QString title;
    QString subtitle;
    QString first;
    QString firstHint;
    QString second;
    QString secondHint;
};

DetailTexts detailTexts(EducationTrack track)
{
    switch (track) {
    case EducationTrack::university:
        return {u"کمی درباره مسیرت"_s,
                u"این دو مورد اختیاری‌اند و بعداً هم قابل تغییرند."_s,
                u"رشته"_s,
                u"مثلاً روانشناسی بالینی"_s,
                u"ترم فعلی"_s,
                u"مثلاً ۲"_s};
    case EducationTrack::school:
        return {u"کمی درباره مسیرت"_s,
                u"فقط برای اینکه صفحه‌ها متناسب با مدرسه باشند."_s,
                u"رشته یا شاخه"_s,
                u"مثلاً تجربی"_s,
                u"پایه"_s,
                u"مثلاً دوازدهم"_s};
    case EducationTrack::entranceExam:
        return {u"هدفت را کوتاه مشخص کن"_s,
                u"اجباری نیست؛ فقط برای شخصی‌تر شدن فضای تحصیل است."_s,
                u"گروه یا رشته هدف"_s,
                u"مثلاً ارشد روانشناسی بالینی"_s,
                u"آزمون"_s,
                u"مثلاً کنکور ارشد ۱۴۰۶"_s};
    case EducationTrack::selfStudy:
        return {u"چه چیزی را دنبال می‌کنی؟"_s,
                u"اختیاری است؛ یک عنوان کلی کافی است."_s,
                u"حوزه مطالعه"_s,
                u"مثلاً روانکاوی"_s,
                u"هدف کوتاه"_s,
                u"مثلاً مطالعه منظم هفتگی"_s};
    }
    // Reached for a value outside the cases above; the step then has empty texts.
    return {};
}

// The labels can call the field optional because submit() sends it without checking it.
QString instructorLabel(EducationTrack track)
{
    switch (track) {
    case EducationTrack::university:
        return u"استاد (اختیاری)"_s;
    case EducationTrack::school:
        return u"معلم (اختیاری)"_s;
    case EducationTrack::entranceExam:
        return u"مدرس (اختیاری)"_s;
    case EducationTrack::selfStudy:
        return u"منبع یا مدرس (اختیاری)"_s;
    }
    return {};
}

// Starts from the role's resolved style and changes the weight, so the rest of the role's look is
// kept. Word wrap is on; a caller that wants one line has to turn it off again, as the course
// preview does.
AppText *boldText(const QString &text, TypeRole role, QWidget *parent)
{
    auto *label = new AppText(text, role, parent);
    AppTextStyle style = label->effectiveStyle();
    style.weight = 700;
    label->setTextStyle(style);
    label->setWordWrap(true);
    return label;
}

// A square of a colour at an opacity with an icon in it (corner radius 17).
class IconBox final : public QWidget {
public:
    IconBox(QString icon, QWidget *parent) : QWidget(parent), _icon(std::move(icon)) { setFixedSize(50, 50); }
    // Both colours are invalid until this is called, so an owner has to call it before the first
    // paint. The track card does so through showSelection() and the page's preview through
    // refresh().
    void setColors(QColor fill, QColor icon)
    {
        _fill = fill;
        _iconColor = icon;
        update();
    }
    void setIconName(const QString &name)
    {
        _icon = name;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(_fill);
        p.drawRoundedRect(QRectF(rect()), 17, 17);
        // An inset of 13 centres the 24 px icon in the 50 px box.
        AppIcons::paint(p, QRectF(13, 13, 24, 24), _icon, _iconColor);
    }

private:
    QString _icon;
    QColor _fill;
    QColor _iconColor;
};

// One of the course colours: a 38 circle, the chosen one ringed in the primary colour with a
// soft glow of its own colour and a white check.
class ColorSwatch final : public QAbstractButton {
public:
    ColorSwatch(qint64 color, QWidget *parent) : QAbstractButton(parent), _color(color)
    {
        // The circle with room around it for the glow; the row's spacing of 2 makes the gap 10.
        setFixedSize(46, 46);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(u"انتخاب رنگ درس"_s);
        // Lets refresh() read the colour back through a QAbstractButton pointer, without knowing
        // this class.
        setProperty("colorValue", color);
    }
    QSize sizeHint() const override { return {46, 46}; }

protected:
    // A click does not toggle the check. It still emits clicked(), the page stores the colour, and
    // refresh() sets the check on the swatches. With the default behaviour, tapping the chosen
    // swatch would clear it.
    void nextCheckState() override {}
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The value is 0xAARRGGBB held in 64 bits; the casts take its low 32 bits.
        const QColor color = QColor::fromRgba(QRgb(quint32(_color)));
        const QRectF circle(4, 4, 38, 38);
        if (isChecked()) {
            // Discs are drawn from the largest to the smallest and overlap, so the glow grows
            // denser towards the circle: opacity 0.06 at 4 px out, 0.24 at 1 px. The 4 px spread
            // just reaches the edge of the 46 px widget.
            for (int i = 4; i >= 1; --i) {
                p.setPen(Qt::NoPen);
                p.setBrush(withOpacity(color, 0.06 * (5 - i)));
                p.drawEllipse(circle.adjusted(-1.0 * i, -1.0 * i, 1.0 * i, 1.0 * i));
            }
        }
        p.setBrush(color);
        const AppThemeData &theme = AppTheme::of(this);
        if (isChecked())
            p.setPen(QPen(DideroZeduPalette::of(this).primary, 3));
        else
            p.setPen(QPen(withOpacity(theme.colorScheme.surface, 0.8), 2));
        p.drawEllipse(circle);
        if (isChecked())
            AppIcons::paint(p, circle.adjusted(9, 9, -9, -9), u"check_rounded"_s, Qt::white);
    }

private:
    qint64 _color;
};

} // namespace

// The step indicator.

EducationStepIndicator::EducationStepIndicator(int current, int count, QWidget *parent)
    : QWidget(parent), _current(current), _count(count)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Filling the bars for `current` beforehand makes setCurrent() below find nothing to animate,
    // so the indicator appears at rest.
    for (int i = 0; i < _count; ++i)
        _fill.append(i <= current ? 1.0 : 0.0);
    setCurrent(current);
}

// Called from each refresh() of the page, so an unchanged step has to be cheap: when the fills
// already match, it just repaints. Going from step 0 to 1 of 3 takes the fills from {1, 0, 0} to
// {1, 1, 0}, so the second bar alone moves.
void EducationStepIndicator::setCurrent(int current)
{
    _current = current;
    setAccessibleName(u"مرحله "_s + education_ui::number(_current + 1) + u" از "_s + education_ui::number(_count));
    // Copies the fills as drawn now, so a change in the middle of an animation continues from
    // there instead of jumping.
    const QList<double> from = _fill;
    QList<double> to;
    for (int i = 0; i < _count; ++i)
        to.append(i <= current ? 1.0 : 0.0);
    if (from == to)
        return update();
    if (_animation)
        _animation->stop();
    const auto duration = AppMotionPolicy::effectiveDuration(this, std::chrono::milliseconds(200));
    // Without a duration the fills are set at once and no animation is made.
    if (duration.count() <= 0) {
        _fill = to;
        return update();
    }
    auto *animation = new QVariantAnimation(this);
    _animation = animation;
    animation->setDuration(int(duration.count()));
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation, &QVariantAnimation::valueChanged, this, [this, from, to](const QVariant &value) {
        const double t = value.toDouble();
        for (int i = 0; i < _fill.size() && i < from.size(); ++i)
            _fill[i] = from[i] + (to[i] - from[i]) * t;
        update();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

QSize EducationStepIndicator::sizeHint() const
{
    return {200, 5};
}

void EducationStepIndicator::paintEvent(QPaintEvent *)
{
    // Guards the division by _count below.
    if (_count <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const AppThemeData &theme = AppTheme::of(this);
    const QColor on = DideroZeduPalette::of(this).primary;
    const QColor off =
        withOpacity(theme.colorScheme.surfaceContainerHighest.value_or(theme.colorScheme.outlineVariant), 0.76);
    const double gap = 7;
    // The gaps lie between the bars, one fewer than the bars. At a width of 200 with 3 bars, each
    // is (200 - 14) / 3 = 62 wide and they start at 0, 69 and 138; right to left the first one is
    // at 138.
    const double bar = (width() - gap * (_count - 1)) / _count;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < _count; ++i) {
        const double offset = i * (bar + gap);
        const double x = rtl ? width() - offset - bar : offset;
        // A fill between 0 and 1 blends the two colours, so a bar changes colour during the
        // animation and keeps its length.
        p.setBrush(lerpColor(off, on, _fill.value(i)));
        p.drawRoundedRect(QRectF(x, 0, bar, 5), 2.5, 2.5);
    }
}

// The track card.

class EducationTrackCard::Mark final : public QWidget {
public:
    explicit Mark(QWidget *parent) : QWidget(parent) { setFixedSize(26, 26); }
    // Setting this does not repaint; the owner calls update() afterwards, as setSelected() does.
    bool selected = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const AppThemeData &theme = AppTheme::of(this);
        if (selected)
            AppIcons::paint(p, QRectF(rect()), u"check_circle_rounded"_s, DideroZeduPalette::of(this).primary);
        else
            AppIcons::paint(p, QRectF(rect()), u"radio_button_unchecked_rounded"_s, theme.colorScheme.outline);
    }
};

EducationTrackCard::EducationTrackCard(QString iconName, QString title, QString description, bool selected,
                                       std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _title(std::move(title)), _selected(selected), _onTap(std::move(onTap))
{
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto *box = new IconBox(std::move(iconName), body);
    _iconBox = box;
    row->addWidget(box, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(boldText(_title, TypeRole::titleSmall, body));
    auto *about = new AppText(description, TypeRole::bodySmall, body);
    about->setMuted(true);
    about->setWordWrap(true);
    texts->addWidget(about);
    row->addLayout(texts, 1);
    auto *mark = new Mark(body);
    _mark = mark;
    row->addWidget(mark, 0, Qt::AlignVCenter);
    auto *card = new EducationGlassCard(
        body, QMargins(14, 14, 14, 14), selected, [this] { tap(); }, _title, this);
    card->setAccessibleName(_title);
    _card = card;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(card);
    // Has to come last, as it uses _card, _mark and _iconBox. _selected already has this value, so
    // the colours are shown without an animation.
    setSelected(selected);
}

// The page calls this for its cards on each refresh(), changed or not. A real change animates the
// icon box over up to 140 ms, while the emphasis and the mark switch at once. A repeated call with
// the same value stops a running animation and goes straight to the final colours.
void EducationTrackCard::setSelected(bool selected)
{
    const bool changed = _selected != selected;
    _selected = selected;
    static_cast<EducationGlassCard *>(_card)->setEmphasized(selected);
    static_cast<Mark *>(_mark)->selected = selected;
    _mark->update();
    const double target = selected ? 1.0 : 0.0;
    const auto duration = AppMotionPolicy::effectiveDuration(this, std::chrono::milliseconds(140));
    if (!changed || duration.count() <= 0) {
        if (_animation)
            _animation->stop();
        return showSelection(target);
    }
    if (_animation)
        _animation->stop();
    auto *animation = new QVariantAnimation(this);
    _animation = animation;
    animation->setDuration(int(duration.count()));
    // Starting from the blend on screen lets a choice be reversed midway: a card at 0.6 fades back
    // from 0.6.
    animation->setStartValue(_shown);
    animation->setEndValue(target);
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { showSelection(value.toDouble()); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Blends the icon box between idle (0) and chosen (1). The resulting colours are stored in the
// box, so a change of theme reaches it at the next call and not by a repaint.
void EducationTrackCard::showSelection(double t)
{
    _shown = t;
    const DideroZeduPalette palette = DideroZeduPalette::of(this);
    const AppThemeData &theme = AppTheme::of(this);
    const QColor idleFill = withOpacity(palette.primaryContainer, 0.60);
    const QColor idleIcon = theme.colorScheme.onSurfaceVariant.value_or(theme.colorScheme.onSurface);
    static_cast<IconBox *>(_iconBox)->setColors(lerpColor(idleFill, withOpacity(palette.primary, 0.16), t),
                                                lerpColor(idleIcon, palette.primary, t));
}

// The card does not select itself. The page's callback stores the track, and refresh() then calls
// setSelected() on the cards.
void EducationTrackCard::tap()
{
    if (_onTap)
        _onTap();
}

// Left empty because the glass card inside fills the widget and does the drawing.
void EducationTrackCard::paintEvent(QPaintEvent *) {}

// The page.

const QList<qint64> &EducationOnboardingPage::courseColors()
{
    // Opaque 0xAARRGGBB values, in the order of the swatches. They are 64-bit because values this
    // large do not fit a signed 32-bit integer. A swatch is marked when its value equals _color,
    // so a colour outside this list leaves none marked.
    static const QList<qint64> colors{0xFF6FA7A2, 0xFF7A8FC4, 0xFF9A83B8, 0xFFD09B73, 0xFF7EA97C, 0xFFBF7F88};
    return colors;
}

QString EducationOnboardingPage::courseWord(EducationTrack track)
{
    return track == EducationTrack::selfStudy ? u"موضوع اول"_s : u"اولین درس"_s;
}

// With an empty `onLeave`, closing the first step pops the navigator, see previous().
EducationOnboardingPage::EducationOnboardingPage(std::shared_ptr<EducationBloc> education, QWidget *parent)
    : EducationOnboardingPage(std::move(education), std::function<void()>(), parent)
{
}

EducationOnboardingPage::EducationOnboardingPage(std::shared_ptr<EducationBloc> education,
                                                 std::function<void()> onLeave, QWidget *parent)
    : QWidget(parent), _education(std::move(education)), _onLeave(std::move(onLeave))
{
    setObjectName(u"education-onboarding-page"_s);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);

    _content = new QWidget;
    _column = new QVBoxLayout(_content);
    _column->setSpacing(18);

    // Header.
    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    // Both header buttons run previous(), and refresh() shows one of them: close on step 0, back
    // on the later steps.
    auto *close = new AppIconButton(
        u"close_rounded"_s, u"بستن"_s, [this] { previous(); }, _content);
    _closeButton = close;
    auto *back = new AppBackButton([this] { previous(); }, u"مرحله قبل"_s, _content);
    _backButton = back;
    header->addWidget(close, 0, Qt::AlignTop);
    header->addWidget(back, 0, Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(4);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    auto *school = new AppIconView(u"school_rounded"_s, 24, _content);
    school->setColor(DideroZeduPalette::of(this).primary);
    titleRow->addWidget(school);
    titleRow->addWidget(boldText(u"راه‌اندازی تحصیل"_s, TypeRole::titleLarge, _content), 1);
    titles->addLayout(titleRow);
    auto *intro = new AppText(u"سه قدم کوتاه؛ فقط چیزهایی که برای شروع لازم است."_s, TypeRole::bodyMedium, _content);
    intro->setMuted(true);
    intro->setWordWrap(true);
    titles->addWidget(intro);
    header->addLayout(titles, 1);
    _column->addLayout(header);

    // The count of 3 has to match the number of pages in _stepPages.
    _indicator = new EducationStepIndicator(0, 3, _content);
    _column->addWidget(_indicator);

    // Only the current step is shown, so the column is as tall as that step.
    _steps = new QWidget(_content);
    auto *steps = new QVBoxLayout(_steps);
    steps->setContentsMargins(0, 0, 0, 0);
    // The position in this list is the step number. next(), canContinue(), refresh() and
    // stepTitle() have the meaning of 0, 1 and 2 written in, so a new or moved step has to be
    // carried into them too.
    _stepPages = {buildTrackStep(), buildDetailsStep(), buildCourseStep()};
    for (QWidget *step : _stepPages)
        steps->addWidget(step);
    _column->addWidget(_steps);

    _error = new QWidget(_content);
    _error->setObjectName(u"education-onboarding-error"_s);
    auto *errorRow = new QHBoxLayout(_error);
    errorRow->setContentsMargins(12, 10, 12, 10);
    errorRow->setSpacing(8);
    const QColor danger = DideroZeduPalette::of(this).danger;
    auto *info = new AppIconView(u"info_outline_rounded"_s, 20, _error);
    info->setColor(danger);
    errorRow->addWidget(info, 0, Qt::AlignTop);
    _errorText = new AppText(QString(), TypeRole::bodySmall, _error);
    _errorText->setWordWrap(true);
    errorRow->addWidget(_errorText, 1);
    // A plain QWidget paints a style sheet background only with this attribute. The selector uses
    // the object name, so the border does not spread to the icon and the text inside, and the name
    // set above must stay the same as the one in the sheet.
    _error->setAttribute(Qt::WA_StyledBackground);
    _error->setStyleSheet(
        u"#education-onboarding-error { background: %1; border: 1px solid %2; border-radius: 12px; }"_s.arg(
            withOpacity(danger, 0.09).name(QColor::HexArgb), withOpacity(danger, 0.18).name(QColor::HexArgb)));
    _column->addWidget(_error);

    _actions = new QWidget(_content);
    // The direction is provisional; relayout() picks a row or a column by the window's width.
    _actionsLayout = new QBoxLayout(QBoxLayout::LeftToRight, _actions);
    _actionsLayout->setContentsMargins(0, 0, 0, 0);
    _actionsLayout->setSpacing(10);
    _primary = new PrimaryButton(
        u"ادامه"_s, [this] { next(); }, _actions);
    _primary->setObjectName(u"education-onboarding-primary"_s);
    _secondary = new SecondaryButton(
        u"فعلاً نه"_s, [this] { previous(); }, _actions);
    _secondary->setObjectName(u"education-onboarding-secondary"_s);
    _actionsLayout->addWidget(_primary, 1);
    _actionsLayout->addWidget(_secondary, 1);
    _column->addWidget(_actions);
    _column->addStretch(1);

    auto *scroll = makeScrollColumn(_content, ScrollColumnBackground::transparent, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    // The breakpoints follow the window's width and not the page's own, so resizeEvent() alone
    // would not cover each change that matters.
    new WindowWidthWatcher(this, [this] { relayout(); });
    connect(_education.get(), &StateMachineBase::changed, this, [this] { refresh(); });
    // These three calls complete the build. The labels are empty until refreshTexts(), the track
    // cards have no cell in the grid until relayout(), and until refresh() the steps are not yet
    // reduced to the current one. refresh() touches widgets from each step, so it cannot run
    // before they exist.
    refreshTexts();
    relayout();
    refresh();
}

EducationOnboardingPage::~EducationOnboardingPage() = default;

QWidget *EducationOnboardingPage::buildTrackStep()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(boldText(u"بیشتر برای چه نوع مطالعه‌ای اینجایی؟"_s,
                               TypeRole::titleMedium, page));
    auto *subtitle = new AppText(
        u"این انتخاب فقط کمک می‌کند چیزهای نامربوط را به تو نشان ندهیم."_s,
        TypeRole::bodyMedium, page);
    subtitle->setMuted(true);
    subtitle->setWordWrap(true);
    column->addWidget(subtitle);
    auto *grid = new QWidget(page);
    _trackGrid = new QGridLayout(grid);
    _trackGrid->setContentsMargins(0, 0, 0, 0);
    for (const TrackText &text : trackTexts()) {
        const EducationTrack track = text.track;
        // The card is created unselected and outside the grid's layout: refresh() marks the chosen
        // one and relayout() assigns the cells.
        auto *card = new EducationTrackCard(
            text.icon, text.title, text.description, false, [this, track] { selectTrack(track); }, grid);
        _trackCards.append(card);
    }
    column->addWidget(grid);
    column->addStretch(1);
    return page;
}

// Both fields may stay empty: canContinue() returns true for this step and submit() passes on
// whatever they hold. Titles and labels are left blank here and filled by refreshTexts().
QWidget *EducationOnboardingPage::buildDetailsStep()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    _detailsTitle = boldText(QString(), TypeRole::titleMedium, page);
    column->addWidget(_detailsTitle);
    _detailsSubtitle = new AppText(QString(), TypeRole::bodyMedium, page);
    _detailsSubtitle->setMuted(true);
    _detailsSubtitle->setWordWrap(true);
    column->addWidget(_detailsSubtitle);
    auto *fields = new QWidget;
    auto *fieldColumn = new QVBoxLayout(fields);
    fieldColumn->setContentsMargins(0, 0, 0, 0);
    fieldColumn->setSpacing(12);
    _studyField = new AppTextField(QString(), fields);
    _studyField->setShowClearButton(true);
    _stage = new AppTextField(QString(), fields);
    _stage->setShowClearButton(true);
    // Enter moves on to the second field rather than to the next step.
    _studyField->setOnSubmitted([this](const QString &) { _stage->lineEdit()->setFocus(); });
    fieldColumn->addWidget(_studyField);
    fieldColumn->addWidget(_stage);
    column->addWidget(new EducationGlassCard(fields, QMargins(16, 16, 16, 16), false, {}, std::nullopt, page));
    column->addStretch(1);
    return page;
}

QWidget *EducationOnboardingPage::buildCourseStep()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    _courseTitle = boldText(QString(), TypeRole::titleMedium, page);
    column->addWidget(_courseTitle);
    auto *subtitle = new AppText(
        u"فقط نامش کافی است. جزئیات را هر وقت لازم شد اضافه می‌کنی."_s,
        TypeRole::bodyMedium, page);
    subtitle->setMuted(true);
    subtitle->setWordWrap(true);
    column->addWidget(subtitle);

    auto *body = new QWidget;
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(14);
    auto *previewRow = new QHBoxLayout;
    previewRow->setSpacing(12);
    auto *box = new IconBox(u"book_rounded"_s, body);
    _previewBox = box;
    previewRow->addWidget(box, 0, Qt::AlignVCenter);
    _preview = boldText(QString(), TypeRole::titleMedium, body);
    // Undoes the word wrap from boldText(): the preview mirrors the typed name and would otherwise
    // grow taller with a long one.
    _preview->setWordWrap(false);
    _preview->setMaxLines(1);
    _preview->setObjectName(u"education-onboarding-preview"_s);
    previewRow->addWidget(_preview, 1, Qt::AlignVCenter);
    bodyColumn->addLayout(previewRow);

    _courseName = new AppTextField(QString(), body);
    _courseName->setMaxLength(80);
    _courseName->setShowClearButton(true);
    // An edit withdraws the old error at once. The refresh then updates the preview and gives the
    // primary button its action or takes it away, depending on whether the trimmed name is empty.
    _courseName->setOnChanged([this](const QString &) {
        _nameError.reset();
        refresh();
    });
    _instructor = new AppTextField(QString(), body);
    _instructor->setShowClearButton(true);
    _courseName->setOnSubmitted([this](const QString &) { _instructor->lineEdit()->setFocus(); });
    bodyColumn->addWidget(_courseName);
    bodyColumn->addWidget(_instructor);
    bodyColumn->addWidget(new AppText(u"رنگ درس"_s, TypeRole::labelLarge, body));
    auto *swatches = new EducationFlowRow(2, body);
    for (qint64 color : courseColors()) {
        auto *swatch = new ColorSwatch(color, body);
        QObject::connect(swatch, &QAbstractButton::clicked, this, [this, color] { chooseColor(color); });
        swatches->addWidget(swatch);
        _swatches.append(swatch);
    }
    bodyColumn->addWidget(swatches);
    column->addWidget(new EducationGlassCard(body, QMargins(16, 16, 16, 16), true, {}, std::nullopt, page));
    column->addStretch(1);
    return page;
}

// Follows the same rule on _step as the visibility set in refresh().
QWidget *EducationOnboardingPage::headerButton() const
{
    return _step == 0 ? _closeButton : _backButton;
}

// Decides whether the primary button gets an action. Step 0 needs a track, step 1 nothing, and the
// last step a name that is more than spaces: "  " does not count. next() and submit() test the
// same conditions again, so a direct call cannot get past them.
bool EducationOnboardingPage::canContinue() const
{
    switch (_step) {
    case 0:
        return _track.has_value();
    case 1:
        return true;
    default:
        return !_courseName->text().trimmed().isEmpty();
    }
}

// Choosing another track changes the labels but not what was typed. A "2" entered as the term
// stays in the field when the user goes back and picks school, where it then stands under the
// grade label.
void EducationOnboardingPage::selectTrack(EducationTrack track)
{
    _track = track;
    refreshTexts();
    refresh();
}

void EducationOnboardingPage::chooseColor(qint64 color)
{
    AppHaptics::play(AppHapticKind::selection);
    _color = color;
    refresh();
}

void EducationOnboardingPage::next()
{
    // Qt passes the focus to another widget when the focused one is hidden. Dropping it first
    // keeps it from landing on some other control as the step changes. Focus outside this page is
    // left alone.
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    if (_step == 0 && !_track)
        return;
    // The last step submits instead of counting on, which keeps _step a valid index into
    // _stepPages.
    if (_step == 2)
        return submit();
    ++_step;
    refresh();
}

// Steps back, or leaves the page from step 0, where a given `onLeave` takes precedence over the
// navigator. If there is no callback and the navigator is absent or cannot pop, nothing happens.
void EducationOnboardingPage::previous()
{
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    if (_step > 0) {
        --_step;
        // Otherwise a name error would still stand there when the user returns to the course step.
        _nameError.reset();
        refresh();
        return;
    }
    if (_onLeave)
        return _onLeave();
    if (AppNavigatorHandle *navigator = AppNavigatorHandle::of(this); navigator && navigator->canPop())
        navigator->pop();
}

// Checks the name, then hands the form to the bloc. The outcome is not awaited here: the bloc's
// changed signal runs refresh(), which shows the loading state while saving and the error panel on
// a failure.
void EducationOnboardingPage::submit()
{
    const QString name = _courseName->text().trimmed();
    if (name.isEmpty()) {
        _nameError = u"نام درس را وارد کن."_s;
        refresh();
        return;
    }
    // The event below dereferences _track, so an empty one has to stop here.
    if (!_track)
        return;
    _nameError.reset();
    refresh();
    if (_education->isClosed())
        return;
    // The name goes out trimmed; the other three texts go out as typed, spaces and empty strings
    // included.
    _education->add(EducationOnboardingCompleted{
        EducationOnboardingInput{*_track, _studyField->text(), _stage->text(), name, _instructor->text(), _color}});
}

// Animates a step that has just become visible. With no effective duration it returns before
// creating an effect, and the step simply stands in place.
void EducationOnboardingPage::enterStep(QWidget *page)
{
    const auto duration = AppMotionPolicy::effectiveDuration(this, std::chrono::milliseconds(300));
    if (duration.count() <= 0)
        return;
    // The step fades in and slides from 2.5 % of its width to the right and 1.5 % of its height down.
    auto *effect = new AppMotionEffect(page);
    page->setGraphicsEffect(effect);
    auto *animation = new QVariantAnimation(page);
    animation->setDuration(int(duration.count()));
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    QPointer<QWidget> target(page);
    auto apply = [effect, target](const QVariant &value) {
        if (!target)
            return;
        const double t = value.toDouble();
        effect->setOpacity(t);
        // The offset shrinks as t grows: a step of 600 by 400 starts 15 px to the right and 6 px
        // down, is at 7.5 and 3 when t is 0.5, and ends at zero.
        effect->setOffset(QPointF(target->width() * 0.025 * (1 - t), target->height() * 0.015 * (1 - t)));
    };
    // Applied before the start so that the step does not flash at full opacity in its final place.
    apply(0.0);
    connect(animation, &QVariantAnimation::valueChanged, page, apply);
    connect(animation, &QVariantAnimation::finished, page, [target] {
        if (target)
            target->setGraphicsEffect(nullptr);
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Sets the texts that depend on the track, so it runs at construction and whenever a track is
// chosen. Before a choice the university wording stands in, which keeps the fields labelled from
// the start.
void EducationOnboardingPage::refreshTexts()
{
    const EducationTrack track = _track.value_or(EducationTrack::university);
    const DetailTexts details = detailTexts(track);
    _detailsTitle->setText(details.title);
    _detailsSubtitle->setText(details.subtitle);
    _studyField->setLabel(details.first);
    _studyField->setHint(details.firstHint);
    _stage->setLabel(details.second);
    _stage->setHint(details.secondHint);
    const QString word = courseWord(track);
    _courseTitle->setText(word + u" را اضافه کن"_s);
    _courseName->setLabel(u"نام "_s + word + u" *"_s);
    _courseName->setHint(track == EducationTrack::selfStudy ? u"مثلاً روانکاوی"_s : u"مثلاً آمار استنباطی"_s);
    _instructor->setLabel(instructorLabel(track));
}

// Brings the widgets in line with the page's fields and the bloc's state. It runs on each edit of
// the course name, each choice and each change of the bloc, so it has to give the same result when
// nothing has changed.
void EducationOnboardingPage::refresh()
{
    const EducationState &state = _education->state();
    const bool saving = state.status == EducationViewStatus::saving;
    _indicator->setCurrent(_step);
    for (int i = 0; i < _stepPages.size(); ++i)
        _stepPages[i]->setVisible(i == _step);
    // The entrance runs when the step differs from the one last shown, so a keystroke or a change
    // of the bloc does not replay it. A negative _shownStep marks the first refresh, which shows
    // its step without motion.
    if (_shownStep != _step) {
        const bool first = _shownStep < 0;
        _shownStep = _step;
        if (!first)
            enterStep(_stepPages[_step]);
    }
    _closeButton->setVisible(_step == 0);
    _backButton->setVisible(_step > 0);
    for (int i = 0; i < _trackCards.size(); ++i)
        _trackCards[i]->setSelected(_track == trackTexts()[i].track);

    const EducationTrack track = _track.value_or(EducationTrack::university);
    const QString name = _courseName->text().trimmed();
    // An empty name shows the track's word for a first course as a placeholder.
    _preview->setText(name.isEmpty() ? courseWord(track) : name);
    const QColor color = QColor::fromRgba(QRgb(quint32(_color)));
    static_cast<IconBox *>(_previewBox)->setColors(withOpacity(color, 0.18), color);
    _courseName->setErrorText(_nameError);
    for (QWidget *swatch : _swatches) {
        auto *button = static_cast<QAbstractButton *>(swatch);
        const bool chosen = button->property("colorValue").toLongLong() == _color;
        // Checks exactly the swatches whose value equals _color. setChecked() works here although
        // nextCheckState() is empty, since that hook handles clicks and not calls from code.
        button->setChecked(chosen);
        button->setAccessibleDescription(chosen ? u"انتخاب‌شده"_s : QString());
        button->update();
    }

    _errorText->setText(state.failure ? state.failure->message() : QString());
    // The panel follows the bloc's failure; a missing course name is shown at the field through
    // _nameError instead.
    _error->setVisible(state.failure.has_value());

    _primary->setLabel(_step == 2 ? u"ساخت فضای تحصیلی"_s : u"ادامه"_s);
    _primary->setIconName(_step == 2 ? std::optional<QString>(u"check_rounded"_s) : std::nullopt);
    _primary->setLoading(saving);
    // An empty function takes the button's action away while the step is incomplete, so a missing
    // name normally keeps submit() from being reached through this button.
    _primary->setAction(canContinue() ? std::function<void()>([this] { next(); }) : std::function<void()>());
    _secondary->setLabel(_step == 0 ? u"فعلاً نه"_s : u"قبلی"_s);
    // Going back through this button is withheld while a save is running.
    _secondary->setAction(saving ? std::function<void()>() : [this] { previous(); });
    _courseName->setEnabled(!saving);
    _instructor->setEnabled(!saving);
}

// Uses the window's width and falls back to the page's own while the window reports none. A window
// of 1023 gives 680, one of 1024 gives 880. tracksInTwoColumns() switches at the same width, so
// the wider column and the second column of cards arrive together.
int EducationOnboardingPage::contentMaxWidth() const
{
    const double window = AppBreakpoints::windowWidth(this);
    return (window > 0 ? window : width()) >= 1024 ? 880 : 680;
}

bool EducationOnboardingPage::tracksInTwoColumns() const
{
    const double window = AppBreakpoints::windowWidth(this);
    return (window > 0 ? window : width()) >= 1024;
}

// From 460 px the two buttons share a row; at 459 they are stacked.
bool EducationOnboardingPage::actionsInOneRow() const
{
    const double window = AppBreakpoints::windowWidth(this);
    return (window > 0 ? window : width()) >= 460;
}

QString EducationOnboardingPage::stepTitle() const
{
    switch (_step) {
    case 0:
        // Repeats the heading written in buildTrackStep(), which is not kept in a field; the two
        // have to be changed together.
        return u"بیشتر برای چه نوع مطالعه‌ای اینجایی؟"_s;
    case 1:
        return _detailsTitle->text();
    default:
        return _courseTitle->text();
    }
}

QString EducationOnboardingPage::previewTitle() const
{
    return _preview->text();
}

QString EducationOnboardingPage::inlineError() const
{
    // isHidden() tells whether the panel itself was hidden, so the answer is right even while the
    // page is not on screen. isVisible() would be false then, even with an error set.
    return _error->isHidden() ? QString() : _errorText->text();
}

void EducationOnboardingPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void EducationOnboardingPage::relayout()
{
    const double window = AppBreakpoints::windowWidth(this);
    const double w = window > 0 ? window : width();
    const EducationPagePadding p = EducationDesignTokens::pagePadding(w);
    const QMargins pad(int(p.left), int(p.top), int(p.right), int(p.bottom));
    // Centres the column by widening its side margins. With a page and window of 1200 and a
    // padding of 24 on both sides, 1152 is available, (1152 - 880) / 2 = 136 is added, and the
    // margins become 160. The lower bound of 0 keeps a narrow page at its plain padding.
    const int available = std::max(0, width() - pad.left() - pad.right());
    const int extra = std::max(0, (available - contentMaxWidth()) / 2);
    _column->setContentsMargins(pad.left() + extra, pad.top(), pad.right() + extra, pad.bottom());

    const bool two = tracksInTwoColumns();
    // Taking a card out of the layout neither deletes nor reparents it, so the same cards can be
    // put into new cells and keep their selection.
    for (EducationTrackCard *card : _trackCards)
        _trackGrid->removeWidget(card);
    _trackGrid->setHorizontalSpacing(12);
    _trackGrid->setVerticalSpacing(two ? 12 : 10);
    for (int i = 0; i < _trackCards.size(); ++i) {
        // In two columns the cards fill row by row: card 3 goes to row 1, column 1. In one column
        // its index is its row.
        if (two)
            _trackGrid->addWidget(_trackCards[i], i / 2, i % 2);
        else
            _trackGrid->addWidget(_trackCards[i], i, 0);
    }
    // A row follows the reading direction: the primary button comes first.
    _actionsLayout->setDirection(actionsInOneRow() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

} // namespace vevuvi
