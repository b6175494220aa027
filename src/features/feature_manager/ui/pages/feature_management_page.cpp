/*
 * Draws the states of the feature machine and turns taps back into its events. The constructor
 * builds a loading, an error and a sections view in one stack; render() then picks among them at
 * once and again on each change signal. The cards and tiles are rebuilt only when the list of
 * feature ids differs from the last one, otherwise FeatureTile::apply() refreshes them in place.
 * Tiles know nothing of the machine: they call back into the page, which adds the event, after a
 * confirmation when a feature is switched off or everything is reset. Focus is parked before
 * widgets are disabled or deleted and given back once the machine is idle.
 */
#include "features/feature_manager/ui/pages/feature_management_page.h"

#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/icons/feature_icon_registry.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/layout/constrained_content.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/states/app_linear_progress.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/spawn.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/feature_manager/ui/widgets/feature_visibility_tile.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QMouseEvent>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// A feature comes under the section whose category equals its own. One whose category has no entry
// in sectionTexts() gets no tile, though its id still counts when render() compares lists.
struct SectionText {
    FeatureCategory category;
    QString title;
    QString subtitle;
};

// The order here is the order of the cards on screen and of sectionTitles(). A section without
// features still gets its card, with the texts alone.
QList<SectionText> sectionTexts()
{
    return {
        {FeatureCategory::core, u"هسته اصلی"_s,
         u"این قابلیت‌ها برای عملکرد پایه تارنل همیشه فعال‌اند."_s},
        {FeatureCategory::lifestyle, u"سلامت و تندرستی"_s, u"سلامت، انرژی و مراقبت روزانه"_s},
        {FeatureCategory::growth, u"رشد و یادگیری"_s, u"تحصیل، هدف‌گذاری و مطالعه"_s},
        {FeatureCategory::personalManagement, u"مدیریت شخصی"_s,
         u"یادداشت‌ها و ابزارهای شخصی"_s},
    };
}

// The key ties three things together: the tile's map of rows, the row's object name and the field
// that the page's onPlacement fills in the event. A new placement needs its key handled in the
// tile's constructor, in apply() and in onPlacement.
struct PlacementText {
    QString key;
    QString icon;
    QString title;
    QString subtitle;
};

const PlacementText today{u"today"_s, u"today_rounded"_s, u"نمایش در امروز"_s,
                          u"کارت این قابلیت در داشبورد روز دیده شود."_s};
const PlacementText life{u"life"_s, u"interests_rounded"_s, u"نمایش در زندگی"_s,
                         u"ورودی این قابلیت در صفحه زندگی دیده شود."_s};
const PlacementText pin{u"pin"_s, u"bolt_rounded"_s, u"سنجاق در دسترسی سریع"_s,
                        u"این بخش بالای صفحه زندگی همیشه دم‌دست باشد."_s};
const PlacementText quickAdd{u"quickAdd"_s, u"add_rounded"_s, u"نمایش در افزودن سریع"_s,
                             u"گزینه مرتبط در دکمه + نمایش داده شود."_s};

// Loading counts as busy even when features are already listed, so a reload over a filled page
// disables its switches until it ends.
bool isBusy(const FeatureManagerState &state)
{
    return state.status == FeatureManagerStatus::loading || state.status == FeatureManagerStatus::saving;
}

// The card holds an empty widget and would have no height of its own worth showing; the minimum
// gives the placeholder its shape.
QWidget *emptyBlock()
{
    auto *block = new AppCard(new QWidget);
    block->setVariant(AppCardVariant::outlined);
    block->setMinimumHeight(240);
    return block;
}

} // namespace

// ---- FeatureTile ----------------------------------------------------------------------------

FeatureTile::FeatureTile(const AppFeature &feature, Actions actions, QWidget *parent)
    : QWidget(parent), _feature(feature), _actions(std::move(actions)), _switch(new AppSwitch(feature.enabled))
{
    setObjectName(u"featureTile."_s + feature.id);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 8, 4, 8);
    column->setSpacing(4);

    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    auto *icon = new AppIconView(FeatureIconRegistry::forId(feature.id), 24);
    header->addWidget(icon, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *title = new AppText(feature.title, TypeRole::titleSmall);
    title->setMaxLines(1);
    _description = new AppText(QString(), TypeRole::bodySmall);
    _description->setMuted(true);
    _description->setWordWrap(true);
    texts->addWidget(title);
    texts->addWidget(_description);
    header->addLayout(texts, 1);
    if (canOpen()) {
        _chevron = new AppIconView(u"keyboard_arrow_down_rounded"_s, 20);
        _chevron->setColor(std::nullopt);
        header->addWidget(_chevron, 0, Qt::AlignVCenter);
    }
    _switch->setObjectName(u"featureSwitch."_s + feature.id);
    _switch->setAccessibleName(feature.title);
    header->addWidget(_switch, 0, Qt::AlignVCenter);
    column->addLayout(header);

    // The button has already flipped itself when clicked arrives, so it is put back and only the
    // wish is passed on; the next state moves it for real. With the switch on, a click gives on =
    // false, the switch is set to true again and onToggle(false) runs. If the user then cancels
    // the confirmation, no state comes and the switch still tells the truth.
    connect(_switch, &QAbstractButton::clicked, this, [this](bool on) {
        const QSignalBlocker block(_switch);
        _switch->setChecked(!on);
        if (_actions.onToggle)
            _actions.onToggle(on);
    });

    if (canOpen()) {
        _details = new QWidget;
        auto *rows = new QVBoxLayout(_details);
        rows->setContentsMargins(36, 4, 0, 0);
        rows->setSpacing(0);
        // Only supported placements get a row and a map entry. For the rest the map yields null,
        // which apply() and placement() rely on.
        const auto addPlacement = [this, rows](const PlacementText &text) {
            const QString key = text.key;
            auto *row = new FeatureVisibilityTile(text.icon, text.title, text.subtitle, [this, key](bool on) {
                if (_actions.onPlacement)
                    _actions.onPlacement(key, on);
            });
            row->setObjectName(u"placement."_s + _feature.id + u"."_s + key);
            _placements.insert(key, row);
            rows->addWidget(row);
        };
        if (feature.supportsToday)
            addPlacement(today);
        // Life support brings two rows, since pinning is a choice within the Life page and apply()
        // makes it depend on the first.
        if (feature.supportsLife) {
            addPlacement(life);
            addPlacement(pin);
        }
        if (feature.supportsQuickAdd)
            addPlacement(quickAdd);
        // Hidden explicitly before it joins the tile, because a child that was never hidden would
        // appear together with its parent.
        _details->setVisible(false);
        column->addWidget(_details);
    }
    // Fills the values that the constructor left out, such as the description. Busy is false only
    // provisionally: render() applies the real value right after it has built the tiles.
    apply(feature, false);
}

QString FeatureTile::descriptionText() const
{
    return _description->text();
}

// Takes the whole feature again on each render that shows the sections, so calling it twice with
// the same values changes nothing.
void FeatureTile::apply(const AppFeature &feature, bool busy)
{
    _feature = feature;
    _description->setText(feature.alwaysEnabled ? feature.description + u" · همیشه فعال"_s : feature.description);
    {
        // Setting the value from a state is no user action, so the switch's signals stay silent
        // meanwhile.
        const QSignalBlocker block(_switch);
        _switch->setChecked(feature.enabled);
    }
    // A feature that is off keeps a usable switch, or it could never be turned on again; its
    // placement rows are unusable until then.
    _switch->setEnabled(!feature.alwaysEnabled && !busy);
    const bool usable = feature.enabled && !busy;
    if (auto *row = _placements.value(today.key))
        row->setValue(feature.showInToday, usable);
    if (auto *row = _placements.value(life.key))
        row->setValue(feature.showInLife, usable);
    // The stored pin is still shown when the feature is hidden from Life, but it cannot be
    // changed. With enabled = true, showInLife = false and pinnedInLife = true, the row gets the
    // value true and usable = false.
    if (auto *row = _placements.value(pin.key))
        row->setValue(feature.pinnedInLife, usable && feature.showInLife);
    if (auto *row = _placements.value(quickAdd.key))
        row->setValue(feature.showInQuickAdd, usable);
}

void FeatureTile::setOpen(bool open)
{
    if (!canOpen() || open == _open)
        return;
    _open = open;
    _details->setVisible(open);
    // The card and the grid above take the new height.
    for (QWidget *w = this; w; w = w->parentWidget())
        w->updateGeometry();
    _chevron->setIconName(open ? u"keyboard_arrow_up_rounded"_s : u"keyboard_arrow_down_rounded"_s);
}

// A left release on the tile opens or closes it, except within the opened details, where a near
// miss beside a placement row would otherwise fold the rows away. The details' geometry and the
// event position are both in the tile's coordinates, so they compare directly.
void FeatureTile::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton
        && (!_details || !_details->isVisible() || !_details->geometry().contains(event->position().toPoint())))
        setOpen(!_open);
    QWidget::mouseReleaseEvent(event);
}

// ---- FeatureManagementPage --------------------------------------------------------------------

FeatureManagementPage::FeatureManagementPage(std::shared_ptr<FeatureManagerBloc> bloc, QWidget *parent)
    : QWidget(parent),
      _bloc(std::move(bloc)),
      _reset(new AppIconButton(u"restart_alt_rounded"_s, u"بازنشانی تنظیمات قابلیت‌ها"_s)),
      _progress(AppLinearProgress::indeterminate(3)),
      _body(new QStackedWidget)
{
    setObjectName(u"featureManagementPage"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    CompactPageAppBarOptions bar;
    bar.subtitle = u"نمایش، دسترسی سریع و افزودن سریع را شخصی‌سازی کن"_s;
    bar.actions = {_reset};
    layout->addWidget(new CompactPageAppBar(u"مدیریت قابلیت‌ها"_s, bar));

    _progress->setObjectName(u"featureSavingBar"_s);
    _progress->setVisible(false);
    layout->addWidget(_progress);
    layout->addWidget(_body, 1);

    _loading = new QWidget;
    auto *loadingLayout = new QVBoxLayout(_loading);
    loadingLayout->setContentsMargins(16, 16, 16, 16);
    _loadingBlocks = new QWidget;
    // A plain box layout rather than a vertical one, because arrangeSections() casts to this type
    // and turns its direction when the page gets wide.
    auto *blocks = new QBoxLayout(QBoxLayout::TopToBottom, _loadingBlocks);
    blocks->setContentsMargins(0, 0, 0, 0);
    blocks->setSpacing(16);
    blocks->addWidget(emptyBlock());
    blocks->addWidget(emptyBlock());
    loadingLayout->addWidget(new ConstrainedContent(_loadingBlocks, contentMaxWidth, QMargins()));
    loadingLayout->addStretch(1);
    // The order of adding matters: loading takes index 0, the error 1 and the scroll area 2, and
    // render() reaches the sections by that last index.
    _body->addWidget(_loading);

    QPointer<FeatureManagementPage> self(this);
    // The callback is held by another widget, so it reaches the page through a guarded pointer and
    // sends nothing to a closed machine.
    _error = new ErrorState(u"قابلیت‌ها بارگذاری نشدند."_s, QString(), u"تلاش دوباره"_s, [self] {
        if (self && self->_bloc && !self->_bloc->isClosed())
            self->_bloc->add(FeatureManagerStarted{});
    });
    _body->addWidget(_error);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    _sectionsHost = new QWidget;
    _sectionsGrid = new QGridLayout(_sectionsHost);
    _sectionsGrid->setContentsMargins(0, 0, 0, 0);
    _sectionsGrid->setSpacing(16);
    auto *content = new QWidget;
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(16, 16, 16, 24);
    AppFeedbackHost::keepBottomClear(contentLayout, 24);
    contentLayout->addWidget(new ConstrainedContent(_sectionsHost, contentMaxWidth, QMargins()));
    contentLayout->addStretch(1);
    scroll->setWidget(new AppFirstVisibleReveal(u"feature:feature-management"_s, content));
    _body->addWidget(scroll);

    _reset->setObjectName(u"featureReset"_s);
    _reset->setOnTap([self] {
        if (self)
            self->askReset();
    });

    // Without a machine the page renders a default state, which is the loading view. The page is
    // the connection's context, so the connection ends with it.
    if (_bloc)
        connect(_bloc.get(), &StateMachineBase::changed, this, &FeatureManagementPage::render);
    // The signal tells only of later changes; a machine that is already ready would otherwise
    // leave the page on its first view.
    render();
}

FeatureManagementPage::~FeatureManagementPage() = default;

// Answers from the widget shown, not from the status: while a filled list reloads, the status is
// loading but this says "sections".
QString FeatureManagementPage::shownKey() const
{
    if (_body->currentWidget() == _loading)
        return u"loading"_s;
    if (_body->currentWidget() == _error)
        return u"failure"_s;
    return u"sections"_s;
}

// Null for an unknown id. The pointer holds only until the next rebuild deletes the tiles, so it
// should not be kept across states.
FeatureTile *FeatureManagementPage::tile(const QString &featureId) const
{
    return _tiles.value(featureId);
}

QStringList FeatureManagementPage::sectionTitles() const
{
    return _sectionTitles;
}

void FeatureManagementPage::render()
{
    const FeatureManagerState state = _bloc ? _bloc->state() : FeatureManagerState{};
    const bool busy = isBusy(state);
    _progress->setVisible(state.status == FeatureManagerStatus::saving);
    _reset->setEnabled(!busy);

    // The full-page views are for an empty list. Once features are known, a reload or a failure
    // keeps the sections in place, and a failure is told only by the pill.
    if (state.status == FeatureManagerStatus::initial
        || (state.status == FeatureManagerStatus::loading && state.features.isEmpty())) {
        _body->setCurrentWidget(_loading);
    } else if (state.status == FeatureManagerStatus::failure && state.features.isEmpty()) {
        _body->setCurrentWidget(_error);
    } else {
        QStringList ids;
        for (const AppFeature &feature : state.features)
            ids.append(feature.id);
        // Must run before both steps below: buildSections() deletes the focused widget and apply()
        // with busy disables it.
        if (busy || ids != _tileIds)
            holdFocus();
        // The comparison includes the order, so the same features listed differently are rebuilt
        // too. A rebuild closes the opened tiles, which is why a mere change of values must not
        // cause one.
        if (ids != _tileIds)
            buildSections(state.features);
        for (const AppFeature &feature : state.features) {
            if (FeatureTile *t = _tiles.value(feature.id))
                t->apply(feature, busy);
        }
        _body->setCurrentWidget(_body->widget(2));
        // Comes after apply(), since a widget that is still disabled cannot take the focus back.
        // During saving the focus stays parked until the ready or failure state.
        if (!busy)
            returnFocus();
    }

    // Each error is told once by its number, also one the same as the last.
    if (state.messageNumber != _lastMessageNumber && state.errorMessage && !state.errorMessage->isEmpty())
        AppFeedbackMessenger::of(this).showSnackBar(
            {.text = *state.errorMessage, .messageNumber = state.messageNumber});
    // Stored even when there was no text to show. A page opened over a state whose error carries a
    // number above 0 tells that error at once, because the field starts at 0.
    _lastMessageNumber = state.messageNumber;
}

void FeatureManagementPage::buildSections(const QList<AppFeature> &features)
{
    // Deleted at once rather than later, so the old cards are gone from the grid before the new
    // ones are arranged. The lists below are cleared with them, or tile() would hand out dead
    // pointers.
    for (QWidget *section : std::as_const(_sections))
        delete section;
    _sections.clear();
    _sectionTitles.clear();
    _tiles.clear();
    _tileIds.clear();
    QPointer<FeatureManagementPage> self(this);
    for (const SectionText &text : sectionTexts()) {
        auto *body = new QWidget;
        auto *column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        auto *title = new AppText(text.title, TypeRole::titleMedium);
        auto *subtitle = new AppText(text.subtitle, TypeRole::bodySmall);
        subtitle->setMuted(true);
        subtitle->setWordWrap(true);
        column->addWidget(title);
        column->addWidget(subtitle);
        column->addSpacing(8);
        for (const AppFeature &feature : features) {
            if (feature.category != text.category)
                continue;
            // Copied for the callbacks, which run long after the list passed in here is gone.
            const QString id = feature.id;
            FeatureTile::Actions actions;
            // Switching on goes straight to the machine; switching off asks first. The dialog
            // takes the feature from the current state, not from the one the tile was built with,
            // and nothing happens if it is no longer listed.
            actions.onToggle = [self, id](bool on) {
                if (!self || !self->_bloc || self->_bloc->isClosed())
                    return;
                if (on) {
                    self->_bloc->add(FeatureToggleRequested{id, true});
                } else if (const std::optional<AppFeature> current = self->_bloc->state().feature(id)) {
                    self->askDisable(*current);
                }
            };
            actions.onPlacement = [self, id](const QString &key, bool on) {
                if (!self || !self->_bloc || self->_bloc->isClosed())
                    return;
                // Only the id and one placement are set, and the empty ones keep their values. Key
                // "pin" with on = true sends pinnedInLife = true and three empty fields. The last
                // branch takes any other key as quick add.
                FeatureVisibilityChanged event{id};
                if (key == today.key)
                    event.showInToday = on;
                else if (key == life.key)
                    event.showInLife = on;
                else if (key == pin.key)
                    event.pinnedInLife = on;
                else
                    event.showInQuickAdd = on;
                self->_bloc->add(std::move(event));
            };
            auto *tile = new FeatureTile(feature, std::move(actions));
            _tiles.insert(id, tile);
            _tileIds.append(id);
            column->addWidget(tile);
        }
        // A card beside a taller one keeps its tiles at the top.
        column->addStretch(1);
        auto *card = new AppCard(body);
        card->setObjectName(u"featureSection."_s + enumName(text.category));
        card->setPadding(16);
        _sections.append(card);
        _sectionTitles.append(text.title);
    }
    // The ids as listed, so that the next state with the same list keeps these widgets.
    _tileIds.clear();
    // The section loop meets features by category, not in list order. For a list of a growth
    // feature followed by a core one it would give core, growth, which never equals the incoming
    // ids, and each state would rebuild the page.
    for (const AppFeature &feature : features)
        _tileIds.append(feature.id);
    arrangeSections();
}

// Called after a rebuild and when the width crosses the limit. The width may still be provisional
// while the page is being constructed; resizeEvent() corrects the choice later.
void FeatureManagementPage::arrangeSections()
{
    _twoColumns = width() >= twoColumnMinWidth;
    static_cast<QBoxLayout *>(_loadingBlocks->layout())
        ->setDirection(_twoColumns ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    if (!_sectionsGrid)
        return;
    // Takes the cards out of the layout only; they stay alive as children of the host and are
    // placed anew below.
    for (QWidget *section : std::as_const(_sections))
        _sectionsGrid->removeWidget(section);
    // Cards fill row by row. The fourth one, i = 3, lands in row 1, column 1 with two columns, and
    // in row 3, column 0 with one.
    const int columns = _twoColumns ? 2 : 1;
    for (int i = 0; i < _sections.size(); ++i)
        _sectionsGrid->addWidget(_sections[i], i / columns, i % columns);
    // Both columns are set each time, because a stretch left on the second would keep half the
    // width empty after a return to one column.
    for (int c = 0; c < 2; ++c)
        _sectionsGrid->setColumnStretch(c, c < columns ? 1 : 0);
}

void FeatureManagementPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Rearranges only when the limit is crossed: growing from 970 to 990 moves the cards, from 990
    // to 1200 does not.
    if ((width() >= twoColumnMinWidth) != _twoColumns)
        arrangeSections();
}

// A focused widget that is disabled or deleted hands the focus to the next one in the chain,
// and the scroll area scrolls to wherever that is (the page's end, when every switch is
// disabled while saving). The sections keep the focus meanwhile, which scrolls nothing.
void FeatureManagementPage::holdFocus()
{
    QWidget *focused = window()->focusWidget();
    // Focus outside the sections is left alone. If the sections already hold it, a second busy
    // state must not overwrite the widget remembered by the first.
    if (!focused || focused == _sectionsHost || !_sectionsHost->isAncestorOf(focused))
        return;
    _heldFocus = focused;
    _sectionsHost->setFocus(Qt::OtherFocusReason);
}

void FeatureManagementPage::returnFocus()
{
    // Forgotten in any case, so a later render cannot pull the focus back. It returns only if the
    // user has not moved it meanwhile and the widget still exists, is enabled and is not folded
    // away. A pin row that had the focus may have become unusable, for example, and then the
    // sections keep it.
    QPointer<QWidget> held = std::exchange(_heldFocus, nullptr);
    if (held && window()->focusWidget() == _sectionsHost && held->isEnabled() && held->isVisibleTo(_sectionsHost))
        held->setFocus(Qt::OtherFocusReason);
}

void FeatureManagementPage::askDisable(const AppFeature &feature)
{
    QPointer<FeatureManagementPage> self(this);
    const QString id = feature.id;
    const QString title = u"غیرفعال کردن «"_s + feature.title + u"»؟"_s;
    // The lambda captures nothing and takes its values as parameters: the closure is gone at the
    // end of this statement, while parameters are copied into the coroutine and last through the
    // wait for the dialog.
    spawnReported([](QPointer<FeatureManagementPage> page, QString id, QString title) -> QCoro::Task<void> {
        const bool confirmed = co_await ConfirmationDialog::show(
            page, title,
            u"اطلاعات ثبت‌شده شما حذف نمی‌شود. این بخش فقط از صفحه زندگی، افزودن سریع و ویجت‌های امروز پنهان خواهد شد."_s,
            u"غیرفعال کردن"_s, u"انصراف"_s, true, ConfirmationTone::neutral);
        // The page may be destroyed or the machine closed while the dialog is open, so both are
        // checked again after the wait. On a refusal nothing is undone, as the switch never left
        // its old position.
        if (confirmed && page && page->_bloc && !page->_bloc->isClosed())
            page->_bloc->add(FeatureToggleRequested{id, false});
    }(self, id, title));
}

void FeatureManagementPage::askReset()
{
    QPointer<FeatureManagementPage> self(this);
    // Passes the page as a parameter for the same reason as askDisable(). Nothing on the page
    // changes here; the tiles follow once the machine sends its new list.
    spawnReported([](QPointer<FeatureManagementPage> page) -> QCoro::Task<void> {
        const bool confirmed = co_await ConfirmationDialog::show(
            page, u"بازنشانی قابلیت‌ها؟"_s,
            u"تنظیمات نمایش و فعال‌بودن قابلیت‌ها به حالت اولیه برمی‌گردد. هیچ داده یا سابقه‌ای حذف نمی‌شود."_s,
            u"بازنشانی"_s, u"انصراف"_s, true, ConfirmationTone::neutral);
        if (confirmed && page && page->_bloc && !page->_bloc->isClosed())
            page->_bloc->add(FeatureSettingsResetRequested{});
    }(self));
}

} // namespace vevuvi
