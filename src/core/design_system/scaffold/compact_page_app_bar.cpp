/*
 * Builds the bar's row once in the constructor; afterwards only the space for the back button
 * comes and goes. When the bar is shown or gets a new parent, followNavigator finds the navigator
 * around it and listens to canPopChanged, and refreshLeading shows or hides the leading holder to
 * suit. Help actions come from one factory shared by all bars and read during construction, so a
 * replacement reaches only bars made after it is set.
 */
#include "core/design_system/scaffold/compact_page_app_bar.h"

#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/guide/app_context_help.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/navigation/app_back_button.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

CompactPageAppBar::HelpActionFactory &helpFactory()
{
    // Created on first use and empty until someone sets it; makeHelpAction takes an empty factory
    // as the sign to build the default action.
    static CompactPageAppBar::HelpActionFactory factory;
    return factory;
}

// The 32 by 32 rounded badge with the page's icon.
class IconBadge final : public QWidget {
public:
    explicit IconBadge(QString icon) : _icon(std::move(icon))
    {
        setFixedSize(32, 32);
        setObjectName(u"appBarIconBadge"_s);
    }

    const QString &icon() const noexcept { return _icon; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppThemeData &theme = AppTheme::of(this);
        const AppColorScheme &scheme = theme.colorScheme;
        const bool dark = theme.brightness() == Brightness::dark;
        const QColor fill = withOpacity(scheme.primaryContainer.value_or(scheme.primary), dark ? 0.42 : 0.56);
        // The half-pixel inset puts the centre of the 1 pixel outline at 0.5, so the line covers
        // exactly the outermost pixels and is not cut off at the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(withOpacity(scheme.outlineVariant, 0.45), 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(box, 9, 9);
        // An 18 pixel icon in a 32 pixel badge leaves (32 - 18) / 2 = 7 on each side.
        AppIcons::paint(painter, QRectF(7, 7, 18, 18), _icon, scheme.primary);
    }

private:
    QString _icon;
};

} // namespace

void CompactPageAppBar::setHelpActionFactory(HelpActionFactory factory)
{
    // Passing an empty factory brings the default action back.
    helpFactory() = std::move(factory);
}

QWidget *CompactPageAppBar::makeHelpAction(const QString &topicId)
{
    if (helpFactory())
        return helpFactory()(topicId);
    return new AppContextHelpAction(topicId);
}

CompactPageAppBar::CompactPageAppBar(QString title, CompactPageAppBarOptions options, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"compactPageAppBar"_s);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(preferredHeight);
    auto *outer = new QVBoxLayout(this);
    // The difference of 62 - 58 = 4 stays free below the toolbar, and paintEvent draws the
    // dividing line in it.
    outer->setContentsMargins(0, 0, 0, preferredHeight - toolbarHeight);
    outer->setSpacing(0);
    auto *toolbar = new QWidget;
    toolbar->setObjectName(u"appBarToolbar"_s);
    toolbar->setFixedHeight(toolbarHeight);
    outer->addWidget(toolbar);
    auto *row = new QHBoxLayout(toolbar);
    row->setContentsMargins(0, 0, 4, 0);
    row->setSpacing(0);

    _leading = new QWidget;
    _leading->setFixedWidth(leadingWidth);
    auto *leadingRow = new QHBoxLayout(_leading);
    leadingRow->setContentsMargins(0, 0, 0, 0);
    _back = new AppBackButton({}, u"بازگشت"_s);
    _back->setMinimumExtent(48);
    leadingRow->addWidget(_back, 0, Qt::AlignCenter);
    row->addWidget(_leading);
    // The holder is hidden, not just the button: a hidden widget takes no room in the row, so its
    // 56 pixels go to the title. refreshLeading shows it once there is somewhere to go back to.
    _leading->hide();
    row->addSpacing(titleSpacing);

    if (options.icon) {
        _badge = new IconBadge(*options.icon);
        row->addWidget(_badge, 0, Qt::AlignVCenter);
        row->addSpacing(8);
    }

    auto *titles = new QWidget;
    // The ignored width hint keeps a long title from claiming room from the actions; the stretch
    // of 1 below then gives the titles whatever is left.
    titles->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *column = new QVBoxLayout(titles);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // This stretch and the one after the texts centre them vertically, with or without a subtitle.
    column->addStretch();
    _title = new AppText(title, TypeRole::titleMedium);
    AppTextStyle titleStyle = AppTheme::of(this).textTheme.style(TypeRole::titleMedium);
    titleStyle.weight = 700;
    titleStyle.color = std::nullopt; // the theme's on-surface, followed on theme changes
    _title->setTextStyle(titleStyle);
    _title->setWordWrap(false);
    _title->setMaxLines(1);
    _title->setObjectName(u"appBarTitle"_s);
    column->addWidget(_title);
    if (options.subtitle) {
        _subtitle = new AppText(*options.subtitle, TypeRole::bodySmall);
        _subtitle->setMuted(true);
        _subtitle->setWordWrap(false);
        _subtitle->setMaxLines(1);
        _subtitle->setObjectName(u"appBarSubtitle"_s);
        column->addWidget(_subtitle);
    }
    column->addStretch();
    row->addWidget(titles, 1);

    for (QWidget *action : options.actions) {
        // Adding an action to the row makes it a child of the toolbar, so it is deleted together
        // with the bar.
        row->addWidget(action, 0, Qt::AlignVCenter);
        _trailing.append(action);
    }
    if (options.helpTopicId) {
        _help = makeHelpAction(*options.helpTopicId);
        row->addWidget(_help, 0, Qt::AlignVCenter);
        _trailing.append(_help);
    }
}

bool CompactPageAppBar::showsBackButton() const
{
    // Asks for the holder's own hidden state, so the answer is right even while the window is not
    // on screen.
    return !_leading->isHidden();
}

QSize CompactPageAppBar::sizeHint() const
{
    return {400, preferredHeight};
}

QSize CompactPageAppBar::minimumSizeHint() const
{
    // The zero width keeps the bar's contents from forcing a minimum width on the page around it.
    return {0, preferredHeight};
}

void CompactPageAppBar::followNavigator()
{
    AppNavigatorHandle *navigator = AppNavigatorHandle::of(this);
    // Show can come many times with the same navigator, and this check prevents a second
    // connection. When the navigator differs, the old connection is cut so that the former one no
    // longer drives this bar.
    if (navigator != _navigator) {
        disconnect(_canPopConnection);
        _navigator = navigator;
        if (navigator)
            _canPopConnection =
                connect(navigator, &AppNavigatorHandle::canPopChanged, this, &CompactPageAppBar::refreshLeading);
    }
    refreshLeading();
}

void CompactPageAppBar::refreshLeading()
{
    // The guarded pointer turns null when the navigator is destroyed, which counts as nothing to
    // go back to.
    _leading->setVisible(_navigator && _navigator->canPop());
}

bool CompactPageAppBar::event(QEvent *event)
{
    // ParentChange arrives only when the bar itself is moved. Show also covers the case where an
    // ancestor was placed under another navigator.
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange)
        followNavigator();
    return QWidget::event(event);
}

void CompactPageAppBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    painter.fillRect(rect(), scheme.surface);
    painter.fillRect(QRect(0, height() - 1, width(), 1), withOpacity(scheme.outlineVariant, 0.55));
}

} // namespace vevuvi
