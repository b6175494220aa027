/*
 * Shows a modal palette for searching and running commands. showCommandPalette wraps the dialog in
 * an overlay surface that covers the host and waits for that surface's result. Text typed in the
 * field goes through setQuery and refreshResults, which turn the filter's command indices into
 * shown or hidden rows and then settle the selection. Taps and Enter go through execute, and
 * Escape and presses outside the card through closePalette; both end in finish, which leaves a
 * fading picture on the host, closes the surface and queues the command's action. The dialog draws
 * its own dim and runs its own motion, so the transition must be set before it is shown.
 */
#include "core/design_system/palette/command_palette.h"

#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_effect.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

constexpr double rowPaddingX = 12;
constexpr double rowPaddingY = 10;
constexpr double circleSize = 40;
constexpr double rowGap = 12;

const AppColorScheme &schemeOf(const QWidget *widget)
{
    return AppTheme::of(widget).colorScheme;
}

QColor mutedColor(const QWidget *widget)
{
    // The muted tone is optional in a scheme; without it the text takes the full onSurface colour.
    const AppColorScheme &scheme = schemeOf(widget);
    return scheme.onSurfaceVariant.value_or(scheme.onSurface);
}

// The search field: answers that its enter key searches.
class PaletteSearchField final : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override
    {
        // Other queries must still reach QLineEdit, or the input method would lose the cursor
        // position, surrounding text and so on.
        if (query == Qt::ImEnterKeyType)
            return int(Qt::EnterKeySearch);
        return QLineEdit::inputMethodQuery(query);
    }
};

// A one-pixel line in the outline-variant colour.
class PaletteDivider final : public QWidget {
public:
    explicit PaletteDivider(QWidget *parent = nullptr) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), schemeOf(this).outlineVariant);
    }
};

// The card: the surface colour with corners of 24. Presses on it never reach the layer
// below, which closes the palette.
class PaletteCard final : public QWidget {
public:
    explicit PaletteCard(QWidget *parent = nullptr) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColorScheme &scheme = schemeOf(this);
        painter.setPen(QPen(scheme.outlineVariant, 1));
        painter.setBrush(scheme.surface);
        // The one-pixel pen is centred on the path, so half a pixel of inset on each side keeps
        // the whole outline inside the widget: a width of 100 gives a path from 0.5 to 99.5 and a
        // stroke from 0 to 100.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 24, 24);
    }
    // A QWidget ignores mouse presses by default and they would travel on to the parent; accepting
    // them ends that here.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }
};

// What stays on screen while a closed palette leaves: its dim and a picture of its card,
// fading (and, when motion is allowed, rising and shrinking) away. Takes no input.
class PaletteExitGhost final : public QWidget {
public:
    // Parented to the host rather than to the palette, so it outlives the palette's surface. It
    // starts its own animation and deletes itself when that finishes, so the creator keeps no
    // pointer to it.
    PaletteExitGhost(QWidget *host, QPixmap card, QRect cardRect, bool moves, std::chrono::milliseconds length)
        : QWidget(host), _card(std::move(card)), _cardRect(cardRect), _moves(moves)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(host->rect());
        _progress = new AppMotionController(1.0, length, this);
        connect(_progress, &AppMotionController::valueChanged, this, qOverload<>(&QWidget::update));
        connect(_progress, &AppMotionController::finished, this, &QObject::deleteLater);
        show();
        raise();
        _progress->animateTo(0.0, length, AppMotionCurves::emphasizedAccelerate());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const double t = _progress->value();
        QPainter painter(this);
        // The dim follows t from 1 down to 0: alpha 82 at the start (81.6 rounded), 41 halfway, 0
        // at the end. It has the same 0.32 strength as the dialog's own dim, so the handover shows
        // no jump.
        painter.fillRect(rect(), QColor(0, 0, 0, int(std::round(255 * 0.32 * t))));
        painter.setOpacity(t);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Painter transforms apply to the picture in reverse order: it is scaled about the top
        // centre of the card, then lifted. A card 400 high ends 10 pixels higher at a scale of
        // 0.985, the same figures applyProgress uses for the entrance.
        if (_moves) {
            const double scale = 0.985 + 0.015 * t;
            const QPointF origin(_cardRect.center().x() + 0.5, _cardRect.top());
            painter.translate(0, -(1 - t) * 0.025 * _cardRect.height());
            painter.translate(origin);
            painter.scale(scale, scale);
            painter.translate(-origin);
        }
        painter.drawPixmap(_cardRect, _card);
    }

private:
    QPixmap _card;
    QRect _cardRect;
    bool _moves;
    AppMotionController *_progress;
};

} // namespace

// ---- Row ----

CommandPaletteRow::CommandPaletteRow(const CommandPaletteAction &command, QWidget *parent)
    : QWidget(parent),
      _title(command.title),
      _subtitle(command.subtitle),
      _shortcut(command.shortcutLabel),
      _icon(command.icon)
{
    setAccessibleName(_title);
    setAccessibleDescription(_subtitle);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CommandPaletteRow::setQuery(const QString &query)
{
    // The range is a start and a length within the title, or nothing without a match. Comparing it
    // first avoids a repaint for rows whose highlight stays the same while the user types.
    auto range = CommandPaletteSearch::highlightRange(_title, query);
    if (range == _highlight)
        return;
    _highlight = range;
    update();
}

void CommandPaletteRow::setSelected(bool selected)
{
    if (_selected == selected)
        return;
    _selected = selected;
    update();
}

// Gives paintEvent the one run of the title to emphasise, or an empty list when there is no
// highlight.
QList<QTextLayout::FormatRange> CommandPaletteRow::titleFormats() const
{
    if (!_highlight)
        return {};
    const AppTextStyle style = AppTextStyles::role(this, TypeRole::bodyLarge);
    QTextLayout::FormatRange range;
    range.start = _highlight->first;
    range.length = _highlight->second;
    range.format.setFont(style.toFont());
    // Must come after setFont, which writes the weight of the role's font into the format too and
    // would undo the bold.
    range.format.setFontWeight(QFont::Bold);
    range.format.setForeground(schemeOf(this).primary);
    return {range};
}

QSize CommandPaletteRow::sizeHint() const
{
    const AppTextStyle title = AppTextStyles::role(this, TypeRole::bodyLarge);
    const AppTextStyle subtitle = AppTextStyles::role(this, TypeRole::bodySmall);
    const double text = title.lineHeightPixels() + 2 + subtitle.lineHeightPixels();
    // The taller of the circle and the two text lines decides the height. Lines of 20 and 16 with
    // the gap of 2 make 38, so the circle's 40 wins and the row is 60 high; lines of 24 and 16
    // make 42 and the row is 62. The vertical size policy is fixed, so the layout keeps this
    // height.
    return {360, int(std::ceil(2 * rowPaddingY + std::max(circleSize, text)))};
}

QSize CommandPaletteRow::minimumSizeHint() const
{
    // The row may become narrower than its hint, where paintEvent shortens the text, but not
    // lower.
    return {120, sizeHint().height()};
}

void CommandPaletteRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme &scheme = schemeOf(this);
    const Qt::LayoutDirection direction = layoutDirection();
    const QRect area = rect();

    QColor background = scheme.surfaceContainerLow.value_or(scheme.surface);
    if (_selected)
        background = blendOver(scheme.primaryContainer.value_or(scheme.primary), 0.45, background);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    painter.drawRoundedRect(QRectF(area), 16, 16);

    // Laid out from the start edge, then mirrored for the direction.
    const auto place = [&](const QRectF &logical) {
        // In a right-to-left row 360 wide, the circle at x 12 with width 40 lands at x 308, again
        // 12 from its edge. Everything below is computed in left-to-right terms and must pass
        // through here once before it is drawn.
        return QRectF(QStyle::visualRect(direction, area, logical.toAlignedRect()));
    };
    const double circleTop = (area.height() - circleSize) / 2;
    const QRectF circle = place(QRectF(rowPaddingX, circleTop, circleSize, circleSize));
    painter.setBrush(scheme.primaryContainer.value_or(withOpacity(scheme.primary, 0.16)));
    painter.drawEllipse(circle);
    AppIcons::paint(painter, circle.adjusted(10, 10, -10, -10), _icon, scheme.primary);

    // The limit of the text on the trailing side, before mirroring. In a row 360 wide it is 348; a
    // chip 60 wide takes 288 to 348 and moves the limit to 276. The text starts at 64, so it gets
    // 212.
    double end = area.width() - rowPaddingX;
    if (_shortcut) {
        const QFont chipFont = AppTextStyles::role(this, TypeRole::labelSmall).toFont();
        const QFontMetricsF metrics(chipFont);
        const double chipWidth = metrics.horizontalAdvance(*_shortcut) + 16;
        const double chipHeight = metrics.height() + 8;
        const QRectF chip = place(QRectF(end - chipWidth, (area.height() - chipHeight) / 2, chipWidth, chipHeight));
        painter.setBrush(scheme.surfaceContainerHighest.value_or(scheme.surface));
        painter.drawRoundedRect(chip, 8, 8);
        painter.setFont(chipFont);
        painter.setPen(mutedColor(this));
        QTextOption option(Qt::AlignCenter);
        // Key names keep their left-to-right order even when the row itself runs right to left.
        option.setTextDirection(Qt::LeftToRight);
        painter.drawText(chip, *_shortcut, option);
        end -= chipWidth + rowGap;
    }

    const double textStart = rowPaddingX + circleSize + rowGap;
    // A very narrow row would give a negative width once the chip is taken off; zero leaves the
    // text empty instead.
    const double textWidth = std::max(0.0, end - textStart);
    const AppTextStyle titleStyle = AppTextStyles::role(this, TypeRole::bodyLarge);
    const AppTextStyle subtitleStyle = AppTextStyles::role(this, TypeRole::bodySmall);
    const double titleHeight = titleStyle.lineHeightPixels();
    const double subtitleHeight = subtitleStyle.lineHeightPixels();
    const double top = (area.height() - (titleHeight + 2 + subtitleHeight)) / 2;
    const QRectF titleRect = place(QRectF(textStart, top, textWidth, titleHeight));
    const QRectF subtitleRect = place(QRectF(textStart, top + titleHeight + 2, textWidth, subtitleHeight));

    QFont titleFont = titleStyle.toFont();
    titleFont.setWeight(QFont::DemiBold);
    QTextOption option;
    option.setTextDirection(direction);
    // visualAlignment turns leading into an absolute left or right, so the text engine does not
    // flip it a second time for right-to-left text.
    option.setAlignment(QStyle::visualAlignment(direction, Qt::AlignLeading));
    option.setWrapMode(QTextOption::NoWrap);
    // A text layout is used because the title can mix two weights and colours in one line. Only
    // one line is created and nothing wraps, so a long title is cut at the clip rectangle, while
    // the subtitle gets an ellipsis.
    QTextLayout layout(_title, titleFont);
    layout.setTextOption(option);
    layout.setFormats(titleFormats());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(titleRect.width());
    layout.endLayout();
    painter.save();
    // The save and restore around this keep the clip off the subtitle, which lies outside the
    // title's rectangle.
    painter.setClipRect(titleRect);
    painter.setPen(scheme.onSurface);
    const QFontMetricsF titleMetrics(titleFont);
    // Centres the font's own height in the role's line height: a 20-pixel font in a 24-pixel line
    // starts 2 pixels down.
    const double baselineShift = (titleHeight - titleMetrics.height()) / 2;
    layout.draw(&painter, QPointF(titleRect.left(), titleRect.top() + baselineShift));
    painter.restore();

    const QFont subtitleFont = subtitleStyle.toFont();
    painter.setFont(subtitleFont);
    painter.setPen(mutedColor(this));
    const QString shown = QFontMetricsF(subtitleFont).elidedText(_subtitle, Qt::ElideRight, subtitleRect.width());
    QTextOption subtitleOption(QStyle::visualAlignment(direction, Qt::AlignLeading) | Qt::AlignVCenter);
    subtitleOption.setTextDirection(direction);
    subtitleOption.setWrapMode(QTextOption::NoWrap);
    painter.drawText(subtitleRect, shown, subtitleOption);
}

void CommandPaletteRow::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press makes this row the receiver of the matching release, even when the
    // pointer has moved away by then.
    event->accept();
}

void CommandPaletteRow::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // The command runs on release, and only inside the row, so dragging off it before letting go
    // cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}

void CommandPaletteRow::changeEvent(QEvent *event)
{
    // Colours and direction are read while painting, so a repaint is enough to pick up either
    // change.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LayoutDirectionChange)
        update();
    QWidget::changeEvent(event);
}

// ---- Dialog ----

CommandPaletteDialog::CommandPaletteDialog(QList<CommandPaletteAction> commands, QWidget *parent)
    : QWidget(parent), _commands(std::move(commands)), _rows(std::size_t(_commands.size()), nullptr)
{
    // Mouse events that nothing in the palette accepts stop here instead of reaching the surface
    // around it.
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::NoFocus);

    _card = new PaletteCard(this);
    _effect = new AppMotionEffect(_card);
    // Scaling happens about the middle of the top edge, as in the exit ghost, so entrance and exit
    // mirror each other.
    _effect->setScaleOrigin(QPointF(0.5, 0));
    _card->setGraphicsEffect(_effect);
    auto *column = new QVBoxLayout(_card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *fieldRow = new QWidget(_card);
    auto *fieldLayout = new QHBoxLayout(fieldRow);
    fieldLayout->setContentsMargins(14, 10, 14, 10);
    _field = new PaletteSearchField(fieldRow);
    _field->setObjectName(u"commandPaletteSearch"_s);
    _field->setPlaceholderText(u"جستجو یا اجرای فرمان…"_s);
    _field->setAccessibleName(u"جستجو یا اجرای فرمان…"_s);
    _field->setMinimumHeight(44);
    _field->setFont(AppTextStyles::role(this, TypeRole::bodyLarge).toFont());
    _field->setStyleSheet(u"QLineEdit#commandPaletteSearch { border: none; background: transparent; }"_s);
    _field->addAction(AppIcons::icon(u"search_rounded"_s, mutedColor(this), 22), QLineEdit::LeadingPosition);
    _clear = new QAction(AppIcons::icon(u"close_rounded"_s, mutedColor(this), 20), QString(), _field);
    _clear->setObjectName(u"commandPaletteClear"_s);
    _clear->setToolTip(u"پاک‌کردن"_s);
    _clear->setVisible(false);
    _field->addAction(_clear, QLineEdit::TrailingPosition);
    // The field holds the focus while the user types, so arrows, Enter and Escape are taken from
    // it in eventFilter before it can act on them.
    _field->installEventFilter(this);
    fieldLayout->addWidget(_field);
    column->addWidget(fieldRow);
    column->addWidget(new PaletteDivider(_card));

    _scroll = new QScrollArea(_card);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->viewport()->setAutoFillBackground(false);
    _list = new QWidget;
    _list->setAutoFillBackground(false);
    _listLayout = new QVBoxLayout(_list);
    _listLayout->setContentsMargins(12, 12, 12, 12);
    _listLayout->setSpacing(6);
    // The stretch stays last and absorbs spare height, which keeps a few rows at the top.
    // refreshResults inserts rows by index ahead of it.
    _listLayout->addStretch(1);
    _scroll->setWidget(_list);
    column->addWidget(_scroll, 1);

    _empty = new AppText(u"نتیجه‌ای پیدا نشد."_s, TypeRole::bodyMedium, _card);
    _empty->setMuted(true);
    _empty->setAlignment(Qt::AlignHCenter);
    _empty->hide();
    column->addStretch(0);
    column->addWidget(_empty, 1, Qt::AlignCenter);

    column->addWidget(new PaletteDivider(_card));
    auto *footer = new QWidget(_card);
    auto *footerLayout = new QHBoxLayout(footer);
    footerLayout->setContentsMargins(16, 10, 16, 12);
    footerLayout->setSpacing(8);
    auto *keyboard = new AppIconView(u"keyboard_rounded"_s, 18, footer);
    keyboard->setColor(mutedColor(this));
    footerLayout->addWidget(keyboard);
    _footer = new AppText(u"Ctrl/⌘ + K برای فرمان‌ها • ↑/↓ انتخاب • Enter اجرا"_s,
                          TypeRole::bodySmall, footer);
    // The hint starts with a Latin word but reads right to left.
    _footer->setLayoutDirection(Qt::RightToLeft);
    _footer->setMuted(true);
    _footer->setWordWrap(false);
    footerLayout->addWidget(_footer, 1);
    footer->setLayoutDirection(Qt::RightToLeft);
    column->addWidget(footer);

    connect(_field, &QLineEdit::textChanged, this, &CommandPaletteDialog::setQuery);
    connect(_clear, &QAction::triggered, this, [this] { _field->clear(); });

    // Starts at the finished value; showEvent moves it back to 0 when there is an entrance to
    // play.
    _progress = new AppMotionController(1.0, {}, this);
    connect(_progress, &AppMotionController::valueChanged, this, &CommandPaletteDialog::applyProgress);
    // Fills the list before the first show; it needs the field, list, empty text and scroll area
    // built above.
    refreshResults();
}

CommandPaletteDialog::~CommandPaletteDialog() = default;

void CommandPaletteDialog::setTransition(std::chrono::milliseconds length, bool moves)
{
    // Read by showEvent for the entrance and by finish for the exit. A zero length skips both, and
    // without moves only the opacity changes.
    _length = length;
    _moves = moves;
}

CommandPaletteRow *CommandPaletteDialog::rowFor(int commandIndex) const
{
    // The index counts commands, not results. A valid index can still give null, because a row is
    // made only when its command first matches.
    if (commandIndex < 0 || commandIndex >= int(_rows.size()))
        return nullptr;
    return _rows[std::size_t(commandIndex)];
}

QRect CommandPaletteDialog::cardGeometry(const QSize &size)
{
    // The card takes its maximum size or what the insets leave, whichever is smaller, and is
    // centred. If maxWidth were 700 and sideInset 20, a width of 500 would give a card of 460 at x
    // 20. A window smaller than its insets gives zero, not a negative size.
    const int width = std::max(0, std::min(maxWidth, size.width() - 2 * sideInset));
    const int height = std::max(0, std::min(maxHeight, size.height() - 2 * verticalInset));
    return {(size.width() - width) / 2, (size.height() - height) / 2, width, height};
}

void CommandPaletteDialog::setQuery(const QString &text)
{
    _query = text;
    _clear->setVisible(!text.isEmpty());
    // Each change of the text selects the first result again; this has to precede refreshResults,
    // which applies the selection to the rows.
    _selected = 0;
    refreshResults();
}

void CommandPaletteDialog::refreshResults()
{
    // The results are indices into _commands. They are used below to index the shown flags
    // directly, so the filter must return only indices that exist there.
    _results = CommandPaletteSearch::filter(_commands, _query);
    std::vector<bool> shown(_rows.size(), false);
    for (int index : std::as_const(_results))
        shown[std::size_t(index)] = true;
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        CommandPaletteRow *row = _rows[i];
        if (!shown[i]) {
            // A row that no longer matches is hidden and kept, so it is reused when its command
            // matches again.
            if (row)
                row->hide();
            continue;
        }
        if (!row) {
            // Rows keep the commands' order: this one goes after every row made for an earlier command.
            const int before = int(std::count_if(_rows.begin(), _rows.begin() + std::ptrdiff_t(i),
                                                 [](CommandPaletteRow *r) { return r != nullptr; }));
            row = new CommandPaletteRow(_commands.at(int(i)), _list);
            // The tap handler captures the command index, which stays valid as the filter changes;
            // a position in the results would not.
            const int commandIndex = int(i);
            connect(row, &CommandPaletteRow::tapped, this, [this, commandIndex] { execute(commandIndex); });
            // With rows for commands 0 and 2 already made, command 1 counts one row before it and
            // goes in between them.
            _listLayout->insertWidget(before, row);
            _rows[i] = row;
        }
        // Reused rows need the new query too, or they would come back with the highlight of an
        // earlier one.
        row->setQuery(_query);
        row->show();
    }
    const bool none = _results.isEmpty();
    _scroll->setVisible(!none);
    _empty->setVisible(none);
    refreshSelection();
}

void CommandPaletteDialog::refreshSelection()
{
    // Keeps the selection within the results: position 4 with three results becomes 2. With no
    // results, chosen is -1, which equals no row index, so every existing row is deselected.
    if (!_results.isEmpty() && _selected > _results.size() - 1)
        _selected = int(_results.size()) - 1;
    _selected = std::max(0, _selected);
    const int chosen = _results.isEmpty() ? -1 : _results.at(_selected);
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        if (_rows[i])
            _rows[i]->setSelected(int(i) == chosen);
    }
}

void CommandPaletteDialog::moveSelection(int step, int count)
{
    if (count <= 0)
        return;
    // The selection stops at both ends and does not wrap: with three results, a step down from
    // position 2 stays at 2.
    _selected = std::clamp(_selected + step, 0, count - 1);
    refreshSelection();
    QPointer<CommandPaletteDialog> self(this);
    // Scrolling waits for the next turn of the event loop. The dialog may be gone by then, which
    // the timer's context object and the guarded pointer both cover.
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->scrollSelectedIntoView();
    });
}

void CommandPaletteDialog::scrollSelectedIntoView()
{
    // The state is checked again because the palette may have started closing, or the results may
    // have shrunk, since the scroll was queued.
    if (_closing || _selected < 0 || _selected >= _results.size())
        return;
    CommandPaletteRow *row = rowFor(_results.at(_selected));
    if (!row)
        return;
    // Applies pending layout work first, so the geometry of rows just added or shown is current
    // when it is read.
    _list->layout()->activate();
    QScrollBar *bar = _scroll->verticalScrollBar();
    const int centre = row->geometry().center().y();
    // Puts the row in the middle of the viewport as far as the range allows: a centre at 500 in a
    // viewport 300 high asks for 350, and a bar that ends at 320 settles for that.
    bar->setValue(std::clamp(centre - _scroll->viewport()->height() / 2, bar->minimum(), bar->maximum()));
}

void CommandPaletteDialog::execute(int commandIndex)
{
    if (commandIndex < 0 || commandIndex >= _commands.size())
        return;
    // The action is passed by value, so it does not depend on _commands once the dialog is gone.
    finish(_commands.at(commandIndex).action);
}

void CommandPaletteDialog::closePalette()
{
    // An empty function means that finish closes the palette and queues nothing.
    finish({});
}

void CommandPaletteDialog::finish(std::function<void()> then)
{
    // Only the first request counts, so a second Enter or tap during closing cannot run another
    // command.
    if (_closing)
        return;
    _closing = true;
    // The ghost has to be made before the surface closes, while the card can still be drawn and
    // its host can be found.
    if (_length.count() > 0 && isVisible())
        startExitGhost();
    if (OverlaySurface *surface = OverlaySurface::of(this))
        surface->close(std::any());
    // Queued on the application object rather than on this dialog, so deleting the dialog does not
    // drop the action. It runs after the current event has been handled, with the close already
    // requested.
    if (then)
        QMetaObject::invokeMethod(qApp, std::move(then), Qt::QueuedConnection);
}

void CommandPaletteDialog::startExitGhost()
{
    OverlaySurface *surface = OverlaySurface::of(this);
    QWidget *host = surface ? surface->parentWidget() : nullptr;
    if (!host)
        return;
    const QRect place = _card->geometry();
    // The surface's own offset inside the host (zero for a full-window layer).
    const QPoint origin = mapTo(host, QPoint(0, 0));
    // The card's place is relative to the dialog and is shifted into host coordinates: a card at
    // (100, 80) in a dialog at (0, 30) is drawn at (100, 110). The host owns the ghost.
    new PaletteExitGhost(host, _card->grab(), place.translated(origin), _moves, _length);
}

void CommandPaletteDialog::applyProgress(double t)
{
    // At t 0 the card is invisible, scaled to 0.985 and, for a height of 400, lifted by 10 pixels;
    // at t 1 it rests in place at full size.
    _effect->setOpacity(t);
    if (_moves) {
        _effect->setScale(0.985 + 0.015 * t);
        _effect->setOffset(QPointF(0, -(1 - t) * 0.025 * _card->height()));
    } else {
        _effect->setScale(1);
        _effect->setOffset(QPointF());
    }
    // The dim is painted by the dialog itself from the same progress, so the dialog must repaint
    // along with the card.
    update();
}

void CommandPaletteDialog::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Show events come again after each hide, but the entrance and the initial focus belong to the
    // first one.
    if (_entered)
        return;
    _entered = true;
    if (_length.count() > 0) {
        _progress->setValue(0.0);
        // Applied directly so that the card is already in its starting state for the first paint,
        // whether or not setValue signals a change.
        applyProgress(0.0);
        _progress->animateTo(1.0, _length, AppMotionCurves::emphasizedDecelerate());
    } else {
        _progress->setValue(1.0);
        applyProgress(1.0);
    }
    // Once the first frame is drawn the user can type at once.
    QPointer<QLineEdit> field(_field);
    QTimer::singleShot(0, this, [field] {
        if (field)
            field->setFocus(Qt::PopupFocusReason);
    });
}

void CommandPaletteDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, int(std::round(255 * 0.32 * _progress->value()))));
}

void CommandPaletteDialog::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The card is in no layout of the dialog, so this is the place where it gets its position and
    // size.
    _card->setGeometry(cardGeometry(size()));
}

void CommandPaletteDialog::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    // The dialog covers the whole host area and therefore receives the presses meant for the
    // barrier. Those outside the card close the palette through finish, with its exit animation.
    if (!_card->geometry().contains(event->position().toPoint()))
        closePalette();
}

bool CommandPaletteDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _field && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Down:
        case Qt::Key_Up:
            // A held arrow moves once.
            if (!key->isAutoRepeat())
                moveSelection(key->key() == Qt::Key_Down ? 1 : -1, int(_results.size()));
            // Repeated arrows are consumed as well, although they move nothing, so the field does
            // not handle them.
            return true;
        case Qt::Key_Escape:
            // Consuming Escape here keeps it from travelling up to the surface, whose own
            // dismissal would skip the exit ghost.
            closePalette();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // With no results Enter does nothing but is still consumed. The clamp keeps the lookup
            // inside the list.
            if (!_results.isEmpty())
                execute(_results.at(std::clamp(_selected, 0, int(_results.size()) - 1)));
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Completes when the surface closes, not when the chosen command has run, since that is queued
// separately. The context is read only before the await, so it need not live as long as the
// palette.
QCoro::Task<> showCommandPalette(QWidget *context, QList<CommandPaletteAction> commands)
{
    OverlayHost *host = nullptr;
    if (AppNavigatorHandle *navigator = AppNavigatorHandle::root(context))
        host = navigator->overlayHost();
    // The root navigator's host comes first; without a navigator or a host of its own, the
    // outermost host above the context is used.
    if (!host)
        host = OverlayHost::of(context, true);
    auto *dialog = new CommandPaletteDialog(std::move(commands));
    // Set before push, because the first show event reads the length. Reduced motion gives zero,
    // which opens at once and closes without a ghost; whether the card also moves is decided
    // separately.
    dialog->setTransition(AppMotionPolicy::platformReduceMotion() ? std::chrono::milliseconds(0)
                                                                  : CommandPaletteDialog::transition,
                          AppMotionPolicy::allowOneShot(context));
    OverlaySurfaceOptions options;
    // The dialog supplies its own dim, motion and card, so the surface's barrier colour, entrance
    // and shadow are switched off; otherwise two dims and two entrances would overlap.
    options.barrierColor = Qt::transparent;
    options.barrierLabel = u"بستن جستجو و فرمان‌ها"_s;
    // Giving the panel the whole area lets the dialog centre its card and catch presses around it.
    options.placement = [](const QRect &area, QWidget *) { return area; };
    options.entranceDuration = std::chrono::milliseconds(0);
    options.shadowBlur = 0;
    // The future is copied out of the surface first, so the wait does not go through a surface
    // pointer that closing makes stale.
    SharedFuture<std::any> result = host->push(dialog, std::move(options))->result();
    co_await result;
}

} // namespace vevuvi
