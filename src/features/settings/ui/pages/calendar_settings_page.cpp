/*
 * Builds a settings page with two rows, placed in the column that settingsListPage returns: a
 * fixed week start and a tappable row for the external calendar accounts. The accounts row is a
 * button that paints its own card and holds its icon, texts and chevron as child widgets. A click
 * on it runs the callback given to the constructor. The page reads no settings and keeps only the
 * pointer to that row.
 */
#include "features/settings/ui/pages/calendar_settings_page.h"

#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_switch_row.h"
#include "core/design_system/typography/app_text.h"
#include "features/settings/ui/widgets/settings_switch_row.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The tappable accounts row.
class LinkRow final : public QAbstractButton {
public:
    // The title is set as the button's text and accessible name for code and screen readers; what
    // the eye sees is the AppText child, since paintEvent draws only the card.
    LinkRow(const QString &title, const QString &subtitle)
    {
        setText(title);
        setAccessibleName(title);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(14, 12, 14, 12);
        row->setSpacing(12);
        auto *icon = new AppIconView(u"link_rounded"_s, 24);
        icon->setColor(schemeOf(this).primary);
        row->addWidget(icon, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(new AppText(title, TypeRole::titleSmall));
        auto *sub = new AppText(subtitle, TypeRole::bodySmall);
        sub->setMuted(true);
        texts->addWidget(sub);
        row->addLayout(texts, 1);
        row->addWidget(new AppDirectionalIcon(AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron, 18),
                       0, Qt::AlignVCenter);
        // A press on the icon or a text has to reach the button beneath it. The loop stands last
        // because findChildren sees only widgets that the layouts have already moved into this
        // row.
        for (QWidget *child : findChildren<QWidget *>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColorScheme &scheme = schemeOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // Half a pixel in on each side, so the 1 pixel pen, centred on the path, stays inside: at
        // a width of 300 the path runs from 0.5 to 299.5 and the stroke covers 0 to 300.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
        painter.fillPath(path, scheme.surfaceContainerLow.value_or(scheme.surface));
        painter.setPen(QPen(scheme.outlineVariant, 1));
        painter.drawPath(path);
    }
};

} // namespace

CalendarSettingsPage::CalendarSettingsPage(std::function<void()> onCalendarAccounts, QWidget *parent)
    : QWidget(parent),
      _accounts(new LinkRow(u"حساب‌های تقویم خارجی"_s,
                            u"برای اتصال Google یا Outlook به پیکربندی OAuth نیاز است."_s))
{
    setObjectName(u"calendarSettingsPage"_s);
    QWidget *column = settingsListPage(this, u"تنظیمات تقویم"_s);
    // The week start is fixed; the stored first day is not read here.
    column->layout()->addWidget(appSwitchRow(u"calendar_today_rounded"_s, u"شروع هفته"_s, u"شنبه"_s, nullptr));
    _accounts->setObjectName(u"calendarAccounts"_s);
    column->layout()->addWidget(_accounts);
    // The callback may be empty; the row then still shows and a click does nothing.
    connect(_accounts, &QAbstractButton::clicked, this, [action = std::move(onCalendarAccounts)] {
        if (action)
            action();
    });
}

} // namespace vevuvi
