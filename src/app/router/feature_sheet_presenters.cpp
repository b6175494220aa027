/*
 * Supplies the quick-add sheet and the help centre, taking registered presenters from the
 * container and falling back to the ones defined here. The quick-add presenter opens an adaptive
 * surface around a view that lays the entries out as cards by group. A tapped card closes the
 * surface with the entry's index as result. The presenter, suspended until then, checks that index
 * and runs the entry's action, so actions start after the surface has delivered its result. The
 * help centre fallback shows a placeholder sheet instead.
 */
#include "app/router/quick_add_sheet.h"
#include "app/router/shell_quick_add.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/di/service_locator.h"
#include "core/shell_contracts/placeholder_sheet.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

QString groupTitle(QuickAddGroup group)
{
    switch (group) {
    case QuickAddGroup::create:
        return u"ساختن"_s;
    case QuickAddGroup::quickLog:
        return u"ثبت سریع"_s;
    case QuickAddGroup::more:
        return u"بیشتر"_s;
    }
    // Reached only by a value outside the enumerators handled above, which gets an empty title.
    return {};
}

// The round badge with the entry's icon, in the theme's primary container colours.
class EntryBadge final : public QWidget {
public:
    explicit EntryBadge(QString icon, QWidget *parent = nullptr) : QWidget(parent), _icon(std::move(icon))
    {
        setFixedSize(40, 40);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColorScheme &colors = AppTheme::of(this).colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // Themes without a container colour get the primary colour at 14 percent opacity.
        painter.setBrush(colors.primaryContainer.value_or(withOpacity(colors.primary, 0.14)));
        painter.drawEllipse(QRectF(rect()));
        // Centres the icon in the fixed 40-pixel badge: 9 + 22 + 9 = 40. A change of badge size
        // needs new numbers here.
        AppIcons::paint(painter, QRectF(9, 9, 22, 22), _icon, colors.onPrimaryContainer);
    }

private:
    QString _icon;
};

// The row is returned without a parent, for the card to hold. The texts take the stretch, so the
// badge keeps its size and the texts get the remaining width.
QWidget *entryContent(const QuickAddEntry &entry)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(new EntryBadge(entry.icon), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *label = new AppText(entry.label, TypeRole::titleSmall);
    label->setMaxLines(1);
    auto *subtitle = new AppText(entry.subtitle, TypeRole::bodySmall);
    subtitle->setMuted(true);
    subtitle->setMaxLines(2);
    texts->addWidget(label);
    texts->addWidget(subtitle);
    layout->addLayout(texts, 1);
    return row;
}

// Not a coroutine itself: it hands on the sheet's task, and the caller awaits it.
QCoro::Task<void> showPlaceholder(QWidget *context, QString title, QString barrierLabel)
{
    return showPlaceholderSheet(context, std::move(title), std::move(barrierLabel));
}

class QuickAddSheetPresenter final : public FeatureQuickAddPresenter {
public:
    // The entries and actions are taken by value, so they live in the coroutine's frame while the
    // sheet is open. A null context finishes at once without running an action.
    QCoro::Task<void> show(QWidget *context, QList<QuickAddEntry> entries, QuickAddContext actions) override
    {
        if (!context)
            co_return;
        AdaptiveQuickSurfaceOptions options;
        options.maxWidth = 640;
        options.maxHeight = 720;
        options.barrierLabel = u"بستن افزودن"_s;
        // The handle belongs to the bottom sheet only.
        const bool handle = !AppBreakpoints::isDesktop(context);
        QCoro::Task<std::any> shown = showAdaptiveQuickSurfaceAny(
            context,
            [entries, handle] {
                // The view gets the list in the same order as the one indexed below; reordering
                // either would run the wrong entry.
                auto *sheet = new BottomSheetContainer(new QuickAddSheetView(entries), u"افزودن سریع"_s, handle, 0.92);
                sheet->setObjectName(u"quickAddSheet"_s);
                return sheet;
            },
            options);
        const std::any chosen = co_await shown;
        // The pointer form of any_cast gives null for an empty result or another type, so closing
        // without a choice runs nothing. With five entries, a tap on the third yields 2, which
        // passes the range check and picks entries[2].
        if (const int *index = std::any_cast<int>(&chosen); index && *index >= 0 && *index < entries.size()) {
            // An entry may have no action; calling an empty std::function would throw.
            if (entries[*index].run)
                entries[*index].run(actions);
        }
    }
};

class PlaceholderHelpCenter final : public HelpCenterPresenter {
public:
    // The guide controller is ignored, as the placeholder has no guides to start.
    QCoro::Task<void> show(QWidget *context, AppGuideController *) override
    {
        QCoro::Task<void> shown = showPlaceholder(context, u"مرکز راهنما"_s, u"بستن"_s);
        co_await shown;
    }
};

// The fallback is passed as a function so that it is built only when the port is not registered;
// each such lookup makes a new presenter.
template <typename Port>
std::shared_ptr<Port> registeredOr(ServiceLocator &container, std::shared_ptr<Port> (*fallback)())
{
    return container.isRegistered<Port>() ? container.get<Port>() : fallback();
}

} // namespace

// Groups appear in the order of the loop, not that of the entries. Within a group the entries keep
// their list order.
QuickAddSheetView::QuickAddSheetView(QList<QuickAddEntry> entries, QWidget *parent)
    : QWidget(parent), _entries(std::move(entries))
{
    setObjectName(u"quickAddSheetView"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(10);
    for (const QuickAddGroup group : {QuickAddGroup::create, QuickAddGroup::quickLog, QuickAddGroup::more}) {
        // Holds positions in the full entry list, since a tap must report that position and not
        // the place within the group.
        QList<int> members;
        for (int i = 0; i < _entries.size(); ++i) {
            if (_entries[i].group == group)
                members.append(i);
        }
        // A group without entries gets neither title nor grid, and is absent from groupTitles().
        if (members.isEmpty())
            continue;
        auto *title = new AppText(groupTitle(group), TypeRole::labelLarge);
        title->setMuted(true);
        _groupTitles.append(title->text());
        layout->addWidget(title);
        auto *grid = new QGridLayout;
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(10);
        // Equal stretch keeps both columns the same width, also when a group has a single card.
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
        for (int n = 0; n < members.size(); ++n) {
            const int index = members[n];
            auto *card = new AppCard(entryContent(_entries[index]));
            // tile() finds the card by this name, so the prefix must be the same in both places.
            card->setObjectName(u"quickAdd.%1"_s.arg(_entries[index].id));
            card->setPadding(12);
            card->setVariant(AppCardVariant::outlined);
            card->setSemanticsLabel(_entries[index].label);
            // The handler holds a guarded pointer, which turns null if the card is destroyed
            // first.
            QPointer<AppCard> guard(card);
            card->setOnTap([guard, index] {
                if (guard) {
                    // Outside an overlay surface there is nothing to close, and the tap has no
                    // effect.
                    if (OverlaySurface *surface = OverlaySurface::of(guard))
                        surface->close(std::any(index));
                }
            });
            _tiles.append(card);
            // Fills two columns row by row: n = 0 and 1 share row 0, n = 2 starts row 1 at column
            // 0.
            grid->addWidget(card, n / 2, n % 2);
        }
        layout->addLayout(grid);
    }
}

// Searches by object name and gives null for an id that has no card. With duplicate ids the first
// card shown wins.
AppCard *QuickAddSheetView::tile(const QString &entryId) const
{
    for (AppCard *card : _tiles) {
        if (card->objectName() == u"quickAdd."_s + entryId)
            return card;
    }
    return nullptr;
}

QStringList QuickAddSheetView::groupTitles() const
{
    return _groupTitles;
}

std::shared_ptr<FeatureQuickAddPresenter> makeEmptyFeatureQuickAddPresenter()
{
    return std::make_shared<QuickAddSheetPresenter>();
}
std::shared_ptr<HelpCenterPresenter> makeEmptyHelpCenterPresenter()
{
    return std::make_shared<PlaceholderHelpCenter>();
}

FeatureSheetPresenters FeatureSheetPresenters::of(ServiceLocator &container)
{
    return FeatureSheetPresenters{
        registeredOr<FeatureQuickAddPresenter>(container, &makeEmptyFeatureQuickAddPresenter),
        registeredOr<HelpCenterPresenter>(container, &makeEmptyHelpCenterPresenter),
    };
}

} // namespace vevuvi
