/*
 * Draws one external calendar account as a tile, and a page that lists those tiles under a fixed
 * information card. The page keeps no account list of its own: it reads the shared calendar state
 * and, on each change, first shows a new message if there is one, then rebuilds the list. A tile
 * knows nothing of the calendar machine; its menu runs the two callbacks it was given, and the
 * page turns those into events carrying the account id. A result comes back only as another state
 * change.
 */
#include "features/calendar/ui/pages/calendar_sync_settings_page.h"

#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/shared/state_machine.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Plain text format makes a name or e-mail holding markup characters appear literally. With pixels
// at 0 the label keeps the font size it already has.
QLabel *plain(const QString &text, QWidget *parent, int pixels = 0, bool bold = false)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont f = label->font();
    if (pixels > 0)
        f.setPixelSize(pixels);
    f.setBold(bold);
    label->setFont(f);
    return label;
}

} // namespace

// Builds the whole tile once for the given account and syncing flag; nothing here updates it
// later, so a change is shown by replacing the tile.
CalendarAccountTile::CalendarAccountTile(const ExternalCalendarAccount &account, std::function<void()> onSync,
                                         std::function<void()> onDisconnect, bool syncing, QWidget *parent)
    : QWidget(parent), _onSync(std::move(onSync)), _onDisconnect(std::move(onDisconnect))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    auto *avatar = new QLabel(this);
    avatar->setPixmap(AppIcons::pixmap(account.provider == ExternalCalendarProvider::google ? u"language_rounded"_s
                                                                                            : u"dashboard_rounded"_s,
                                       26, schemeOf(this).primary, devicePixelRatioF()));
    avatar->setFixedSize(40, 40);
    avatar->setAlignment(Qt::AlignCenter);
    // The radius is half of the fixed 40 by 40 size, which makes the background a circle; change
    // both together.
    avatar->setStyleSheet(
        u"QLabel { background: %1; border-radius: 20px; }"_s.arg(primaryContainerColor(this).name(QColor::HexArgb)));
    row->addWidget(avatar);
    auto *texts = new QVBoxLayout;
    QLabel *name = plain(account.displayName, this, 15, true);
    texts->addWidget(name);
    // An account that has never synced has no time, so it gets a fixed text instead; otherwise the
    // time is shown in local time.
    const QString synced = account.lastSyncedAt
                               ? u"آخرین همگام‌سازی: "_s + account.lastSyncedAt->toLocal().toString()
                               : u"هنوز همگام نشده"_s;
    _subtitle = plain(account.email + u'\n' + synced, this, 12);
    texts->addWidget(_subtitle);
    // A Latin name or e-mail still sits at the reading start.
    const Qt::Alignment start =
        Qt::AlignAbsolute | (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    // The absolute flag stops Qt from mirroring the alignment by text direction, so in a
    // right-to-left layout both labels stay at the right edge.
    name->setAlignment(start);
    _subtitle->setAlignment(start);
    row->addLayout(texts, 1);
    // A syncing tile gets the progress bar in place of the menu, so neither sync nor disconnect
    // can be chosen from it meanwhile.
    if (syncing) {
        auto *progress = new QProgressBar(this);
        // An empty range, 0 to 0, puts the bar in Qt's busy mode, with no percentage.
        progress->setRange(0, 0);
        progress->setTextVisible(false);
        progress->setFixedSize(22, 22);
        _progress = progress;
        row->addWidget(progress);
    } else {
        _menu = new QToolButton(this);
        _menu->setIcon(AppIcons::icon(u"more_vert_rounded"_s, schemeOf(this).onSurface, 22));
        _menu->setPopupMode(QToolButton::InstantPopup);
        // QToolButton does not take ownership of its menu, so the button is made the parent to
        // have it deleted along with the button.
        auto *menu = new QMenu(_menu);
        // The data string identifies the action independently of its translated label.
        menu->addAction(u"همگام‌سازی"_s, this, [this] { triggerSync(); })->setData(u"sync"_s);
        menu->addAction(u"قطع اتصال"_s, this, [this] { triggerDisconnect(); })->setData(u"disconnect"_s);
        _menu->setMenu(menu);
        row->addWidget(_menu);
    }
}

QString CalendarAccountTile::subtitleText() const
{
    return _subtitle->text();
}

void CalendarAccountTile::triggerSync()
{
    if (_onSync)
        _onSync();
}

void CalendarAccountTile::triggerDisconnect()
{
    if (_onDisconnect)
        _onDisconnect();
}

CalendarSyncSettingsPage::CalendarSyncSettingsPage(std::shared_ptr<Cubit<CalendarState>> calendar,
                                                   std::function<void(CalendarPresentationEvent)> sendCalendar,
                                                   QWidget *parent)
    : QWidget(parent), _calendar(std::move(calendar)), _send(std::move(sendCalendar))
{
    setObjectName(u"calendarSyncSettingsPage"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new CompactPageAppBar(u"همگام‌سازی تقویم"_s, {}, this));
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    // The content stops growing at 980 and the surrounding row centres it: in a 1200 wide
    // viewport, 110 is left on each side.
    content->setMaximumWidth(980);
    auto *v = new QVBoxLayout(content);
    v->setContentsMargins(16, 12, 16, 24);
    v->setSpacing(12);
    auto *info = new QWidget(content);
    info->setObjectName(u"calendarSyncInfo"_s);
    // The object name selector keeps the background and rounded corners on the card itself; a bare
    // rule would also reach its child labels.
    info->setStyleSheet(u"#calendarSyncInfo { background: %1; border-radius: 16px; }"_s.arg(
        primaryContainerColor(this).name(QColor::HexArgb)));
    auto *infoRow = new QHBoxLayout(info);
    infoRow->setContentsMargins(16, 14, 16, 14);
    auto *icon = new QLabel(info);
    icon->setPixmap(AppIcons::pixmap(u"info_outline_rounded"_s, 24, schemeOf(this).primary, devicePixelRatioF()));
    infoRow->addWidget(icon, 0, Qt::AlignTop);
    auto *infoTexts = new QVBoxLayout;
    infoTexts->addWidget(plain(u"اتصال خارجی غیرفعال است"_s, info, 15, true));
    infoTexts->addWidget(plain(
        u"اتصال تقویم‌های خارجی فعلاً در دسترس نیست؛ تقویم داخلی تارنل فعال است."_s,
        info, 13));
    infoRow->addLayout(infoTexts, 1);
    v->addWidget(info);
    // Tiles and the empty view live in this nested layout, so rebuilding them leaves the card
    // above untouched.
    _list = new QVBoxLayout;
    _list->setSpacing(8);
    v->addLayout(_list);
    v->addStretch(1);
    auto *centre = new QWidget(scroll);
    auto *c = new QHBoxLayout(centre);
    c->setContentsMargins(0, 0, 0, 0);
    c->addWidget(content, 1, Qt::AlignTop);
    scroll->setWidget(centre);
    outer->addWidget(scroll, 1);
    if (_calendar) {
        // Whatever failure or message the state already holds counts as seen, so opening the page
        // does not announce an old one.
        const CalendarState &s = _calendar->state();
        _lastFailure = s.failure ? std::optional<QString>(s.failure->message()) : std::nullopt;
        _lastMessage = s.message;
        connect(_calendar.get(), &StateMachineBase::changed, this, [this] {
            showMessage();
            render();
        });
    }
    render();
}

// Runs only from the change connection, which exists only with a calendar, hence no null check.
void CalendarSyncSettingsPage::showMessage()
{
    const CalendarState &s = _calendar->state();
    const std::optional<QString> failure = s.failure ? std::optional<QString>(s.failure->message()) : std::nullopt;
    if (failure == _lastFailure && s.message == _lastMessage)
        return;
    // Stored even when both are now empty. A failure that appears, clears and appears again with
    // the same text is therefore shown twice, while unrelated state changes in between show
    // nothing.
    _lastFailure = failure;
    _lastMessage = s.message;
    // A failure takes precedence over a message when the state holds both.
    const QString text = failure ? *failure : s.message.value_or(QString());
    if (text.isEmpty())
        return;
    _shown << text;
    SnackBarRequest bar;
    bar.text = text;
    AppFeedbackMessenger::of(this).showSnackBar(bar);
}

// Rebuilds from nothing instead of comparing old and new accounts. A missing calendar gives the
// same empty view as a calendar without accounts.
void CalendarSyncSettingsPage::render()
{
    for (CalendarAccountTile *tile : std::as_const(_tiles)) {
        _list->removeWidget(tile);
        tile->hide();
        // Deletion is deferred because a tile's own menu action may lead to this rebuild, with its
        // callback still running. Until then the tile would remain visible outside the layout, so
        // it is hidden first.
        tile->deleteLater();
    }
    _tiles.clear();
    if (_empty) {
        _list->removeWidget(_empty);
        _empty->hide();
        _empty->deleteLater();
        _empty = nullptr;
    }
    const QList<ExternalCalendarAccount> accounts =
        _calendar ? _calendar->state().accounts : QList<ExternalCalendarAccount>{};
    // The status belongs to the calendar as a whole, not to an account: with two accounts, both
    // tiles show progress.
    const bool syncing = _calendar && _calendar->state().status == CalendarViewStatus::syncing;
    if (accounts.isEmpty()) {
        _empty = new QWidget(this);
        auto *e = new QVBoxLayout(_empty);
        e->setContentsMargins(16, 32, 16, 32);
        auto *icon = new QLabel(_empty);
        icon->setPixmap(AppIcons::pixmap(u"inbox_rounded"_s, 48, mutedColor(this), devicePixelRatioF()));
        e->addWidget(icon, 0, Qt::AlignHCenter);
        QLabel *title = plain(u"حساب متصل وجود ندارد"_s, _empty, 16, true);
        title->setAlignment(Qt::AlignCenter);
        e->addWidget(title);
        QLabel *message = plain(u"فعلاً تقویم داخلی تارنل فعال است."_s, _empty, 13);
        message->setAlignment(Qt::AlignCenter);
        e->addWidget(message);
        _list->addWidget(_empty);
        return;
    }
    for (const ExternalCalendarAccount &account : accounts) {
        // The callbacks run long after this loop, so they hold their own copy of the id, not a
        // reference to the account.
        const QString id = account.id;
        auto *tile = new CalendarAccountTile(
            account,
            [this, id] {
                if (_send)
                    _send(CalendarSyncRequested{id});
            },
            [this, id] {
                if (_send)
                    _send(CalendarDisconnectRequested{id});
            },
            syncing, this);
        _list->addWidget(tile);
        _tiles.append(tile);
    }
}

} // namespace vevuvi
