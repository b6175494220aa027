/*
 * Chooses and swaps the one face the page shows: loading, the role choice, the owner's screen or
 * the partner's. loadPreference, select and changeExperience each run a coroutine on the
 * preference store; when it ends they update _role, _loading and _error and call render(), which
 * turns that state into a face. Each takes a new _generation first, and a result whose number is
 * no longer current is dropped, so the latest request wins. The builders of the two role screens
 * receive a callback to changeExperience, which leads back through render() to a fresh decision by
 * the resolver.
 */
#include "features/cycle_tracker/ui/period_entry_page.h"

#include "core/design_system/cards/app_card.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/didero_zedu_palette.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/shared/spawn.h"
#include "features/cycle_tracker/ui/cycle_page_frame.h"
#include "features/partner/period_pages/period_partner_pages.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace vevuvi {

const QString PeriodEntryPage::title = u"پریود"_s;
const QString PeriodEntryPage::choiceSubtitle = u"نوع استفاده"_s;
const QString PeriodEntryPage::heading = u"این بخش را چطور می‌خواهی استفاده کنی؟"_s;
const QString PeriodEntryPage::hint =
    u"یکی را انتخاب کن. بعداً هم می‌توانی نوع استفاده را تغییر بدهی."_s;
const QString PeriodEntryPage::errorText =
    u"ذخیره انتخاب قبلی در دسترس نبود؛ می‌توانی دوباره انتخاب کنی."_s;
const QString PeriodEntryPage::ownerTitle = u"پریود خودم را دنبال می‌کنم"_s;
const QString PeriodEntryPage::ownerDescription =
    u"ثبت پریود، علائم، تقویم، پیش‌بینی و تحلیل‌های شخصی."_s;
const QString PeriodEntryPage::partnerTitle = u"پریود همراه را می‌بینم"_s;
const QString PeriodEntryPage::partnerDescription =
    u"فقط چیزهایی را می‌بینی که همراهت خودش برای اشتراک انتخاب کرده است."_s;

namespace {

// The role's icon on a rounded tile, 46 × 46.
class RoleIconTile final : public QWidget {
public:
    RoleIconTile(const QString &icon, QWidget *parent) : QWidget(parent)
    {
        setFixedSize(46, 46);
        _icon = new AppIconView(icon, 24, this);
        _icon->setGeometry(11, 11, 24, 24);
        restyle();
        connect(AppTheme::notifier(), &AppTheme::themeChanged, this, [this] { restyle(); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = DideroZeduPalette::of(this).primary;
        fill.setAlphaF(0.14);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 14, 14);
        painter.fillPath(path, fill);
    }

private:
    // The icon keeps the colour it was given, so a theme change must set it again; the tile's fill
    // is read in paintEvent and needs only a repaint.
    void restyle()
    {
        _icon->setColor(DideroZeduPalette::of(this).primary);
        update();
    }

    AppIconView *_icon;
};

// Returns a card without a parent; RoleCardsRow takes both cards in through its layout, which
// makes them its children. Only the title is set as the semantics label.
AppCard *roleCard(const QString &objectName, const QString &icon, const QString &title, const QString &description,
                  std::function<void()> onTap)
{
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new RoleIconTile(icon, body), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *titleText = new AppText(title, TypeRole::titleMedium, body);
    titleText->setWordWrap(true);
    AppTextStyle style = AppTextStyles::role(titleText, TypeRole::titleMedium);
    style.weight = 700;
    style.color.reset();
    titleText->setTextStyle(style);
    auto *descriptionText = new AppText(description, TypeRole::bodyMedium, body);
    descriptionText->setWordWrap(true);
    descriptionText->setMuted(true);
    texts->addWidget(titleText);
    texts->addWidget(descriptionText);
    row->addLayout(texts, 1);
    row->addWidget(
        new AppDirectionalIcon(AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron, 22, body), 0,
        Qt::AlignVCenter);
    auto *card = new AppCard(body);
    card->setObjectName(objectName);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(16);
    card->setRadius(18);
    card->setSemanticsLabel(title);
    card->setOnTap(std::move(onTap));
    return card;
}

// The two role cards: side by side with equal widths from `sideBySideFrom` on, else stacked.
class RoleCardsRow final : public QWidget {
public:
    RoleCardsRow(AppCard *owner, AppCard *partner, QWidget *parent = nullptr) : QWidget(parent)
    {
        _layout = new QBoxLayout(QBoxLayout::TopToBottom, this);
        _layout->setContentsMargins(0, 0, 0, 0);
        _layout->setSpacing(12);
        _layout->addWidget(owner, 1);
        _layout->addWidget(partner, 1);
    }

protected:
    // Takes the width from the event, which holds the new size. At exactly sideBySideFrom the
    // cards stand side by side, one pixel below it they stack. The equal stretches set in the
    // constructor give them equal widths in a row.
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        const auto direction = event->size().width() >= PeriodEntryPage::sideBySideFrom ? QBoxLayout::LeftToRight
                                                                                        : QBoxLayout::TopToBottom;
        if (_layout->direction() != direction)
            _layout->setDirection(direction);
    }

private:
    QBoxLayout *_layout;
};

AppText *headingText(const QString &text, QWidget *parent)
{
    auto *label = new AppText(text, TypeRole::headlineSmall, parent);
    label->setWordWrap(true);
    AppTextStyle style = AppTextStyles::role(label, TypeRole::headlineSmall);
    style.weight = 700;
    style.color.reset();
    label->setTextStyle(style);
    return label;
}

// The loading page: the app bar over a centred progress ring; nothing can be tapped.
class EntryLoadingPage final : public QWidget {
public:
    EntryLoadingPage()
    {
        setObjectName(u"PeriodEntryLoadingPage"_s);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(new CompactPageAppBar(PeriodEntryPage::title, {}, this));
        layout->addStretch(1);
        layout->addWidget(new AppProgressRing(32, 3, this), 0, Qt::AlignHCenter);
        layout->addStretch(1);
    }

protected:
    void paintEvent(QPaintEvent *) override { paintCycleBackground(this); }
};

QWidget *loadingPage()
{
    return new EntryLoadingPage;
}

// The error flag is read once, while building, so the line appears or goes only when render()
// builds the choice anew. Each card's handler holds its own copy of onSelect, which therefore
// outlives this call.
QWidget *roleChoicePage(bool error, std::function<void(PeriodExperienceRole)> onSelect)
{
    CompactPageAppBarOptions bar;
    bar.subtitle = PeriodEntryPage::choiceSubtitle;
    auto *frame = new CyclePageFrame(new CompactPageAppBar(PeriodEntryPage::title, bar), 980, 760);
    frame->setObjectName(u"PeriodRoleChoicePage"_s);
    QVBoxLayout *column = frame->column();
    column->addSpacing(8);
    column->addWidget(headingText(PeriodEntryPage::heading, frame));
    auto *hintText = new AppText(PeriodEntryPage::hint, TypeRole::bodyMedium, frame);
    hintText->setWordWrap(true);
    hintText->setMuted(true);
    column->addWidget(hintText);
    if (error) {
        auto *errorLine = new AppText(PeriodEntryPage::errorText, TypeRole::bodyMedium, frame);
        errorLine->setObjectName(u"period-role-error"_s);
        errorLine->setWordWrap(true);
        errorLine->setColor(AppTheme::of(frame).colorScheme.error);
        column->addWidget(errorLine);
    }
    column->addSpacing(6);
    AppCard *owner = roleCard(u"period-role-owner"_s, u"water_drop_rounded"_s, PeriodEntryPage::ownerTitle,
                              PeriodEntryPage::ownerDescription, [onSelect] { onSelect(PeriodExperienceRole::owner); });
    AppCard *partner =
        roleCard(u"period-role-partner"_s, u"favorite_border_rounded"_s, PeriodEntryPage::partnerTitle,
                 PeriodEntryPage::partnerDescription, [onSelect] { onSelect(PeriodExperienceRole::partner); });
    auto *cards = new RoleCardsRow(owner, partner, frame);
    cards->setObjectName(u"period-role-cards"_s);
    column->addWidget(cards);
    return frame;
}

} // namespace

PeriodEntryPage::PeriodEntryPage(PeriodEntryPageInputs inputs, QWidget *parent)
    : QWidget(parent), _in(std::move(inputs))
{
    setObjectName(u"PeriodEntryPage"_s);
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(0);
    loadPreference();
}

// Another user, gender or store discards the role and reads again. With no role, the render inside
// loadPreference falls to the loading face, so the earlier user's screen is taken down before the
// new read starts. Other changes are only stored: a screen already built stays, and new builders
// or callbacks count from the next buildFace.
void PeriodEntryPage::updateInputs(PeriodEntryPageInputs inputs)
{
    const bool reload =
        inputs.userId != _in.userId || inputs.gender != _in.gender || inputs.preferences != _in.preferences;
    _in = std::move(inputs);
    if (!reload)
        return;
    _role.reset();
    _error = false;
    _loading = false;
    loadPreference();
}

void PeriodEntryPage::loadPreference()
{
    _loading = true;
    // The generation is taken before the deferred read, so a newer request made in between stops
    // that read from starting. The page is the timer's context object, so a page destroyed first
    // gets no call.
    const quint64 generation = ++_generation;
    render();
    // The read runs on the next turn, so the first frame already shows the loading page.
    QTimer::singleShot(0, this, [this, generation] {
        if (generation != _generation)
            return;
        // The lambda must capture nothing: it is a temporary that is gone once this statement
        // ends, while the coroutine may still be waiting. Parameters are copied into the
        // coroutine's frame and live as long as it does; the shared pointer there keeps the store
        // alive even when the page is gone.
        spawnBestEffort([](QPointer<PeriodEntryPage> self, quint64 generation,
                           std::shared_ptr<PeriodExperiencePreferenceStore> store,
                           QString userId) -> QCoro::Task<void> {
            std::optional<PeriodExperienceRole> role;
            bool failed = false;
            try {
                if (!store)
                    throw std::runtime_error("no preference store");
                QCoro::Task<std::optional<PeriodExperienceRole>> read = store->read(userId);
                role = co_await read;
            } catch (...) {
                failed = true;
            }
            // The page may have been destroyed or have moved on during the wait, so this check
            // comes before any use of its state. A stale result must not touch _loading either,
            // since a newer request may own it.
            if (!self || self->_generation != generation)
                co_return;
            self->_loading = false;
            if (failed) {
                self->_error = true;
            } else {
                self->_role = role;
                self->_error = false;
            }
            self->render();
        }(QPointer<PeriodEntryPage>(this), generation, _in.preferences, _in.userId));
    });
}

// Saves first: _role changes only after the write succeeds. After a failure it stays as it was,
// and the error flag makes the next choice face show its error line.
void PeriodEntryPage::select(PeriodExperienceRole role)
{
    // While a read or write is pending a tap is ignored, which keeps a double tap from writing
    // twice.
    if (_loading)
        return;
    _loading = true;
    _error = false;
    const quint64 generation = ++_generation;
    render();
    spawnBestEffort([](QPointer<PeriodEntryPage> self, quint64 generation,
                       std::shared_ptr<PeriodExperiencePreferenceStore> store, QString userId,
                       PeriodExperienceRole role) -> QCoro::Task<void> {
        bool failed = false;
        try {
            if (!store)
                throw std::runtime_error("no preference store");
            QCoro::Task<void> write = store->write(userId, role);
            co_await write;
        } catch (...) {
            failed = true;
        }
        if (!self || self->_generation != generation)
            co_return;
        self->_loading = false;
        if (failed)
            self->_error = true;
        else
            self->_role = role;
        self->render();
    }(QPointer<PeriodEntryPage>(this), generation, _in.preferences, _in.userId, role));
}

// Forgets the role and renders only when the clear has ended, so the current screen stays up
// meanwhile. Neither a missing store nor a failed clear is shown as an error. The new generation
// also voids a pending read or write.
void PeriodEntryPage::changeExperience()
{
    const quint64 generation = ++_generation;
    spawnBestEffort([](QPointer<PeriodEntryPage> self, quint64 generation,
                       std::shared_ptr<PeriodExperiencePreferenceStore> store, QString userId) -> QCoro::Task<void> {
        try {
            if (store) {
                QCoro::Task<void> clear = store->clear(userId);
                co_await clear;
            }
        } catch (...) {
            // The choice shows anyway; the old role is read again on the next visit.
        }
        if (!self || self->_generation != generation)
            co_return;
        self->_role.reset();
        self->_error = false;
        // A voided read or write returns before it lowers _loading, so it is lowered here;
        // otherwise select would go on ignoring taps.
        self->_loading = false;
        self->render();
    }(QPointer<PeriodEntryPage>(this), generation, _in.preferences, _in.userId));
}

void PeriodEntryPage::render()
{
    Face next = Face::loading;
    // The loading face needs both a pending request and no role; a known role goes to the resolver
    // even while loading. On a first visit _loading is true and _role empty, so loading shows.
    // When the read ends with the owner role, _loading is false and the resolver picks the face.
    if (!(_loading && !_role)) {
        switch (_in.resolver.resolve(_role)) {
        case PeriodExperienceDestination::choose:
            next = Face::choice;
            break;
        case PeriodExperienceDestination::owner:
            next = Face::owner;
            break;
        case PeriodExperienceDestination::partner:
            next = Face::partner;
            break;
        }
    }
    // The owner's and the partner's screens keep their state while their role stays.
    const bool keep = _current && next == _face && (next == Face::owner || next == Face::partner);
    // Loading and choice are rebuilt on each render, which is how the choice gains or loses its
    // error line. A kept screen also keeps the callbacks it was built with.
    if (keep)
        return;
    if (_current) {
        // Later: the old face may be the one whose button asked for this.
        _current->hide();
        _layout->removeWidget(_current);
        _current->deleteLater();
    }
    _face = next;
    _current = buildFace(next);
    _layout->addWidget(_current);
}

// Returns a widget that belongs to the page. The callbacks hold a QPointer, so a call after the
// page is gone does nothing.
QWidget *PeriodEntryPage::buildFace(Face face)
{
    QPointer<PeriodEntryPage> self(this);
    const auto changeExperience = [self] {
        if (self)
            self->changeExperience();
    };
    QWidget *built = nullptr;
    switch (face) {
    case Face::loading:
        built = loadingPage();
        break;
    case Face::choice:
        built = roleChoicePage(_error, [self](PeriodExperienceRole role) {
            if (self)
                self->select(role);
        });
        break;
    case Face::owner:
        built = _in.ownerBuilder ? _in.ownerBuilder(changeExperience) : nullptr;
        break;
    case Face::partner:
        if (_in.partnerPages)
            built = _in.partnerPages->buildPartnerPage({_in.userId, changeExperience, _in.onOpenPartnerSpace});
        break;
    }
    // Without a builder or partner pages, or when they return null, an empty widget stands in, so
    // render() has one to place in the layout and to remove later.
    if (!built)
        built = new QWidget;
    built->setParent(this);
    return built;
}

void PeriodEntryPage::paintEvent(QPaintEvent *)
{
    paintCycleBackground(this);
}

} // namespace vevuvi
