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
#include "features/books/domain/book.h"
#include "features/education/domain/education_focus_link.h"
#include "features/education/domain/education_study_session.h"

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
        painter.setBrush(colors.primaryContainer.value_or(withOpacity(colors.primary, 0.14)));
        painter.drawEllipse(QRectF(rect()));
        AppIcons::paint(painter, QRectF(9, 9, 22, 22), _icon, colors.onPrimaryContainer);
    }

private:
    QString _icon;
};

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

// Content of the sheets no feature has registered a presenter for: a short note and a close
// button; closes with nothing.
QWidget *placeholderSheet(const QWidget *context, const QString &title)
{
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(16);
    auto *note = new AppText(u"این بخش هنوز در این نسخه آماده نیست."_s, TypeRole::bodyMedium);
    note->setMuted(true);
    layout->addWidget(note);
    QPointer<QWidget> guard(body);
    layout->addWidget(new AppButton(AppButtonVariant::secondary, u"بستن"_s, [guard] {
        if (guard) {
            if (OverlaySurface *surface = OverlaySurface::of(guard))
                surface->close(std::any());
        }
    }));
    return new BottomSheetContainer(body, title, !AppBreakpoints::isDesktop(context), 0.6);
}

QCoro::Task<void> showPlaceholder(QWidget *context, QString title, QString barrierLabel)
{
    if (!context)
        co_return;
    AdaptiveQuickSurfaceOptions options;
    options.maxWidth = 520;
    options.maxHeight = 360;
    options.barrierLabel = std::move(barrierLabel);
    QCoro::Task<std::any> shown = showAdaptiveQuickSurfaceAny(
        context, [context, title] { return placeholderSheet(context, title); }, options);
    co_await shown;
}

class QuickAddSheetPresenter final : public FeatureQuickAddPresenter {
public:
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
                auto *sheet = new BottomSheetContainer(new QuickAddSheetView(entries), u"افزودن سریع"_s, handle, 0.92);
                sheet->setObjectName(u"quickAddSheet"_s);
                return sheet;
            },
            options);
        const std::any chosen = co_await shown;
        if (const int *index = std::any_cast<int>(&chosen); index && *index >= 0 && *index < entries.size()) {
            if (entries[*index].run)
                entries[*index].run(actions);
        }
    }
};

class PlaceholderBookQuickProgress final : public BookQuickProgressPresenter {
public:
    QCoro::Task<std::optional<BookQuickProgressResult>> show(const Book &, QWidget *context) override
    {
        QCoro::Task<void> shown = showPlaceholder(context, u"پیشرفت مطالعه"_s, u"بستن"_s);
        co_await shown;
        co_return std::nullopt;
    }
};

class PlaceholderStudyResult final : public EducationStudyResultPresenter {
public:
    QCoro::Task<EducationStudyResult> show(Duration, QWidget *context, const EducationCourse &,
                                           const EducationFocusSource &) override
    {
        QCoro::Task<void> shown = showPlaceholder(context, u"نتیجه مطالعه"_s, u"بستن"_s);
        co_await shown;
        co_return EducationStudyResult{};
    }
};

class PlaceholderHelpCenter final : public HelpCenterPresenter {
public:
    QCoro::Task<void> show(QWidget *context, AppGuideController *) override
    {
        QCoro::Task<void> shown = showPlaceholder(context, u"مرکز راهنما"_s, u"بستن"_s);
        co_await shown;
    }
};

template <typename Port>
std::shared_ptr<Port> registeredOr(ServiceLocator &container, std::shared_ptr<Port> (*fallback)())
{
    return container.isRegistered<Port>() ? container.get<Port>() : fallback();
}

} // namespace

QuickAddSheetView::QuickAddSheetView(QList<QuickAddEntry> entries, QWidget *parent)
    : QWidget(parent), _entries(std::move(entries))
{
    setObjectName(u"quickAddSheetView"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(10);
    for (const QuickAddGroup group : {QuickAddGroup::create, QuickAddGroup::quickLog, QuickAddGroup::more}) {
        QList<int> members;
        for (int i = 0; i < _entries.size(); ++i) {
            if (_entries[i].group == group)
                members.append(i);
        }
        if (members.isEmpty())
            continue;
        auto *title = new AppText(groupTitle(group), TypeRole::labelLarge);
        title->setMuted(true);
        _groupTitles.append(title->text());
        layout->addWidget(title);
        auto *grid = new QGridLayout;
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(10);
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
        for (int n = 0; n < members.size(); ++n) {
            const int index = members[n];
            auto *card = new AppCard(entryContent(_entries[index]));
            card->setObjectName(u"quickAdd.%1"_s.arg(_entries[index].id));
            card->setPadding(12);
            card->setVariant(AppCardVariant::outlined);
            card->setSemanticsLabel(_entries[index].label);
            QPointer<AppCard> guard(card);
            card->setOnTap([guard, index] {
                if (guard) {
                    if (OverlaySurface *surface = OverlaySurface::of(guard))
                        surface->close(std::any(index));
                }
            });
            _tiles.append(card);
            grid->addWidget(card, n / 2, n % 2);
        }
        layout->addLayout(grid);
    }
}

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
std::shared_ptr<BookQuickProgressPresenter> makeEmptyBookQuickProgressPresenter()
{
    return std::make_shared<PlaceholderBookQuickProgress>();
}
std::shared_ptr<EducationStudyResultPresenter> makeEmptyEducationStudyResultPresenter()
{
    return std::make_shared<PlaceholderStudyResult>();
}
std::shared_ptr<HelpCenterPresenter> makeEmptyHelpCenterPresenter()
{
    return std::make_shared<PlaceholderHelpCenter>();
}

FeatureSheetPresenters FeatureSheetPresenters::of(ServiceLocator &container)
{
    return FeatureSheetPresenters{
        registeredOr<FeatureQuickAddPresenter>(container, &makeEmptyFeatureQuickAddPresenter),
        registeredOr<BookQuickProgressPresenter>(container, &makeEmptyBookQuickProgressPresenter),
        registeredOr<EducationStudyResultPresenter>(container, &makeEmptyEducationStudyResultPresenter),
        registeredOr<HelpCenterPresenter>(container, &makeEmptyHelpCenterPresenter),
    };
}

} // namespace vevuvi
