/*
 * Shows the closing step: a button that asks the bloc to complete onboarding and, for some
 * permission states, a note about notifications. refresh() runs once at construction and again on
 * bloc changes. It ties the button to the saving status and rebuilds the note only when the
 * permission state differs from the one handled last. The accessors for the note read through
 * _note, so they give null or an empty string while there is none.
 */
#include "features/onboarding/ui/pages/onboarding_complete_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "features/onboarding/presentation/onboarding_bloc.h"
#include "features/onboarding/ui/pages/onboarding_page_frame.h"
#include "features/onboarding/ui/widgets/onboarding_progress_header.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// A small outlined card with a notifications icon before its texts.
class NotificationPermissionNote final : public QWidget {
public:
    NotificationPermissionNote(const QString &title, const QString &text, AppButton *action)
        : _title(new AppText(title, TypeRole::titleSmall)), _action(action)
    {
        setObjectName(u"onboardingPermissionNote"_s);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(12, 12, 12, 12);
        row->setSpacing(10);
        auto *icon = new AppIconView(u"notifications_off_rounded"_s, 22);
        row->addWidget(icon, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(4);
        texts->addWidget(_title);
        auto *body = new AppText(text, TypeRole::bodySmall);
        body->setMuted(true);
        texts->addWidget(body);
        // The action is optional, and action() stays null without it. Adding it to the layout
        // makes it a child of this note, so it is destroyed with the note.
        if (action)
            texts->addWidget(action, 0, Qt::AlignLeading);
        row->addLayout(texts, 1);
    }

    AppText *title() const { return _title; }
    AppButton *action() const { return _action; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColorScheme &scheme = schemeOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The half-pixel inset puts the centre of the 1 px outline on pixel centres, which keeps
        // the straight edges sharp and inside the widget.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 11, 11);
        painter.fillPath(path, scheme.surfaceContainerLow.value_or(scheme.surface));
        painter.setPen(QPen(scheme.outlineVariant, 1));
        painter.drawPath(path);
    }

private:
    AppText *_title;
    AppButton *_action;
};

} // namespace

OnboardingCompletePage::OnboardingCompletePage(std::shared_ptr<OnboardingBloc> bloc, QWidget *parent)
    : QWidget(parent), _bloc(std::move(bloc)), _noteHost(new QWidget), _enter(new PrimaryButton(u"ورود به تارنل"_s))
{
    setObjectName(u"onboardingCompletePage"_s);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // This stretch and the one after the button share the spare height, which centres the block
    // vertically.
    column->addStretch(1);
    auto *icon = new AppIconView(u"check_circle_rounded"_s, 68);
    icon->setColor(schemeOf(this).primary);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto *title = new AppText(u"همه‌چیز آماده است"_s, TypeRole::headlineSmall);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto *lead =
        new AppText(u"از امروز، برنامه را با ظرفیت واقعی خودت پیش می‌بری."_s,
                    TypeRole::bodyLarge);
    lead->setAlignment(Qt::AlignCenter);
    column->addWidget(lead);
    // The note comes and goes inside this host, which keeps its place between the lead text and
    // the button. refresh() adds to this layout, so it must exist before the first call.
    auto *noteLayout = new QVBoxLayout(_noteHost);
    noteLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_noteHost);
    column->addSpacing(8);
    _enter->setObjectName(u"onboardingEnter"_s);
    column->addWidget(_enter);
    column->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(onboardingPageFrame(new OnboardingProgressHeader(OnboardingStep::completed, _bloc), content, 640,
                                          u"onboarding:complete"_s));

    // The button is disabled while the bloc is saving, so the enabled check keeps a second
    // completion request from being added meanwhile.
    _enter->setAction([this] {
        if (_bloc && !_bloc->isClosed() && _enter->isEnabled())
            _bloc->add(OnboardingCompletionRequested{});
    });
    if (_bloc)
        connect(_bloc.get(), &StateMachineBase::changed, this, &OnboardingCompletePage::refresh);
    refresh();
}

QWidget *OnboardingCompletePage::permissionNote() const
{
    return _note;
}

AppButton *OnboardingCompletePage::settingsButton() const
{
    // The cast is valid because refresh() stores nothing but NotificationPermissionNote in _note.
    return _note ? static_cast<NotificationPermissionNote *>(_note)->action() : nullptr;
}

QString OnboardingCompletePage::noteTitle() const
{
    return _note ? static_cast<NotificationPermissionNote *>(_note)->title()->text() : QString();
}

void OnboardingCompletePage::refresh()
{
    using State = OnboardingNotificationPermissionState;
    const bool saving = _bloc && _bloc->state().status == OnboardingViewStatus::saving;
    _enter->setLoading(saving);
    _enter->setEnabled(!saving);

    // Without a bloc the state counts as unknown, for which no note is built.
    const State state = _bloc ? _bloc->state().notificationPermissionState : State::unknown;
    // Bloc changes that leave the permission state alone stop here, so the note and its button are
    // not recreated on each of them.
    if (int(state) == _shownNote)
        return;
    _shownNote = int(state);
    // Deleting the widget also takes it out of the host's layout and destroys its button. _note is
    // cleared at once because the accessors test it, and because the new state may bring no note.
    delete _note;
    _note = nullptr;
    if (state == State::unavailable) {
        _note = new NotificationPermissionNote(
            u"اعلان‌ها فعلاً در دسترس نیستند"_s,
            u"این موضوع مانع استفاده از تارنل نیست و بعداً می‌تونی دوباره از تنظیمات بررسیش کنی."_s,
            nullptr);
    } else if (state == State::denied || state == State::requiresSettings) {
        // Both states share the same texts; only requiresSettings gets the button, so
        // settingsButton() stays null for denied.
        AppButton *open = nullptr;
        if (state == State::requiresSettings) {
            open = new AppTextButton(u"باز کردن تنظیمات"_s, [this] {
                if (_bloc && !_bloc->isClosed())
                    _bloc->add(OnboardingNotificationSettingsRequested{});
            });
            open->setObjectName(u"onboardingOpenSettings"_s);
            open->setIconName(u"settings_rounded"_s);
            open->setFullWidth(false);
        }
        _note = new NotificationPermissionNote(
            u"اعلان‌ها فعلاً خاموش موندن"_s,
            u"مجوز اعلان از طرف سیستم فعال نشد. هر وقت خواستی می‌تونی بعداً روشنش کنی."_s,
            open);
    }
    // The layout reparents the note to _noteHost, which owns it from then on.
    if (_note)
        _noteHost->layout()->addWidget(_note);
}

} // namespace vevuvi
