/*
 * Greets the user and asks for a name, which the start button submits to the bloc. The field is
 * filled once from the stored profile, and later bloc changes do not touch its text. Typing and
 * bloc changes both lead to refresh(), which decides whether the button can be pressed.
 */
#include "features/onboarding/ui/pages/welcome_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "features/onboarding/presentation/onboarding_bloc.h"
#include "features/onboarding/ui/pages/onboarding_page_frame.h"
#include "features/onboarding/ui/widgets/onboarding_progress_header.h"

#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

WelcomePage::WelcomePage(std::shared_ptr<OnboardingBloc> bloc, QWidget *parent)
    : QWidget(parent), _bloc(std::move(bloc)), _name(new AppTextField), _start(new PrimaryButton(u"شروع"_s))
{
    setObjectName(u"welcomePage"_s);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addStretch(1);
    auto *icon = new AppIconView(u"spa_rounded"_s, 64);
    icon->setColor(schemeOf(this).primary);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto *title = new AppText(u"به تارنل خوش آمدی"_s, TypeRole::headlineSmall);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto *lead = new AppText(
        u"یک برنامه‌ریز منعطف که با انرژی واقعی تو هماهنگ می‌شود."_s,
        TypeRole::bodyLarge);
    lead->setAlignment(Qt::AlignCenter);
    column->addWidget(lead);
    column->addSpacing(12);
    _name->setObjectName(u"onboardingName"_s);
    _name->setLabel(u"نامی که صدایت کنیم"_s);
    column->addWidget(_name);
    _start->setObjectName(u"onboardingStart"_s);
    column->addWidget(_start);
    column->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(onboardingPageFrame(new OnboardingProgressHeader(OnboardingStep::welcome, _bloc), content, 640,
                                          u"onboarding:welcome"_s));

    // The stored name, once.
    if (_bloc && _bloc->state().profile) {
        // A stored name made only of spaces counts as none and leaves the field empty.
        const QString stored = _bloc->state().profile->displayName.trimmed();
        if (!stored.isEmpty()) {
            _name->setText(stored);
            // Puts the cursor after the stored name, so typing continues it.
            _name->lineEdit()->setCursorPosition(int(stored.size()));
        }
    }
    // Connected after the field is filled, so the stored name does not trigger refresh() here; the
    // call at the end of the constructor accounts for it.
    connect(_name->lineEdit(), &QLineEdit::textChanged, this, &WelcomePage::refresh);
    _start->setAction([this] {
        if (_bloc && !_bloc->isClosed() && _start->isEnabled())
            _bloc->add(OnboardingWelcomeSubmitted{_name->text()});
    });
    if (_bloc)
        connect(_bloc.get(), &StateMachineBase::changed, this, &WelcomePage::refresh);
    refresh();
}

void WelcomePage::refresh()
{
    const bool saving = _bloc && _bloc->state().status == OnboardingViewStatus::saving;
    _start->setLoading(saving);
    // Trimming serves only the blank check: three spaces keep the button disabled, while " ab "
    // enables it and is submitted with its spaces, since the action sends the field's text as it
    // is.
    _start->setEnabled(!saving && !_name->text().trimmed().isEmpty());
}

} // namespace vevuvi
