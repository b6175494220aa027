/*
 * Decides which feedback message is current and for how long. A controller holds one passing item
 * over a persistent one, drops repeats by key, and emits changed() when what should be displayed
 * may differ. AppFeedback forwards to one shared controller, and the messenger, floating and
 * success helpers only fill in options before calling it. Tones that the caller leaves out are
 * guessed from the wording of the message.
 */
#include "core/design_system/feedback/app_feedback.h"

#include "core/extensions/text_helpers.h"
#include "core/shared/clock_service.h"
#include "core/shared/timer_source.h"

#include <QHashFunctions>
#include <QTextDocumentFragment>

#include <initializer_list>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// A blank key counts as no key, so it takes no part in deduplication, and spaces around a key make
// no difference.
std::optional<QString> cleanKey(const std::optional<QString> &key)
{
    if (!key)
        return std::nullopt;
    QString trimmed = key->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

// Only the words are normalised here; the caller must have passed the text through
// withoutNonJoiners() already, or the two would be compared in different forms.
bool containsAny(const QString &text, std::initializer_list<QString> words)
{
    for (const QString &word : words) {
        if (text.contains(withoutNonJoiners(word)))
            return true;
    }
    return false;
}

std::shared_ptr<AppFeedbackController> &facadeController()
{
    static std::shared_ptr<AppFeedbackController> controller;
    return controller;
}

} // namespace

QString AppFeedbackItem::identity() const
{
    // The busy flag is not part of the identity, which is why setPersistent() compares it
    // separately.
    return feedbackKey.value_or(QString()) + u'|' + message + u'|' + enumName(tone);
}

AppFeedbackController::AppFeedbackController(std::shared_ptr<ClockService> clock, std::shared_ptr<TimerSource> timers,
                                             QObject *parent)
    : QObject(parent), _clock(std::move(clock)), _timers(std::move(timers))
{
    _persistent.message = u"آنلاین"_s;
    _persistent.icon = u"wifi_rounded"_s;
    _persistent.tone = AppDynamicIslandTone::online;
    _persistent.feedbackKey = persistentKey;
}

AppFeedbackController::~AppFeedbackController() = default;

void AppFeedbackController::show(const QString &message, AppFeedbackShowOptions options)
{
    const QString text = message.trimmed();
    if (text.isEmpty())
        return;
    const std::optional<QString> key = cleanKey(options.feedbackKey);
    const DateTime now = _clock->now();
    if (key) {
        const auto number = _lastNumberByKey.constFind(*key);
        // A message number that differs from the last one under this key marks a new request and
        // skips both checks below. After number 3, a 4 is shown at once, while another 3 is
        // treated as a repeat.
        const bool renewed =
            options.messageNumber && (number == _lastNumberByKey.constEnd() || *number != *options.messageNumber);
        if (!renewed) {
            // The same message is still current, so it is left alone and its hide timer is not
            // started again.
            if (_current && _current->feedbackKey == key && _current->message == text)
                return;
            // The window applies to the key, whatever the text. With 450 ms, a call 300 ms after
            // the last shown one is dropped and one at 450 ms passes. Dropped calls do not store a
            // time, so they do not extend the window.
            const auto last = _lastShownByKey.constFind(*key);
            if (last != _lastShownByKey.constEnd() && options.dedupeWindow.count() > 0
                && now.difference(*last) < std::chrono::duration_cast<Duration>(options.dedupeWindow))
                return;
        }
        _lastShownByKey.insert(*key, now);
        if (options.messageNumber)
            _lastNumberByKey.insert(*key, *options.messageNumber);
    }
    _hideTimer.reset();
    AppFeedbackItem item;
    item.message = text;
    item.icon = options.icon.value_or(u"info_outline_rounded"_s);
    item.tone = options.tone.value_or(AppFeedback::inferTone(text, item.icon));
    item.actionLabel = options.actionLabel;
    item.onAction = options.onAction;
    item.feedbackKey = key;
    // Follows from the tone, so the tone must be settled first, whether given or inferred.
    item.busy = item.tone == AppDynamicIslandTone::loading;
    item.wraps = options.wraps;
    _current = std::move(item);
    Q_EMIT changed();
    const std::chrono::milliseconds duration = options.duration.value_or(std::chrono::milliseconds(2200));
    // A duration of zero or less starts no timer: the item stays until it is dismissed or
    // replaced.
    if (duration.count() > 0) {
        // The morph time is added so that the message gets its full duration after it has arrived:
        // 2200 + 420 gives 2620 ms by default.
        _hideTimer = _timers->startOneShot(std::chrono::duration_cast<Duration>(duration + morphLength), [this] {
            _current.reset();
            _hideTimer.reset();
            Q_EMIT changed();
        });
    }
}

void AppFeedbackController::dismiss(const std::optional<QString> &feedbackKey)
{
    const std::optional<QString> key = cleanKey(feedbackKey);
    // With a key, only the item shown under that key is removed, so a late call cannot take away
    // another message. Without one, whatever is current goes.
    if (key && (!_current || _current->feedbackKey != key))
        return;
    if (!_current)
        return;
    _hideTimer.reset();
    _current.reset();
    Q_EMIT changed();
}

void AppFeedbackController::setPersistent(const QString &icon, const QString &message, bool busy,
                                          AppDynamicIslandTone tone)
{
    AppFeedbackItem item;
    item.message = message;
    item.icon = icon;
    item.tone = tone;
    item.feedbackKey = persistentKey;
    item.busy = busy;
    if (item.identity() == _persistent.identity() && item.busy == _persistent.busy)
        return;
    _persistent = std::move(item);
    // A passing item covers the persistent one, so the change is not announced yet; it comes into
    // view with the changed() sent when that item goes.
    if (!_current)
        Q_EMIT changed();
}

void AppFeedback::show(const QString &message, AppFeedbackShowOptions options)
{
    controller()->show(message, std::move(options));
}

void AppFeedback::dismiss(const std::optional<QString> &feedbackKey)
{
    controller()->dismiss(feedbackKey);
}

// The order of the groups decides when several match. The word for "successful" is contained in
// the one for "unsuccessful", so errors must be tested before successes, or a failure would get
// the success tone.
AppDynamicIslandTone AppFeedback::inferTone(const QString &message, const QString &icon)
{
    const QString text = withoutNonJoiners(message.trimmed());
    // The trailing space requires another word after the phrase, as the text was trimmed before.
    if (containsAny(text, {u"در حال "_s, u"لطفاً صبر"_s}))
        return AppDynamicIslandTone::loading;
    if (containsAny(text, {u"خطا"_s, u"ناموفق"_s, u"شکست"_s, u"نشد"_s, u"ممکن نشد"_s, u"نتوانست"_s, u"در دسترس نیست"_s,
                           u"برقرار نیست"_s, u"مشکلی"_s}))
        return AppDynamicIslandTone::error;
    if (containsAny(text, {u"وارد کن"_s, u"انتخاب کن"_s, u"حداقل"_s, u"نمی‌تواند"_s, u"امکان ندارد"_s,
                           u"مجاز نیست"_s, u"الزامی"_s, u"کافی نیست"_s, u"نیاز است"_s}))
        return AppDynamicIslandTone::warning;
    if (containsAny(text, {u"ثبت شد"_s, u"ذخیره شد"_s, u"اضافه شد"_s, u"انجام شد"_s, u"ایجاد شد"_s, u"ویرایش شد"_s,
                           u"به‌روزرسانی شد"_s, u"حذف شد"_s, u"کپی شد"_s, u"ارسال شد"_s, u"فعال شد"_s,
                           u"غیرفعال شد"_s, u"متصل شد"_s, u"همگام شد"_s, u"موفق"_s}))
        return AppDynamicIslandTone::success;
    // The icon counts only when no wording matched, so a check mark does not override an error
    // text.
    if (icon == u"check_rounded"_s || icon == u"check_circle_rounded"_s || icon == u"check_circle_outline_rounded"_s
        || icon == u"done_rounded"_s)
        return AppDynamicIslandTone::success;
    return AppDynamicIslandTone::info;
}

const std::shared_ptr<AppFeedbackController> &AppFeedback::controller()
{
    std::shared_ptr<AppFeedbackController> &controller = facadeController();
    // Created on first use, and again after setController() was given null, so callers get a
    // controller in both cases.
    if (!controller)
        controller =
            std::make_shared<AppFeedbackController>(SystemClockService::shared(), std::make_shared<QtTimerSource>());
    return controller;
}

void AppFeedback::setController(std::shared_ptr<AppFeedbackController> controller)
{
    facadeController() = std::move(controller);
}

AppFeedbackMessenger AppFeedbackMessenger::of(const QWidget *)
{
    return {};
}

void AppFeedbackMessenger::showSnackBar(const SnackBarRequest &request) const
{
    QString text = request.text;
    // Rich text is a fallback for an empty plain text, reduced to plain text because the pill
    // draws no markup.
    if (text.isEmpty() && !request.richText.isEmpty())
        text = QTextDocumentFragment::fromHtml(request.richText).toPlainText();
    text = text.trimmed();
    if (text.isEmpty())
        return;
    AppFeedbackShowOptions options;
    options.duration = request.duration;
    // The label is passed on only together with a callback, since a label alone would do nothing.
    if (request.onAction) {
        options.actionLabel = request.actionLabel;
        options.onAction = request.onAction;
    }
    // The key comes from the text with a fixed seed, so equal texts share a key and a repeat is
    // dropped while the first is still shown, or within 450 ms of it. A new message number still
    // gets through.
    options.feedbackKey = u"legacy:"_s + QString::number(qHash(text, 0));
    options.dedupeWindow = std::chrono::milliseconds(450);
    options.messageNumber = request.messageNumber;
    AppFeedback::show(text, std::move(options));
}

void AppFeedbackMessenger::hideCurrentSnackBar() const
{
    AppFeedback::dismiss();
}

void AppFloatingFeedback::show(const QString &icon, const QString &message, AppFeedbackShowOptions options)
{
    options.icon = icon;
    // Replaces the controller's default of 2200 ms only when the caller gave no duration; the icon
    // argument, in contrast, overrides the one in the options.
    if (!options.duration)
        options.duration = std::chrono::milliseconds(2400);
    AppFeedback::show(message, std::move(options));
}

void AppFloatingFeedback::dismiss()
{
    // Removes only an item shown under this key. show() above does not set it, so the caller has
    // to pass it in the options.
    AppFeedback::dismiss(u"connectivity-offline"_s);
}

void SuccessSnackbar::show(const QString &message)
{
    AppFeedbackShowOptions options;
    options.icon = u"check_circle_rounded"_s;
    // The tone is given, so the wording cannot turn it into another one. Without a key, repeated
    // calls are not deduplicated, and each replaces the item before it.
    options.tone = AppDynamicIslandTone::success;
    options.duration = std::chrono::milliseconds(4000);
    AppFeedback::show(message, std::move(options));
}

} // namespace vevuvi
