/*
 * Shows the widget families as a searchable grid of cards with stars, above it the provider path
 * and two privacy switches. The constructor builds the fixed widgets once; a change of the search,
 * the view, the feature state, the column count or the stars then goes through rebuildCards, which
 * works out the families to show and picks one of four bodies: loading, failure, grid or empty. A
 * star goes from toggleStar, by way of askReplacement when the list is full, to saveStars, and the
 * page's own list changes after the save has succeeded. Saves run as detached coroutines that may
 * outlive the page, so they check a weak guard and a QPointer before touching it.
 */
#include "features/home_widgets/ui/home_widget_gallery_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/shared/spawn.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/home_widgets/data/home_widget_device_settings.h"
#include "features/home_widgets/data/home_widget_gallery_preferences.h"
#include "features/home_widgets/ui/home_widget_windows_preview.h"

#include <QAction>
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
const QString HomeWidgetGalleryPage::previewCaption =
    u"نمونهٔ Windows؛ رنگ و اندازهٔ نهایی را میزبان تعیین می‌کند."_s;
const QString HomeWidgetGalleryPage::replaceTitle = u"کدام پیشنهاد جایگزین شود؟"_s;
const QString HomeWidgetGalleryPage::featuresFailedText =
    u"بارگذاری بخش‌های فعال انجام نشد."_s;
const QString HomeWidgetGalleryPage::saveFailedText = u"انتخاب ذخیره نشد؛ دوباره تلاش کن."_s;

namespace {

// The size is relative to the label's own font, so headings grow with the application font: a
// delta of 6 on a 10 point font gives 16.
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

// The fixed blue stands in when no theme is set, so a star can be coloured in a page built without
// one.
QColor primaryColor()
{
    const AppThemeData *theme = AppTheme::current();
    return theme ? theme->colorScheme.primary : QColor(0x2F, 0x5D, 0xA8);
}

} // namespace

HomeWidgetGalleryPage::HomeWidgetGalleryPage(HomeWidgetGalleryInputs inputs, QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs))
{
    // Set on the page, the direction passes down to child widgets that do not set their own, as
    // the provider path field does.
    setLayoutDirection(Qt::RightToLeft);
    setObjectName(u"homeWidgetGalleryPage"_s);
    // Without preferences the default families are shown as starred, and toggleStar then does
    // nothing, so they cannot be changed.
    _starred = _inputs.preferences ? _inputs.preferences->read() : HomeWidgetGalleryPreferences::defaultFamilies();

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto *holder = new QWidget(scroll);
    scroll->setWidget(holder);
    auto *centring = new QHBoxLayout(holder);
    _centring = centring;
    auto *content = new QWidget(holder);
    // The column takes the full width up to this limit. Beyond it the stretches on both sides
    // share the rest, which keeps the column centred in a wide window.
    content->setMaximumWidth(maxContentWidth);
    _contentColumn = content;
    // The column can change its width while the page keeps its size, for example when the scroll
    // bar appears, so its resizes are watched separately in eventFilter.
    content->installEventFilter(this);
    centring->addStretch(0);
    centring->addWidget(content, 1);
    centring->addStretch(0);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    // The sections stack in the order of these calls. The bar uses the _centring layout made
    // above, and the later parts create the widgets that rebuildCards works on.
    buildBar(content, column);
    buildToolbar(content, column);
    buildProviderSection(content, column);
    buildSwitches(content, column);
    buildBody(content, column);
    column->addStretch(1);

    // With the page as context, the connection ends when the page is destroyed.
    if (_inputs.features)
        connect(_inputs.features.get(), &StateMachineBase::changed, this, [this] { rebuildCards(); });
    // The first fill. It has to follow all the build calls, because it sets both chips and,
    // through rebuildCards, uses the search field, the grid and the four body widgets.
    showRecommendedOnly(true);
    if (_inputs.refreshNow)
        _inputs.refreshNow();
}

// A compact window's bar: the widgets glyph, the title and its subtitle; a wider one the title
// (the window class is followed as the page is resized).
void HomeWidgetGalleryPage::buildBar(QWidget *content, QVBoxLayout *column)
{
    auto *bar = new QHBoxLayout;
    bar->setSpacing(10);
    auto *glyph = new AppIconView(u"widgets_rounded"_s, 26, content);
    if (const AppThemeData *theme = AppTheme::current())
        glyph->setColor(theme->colorScheme.primary);
    // The glyph and the subtitle are kept as members because applyWindowClass shows or hides them
    // as the window changes.
    _barGlyph = glyph;
    bar->addWidget(glyph, 0, Qt::AlignVCenter);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(wrappedLabel(u"ویجت‌ها"_s, content, 6, true));
    auto *subtitle = appWrappedText(u"اطلاعات مورد نیازت، در یک نگاه"_s, TypeRole::bodySmall);
    subtitle->setMuted(true);
    _barSubtitle = subtitle;
    titles->addWidget(subtitle);
    bar->addLayout(titles, 1);
    // Adding the bar to the installed column gives its parentless subtitle a parent. This must
    // come before applyWindowClass, since making a widget without a parent visible would open it
    // as a window of its own.
    column->addLayout(bar);
    applyWindowClass();
}

// The toolbar: the search, and under it the two views.
void HomeWidgetGalleryPage::buildToolbar(QWidget *content, QVBoxLayout *column)
{
    auto *toolbar = new QHBoxLayout;
    toolbar->setSpacing(8);
    _search = new QLineEdit(content);
    _search->setObjectName(u"widget-gallery-search"_s);
    _search->setPlaceholderText(u"جست‌وجوی ویجت"_s);
    _search->setAccessibleName(u"جست‌وجوی ویجت"_s);
    _search->addAction(AppIcons::icon(u"search_rounded"_s, palette().color(QPalette::PlaceholderText), 18),
                       QLineEdit::LeadingPosition);
    // Hidden while the field is empty; the textChanged handler below shows it as soon as there is
    // text.
    _clearSearch = _search->addAction(AppIcons::icon(u"close_rounded"_s, palette().color(QPalette::Text), 18),
                                      QLineEdit::TrailingPosition);
    _clearSearch->setToolTip(u"پاک‌کردن جست‌وجو"_s);
    _clearSearch->setVisible(false);
    // clear() emits textChanged when there was text, so the cards are rebuilt without a further
    // call here.
    connect(_clearSearch, &QAction::triggered, this, [this] { _search->clear(); });
    // Reacts to typing as well as to changes from code, such as the clear action and the button of
    // the empty state.
    connect(_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        _clearSearch->setVisible(!text.isEmpty());
        rebuildCards();
    });
    column->addWidget(_search);
    // The two chips act as one choice. Their handlers ignore the new state and name the view, so
    // pressing the selected chip leaves it selected instead of switching both off.
    _recommendedChip = new AppSelectionChip(u"پیشنهادی"_s, true, [this](bool) { showRecommendedOnly(true); });
    _recommendedChip->setObjectName(u"widget-gallery-recommended"_s);
    _allChip = new AppSelectionChip(u"همهٔ ویجت‌ها"_s, false, [this](bool) { showRecommendedOnly(false); });
    _allChip->setObjectName(u"widget-gallery-all"_s);
    toolbar->addWidget(_recommendedChip);
    toolbar->addWidget(_allChip);
    toolbar->addStretch(1);
    column->addLayout(toolbar);
}

// The hint on adding a widget, the no-host notice and the provider program's path.
void HomeWidgetGalleryPage::buildProviderSection(QWidget *content, QVBoxLayout *column)
{
    auto *hint = appWrappedText(
        u"برای افزودن در Windows، کلید Win + W و سپس + را بزن. اندازه از منوی ویجت تغییر می‌کند."_s,
        TypeRole::bodySmall);
    hint->setObjectName(u"widgetGalleryHint"_s);
    hint->setMuted(true);
    column->addWidget(hint);

    auto *notice = wrappedLabel(noHostNotice, content);
    notice->setObjectName(u"noHostNotice"_s);
    notice->setFrameShape(QFrame::StyledPanel);
    notice->setMargin(10);
    column->addWidget(notice);

    column->addWidget(wrappedLabel(u"برنامهٔ نمایش ویجت"_s, content, 0, true));
    auto *pathRow = new QHBoxLayout;
    _providerPath = new QLineEdit(content);
    // A file path reads from left to right, so the field departs from the page's direction.
    _providerPath->setLayoutDirection(Qt::LeftToRight);
    _providerPath->setPlaceholderText(u"/usr/local/bin/widget-provider"_s);
    _providerPath->setAccessibleName(u"مسیر برنامهٔ نمایش ویجت"_s);
    if (_inputs.settings)
        _providerPath->setText(_inputs.settings->providerPath());
    auto *savePath = new QPushButton(u"ذخیره مسیر"_s, content);
    // The button and the Enter key lead to the same method, so the path is checked in both cases.
    connect(savePath, &QPushButton::clicked, this, [this] { saveProviderPath(); });
    connect(_providerPath, &QLineEdit::returnPressed, this, [this] { saveProviderPath(); });
    pathRow->addWidget(_providerPath, 1);
    pathRow->addWidget(savePath);
    column->addLayout(pathRow);
}

// The switches that let the medications and cycle sections reach the widgets.
void HomeWidgetGalleryPage::buildSwitches(QWidget *content, QVBoxLayout *column)
{
    _medications = new QCheckBox(u"داروها: نمایش روی ویجت"_s, content);
    _cycle = new QCheckBox(u"پریود: نمایش روی ویجت"_s, content);
    // The stored values are set before the toggled signals are connected; otherwise opening the
    // page would count as a change and save it again. Without settings both boxes stay off, and
    // toggling them saves nothing.
    if (_inputs.settings) {
        _medications->setChecked(_inputs.settings->showMedications());
        _cycle->setChecked(_inputs.settings->showCycle());
    }
    // Expires when the page's _alive is destroyed, which tells a save that finishes later that its
    // page is gone.
    const std::weak_ptr<bool> alive = _alive;
    auto switchSaved = [this, alive](QCoro::Task<void> saving) {
        // The coroutine gets all it needs as parameters, which are copied or moved into its frame.
        // Captures would stay in this temporary lambda, which is gone once the statement ends,
        // while the save may still be suspended.
        spawnBestEffort(
            [](QCoro::Task<void> task, std::weak_ptr<bool> guard, QPointer<QLabel> message) -> QCoro::Task<void> {
                try {
                    co_await std::move(task);
                } catch (const std::exception &) {
                    // The message belongs to the page, so the guard and the pointer are both
                    // checked after the wait. A save that succeeds shows nothing.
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
}

// The message line, the loading and failure states, the caption, the cards' grid and the empty state.
void HomeWidgetGalleryPage::buildBody(QWidget *content, QVBoxLayout *column)
{
    // Starts empty and is shared by the switches and the provider path; saveStars clears it, so an
    // old text does not stay beside a new choice.
    _message = wrappedLabel({}, content);
    _message->setObjectName(u"galleryMessage"_s);
    column->addWidget(_message);

    _loading = new LoadingState(std::nullopt);
    _loading->setObjectName(u"widgetGalleryLoading"_s);
    column->addWidget(_loading);

    _failure = new QWidget(content);
    _failure->setObjectName(u"widgetGalleryFailure"_s);
    auto *failureRow = new QHBoxLayout(_failure);
    failureRow->setContentsMargins(0, 0, 0, 0);
    failureRow->addWidget(appWrappedText(featuresFailedText, TypeRole::bodyMedium), 1);
    // Sends the start event again and does nothing else: the new state comes back through the
    // changed signal, which rebuilds the body and hides this row.
    auto *retry = new AppTextButton(u"تلاش دوباره"_s, [this] {
        if (_inputs.features)
            _inputs.features->add(FeatureManagerStarted{});
    });
    retry->setObjectName(u"widgetGalleryRetry"_s);
    retry->setFullWidth(false);
    failureRow->addWidget(retry);
    column->addWidget(_failure);

    _caption = appWrappedText({}, TypeRole::labelLarge);
    _caption->setObjectName(u"widgetGalleryCaption"_s);
    _caption->setMuted(true);
    column->addWidget(_caption);

    // The grid sits in a widget of its own, so that all the cards can be hidden with one call.
    _cards = new QWidget(content);
    _grid = new QGridLayout(_cards);
    _grid->setContentsMargins(0, 0, 0, 0);
    _grid->setSpacing(12);
    column->addWidget(_cards);

    _empty = new QWidget(content);
    _empty->setObjectName(u"galleryEmpty"_s);
    auto *emptyColumn = new QVBoxLayout(_empty);
    emptyColumn->setContentsMargins(0, 24, 0, 24);
    emptyColumn->setSpacing(10);
    emptyColumn->addWidget(new AppIconView(u"widgets_rounded"_s, 40), 0, Qt::AlignHCenter);
    _emptyText = appWrappedText({}, TypeRole::bodyMedium);
    _emptyText->setAlignment(Qt::AlignHCenter);
    emptyColumn->addWidget(_emptyText);
    // Both limits have to be lifted, since either a search text or the recommended view can be
    // what left the page empty. This button is outside the grid, so rebuilding the cards does not
    // delete it while it is pressed.
    auto *showAll = new AppTextButton(u"نمایش همهٔ ویجت‌ها"_s, [this] {
        _search->clear();
        showRecommendedOnly(false);
    });
    showAll->setObjectName(u"widgetGalleryShowAll"_s);
    showAll->setFullWidth(false);
    emptyColumn->addWidget(showAll, 0, Qt::AlignHCenter);
    column->addWidget(_empty);
}

// Running coroutines hold just a weak reference to _alive, so it expires with the page's members
// and they leave the page alone when they resume.
HomeWidgetGalleryPage::~HomeWidgetGalleryPage()
{
    *_alive = false;
}

// 619 gives one column, 620 two and 940 three. rebuildCards resets exactly three column stretches,
// so a fourth step here needs a change there too.
int HomeWidgetGalleryPage::columnsFor(int width)
{
    return width >= 940 ? 3 : width >= 620 ? 2 : 1;
}

// Takes the column's real width when it has one. Otherwise it estimates it from the page, using
// the same side margins as applyWindowClass; the two must be changed together.
int HomeWidgetGalleryPage::gridWidth() const
{
    if (_contentColumn->width() > 0)
        return _contentColumn->width();
    // On a page that is not compact, a width of 700 leaves 700 - 2 * 24 = 652, which makes two
    // columns if the maximum allows it.
    const int side = AppBreakpoints::isCompact(this) ? 16 : 24;
    return std::min(width() - 2 * side, maxContentWidth);
}

QList<HomeWidgetFamily> HomeWidgetGalleryPage::enabledFamilies() const
{
    // Without a feature manager nothing can be switched off, so every system family counts as
    // enabled.
    if (!_inputs.features)
        return systemHomeWidgetFamilies();
    const FeatureManagerState &state = _inputs.features->state();
    QList<HomeWidgetFamily> enabled;
    // Walks the system list and not the feature state, so the families keep one fixed order.
    for (HomeWidgetFamily family : systemHomeWidgetFamilies()) {
        if (state.isEnabled(homeWidgetFamilyFeatureId(family)))
            enabled << family;
    }
    return enabled;
}

// Names the body to show. It reads _shown, which must therefore be up to date, and rebuildCards
// sets it just before asking. The failure is tested first, because every other state that is not
// ready counts as loading.
QString HomeWidgetGalleryPage::bodyKey() const
{
    if (_inputs.features) {
        const FeatureManagerStatus status = _inputs.features->state().status;
        if (status == FeatureManagerStatus::failure)
            return u"failure"_s;
        if (status != FeatureManagerStatus::ready)
            return u"loading"_s;
    }
    return _shown.isEmpty() ? u"empty"_s : u"grid"_s;
}

QString HomeWidgetGalleryPage::captionText() const
{
    // A search covers both views, so its caption comes before that of the chosen view. Blanks
    // alone do not count as a search.
    if (!_search->text().trimmed().isEmpty())
        return u"نتیجه در همهٔ بخش‌های فعال"_s;
    return _recommendedOnly
               ? u"پیشنهادی‌ها · برای تغییر، از ستارهٔ هر بخش استفاده کن"_s
               : u"هر بخش یک ویجت؛ نوع نمایش را در تنظیمات انتخاب کن"_s;
}

// Tells a search without a match from a view without stars, by the same trimmed test as the
// caption.
QString HomeWidgetGalleryPage::emptyText() const
{
    return _search->text().trimmed().isEmpty()
               ? u"از همهٔ ویجت‌ها، موارد دلخواهت را ستاره‌دار کن."_s
               : u"ویجتی با این عبارت در بخش‌های فعال پیدا نشد."_s;
}

void HomeWidgetGalleryPage::showRecommendedOnly(bool only)
{
    // Stored before the rebuild, which reads it to choose the families and the caption. Both chips
    // are set from the one value, so exactly one is selected.
    _recommendedOnly = only;
    _recommendedChip->setSelected(only);
    _allChip->setSelected(!only);
    rebuildCards();
}

bool HomeWidgetGalleryPage::eventFilter(QObject *watched, QEvent *event)
{
    // Rebuilds just when the column count changes: the cards stretch by themselves within a count,
    // and rebuilding at each resize would recreate every card while the window is dragged. The
    // event is passed on in any case, so the column still handles its own resize.
    if (watched == _contentColumn && event->type() == QEvent::Resize && columnsFor(gridWidth()) != _columns)
        rebuildCards();
    return QWidget::eventFilter(watched, event);
}

void HomeWidgetGalleryPage::applyWindowClass()
{
    const bool compact = AppBreakpoints::isCompact(this);
    // The same 16 and 24 are used by gridWidth for its estimate.
    const int side = compact ? 16 : 24;
    _centring->setContentsMargins(side, 12, side, 24);
    // Takes the same 24 as the bottom margin set above, so both values go together.
    AppFeedbackHost::keepBottomClear(_centring, 24);
    _barGlyph->setVisible(compact);
    _barSubtitle->setVisible(compact);
}

void HomeWidgetGalleryPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The margins are set before the columns are counted, since they decide how much width the
    // column gets. If the column is laid out later than this, eventFilter catches its new width.
    applyWindowClass();
    if (columnsFor(gridWidth()) != _columns)
        rebuildCards();
}

// Builds a new card from the present state. The star's look is fixed here, so a changed star shows
// after the next rebuildCards and not before.
QWidget *HomeWidgetGalleryPage::card(HomeWidgetFamily family)
{
    const QString title = HomeWidgetGalleryCatalog::title(family);
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto *header = new QHBoxLayout;
    header->addWidget(appBoldText(title, TypeRole::titleMedium), 1);
    const bool starred = _starred.contains(family);
    auto *star = new AppIconButton(starred ? u"star_rounded"_s : u"star_outline_rounded"_s,
                                   starred ? u"حذف "_s + title + u" از پیشنهادی‌ها"_s
                                           : u"افزودن "_s + title + u" به پیشنهادی‌ها"_s,
                                   [this, family] { toggleStar(family); });
    star->setObjectName(u"widgetStar"_s);
    star->setProperty("starred", starred);
    if (starred)
        star->setColor(primaryColor());
    // A rebuild can happen during a save, for example while the user types in the search, so new
    // stars have to start disabled as well; setSaving covers those already there.
    star->setEnabled(!_saving);
    // A plain pointer, valid as long as the card is; rebuildCards empties the list before it
    // removes the cards.
    _stars << star;
    header->addWidget(star, 0, Qt::AlignTop);
    layout->addLayout(header);
    auto *description = appWrappedText(homeWidgetFamilyDescription(family), TypeRole::bodySmall);
    description->setMuted(true);
    layout->addWidget(description);
    layout->addWidget(new HomeWidgetWindowsPreview(HomeWidgetGalleryCatalog::primary(family)));
    auto *caption = appWrappedText(previewCaption, TypeRole::labelSmall);
    caption->setMuted(true);
    layout->addWidget(caption);
    // Adds no widget: it shows the instructions for this family through select.
    auto *guide = new SecondaryButton(u"راهنمای افزودن"_s, [this, family] { select(family); });
    guide->setObjectName(u"widgetGuide"_s);
    guide->setIconName(u"open_in_new_rounded"_s);
    layout->addWidget(guide);
    layout->addStretch(1);

    auto *frame = new AppCard(body, _cards);
    frame->setVariant(AppCardVariant::outlined);
    frame->setPadding(14);
    frame->setObjectName(u"widget-family-"_s + homeWidgetFamilyId(family));
    return frame;
}

// Explains how to add the family from the system's widget board and changes nothing on the page.
// The key carries the family id, so the hints of two families have different keys.
void HomeWidgetGalleryPage::select(HomeWidgetFamily family)
{
    AppFeedbackShowOptions options;
    options.icon = u"widgets_rounded"_s;
    options.feedbackKey = u"windows-widget-board:"_s + homeWidgetFamilyId(family);
    AppFeedback::show(u"Win + W را بزن و از +، ویجت «"_s + homeWidgetFamilyLabel(family) + u"» تارنل را انتخاب کن."_s,
                      std::move(options));
}

void HomeWidgetGalleryPage::rebuildCards()
{
    // Must come before the cards go, or setSaving could later reach stars that have been deleted.
    _stars.clear();
    // takeAt gives null once the grid is empty, which ends the loop. It hands over the layout
    // item, so the item and its widget both have to be removed here.
    while (QLayoutItem *item = _grid->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // Out of the page at once; deleted later, since a star of it may be pressing now.
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
    // A grid layout keeps the stretch of columns that are no longer used. Going from three columns
    // to one without this reset would leave two empty ones sharing the width.
    for (int c = 0; c < 3; ++c)
        _grid->setColumnStretch(c, 0);
    // Stored before new cards are added, because the resize handlers compare with it; a resize
    // caused by this rebuild then starts another just when the count really differs.
    _columns = columnsFor(gridWidth());
    // Until the features are known the list stays empty, and bodyKey gives the loading or the
    // failure body instead of the empty one.
    const bool ready = !_inputs.features || _inputs.features->state().status == FeatureManagerStatus::ready;
    _shown = ready ? HomeWidgetGalleryCatalog::visible(enabledFamilies(), _starred, _search->text(), _recommendedOnly)
                   : QList<HomeWidgetFamily>{};
    // Just one of the four keys comes back, so a single body is visible; the caption goes with the
    // grid.
    const QString key = bodyKey();
    _loading->setVisible(key == u"loading"_s);
    _failure->setVisible(key == u"failure"_s);
    _caption->setVisible(key == u"grid"_s);
    _cards->setVisible(key == u"grid"_s);
    _empty->setVisible(key == u"empty"_s);
    _caption->setText(captionText());
    _emptyText->setText(emptyText());
    if (_shown.isEmpty())
        return;
    for (int c = 0; c < _columns; ++c)
        _grid->setColumnStretch(c, 1);
    // Rounds up to full rows by integer division: 7 families in 3 columns give (7 + 2) / 3 * 3 = 9
    // cells, two of them empty.
    const qsizetype cells = (_shown.size() + _columns - 1) / _columns * _columns;
    for (qsizetype i = 0; i < cells; ++i) {
        // The last row is completed with empty cells, so its cards keep the others' width.
        QWidget *cell = i < _shown.size() ? card(_shown.at(i)) : new QWidget(_cards);
        // The cells fill row by row: with 3 columns, index 5 lands in row 1, column 2, both
        // counted from 0.
        _grid->addWidget(cell, int(i / _columns), int(i % _columns));
    }
}

int HomeWidgetGalleryPage::rowCount() const
{
    // The same rounding up as in rebuildCards: 6 families in 3 columns make 2 rows, 7 make 3. The
    // test avoids a division by zero.
    return _columns > 0 ? int((_shown.size() + _columns - 1) / _columns) : 0;
}

// Locks or frees the stars now on the page. The flag is kept as well, since cards built later read
// it and toggleStar refuses while it is set.
void HomeWidgetGalleryPage::setSaving(bool saving)
{
    _saving = saving;
    for (AppIconButton *star : _stars)
        star->setEnabled(!saving);
}

void HomeWidgetGalleryPage::toggleStar(HomeWidgetFamily family)
{
    // One change at a time: a second one would start from a list that the first save is about to
    // replace.
    if (_saving || !_inputs.preferences)
        return;
    // Works on a copy, so the page keeps its present stars if the save fails or the question is
    // cancelled.
    QList<HomeWidgetFamily> next = _starred;
    if (next.contains(family)) {
        next.removeAll(family);
    } else if (next.size() < HomeWidgetGalleryPreferences::maxStarred) {
        next.append(family);
    } else {
        // The stars stay as they are while the question is open.
        setSaving(true);
        // Passes its values as parameters, so that they live in the coroutine frame while the
        // question is open and not in the lambda, which is gone by then.
        spawnBestEffort([](HomeWidgetFamily added, QList<HomeWidgetFamily> starred, std::weak_ptr<bool> guard,
                           QPointer<HomeWidgetGalleryPage> page) -> QCoro::Task<void> {
            QCoro::Task<std::optional<HomeWidgetFamily>> asking = askReplacement(page, added, starred);
            const std::optional<HomeWidgetFamily> replaced = co_await std::move(asking);
            // The dialog can stay open for long, and the page may have been closed in the
            // meantime.
            if (guard.expired() || !page)
                co_return;
            // Frees the stars first, which is all that a cancelled question needs; saveStars locks
            // them again if a choice follows.
            page->setSaving(false);
            // Looks the choice up in the page's present list and not in the copy shown in the
            // dialog. Without a choice the position is -1, and nothing changes.
            const qsizetype at = replaced ? page->_starred.indexOf(*replaced) : -1;
            if (at < 0 || page->_starred.contains(added))
                co_return;
            QList<HomeWidgetFamily> chosen = page->_starred;
            // The new family takes the place of the old one, so the count stays at the maximum and
            // the others keep their positions: replacing the second of three leaves the first and
            // third where they were.
            chosen[at] = added;
            page->saveStars(std::move(chosen));
        }(family, next, std::weak_ptr<bool>(_alive), QPointer<HomeWidgetGalleryPage>(this)));
        // The coroutine carries on from here, so the save below must be skipped; it would store
        // the unchanged list.
        return;
    }
    saveStars(std::move(next));
}

// Gives the family to drop, or nullopt when there is no overlay host, the question is cancelled or
// the result is not a valid choice. The list is taken by value because it is read again after the
// wait; the context is used just before it.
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
    // The buttons are added after the dialog is made, because their actions need its pointer. Each
    // remembers its position in the list, not the family.
    for (qsizetype i = 0; i < starred.size(); ++i) {
        const HomeWidgetFamily each = starred.at(i);
        auto *choice = new SecondaryButton(HomeWidgetGalleryCatalog::title(each));
        choice->setObjectName(u"replaceStar_"_s + homeWidgetFamilyId(each));
        choice->setAction([dialog, i] {
            // The surface is looked up when the button is pressed, since the dialog gets one only
            // once it is opened below.
            if (OverlaySurface *surface = OverlaySurface::of(dialog))
                surface->close(std::any(i));
        });
        list->addWidget(choice);
    }
    cancel->setAction([dialog] {
        // Closes with an empty value, which the reading below takes as no choice.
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
    // The pointer form gives null for an empty value or another type instead of throwing. The type
    // must match exactly what the buttons pass: an index wrapped as int would be taken for a
    // cancelled question.
    const qsizetype *index = std::any_cast<qsizetype>(&result);
    if (!index || *index < 0 || *index >= starred.size())
        co_return std::nullopt;
    co_return starred.at(*index);
}

void HomeWidgetGalleryPage::saveStars(QList<HomeWidgetFamily> next)
{
    // Holds from here until the coroutine below has finished, so no star can be pressed during the
    // save.
    setSaving(true);
    _message->clear();
    const std::weak_ptr<bool> alive = _alive;
    QPointer<HomeWidgetGalleryPage> self(this);
    // The coroutine has its own share of the preferences, so a save that has begun can finish even
    // after the page is closed.
    spawnBestEffort([](std::shared_ptr<HomeWidgetGalleryPreferences> preferences, QList<HomeWidgetFamily> families,
                       std::weak_ptr<bool> guard, QPointer<HomeWidgetGalleryPage> page) -> QCoro::Task<void> {
        bool saved = true;
        try {
            // The list is kept and not moved away, since it becomes the page's list once the save
            // succeeds.
            co_await preferences->save(families);
        } catch (const std::exception &) {
            saved = false;
        }
        if (guard.expired() || !page)
            co_return;
        if (saved) {
            // The page takes over the list just after it is stored. On failure the old stars stay,
            // and the rebuild below shows them again.
            page->_starred = families;
        } else {
            AppFeedbackShowOptions options;
            options.icon = u"error_outline_rounded"_s;
            options.feedbackKey = u"widget-gallery-preferences-error"_s;
            AppFeedback::show(saveFailedText, std::move(options));
        }
        // The flag is set directly because rebuildCards makes all the stars anew and reads it
        // while doing so; it therefore has to be cleared first, or the new stars would stay
        // disabled.
        page->_saving = false;
        page->rebuildCards();
    }(_inputs.preferences, next, alive, self));
}

void HomeWidgetGalleryPage::saveProviderPath()
{
    if (!_inputs.settings)
        return;
    const QString path = _providerPath->text().trimmed();
    // An empty field is allowed without a check, since it removes the provider. Any other path
    // that has a problem is explained in the message line and not saved.
    if (const std::optional<QString> problem =
            path.isEmpty() ? std::nullopt : HomeWidgetDeviceSettings::providerPathProblem(path)) {
        _message->setText(*problem);
        return;
    }
    QPointer<HomeWidgetGalleryPage> self(this);
    // The settings and the refresh function are copied in, so neither depends on the page while
    // the save runs.
    spawnBestEffort([](std::shared_ptr<HomeWidgetDeviceSettings> settings, QString chosen,
                       std::function<void()> refreshNow, std::weak_ptr<bool> guard,
                       QPointer<HomeWidgetGalleryPage> page) -> QCoro::Task<void> {
        bool saved = true;
        try {
            co_await settings->setProviderPath(chosen);
        } catch (const std::exception &) {
            saved = false;
        }
        // Runs before the page is checked, because the widgets need the new path even if the
        // gallery has been closed. It waits for the save, so a refresh does not start for a path
        // that was not stored.
        if (saved && refreshNow)
            refreshNow();
        if (guard.expired() || !page)
            co_return;
        // The three texts tell apart a removed provider, a saved path and a failed save; the empty
        // path decides between the first two.
        page->_message->setText(
            saved ? (chosen.isEmpty() ? u"برنامهٔ نمایش ویجت برداشته شد."_s : u"مسیر برنامهٔ نمایش ویجت ذخیره شد."_s)
                  : u"مسیر ذخیره نشد. دوباره تلاش کنید."_s);
    }(_inputs.settings, path, _inputs.refreshNow, std::weak_ptr<bool>(_alive), self));
}

} // namespace vevuvi
