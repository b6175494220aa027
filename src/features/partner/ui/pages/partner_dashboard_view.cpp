/*
 * Draws the partner dashboard from the cubit's state and draws it again on every change signal.
 * render() takes down the hero, the cards or the state body, then shows a loading body, a failure
 * card or the full content. For content it condenses the state into a DashboardDigest, from which
 * the free functions build the cards that are laid out in one to three columns. The
 * pull-to-refresh and the snapshot grid outlive each render, so the counts can glide from their
 * old numbers. Replaced widgets are deleted later and kept in a list until then, which the
 * destructor empties.
 */
#include "features/partner/ui/pages/partner_dashboard_view.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/time_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_pull_to_refresh.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/layout/constrained_content.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/didero_zedu_palette.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/clock_service.h"
#include "features/partner/presentation/partner_dashboard_cubit.h"
#include "features/partner/shared/presentation/shared_life_texts.h"
#include "features/partner/ui/pages/partner_ui_common.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace partner_ui {

// The five colour roles of the dashboard.
struct DashboardColors {
    QColor tasks;
    QColor partner;
    QColor visible;
    QColor growth;
    QColor paused;

    static DashboardColors of(const QWidget *w)
    {
        const DideroZeduPalette p = DideroZeduPalette::of(w);
        // Filled by position, so this order must follow the fields: primary for tasks, tertiary
        // for partner, secondary for visible, success for growth, warning for paused.
        return {p.primary, p.tertiary, p.secondary, p.success, p.warning};
    }
};

QColor featureColor(const QString &featureId, const DashboardColors &c)
{
    if (featureId == u"habits")
        return c.growth;
    if (featureId == u"goals")
        return c.partner;
    if (featureId == u"notes")
        return c.visible;
    // Tasks and every id not named above share this colour, so a new feature is drawn in the tasks
    // role until it gets a case here. Its icon differs, since featureIcon has a separate fallback.
    return c.tasks;
}

QString featureIcon(const QString &featureId)
{
    if (featureId == u"tasks")
        return u"check_circle_rounded"_s;
    if (featureId == u"habits")
        return u"repeat_rounded"_s;
    if (featureId == u"goals")
        return u"flag_rounded"_s;
    if (featureId == u"notes")
        return u"sticky_note_2_rounded"_s;
    return u"visibility_rounded"_s;
}

// A 78 circle with a thin ring: the decoded picture, else the text.
class PhotoAvatar final : public QWidget {
public:
    PhotoAvatar(const std::optional<QByteArray> &bytes, QString text, QString label, QColor ring,
                QWidget *parent = nullptr)
        : QWidget(parent), _text(std::move(text)), _ring(std::move(ring))
    {
        setFixedSize(78, 78);
        // Bytes that can't be decoded leave the image null, so a broken picture ends in the same
        // text fallback as a missing or empty one.
        if (bytes && !bytes->isEmpty())
            _image.loadFromData(*bytes);
        setAccessibleName(label);
        // The class declares no Q_OBJECT, so this dynamic property lets code that only holds a
        // QWidget tell whether the picture or the text is shown.
        setProperty("hasImage", !_image.isNull());
    }
    bool hasImage() const { return !_image.isNull(); }
    const QString &text() const { return _text; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The pen is 2 wide and centred on the outline, so an inset of 1 keeps the whole ring
        // inside the widget. The ring covers 0 to 2 from the edge and the inner circle starts at
        // 5, which leaves a gap of 3 around a picture 68 across.
        const QRectF outer = QRectF(rect()).adjusted(1, 1, -1, -1);
        const QRectF inner = outer.adjusted(4, 4, -4, -4);
        p.setPen(QPen(_ring, 2));
        p.setBrush(palette().base());
        p.drawEllipse(outer);
        if (!_image.isNull()) {
            QPainterPath clip;
            clip.addEllipse(inner);
            p.setClipPath(clip);
            const QSize target = inner.size().toSize();
            // Expanding fills the circle without distortion and lets the longer side overflow. A
            // 200 by 100 picture becomes 136 by 68 and is drawn from x = 39 - 68 = -29, so the
            // clip cuts 34 from each side.
            const QImage scaled = _image.scaled(target, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            const QPointF origin(inner.center().x() - scaled.width() / 2.0, inner.center().y() - scaled.height() / 2.0);
            p.drawImage(origin, scaled);
            return;
        }
        QColor fill = _ring;
        fill.setAlphaF(0.14);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(inner);
        QFont font = this->font();
        font.setBold(true);
        font.setPixelSize(24);
        p.setFont(font);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(inner, Qt::AlignCenter, _text);
    }

private:
    QImage _image;
    QString _text;
    QColor _ring;
};

// The avatar row: the curve joining the two pictures and the link circle between them.
class AvatarRow final : public QWidget {
public:
    // The two avatars are children without a layout, and resizeEvent places them. They paint after
    // their parent, so they cover the ends of the curve.
    AvatarRow(const PartnerDashboardState &state, const QString &name, const DashboardColors &colors,
              QWidget *parent = nullptr)
        : QWidget(parent), _line(colors.tasks), _link(colors.partner)
    {
        setFixedHeight(104);
        _line.setAlphaF(0.28);
        _self = new PhotoAvatar(state.selfAvatarBytes, u"تو"_s, u"تصویر شما"_s, colors.tasks, this);
        _self->setObjectName(u"partner-self-avatar"_s);
        _partner = new PhotoAvatar(state.partnerAvatarBytes, initialOf(name, u"ه"_s), u"تصویر "_s + name,
                                   colors.partner, this);
        _partner->setObjectName(u"partner-partner-avatar"_s);
    }

    // The curve over a row of that size, and its four dots.
    static QPainterPath curve(const QSizeF &size)
    {
        // The curve runs from 24% to 76% of the width in two halves that meet in the middle, the
        // first bending up and the second down. In a row 400 wide it goes from x = 96 to x = 304,
        // just inside the avatars' inner edges at 103 and 297, so both ends are hidden.
        const double x0 = size.width() * 0.24;
        const double x1 = size.width() * 0.76;
        const double xm = (x0 + x1) / 2;
        const double y = size.height() * 0.52;
        QPainterPath path(QPointF(x0, y));
        // A quadratic segment reaches half its control's offset: 38 gives a rise of 19.
        path.quadTo(QPointF((x0 + xm) / 2, y - 38), QPointF(xm, y));
        path.quadTo(QPointF((xm + x1) / 2, y + 38), QPointF(x1, y));
        return path;
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        const int y = (height() - 78) / 2;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // Centres the avatars at 16% and 84% of the width; 39 is half of their 78. A row 400 wide
        // puts them at x = 64 - 39 = 25 and 336 - 39 = 297.
        const int startX = int(width() * 0.16) - 39;
        const int endX = int(width() * 0.84) - 39;
        // Children placed by hand aren't mirrored by Qt, so the swap is done here: one's own
        // picture stays on the start side, which is the right in a right-to-left layout.
        _self->move(rtl ? endX : startX, y);
        _partner->move(rtl ? startX : endX, y);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPainterPath path = curve(size());
        p.setPen(QPen(_line, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        QColor dot = _line;
        // The dots fade relative to the line, which is already translucent: 0.28 * 0.75 = 0.21.
        dot.setAlphaF(_line.alphaF() * 0.75);
        p.setPen(Qt::NoPen);
        p.setBrush(dot);
        for (double t : {0.24, 0.44, 0.64, 0.84})
            p.drawEllipse(path.pointAtPercent(t), 2.4, 2.4);
        const QPointF centre(width() / 2.0, height() / 2.0);
        QColor fill = _link;
        fill.setAlphaF(0.18);
        // The base colour goes on first because the tint above it is only 18% opaque. Without it
        // the curve, which passes about 2 below this centre, would show through the circle.
        p.setBrush(palette().base());
        p.drawEllipse(centre, 22, 22);
        p.setBrush(fill);
        p.drawEllipse(centre, 22, 22);
        AppIcons::paint(p, QRectF(centre.x() - 11, centre.y() - 11, 22, 22), u"link_rounded"_s, _link);
    }

private:
    QColor _line;
    QColor _link;
    PhotoAvatar *_self;
    PhotoAvatar *_partner;
};

// The hero panel: soft gradient, two glow circles and a sparkle behind its content.
class RelationshipHero final : public QWidget {
public:
    RelationshipHero(const PartnerSpace &space, const PartnerDashboardState &state, const QString &name,
                     QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(u"partner-hero"_s);
        const DashboardColors colors = DashboardColors::of(this);
        _partner = colors.partner;
        _tasks = colors.tasks;
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(18, 16, 18, 20);
        column->setSpacing(8);
        auto *top = new QHBoxLayout;
        // Every status other than active is shown as stopped, in the paused colour.
        const bool active = space.status == PartnerSpaceStatus::active;
        auto *pill = new QWidget;
        pill->setObjectName(u"partner-status-pill"_s);
        auto *pillRow = new QHBoxLayout(pill);
        pillRow->setContentsMargins(10, 4, 10, 4);
        pillRow->setSpacing(6);
        const QColor pillColor = active ? colors.growth : colors.paused;
        auto *dot = new IconSquare(u"radio_button_unchecked_rounded"_s, pillColor, 10, true);
        pillRow->addWidget(dot);
        auto *pillText = boldText(active ? u"همراهی فعاله"_s : u"همراهی متوقفه"_s, TypeRole::labelLarge);
        pillText->setWordWrap(false);
        pillText->setColor(pillColor);
        pillText->setObjectName(u"partner-status-label"_s);
        pillRow->addWidget(pillText);
        top->addWidget(pill);
        top->addStretch(1);
        auto *space2 = mutedText(u"فضای دونفره شما"_s);
        space2->setWordWrap(false);
        top->addWidget(space2);
        column->addLayout(top);
        column->addWidget(new AvatarRow(state, name, colors));
        auto *headline = boldText(u"تو و "_s + name, TypeRole::titleLarge);
        headline->setObjectName(u"partner-headline"_s);
        headline->setAlignment(Qt::AlignHCenter);
        column->addWidget(headline);
        auto *sentence = mutedText(
            u"کارها، عادت‌ها، هدف‌ها و برنامه‌هایی که انتخاب کرده‌اید؛ یکجا، آرام و همیشه به‌روز."_s);
        sentence->setAlignment(Qt::AlignHCenter);
        column->addWidget(sentence);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(area, 26, 26);
        // The clip is set before any filling, so the gradient and the glows end at the rounded
        // corners. The glows need it, as their circles reach past the panel's edges.
        p.setClipPath(shape);
        QLinearGradient soft(area.topLeft(), area.bottomRight());
        QColor a = _tasks;
        a.setAlphaF(0.12);
        QColor b = _partner;
        b.setAlphaF(0.12);
        soft.setColorAt(0, a);
        soft.setColorAt(1, b);
        // Both gradient colours are 12% opaque, so the base colour lies under them to keep what is
        // behind the panel from showing through.
        p.fillRect(area, palette().base());
        p.fillRect(area, soft);
        // The centres are fractions of the panel and the radii are fixed. In a panel 400 wide the
        // first centre is near x = 48, so its radius of 90 runs about 42 past the left edge, where
        // the clip cuts it.
        for (const auto &[centre, radius, colour] :
             {std::tuple{QPointF(area.width() * 0.12, area.height() * 0.1), 90.0, _partner},
              std::tuple{QPointF(area.width() * 0.9, area.height() * 0.95), 110.0, _tasks}}) {
            QRadialGradient glow(centre, radius);
            QColor inner = colour;
            inner.setAlphaF(0.16);
            // The outer stop keeps the hue and drops only the alpha, so the glow fades to nothing
            // at its rim without turning into another colour.
            QColor outer = colour;
            outer.setAlphaF(0);
            glow.setColorAt(0, inner);
            glow.setColorAt(1, outer);
            p.setPen(Qt::NoPen);
            p.setBrush(glow);
            p.drawEllipse(centre, radius, radius);
        }
        AppIcons::paint(p, QRectF(area.left() + 14, area.bottom() - 34, 18, 18), u"auto_awesome_rounded"_s, _partner);
    }

private:
    QColor _partner;
    QColor _tasks;
};

// One count of the snapshot grid, gliding to each new value.
class SnapshotTile final : public QWidget {
public:
    SnapshotTile(QString label, QString icon, QColor color, QWidget *parent = nullptr)
        : QWidget(parent), _color(std::move(color))
    {
        setObjectName(u"partner-tile"_s);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(14, 12, 14, 12);
        column->setSpacing(4);
        column->addWidget(new IconSquare(std::move(icon), _color, 30));
        _count = boldText(digits(0), TypeRole::headlineSmall);
        _count->setWordWrap(false);
        _count->setObjectName(u"partner-tile-count"_s);
        column->addWidget(_count);
        _label = new AppText(label, TypeRole::bodySmall);
        _label->setMaxLines(1);
        _label->setMuted(true);
        column->addWidget(_label);
        setMinimumHeight(96);
        _value = new AppAnimatedDouble(0, AppMotionDurations::standard, AppMotionCurves::standard(), this);
        // Each animation step is rounded to the nearest whole number. On the way from 0 to 3 a
        // value of 1.4 shows 1 and 1.5 shows 2.
        connect(_value, &AppAnimatedDouble::valueChanged, this,
                [this](double v) { _count->setText(digits(std::llround(v))); });
    }
    void setCount(int count)
    {
        _target = count;
        _value->setTarget(count);
        // Takes the animation's present value rather than the target, so the text doesn't jump
        // ahead of the glide. During a glide count() already gives the new number while
        // shownText() still gives the one on screen.
        _count->setText(digits(std::llround(_value->value())));
    }
    int count() const { return _target; }
    QString label() const { return _label->text(); }
    QString shownText() const { return _count->text(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = _color;
        fill.setAlphaF(0.08);
        p.setPen(QPen(QColor(_color.red(), _color.green(), _color.blue(), 40), 1));
        p.setBrush(palette().base());
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
        // The brush changes but the pen stays, so the border is stroked in both passes. One pass
        // at alpha 40 is about 16% opaque and the two together about 29%; dropping a pass or
        // resetting the pen would make the border fainter.
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
    }

private:
    QColor _color;
    AppText *_count;
    AppText *_label;
    AppAnimatedDouble *_value;
    int _target = 0;
};

class SnapshotGrid final : public QWidget {
public:
    explicit SnapshotGrid(QWidget *parent = nullptr) : QWidget(parent)
    {
        setObjectName(u"partner-snapshot-grid"_s);
        const DashboardColors c = DashboardColors::of(this);
        auto *grid = new QGridLayout(this);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(10);
        // The position of a tile is its meaning: setCounts matches numbers to tiles by index, so a
        // change of order here needs the same change in the list that render() passes.
        const QList<std::tuple<QString, QString, QColor>> tiles{
            {u"کار مشترک باز"_s, u"done_all_rounded"_s, c.tasks},
            {u"کار قابل مشاهده"_s, u"visibility_rounded"_s, c.visible},
            {u"مسیر در جریان"_s, u"spa_rounded"_s, c.growth},
            {u"برنامه پیش رو"_s, u"calendar_month_rounded"_s, c.partner}};
        for (int i = 0; i < tiles.size(); ++i) {
            const auto &[label, icon, color] = tiles[i];
            auto *tile = new SnapshotTile(label, icon, color);
            _tiles.append(tile);
            // Fills two columns row by row: index 0 goes to row 0, column 0, and index 3 to row 1,
            // column 1.
            grid->addWidget(tile, i / 2, i % 2);
        }
    }
    void setCounts(const QList<int> &counts)
    {
        // Stops at the shorter of the two lists. With fewer counts than tiles the remaining tiles
        // keep their earlier numbers, and surplus counts are ignored.
        for (int i = 0; i < _tiles.size() && i < counts.size(); ++i)
            _tiles[i]->setCount(counts[i]);
    }

private:
    QList<SnapshotTile *> _tiles;
};

// The ring of a progress row: 46 across, stroke 5.
class ProgressRing final : public QWidget {
public:
    ProgressRing(std::optional<double> value, QString text, QColor color, QWidget *parent = nullptr)
        : QWidget(parent), _value(value), _text(std::move(text)), _color(std::move(color))
    {
        setFixedSize(46, 46);
        setObjectName(u"partner-progress-ring"_s);
        // -1 stands for "no value", which the clamp keeps apart from a real progress of 0.
        setProperty("ringValue", _value ? std::clamp(*_value, 0.0, 1.0) : -1.0);
        setProperty("ringText", _text);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half of the stroke of 5, so the outer edge of the ring touches the widget's edge and
        // isn't cut off.
        const QRectF ring = QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5);
        QColor track = _color;
        track.setAlphaF(0.18);
        p.setPen(QPen(track, 5));
        p.drawEllipse(ring);
        if (_value) {
            const double v = std::clamp(*_value, 0.0, 1.0);
            p.setPen(QPen(_color, 5, Qt::SolidLine, Qt::RoundCap));
            // Qt counts arc angles in sixteenths of a degree, from three o'clock and
            // counter-clockwise. The start of 90 * 16 is therefore the top, and the negative span
            // runs clockwise: 0.25 gives -1440, a quarter turn to three o'clock.
            p.drawArc(ring, 90 * 16, int(-360 * 16 * v));
        }
        QFont font = this->font();
        font.setPixelSize(11);
        font.setBold(true);
        p.setFont(font);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(QRectF(rect()), Qt::AlignCenter, _text);
    }

private:
    std::optional<double> _value;
    QString _text;
    QColor _color;
};

// Returns a box without a parent, as the other row builders do. The caller must put it into a
// layout; here it goes through the body list of sectionCard, which gives it an owner.
QWidget *softEmpty(const QString &icon, const QString &text, const QColor &color)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new IconSquare(icon, color, 32, true));
    row->addWidget(mutedText(text), 1);
    // A softly tinted box.
    auto *box = new AppCard(content);
    QColor tint = color;
    tint.setAlphaF(0.07);
    box->setBackgroundColor(tint);
    box->setBorderColor(QColor(Qt::transparent));
    box->setPadding(QMargins(12, 10, 12, 10));
    box->setRadius(16);
    box->setObjectName(u"partner-soft-empty"_s);
    return box;
}

// The common shape of item, task and event rows. It takes over the leading and trailing widgets by
// adding them to the row's layout, so a caller must not reuse them; the object name set on the
// returned row tells the kinds apart.
QWidget *rowFrame(QWidget *leading, const QString &title, const QString &second, QWidget *trailing = nullptr)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(leading, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *titleText = boldText(title, TypeRole::titleSmall);
    titleText->setMaxLines(2);
    titleText->setObjectName(u"partner-row-title"_s);
    texts->addWidget(titleText);
    // An empty second line is left out altogether, so it takes no height and no spacing under the
    // title.
    if (!second.isEmpty()) {
        auto *line = mutedText(second);
        line->setObjectName(u"partner-row-meta"_s);
        texts->addWidget(line);
    }
    layout->addLayout(texts, 1);
    if (trailing)
        layout->addWidget(trailing, 0, Qt::AlignTop);
    return row;
}

QWidget *itemRow(const PartnerShareItem &item, const DashboardColors &c, const DateTime &now)
{
    QStringList parts{item.featureLabel};
    if (const std::optional<int> progress = itemProgress(item))
        parts << digits(*progress) + u"٪"_s;
    parts << TimeFormatter::relativeTo(item.updatedAt, now);
    // Empty parts go before the join, else the line would start with a bare bullet or show two in
    // a row. With the label "Goals" and a progress of 40 the line reads the label, 40 percent and
    // the relative time, with a bullet between each; without progress only two parts are joined.
    parts.removeAll(QString());
    auto *lock = new IconSquare(u"lock_rounded"_s, c.tasks, 18, true);
    auto *row = rowFrame(new IconSquare(featureIcon(item.featureId), featureColor(item.featureId, c), 34), item.title(),
                         parts.join(u" • "_s), lock);
    row->setObjectName(u"partner-item-row"_s);
    return row;
}

QString assignmentLabel(PartnerSharedTaskAssignment assignment)
{
    switch (assignment) {
    case PartnerSharedTaskAssignment::me:
        return u"برای من"_s;
    case PartnerSharedTaskAssignment::partner:
        return u"برای همراه"_s;
    case PartnerSharedTaskAssignment::anyone:
        return u"هرکدام"_s;
    case PartnerSharedTaskAssignment::together:
        return u"باهم"_s;
    }
    // Reached only by a value outside the four cases. As the switch has no default, a compiler can
    // warn when a new assignment is added without a label.
    return {};
}

QWidget *taskRow(const PartnerSharedTask &task, const DashboardColors &c)
{
    // True only while a task assigned to this user is still pending. It changes the icon and the
    // colour of the row and is also left as a property on it.
    const bool waits = task.assignedToMe && task.assignmentStatus == PartnerSharedAssignmentStatus::pending;
    QString second = sharedTaskDeclinedByMe(task) ? u"واگذاری پذیرفته نشد"_s : assignmentLabel(task.assignment);
    // The due time comes first and the scheduled time counts only when there is none. A task with
    // neither shows no date and no bullet.
    if (const std::optional<DateTime> when = task.dueAt ? task.dueAt : task.scheduledAt)
        second += u" • "_s + DateFormatter::format(when->toLocal(), AppDateFormatStyle::compact);
    auto *row = rowFrame(new IconSquare(waits ? u"notifications_active_rounded"_s : u"radio_button_unchecked_rounded"_s,
                                        waits ? c.partner : c.tasks, 34, true),
                         task.title, second);
    row->setObjectName(u"partner-task-row"_s);
    row->setProperty("waitsForMe", waits);
    return row;
}

QWidget *progressRow(const QString &title, const QString &subtitle, std::optional<double> value,
                     const QString &valueText, const QColor &color)
{
    auto *row = new QWidget;
    row->setObjectName(u"partner-progress-row"_s);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    // Without a value the ring shows a bullet, the given text is ignored and the bar below is left
    // out, so unknown progress doesn't look like 0 percent.
    layout->addWidget(new ProgressRing(value, value ? valueText : u"•"_s, color));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto *t = boldText(title, TypeRole::titleSmall);
    t->setMaxLines(1);
    texts->addWidget(t);
    texts->addWidget(mutedText(subtitle));
    if (value)
        texts->addWidget(new RoundedBar(*value, color));
    layout->addLayout(texts, 1);
    return row;
}

// What sectionCard needs to build a frame. Most callers fill it by position, so a new field
// belongs at the end and needs a default, as picture has; an entry in the middle would shift the
// strings, which share one type, without an error.
struct CardSpec {
    QString name;
    QString icon;
    QColor color;
    QString title;
    QString subtitle;
    QString actionLabel;
    std::function<void()> action;
    bool picture = false;
};

QWidget *sectionCard(const CardSpec &spec, const QList<QWidget *> &body, int spacing)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(new IconSquare(spec.icon, spec.color, 38), 0, Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto *title = boldText(spec.title, TypeRole::titleMedium);
    title->setObjectName(u"partner-card-title"_s);
    titles->addWidget(title);
    auto *subtitle = mutedText(spec.subtitle);
    subtitle->setMaxLines(2);
    subtitle->setObjectName(u"partner-card-subtitle"_s);
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    // The label alone decides whether there is an action. A caller passes an empty label to hide
    // it, even though the callback is still set.
    const bool hasAction = !spec.actionLabel.isEmpty();
    if (spec.picture) {
        auto *visual = new IconSquare(u"spa_rounded"_s, spec.color, 56);
        visual->setObjectName(u"partner-journey-visual"_s);
        header->addWidget(visual, 0, Qt::AlignTop);
    } else if (hasAction) {
        auto *chevron = new AppIconButton(u"chevron_left_rounded"_s, spec.actionLabel, spec.action);
        chevron->setObjectName(u"partner-card-action"_s);
        header->addWidget(chevron, 0, Qt::AlignTop);
    }
    column->addLayout(header);
    // On a card with a picture the visual takes the place of the chevron in the header, so the
    // action moves to a text button below. Both buttons carry the same object name, and at most
    // one of them exists per card.
    if (spec.picture && hasAction) {
        auto *button = new AppButton(AppButtonVariant::text, spec.actionLabel, spec.action);
        button->setObjectName(u"partner-card-action"_s);
        button->setIconName(u"chevron_left_rounded"_s);
        column->addWidget(button, 0, Qt::AlignRight);
    }
    auto *rows = new QVBoxLayout;
    rows->setSpacing(spacing);
    for (QWidget *w : body)
        rows->addWidget(w);
    column->addLayout(rows);
    // Takes up spare height when the card is made taller than its content, so the rows stay
    // together under the header.
    column->addStretch(1);
    auto *card = new AppCard(content);
    card->setVariant(AppCardVariant::surface);
    card->setPadding(16);
    card->setObjectName(spec.name);
    return card;
}

// What the counts and cards show of the machine's state: the open shared tasks, the partner's
// shown tasks and growth items, the next three events and the journeys under way.
struct DashboardDigest {
    QList<PartnerSharedTask> open;
    QList<PartnerShareItem> partnerTasks;
    QList<PartnerShareItem> growth;
    QList<PartnerSharedEvent> upcoming;
    int journeys = 0;

    // Sorts the state into the lists that both the tiles and the cards read, so a number and its
    // card can't disagree. Lists keep the order of the state; nothing is sorted here.
    static DashboardDigest of(const PartnerDashboardState &state, const DateTime &now)
    {
        DashboardDigest d;
        for (const PartnerSharedTask &task : state.sharedTasks)
            if (task.status != PartnerSharedTaskStatus::completed)
                d.open.append(task);
        for (const PartnerShareItem &item : state.partnerFeed) {
            // Tasks go to one list, goals and habits to the other. Items of any other feature,
            // such as notes, are in neither and appear only in the card of recent items, which
            // reads the whole feed.
            if (item.featureId == u"tasks")
                d.partnerTasks.append(item);
            if (item.featureId == u"goals" || item.featureId == u"habits")
                d.growth.append(item);
        }
        for (const PartnerSharedEvent &event : state.sharedEvents) {
            // Stops at three in the order of sharedEvents, so that order decides which events
            // count as next.
            if (d.upcoming.size() == 3)
                break;
            // Tests the end and not the start, so an event under way stays listed, as does one
            // that ends exactly now.
            if (!event.endsAt.isBefore(now))
                d.upcoming.append(event);
        }
        // All shared habits count, but only the goals not yet completed: two habits and three
        // goals, one of them completed, give 2 + 2 = 4.
        d.journeys = int(state.sharedHabits.size());
        for (const PartnerSharedGoal &goal : state.sharedGoals)
            if (!goal.completed)
                ++d.journeys;
        return d;
    }
};

QWidget *loadingBody()
{
    auto *loading = new QWidget;
    loading->setObjectName(u"partner-dashboard-loading"_s);
    loading->setFixedHeight(290);
    auto *l = new QVBoxLayout(loading);
    l->addWidget(new LoadingState());
    return loading;
}

QWidget *sharedTasksCard(const QList<PartnerSharedTask> &open, const DashboardColors &colors,
                         const PartnerDashboardView::Actions &actions)
{
    QList<QWidget *> rows;
    // At most three rows, while the subtitle counts the whole list: seven open tasks give three
    // rows and the number 7. An empty list hides the action for all tasks through its empty label,
    // but the create button is added in either case.
    for (int i = 0; i < open.size() && i < 3; ++i)
        rows.append(taskRow(open[i], colors));
    if (open.isEmpty())
        rows.append(softEmpty(
            u"check_circle_rounded"_s,
            u"هر کاری که باهم می‌سازید، همین‌جا جلوی چشم می‌آید."_s,
            colors.tasks));
    auto *create = new AppButton(AppButtonVariant::secondary, u"کار مشترک جدید"_s, actions.onCreateSharedTask);
    create->setIconName(u"add_rounded"_s);
    create->setFullWidth(true);
    create->setObjectName(u"partner-create-shared-task"_s);
    rows.append(create);
    return sectionCard({u"partner-shared-tasks-card"_s, u"groups_rounded"_s, colors.tasks, u"کارهای مشترک"_s,
                        open.isEmpty() ? u"فعلاً کار مشترک بازی ندارید"_s : digits(open.size()) + u" کار باز"_s,
                        open.isEmpty() ? QString() : u"همه کارها"_s, actions.onOpenSharedTasks},
                       rows, 8);
}

QWidget *progressCard(const PartnerDashboardState &state, const QList<PartnerShareItem> &growth, const QString &name,
                      const DateTime &now, const DashboardColors &colors, const PartnerDashboardView::Actions &actions)
{
    QList<QWidget *> rows;
    int goals = 0;
    for (const PartnerSharedGoal &goal : state.sharedGoals) {
        if (goal.completed)
            continue;
        // Compares before counting: the first two open goals see 0 and 1, and the third sees 2 and
        // ends the loop. Completed goals are skipped earlier, so they don't use up a place.
        if (goals++ == 2)
            break;
        // Dividing by 100.0 keeps the fraction: 40 gives 0.4, whereas a division by the integer
        // 100 would give 0.
        rows.append(progressRow(goal.title, u"هدف مشترک"_s, goal.progress / 100.0, digits(goal.progress) + u"٪"_s,
                                colors.growth));
    }
    // Adds up to two goals or habits the partner shares, so with the shared goals above the card
    // holds at most four rows.
    for (int i = 0; i < growth.size() && i < 2; ++i) {
        const std::optional<int> progress = itemProgress(growth[i]);
        rows.append(progressRow(growth[i].title(), growth[i].featureLabel + u" "_s + name,
                                progress ? std::optional<double>(*progress / 100.0) : std::nullopt,
                                progress ? digits(*progress) + u"٪"_s : QString(), colors.growth));
    }
    // A habit is used only when neither goals nor growth items gave a row, and then just the first
    // one.
    if (rows.isEmpty() && !state.sharedHabits.isEmpty()) {
        const PartnerSharedHabitDayCompletion done = state.sharedHabits.front().completionFor(now.toLocal());
        // Counts who has done it on the local day, one's own part and the partner's: 0, 1 or 2,
        // shown as a ring of 0, 0.5 or 1.
        const int k = int(done.me) + int(done.partner);
        rows.append(progressRow(state.sharedHabits.front().title, u"عادت مشترک امروز"_s, k / 2.0,
                                digits(k) + u" از ۲"_s, colors.growth));
    }
    CardSpec spec{u"partner-progress-card"_s,
                  u"spa_rounded"_s,
                  colors.growth,
                  u"مسیر و پیشرفت"_s,
                  u"رشد فردی و مشترک، بدون مقایسه و امتیاز دادن"_s,
                  u"مسیر ما"_s,
                  actions.onOpenGrowth};
    spec.picture = true;
    return sectionCard(spec, rows, 14);
}

QWidget *upcomingCard(const QList<PartnerSharedEvent> &upcoming, const DashboardColors &colors,
                      const PartnerDashboardView::Actions &actions)
{
    QList<QWidget *> rows;
    for (const PartnerSharedEvent &event : upcoming) {
        QString when = DateFormatter::format(event.startsAt.toLocal(), AppDateFormatStyle::compact);
        // An all-day event shows only its date, as its start has no clock time worth showing.
        if (!event.isAllDay)
            when += u" • "_s + TimeFormatter::formatClock(event.startsAt.toLocal());
        auto *row = rowFrame(new IconSquare(u"calendar_month_rounded"_s, colors.partner, 34), event.title, when);
        row->setObjectName(u"partner-event-row"_s);
        rows.append(row);
    }
    return sectionCard({u"partner-upcoming-card"_s, u"calendar_month_rounded"_s, colors.partner,
                        u"برنامه‌های پیش رو"_s,
                        u"چیزهایی که باهم برنامه‌ریزی کرده‌اید"_s, u"تقویم ما"_s,
                        actions.onOpenCalendar},
                       rows, 8);
}

QWidget *partnerTasksCard(const QList<PartnerShareItem> &partnerTasks, const QString &name, const DateTime &now,
                          const DashboardColors &colors, const PartnerDashboardView::Actions &actions)
{
    QList<QWidget *> rows;
    for (int i = 0; i < partnerTasks.size() && i < 3; ++i)
        rows.append(itemRow(partnerTasks[i], colors, now));
    if (partnerTasks.isEmpty())
        rows.append(softEmpty(
            u"visibility_rounded"_s,
            u"هر چیزی که همراهت اجازه بدهد، اینجا نمایش داده می‌شود."_s,
            colors.tasks));
    // The heading names the partner and the count covers all visible tasks, though only the first
    // three have rows. The empty label removes the action when there is nothing to open.
    return sectionCard({u"partner-partner-tasks-card"_s, u"person_rounded"_s, colors.visible, u"کارهای "_s + name,
                        partnerTasks.isEmpty() ? u"چیزی برای نمایش انتخاب نشده"_s
                                               : digits(partnerTasks.size()) + u" کار قابل مشاهده"_s,
                        partnerTasks.isEmpty() ? QString() : u"مشاهده همه"_s, actions.onOpenPartnerTasks},
                       rows, 8);
}

// Has no body for an empty feed, because render() builds this card only when the feed holds
// something. It takes the first three items of any feature, so a task can stand here and in the
// partner's task card as well.
QWidget *recentCard(const QList<PartnerShareItem> &feed, const QString &name, const DateTime &now,
                    const DashboardColors &colors, const PartnerDashboardView::Actions &actions)
{
    QList<QWidget *> rows;
    for (int i = 0; i < feed.size() && i < 3; ++i)
        rows.append(itemRow(feed[i], colors, now));
    return sectionCard({u"partner-recent-card"_s, u"auto_awesome_rounded"_s, colors.visible, u"تازه از "_s + name,
                        u"آخرین چیزهایی که برایت قابل مشاهده شده"_s, u"مشاهده همه"_s, actions.onOpenReceived},
                       rows, 8);
}

} // namespace partner_ui

using namespace partner_ui;

// Accepts a missing cubit, in which case a default state is drawn, and a missing clock, which is
// replaced by the shared system clock. The last render() is needed because the changed signal
// reports only later changes.
PartnerDashboardView::PartnerDashboardView(PartnerSpace space, Actions actions,
                                           std::shared_ptr<PartnerDashboardCubit> cubit,
                                           std::shared_ptr<ClockService> clock, std::shared_ptr<TimerSource> timers,
                                           QWidget *parent)
    : QWidget(parent),
      _space(std::move(space)),
      _actions(std::move(actions)),
      _cubit(std::move(cubit)),
      _clock(clock ? std::move(clock) : SystemClockService::shared()),
      _timers(std::move(timers))
{
    setObjectName(u"partner-dashboard"_s);
    auto *list = new QWidget;
    _column = new QVBoxLayout(list);
    _column->setContentsMargins(0, 12, 0, 32);
    _column->setSpacing(16);
    _scroll = scrollColumn(list, 1600);
    _scroll->setObjectName(u"partner-dashboard-scroll"_s);
    // The refresh is a coroutine that other widgets start, so it holds a guarded pointer and can
    // find out that the view is gone.
    QPointer<PartnerDashboardView> self(this);
    _pull = new AppPullToRefresh(
        _scroll,
        [self]() -> QCoro::Task<void> {
            if (!self || !self->_cubit || self->_cubit->isClosed())
                co_return;
            // This copy keeps the cubit alive across the co_await even if the view is destroyed
            // meanwhile. Nothing of the view is touched after that point.
            std::shared_ptr<PartnerDashboardCubit> cubit = self->_cubit;
            co_await cubit->load(cubit->state().hasContent(), true);
        },
        list, _timers);
    // The order here is what the fixed indexes in render() and showState() count on:
    // pull-to-refresh at 0, then the grid, then the stretch. A widget added before or between them
    // would shift the hero, the cards and the state body.
    _column->addWidget(_pull);
    _grid = new SnapshotGrid;
    _grid->hide();
    _column->addWidget(_grid);
    _column->addStretch(1);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new AppFirstVisibleReveal(u"feature:partner"_s, _scroll));
    if (_cubit)
        connect(_cubit.get(), &StateMachineBase::changed, this, [this] { render(); });
    render();
}

// Retired widgets have no parent, so nothing else would delete them if the event loop doesn't get
// to their deferred deletion. Those already deleted have turned into null pointers, and deleting
// null does nothing.
PartnerDashboardView::~PartnerDashboardView()
{
    for (const QPointer<QWidget> &old : std::as_const(_retired))
        delete old.data();
}

void PartnerDashboardView::setSpace(PartnerSpace space)
{
    _space = std::move(space);
    // The partner's name and the status pill come from the space and not from the cubit, so no
    // changed signal would bring them up to date.
    render();
}

int PartnerDashboardView::columnsFor(double width)
{
    // Both limits belong to the wider layout: 1023 gives one column, 1024 and 1439 give two, and
    // 1440 gives three.
    if (width >= 1440)
        return 3;
    return width >= 1024 ? 2 : 1;
}

void PartnerDashboardView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Rebuilds the cards only when the number of columns changes. Growing from 1000 to 1030 goes
    // from one column to two and renders; from 1030 to 1400 stays at two, and the layout alone
    // stretches the cards.
    if (columnsFor(event->size().width()) != _columns)
        render();
}

void PartnerDashboardView::render()
{
    // The grid isn't among these slots: rebuilding it would reset the tiles to 0 and the counts
    // would glide up from there on every change.
    for (QPointer<QWidget> *slot : {&_hero, &_cards, &_state}) {
        if (!*slot)
            continue;
        // The old widget leaves the layout and the screen now but is deleted later, since a render
        // can be set off from a handler of a button inside it, such as retry. Deleting it on the
        // spot would destroy that button while its handler runs.
        _column->removeWidget(*slot);
        (*slot)->hide();
        (*slot)->setParent(nullptr);
        (*slot)->deleteLater();
        _retired.append(*slot);
        *slot = nullptr;
    }
    // Drops the entries whose widget has been deleted since the last render, so the list doesn't
    // grow with every change.
    _retired.removeAll(nullptr);
    const PartnerDashboardState state = _cubit ? _cubit->state() : PartnerDashboardState{};
    const bool content = state.hasContent();
    // Loading takes over the page only when there is nothing to show. During a refresh the
    // existing content stays, and so it does when that refresh fails, because the failure card has
    // the same condition.
    if (state.status == PartnerDashboardStatus::initial
        || (state.status == PartnerDashboardStatus::loading && !content)) {
        showState(loadingBody());
        return;
    }
    if (state.status == PartnerDashboardStatus::failure && !content) {
        showState(failureCard());
        return;
    }

    const DashboardColors colors = DashboardColors::of(this);
    const QString name = partnerName(_space.partnerDisplayName);
    // Read once, so the choice of events, the relative times and the habit's day all refer to the
    // same moment.
    const DateTime now = _clock->now();
    const DashboardDigest digest = DashboardDigest::of(state, now);
    _hero = new RelationshipHero(_space, state, name);
    // With the hero at 1 the grid moves to 2, which is why the cards go in at 3, ahead of the
    // stretch.
    _column->insertWidget(1, _hero);
    _grid->show();
    // In the order of the tiles: open shared tasks, the partner's visible tasks, journeys,
    // upcoming events. The last number never passes 3, as the digest stops there.
    _grid->setCounts(
        {int(digest.open.size()), int(digest.partnerTasks.size()), digest.journeys, int(digest.upcoming.size())});

    QList<QWidget *> cards;
    cards.append(sharedTasksCard(digest.open, colors, _actions));
    // Looks at all shared goals, completed ones included. If every goal is completed and there are
    // no habits or growth items, the card appears with its header alone.
    if (!state.sharedGoals.isEmpty() || !state.sharedHabits.isEmpty() || !digest.growth.isEmpty())
        cards.append(progressCard(state, digest.growth, name, now, colors, _actions));
    if (!digest.upcoming.isEmpty())
        cards.append(upcomingCard(digest.upcoming, colors, _actions));
    cards.append(partnerTasksCard(digest.partnerTasks, name, now, colors, _actions));
    if (!state.partnerFeed.isEmpty())
        cards.append(recentCard(state.partnerFeed, name, now, colors, _actions));
    // Uses the view's own width, as resizeEvent does, and the window's only while the view has
    // none. The column count is stored so that the next resize can compare against it.
    const double width = this->width() > 0 ? this->width() : AppBreakpoints::windowWidth(this);
    _columns = columnsFor(width);
    _column->setSpacing(int(AppBreakpoints::sectionGap(width)));
    _cards =
        cardColumns(cards, _columns, int(AppBreakpoints::sectionGap(width)), int(AppBreakpoints::sectionGap(width)));
    _column->insertWidget(3, _cards);
}

void PartnerDashboardView::showState(QWidget *body)
{
    // Kept in its slot so that the next render() takes it down. The slot must be empty on entry,
    // which holds because render() clears all three before it calls this.
    _state = body;
    _grid->hide();
    _column->insertWidget(1, body);
}

QWidget *PartnerDashboardView::failureCard()
{
    auto *body = new QWidget;
    auto *l = new QVBoxLayout(body);
    l->setSpacing(12);
    l->addWidget(new IconSquare(u"cloud_off_rounded"_s, palette().color(QPalette::Highlight), 48, true), 0,
                 Qt::AlignHCenter);
    auto *title = boldText(u"اطلاعات همراه دریافت نشد"_s, TypeRole::titleMedium);
    title->setAlignment(Qt::AlignHCenter);
    l->addWidget(title);
    // The handler checks the view and the cubit again at the press, as either may be gone or
    // closed by then. The result of load() isn't awaited; the outcome comes back through the
    // changed signal, which replaces this card.
    QPointer<PartnerDashboardView> self(this);
    auto *retry = new AppButton(AppButtonVariant::secondary, u"تلاش دوباره"_s, [self] {
        if (self && self->_cubit && !self->_cubit->isClosed())
            self->_cubit->load();
    });
    retry->setObjectName(u"partner-dashboard-retry"_s);
    l->addWidget(retry, 0, Qt::AlignHCenter);
    auto *card = new AppCard(body);
    card->setObjectName(u"partner-dashboard-failure"_s);
    card->setPadding(20);
    return card;
}

} // namespace vevuvi
