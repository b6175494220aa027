#include "features/home_widgets/ui/home_widget_gallery_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/shared/spawn.h"
#include "features/home_widgets/data/home_widget_device_settings.h"
#include "features/home_widgets/data/home_widget_gallery_preferences.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <any>

using namespace Qt::StringLiterals;

namespace vevuvi {

const QString HomeWidgetGalleryPage::noHostNotice =
    u"این دستگاه میزبان ویجت ندارد؛ ویجت‌ها فقط با یک برنامهٔ نمایش ویجت دیده می‌شوند."_s;
const QString HomeWidgetGalleryPage::previewCaption = u"نمونهٔ ویجت"_s;
const QString HomeWidgetGalleryPage::replaceTitle = u"کدام پیشنهاد جایگزین شود؟"_s;

namespace {

QLabel *wrappedLabel(const QString &text, QWidget *parent, int pointSizeDelta = 0, bool bold = false)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPointSize(font.pointSize() + pointSizeDelta);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

} // namespace

HomeWidgetGalleryPage::HomeWidgetGalleryPage(HomeWidgetGalleryInputs inputs, QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs))
{
    setLayoutDirection(Qt::RightToLeft);
    setObjectName(u"homeWidgetGalleryPage"_s);
    _starred = _inputs.preferences ? _inputs.preferences->read() : HomeWidgetGalleryPreferences::defaultFamilies();

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto *content = new QWidget(scroll);
    scroll->setWidget(content);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 24);
    column->setSpacing(12);

    column->addWidget(wrappedLabel(u"ویجت‌ها"_s, content, 6, true));

    auto *notice = wrappedLabel(noHostNotice, content);
    notice->setObjectName(u"noHostNotice"_s);
    notice->setFrameShape(QFrame::StyledPanel);
    notice->setMargin(10);
    column->addWidget(notice);

    column->addWidget(wrappedLabel(u"برنامهٔ نمایش ویجت"_s, content, 0, true));
    auto *pathRow = new QHBoxLayout;
    _providerPath = new QLineEdit(content);
    _providerPath->setLayoutDirection(Qt::LeftToRight);
    _providerPath->setPlaceholderText(u"/usr/local/bin/widget-provider"_s);
    _providerPath->setAccessibleName(u"مسیر برنامهٔ نمایش ویجت"_s);
    if (_inputs.settings)
        _providerPath->setText(_inputs.settings->providerPath());
    auto *savePath = new QPushButton(u"ذخیره مسیر"_s, content);
    connect(savePath, &QPushButton::clicked, this, [this] { saveProviderPath(); });
    connect(_providerPath, &QLineEdit::returnPressed, this, [this] { saveProviderPath(); });
    pathRow->addWidget(_providerPath, 1);
    pathRow->addWidget(savePath);
    column->addLayout(pathRow);

    _medications = new QCheckBox(u"داروها: نمایش روی ویجت"_s, content);
    _cycle = new QCheckBox(u"پریود: نمایش روی ویجت"_s, content);
    if (_inputs.settings) {
        _medications->setChecked(_inputs.settings->showMedications());
        _cycle->setChecked(_inputs.settings->showCycle());
    }
    const std::weak_ptr<bool> alive = _alive;
    auto switchSaved = [this, alive](QCoro::Task<void> saving) {
        spawnBestEffort(
            [](QCoro::Task<void> task, std::weak_ptr<bool> guard, QPointer<QLabel> message) -> QCoro::Task<void> {
                try {
                    co_await std::move(task);
                } catch (const std::exception &) {
                    if (!guard.expired() && message)
                        message->setText(u"تنظیم ذخیره نشد. دوباره تلاش کنید."_s);
                }
            }(std::move(saving), alive, QPointer<QLabel>(_message)));
    };
    connect(_medications, &QCheckBox::toggled, this, [this, switchSaved](bool on) {
        if (_inputs.settings) {
            switchSaved(_inputs.settings->setShowMedications(on));
            if (_inputs.refreshNow)
                _inputs.refreshNow();
        }
    });
    connect(_cycle, &QCheckBox::toggled, this, [this, switchSaved](bool on) {
        if (_inputs.settings) {
            switchSaved(_inputs.settings->setShowCycle(on));
            if (_inputs.refreshNow)
                _inputs.refreshNow();
        }
    });
    column->addWidget(_medications);
    column->addWidget(_cycle);

    _message = wrappedLabel({}, content);
    _message->setObjectName(u"galleryMessage"_s);
    column->addWidget(_message);

    auto *filters = new QHBoxLayout;
    _recommendedButton = new QPushButton(u"پیشنهادی"_s, content);
    _allButton = new QPushButton(u"همه"_s, content);
    for (QPushButton *button : {_recommendedButton, _allButton})
        button->setCheckable(true);
    connect(_recommendedButton, &QPushButton::clicked, this, [this] { showRecommendedOnly(true); });
    connect(_allButton, &QPushButton::clicked, this, [this] { showRecommendedOnly(false); });
    _search = new QLineEdit(content);
    _search->setPlaceholderText(u"جستجوی ویجت"_s);
    _search->setClearButtonEnabled(true);
    connect(_search, &QLineEdit::textChanged, this, [this] { rebuildCards(); });
    filters->addWidget(_recommendedButton);
    filters->addWidget(_allButton);
    filters->addWidget(_search, 1);
    column->addLayout(filters);

    _cards = new QWidget(content);
    _grid = new QGridLayout(_cards);
    _grid->setContentsMargins(0, 0, 0, 0);
    _grid->setSpacing(12);
    column->addWidget(_cards);
    column->addStretch(1);

    showRecommendedOnly(true);
    if (_inputs.refreshNow)
        _inputs.refreshNow();
    if (_inputs.enabledFeatures) {
        spawnBestEffort([](std::function<QCoro::Task<QStringList>()> read, std::weak_ptr<bool> guard,
                           QPointer<HomeWidgetGalleryPage> page) -> QCoro::Task<void> {
            QStringList ids;
            try {
                ids = co_await read();
            } catch (const std::exception &) {
                co_return;
            }
            if (guard.expired() || !page)
                co_return;
            QList<HomeWidgetFamily> enabled;
            for (HomeWidgetFamily family : systemHomeWidgetFamilies()) {
                if (ids.contains(homeWidgetFamilyFeatureId(family)))
                    enabled << family;
            }
            page->_inputs.enabled = enabled;
            page->rebuildCards();
        }(_inputs.enabledFeatures, std::weak_ptr<bool>(_alive), QPointer<HomeWidgetGalleryPage>(this)));
    }
}

HomeWidgetGalleryPage::~HomeWidgetGalleryPage()
{
    *_alive = false;
}

void HomeWidgetGalleryPage::showRecommendedOnly(bool only)
{
    _recommendedOnly = only;
    _recommendedButton->setChecked(only);
    _allButton->setChecked(!only);
    rebuildCards();
}

void HomeWidgetGalleryPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int wanted = event->size().width() < 620 ? 1 : 2;
    if (wanted != _columns)
        rebuildCards();
}

QWidget *HomeWidgetGalleryPage::card(HomeWidgetFamily family)
{
    auto *frame = new QFrame(_cards);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setObjectName(u"widgetCard_"_s + homeWidgetFamilyId(family));
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(14, 12, 14, 12);
    auto *header = new QHBoxLayout;
    header->addWidget(wrappedLabel(HomeWidgetGalleryCatalog::title(family), frame, 2, true), 1);
    const bool starred = _starred.contains(family);
    auto *star = new QPushButton(starred ? u"★ پیشنهادی"_s : u"☆ افزودن به پیشنهادی"_s, frame);
    star->setObjectName(u"widgetStar"_s);
    star->setAccessibleName(starred ? u"حذف از پیشنهادی"_s : u"افزودن به پیشنهادی"_s);
    star->setFlat(true);
    connect(star, &QPushButton::clicked, this, [this, family] { toggleStar(family); });
    header->addWidget(star);
    layout->addLayout(header);
    layout->addWidget(wrappedLabel(homeWidgetFamilyDescription(family), frame));

    const HomeWidgetVariant variant = HomeWidgetGalleryCatalog::primary(family);
    auto *preview = new QFrame(frame);
    preview->setFrameShape(QFrame::Box);
    preview->setMinimumHeight(40 * variant.rows);
    preview->setAccessibleName(previewCaption + u" "_s + homeWidgetFamilyLabel(family));
    auto *previewLayout = new QVBoxLayout(preview);
    previewLayout->addWidget(wrappedLabel(homeWidgetFamilyLabel(family), preview, 0, true));
    previewLayout->addWidget(wrappedLabel(variant.subtitle, preview, -1));
    previewLayout->addStretch(1);
    layout->addWidget(preview);
    layout->addWidget(wrappedLabel(previewCaption, frame, -1));
    return frame;
}

void HomeWidgetGalleryPage::rebuildCards()
{
    while (QLayoutItem *item = _grid->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    _columns = width() < 620 ? 1 : 2;
    _shown = HomeWidgetGalleryCatalog::visible(_inputs.enabled, _starred, _search->text(), _recommendedOnly);
    if (_shown.isEmpty()) {
        auto *empty = wrappedLabel(_search->text().trimmed().isEmpty()
                                       ? u"ویجت پیشنهادی‌ای انتخاب نشده است."_s
                                       : u"ویجتی با این نام پیدا نشد."_s,
                                   _cards);
        empty->setObjectName(u"galleryEmpty"_s);
        _grid->addWidget(empty, 0, 0);
        return;
    }
    for (qsizetype i = 0; i < _shown.size(); ++i)
        _grid->addWidget(card(_shown.at(i)), int(i / _columns), int(i % _columns));
}

void HomeWidgetGalleryPage::toggleStar(HomeWidgetFamily family)
{
    if (_saving || !_inputs.preferences)
        return;
    QList<HomeWidgetFamily> next = _starred;
    if (next.contains(family)) {
        next.removeAll(family);
    } else if (next.size() < HomeWidgetGalleryPreferences::maxStarred) {
        next.append(family);
    } else {
        // The stars stay as they are while the question is open.
        _saving = true;
        _message->clear();
        spawnBestEffort([](HomeWidgetFamily added, QList<HomeWidgetFamily> starred, std::weak_ptr<bool> guard,
                           QPointer<HomeWidgetGalleryPage> page) -> QCoro::Task<void> {
            QCoro::Task<std::optional<HomeWidgetFamily>> asking = askReplacement(page, added, starred);
            const std::optional<HomeWidgetFamily> replaced = co_await std::move(asking);
            if (guard.expired() || !page)
                co_return;
            page->_saving = false;
            const qsizetype at = replaced ? page->_starred.indexOf(*replaced) : -1;
            if (at < 0 || page->_starred.contains(added))
                co_return;
            QList<HomeWidgetFamily> chosen = page->_starred;
            chosen[at] = added;
            page->saveStars(std::move(chosen));
        }(family, next, std::weak_ptr<bool>(_alive), QPointer<HomeWidgetGalleryPage>(this)));
        return;
    }
    saveStars(std::move(next));
}

QCoro::Task<std::optional<HomeWidgetFamily>>
HomeWidgetGalleryPage::askReplacement(QWidget *context, HomeWidgetFamily family, QList<HomeWidgetFamily> starred)
{
    OverlayHost *host = context ? OverlayHost::of(context) : nullptr;
    if (!host)
        co_return std::nullopt;
    auto *content = new QWidget;
    content->setLayoutDirection(Qt::RightToLeft);
    auto *list = new QVBoxLayout(content);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(6);
    list->addWidget(wrappedLabel(u"«"_s + HomeWidgetGalleryCatalog::title(family)
                                     + u"» به‌جای کدام ویجت پیشنهادی بنشیند؟"_s,
                                 content));
    auto *cancel = new AppTextButton(u"انصراف"_s);
    cancel->setObjectName(u"replaceStarCancel"_s);
    auto *dialog = new AppDialog(replaceTitle, u"star_rounded"_s, content, {cancel});
    dialog->setObjectName(u"replaceStarDialog"_s);
    for (qsizetype i = 0; i < starred.size(); ++i) {
        const HomeWidgetFamily each = starred.at(i);
        auto *choice = new SecondaryButton(HomeWidgetGalleryCatalog::title(each));
        choice->setObjectName(u"replaceStar_"_s + homeWidgetFamilyId(each));
        choice->setAction([dialog, i] {
            if (OverlaySurface *surface = OverlaySurface::of(dialog))
                surface->close(std::any(i));
        });
        list->addWidget(choice);
    }
    cancel->setAction([dialog] {
        if (OverlaySurface *surface = OverlaySurface::of(dialog))
            surface->close({});
    });
    OverlaySurfaceOptions options;
    options.barrierLabel = u"بستن"_s;
    options.placement = [](const QRect &area, QWidget *panel) {
        return dialog_detail::centredPlacement(area, panel, AppDialog::maxWidth, area.height(), AppDialog::windowInset);
    };
    QCoro::Task<std::any> opened = host->open(dialog, std::move(options));
    const std::any result = co_await std::move(opened);
    const qsizetype *index = std::any_cast<qsizetype>(&result);
    if (!index || *index < 0 || *index >= starred.size())
        co_return std::nullopt;
    co_return starred.at(*index);
}

void HomeWidgetGalleryPage::saveStars(QList<HomeWidgetFamily> next)
{
    _saving = true;
    const QList<HomeWidgetFamily> previous = _starred;
    _starred = next;
    _message->clear();
    rebuildCards();
    const std::weak_ptr<bool> alive = _alive;
    QPointer<HomeWidgetGalleryPage> self(this);
    spawnBestEffort([](std::shared_ptr<HomeWidgetGalleryPreferences> preferences, QList<HomeWidgetFamily> families,
                       QList<HomeWidgetFamily> before, std::weak_ptr<bool> guard,
                       QPointer<HomeWidgetGalleryPage> page) -> QCoro::Task<void> {
        bool saved = true;
        try {
            co_await preferences->save(families);
        } catch (const std::exception &) {
            saved = false;
        }
        if (guard.expired() || !page)
            co_return;
        page->_saving = false;
        if (!saved) {
            page->_starred = before;
            page->_message->setText(
                u"ویجت‌های پیشنهادی ذخیره نشد. دوباره تلاش کنید."_s);
            page->rebuildCards();
        }
    }(_inputs.preferences, next, previous, alive, self));
}

void HomeWidgetGalleryPage::saveProviderPath()
{
    if (!_inputs.settings)
        return;
    const QString path = _providerPath->text().trimmed();
    if (const std::optional<QString> problem =
            path.isEmpty() ? std::nullopt : HomeWidgetDeviceSettings::providerPathProblem(path)) {
        _message->setText(*problem);
        return;
    }
    QPointer<HomeWidgetGalleryPage> self(this);
    spawnBestEffort([](std::shared_ptr<HomeWidgetDeviceSettings> settings, QString chosen,
                       std::function<void()> refreshNow, std::weak_ptr<bool> guard,
                       QPointer<HomeWidgetGalleryPage> page) -> QCoro::Task<void> {
        bool saved = true;
        try {
            co_await settings->setProviderPath(chosen);
        } catch (const std::exception &) {
            saved = false;
        }
        if (saved && refreshNow)
            refreshNow();
        if (guard.expired() || !page)
            co_return;
        page->_message->setText(
            saved ? (chosen.isEmpty() ? u"برنامهٔ نمایش ویجت برداشته شد."_s : u"مسیر برنامهٔ نمایش ویجت ذخیره شد."_s)
                  : u"مسیر ذخیره نشد. دوباره تلاش کنید."_s);
    }(_inputs.settings, path, _inputs.refreshNow, std::weak_ptr<bool>(_alive), self));
}

} // namespace vevuvi
