/*
 * Builds the settings screen twice, as a desktop layout with a navigation column beside an
 * overview and as a compact scrolling list, and shows one of them according to the window width.
 * Tables of destinations feed the row widgets, and a click on such a row sends its key to the
 * onSection callback. The builders share the lists of reset and sign-out rows, so a change of text
 * or enabled state reaches both layouts at once. Sign-out and the local reset run as coroutines
 * that ask for confirmation, then check that the page still exists before touching it.
 */
#include "features/settings/ui/pages/settings_page.h"

#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/navigation/vevuvi_social_footer.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/errors/core_error.h"
#include "core/shared/spawn.h"
#include "features/app_updates/ui/app_update_settings_tile.h"
#include "features/settings/presentation/settings_bloc.h"
#include "features/settings/ui/widgets/settings_identity.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// One destination as a row or tile shows it. The key is what onSection receives, what
// destinationButtons matches and the tail of the widget's object name, so a destination must be
// spelled alike in the tables that list it. An empty subtitle hides the second line.
struct Destination {
    QString key;
    QString icon;
    QString title;
    QString subtitle;
};

// The desktop navigation column, profile first, support last.
QList<Destination> navigationTable()
{
    // List order is display order. The subtitles stay empty because the column is narrow and its
    // rows are built dense, with the title alone.
    return {
        {u"profile"_s, u"person_outline_rounded"_s, u"حساب کاربری"_s, {}},
        {u"theme"_s, u"palette_rounded"_s, u"ظاهر"_s, {}},
        {u"notifications"_s, u"notifications_rounded"_s, u"اعلان‌ها"_s, {}},
        {u"calendar"_s, u"calendar_month_rounded"_s, u"تقویم"_s, {}},
        {u"energy"_s, u"bolt_rounded"_s, u"نقشه انرژی"_s, {}},
        {u"features"_s, u"tune_rounded"_s, u"مدیریت قابلیت‌ها"_s, {}},
        {u"widgets"_s, u"dashboard_rounded"_s, u"ویجت‌ها"_s, {}},
        {u"help"_s, u"help_outline_rounded"_s, u"راهنما و آموزش"_s, {}},
        {u"backup"_s, u"cloud_sync_rounded"_s, u"پشتیبان‌گیری و همگام‌سازی"_s, {}},
        {u"privacy"_s, u"privacy_tip_rounded"_s, u"حریم خصوصی"_s, {}},
        {u"support"_s, u"support_agent_rounded"_s, u"پشتیبانی و پیام‌ها"_s, {}},
    };
}

// The nine tiles of the desktop overview.
QList<Destination> overviewTable()
{
    // The backup subtitle opens with a right-to-left mark (U+200F). Where the direction of a text
    // is guessed from its first strong letter, the Latin word at its start would otherwise turn
    // the whole Persian line left to right.
    return {
        {u"theme"_s, u"palette_rounded"_s, u"ظاهر"_s, u"تم، رنگ و حالت نمایش"_s},
        {u"notifications"_s, u"notifications_rounded"_s, u"اعلان‌ها"_s, u"یادآورها و دسترسی اعلان"_s},
        {u"energy"_s, u"bolt_rounded"_s, u"نقشه انرژی"_s, u"الگوی زمانی و سطح انرژی روز"_s},
        {u"features"_s, u"tune_rounded"_s, u"مدیریت قابلیت‌ها"_s,
         u"بخش‌های فعال در امروز و زندگی"_s},
        {u"widgets"_s, u"dashboard_rounded"_s, u"ویجت‌ها"_s, u"این دستگاه میزبان ویجت ندارد"_s},
        {u"help"_s, u"help_outline_rounded"_s, u"راهنما و آموزش"_s,
         u"راهنمای بخش‌ها و اجرای دوباره آموزش"_s},
        {u"backup"_s, u"cloud_sync_rounded"_s, u"پشتیبان‌گیری"_s,
         u"\u200FBackup، بازیابی و همگام‌سازی"_s},
        {u"privacy"_s, u"privacy_tip_rounded"_s, u"حریم خصوصی"_s, u"داده‌ها، قفل و دسترسی‌ها"_s},
        {u"support"_s, u"support_agent_rounded"_s, u"پشتیبانی"_s,
         u"پیام‌ها و پیگیری درخواست‌ها"_s},
    };
}

// Kept out of the experience list because buildCompact gives it a card of its own, directly under
// the profile hero.
const Destination compactSupport{u"support"_s, u"support_agent_rounded"_s, u"پشتیبانی و پیام‌ها"_s,
                                 u"گفتگو با تیم پشتیبانی و پیگیری پاسخ‌ها"_s};

// The rows of the compact experience card. Unlike the desktop overview it holds the calendar, and
// it leaves support and privacy to their own constants, since those rows sit in other cards.
QList<Destination> compactExperience()
{
    return {
        {u"theme"_s, u"palette_rounded"_s, u"ظاهر"_s, u"تم، رنگ و حالت روشن یا تاریک"_s},
        {u"notifications"_s, u"notifications_rounded"_s, u"اعلان‌ها"_s,
         u"مدیریت اعلان‌ها و یادآورها"_s},
        {u"calendar"_s, u"calendar_month_rounded"_s, u"تقویم"_s, u"همگام‌سازی و تنظیم تقویم"_s},
        {u"energy"_s, u"bolt_rounded"_s, u"نقشه انرژی"_s, u"تغییر الگوی زمانی و سطح انرژی صبح، بعدازظهر و شب"_s},
        {u"features"_s, u"tune_rounded"_s, u"مدیریت قابلیت‌ها"_s,
         u"انتخاب قابلیت‌ها و محل نمایش آن‌ها"_s},
        {u"widgets"_s, u"dashboard_rounded"_s, u"ویجت‌ها"_s, u"این دستگاه میزبان ویجت ندارد"_s},
        {u"help"_s, u"help_outline_rounded"_s, u"راهنما و آموزش"_s,
         u"آشنایی با بخش‌های تارنل و اجرای دوباره راهنماها"_s},
    };
}

// Separate because it shares a card with the reset row, where buildCompact also gives it the error
// colour as accent.
const Destination compactPrivacy{u"privacy"_s, u"privacy_tip_rounded"_s, u"حریم خصوصی"_s,
                                 u"کنترل داده‌ها و مجوزها"_s};

// One tappable row: an icon (in a tinted box unless bare), the title, an optional subtitle and
// a disclosure chevron unless `chevron` is off; a hover highlight.
class SettingsRow final : public QAbstractButton {
public:
    // What a row looks like at construction. Callers fill it with designated initialisers, which
    // C++ accepts only in declaration order, so a new field must be placed with the existing calls
    // in mind.
    struct Look {
        QString icon;
        QString title;
        QString subtitle;
        // Without a value the icon and its tint use the scheme's primary colour and the title
        // keeps its normal colour. With a value the title is coloured too, as on the sign-out row.
        std::optional<QColor> accent;
        int box = 40;
        bool tinted = true;
        bool chevron = true;
        bool dense = false;
    };

    explicit SettingsRow(Look look, QWidget *parent = nullptr)
        : QAbstractButton(parent),
          _look(std::move(look)),
          _icon(new AppIconView(_look.icon, 22)),
          _title(new AppText(_look.title, TypeRole::titleSmall)),
          _subtitle(new AppText(_look.subtitle, TypeRole::bodySmall))
    {
        // Everything visible is a child widget or drawn in paintEvent. The button's own text is
        // set for callers and accessibility but is not painted.
        setCursor(Qt::PointingHandCursor);
        // Makes Qt repaint the row when the pointer enters or leaves. The highlight in paintEvent
        // depends on underMouse() and would otherwise linger or come late.
        setAttribute(Qt::WA_Hover);
        // Narrows with the page; the texts cut or wrap.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        setAccessibleName(_look.title);
        setText(_look.title);
        auto *row = new QHBoxLayout(this);
        // The box and these margins set the least height: a dense row with a 32 box needs 32 + 2 *
        // 8 = 48, a default row 40 + 2 * 10 = 60.
        row->setContentsMargins(12, _look.dense ? 8 : 10, 12, _look.dense ? 8 : 10);
        row->setSpacing(12);
        // An empty holder that reserves the square and centres the icon. The tint behind it is
        // painted by the row itself, from this widget's geometry.
        _box = new QWidget;
        _box->setFixedSize(_look.box, _look.box);
        auto *boxLayout = new QHBoxLayout(_box);
        boxLayout->setContentsMargins(0, 0, 0, 0);
        boxLayout->addWidget(_icon, 0, Qt::AlignCenter);
        row->addWidget(_box, 0, Qt::AlignVCenter);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        _title->setMaxLines(1);
        texts->addWidget(_title);
        _subtitle->setMuted(true);
        _subtitle->setMaxLines(1);
        _subtitle->setVisible(!_look.subtitle.isEmpty());
        texts->addWidget(_subtitle);
        row->addLayout(texts, 1);
        _chevron = new AppDirectionalIcon(AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron, 18);
        _chevron->setVisible(_look.chevron);
        row->addWidget(_chevron, 0, Qt::AlignVCenter);
        // Lets clicks and hover fall through to the button. It has to run after the layouts are
        // filled, because the widgets become descendants of the row only when their layout is
        // attached to it.
        for (QWidget *child : findChildren<QWidget *>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        restyle();
    }

    // Swaps icon and title while the row stays in place, as refreshActions does for the pending
    // state. The accessible name follows the title; the subtitle and the stored Look are left
    // alone.
    void setTexts(const QString &icon, const QString &title)
    {
        _icon->setIconName(icon);
        _title->setText(title);
        setText(title);
        setAccessibleName(title);
    }
    // Showing needs three things: the caller asks for it, the Look allows a chevron, and no
    // trailing widget has taken its place.
    void setChevronShown(bool shown) { _chevron->setVisible(shown && _look.chevron && !_trailing); }
    // Shows `trailing` (owned from now on) in place of the chevron; null keeps the chevron.
    void setTrailing(QWidget *trailing)
    {
        if (!trailing)
            return;
        _trailing = trailing;
        _chevron->setVisible(false);
        // The cast holds because the constructor installs a QHBoxLayout on the row, and Qt does
        // not replace a layout that is already set.
        auto *row = static_cast<QHBoxLayout *>(layout());
        // Goes in at the chevron's index, so it lands at the same end of the row. The hidden
        // chevron stays in the layout but takes no room.
        row->insertWidget(row->indexOf(_chevron), trailing, 0, Qt::AlignVCenter);
        // The constructor's pass over the children ran before this widget arrived, so it and its
        // descendants need the same attribute; otherwise a click on the trailing part would not
        // reach the row.
        trailing->setAttribute(Qt::WA_TransparentForMouseEvents);
        for (QWidget *child : trailing->findChildren<QWidget *>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QWidget *trailing() const { return _trailing; }
    QString subtitle() const { return _subtitle->text(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColorScheme &scheme = schemeOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Drawn before the tint, so the box stays visible on top of the highlight. A disabled row,
        // such as one with a pending action, gets no highlight.
        if (underMouse() && isEnabled()) {
            QPainterPath hover;
            hover.addRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 10, 10);
            painter.fillPath(hover, AppTheme::of(this).hoverColor);
        }
        if (_look.tinted) {
            const QColor accent = _look.accent.value_or(scheme.primary);
            QPainterPath box;
            // The geometry can be used as it is because the box is a direct child, so its
            // coordinates are already those of the row.
            box.addRoundedRect(QRectF(_box->geometry()), 11, 11);
            painter.fillPath(box, withOpacity(accent, 0.12));
        }
    }
    void changeEvent(QEvent *event) override
    {
        QAbstractButton::changeEvent(event);
        // A palette change means the scheme may have new colours, and the icon holds a colour set
        // earlier, so it must be read again. The paint code reads the scheme afresh and needs no
        // such step.
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::EnabledChange)
            restyle();
    }

private:
    void restyle()
    {
        const AppColorScheme &scheme = schemeOf(this);
        const QColor accent = _look.accent.value_or(scheme.primary);
        _icon->setColor(accent);
        if (_look.accent)
            _title->setColor(accent);
    }

    // Must stay the first member. The constructor moves its argument in here and then builds the
    // icon and texts from this copy, and members are initialised in declaration order.
    Look _look;
    AppIconView *_icon;
    AppText *_title;
    AppText *_subtitle;
    QWidget *_box = nullptr;
    AppIconView *_chevron = nullptr;
    QWidget *_trailing = nullptr;
};

// A rounded card holding rows with thin dividers between them.
class SettingsGroup final : public QWidget {
public:
    // Adding the rows to the layout makes them children of the group, which then owns them. A
    // divider precedes each row but the first, so three rows get two dividers, and one row or an
    // empty list gets none.
    explicit SettingsGroup(QList<QWidget *> rows, QWidget *parent = nullptr) : QWidget(parent)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(6, 6, 6, 6);
        column->setSpacing(0);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (i > 0) {
                auto *divider = new QFrame;
                divider->setFrameShape(QFrame::HLine);
                divider->setFixedHeight(1);
                divider->setStyleSheet(
                    u"background: %1; border: none;"_s.arg(schemeOf(this).outlineVariant.name(QColor::HexArgb)));
                column->addWidget(divider);
            }
            column->addWidget(rows[i]);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColorScheme &scheme = schemeOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The half-pixel inset centres the 1-pixel outline inside the widget. On the bare
        // rectangle, half of the line would fall outside and be clipped.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
        painter.fillPath(path, scheme.surfaceContainerLow.value_or(scheme.surface));
        painter.setPen(QPen(scheme.outlineVariant, 1));
        painter.drawPath(path);
    }
};

// A widget that reports its width changes.
class WidthWatcher final : public QWidget {
public:
    // Called from within the resize with the new width; left empty, the widget behaves like a
    // plain QWidget. The desktop overview uses it because its column count depends on its own
    // width, not on that of the window.
    std::function<void(int)> onWidth;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        if (onWidth)
            onWidth(width());
    }
};

AppText *sectionTitle(const QString &text)
{
    auto *title = new AppText(text, TypeRole::titleSmall);
    title->setMuted(true);
    return title;
}

// Wraps a column in a scroll area. The bottom margin the content already has is handed to the
// feedback host as the base value, so margins must be set before this call; content without a
// layout is only wrapped.
QScrollArea *scrolling(QWidget *content)
{
    auto *scroll = makeScrollColumn(content);
    if (QLayout *layout = content->layout())
        AppFeedbackHost::keepBottomClear(layout, layout->contentsMargins().bottom());
    return scroll;
}

} // namespace

// Takes the QPointer by value so that it lives in the coroutine frame. The page can be destroyed
// while the dialog is open, and the pointer then reads as null instead of dangling.
QCoro::Task<void> runSettingsSignOut(QPointer<SettingsPage> page)
{
    const bool confirmed = co_await ConfirmationDialog::show(
        page, u"از حساب خارج می‌شوید؟"_s,
        u"داده‌های حساب شما حذف نمی‌شوند و با ورود دوباره به همین حساب قابل بازیابی خواهند بود."_s,
        u"خروج"_s, u"انصراف"_s, true, ConfirmationTone::destructive, u"logout_rounded"_s);
    if (!confirmed || !page)
        co_return;
    // Set before the callback runs, so the sign-out rows of both layouts are already disabled and
    // read as pending when the session starts to end.
    page->_signingOut = true;
    page->refreshActions();
    if (page->_inputs.context.session.signOut)
        page->_inputs.context.session.signOut();
}

// Asks twice, neutrally and then in the destructive tone, because the deletion can't be undone.
// Cancelling either dialog, or losing the page meanwhile, ends the coroutine before anything has
// changed.
QCoro::Task<void> runSettingsReset(QPointer<SettingsPage> page)
{
    const bool first = co_await ConfirmationDialog::show(
        page, u"همه اطلاعات این دستگاه حذف شود؟"_s,
        u"کارها، عادت‌ها، سلامت، غذا، کتاب‌ها، آلارم‌ها، تنظیمات و داده‌های محلی پاک می‌شوند. این کار قابل بازگشت نیست."_s,
        u"ادامه"_s, u"انصراف"_s, true, ConfirmationTone::neutral);
    if (!first || !page)
        co_return;
    const bool second = co_await ConfirmationDialog::show(
        page, u"تأیید نهایی بازنشانی"_s, u"پس از حذف، اطلاعات محلی قابل بازیابی نیستند. مطمئن هستید؟"_s,
        u"حذف همه اطلاعات"_s, u"نه"_s, true, ConfirmationTone::destructive, u"warning_rounded"_s);
    if (!second || !page)
        co_return;
    page->_resetting = true;
    page->refreshActions();
    // The session actions, the user id and the reset function are copied into locals before the
    // long await. The coroutine frame keeps them alive, so they don't depend on the page surviving
    // the reset.
    const ShellSessionActions session = page->_inputs.context.session;
    const SessionIdentity identity = session.identity ? session.identity() : SessionIdentity{};
    // An empty id means a guest and becomes nullopt, so the reset function can tell "no user" from
    // a user's id.
    const std::optional<QString> userId =
        identity.userId.isEmpty() ? std::nullopt : std::optional<QString>(identity.userId);
    // A copy also because a coroutine lambda reaches its captures through the function object;
    // were that destroyed with the page, the running reset would lose them.
    const SettingsPage::ResetLocalData reset = page->_reset;
    try {
        // Thrown inside the try on purpose: a page built without a reset function ends in the same
        // handler, and the same message, as a reset that fails.
        if (!reset)
            throw StateError(u"No local data reset is available."_s);
        co_await reset(userId);
        if (!page)
            co_return;
        // Reached only when the reset finished without an exception, so listeners are not told of
        // cleared stores after a failure.
        if (session.storesCleared)
            session.storesCleared();
    } catch (...) {
        // With the page gone there is nobody to tell, and the exception ends here. Otherwise the
        // rows are unlocked again so that the user can retry.
        if (!page)
            co_return;
        page->_resetting = false;
        page->refreshActions();
        AppFeedbackMessenger::of(page).showSnackBar({.text = u"بازنشانی کامل نشد. دوباره تلاش کنید."_s});
    }
}

SettingsPage::SettingsPage(SettingsPageInputs inputs, std::shared_ptr<SettingsBloc> bloc, ResetLocalData reset,
                           std::shared_ptr<AppUpdateController> updates, QWidget *parent)
    : QWidget(parent),
      _inputs(std::move(inputs)),
      _bloc(std::move(bloc)),
      _reset(std::move(reset)),
      _updates(std::move(updates)),
      _layouts(new QStackedWidget)
{
    setObjectName(u"settingsPage"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The reveal wraps the stack of both layouts and not each page, so switching layouts stays
    // inside one reveal.
    layout->addWidget(new AppFirstVisibleReveal(u"main:settings"_s, _layouts));
    // The desktop layout must be built first. Both builders append to the reset and sign-out
    // lists, and signOutButton and resetButton rely on index 0 being desktop and 1 compact.
    _desktopContent = buildDesktop();
    _compactContent = buildCompact();
    // The layout not shown does not widen the page.
    _compactContent->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // Both pages get the policy, since either can become the hidden one. A stacked widget
    // otherwise sizes itself by the largest of its pages, shown or not.
    _desktopContent->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // The first page added becomes the current one, which agrees with _desktop starting as false
    // until relayout decides.
    _layouts->addWidget(_compactContent);
    _layouts->addWidget(_desktopContent);
    for (QAbstractButton *row : _resetRows)
        connect(row, &QAbstractButton::clicked, this, &SettingsPage::confirmAndReset);
    for (QAbstractButton *row : _signOutRows)
        connect(row, &QAbstractButton::clicked, this, &SettingsPage::confirmSignOut);
    if (_bloc) {
        // Taken before connecting, so a message the bloc had already issued when this page opened
        // is not shown again.
        _lastMessageNumber = _bloc->state().messageNumber;
        connect(_bloc.get(), &StateMachineBase::changed, this, &SettingsPage::onState);
        if (!_bloc->isClosed())
            _bloc->add(SettingsStarted{});
    }
    // These calls need both layouts: refreshIdentity writes to the two heroes without a null
    // check.
    relayout();
    refreshIdentity();
    refreshActions();
}

SettingsPage::~SettingsPage() = default;

// The lower bounds are inclusive: 900 gives three columns, 899 and 650 give two, 649 gives one.
int SettingsPage::overviewColumns(double width)
{
    if (width >= 900)
        return 3;
    if (width >= 650)
        return 2;
    return 1;
}

SettingsProfileHero *SettingsPage::hero() const
{
    return _desktop ? _desktopHero : _compactHero;
}

// Searches the visible layout by the settingsKey property set in the builders. On desktop "theme"
// finds a navigation row and an overview tile, while "calendar" finds the navigation row. A key
// that no button carries gives an empty list.
QList<QAbstractButton *> SettingsPage::destinationButtons(const QString &key) const
{
    QList<QAbstractButton *> found;
    const QWidget *shown = _desktop ? _desktopContent : _compactContent;
    for (QAbstractButton *button : shown->findChildren<QAbstractButton *>()) {
        if (button->property("settingsKey").toString() == key)
            found << button;
    }
    return found;
}

// Uses the build order, desktop then compact. QList::value gives null instead of failing when the
// index is missing.
QAbstractButton *SettingsPage::signOutButton() const
{
    return _signOutRows.value(_desktop ? 0 : 1);
}

QAbstractButton *SettingsPage::resetButton() const
{
    return _resetRows.value(_desktop ? 0 : 1);
}

QWidget *SettingsPage::buildDesktop()
{
    QPointer<SettingsPage> self(this);
    // Holds a guarded pointer, so a click after the page is gone does nothing; the same goes for
    // inputs without an onSection callback.
    const auto send = [self](const QString &key) {
        if (self && self->_inputs.onSection)
            self->_inputs.onSection(key);
    };

    auto *page = new QWidget;
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // As a shell destination the desktop layout has no bar of its own, and _desktopBar then stays
    // null.
    if (!_inputs.isShellDestination) {
        _desktopBar = new CompactPageAppBar(u"تنظیمات"_s);
        outer->addWidget(_desktopBar);
    }

    // The navigation column.
    QList<QWidget *> navRows;
    for (const Destination &d : navigationTable()) {
        auto *row = new SettingsRow({.icon = d.icon, .title = d.title, .box = 32, .tinted = false, .dense = true});
        row->setProperty("settingsKey", d.key);
        row->setObjectName(u"settingsNav."_s + d.key);
        // The callback is asked separately for the desktop and the compact row of a key. It must
        // hand out a new widget each time, because a widget can sit in one parent only; null keeps
        // the chevron.
        if (_inputs.rowTrailing)
            row->setTrailing(_inputs.rowTrailing(d.key));
        connect(row, &QAbstractButton::clicked, this, [send, key = d.key] { send(key); });
        navRows << row;
    }
    auto *navigation = new QWidget;
    auto *navColumn = new QVBoxLayout(navigation);
    navColumn->setContentsMargins(0, 0, 0, 0);
    navColumn->setSpacing(12);
    navColumn->addWidget(new SettingsGroup(navRows));
    auto *reset = new SettingsRow(
        {.icon = u"cleaning_services_rounded"_s,
         .title = u"حذف همه اطلاعات"_s,
         .subtitle = u"پاک‌کردن کامل اطلاعات این دستگاه و بازگشت به شروع"_s,
         .accent = schemeOf(this).error,
         .chevron = false});
    auto *signOut = new SettingsRow({.icon = u"arrow_back_rounded"_s,
                                     .title = u"خروج از حساب"_s,
                                     .subtitle = u"خروج امن از حساب و بازگشت به صفحه ورود"_s,
                                     .accent = schemeOf(this).error,
                                     .chevron = false});
    // These rows carry no settingsKey and send nothing to onSection. Putting them in the lists is
    // what gets them connected by the constructor and updated by refreshActions.
    _resetRows << reset;
    _signOutRows << signOut;
    navColumn->addWidget(new SettingsGroup({new AppUpdateSettingsTile(_updates, true), reset, signOut}));
    navColumn->addStretch(1);
    auto *navScroll = scrolling(navigation);
    navScroll->setFixedWidth(248);
    // A permanent scroll bar keeps the width left for the rows the same whether or not they
    // overflow the height.
    navScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // The identity header, the overview and the footer.
    auto *main = new QWidget;
    auto *mainColumn = new QVBoxLayout(main);
    mainColumn->setContentsMargins(0, 0, 0, 0);
    mainColumn->setSpacing(18);
    _desktopHero = new SettingsProfileHero({}, SettingsProfileHero::Size::dense);
    _desktopHero->setProperty("settingsKey", u"profile"_s);
    connect(_desktopHero, &QAbstractButton::clicked, this, [send] { send(u"profile"_s); });
    mainColumn->addWidget(_desktopHero);
    auto *overviewTitle = new AppText(u"دسترسی سریع"_s, TypeRole::titleMedium);
    mainColumn->addWidget(overviewTitle);
    auto *watcher = new WidthWatcher;
    _overview = watcher;
    _overviewGrid = new QGridLayout(_overview);
    _overviewGrid->setContentsMargins(0, 0, 0, 0);
    _overviewGrid->setSpacing(10);
    for (const Destination &d : overviewTable()) {
        auto *tile = new SettingsRow({.icon = d.icon, .title = d.title, .subtitle = d.subtitle});
        tile->setProperty("settingsKey", d.key);
        tile->setObjectName(u"settingsOverview."_s + d.key);
        connect(tile, &QAbstractButton::clicked, this, [send, key = d.key] { send(key); });
        // The tiles have no parent yet. They get one when layOutOverview adds them to the grid.
        _overviewTiles << tile;
    }
    watcher->onWidth = [this](int width) { layOutOverview(width); };
    // Places the tiles before the first resize arrives. Width 0 means one column, which differs
    // from the initial count of 0, so the early return is not taken.
    layOutOverview(0);
    mainColumn->addWidget(_overview);
    mainColumn->addWidget(new VevuviSocialFooter);
    mainColumn->addStretch(1);
    auto *mainScroll = scrolling(main);

    auto *rowHost = new QWidget;
    rowHost->setMaximumWidth(1480);
    auto *row = new QHBoxLayout(rowHost);
    row->setContentsMargins(20, 16, 20, 16);
    row->setSpacing(20);
    row->addWidget(navScroll, 0);
    row->addWidget(mainScroll, 1);
    auto *centring = new QHBoxLayout;
    // The content has the stretch and grows first. Once it reaches its maximum of 1480, the two
    // spacers share the rest: in a page 1600 wide, 60 on either side.
    centring->addStretch(0);
    centring->addWidget(rowHost, 1);
    centring->addStretch(0);
    outer->addLayout(centring, 1);
    return page;
}

QWidget *SettingsPage::buildCompact()
{
    QPointer<SettingsPage> self(this);
    const auto send = [self](const QString &key) {
        if (self && self->_inputs.onSection)
            self->_inputs.onSection(key);
    };
    // Makes a compact row wired to its destination. It returns a plain QWidget pointer so that the
    // result fits the widget lists SettingsGroup takes.
    const auto row = [this, send](const Destination &d, std::optional<QColor> accent = std::nullopt) {
        auto *tile = new SettingsRow({.icon = d.icon, .title = d.title, .subtitle = d.subtitle, .accent = accent});
        tile->setProperty("settingsKey", d.key);
        tile->setObjectName(u"settingsRow."_s + d.key);
        if (_inputs.rowTrailing)
            tile->setTrailing(_inputs.rowTrailing(d.key));
        connect(tile, &QAbstractButton::clicked, this, [send, key = d.key] { send(key); });
        return static_cast<QWidget *>(tile);
    };

    auto *page = new QWidget;
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    CompactPageAppBarOptions bar;
    bar.subtitle = u"حساب، تجربه، داده‌ها و حریم خصوصی"_s;
    bar.icon = u"settings_rounded"_s;
    bar.helpTopicId = u"topic.settings"_s;
    _compactBar = new CompactPageAppBar(u"تنظیمات"_s, bar);
    outer->addWidget(_compactBar);

    auto *list = new QWidget;
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(16, 12, 16, 24);
    column->setSpacing(12);
    // Starts with empty content; refreshIdentity fills it at the end of the constructor.
    _compactHero = new SettingsProfileHero({}, SettingsProfileHero::Size::regular);
    _compactHero->setProperty("settingsKey", u"profile"_s);
    connect(_compactHero, &QAbstractButton::clicked, this, [send] { send(u"profile"_s); });
    column->addWidget(_compactHero);
    column->addWidget(new SettingsGroup({row(compactSupport)}));
    column->addWidget(sectionTitle(u"تجربه تارنل"_s));
    QList<QWidget *> experience;
    for (const Destination &d : compactExperience())
        experience << row(d);
    experience << new AppUpdateSettingsTile(_updates, false);
    column->addWidget(new SettingsGroup(experience));
    column->addWidget(sectionTitle(u"داده‌ها و حریم خصوصی"_s));
    auto *reset = new SettingsRow(
        {.icon = u"cleaning_services_rounded"_s,
         .title = u"حذف همه اطلاعات"_s,
         .subtitle = u"پاک‌کردن کامل اطلاعات این دستگاه و بازگشت به شروع"_s,
         .accent = schemeOf(this).error,
         .chevron = false});
    _resetRows << reset;
    column->addWidget(new SettingsGroup({row(compactPrivacy, schemeOf(this).error), reset}));
    column->addWidget(sectionTitle(u"خروج"_s));
    auto *signOut = new SettingsRow({.icon = u"arrow_back_rounded"_s,
                                     .title = u"خروج از حساب"_s,
                                     .subtitle = u"خروج امن از حساب و بازگشت به صفحه ورود"_s,
                                     .accent = schemeOf(this).error,
                                     .box = 38,
                                     .chevron = false});
    _signOutRows << signOut;
    column->addWidget(new SettingsGroup({signOut}));
    column->addWidget(new VevuviSocialFooter);
    column->addStretch(1);
    outer->addWidget(scrolling(list), 1);
    return page;
}

// Rearranges the overview when its column count changes. With two columns, the tile at index 5
// goes to row 2, column 1. Widths that give the same count return early, which spares the grid on
// each small step of a resize.
void SettingsPage::layOutOverview(double width)
{
    const int columns = overviewColumns(width);
    if (columns == _overviewColumns)
        return;
    _overviewColumns = columns;
    for (QWidget *tile : _overviewTiles)
        _overviewGrid->removeWidget(tile);
    for (qsizetype i = 0; i < _overviewTiles.size(); ++i)
        _overviewGrid->addWidget(_overviewTiles[i], int(i / columns), int(i % columns));
    // Covers the three possible columns, not just those in use. After a change from three to one,
    // columns 1 and 2 would otherwise keep their stretch and take width while empty.
    for (int c = 0; c < 3; ++c)
        _overviewGrid->setColumnStretch(c, c < columns ? 1 : 0);
}

// Picks the layout from the window width, not the page's own. The identity is refreshed even
// without a switch, because the size of the heroes also follows the window width.
void SettingsPage::relayout()
{
    const double window = AppBreakpoints::windowWidth(this);
    const bool desktop = window >= AppBreakpoints::expandedMin;
    if (desktop != _desktop || _layouts->currentWidget() != (desktop ? _desktopContent : _compactContent)) {
        _desktop = desktop;
        _layouts->setCurrentWidget(desktop ? _desktopContent : _compactContent);
    }
    refreshIdentity();
}

// Updates both heroes, so the hidden layout is current when it appears. The initials come from the
// resolved display name and so match the name beside them. A missing callback or bloc gives an
// empty identity or record name.
void SettingsPage::refreshIdentity()
{
    const SessionIdentity identity =
        _inputs.context.session.identity ? _inputs.context.session.identity() : SessionIdentity{};
    const QString recordName = _bloc ? _bloc->state().settings.displayName : QString();
    SettingsProfileHero::Content content;
    content.displayName = settingsDisplayName(recordName, identity);
    content.initials = settingsInitials(content.displayName);
    content.contact = settingsContact(identity);
    const double window = AppBreakpoints::windowWidth(this);
    _desktopHero->setContent(content, SettingsProfileHero::sizeFor(window, true));
    _compactHero->setContent(content, SettingsProfileHero::sizeFor(window, false));
}

// Writes the two flags into the rows of both layouts, so switching layouts during a reset keeps
// the pending look. The idle icons and titles repeat those given in the builders and must be
// changed together with them.
void SettingsPage::refreshActions()
{
    for (QAbstractButton *button : _resetRows) {
        // The cast is valid because the builders put only SettingsRow objects into these lists.
        auto *row = static_cast<SettingsRow *>(button);
        row->setTexts(_resetting ? u"pending_rounded"_s : u"cleaning_services_rounded"_s,
                      _resetting ? u"در حال بازنشانی..."_s : u"حذف همه اطلاعات"_s);
        row->setEnabled(!_resetting);
    }
    for (QAbstractButton *button : _signOutRows) {
        auto *row = static_cast<SettingsRow *>(button);
        row->setTexts(_signingOut ? u"pending_rounded"_s : u"arrow_back_rounded"_s,
                      _signingOut ? u"در حال خروج..."_s : u"خروج از حساب"_s);
        row->setEnabled(!_signingOut);
    }
}

void SettingsPage::onState()
{
    // Each message is told once by its number, also one the same as the last.
    const SettingsState &state = _bloc->state();
    // If the number goes from 4 to 5, the text is shown even when it is the same; another state
    // change still at 5 shows nothing.
    if (state.message && state.messageNumber != _lastMessageNumber)
        AppFeedbackMessenger::of(this).showSnackBar({.text = *state.message, .messageNumber = state.messageNumber});
    _lastMessageNumber = state.messageNumber;
    refreshIdentity();
}

void SettingsPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void SettingsPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Needed besides the resize: the page may have been built before it was placed in its window,
    // and the window width is what decides the layout.
    relayout();
}

void SettingsPage::confirmSignOut()
{
    // A slot can't await, so the coroutine is handed to spawnReported and the click returns at
    // once.
    spawnReported(runSettingsSignOut(QPointer<SettingsPage>(this)));
}

void SettingsPage::confirmAndReset()
{
    spawnReported(runSettingsReset(QPointer<SettingsPage>(this)));
}

} // namespace vevuvi
