// Turning the wheel over a page never changes a value: a combo box, a spin box or a slider
// takes it only while it has the focus, and the page scrolls instead.
#include "core/design_system/inputs/app_wheel_guard.h"

#include "core/design_system/inputs/app_dropdown.h"
#include "support/event_pump.h"

#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// One notch down over the middle of `widget`, delivered as the window system delivers it.
void wheelOver(QWidget *widget)
{
    const QPointF local = QRectF(widget->rect()).center();
    QWheelEvent event(local, widget->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Only a spontaneous wheel goes on to the parents and gives the focus by the focus policy.
    // (sendEvent would clear the mark; notify keeps it, as QTest's own key clicks do).
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(widget, &event);
}

struct GuardedCase {
    const char *name;
    std::function<QWidget *()> make;
    std::function<int(QWidget *)> value;
};

class AppWheelGuardTest : public ::testing::TestWithParam<GuardedCase> {
protected:
    void SetUp() override { AppWheelGuard::install(); }
};

TEST_P(AppWheelGuardTest, AnUnfocusedControl_KeepsItsValue_AndThePageScrolls_AFocusedOneTakesTheWheel)
{
    ASSERT_TRUE(AppWheelGuard::isInstalled());
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    auto *other = new QSpinBox; // holds the focus first
    column->addWidget(other);
    column->addSpacing(300);
    QWidget *control = GetParam().make();
    column->addWidget(control);
    column->addSpacing(900);
    scroll->setWidget(content);
    layout->addWidget(scroll);
    window.resize(360, 400);
    window.show();
    QApplication::setActiveWindow(&window);
    other->setFocus();
    testing::pumpTurns(10, 3);
    scroll->verticalScrollBar()->setValue(200);
    testing::pumpTurns(10, 3);

    QWidget *target = control;
    if (auto *dropdown = qobject_cast<AppDropdownBase *>(control))
        target = dropdown->comboBox();
    const int before = GetParam().value(control);
    const int scrolled = scroll->verticalScrollBar()->value();
    wheelOver(target);
    EXPECT_EQ(GetParam().value(control), before) << GetParam().name;
    EXPECT_GT(scroll->verticalScrollBar()->value(), scrolled) << GetParam().name;
    // The wheel gave it no focus.
    EXPECT_FALSE(target->hasFocus()) << GetParam().name;

    target->setFocus();
    testing::pumpTurns(10, 3);
    wheelOver(target);
    EXPECT_NE(GetParam().value(control), before) << GetParam().name;
}

QWidget *combo()
{
    auto *box = new QComboBox;
    box->addItems({u"زن"_s, u"مرد"_s, u"ترجیح می‌دهم نگویم"_s});
    return box;
}

QWidget *dropdown()
{
    return new AppDropdown<QString>(
        {u"female"_s, u"male"_s, u"unspecified"_s}, [](const QString &key) { return key; }, u"female"_s,
        [](const QString &) {});
}

QWidget *spin()
{
    auto *box = new QSpinBox;
    box->setRange(0, 100);
    box->setValue(50);
    return box;
}

QWidget *slider()
{
    auto *s = new QSlider(Qt::Horizontal);
    s->setRange(0, 100);
    s->setValue(50);
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Controls, AppWheelGuardTest,
    ::testing::Values(
        GuardedCase{"combo", combo, [](QWidget *w) { return static_cast<QComboBox *>(w)->currentIndex(); }},
        GuardedCase{"dropdown", dropdown,
                    [](QWidget *w) { return static_cast<AppDropdownBase *>(w)->comboBox()->currentIndex(); }},
        GuardedCase{"spin", spin, [](QWidget *w) { return static_cast<QSpinBox *>(w)->value(); }},
        GuardedCase{"slider", slider, [](QWidget *w) { return static_cast<QSlider *>(w)->value(); }}),
    [](const ::testing::TestParamInfo<GuardedCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace vevuvi
