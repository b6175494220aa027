// The view that builds its child again on a machine's change, or hands the held child the
// change when it takes it itself.
#include "core/shell_contracts/router_pages.h"

#include "core/shared/state_machine.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

class Counter final : public Cubit<int> {
public:
    Counter() : Cubit<int>(0) {}
    void bump() { emitState(state() + 1); }
};

TEST(RebuildingViewTest, RebuildsOnAChange_UnlessTheHeldChildTakesIt)
{
    auto counter = std::make_shared<Counter>();
    int builds = 0;
    bool takes = true;
    QStringList updates;
    RebuildingView view(
        {counter},
        [&] {
            ++builds;
            return new QLabel(QString::number(counter->state()));
        },
        [&](QWidget *child) {
            if (!takes)
                return false;
            auto *label = qobject_cast<QLabel *>(child);
            label->setText(QString::number(counter->state()));
            updates << label->text();
            return true;
        });
    QWidget *first = view.child();
    EXPECT_EQ(builds, 1);

    counter->bump();
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(view.child(), first);
    EXPECT_EQ(updates, QStringList{u"1"_s});

    takes = false;
    counter->bump();
    EXPECT_EQ(builds, 2);
    EXPECT_NE(view.child(), first);
    EXPECT_EQ(qobject_cast<QLabel *>(view.child())->text(), u"2"_s);

    // Without an update function every change builds again.
    int plainBuilds = 0;
    RebuildingView plain({counter}, [&] {
        ++plainBuilds;
        return new QLabel;
    });
    counter->bump();
    EXPECT_EQ(plainBuilds, 2);
}

} // namespace
} // namespace vevuvi
