/*
 * Builds one agenda entry as a card and words its text. The constructor does all the building in
 * one pass: a tinted kind mark, a title and subtitle column and, for some entries, a completion
 * button go into a row, which is then wrapped in a glass card that takes the tap callback. The
 * static text helpers keep no changing state and work without a card. Nothing here alters the
 * stored item, so a changed entry needs a new card.
 */
#include "features/education/ui/education_agenda_item_card.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/time_formatter.h"
#include "core/design_system/completion/app_completion_indicator.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "features/education/ui/education_look.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The square at the card's start: the kind's icon on the course tint.
class KindMark final : public QWidget {
public:
    KindMark(EducationAgendaKind kind, QColor color, QWidget *parent) : QWidget(parent), _kind(kind), _color(color)
    {
        setFixedSize(48, 48);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(_color, 0.16));
        p.drawRoundedRect(QRectF(rect()), 16, 16);
        // 12 on each side of a 24 icon fills the 48 square, so the icon sits centred.
        AppIcons::paint(p, QRectF(12, 12, 24, 24), EducationAgendaTexts::kindIcon(_kind), _color);
    }

private:
    EducationAgendaKind _kind;
    QColor _color;
};

// The round tap area (radius 24) that holds the completion mark.
class CompletionButton final : public QAbstractButton {
public:
    CompletionButton(bool completed, QColor color, QWidget *parent) : QAbstractButton(parent)
    {
        setFixedSize(48, 48);
        setCursor(Qt::PointingHandCursor);
        setCheckable(true);
        // Has to follow setCheckable, because Qt ignores setChecked on a button that is not
        // checkable.
        setChecked(completed);
        setAccessibleName(completed ? u"باز کردن تکلیف"_s : u"انجام تکلیف"_s);
        AppCompletionIndicator::Options options;
        options.size = 26;
        options.activeColor = color;
        auto *indicator = new AppCompletionIndicator(completed, options, this);
        // The indicator lies on top of the button, so without this it would be the widget under
        // the pointer and the button would miss presses.
        indicator->setAttribute(Qt::WA_TransparentForMouseEvents);
        indicator->move((48 - indicator->sizeHint().width()) / 2, (48 - indicator->sizeHint().height()) / 2);
    }

protected:
    // The override is required, as the base method is pure virtual; it stays empty because the
    // child indicator does the drawing.
    void paintEvent(QPaintEvent *) override {}
    // Qt calls this on a click to flip the checked state. Left empty, the button keeps the state
    // it was built with, and a click only runs the callback.
    void nextCheckState() override {}
};

} // namespace

QString EducationAgendaTexts::kindLabel(EducationAgendaKind kind)
{
    switch (kind) {
    case EducationAgendaKind::assignment:
        return u"تکلیف"_s;
    case EducationAgendaKind::exam:
        return u"امتحان"_s;
    case EducationAgendaKind::classSession:
        return u"کلاس"_s;
    }
    // Reached only by a value outside the three cases.
    return {};
}

QString EducationAgendaTexts::kindIcon(EducationAgendaKind kind)
{
    switch (kind) {
    case EducationAgendaKind::assignment:
        return u"edit_note_rounded"_s;
    case EducationAgendaKind::exam:
        return u"help_outline_rounded"_s;
    case EducationAgendaKind::classSession:
        return u"school_rounded"_s;
    }
    return {};
}

QString EducationAgendaTexts::weekdayLabel(int weekday)
{
    // Monday is 1 and Sunday 7; the cases are listed in the order the week is shown.
    switch (weekday) {
    case 6:
        return u"شنبه"_s;
    case 7:
        return u"یکشنبه"_s;
    case 1:
        return u"دوشنبه"_s;
    case 2:
        return u"سه‌شنبه"_s;
    case 3:
        return u"چهارشنبه"_s;
    case 4:
        return u"پنجشنبه"_s;
    case 5:
        return u"جمعه"_s;
    default:
        return {};
    }
}

const QList<int> &EducationAgendaTexts::weekOrder()
{
    static const QList<int> order{6, 7, 1, 2, 3, 4, 5};
    return order;
}

// Walks the fixed week instead of the given list, so the input's order and duplicates have no
// effect and numbers outside 1 to 7 drop out. For example, {1, 6, 1} gives "شنبه، دوشنبه", and an
// empty list gives an empty text.
QString EducationAgendaTexts::weekdaySummary(const QList<int> &weekdays)
{
    QStringList names;
    for (int day : weekOrder()) {
        if (weekdays.contains(day))
            names.append(weekdayLabel(day));
    }
    return names.join(u"، "_s);
}

QColor EducationAgendaItemCard::courseColor(const EducationCourse &course)
{
    // fromRgba keeps the top byte as alpha, which the QColor constructor taking a QRgb would
    // ignore. 0x80FF0000 becomes a half-transparent red.
    return QColor::fromRgba(QRgb(quint32(course.colorValue)));
}

QString EducationAgendaItemCard::subtitle(const EducationAgendaItem &item, const EducationCourse &course,
                                          const std::optional<DateTime> &shownAt)
{
    // The date and the clock below both come from this one local moment, so they cannot disagree.
    const DateTime t = shownAt ? shownAt->toLocal() : item.scheduledAt.toLocal();
    const bool classSession = item.kind == EducationAgendaKind::classSession;
    const bool repeats = item.recurrence != EducationAgendaRecurrence::none;
    QString text = EducationAgendaTexts::kindLabel(item.kind);
    text += u" • "_s + course.title;
    text += u" • "_s;
    // Only a repeating class names its weekdays; a single class, or a repeating item of another
    // kind, shows the date. A class repeating on 1 and 6 with 90 minutes reads: kind, course,
    // "شنبه، دوشنبه", clock, minutes, then the weekly mark.
    if (classSession && repeats)
        text += EducationAgendaTexts::weekdaySummary(item.effectiveWeekdays());
    else
        text += DateFormatter::format(t, AppDateFormatStyle::compact);
    text += u"، "_s + TimeFormatter::formatClock(t);
    // Tests whether a duration is present, not its value, so a stored 0 would still be printed.
    if (classSession && item.durationMinutes)
        text += u" • "_s + StringX::persianNumber(*item.durationMinutes) + u" دقیقه"_s;
    if (repeats)
        text += u" • هر هفته"_s;
    return text;
}

EducationAgendaItemCard::EducationAgendaItemCard(EducationAgendaItem item, EducationCourse course,
                                                 std::optional<DateTime> shownAt, std::function<void()> onTap,
                                                 std::function<void()> onToggle, QWidget *parent)
    : QWidget(parent), _item(std::move(item)), _onTap(std::move(onTap))
{
    const QColor color = courseColor(course);
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(new KindMark(_item.kind, color, body), 0, Qt::AlignVCenter);
    row->addSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    _title = new AppText(_item.title, TypeRole::titleSmall, body);
    _title->setMaxLines(2);
    _title->setWordWrap(true);
    if (_item.completedAt) {
        // Starts from the style in effect so that only the strike-out changes and the title keeps
        // its font and colour.
        AppTextStyle style = _title->effectiveStyle();
        style.strikeOut = true;
        _title->setTextStyle(style);
    }
    titleRow->addWidget(_title);
    if (_item.recurrence != EducationAgendaRecurrence::none) {
        auto *repeat = new AppIconView(u"repeat_rounded"_s, 16, body);
        repeat->setColor(color);
        repeat->setObjectName(u"education-agenda-repeat"_s);
        // Set only for a repeating item; hasRepeatIcon() relies on the pointer staying null
        // otherwise.
        _repeat = repeat;
        titleRow->addWidget(repeat, 0, Qt::AlignVCenter);
    }
    titleRow->addStretch(1);
    texts->addLayout(titleRow);
    _subtitle = new AppText(subtitle(_item, course, shownAt), TypeRole::bodySmall, body);
    _subtitle->setMuted(true);
    _subtitle->setWordWrap(true);
    texts->addWidget(_subtitle);
    row->addLayout(texts, 1);
    // Without a toggle callback even an assignment gets no button, and completionButton() then
    // returns null.
    if (_item.kind == EducationAgendaKind::assignment && onToggle) {
        row->addSpacing(8);
        auto *toggle = new CompletionButton(_item.completedAt.has_value(), color, body);
        // The lambda holds its own copy of the callback, since the constructor's parameter is gone
        // by the time a click comes.
        QObject::connect(toggle, &QAbstractButton::clicked, toggle, [onToggle] { onToggle(); });
        _toggle = toggle;
        row->addWidget(toggle, 0, Qt::AlignVCenter);
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *card = new EducationGlassCard(body, QMargins(14, 14, 14, 14), false, _onTap, std::nullopt, this);
    card->setObjectName(u"education-agenda-card"_s);
    column->addWidget(card);
}

QString EducationAgendaItemCard::titleText() const
{
    return _title->text();
}

bool EducationAgendaItemCard::isStruckThrough() const
{
    // Reads the label rather than the item, so it reports what is displayed.
    return _title->effectiveStyle().strikeOut;
}

QString EducationAgendaItemCard::subtitleText() const
{
    return _subtitle->text();
}

void EducationAgendaItemCard::tap()
{
    if (_onTap)
        _onTap();
}

} // namespace vevuvi
