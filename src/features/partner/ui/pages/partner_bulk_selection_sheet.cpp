/*
 * Lets the user tick several shared items and closes the overlay with one decision for all of
 * them. The constructor builds a row per item; each check box feeds setTicked, which keeps the
 * selection in tick order and calls refresh to switch the two buttons. A button press goes through
 * resultFor, and its pairs leave as the overlay's result.
 */
#include "features/partner/ui/pages/partner_bulk_selection_sheet.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/typography/app_text.h"
#include "features/partner/ui/pages/partner_sharing_pages.h"
#include "features/partner/ui/pages/partner_ui_common.h"

#include <QBoxLayout>
#include <QCheckBox>

#include <any>

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace partner_ui;

PartnerBulkSelectionSheet::PartnerBulkSelectionSheet(PartnerSharePolicy policy, QList<PartnerShareItem> items,
                                                     QWidget *parent)
    : QWidget(parent), _policy(std::move(policy)), _items(std::move(items))
{
    setObjectName(u"partner-bulk-sheet"_s);
    setLayoutDirection(Qt::RightToLeft);
    setMaximumWidth(680);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    // The sheet's own title reads "انتخاب چندتایی".
    l->addWidget(mutedText(
        u"چند مورد را انتخاب کن و تغییر را یکجا اعمال کن. موارد انتخاب‌نشده دست‌نخورده می‌مانند."_s));
    l->addSpacing(10);
    for (const PartnerShareItem &item : std::as_const(_items)) {
        auto *row = new QHBoxLayout;
        row->setSpacing(10);
        auto *box = new QCheckBox;
        box->setObjectName(u"partner-bulk-check"_s);
        // The id is copied into the lambda, so the handler doesn't depend on the item reference of
        // this loop.
        const QString id = item.recordId;
        connect(box, &QCheckBox::toggled, this, [this, id](bool on) { setTicked(id, on); });
        row->addWidget(box, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->addWidget(new AppText(item.title(), TypeRole::bodyLarge));
        texts->addWidget(mutedText(item.effectiveShared ? u"الان قابل مشاهده است"_s : u"الان خصوصی است"_s));
        row->addLayout(texts, 1);
        // The check box and texts have no parent until their layout joins the sheet's here; from
        // then on the sheet owns them.
        l->addLayout(row);
    }
    l->addSpacing(8);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    // Makes the press handler of one button. The result is worked out at the press, so it holds
    // the ticks of that moment; outside an overlay surface a press does nothing.
    auto closeWith = [this](bool visible) {
        return [this, visible] {
            if (OverlaySurface *surface = OverlaySurface::of(this))
                surface->close(std::any(resultFor(visible)));
        };
    };
    auto *hide =
        new AppButton(AppButtonVariant::secondary, u"خصوصی کردن انتخاب‌ها"_s, closeWith(false));
    hide->setObjectName(u"partner-bulk-private"_s);
    auto *show =
        new AppButton(AppButtonVariant::primary,
                      _policy.mode == PartnerShareMode::all ? u"طبق تنظیم کلی"_s : u"نمایش انتخاب‌ها"_s,
                      closeWith(true));
    show->setObjectName(u"partner-bulk-show"_s);
    buttons->addWidget(hide, 1);
    buttons->addWidget(show, 1);
    // The buttons must be in the list before the first refresh, which disables both because
    // nothing is ticked yet.
    _buttons = {hide, show};
    l->addLayout(buttons);
    refresh();
}

void PartnerBulkSelectionSheet::setTicked(const QString &recordId, bool ticked)
{
    // Removing first keeps each id unique and moves a re-ticked one to the end: tick A, tick B,
    // untick A, tick A gives B, A.
    _selection.removeAll(recordId);
    if (ticked)
        _selection.append(recordId);
    refresh();
}

PartnerBulkSelectionSheet::Result PartnerBulkSelectionSheet::resultFor(bool makeVisible) const
{
    Result result;
    // Hiding passes the mode off whatever the policy says; showing passes the policy's own mode,
    // so the same press can lead to another decision under "all" than under "selected".
    const PartnerShareDecision decision =
        PartnerFeatureSharingPage::decisionFor(makeVisible, makeVisible ? _policy.mode : PartnerShareMode::off);
    for (const QString &id : _selection)
        result.append({id, decision});
    return result;
}

void PartnerBulkSelectionSheet::refresh()
{
    for (QWidget *button : std::as_const(_buttons))
        button->setEnabled(!_selection.isEmpty());
}

} // namespace vevuvi
