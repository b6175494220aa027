/*
 * Draws the progress row for one fixed step and, below it, the bloc's failure message. The
 * segments are set at construction and do not change; only the failure label follows the bloc,
 * through refresh().
 */
#include "features/onboarding/ui/widgets/onboarding_progress_header.h"

#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "features/onboarding/presentation/onboarding_bloc.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// One rounded segment of the progress row.
class ProgressSegment final : public QWidget {
public:
    explicit ProgressSegment(bool active, QWidget *parent = nullptr) : QWidget(parent), _active(active)
    {
        setFixedHeight(4);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColorScheme &scheme = schemeOf(this);
        const QColor inactive = scheme.surfaceContainerHighest.value_or(scheme.outlineVariant);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // A radius of 2 on the fixed height of 4 makes the ends full half circles.
        path.addRoundedRect(QRectF(rect()), 2, 2);
        painter.fillPath(path, _active ? scheme.primary : inactive);
    }

private:
    bool _active;
};

} // namespace

OnboardingProgressHeader::OnboardingProgressHeader(OnboardingStep step, std::shared_ptr<OnboardingBloc> bloc,
                                                   QWidget *parent)
    : QWidget(parent), _step(step), _bloc(std::move(bloc)), _failure(new AppText(QString(), TypeRole::labelMedium))
{
    setObjectName(u"onboardingProgressHeader"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    for (int i = 0; i < segmentCount; ++i)
        row->addWidget(new ProgressSegment(isSegmentActive(i)));
    column->addLayout(row);
    _failure->setObjectName(u"onboardingFailure"_s);
    _failure->setWordWrap(true);
    column->addWidget(_failure);
    // The step's numeric value is taken as zero-based, here and in isSegmentActive(), so the
    // enumerators must run from 0 in page order. A step of value 2 lights segments 0 to 2 and is
    // announced as 3 of 4, in Persian digits.
    setAccessibleName(u"مرحله "_s + StringX::toPersianDigits(QString::number(int(step) + 1)) + u" از "_s
                      + StringX::toPersianDigits(QString::number(segmentCount)));
    if (_bloc)
        connect(_bloc.get(), &StateMachineBase::changed, this, &OnboardingProgressHeader::refresh);
    refresh();
}

bool OnboardingProgressHeader::isSegmentActive(int index) const
{
    return index <= int(_step);
}

QString OnboardingProgressHeader::failureText() const
{
    // isVisibleTo() ignores whether the header itself is on screen, so the text is reported even
    // before the window is shown, when isVisible() would still be false.
    return _failure->isVisibleTo(this) ? _failure->text() : QString();
}

void OnboardingProgressHeader::refresh()
{
    // The failure is tested along with the status because its message is read through it on the
    // next line.
    const bool failed = _bloc && _bloc->state().status == OnboardingViewStatus::failure && _bloc->state().failure;
    _failure->setText(failed ? _bloc->state().failure->message() : QString());
    _failure->setColor(schemeOf(this).error);
    // A hidden label takes no room in the layout, so the header shrinks to the segment row when
    // nothing has failed.
    _failure->setVisible(failed);
}

} // namespace vevuvi
