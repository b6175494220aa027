/*
 * Builds a sheet with two tiles and turns the pressed one into a TaskCreateTarget.
 * showTaskCreateChoiceSheet() hands a builder to the bottom sheet and suspends; a click on a tile
 * closes the surrounding overlay surface with that tile's target, which becomes the coroutine's
 * result. Each tile is a button that paints its own frame and icon, while its two texts are child
 * labels placed by a layout.
 */
#include "features/tasks/ui/widgets/task_create_choice_sheet.h"

#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The content of the sheet: the question and the two tiles.
class TaskCreateChoiceContent : public QWidget {
public:
    TaskCreateChoiceContent()
    {
        setObjectName(u"task-create-choice"_s);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(8, 0, 8, 12);
        column->setSpacing(12);
        auto *question = new AppText(u"این کار برای چه کسی است؟"_s, TypeRole::bodyMedium, this);
        question->setMuted(true);
        column->addWidget(question);
        add(column, u"person_outline_rounded"_s, u"کار برای من"_s, u"یک کار شخصی برای خودم"_s, TaskCreateTarget::mine);
        add(column, u"favorite_border_rounded"_s, u"کار برای ما"_s, u"یک کار مشترک بین من و همراه"_s,
            TaskCreateTarget::ours);
    }

private:
    void add(QVBoxLayout *column, const QString &icon, const QString &title, const QString &subtitle,
             TaskCreateTarget target)
    {
        auto *tile = new TaskCreateChoiceTile(icon, title, subtitle, this);
        // The surface is looked up at the click because the content is built without a parent and
        // belongs to no surface yet. The target is wrapped as a TaskCreateTarget, the same type
        // that showTaskCreateChoiceSheet() asks for.
        connect(tile, &QAbstractButton::clicked, this, [this, target] {
            if (OverlaySurface *surface = OverlaySurface::of(this))
                surface->close(std::any(target));
        });
        column->addWidget(tile);
    }
};

} // namespace

TaskCreateChoiceTile::TaskCreateChoiceTile(QString iconName, QString title, QString subtitle, QWidget *parent)
    : QAbstractButton(parent), _icon(std::move(iconName)), _title(std::move(title)), _subtitle(std::move(subtitle))
{
    setText(_title);
    setAccessibleName(_title);
    setAccessibleDescription(_subtitle);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    // The wide right margin, 14 + 48 + 12 = 74, keeps the texts clear of the icon square that
    // paintEvent() draws there in a right-to-left layout. The numbers must change together with
    // the square's.
    row->setContentsMargins(14, 12, 14 + 48 + 12, 12);
    row->setSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *titleText = new AppText(_title, TypeRole::titleMedium, this);
    auto *subtitleText = new AppText(_subtitle, TypeRole::bodySmall, this);
    subtitleText->setMuted(true);
    for (AppText *text : {titleText, subtitleText}) {
        // Presses on a label pass through to the tile, so its whole area acts as one button.
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        text->setWordWrap(false);
        text->setMaxLines(1);
    }
    texts->addWidget(titleText);
    texts->addWidget(subtitleText);
    row->addLayout(texts, 1);
}

QSize TaskCreateChoiceTile::sizeHint() const
{
    const QSize laidOut = QWidget::sizeHint();
    // The height is at least the 48-pixel square plus 12 above and below, 72 in all, even when the
    // two lines of text need less.
    return {std::max(laidOut.width(), 280), std::max(laidOut.height(), 48 + 24)};
}

void TaskCreateChoiceTile::paintEvent(QPaintEvent *)
{
    const AppThemeData &theme = AppTheme::of(this);
    const AppColorScheme &scheme = theme.colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = scheme.surfaceContainerLow.value_or(scheme.surface);
    if (isDown())
        fill = fill.darker(106);
    painter.setPen(QPen(hasFocus() ? scheme.primary : scheme.outlineVariant, hasFocus() ? 1.5 : 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 16, 16);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The square is centred vertically: at a height of 72 it starts at (72 - 48) / 2 = 12. Its
    // side follows the layout direction by hand, since painting is not mirrored by the layout.
    const QRectF square(rtl ? width() - 14 - 48 : 14, (height() - 48) / 2.0, 48, 48);
    QColor tint = scheme.primaryContainer.value_or(scheme.secondaryContainer);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawRoundedRect(square, 14, 14);
    // An inset of 12 on each side leaves a 24-pixel glyph inside the 48-pixel square.
    AppIcons::paint(painter, square.adjusted(12, 12, -12, -12), _icon, scheme.onPrimaryContainer);
}

QCoro::Task<std::optional<TaskCreateTarget>> showTaskCreateChoiceSheet(QWidget *context)
{
    // The content is created only when the sheet calls the builder, and it captures nothing from
    // the caller.
    std::function<QWidget *()> builder = [] { return new TaskCreateChoiceContent; };
    const std::optional<TaskCreateTarget> target =
        co_await BottomSheetContainer::show<TaskCreateTarget>(context, u"کار جدید"_s, builder);
    co_return target;
}

} // namespace vevuvi
