/*
 * Shows a form for a course's title, instructor and colour, and hands the input to a shared
 * EducationBloc instead of storing it itself. save() checks the title and adds a create or update
 * event; the bloc's changed signal then runs onState(), which redraws through refresh() and closes
 * with true once the request has succeeded. The bloc's state can also describe other mutations, so
 * _submitted and matches() decide together whether a result belongs to this editor.
 * showEducationCourseEditor() puts the form in an overlay and waits for the bool that close()
 * passes to the surface.
 */
#include "features/education/ui/editors/education_course_editor.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "features/education/presentation/education_bloc.h"
#include "features/education/ui/education_look.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// One palette colour: a 42 × 42 circle, ringed and checked when selected; the ring, glow and
// check come and go over 140 ms (at once under reduced motion).
class ColourOption final : public QAbstractButton {
public:
    static constexpr std::chrono::milliseconds selectionDuration{140};

    // The checked state drives the look: toggled sets the animation's target, and each new value
    // repaints. The animation starts at 0, so the option that refresh() checks during the editor's
    // construction takes the same path as one chosen later.
    ColourOption(qint64 argb, QWidget *parent)
        : QAbstractButton(parent),
          _argb(argb),
          _selection(new AppAnimatedDouble(0, selectionDuration, AppMotionCurves::standard(), this))
    {
        connect(_selection, &AppAnimatedDouble::valueChanged, this, qOverload<>(&QWidget::update));
        connect(this, &QAbstractButton::toggled, this, [this](bool on) { _selection->setTarget(on ? 1 : 0); });
        setCheckable(true);
        setFixedSize(48, 48);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(u"انتخاب رنگ درس"_s);
        setProperty("argb", argb);
    }
    qint64 argb() const noexcept { return _argb; }
    // 0 plain, 1 fully marked as chosen.
    double selection() const { return std::clamp(_selection->value(), 0.0, 1.0); }

protected:
    // One value, t, fades all three marks: at t = 0.5 the glow has alpha 0.15 and the ring and
    // check half their full alpha. At 0 the plain circle is drawn without a pen.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor colour = education_ui::courseColour(_argb);
        // The circle leaves 3 px free on each side of the 48 × 48 widget. The glow, 3 px larger
        // all round, fills exactly that space and is not clipped.
        const QRectF circle(3, 3, 42, 42);
        const double t = selection();
        if (t > 0) {
            QColor glow = colour;
            glow.setAlphaF(0.3 * t);
            p.setPen(Qt::NoPen);
            p.setBrush(glow);
            p.drawEllipse(circle.adjusted(-3, -3, 3, 3));
        }
        p.setBrush(colour);
        if (t > 0) {
            QColor ring = AppTheme::of(this).colorScheme.onSurface;
            // Scaled rather than replaced, so a theme colour that is itself translucent ends at
            // its own alpha when t reaches 1.
            ring.setAlphaF(ring.alphaF() * t);
            p.setPen(QPen(ring, 2.4));
        } else {
            p.setPen(Qt::NoPen);
        }
        p.drawEllipse(circle);
        if (t > 0) {
            QColor check(Qt::white);
            check.setAlphaF(t);
            p.setPen(QPen(check, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            QPainterPath tick;
            tick.moveTo(16.5, 24.5);
            tick.lineTo(21.5, 29.5);
            tick.lineTo(31.5, 19);
            p.setBrush(Qt::NoBrush);
            p.drawPath(tick);
        }
    }

private:
    qint64 _argb;
    AppAnimatedDouble *_selection;
};

// An empty `kind` equals neither value, so the result is false while the state names no mutation.
bool isCourseMutation(const std::optional<EducationMutationKind> &kind, bool editing)
{
    return kind == (editing ? EducationMutationKind::updateCourse : EducationMutationKind::createCourse);
}

} // namespace

QString EducationCourseEditor::instructorLabel(EducationTrack track)
{
    switch (track) {
    case EducationTrack::university:
        return u"استاد (اختیاری)"_s;
    case EducationTrack::school:
        return u"معلم (اختیاری)"_s;
    case EducationTrack::entranceExam:
        return u"مدرس یا منبع اصلی (اختیاری)"_s;
    case EducationTrack::selfStudy:
        return u"مدرس یا راهنما (اختیاری)"_s;
    }
    // Reached only by a value outside the four listed tracks; the label is then empty.
    return {};
}

QString EducationCourseEditor::instructorHint(EducationTrack track)
{
    switch (track) {
    case EducationTrack::university:
        return u"مثلاً دکتر ..."_s;
    case EducationTrack::school:
        return u"نام معلم"_s;
    case EducationTrack::entranceExam:
        return u"مثلاً نام مدرس یا مؤسسه"_s;
    case EducationTrack::selfStudy:
        return u"در صورت نیاز"_s;
    }
    return {};
}

// _selected is read from the member _course, not from the parameter, which has been moved from by
// then. This relies on _course being declared before _selected in the class. A new course starts
// with the first palette colour.
EducationCourseEditor::EducationCourseEditor(std::shared_ptr<EducationBloc> education, EducationProfile profile,
                                             std::optional<EducationCourse> course, bool asDialog, QWidget *parent)
    : QWidget(parent),
      _education(std::move(education)),
      _profile(std::move(profile)),
      _course(std::move(course)),
      _selected(_course ? _course->colorValue : palette[0])
{
    setObjectName(u"education-course-editor"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    _preview = new EducationIconTile(u"book_rounded"_s, education_ui::courseColour(_selected), 48, 0.16, 16, this);
    header->addWidget(_preview, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    // The bottom sheet gets this title from showEducationCourseEditor(), so the form shows it, and
    // the close button below, only as a dialog. _close stays null otherwise.
    if (asDialog)
        texts->addWidget(education_ui::text(isEditing() ? u"ویرایش درس"_s : u"درس جدید"_s, TypeRole::titleLarge, true));
    texts->addWidget(education_ui::text(
        isEditing() ? u"فقط چیزهایی را تغییر بده که واقعاً لازم است."_s
                    : u"برای شروع، نام درس کافی است؛ بقیه اختیاری‌اند."_s,
        TypeRole::bodyMedium, false, true));
    header->addLayout(texts, 1);
    if (asDialog) {
        _close = new AppIconButton(
            u"close_rounded"_s, u"بستن"_s, [this] { cancel(); }, this);
        header->addWidget(_close, 0, Qt::AlignTop);
    }
    column->addLayout(header);

    _title = new AppTextField(_course ? _course->title : QString(), this);
    _title->setObjectName(u"education-course-title"_s);
    _title->setLabel(u"نام درس"_s);
    _title->setHint(u"مثلاً روان‌سنجی"_s);
    _title->setPrefixIcon(u"book_rounded"_s);
    // One more than save() accepts, so a title of 81 characters can reach its length check and get
    // an error text. 81 characters that end in a space still pass, because save() trims first.
    _title->setMaxLength(maxLength + 1);
    _title->setShowClearButton(true);
    _title->setOnChanged([this](const QString &) {
        if (_titleError) {
            _titleError.reset();
            refresh();
        }
    });
    // _instructor is created further down. The lambda captures `this` and reads the member when
    // the title is submitted, so the order does no harm.
    _title->setOnSubmitted([this](const QString &) { _instructor->lineEdit()->setFocus(); });
    column->addWidget(_title);

    _instructor = new AppTextField(_course ? _course->instructorName.value_or(QString()) : QString(), this);
    _instructor->setObjectName(u"education-course-instructor"_s);
    _instructor->setLabel(instructorLabel(_profile.track));
    _instructor->setHint(instructorHint(_profile.track));
    _instructor->setPrefixIcon(u"person_rounded"_s);
    _instructor->setMaxLength(maxLength);
    _instructor->setShowClearButton(true);
    _instructor->setOnSubmitted([this](const QString &) {
        if (!isSaving())
            save();
    });
    column->addWidget(_instructor);

    column->addWidget(education_ui::text(u"رنگ درس"_s, TypeRole::titleSmall, true));
    auto *row = new EducationFlowRow(12);
    // A course being edited may have a colour that is not in the palette. No option is checked
    // then, and _selected keeps the course's colour until another is chosen.
    for (qint64 argb : palette) {
        auto *option = new ColourOption(argb, row);
        // A click on a checkable button toggles it before clicked is emitted, so clicking the
        // chosen option unchecks it. The refresh() in chooseColour() checks it again and unchecks
        // the previous choice; the buttons have no exclusive group to do this.
        connect(option, &QAbstractButton::clicked, this, [this, argb] {
            AppHaptics::play(AppHapticKind::selection);
            chooseColour(argb);
        });
        row->addWidget(option);
        _options.append(option);
    }
    column->addWidget(new EducationGlassCard(row, QMargins(14, 14, 14, 14)));

    _failure = education_ui::text({}, TypeRole::bodyMedium);
    _failure->setObjectName(u"education-course-editor-failure"_s);
    _failure->setAutoFillBackground(false);
    _failure->hide();
    column->addWidget(_failure);

    _buttons = new QWidget(this);
    auto *buttons = new QBoxLayout(QBoxLayout::RightToLeft, _buttons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(10);
    _save = new PrimaryButton(
        u"ذخیره درس"_s, [this] { save(); }, _buttons);
    _save->setObjectName(u"education-course-save"_s);
    _cancel = new SecondaryButton(
        u"انصراف"_s, [this] { cancel(); }, _buttons);
    buttons->addWidget(_save, 1);
    buttons->addWidget(_cancel, 1);
    column->addWidget(_buttons);

    connect(_education.get(), &StateMachineBase::changed, this, &EducationCourseEditor::onState);
    const EducationState &state = _education->state();
    // Remembers what the bloc already reports at opening, so onState() reacts to a change and not
    // to a result left from earlier. -1 stands for no mutation kind.
    _seenStatus = int(state.mutationStatus);
    _seenKind = state.mutationKind ? int(*state.mutationKind) : -1;
    refresh();
}

// An index outside the list gives 0, the same as an option that is not chosen. The cast holds
// because the constructor puts nothing but ColourOption objects in _options.
double EducationCourseEditor::colourSelection(int index) const
{
    if (index < 0 || index >= _options.size())
        return 0;
    return static_cast<const ColourOption *>(_options[index])->selection();
}

void EducationCourseEditor::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    auto *buttons = static_cast<QBoxLayout *>(_buttons->layout());
    // The window's width decides, not the editor's, so the dialog's margins and 620 limit play no
    // part. Exactly 440 counts as wide.
    const bool wide = AppBreakpoints::windowWidth(this) >= 440;
    // Side by side, the primary at the reading start; else stacked, the primary on top.
    const QBoxLayout::Direction direction =
        wide ? (layoutDirection() == Qt::RightToLeft ? QBoxLayout::LeftToRight : QBoxLayout::RightToLeft)
             : QBoxLayout::TopToBottom;
    if (buttons->direction() != direction)
        buttons->setDirection(direction);
}

// Changes the form alone; the bloc learns of the colour in save(). The value is not checked
// against the palette.
void EducationCourseEditor::chooseColour(qint64 argb)
{
    _selected = argb;
    refresh();
}

// Tells whether the bloc's current mutation is of this form's kind and, when editing, about this
// course. A new course has no id to compare, so any createCourse mutation matches; callers also
// test _submitted to leave out those started before this editor sent anything.
bool EducationCourseEditor::matches() const
{
    const EducationState &state = _education->state();
    if (!isCourseMutation(state.mutationKind, isEditing()))
        return false;
    return !_course || state.mutationTargetId == _course->id;
}

// A save running elsewhere does not lock this form: without a submission from here the answer is
// false, whatever the bloc is doing.
bool EducationCourseEditor::isSaving() const
{
    return _submitted && matches() && _education->state().mutationStatus == EducationMutationStatus::saving;
}

QString EducationCourseEditor::failureText() const
{
    const EducationState &state = _education->state();
    if (_submitted && matches() && state.mutationStatus == EducationMutationStatus::failure && state.failure)
        return state.failure->message();
    return {};
}

// Rebuilds the visible state from the fields and the bloc, so it can be called at any time and
// repeatedly. It uses setChecked(), which emits toggled but not clicked, and so does not lead back
// into chooseColour().
void EducationCourseEditor::refresh()
{
    const bool saving = isSaving();
    _preview->setColour(education_ui::courseColour(_selected));
    for (QAbstractButton *option : _options) {
        option->setChecked(static_cast<ColourOption *>(option)->argb() == _selected);
        option->update();
    }
    _title->setErrorText(_titleError);
    _title->setEnabled(!saving);
    _instructor->setEnabled(!saving);
    const QString failure = failureText();
    _failure->setText(failure);
    _failure->setVisible(!failure.isEmpty());
    if (!failure.isEmpty()) {
        QColor back = AppTheme::of(this).colorScheme.errorContainer;
        back.setAlphaF(0.6);
        // HexArgb keeps the alpha in the colour's name: 0.6 becomes 99 in #99RRGGBB. The plain
        // name() would drop it and give an opaque banner.
        _failure->setStyleSheet(u"background:%1;border-radius:12px;padding:10px;"_s.arg(back.name(QColor::HexArgb)));
    }
    _save->setLabel(saving ? u"در حال ذخیره"_s : u"ذخیره درس"_s);
    _save->setLoading(saving);
    _save->setIconName(saving ? std::nullopt : std::optional<QString>(u"check_rounded"_s));
    // While saving, the buttons hold an empty function, so they have no action to run. The next
    // refresh() after the result puts the actions back.
    _save->setAction(saving ? std::function<void()>() : [this] { save(); });
    _cancel->setAction(saving ? std::function<void()>() : [this] { cancel(); });
    _cancel->setEnabled(!saving);
    if (_close)
        _close->setEnabled(!saving);
}

// Validates, then sends; the result arrives later through onState(). Calls while saving or after
// closing do nothing, so one press cannot send a second request while the first is running.
void EducationCourseEditor::save()
{
    if (_closed || isSaving())
        return;
    // Surrounding spaces neither count nor get sent, and a title of spaces alone is treated as
    // empty. size() counts UTF-16 units, so an emoji outside the basic plane takes two of the 80.
    const QString title = _title->text().trimmed();
    if (title.isEmpty())
        _titleError = u"نام درس را وارد کن."_s;
    else if (title.size() > maxLength)
        _titleError = u"نام درس حداکثر ۸۰ نویسه باشد."_s;
    // An earlier error is not reset here but by the title's change callback. Saving again without
    // editing the title therefore stops here again.
    if (_titleError) {
        refresh();
        return;
    }
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    AppHaptics::play(AppHapticKind::selection);
    // Set before the event is added: if add() changes the state at once, onState() must already
    // know that the result is this editor's, or it would pass over a success.
    _submitted = true;
    const QString instructor = _instructor->text();
    // The update carries the course as it was when the editor opened, along with the three new
    // values. The instructor's text goes as typed, untrimmed.
    if (_course)
        _education->add(
            EducationCourseUpdateRequested{UpdateEducationCourseInput{*_course, title, instructor, _selected}});
    else
        _education->add(EducationCourseCreateRequested{CreateEducationCourseInput{title, instructor, _selected}});
    refresh();
}

// Ignored while a save runs, so the editor stays to receive the result. A failure is acknowledged
// only if it is this editor's own; failureText() is empty for others.
void EducationCourseEditor::cancel()
{
    if (_closed || isSaving())
        return;
    if (!failureText().isEmpty())
        _education->add(EducationMutationAcknowledged{});
    close(false);
}

// Every change redraws, but only a new status or kind can close the editor. Going from saving to
// success closes it once; a further change that leaves both as they were returns early.
void EducationCourseEditor::onState()
{
    refresh();
    const EducationState &state = _education->state();
    const int status = int(state.mutationStatus);
    const int kind = state.mutationKind ? int(*state.mutationKind) : -1;
    if (status == _seenStatus && kind == _seenKind)
        return;
    // Stored before the acknowledgement is added, so a change that arrives during add() is
    // compared with the newest pair.
    _seenStatus = status;
    _seenKind = kind;
    if (_closed || !_submitted || !matches() || state.mutationStatus != EducationMutationStatus::success)
        return;
    _education->add(EducationMutationAcknowledged{});
    close(true);
}

void EducationCourseEditor::close(bool saved)
{
    // Set first, since save(), cancel() and onState() all test it and must do nothing from here
    // on. Without a surface around the editor, this flag is the only effect.
    _closed = true;
    if (OverlaySurface *surface = OverlaySurface::of(this))
        surface->close(std::any(saved));
}

namespace {

// The dialog's panel: the editor in a scroll, at most 620 wide and 84 % of the window high.
class CourseEditorPanel final : public QWidget {
public:
    explicit CourseEditorPanel(QWidget *editor)
    {
        setObjectName(u"education-course-editor-dialog"_s);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        auto *inner = new QWidget;
        auto *innerColumn = new QVBoxLayout(inner);
        innerColumn->setContentsMargins(22, 22, 22, 22);
        innerColumn->addWidget(editor);
        _scroll = makeScrollColumn(inner, ScrollColumnBackground::transparent, this);
        column->addWidget(_scroll);
    }
    // Asks for the height the content needs at the full 620 width, but at least 200. That floor
    // also covers the -1 that heightForWidth() returns when the layout has no height for width.
    QSize sizeHint() const override
    {
        const int content = _scroll->widget() ? _scroll->widget()->heightForWidth(620) : 560;
        return {620, std::max(content, 200)};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 28, 28);
        p.fillPath(path, AppTheme::of(this).colorScheme.surface);
    }

private:
    QScrollArea *_scroll;
};

} // namespace

// The bloc and course are taken by value, so the coroutine's frame keeps them alive while the
// overlay is open. `context` is not used after the wait, as it may be gone by then.
QCoro::Task<bool> showEducationCourseEditor(QWidget *context, std::shared_ptr<EducationBloc> education,
                                            std::optional<EducationCourse> course)
{
    if (!context || !education || !education->state().setup.profile)
        co_return false;
    const EducationProfile profile = *education->state().setup.profile;
    // Read once at opening and for any kind of mutation; it does not follow later states.
    const bool dismissible = education->state().mutationStatus != EducationMutationStatus::saving;
    std::any result;
    if (AppBreakpoints::windowWidth(context) >= 840) {
        OverlayHost *host = OverlayHost::of(context);
        // Checked before the panel is created, so no widget is left without an owner.
        if (!host)
            co_return false;
        auto *panel = new CourseEditorPanel(new EducationCourseEditor(education, profile, course, true));
        OverlaySurfaceOptions options;
        options.barrierLabel = u"بستن"_s;
        options.dismissible = dismissible;
        options.dismissedResult = std::any(false);
        // Centres the panel inside a 24 px margin. In an area of 1000 × 800 a panel that wants 900
        // in height gets 620 × 672, as 84 % of 800 is 672. In areas under 300 high the margin is
        // the tighter limit.
        options.placement = [](const QRect &area, QWidget *shown) {
            const QRect inner = area.adjusted(24, 24, -24, -24);
            const QSize hint = shown->sizeHint();
            const QSize size(std::min(620, inner.width()),
                             std::min({int(area.height() * 0.84), inner.height(), hint.height()}));
            return QRect(inner.center() - QPoint(size.width() / 2, size.height() / 2), size);
        };
        QCoro::Task<std::any> opened = host->open(panel, std::move(options));
        result = co_await std::move(opened);
    } else {
        const QString title = course ? u"ویرایش درس"_s : u"درس جدید"_s;
        std::function<QWidget *()> builder = [education, profile, course] {
            return new EducationCourseEditor(education, profile, course, false);
        };
        QCoro::Task<std::any> opened =
            BottomSheetContainer::showAny(context, title, std::move(builder), true, dismissible);
        result = co_await std::move(opened);
    }
    // The pointer form gives null for an empty or differently typed result instead of throwing, so
    // such a result counts as not saved.
    const bool *saved = std::any_cast<bool>(&result);
    co_return saved &&*saved;
}

} // namespace vevuvi
