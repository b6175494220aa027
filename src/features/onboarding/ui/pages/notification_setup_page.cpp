/*
 * Asks whether reminders are wanted and at what times, and hands the answer to the bloc. The page
 * keeps its own draft of the choice and the two times, seeded once from the stored profile. Card
 * clicks and the time picker change the draft through the setters, and refresh() then pushes it
 * into the widgets. Nothing reaches the bloc until the continue button adds
 * OnboardingNotificationsSubmitted. Bloc changes run refresh() too, but it reads only the saving
 * status from the state, so they never overwrite the draft.
 */
#include "features/onboarding/ui/pages/notification_setup_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_time_picker.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/spawn.h"
#include "features/onboarding/presentation/onboarding_bloc.h"
#include "features/onboarding/ui/pages/onboarding_page_frame.h"
#include "features/onboarding/ui/widgets/onboarding_progress_header.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Splits minutes since midnight into hour and minute, so 510 gives {8, 30}. Anything outside 0 to
// 1439 gives the fallback instead of an impossible time.
TimeOfDay timeOfMinute(int minuteOfDay, TimeOfDay fallback)
{
    if (minuteOfDay < 0 || minuteOfDay > 1439)
        return fallback;
    return {minuteOfDay / 60, minuteOfDay % 60};
}

// A chosen time replaces the tile's time while the page is still shown; a dismissed picker
// changes nothing.
QCoro::Task<void> pickReminderTime(QPointer<NotificationSetupPage> page, bool morning, TimeOfDay initial, QString title)
{
    // The page can be destroyed while the picker is open. The QPointer then reads null, so it has
    // to be tested after the await and not before. The arguments are taken by value because
    // references could dangle once the caller has returned.
    const std::optional<TimeOfDay> chosen = co_await AppTimePicker::show(page, initial, title);
    if (page && chosen)
        page->setReminderTime(morning, *chosen);
}

// The inverse of timeOfMinute() for valid times: {21, 0} gives 1260.
int minuteOf(TimeOfDay time)
{
    return time.hour * 60 + time.minute;
}

// A tappable card with a round icon badge, a title, a subtitle and a radio mark at the end.
class ReminderChoiceCard final : public QAbstractButton {
public:
    ReminderChoiceCard(const QString &icon, const QString &title, const QString &subtitle, QWidget *parent = nullptr)
        : QAbstractButton(parent), _icon(new AppIconView(icon, 22))
    {
        setCheckable(true);
        // The cards do not exclude each other through Qt; the page's refresh() sets both checked
        // states from the one _enabled flag.
        setAutoExclusive(false);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(title);
        setMinimumHeight(72);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(14, 12, 14, 12);
        row->setSpacing(12);
        auto *badge = new QWidget;
        badge->setFixedSize(44, 44);
        auto *badgeLayout = new QHBoxLayout(badge);
        badgeLayout->setContentsMargins(0, 0, 0, 0);
        badgeLayout->addWidget(_icon, 0, Qt::AlignCenter);
        // Kept for its geometry: paintEvent() fills the circle there, and the icon, a child
        // widget, is drawn on top of it.
        _badge = badge;
        row->addWidget(badge);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto *titleText = new AppText(title, TypeRole::titleSmall);
        auto *subtitleText = new AppText(subtitle, TypeRole::bodySmall);
        subtitleText->setMuted(true);
        texts->addWidget(titleText);
        texts->addWidget(subtitleText);
        row->addLayout(texts, 1);
        // Keeps the texts clear of the radio mark, which is painted and so unknown to the layout.
        // With the 14 px margin this reserves width() - 42 to width() - 14, and the mark covers
        // width() - 36 to width() - 16.
        row->addSpacing(28);
        // Without this the icon and texts would take the clicks meant for the card. It has to run
        // after the row is filled, because the children get this card as an ancestor only when the
        // layouts take them.
        for (QWidget *child : findChildren<QWidget *>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColorScheme &scheme = schemeOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The pen is centred on the path, so the inset keeps the outline from being cut off at the
        // widget's edge.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        QPainterPath path;
        path.addRoundedRect(box, 14, 14);
        const bool on = isChecked();
        painter.fillPath(path, on ? withOpacity(primaryContainerColor(this), 0.58)
                                  : scheme.surfaceContainerLow.value_or(scheme.surface));
        painter.setPen(QPen(on ? scheme.primary : scheme.outlineVariant, on ? 1.5 : 1));
        painter.drawPath(path);

        // The badge behind the icon.
        const QRectF badge = QRectF(_badge->geometry());
        painter.setPen(Qt::NoPen);
        painter.setBrush(on ? scheme.primary : primaryContainerColor(this));
        painter.drawEllipse(badge);
        _icon->setColor(on ? scheme.onPrimary : scheme.primary);

        // The radio mark at the end.
        const double x = layoutDirection() == Qt::RightToLeft ? 16 : width() - 36;
        const QRectF mark(x, height() / 2.0 - 10, 20, 20);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(on ? scheme.primary : mutedColor(this), 2));
        painter.drawEllipse(mark.adjusted(1, 1, -1, -1));
        if (on) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(scheme.primary);
            painter.drawEllipse(mark.center(), 5, 5);
        }
    }

private:
    AppIconView *_icon;
    QWidget *_badge = nullptr;
};

// A tappable row: icon, title and subtitle, and the time in bold at the end.
class ReminderTimeTile final : public QAbstractButton {
public:
    ReminderTimeTile(const QString &icon, const QString &title, const QString &subtitle, QWidget *parent = nullptr)
        : QAbstractButton(parent), _time(new AppText(QString(), TypeRole::titleMedium))
    {
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(title);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(12);
        row->addWidget(new AppIconView(icon, 22));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(new AppText(title, TypeRole::titleSmall));
        auto *subtitleText = new AppText(subtitle, TypeRole::bodySmall);
        subtitleText->setMuted(true);
        texts->addWidget(subtitleText);
        row->addLayout(texts, 1);
        // Fixes the label's own direction, so the time does not take on the right-to-left
        // direction of the page around it.
        _time->setLayoutDirection(Qt::LeftToRight);
        row->addWidget(_time);
        for (QWidget *child : findChildren<QWidget *>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void setTime(TimeOfDay time)
    {
        _time->setText(AppTimePicker::format(time));
        // The button's own text is not painted, since paintEvent() draws just the background. It
        // holds the time so that morningText() and nightText() can read it through the
        // QAbstractButton pointer.
        setText(_time->text());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColorScheme &scheme = schemeOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 11, 11);
        painter.fillPath(path, scheme.surfaceContainerLow.value_or(scheme.surface));
    }

private:
    AppText *_time;
};

} // namespace

// The bloc parameter is empty once moved into _bloc, so the body uses the member throughout. The
// widgets made in the initializer list have no parent until the layouts below take them.
NotificationSetupPage::NotificationSetupPage(std::shared_ptr<OnboardingBloc> bloc, QWidget *parent)
    : QWidget(parent),
      _bloc(std::move(bloc)),
      _enableCard(new ReminderChoiceCard(u"notifications_active_rounded"_s,
                                         u"فعال کردن یادآوری‌ها"_s,
                                         u"برای شروع روز و مرور شبانه"_s)),
      _declineCard(
          new ReminderChoiceCard(u"notifications_off_rounded"_s, u"فعلاً نه"_s,
                                 u"بدون اعلان هم می‌تونی از تارنل استفاده کنی"_s)),
      _times(new QWidget),
      _morningTile(new ReminderTimeTile(u"wb_sunny_rounded"_s, u"صبح"_s, u"شروع روز"_s)),
      _nightTile(new ReminderTimeTile(u"bedtime_rounded"_s, u"شب"_s, u"مرور پایان روز"_s)),
      _continue(new PrimaryButton(u"ادامه"_s))
{
    setObjectName(u"notificationSetupPage"_s);
    // The stored answers, once.
    if (_bloc && _bloc->state().profile) {
        const OnboardingProfile &profile = *_bloc->state().profile;
        _enabled = profile.notificationsEnabled;
        // The member still holds its default here and serves as the fallback, so an out-of-range
        // stored minute leaves 08:00, and 21:00 for the night.
        _morning = timeOfMinute(profile.morningReminderMinuteOfDay, _morning);
        _night = timeOfMinute(profile.nightlyReminderMinuteOfDay, _night);
    }

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *heading = new AppText(u"دوست داری تارنل در زمان‌های مهم یادت بندازه؟"_s,
                                TypeRole::titleLarge);
    QFont headingFont = heading->font();
    headingFont.setWeight(QFont::ExtraBold);
    heading->setFont(headingFont);
    column->addWidget(heading);
    auto *lead = new AppText(u"این انتخاب اختیاریه و هر وقت بخوای از تنظیمات قابل تغییره."_s, TypeRole::bodyMedium);
    lead->setMuted(true);
    column->addWidget(lead);
    _enableCard->setObjectName(u"onboardingRemindersOn"_s);
    _declineCard->setObjectName(u"onboardingRemindersOff"_s);
    column->addWidget(_enableCard);
    column->addWidget(_declineCard);

    _times->setObjectName(u"onboarding-reminder-times"_s);
    auto *times = new QVBoxLayout(_times);
    times->setContentsMargins(0, 8, 0, 0);
    times->setSpacing(10);
    times->addWidget(new AppText(u"زمان‌های پیشنهادی"_s, TypeRole::titleSmall));
    _morningTile->setObjectName(u"onboardingMorningTime"_s);
    _nightTile->setObjectName(u"onboardingNightTime"_s);
    times->addWidget(_morningTile);
    times->addWidget(_nightTile);
    auto *note = new AppText(
        u"با زدن «ادامه»، اگر لازم باشه خود سیستم برای مجوز اعلان ازت سؤال می‌کنه."_s,
        TypeRole::bodySmall);
    note->setMuted(true);
    times->addWidget(note);
    column->addWidget(_times);
    column->addStretch(1);

    // Only the choices scroll. The continue button is added to the body beside the scroll area, so
    // it stays in view when the window is short.
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);

    auto *body = new QWidget;
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(12);
    bodyLayout->addWidget(scroll, 1);
    _continue->setObjectName(u"onboardingNotificationsContinue"_s);
    bodyLayout->addWidget(_continue);

    auto *bar = new CompactPageAppBar(u"یادآوری‌ها"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(onboardingPageFrame(new OnboardingProgressHeader(OnboardingStep::notifications, _bloc), body, 720,
                                          u"onboarding:notifications"_s, bar));

    // A click on a checkable button toggles it before this runs, so clicking the card already
    // chosen unchecks it; the refresh() inside the setter checks it again.
    connect(_enableCard, &QAbstractButton::clicked, this, [this] { setRemindersWanted(true); });
    connect(_declineCard, &QAbstractButton::clicked, this, [this] { setRemindersWanted(false); });
    connect(_morningTile, &QAbstractButton::clicked, this, [this] { pickTime(true); });
    connect(_nightTile, &QAbstractButton::clicked, this, [this] { pickTime(false); });
    // The enabled check holds back a second submission while a save is running. Both times are
    // sent even when reminders are declined; with the defaults the event carries 480 and 1260.
    _continue->setAction([this] {
        if (_bloc && !_bloc->isClosed() && _continue->isEnabled())
            _bloc->add(OnboardingNotificationsSubmitted{_enabled, minuteOf(_morning), minuteOf(_night)});
    });
    // With the page as the receiver, Qt drops the connection when the page is destroyed, even if
    // other owners keep the bloc alive.
    if (_bloc)
        connect(_bloc.get(), &StateMachineBase::changed, this, &NotificationSetupPage::refresh);
    // Must come after the seeding above: until this call the tiles have no time text and the cards
    // no checked state.
    refresh();
}

QString NotificationSetupPage::morningText() const
{
    return _morningTile->text();
}

QString NotificationSetupPage::nightText() const
{
    return _nightTile->text();
}

void NotificationSetupPage::setRemindersWanted(bool wanted)
{
    _enabled = wanted;
    refresh();
}

void NotificationSetupPage::setReminderTime(bool morning, TimeOfDay time)
{
    (morning ? _morning : _night) = time;
    refresh();
}

// Starts the picker and returns at once; a chosen time comes back later through setReminderTime().
void NotificationSetupPage::pickTime(bool morning)
{
    spawnReported(pickReminderTime(QPointer<NotificationSetupPage>(this), morning, morning ? _morning : _night,
                                   morning ? u"یادآوری صبحگاهی"_s : u"یادآوری شبانه"_s));
}

// Derives every widget's state from the draft and the bloc, so it can be called repeatedly and
// from any trigger. A null bloc counts as not saving: the continue button stays enabled, but its
// action does nothing.
void NotificationSetupPage::refresh()
{
    _enableCard->setChecked(_enabled);
    _declineCard->setChecked(!_enabled);
    _times->setVisible(_enabled);
    // The header knows the tiles only as QAbstractButton because their class is local to this
    // file. The cast holds as long as the constructor assigns nothing but ReminderTimeTile to
    // these members.
    static_cast<ReminderTimeTile *>(_morningTile)->setTime(_morning);
    static_cast<ReminderTimeTile *>(_nightTile)->setTime(_night);
    const bool saving = _bloc && _bloc->state().status == OnboardingViewStatus::saving;
    _continue->setLoading(saving);
    _continue->setEnabled(!saving);
}

} // namespace vevuvi
