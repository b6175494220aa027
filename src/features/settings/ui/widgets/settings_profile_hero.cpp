/*
 * Draws the account card and keeps its parts in step with the content and size it was given. The
 * constructor builds the child widgets once; it and setContent both end in apply, which pushes the
 * stored state into them. The card paints its own background and border, and the children draw on
 * top. Clicks on the children go to the card, which is the button.
 */
#include "features/settings/ui/widgets/settings_profile_hero.h"

#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// A round avatar with the initials, or a person icon for none.
class InitialsAvatar final : public QWidget {
public:
    // The explicit update matters when only the initials change, since an unchanged diameter
    // causes no resize and so no repaint.
    void set(const QString &initials, int diameter)
    {
        _initials = initials;
        setFixedSize(diameter, diameter);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColorScheme &scheme = schemeOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(scheme.primary);
        painter.drawEllipse(QRectF(rect()));
        // "?" is what settingsInitials gives for no usable name, so it counts as no initials here.
        if (_initials.isEmpty() || _initials == u"?"_s) {
            // Half the diameter, centred: a 70 wide avatar gets a 35 wide icon at offset 17.5.
            const double icon = width() * 0.5;
            AppIcons::paint(painter, QRectF((width() - icon) / 2, (height() - icon) / 2, icon, icon),
                            u"person_rounded"_s, scheme.onPrimary);
            return;
        }
        QFont font = this->font();
        // The text scales with the avatar and is cut to whole pixels: 82 gives 27, 62 gives 21.
        font.setPixelSize(int(width() * 0.34));
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(scheme.onPrimary);
        painter.drawText(rect(), Qt::AlignCenter, _initials);
    }

private:
    QString _initials;
};

} // namespace

// The children are created without a parent; they get this card as parent once their layout is
// attached to it.
SettingsProfileHero::SettingsProfileHero(Content content, Size size, QWidget *parent)
    : QAbstractButton(parent),
      _content(std::move(content)),
      _size(size),
      _avatar(new InitialsAvatar),
      _name(new AppText),
      _contact(new AppText(QString(), TypeRole::bodySmall)),
      _hint(new AppText(
          u"برای ویرایش نام، روش‌های ورود یا تصویر، این کارت را باز کنید."_s,
          TypeRole::bodySmall))
{
    setObjectName(u"settingsProfileHero"_s);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(18, 16, 18, 16);
    row->setSpacing(14);
    row->addWidget(_avatar, 0, Qt::AlignVCenter);
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    auto *label = new AppText(u"حساب من"_s, TypeRole::labelLarge);
    label->setColor(schemeOf(this).primary);
    column->addWidget(label);
    _name->setMaxLines(1);
    column->addWidget(_name);
    _contact->setMuted(true);
    _contact->setMaxLines(1);
    column->addWidget(_contact);
    _hint->setMuted(true);
    column->addWidget(_hint);
    row->addLayout(column, 1);
    auto *chevron = new AppDirectionalIcon(AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron, 20);
    row->addWidget(chevron, 0, Qt::AlignVCenter);
    // Without this a press on a label or the avatar could miss the button. The loop has to stay
    // after the last addWidget and addLayout, because findChildren sees only widgets that already
    // have this card as an ancestor.
    for (QWidget *child : findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    apply();
}

SettingsProfileHero::Size SettingsProfileHero::sizeFor(double windowWidth, bool desktop)
{
    // The width is tested first, so a desktop window 700 wide is narrow, not dense; exactly 720 is
    // no longer narrow.
    if (windowWidth < 720)
        return Size::narrow;
    return desktop ? Size::dense : Size::regular;
}

int SettingsProfileHero::avatarDiameter(Size size)
{
    switch (size) {
    case Size::narrow:
        return 70;
    case Size::dense:
        return 62;
    case Size::regular:
        break;
    }
    // The regular size breaks out of the switch to this value.
    return 82;
}

void SettingsProfileHero::setContent(Content content, Size size)
{
    _content = std::move(content);
    _size = size;
    apply();
}

// Sets every part that depends on _content or _size, so it can run again at any time and leaves
// nothing from the previous state.
void SettingsProfileHero::apply()
{
    // The cast holds because the constructor stores an InitialsAvatar in _avatar and nothing here
    // replaces it. The field is a plain QWidget since the class is local to this source file.
    static_cast<InitialsAvatar *>(_avatar)->set(_content.initials, avatarDiameter(_size));
    _avatar->setAccessibleName(u"تصویر حساب "_s + _content.displayName);
    _name->setText(_content.displayName);
    _name->setRole(_size == Size::regular ? TypeRole::headlineSmall : TypeRole::titleLarge);
    // A missing contact and a blank one both become an empty text, which hides the line.
    const QString contact = _content.contact.value_or(QString()).trimmed();
    _contact->setText(contact);
    _contact->setVisible(!contact.isEmpty());
    // An e-mail address reads left to right inside the right-to-left card.
    _contact->setLayoutDirection(contact.contains(u'@') ? Qt::LeftToRight : Qt::RightToLeft);
    // In a left-to-right label the leading edge is the left one, so an address asks for the right
    // to stay on the same side as the card's other lines.
    _contact->setAlignment(contact.contains(u'@') ? Qt::AlignRight : Qt::AlignLeading);
    _hint->setVisible(_size != Size::dense);
    _hint->setMaxLines(_size == Size::narrow ? 4 : 2);
    setAccessibleName(u"حساب "_s + _content.displayName);
    // Role, hidden lines and line limits change the height the card needs, so the parent layout
    // has to ask again.
    updateGeometry();
}

void SettingsProfileHero::paintEvent(QPaintEvent *)
{
    const AppColorScheme &scheme = schemeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = _size == Size::dense ? 18 : 24;
    QPainterPath path;
    // The half pixel inset keeps the 1 wide border, which is centred on the path, inside the
    // widget instead of cut at its edge.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.fillPath(path, blendOver(primaryContainerColor(this), 0.45, scheme.surface));
    painter.setPen(QPen(withOpacity(scheme.primary, 0.18), 1));
    painter.drawPath(path);
}

} // namespace vevuvi
