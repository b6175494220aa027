#include "features/partner/period_pages/least_period_partner_page.h"

#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/theme/didero_zedu_palette.h"
#include "core/design_system/typography/app_text.h"

#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

const QString LeastPeriodPartnerPage::notReadyText = u"این بخش هنوز آماده نیست."_s;
const QString LeastPeriodPartnerPage::changeExperienceLabel = u"نوع استفاده"_s;

LeastPeriodPartnerPage::LeastPeriodPartnerPage(PeriodPartnerPageInputs inputs, QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs))
{
    setObjectName(u"PeriodPartnerPage"_s);
    CompactPageAppBarOptions bar;
    bar.subtitle = u"پریود همراه"_s;
    if (_inputs.onChangeExperience) {
        _change = new AppIconButton(u"swap_vert_rounded"_s, changeExperienceLabel, [this] {
            if (_inputs.onChangeExperience)
                _inputs.onChangeExperience();
        });
        _change->setObjectName(u"period-partner-change-experience"_s);
        bar.actions = {_change};
    }
    _appBar = new CompactPageAppBar(u"پریود"_s, bar, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(_appBar);
    auto *text = new AppText(notReadyText, TypeRole::bodyLarge, this);
    text->setMuted(true);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignHCenter);
    layout->addStretch(1);
    layout->addWidget(text);
    layout->addStretch(2);
}

void LeastPeriodPartnerPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), DideroZeduPalette::of(this).backgroundGradient(QRectF(rect())));
}

QWidget *LeastPeriodPartnerPages::buildPartnerPage(const PeriodPartnerPageInputs &inputs)
{
    return new LeastPeriodPartnerPage(inputs);
}

} // namespace vevuvi
