/*
 * Edits the energy profile as a chronotype and three scores for morning, afternoon and night. The
 * controls write into the page's fields, a profile from the bloc fills those fields, and saving
 * turns them into time blocks and a baseline. The bloc is shared with other screens, so the page
 * remembers whether it asked for a save itself, and closes or reports a failure just in that case.
 */
#include "features/energy_map/ui/pages/energy_setup_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/typography/app_text.h"
#include "features/energy_map/domain/entities/energy_profile.h"
#include "features/energy_map/presentation/energy_bloc.h"
#include "features/energy_map/ui/widgets/energy_slider.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi::energy_map {
namespace {

QString chronotypeWord(Chronotype c)
{
    switch (c) {
    case Chronotype::earlyBird:
        return u"صبح‌محور"_s;
    case Chronotype::balanced:
        return u"متعادل"_s;
    case Chronotype::nightOwl:
        return u"شب‌محور"_s;
    }
    return {};
}

} // namespace

// The mean of the three scores, rounded to the nearest whole number. Dividing by 3.0 matters: 7, 6
// and 7 give 6.67 and so 7, where integer division would give 6.
int EnergySetupPage::baselineOf(int morning, int afternoon, int night)
{
    return int(std::lround((morning + afternoon + night) / 3.0));
}

EnergySetupPage::EnergySetupPage(Inputs inputs, std::shared_ptr<EnergyBloc> bloc, QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs)), _bloc(std::move(bloc))
{
    setObjectName(u"energy-setup-page"_s);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 12, 16, 32);
    column->setSpacing(16);
    auto *lead = new AppText(u"الگوی فعلی را تغییر بده؛ این مقادیر برای پیشنهاد زمان مناسب کارها و نمایش نقشهٔ انرژی "
                             u"استفاده می‌شوند."_s,
                             TypeRole::bodyMedium);
    lead->setMuted(true);
    column->addWidget(lead);
    // The page's field holds the choice; the callback stores it and then sets it on the dropdown,
    // so the two stay equal.
    _chronotypeField = new AppDropdown<Chronotype>({Chronotype::earlyBird, Chronotype::balanced, Chronotype::nightOwl},
                                                   chronotypeWord, _chronotype, [this](const Chronotype &c) {
                                                       _chronotype = c;
                                                       _chronotypeField->setValue(c);
                                                   });
    _chronotypeField->setLabel(u"الگوی زمانی"_s);
    column->addWidget(_chronotypeField);
    // The slider starts from the field and writes each change straight back through the pointer,
    // so save() can read the fields without asking the sliders.
    const auto slider = [](const QString &label, int *field) {
        return new EnergySlider(label, u"کم"_s, u"زیاد"_s, *field, [field](int v) { *field = v; });
    };
    _morningSlider = slider(u"انرژی صبح"_s, &_morning);
    _afternoonSlider = slider(u"انرژی بعدازظهر"_s, &_afternoon);
    _nightSlider = slider(u"انرژی شب"_s, &_night);
    for (EnergySlider *s : {_morningSlider, _afternoonSlider, _nightSlider})
        column->addWidget(s);
    _save = new PrimaryButton(u"ذخیره تغییرات"_s, [this] { save(); });
    _save->setObjectName(u"energy-setup-save"_s);
    column->addWidget(_save);
    column->addStretch(1);

    auto *scroll = makeScrollColumn(body, ScrollColumnBackground::transparent);
    AppScaffoldOptions options;
    options.topBar = new CompactPageAppBar(u"تنظیم نقشهٔ انرژی"_s);
    options.maxContentWidth = 980;
    auto *scaffold = new AppScaffold(scroll, options, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold);

    if (_bloc) {
        // A ready state for this user may bring no further change signal, so its profile is copied
        // right away. Otherwise a load is requested, and onState() fills the form when it arrives.
        const EnergyState &state = _bloc->state();
        if (state.status == EnergyViewStatus::ready && state.userId == _inputs.userId)
            fillFrom(state.profile);
        else
            _bloc->add(EnergyStarted{_inputs.userId});
        connect(_bloc.get(), &StateMachineBase::changed, this, [this] { onState(); });
    }
    refreshButton();
}

EnergySetupPage::~EnergySetupPage() = default;

// Copies a given revision once. If revision 4 is already in the form, another ready state with
// revision 4 leaves the user's unsaved edits alone. Without a profile the form keeps its current
// values.
void EnergySetupPage::fillFrom(const std::optional<EnergyProfile> &profile)
{
    if (!profile || profile->revision() == _copiedRevision)
        return;
    _chronotype = profile->chronotype();
    _chronotypeField->setValue(_chronotype);
    // The start belongs to a block and the end does not: minute 720 falls in a block from 720 to
    // 1080, not in one from 360 to 720. The first match wins, and a gap keeps the current score.
    const auto scoreAt = [&profile](int minute, int current) {
        for (const EnergyTimeBlock &block : profile->timeBlocks()) {
            if (minute >= block.startMinute && minute < block.endMinute)
                return block.energyScore;
        }
        return current;
    };
    // Each sample is the midpoint of a block that save() writes: 540 lies halfway between 360 and
    // 720. Saved scores therefore come back unchanged, while a profile with finer blocks is
    // reduced to these three samples. If the blocks in save() move, these minutes must follow.
    _morning = scoreAt(540, _morning);
    _afternoon = scoreAt(900, _afternoon);
    _night = scoreAt(1260, _night);
    _morningSlider->setValue(_morning);
    _afternoonSlider->setValue(_afternoon);
    _nightSlider->setValue(_night);
    _copiedRevision = profile->revision();
}

void EnergySetupPage::onState()
{
    const EnergyState &state = _bloc->state();
    if (state.status == EnergyViewStatus::ready && state.userId == _inputs.userId)
        fillFrom(state.profile);
    // Without this flag, a ready state caused by another screen would close the page. The saving
    // state in between matches neither branch, so the flag survives until the outcome.
    if (_saveRequested) {
        if (state.status == EnergyViewStatus::failure) {
            // The page stays open with the entered values, and the button works again for another
            // try.
            _saveRequested = false;
            if (state.failure)
                AppFeedbackMessenger::of(this).showSnackBar(
                    {.text = state.failure->message(), .messageNumber = state.messageNumber});
        } else if (state.status == EnergyViewStatus::ready && state.profile) {
            _saveRequested = false;
            if (_inputs.onClose)
                _inputs.onClose();
            else if (AppNavigatorHandle *navigator = AppNavigatorHandle::of(this); navigator && navigator->canPop())
                navigator->pop();
            // The page may already be on its way out after the callback or the pop, so its
            // controls are not touched again.
            return;
        }
    }
    refreshButton();
}

// Saving needs a bloc that has loaded this page's non-blank user; otherwise the button gets an
// empty action. A failure state still counts as usable, which permits a retry.
void EnergySetupPage::refreshButton()
{
    const EnergyState state = _bloc ? _bloc->state() : EnergyState{};
    const bool usable = _bloc && state.status != EnergyViewStatus::loading && state.status != EnergyViewStatus::initial
                        && state.userId == _inputs.userId && !_inputs.userId.trimmed().isEmpty();
    _save->setLoading(state.status == EnergyViewStatus::saving);
    _save->setAction(usable ? std::function<void()>([this] { save(); }) : std::function<void()>());
    _chronotypeField->setEnabled(state.status != EnergyViewStatus::saving);
}

void EnergySetupPage::save()
{
    // Ignores a second press while a save is running.
    if (!_bloc || _bloc->state().status == EnergyViewStatus::saving)
        return;
    // Set before the event is added, so that onState() recognises the states that follow as the
    // answer to this save.
    _saveRequested = true;
    EnergyProfileSaveRequested request;
    request.chronotype = _chronotype;
    request.baselineEnergy = baselineOf(_morning, _afternoon, _night);
    // The blocks join without gap or overlap from 360 to 1440; minutes before 360 belong to none
    // of them.
    request.timeBlocks = {
        {360, 720, _morning, u"صبح"_s}, {720, 1080, _afternoon, u"بعدازظهر"_s}, {1080, 1440, _night, u"شب"_s}};
    _bloc->add(request);
}

} // namespace vevuvi::energy_map
