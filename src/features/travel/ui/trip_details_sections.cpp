// The trip details page's lower sections: the first packing items, the description and the tip.
#include "features/travel/ui/trip_details_page.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/completion/app_completion_indicator.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_animated_bar.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/motion/app_motion_context_keys.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_shared_element.h"
#include "core/design_system/navigation/app_back_button.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/extensions/string_x.h"
#include "core/shared/spawn.h"
#include "features/travel/ui/travel_checklist_page.h"
#include "features/travel/ui/travel_expenses_page.h"
#include "features/travel/ui/travel_formatters.h"
#include "features/travel/ui/travel_itinerary_page.h"
#include "features/travel/ui/travel_parts.h"
#include "features/travel/ui/travel_reservations_page.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace travel_screens;

// The first packing items.
void TripDetailsPage::addPackingPreview(QVBoxLayout *sections)
{
    // The button's callback keeps a QPointer instead of `this`. It turns null when the page is
    // destroyed, so a click that arrives late does nothing.
    const QPointer<TripDetailsPage> self(this);
    _preview = new QWidget;
    _preview->setObjectName(u"tripDetailsPreview"_s);
    auto *previewColumn = new QVBoxLayout(_preview);
    previewColumn->setContentsMargins(0, 0, 0, 0);
    previewColumn->setSpacing(8);
    auto *previewHead = new QHBoxLayout;
    // Stretch 1 gives the title the spare width, which pushes the button to the far end of the
    // row.
    previewHead->addWidget(sectionTitle(u"وسایل مهم"_s), 1);
    auto *all = new AppTextButton(u"مشاهده همه"_s, [self] {
        if (self)
            self->openChecklist();
    });
    all->setFullWidth(false);
    previewHead->addWidget(all);
    previewColumn->addLayout(previewHead);
    // This local panel has the same name as the accessor previewCard(), but the accessor returns
    // `_preview`, the widget around both the heading and this panel.
    auto *previewCard = new Panel(Panel::Tone::glass, 20);
    // Constructing the layout on the panel makes the panel its owner. No rows are added here; the
    // member is kept so they can be put in once the items are known.
    _previewRows = new QVBoxLayout(previewCard);
    _previewRows->setContentsMargins(12, 4, 12, 4);
    _previewRows->setSpacing(0);
    previewColumn->addWidget(previewCard);
    // The column receives the entrance wrapper, while `_preview` keeps pointing at the widget
    // inside it. Code that looks for `_preview` directly in the column will not find it.
    sections->addWidget(new TravelEntrance(_preview));
}

// The description.
void TripDetailsPage::addDescriptionSection(QVBoxLayout *sections)
{
    // The member is a plain QWidget pointer, so the rest of the page can use the panel only as a
    // widget.
    _description = new Panel(Panel::Tone::surface, 22);
    _description->setObjectName(u"tripDetailsDescription"_s);
    auto *descriptionColumn = new QVBoxLayout(_description);
    descriptionColumn->setContentsMargins(16, 14, 16, 14);
    descriptionColumn->setSpacing(8);
    auto *descriptionHead = new QHBoxLayout;
    descriptionHead->setSpacing(8);
    auto *notesIcon = new AppIconView(u"notes_rounded"_s, 20);
    notesIcon->setColor(schemeOf(_description).primary);
    descriptionHead->addWidget(notesIcon);
    descriptionHead->addWidget(appBoldText(u"یادداشت سفر"_s, TypeRole::titleMedium), 1);
    descriptionColumn->addLayout(descriptionHead);
    // Starts empty, because the section is built without a trip's data; the member is kept so the
    // text can be set later.
    _descriptionText = appWrappedText(QString(), TypeRole::bodyMedium);
    _descriptionText->setObjectName(u"tripDetailsDescriptionText"_s);
    // Starting from the style in effect keeps everything bodyMedium sets, so only the height and
    // the colour are changed.
    AppTextStyle style = _descriptionText->effectiveStyle();
    style.height = 1.6;
    // The effective style may carry an already resolved colour. Clearing it before the style is
    // set back avoids fixing that colour on the label as an explicit choice.
    style.color.reset();
    _descriptionText->setTextStyle(style);
    descriptionColumn->addWidget(_descriptionText);
    sections->addWidget(new TravelEntrance(_description));
}

// The tip.
void TripDetailsPage::addTipSection(QVBoxLayout *sections)
{
    // Guards the tip button's callback in the same way as in the packing preview.
    const QPointer<TripDetailsPage> self(this);
    auto *tipCard = new Panel(Panel::Tone::glass, 22);
    tipCard->setObjectName(u"tripDetailsTip"_s);
    auto *tipRow = new QHBoxLayout(tipCard);
    tipRow->setContentsMargins(16, 14, 16, 14);
    tipRow->setSpacing(12);
    _tipIcon = new IconBadge(u"auto_awesome_rounded"_s, 44, 22);
    // Top alignment keeps the badge level with the title when the message wraps over several
    // lines.
    tipRow->addWidget(_tipIcon, 0, Qt::AlignTop);
    auto *tipTexts = new QVBoxLayout;
    tipTexts->setSpacing(4);
    // The title, the message and the button label all start empty. Their pointers are kept because
    // the same widgets are reused for whichever tip applies.
    _tipTitle = appBoldText(QString(), TypeRole::titleSmall);
    _tipTitle->setObjectName(u"tripDetailsTipTitle"_s);
    tipTexts->addWidget(_tipTitle);
    _tipMessage = appWrappedText(QString(), TypeRole::bodyMedium);
    _tipMessage->setMuted(true);
    tipTexts->addWidget(_tipMessage);
    // The kind is asked for at the click, not captured when the button is built. If the tip has
    // changed since then, the click follows the current one.
    _tipAction = new AppTextButton(QString(), [self] {
        if (self)
            self->handleTipAction(self->tip().kind);
    });
    _tipAction->setObjectName(u"tripDetailsTipAction"_s);
    _tipAction->setFullWidth(false);
    // Leading alignment follows the layout direction: the button sits at the left edge in a
    // left-to-right layout and at the right edge in a right-to-left one.
    tipTexts->addWidget(_tipAction, 0, Qt::AlignLeading);
    // The texts take the width left beside the badge, which is the width the message wraps to.
    tipRow->addLayout(tipTexts, 1);
    sections->addWidget(new TravelEntrance(tipCard));
}

} // namespace vevuvi
