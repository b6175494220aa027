/*
 * Builds the card that shows one note in the list: a title row with pin and archive buttons, a
 * short preview and a row of chips. The constructor does all the work once: it derives the preview
 * and the chips through two static functions, stores them for the accessors and wires the caller's
 * callbacks to the buttons and the card. Nothing is recomputed later, so a changed note or
 * selection needs a new card. ChipView paints one chip itself and takes its colors from the theme
 * at paint time.
 */
#include "features/notes/ui/widgets/note_card.h"

#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/extensions/string_x.h"
#include "features/notes/ui/widgets/note_content_renderer.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// A small rounded chip with an optional icon.
class ChipView final : public QWidget {
public:
    ChipView(NoteChip chip, QWidget *parent) : QWidget(parent), _chip(std::move(chip))
    {
        // Set on the widget so that sizeHint measures with the same font that paintEvent draws
        // with.
        setFont(AppTextStyles::role(this, TypeRole::labelMedium).toFont());
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        // An icon takes 16 pixels and a gap of 4, and the text has 10 pixels on either side. A
        // text 40 wide thus asks for 60 pixels without an icon and 80 with one; paintEvent relies
        // on the same numbers.
        const int icon = _chip.icon.isEmpty() ? 0 : 16 + 4;
        return {metrics.horizontalAdvance(_chip.text) + icon + 20, std::max(26, metrics.height() + 8)};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColorScheme &scheme = schemeOf(this);
        QPainterPath path;
        // The half-pixel inset keeps the one-pixel outline inside the widget. The radius of 13 is
        // half the minimum height of 26, which gives a chip of that height round ends.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 13, 13);
        painter.fillPath(path, scheme.surfaceContainerLow.value_or(scheme.surface));
        painter.setPen(scheme.outlineVariant);
        painter.drawPath(path);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        QRect inner = rect().adjusted(10, 0, -10, 0);
        if (!_chip.icon.isEmpty()) {
            const QRect iconRect(rtl ? inner.right() - 16 : inner.left(), (height() - 16) / 2, 16, 16);
            AppIcons::paint(painter, iconRect, _chip.icon, scheme.primary);
            // Takes the icon and its gap off the reading side, so the text is centered in what is
            // left.
            inner = rtl ? inner.adjusted(0, 0, -20, 0) : inner.adjusted(20, 0, 0, 0);
        }
        painter.setPen(mutedColor(this));
        painter.drawText(inner, Qt::AlignVCenter | Qt::AlignHCenter, _chip.text);
    }

private:
    NoteChip _chip;
};

} // namespace

// Line breaks and runs of spaces become single spaces before the length is measured. A text of 140
// UTF-16 units stays whole; one of 141 gives its first 140 and an ellipsis.
QString NoteCard::previewOf(const QString &content)
{
    const QString folded = NoteContentRenderer::toPlainText(content).simplified();
    return folded.size() > 140 ? folded.left(140) + u'…' : folded;
}

QList<NoteChip> NoteCard::chipsOf(const Note &note, const DateTime &now)
{
    QList<NoteChip> chips;
    // An everyday note gets only its own chip, even when it is also added to the day of `now`.
    if (note.showEveryDay())
        chips.append({u"event_repeat_rounded"_s, u"هر روز"_s});
    else if (note.isAddedToDate(now))
        chips.append({u"today_rounded"_s, u"امروز"_s});
    for (const QString &tag : note.tags()) {
        // Tags that start with these prefixes get no chip, while `book-quote` has no colon after
        // `book` and goes on to its own label. An unknown tag shows as it is.
        if (tag.startsWith(u"travel:"_s) || tag.startsWith(u"book:"_s))
            continue;
        const QString text = tag == u"travel"_s       ? u"سفر"_s
                             : tag == u"book"_s       ? u"کتاب"_s
                             : tag == u"book-quote"_s ? u"نقل‌قول"_s
                                                      : tag;
        chips.append({QString(), text});
    }
    const QList<NoteChecklistItem> items = note.checklistItems();
    if (!items.isEmpty()) {
        qsizetype checked = 0;
        for (const NoteChecklistItem &item : items)
            checked += item.isChecked ? 1 : 0;
        // With two of five items checked the chip reads 2/5 in Persian digits; a note without
        // items has no such chip.
        chips.append({u"checklist_rounded"_s, StringX::toPersianDigits(QString::number(checked)) + u'/'
                                                  + StringX::toPersianDigits(QString::number(items.size()))
                                                  + u" مورد"_s});
    }
    return chips;
}

NoteCard::NoteCard(Note note, bool isSelected, Actions actions, QWidget *parent)
    : QWidget(parent), _note(std::move(note)), _selected(isSelected)
{
    _preview = previewOf(_note.content());
    // The day chip is fixed at the moment of construction; a card kept past midnight still shows
    // the same one.
    _chips = chipsOf(_note, DateTime::now());

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *header = new QHBoxLayout;
    header->setSpacing(4);
    const QString title = _note.title().isEmpty() ? u"بدون عنوان"_s : _note.title();
    auto *titleText = new AppText(title, TypeRole::titleMedium);
    AppTextStyle titleStyle = AppTextStyles::role(this, TypeRole::titleMedium);
    titleStyle.weight = 700;
    titleText->setTextStyle(titleStyle);
    titleText->setMaxLines(1);
    header->addWidget(titleText, 1);
    auto *pin = new AppIconButton(_note.isPinned() ? u"push_pin_rounded"_s : u"push_pin_outlined"_s,
                                  _note.isPinned() ? u"برداشتن سنجاق"_s : u"سنجاق کردن"_s, actions.onTogglePin);
    pin->setObjectName(u"notePin"_s);
    auto *archive = new AppIconButton(u"archive_rounded"_s, u"بایگانی"_s, actions.onToggleArchive);
    archive->setObjectName(u"noteArchive"_s);
    for (AppIconButton *button : {pin, archive}) {
        button->setGlyphSize(20);
        button->setMinimumExtent(36);
        header->addWidget(button);
    }
    column->addLayout(header);
    if (!_preview.isEmpty()) {
        auto *preview = new AppText(_preview, TypeRole::bodyMedium);
        AppTextStyle style = AppTextStyles::role(this, TypeRole::bodyMedium);
        style.height = 1.55;
        preview->setTextStyle(style);
        preview->setMuted(true);
        preview->setMaxLines(3);
        preview->setObjectName(u"notePreview"_s);
        column->addWidget(preview);
    }
    if (!_chips.isEmpty()) {
        column->addSpacing(4);
        auto *row = new WrappingRow(6);
        row->setPackedAtStart(true);
        for (const NoteChip &chip : _chips)
            row->addWidget(new ChipView(chip, row));
        column->addWidget(row);
    }

    _card = new AppCard(content, this);
    _card->setPadding(12);
    _card->setRadius(14);
    _card->setVariant(_selected ? AppCardVariant::outlined : AppCardVariant::surface);
    if (_selected)
        _card->setBorderColor(schemeOf(this).primary);
    _card->setSemanticsLabel(_note.title().isEmpty() ? u"یادداشت بدون عنوان"_s : _note.title());
    _card->setOnTap(actions.onTap);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_card);
}

} // namespace vevuvi
