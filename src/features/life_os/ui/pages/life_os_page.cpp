#include "features/life_os/ui/pages/life_os_page.h"

#include "core/design_system/cards/app_card.h"
#include "core/design_system/guide/app_context_help.h"
#include "core/design_system/guide/app_guide_anchor.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/navigation/app_settings_shortcut.h"
#include "core/design_system/navigation/vevuvi_social_footer.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "features/life_os/ui/widgets/life_domain_panel.h"
#include "features/life_os/ui/widgets/life_entries.h"
#include "features/life_os/ui/widgets/life_overview_strip.h"
#include "features/life_os/ui/widgets/pinned_life_access.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

enum Domain { health, growth, personal };

struct DomainText {
    QString title;
    QString desktopSubtitle;
    QString mobileSubtitle;
    QString icon;
};

const DomainText &domainText(int domain)
{
    static const DomainText texts[] = {
        {u"سلامت و تندرستی"_s, u"ثبت‌ها و زمینه سلامت، بدون امتیازدهی"_s,
         u"ثبت‌ها و زمینه سلامت"_s, u"health_and_safety_rounded"_s},
        {u"رشد و یادگیری"_s, u"هدف‌ها، درس‌ها و مطالعه"_s,
         u"هدف‌ها، درس‌ها و مطالعه"_s, u"school_rounded"_s},
        {u"مدیریت شخصی"_s, u"ابزارهای روزمره و امور شخصی"_s, u"ابزارهای روزمره و امور شخصی"_s,
         u"folder_special_rounded"_s},
    };
    return texts[domain];
}

QWidget *anchored(const QString &id, AppGuideScope *scope, QWidget *child)
{
    return scope ? new AppGuideAnchor(id, scope, child) : child;
}

QWidget *helpAction()
{
    return CompactPageAppBar::makeHelpAction(u"topic.life"_s);
}

} // namespace

LifeOsPage::LifeOsPage(LifeHubPageInputs inputs, QWidget *parent)
    : QWidget(parent), _in(std::move(inputs)), _modules(LifeModuleLists::of(_in.features))
{
    setObjectName(u"lifeOsPage"_s);
    _outer = new QVBoxLayout(this);
    _outer->setContentsMargins(0, 0, 0, 0);
    _outer->setSpacing(0);
    _scroll = makeScrollColumn(new QWidget);
    _scroll->setObjectName(u"life-scroll"_s);
    _outer->addWidget(new AppFirstVisibleReveal(u"main:life"_s, _scroll), 1);
    build();
}

LifeOsPage::~LifeOsPage() = default;

bool LifeOsPage::isDesktopWidth(double width)
{
    return width >= AppBreakpoints::expandedMin;
}

void LifeOsPage::open(const QString &path) const
{
    if (_in.open)
        _in.open(path);
}

void LifeOsPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (int(AppBreakpoints::windowClassFor(event->size().width())) != _windowClass)
        build();
}

void LifeOsPage::build()
{
    const double w = width();
    const AppWindowClass windowClass = AppBreakpoints::windowClassFor(w);
    _windowClass = int(windowClass);
    _desktop = isDesktopWidth(w);
    _wide = windowClass == AppWindowClass::wide;
    _desktopActions = nullptr;
    _strip = nullptr;
    _pinned = nullptr;
    _panels.clear();
    _empty = nullptr;

    delete _appBar;
    _appBar = nullptr;
    const auto settings = [this] {
        if (_in.openAccountSettings)
            _in.openAccountSettings();
    };
    if (!_desktop) {
        CompactPageAppBarOptions bar;
        bar.subtitle = u"سلامت، رشد و مدیریت شخصی"_s;
        bar.icon = u"interests_rounded"_s;
        bar.actions = {new AppSettingsShortcut(settings)};
        bar.helpTopicId = u"topic.life"_s;
        _appBar = new CompactPageAppBar(u"زندگی"_s, bar);
        _outer->insertWidget(0, _appBar);
    }

    auto *columnHost = new QWidget;
    auto *column = new QVBoxLayout(columnHost);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    AppGuideScope *guides = _in.context.guideScope;

    if (_desktop) {
        _desktopActions = new QWidget;
        _desktopActions->setObjectName(u"life-desktop-actions"_s);
        auto *row = new QHBoxLayout(_desktopActions);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        row->addWidget(new AppSettingsShortcut(settings));
        row->addWidget(helpAction());
        row->addStretch(1);
        column->addWidget(_desktopActions);
        column->addSpacing(4);
    }

    auto *partnerCard = new AppCard;
    partnerCard->setRadius(18);
    partnerCard->setPadding(6);
    _partner = makePartnerOverviewEntry([this] { open(u"/life/partner"_s); });
    partnerCard->setChild(_partner);
    column->addWidget(partnerCard);
    column->addSpacing(12);

    if (_modules.hasModules()) {
        _strip = new LifeOverviewStrip(
            {int(_modules.health.size()), int(_modules.growth.size()), int(_modules.personal.size())}, _desktop,
            [this] { open(u"/settings/features"_s); });
        column->addWidget(anchored(u"life.overview"_s, guides, _strip));
        if (!_modules.pinned.isEmpty()) {
            column->addSpacing(12);
            _pinned = new PinnedLifeAccess(_modules.pinned, _desktop, [this](const QString &path) { open(path); });
            column->addWidget(anchored(u"life.pinned"_s, guides, _pinned));
        }
        column->addSpacing(14);
        column->addWidget(anchored(u"life.domains"_s, guides, workspace()));
    } else {
        auto *emptyCard = new AppCard;
        emptyCard->setRadius(18);
        _empty = new EmptyLifeState([this] { open(u"/settings/features"_s); });
        emptyCard->setChild(_empty);
        column->addWidget(emptyCard);
    }

    column->addSpacing(24);
    _footer = new VevuviSocialFooter;
    column->addWidget(_footer);

    // At most 1480 wide, centred, inside the page's insets. Plain box layouts: the page grows
    // with a panel that shows more rows.
    const int side = int(AppBreakpoints::horizontalPagePadding(w));
    columnHost->setMaximumWidth(int(maxContentWidth));
    auto *content = new QWidget;
    // The scroll area sizes it by its height for the width, not by the tall minimum that a
    // narrow width would need.
    content->setMinimumHeight(1);
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(side, _desktop ? 20 : 14, side, 36);
    row->setSpacing(0);
    row->addStretch(0);
    row->addWidget(columnHost, 1, Qt::AlignTop);
    row->addStretch(0);
    // The old content goes with it.
    _scroll->setWidget(content);
}

LifeDomainPanel *LifeOsPage::panel(int domain, const QList<LifeModule> &modules, bool compact)
{
    const DomainText &text = domainText(domain);
    LifeDomainPanel::Options options;
    options.title = text.title;
    options.subtitle = compact ? text.mobileSubtitle : text.desktopSubtitle;
    options.icon = text.icon;
    options.modules = modules;
    options.compact = compact;
    if (domain == health)
        options.onWellness = [this] { open(u"/life/wellness"_s); };
    auto *made = new LifeDomainPanel(std::move(options), [this](const QString &path) { open(path); });
    _panels.append(made);
    return made;
}

QWidget *LifeOsPage::workspace()
{
    auto *host = new QWidget;
    host->setObjectName(_desktop ? u"life-desktop-workspace"_s : u"life-mobile-workspace"_s);
    const QList<LifeModule> *lists[] = {&_modules.health, &_modules.growth, &_modules.personal};
    if (!_desktop) {
        auto *column = new QVBoxLayout(host);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(14);
        for (int domain = health; domain <= personal; ++domain) {
            if (!lists[domain]->isEmpty())
                column->addWidget(panel(domain, *lists[domain], true));
        }
        return host;
    }
    auto *row = new QHBoxLayout(host);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    const bool hasHealth = !_modules.health.isEmpty();
    if (_wide || !hasHealth) {
        for (int domain = health; domain <= personal; ++domain) {
            if (!lists[domain]->isEmpty())
                row->addWidget(panel(domain, *lists[domain], false), domain == health ? 2 : 1, Qt::AlignTop);
        }
        return host;
    }
    row->addWidget(panel(health, _modules.health, false), 3, Qt::AlignTop);
    if (!_modules.growth.isEmpty() || !_modules.personal.isEmpty()) {
        auto *side = new QWidget;
        auto *column = new QVBoxLayout(side);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(16);
        for (int domain = growth; domain <= personal; ++domain) {
            if (!lists[domain]->isEmpty())
                column->addWidget(panel(domain, *lists[domain], false));
        }
        column->addStretch(1);
        row->addWidget(side, 2, Qt::AlignTop);
    }
    return host;
}

} // namespace vevuvi
