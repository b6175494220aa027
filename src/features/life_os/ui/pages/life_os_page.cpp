/*
 * Builds the Life hub's frame once and then adapts it in place. The constructor runs buildFrame()
 * for the fixed skeleton and apply() for whatever depends on width and modules; later, setInputs()
 * and a change of window class in resizeEvent() lead back to apply(). That method sets visibility,
 * creates or deletes the domain panels and ends in arrangeWorkspace(), which lays them out again
 * when the class or the set of filled domains has changed. Path taps go through open(), which
 * reads the current inputs, so handlers made once keep working after setInputs().
 */
#include "features/life_os/ui/pages/life_os_page.h"

#include "core/design_system/cards/app_card.h"
#include "core/design_system/feedback/app_feedback_host.h"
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

// The values are array indexes: they select the text in domainText(), the list in apply() and the
// slot in _domainPanels. Their order is also the reading order, so all of these have to change
// together.
enum Domain { health, growth, personal };

struct DomainText {
    QString title;
    QString desktopSubtitle;
    QString mobileSubtitle;
    QString icon;
};

// The argument indexes the array directly and must be one of the Domain values.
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

// With a guide scope the child is wrapped, so the returned widget, not the child, is what belongs
// in the layout. Without a scope the child comes back as it is.
QWidget *anchored(const QString &id, AppGuideScope *scope, QWidget *child)
{
    return scope ? new AppGuideAnchor(id, scope, child) : child;
}

QWidget *helpAction()
{
    return CompactPageAppBar::makeHelpAction(u"topic.life"_s);
}

} // namespace

// The module lists are computed from _in, not from the parameter, which has already been moved
// from. This relies on _in being declared before _modules in the class.
LifeOsPage::LifeOsPage(LifeHubPageInputs inputs, QWidget *parent)
    : QWidget(parent), _in(std::move(inputs)), _modules(LifeModuleLists::of(_in.features))
{
    setObjectName(u"lifeOsPage"_s);
    buildFrame();
    apply();
}

LifeOsPage::~LifeOsPage() = default;

bool LifeOsPage::isDesktopWidth(double width)
{
    return width >= AppBreakpoints::expandedMin;
}

QList<LifeDomainPanel *> LifeOsPage::panels() const
{
    QList<LifeDomainPanel *> shown;
    for (LifeDomainPanel *panel : _domainPanels) {
        if (panel)
            shown.append(panel);
    }
    return shown;
}

// Reads the callback at the moment of the tap, so one replaced by setInputs() takes effect without
// rebuilding a widget. Without a callback the tap does nothing.
void LifeOsPage::open(const QString &path) const
{
    if (_in.open)
        _in.open(path);
}

void LifeOsPage::setInputs(LifeHubPageInputs inputs)
{
    _in = std::move(inputs);
    _modules = LifeModuleLists::of(_in.features);
    apply();
}

// A width change within the same window class is left to the layouts; crossing into another class
// runs apply() again.
void LifeOsPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (int(AppBreakpoints::windowClassFor(event->size().width())) != _windowClass)
        apply();
}

void LifeOsPage::buildFrame()
{
    _outer = new QVBoxLayout(this);
    _outer->setContentsMargins(0, 0, 0, 0);
    _outer->setSpacing(0);
    // Shared by the app bar's shortcut and the desktop row's. The callback is looked up in _in on
    // each tap, as in open().
    const auto settings = [this] {
        if (_in.openAccountSettings)
            _in.openAccountSettings();
    };
    CompactPageAppBarOptions bar;
    bar.subtitle = u"سلامت، رشد و مدیریت شخصی"_s;
    bar.icon = u"interests_rounded"_s;
    bar.actions = {new AppSettingsShortcut(settings)};
    bar.helpTopicId = u"topic.life"_s;
    _appBar = new CompactPageAppBar(u"زندگی"_s, bar);
    _outer->addWidget(_appBar);

    auto *columnHost = new QWidget;
    auto *column = new QVBoxLayout(columnHost);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    AppGuideScope *guides = _in.context.guideScope;

    _desktopActions = new QWidget;
    _desktopActions->setObjectName(u"life-desktop-actions"_s);
    auto *actions = new QHBoxLayout(_desktopActions);
    // The 4 px gap under the row goes with it.
    actions->setContentsMargins(0, 0, 0, 4);
    actions->setSpacing(4);
    actions->addWidget(new AppSettingsShortcut(settings));
    actions->addWidget(helpAction());
    actions->addStretch(1);
    column->addWidget(_desktopActions);

    auto *partnerCard = new AppCard;
    partnerCard->setRadius(18);
    partnerCard->setPadding(6);
    _partner = makePartnerOverviewEntry([this] { open(u"/life/partner"_s); });
    partnerCard->setChild(_partner);
    column->addWidget(partnerCard);
    column->addSpacing(12);

    _modulesBlock = new QWidget;
    auto *modules = new QVBoxLayout(_modulesBlock);
    modules->setContentsMargins(0, 0, 0, 0);
    modules->setSpacing(0);
    // The strip, and the pinned access below, start empty; apply() fills them before the
    // constructor returns.
    _strip = new LifeOverviewStrip({}, false, [this] { open(u"/settings/features"_s); });
    modules->addWidget(anchored(u"life.overview"_s, guides, _strip));
    // The 12 px gap above the pinned modules is a margin inside this block, so hiding the block
    // removes the gap as well.
    _pinnedBlock = new QWidget;
    auto *pinned = new QVBoxLayout(_pinnedBlock);
    pinned->setContentsMargins(0, 12, 0, 0);
    _pinned = new PinnedLifeAccess({}, false, [this](const QString &path) { open(path); });
    pinned->addWidget(anchored(u"life.pinned"_s, guides, _pinned));
    modules->addWidget(_pinnedBlock);
    modules->addSpacing(14);
    // Has no layout yet: arrangeWorkspace() installs one and replaces it whenever the arrangement
    // changes.
    _workspace = new QWidget;
    modules->addWidget(anchored(u"life.domains"_s, guides, _workspace));
    column->addWidget(_modulesBlock);

    auto *emptyCard = new AppCard;
    emptyCard->setRadius(18);
    _empty = new EmptyLifeState([this] { open(u"/settings/features"_s); });
    emptyCard->setChild(_empty);
    _emptyCard = emptyCard;
    column->addWidget(_emptyCard);

    column->addSpacing(24);
    _footer = new VevuviSocialFooter;
    column->addWidget(_footer);

    // At most 1480 wide, centred, inside the page's insets. Plain box layouts: the page grows
    // with a panel that shows more rows.
    columnHost->setMaximumWidth(int(maxContentWidth));
    auto *content = new QWidget;
    // The scroll area sizes it by its height for the width, not by the tall minimum that a
    // narrow width would need.
    content->setMinimumHeight(1);
    // The column has the only non-zero stretch, so it takes all the width up to its maximum;
    // beyond that the two spacers share the rest. With 1600 px between the insets, 1480 go to the
    // column and 60 to each side.
    _insets = new QHBoxLayout(content);
    _insets->setSpacing(0);
    _insets->addStretch(0);
    _insets->addWidget(columnHost, 1, Qt::AlignTop);
    _insets->addStretch(0);
    _scroll = makeScrollColumn(content);
    _scroll->setObjectName(u"life-scroll"_s);
    _outer->addWidget(new AppFirstVisibleReveal(u"main:life"_s, _scroll), 1);
}

void LifeOsPage::apply()
{
    // During construction this is merely the widget's initial width. The first real resize runs
    // apply() again if it falls into a different class.
    const double w = width();
    const AppWindowClass windowClass = AppBreakpoints::windowClassFor(w);
    _windowClass = int(windowClass);
    _desktop = isDesktopWidth(w);
    _wide = windowClass == AppWindowClass::wide;

    _appBar->setVisible(!_desktop);
    _desktopActions->setVisible(_desktop);
    const int side = int(AppBreakpoints::horizontalPagePadding(w));
    _insets->setContentsMargins(side, _desktop ? 20 : 14, side, 36);
    AppFeedbackHost::keepBottomClear(_insets, 36);

    const bool hasModules = _modules.hasModules();
    _modulesBlock->setVisible(hasModules);
    _emptyCard->setVisible(!hasModules);
    _strip->setCounts({int(_modules.health.size()), int(_modules.growth.size()), int(_modules.personal.size())},
                      _desktop);
    _pinned->setModules(_modules.pinned, _desktop);
    _pinnedBlock->setVisible(!_modules.pinned.isEmpty());
    // Must follow the order of the Domain enum, since the loop indexes it by domain.
    const QList<LifeModule> *lists[] = {&_modules.health, &_modules.growth, &_modules.personal};
    for (int domain = health; domain <= personal; ++domain) {
        // A reference to the slot itself, so deleting, clearing and creating below all change the
        // member. A domain that empties and fills again gets a new panel, which starts collapsed.
        LifeDomainPanel *&panel = _domainPanels[domain];
        if (lists[domain]->isEmpty()) {
            // Nothing of an empty domain stays on the page, its wellness entry included.
            delete panel;
            panel = nullptr;
            continue;
        }
        if (!panel)
            panel = makePanel(domain);
        // Both setters return at once when their value is unchanged, so they can be called on
        // every pass without rebuilding rows.
        panel->setModules(*lists[domain]);
        panel->setCompact(!_desktop);
    }
    // Has to come last: it reads the class flags set above and which panel slots are filled.
    arrangeWorkspace();
}

// Makes a panel with its texts but no modules; apply() hands those over right after. Only the
// health domain gets the wellness callback, and with it the extra entry.
LifeDomainPanel *LifeOsPage::makePanel(int domain)
{
    const DomainText &text = domainText(domain);
    LifeDomainPanel::Options options;
    options.title = text.title;
    options.subtitle = text.desktopSubtitle;
    options.compactSubtitle = text.mobileSubtitle;
    options.icon = text.icon;
    if (domain == health)
        options.onWellness = [this] { open(u"/life/wellness"_s); };
    return new LifeDomainPanel(
        std::move(options), [this](const QString &path) { open(path); }, _workspace);
}

// Gives the workspace a layout for the current class and filled domains. The old layout must be
// deleted before a new one is made, because a QWidget does not accept a second layout while it has
// one.
void LifeOsPage::arrangeWorkspace()
{
    // The arrangement: the class, then a bit per domain that has modules.
    int arrangement = _windowClass;
    // Each step shifts the number left by one bit and adds the domain's flag. For class 2 with
    // health and personal filled it goes 2, 5, 10, 21, so different combinations never share a
    // number.
    for (int domain = health; domain <= personal; ++domain)
        arrangement = arrangement * 2 + (_domainPanels[domain] ? 1 : 0);
    // New modules in the same domains at the same class end here: the panels have updated
    // themselves and their places are still right.
    if (arrangement == _arranged)
        return;
    _arranged = arrangement;
    _workspace->setObjectName(_desktop ? u"life-desktop-workspace"_s : u"life-mobile-workspace"_s);
    // The panels stay: only the layouts holding them go.
    delete _workspace->layout();
    // Each list holds one panel or none, so the loops below skip an empty domain without a null
    // check.
    QList<LifeDomainPanel *> shown[3];
    for (int domain = health; domain <= personal; ++domain) {
        if (_domainPanels[domain])
            shown[domain].append(_domainPanels[domain]);
    }
    if (!_desktop) {
        auto *column = new QVBoxLayout(_workspace);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(14);
        for (int domain = health; domain <= personal; ++domain) {
            for (LifeDomainPanel *panel : shown[domain])
                column->addWidget(panel);
        }
        return;
    }
    auto *row = new QHBoxLayout(_workspace);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    // One row of all panels, health with twice the stretch of the others: with all three shown the
    // width is shared about 2:1:1. Without health, growth and personal get equal shares even below
    // the wide class.
    if (_wide || shown[health].isEmpty()) {
        for (int domain = health; domain <= personal; ++domain) {
            for (LifeDomainPanel *panel : shown[domain])
                row->addWidget(panel, domain == health ? 2 : 1, Qt::AlignTop);
        }
        return;
    }
    // On a desktop page that is not wide, health stands beside a column stacking the other two, at
    // a stretch of 3 to 2. If health is the only filled domain, it has the row to itself.
    row->addWidget(shown[health].front(), 3, Qt::AlignTop);
    if (shown[growth].isEmpty() && shown[personal].isEmpty())
        return;
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    for (int domain = growth; domain <= personal; ++domain) {
        for (LifeDomainPanel *panel : shown[domain])
            column->addWidget(panel);
    }
    // Takes up the spare height, so the stacked panels stay at the top when the health panel is
    // taller.
    column->addStretch(1);
    row->addLayout(column, 2);
}

} // namespace vevuvi
