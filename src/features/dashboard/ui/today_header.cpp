/*
 * Builds the today page's header row: avatar, story entry, date and message of the day, settings
 * and an optional help button. The constructor creates the lasting widgets and applyInputs() fills
 * them, again after each setInputs(). Stories load separately in a coroutine, started by the first
 * show, a resume of the app, a changed repository or the end of a viewing. Each completed load
 * replaces the feed and rebuilds the story entry from it. Callbacks read the stored inputs when
 * tapped, so replaced ones take effect without rewiring.
 */
#include "features/dashboard/ui/today_header.h"

#include "core/datetime/date_time.h"
#include "core/datetime/persian_date.h"
#include "core/datetime/persian_date_converter.h"
#include "core/design_system/branding/vevuvi_brand_mark.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "core/design_system/navigation/app_settings_shortcut.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/window_lifecycle.h"
#include "features/account/ui/vevuvi_user_avatar.h"
#include "features/stories/domain/story_repository.h"

#include <QConicalGradient>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The avatar inside its ring, with the check badge at the bottom end corner.
class AvatarRing final : public QWidget {
public:
    static constexpr int avatarSize = 52;
    static constexpr int pad = 3;
    // The padding goes on both sides: 52 + 2 * 3 = 58.
    static constexpr int side = avatarSize + 2 * pad;

    explicit AvatarRing(VevuviUserAvatar *avatar, QWidget *parent = nullptr) : QWidget(parent)
    {
        setFixedSize(side, side);
        // The ring becomes the avatar's parent and so owns it; the header keeps only a plain
        // pointer for updates.
        avatar->setParent(this);
        const QSize hint = avatar->sizeHint();
        avatar->setGeometry((side - hint.width()) / 2, (side - hint.height()) / 2, hint.width(), hint.height());
        // Lets clicks pass through the avatar to the widgets around it, where the tap surface
        // handles them.
        avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeData &theme = AppTheme::of(this);
        const QColor accent =
            theme.colorScheme.tertiary.isValid() ? theme.colorScheme.tertiary : theme.colorScheme.secondary;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(accent, 2));
        painter.setBrush(Qt::NoBrush);
        // Inset by half of the 2 pixel pen, so the ring is not cut off at the widget's edge.
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        // The badge sits at the bottom corner on the reading end side.
        const double badge = 16;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // The badge's top left corner is at y = 58 - 16 = 42, with x = 42 in a left-to-right
        // layout and x = 0 in a right-to-left one.
        const QRectF badgeRect(rtl ? 0 : width() - badge, height() - badge, badge, badge);
        // An outline in the background colour sets the badge apart from the ring, which has the
        // same accent.
        painter.setPen(QPen(theme.background, 1.4));
        painter.setBrush(accent);
        painter.drawEllipse(badgeRect.adjusted(0.7, 0.7, -0.7, -0.7));
        const QRectF check(badgeRect.center().x() - 5.5, badgeRect.center().y() - 5.5, 11, 11);
        AppIcons::paint(painter, check, u"check_rounded"_s, theme.colorScheme.onTertiary);
    }
};

// The entry to the stories: a gradient ring while some are unseen, a plain one otherwise,
// around the product's mark.
class VevuviStoryAvatar final : public QWidget {
public:
    static constexpr double pictureInset = 5.2;

    VevuviStoryAvatar(const VevuviStoryFeed &feed, QWidget *parent = nullptr)
        : QWidget(parent), _unseen(feed.unseenCount > 0)
    {
        setFixedSize(52, 52);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Only drawn from: it renders the mark at each pixel ratio and keeps the last one.
        _mark = new VevuviBrandMark(52 - 2 * pictureInset, this);
        _mark->hide();
    }
    bool unseen() const noexcept { return _unseen; }
    bool showsMark() const { return _mark->hasImage(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeData &theme = AppTheme::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF outer = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
        if (_unseen) {
            // The sweep starts at the top. Its first and last stops share a colour, so no seam
            // shows where the circle closes.
            QConicalGradient sweep(outer.center(), 90);
            sweep.setColorAt(0.0, QColor(0xF9CE34));
            sweep.setColorAt(0.25, QColor(0xEE2A7B));
            sweep.setColorAt(0.5, QColor(0x6228D7));
            sweep.setColorAt(0.75, QColor(0x2E67F8));
            sweep.setColorAt(1.0, QColor(0xF9CE34));
            painter.setPen(QPen(QBrush(sweep), 3));
        } else {
            painter.setPen(QPen(theme.colorScheme.outlineVariant, 2));
        }
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(outer);
        // A background disc 3 pixels in, while the picture starts at 5.2, leaves a gap of 2.2
        // pixels between ring and picture.
        const QRectF inner = QRectF(rect()).adjusted(3, 3, -3, -3);
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.background);
        painter.drawEllipse(inner);
        const QRectF picture = QRectF(rect()).adjusted(pictureInset, pictureInset, -pictureInset, -pictureInset);
        QPainterPath clip;
        clip.addEllipse(picture);
        painter.setClipPath(clip);
        // Asked for at the current pixel ratio, so the mark stays sharp when the window moves to
        // another screen.
        const QImage mark = _mark->renderedImage(devicePixelRatioF());
        if (!mark.isNull()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(picture, mark);
        } else {
            // Without an image, a filled circle with an icon stands in for the mark. The clip set
            // above still applies to both.
            painter.setBrush(theme.colorScheme.primary);
            painter.drawEllipse(picture);
            AppIcons::paint(painter, picture.adjusted(9, 9, -9, -9), u"auto_awesome_rounded"_s,
                            theme.colorScheme.onPrimary);
        }
    }

private:
    bool _unseen;
    VevuviBrandMark *_mark;
};

const QString jalaliMonths[] = {u"فروردین"_s, u"اردیبهشت"_s, u"خرداد"_s, u"تیر"_s, u"مرداد"_s, u"شهریور"_s,
                                u"مهر"_s,     u"آبان"_s,     u"آذر"_s,   u"دی"_s,  u"بهمن"_s,  u"اسفند"_s};

// The number of entries must match the 12 in messageOfDayIndex(): fewer would let the index run
// past the end, and additional ones would never be picked.
const QString messages[] = {
    u"امروز فقط یک قدم جلوتر"_s,
    u"آرام و پیوسته ادامه بده"_s,
    u"امروز روی مهم‌ترین چیز تمرکز کن"_s,
    u"با ریتم خودت جلو برو"_s,
    u"یک شروع کوچک کافی است"_s,
    u"امروز را ساده نگه دار"_s,
    u"قدم بعدی را روشن کن"_s,
    u"کمتر فشار، بیشتر تمرکز"_s,
    u"آهسته رفتن هم پیشرفت است"_s,
    u"امروز فقط کافی باش"_s,
    u"از همین‌جا ادامه بده"_s,
    u"یک کار مهم را انتخاب کن"_s,
};

// Takes a whole user-perceived character, so a letter keeps its combining marks and a surrogate
// pair is not split, which left(1) alone could do.
QString firstGrapheme(const QString &word)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, word);
    const qsizetype end = finder.toNextBoundary();
    return end > 0 ? word.left(end) : word.left(1);
}

} // namespace

QString jalaliMonthName(int month)
{
    // Months count from 1. Anything outside 1 … 12 gives an empty string instead of reading past
    // the array.
    return month >= 1 && month <= 12 ? jalaliMonths[month - 1] : QString();
}

QString todayDateLine(const DateTime &localNow)
{
    // The Gregorian date is converted first, so both the day number and the month name belong to
    // the Persian calendar.
    const PersianDate date = PersianDateConverter::fromGregorian(localNow);
    return u"امروز، "_s + StringX::persianNumber(date.day()) + u" "_s + jalaliMonthName(date.month());
}

// Picks a message from the date alone, so it stays the same all day and across restarts. For
// 2024-01-01 the seed is 20240101, the masked value 1998026170 and the index 10.
int messageOfDayIndex(int year, int month, int day)
{
    const qint64 seed = qint64(year) * 10000 + qint64(month) * 100 + day;
    // 64-bit arithmetic leaves room for the product with four-digit years. The mask keeps the low
    // 31 bits, so the value is never negative and the remainder lies in 0 … 11.
    const qint64 value = (seed * 1103515245LL + 12345) & 0x7FFFFFFF;
    return int(value % 12);
}

QString messageOfDay(int year, int month, int day)
{
    return messages[messageOfDayIndex(year, month, day)];
}

// Takes the first character of at most two words, case unchanged: "alpha beta gamma" gives "ab"
// and a single word gives one character. A blank name gives "?".
QString avatarInitials(const QString &displayName)
{
    const QStringList parts = displayName.trimmed().split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return u"?"_s;
    QString initials;
    for (qsizetype i = 0; i < std::min<qsizetype>(2, parts.size()); ++i)
        initials += firstGrapheme(parts[i]);
    return initials;
}

DashboardPremiumHeader::DashboardPremiumHeader(Inputs inputs, QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs)), _row(new QHBoxLayout(this))
{
    setObjectName(u"today-header"_s);
    _row->setContentsMargins(0, 0, 0, 0);
    _row->setSpacing(12);

    _avatar = new VevuviUserAvatar(AvatarRing::avatarSize);
    _avatar->setShowEditBadge(false);
    auto *ring = new AvatarRing(_avatar);
    AppTactileSurface::Options tap;
    tap.borderRadius = AvatarRing::side / 2.0;
    // Reads the callback at the time of the tap, so one replaced through setInputs() is used, and
    // an empty one is ignored.
    tap.onTap = [this] {
        if (_inputs.onOpenProfile)
            _inputs.onOpenProfile();
    };
    auto *target = new AppTactileSurface(ring, tap);
    target->setObjectName(u"today-header-avatar"_s);
    target->setFixedSize(AvatarRing::side, AvatarRing::side);
    _avatarTarget = target;
    _row->addWidget(target, 0, Qt::AlignVCenter);

    // This slot stays in the row for good and only its content is exchanged, so the entry always
    // appears between the avatar and the texts.
    _storySlot = new QWidget;
    _storySlot->setObjectName(u"no-active-story-entry"_s);
    auto *storyLayout = new QVBoxLayout(_storySlot);
    storyLayout->setContentsMargins(0, 0, 0, 0);
    _row->addWidget(_storySlot, 0, Qt::AlignVCenter);

    auto *texts = new QWidget;
    auto *column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    _date = new AppText(QString(), TypeRole::labelMedium);
    _date->setObjectName(u"today-header-date"_s);
    _date->setMuted(true);
    _date->setMaxLines(1);
    _message = new AppText(QString(), TypeRole::titleLarge);
    _message->setObjectName(u"today-header-message"_s);
    _message->setWordWrap(true);
    column->addWidget(_date);
    column->addWidget(_message);
    _row->addWidget(texts, 1, Qt::AlignVCenter);

    _settings = new AppSettingsShortcut([this] {
        if (_inputs.onOpenAccountSettings)
            _inputs.onOpenAccountSettings();
    });
    _settings->setObjectName(u"today-header-settings"_s);
    _row->addWidget(_settings, 0, Qt::AlignVCenter);
    // Has to come after the widgets above exist, as it writes to the labels and the avatar, and
    // adds the help button at the end of the row.
    applyInputs();
}

DashboardPremiumHeader::~DashboardPremiumHeader() = default;

void DashboardPremiumHeader::setInputs(Inputs inputs)
{
    // Compared before the move below overwrites the old inputs.
    const bool otherRepository = inputs.storyRepository != _inputs.storyRepository;
    _inputs = std::move(inputs);
    applyInputs();
    // Before the first show no load is needed here, because showEvent() starts one with whatever
    // inputs are stored by then.
    if (otherRepository && _started)
        spawnReported(loadStories());
}

void DashboardPremiumHeader::applyInputs()
{
    // The clock from the inputs decides what today is; the system time is used only without one.
    const DateTime now = _inputs.clock ? _inputs.clock->now() : DateTime::now();
    _date->setText(todayDateLine(now));
    _message->setText(messageOfDay(now.year(), now.month(), now.day()));
    const QString name = _inputs.displayName.trimmed();
    _avatar->setInitials(avatarInitials(_inputs.displayName));
    _avatar->setImageBytes(_inputs.avatarBytes);
    _avatar->setBusy(_inputs.isAvatarLoading);
    // A blank name gives the general "my account" label. The avatar and its tap target get the
    // same text.
    const QString label = name.isEmpty() ? u"حساب من"_s : u"تصویر پروفایل "_s + name;
    _avatar->setSemanticLabel(label);
    _avatarTarget->setAccessibleName(label);
    // The button follows the presence of the callback. If one exists already and the callback is
    // merely replaced, the button is kept, since it reads the inputs when clicked.
    if (_inputs.onOpenHelp && !_help) {
        _help = new AppIconButton(u"help_outline_rounded"_s, u"راهنمای امروز"_s, [this] {
            if (_inputs.onOpenHelp)
                _inputs.onOpenHelp();
        });
        _help->setObjectName(u"today-header-help"_s);
        _row->addWidget(_help, 0, Qt::AlignVCenter);
    } else if (!_inputs.onOpenHelp && _help) {
        // Deleting a widget also takes it out of its layout. The pointer is reset so that a later
        // callback can create the button again.
        delete _help;
        _help = nullptr;
    }
}

void DashboardPremiumHeader::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A widget can be shown many times; the observer and the first load belong to the first time
    // only.
    if (_started)
        return;
    _started = true;
    if (_inputs.lifecycle) {
        QPointer<DashboardPremiumHeader> self(this);
        // Coming back to the foreground loads the stories again. The guarded pointer makes the
        // callback harmless if it runs after the header is gone.
        _lifecycle = _inputs.lifecycle->observe([self](AppLifecycleState state) {
            if (self && state == AppLifecycleState::resumed)
                spawnReported(self->loadStories());
        });
    }
    spawnReported(loadStories());
}

// Fetches the feed, stores it and refreshes the entry. The header may be deleted or given other
// inputs during the wait, so the repository is held in a local and members are touched again only
// after the check on self.
QCoro::Task<void> DashboardPremiumHeader::loadStories()
{
    std::shared_ptr<StoryRepository> repository = _inputs.storyRepository;
    // Only one fetch runs at a time: a call made during another returns at once and is not queued.
    if (!repository || _loadingStories)
        co_return;
    _loadingStories = true;
    QPointer<DashboardPremiumHeader> self(this);
    std::optional<VevuviStoryFeed> feed;
    try {
        QCoro::Task<VevuviStoryFeed> fetched = repository->fetchActive(_inputs.appBuildNumber, _inputs.platform);
        feed = co_await std::move(fetched);
    } catch (...) {
        // A failed fetch counts as having no feed, so the entry disappears and the error goes no
        // further.
        feed = std::nullopt;
    }
    // The header was deleted during the wait, so neither the feed nor the loading flag may be
    // written.
    if (!self)
        co_return;
    _feed = std::move(feed);
    _loadingStories = false;
    refreshStoryEntry();
}

// Opens the viewer and waits for it to finish, provided there is a repository, a feed with stories
// and a viewer callback.
QCoro::Task<void> DashboardPremiumHeader::openStories()
{
    std::shared_ptr<StoryRepository> repository = _inputs.storyRepository;
    if (!repository || !_feed || !_feed->hasStories() || !_inputs.openStoryViewer)
        co_return;
    QPointer<DashboardPremiumHeader> self(this);
    // A copy, because a load that completes while the viewer is open replaces _feed.
    const VevuviStoryFeed feed = *_feed;
    QCoro::Task<void> viewer =
        _inputs.openStoryViewer(feed, repository, _inputs.platform, _inputs.appBuildNumber, feed.preferredStartIndex());
    co_await std::move(viewer);
    // Loads again after viewing, so the entry's unseen ring is rebuilt from a fresh feed.
    if (self)
        co_await self->loadStories();
}

void DashboardPremiumHeader::refreshStoryEntry()
{
    const bool shows = _feed && _feed->hasStories();
    // The entry is made anew each time, as its avatar and label are fixed at creation. Deleting
    // null is harmless on the first call.
    delete _storyEntry;
    _storyEntry = nullptr;
    _storySlot->setObjectName(shows ? u"active-story-entry"_s : u"no-active-story-entry"_s);
    if (!shows) {
        // Without stories the slot shrinks to nothing but remains in the row.
        _storySlot->setFixedSize(0, 0);
        return;
    }
    auto *avatar = new VevuviStoryAvatar(*_feed);
    AppTactileSurface::Options tap;
    // Half of the entry's 52 pixels, which makes the tap surface a circle.
    tap.borderRadius = 26;
    tap.semanticLabel = avatar->unseen() ? u"استوری جدید تارنل"_s : u"استوری‌های تارنل"_s;
    tap.onTap = [this] { spawnReported(openStories()); };
    auto *entry = new AppTactileSurface(avatar, tap);
    entry->setFixedSize(52, 52);
    entry->setAccessibleName(tap.semanticLabel);
    entry->setProperty("unseen", avatar->unseen());
    entry->setProperty("showsMark", avatar->showsMark());
    _storyEntry = entry;
    // With the margins below, 62 - 10 and 56 - 4 leave exactly the 52 by 52 pixels of the entry.
    // Changing one of these sizes means changing the others.
    _storySlot->setFixedSize(62, 56);
    _storySlot->layout()->setContentsMargins(10, 4, 0, 0);
    _storySlot->layout()->addWidget(entry);
}

} // namespace vevuvi
