/*
 * Checks how a keyed list widget turns one list of entries into the next: which removals and
 * insertions it reports, what its column shows while they animate, and which views it keeps. The
 * fixture builds a list, records its signals and places it, so a test calls setItems and compares
 * the recorded operations, the column and the live entries. The table of cases runs once animated
 * and once under reduced motion, and both runs must report the same operations. The remaining
 * tests cover changed content, lists not yet placed, resets and the easing of a single slot.
 */
#include "core/design_system/motion/app_motion_entity_list.h"
#include "core/design_system/motion/app_motion_entity_slot.h"

#include "motion_fixture.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace vevuvi {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using testing::MotionTest;

// The key identifies an entry, while the defaulted equality also compares the text, so two entries
// can share a key and still count as different.
struct Entry {
    QString key;
    QString text;
    friend bool operator==(const Entry &, const Entry &) = default;
};

// Makes one entry per character: "ABC" gives the keys A, B and C, and an empty string gives an
// empty list. The text depends only on the key, so two calls with the same letter give equal
// entries.
QList<Entry> entries(const QString &keys)
{
    QList<Entry> out;
    for (QChar k : keys)
        out.append({QString(k), u"متن "_s + k});
    return out;
}

using List = AppMotionEntityList<Entry, QString>;

// Both lists are spelled one letter per key, as entries() reads them. The name becomes the suffix
// of the test's name, so it may hold only letters, digits and underscores.
struct Case {
    const char *name;
    QString before;
    QString after;
    // "-i" removed at live index i, "+i" inserted at live index i, in call order.
    QStringList operations;
    // The column while animations run: key, with "<" for leaving and ">" for entering.
    QStringList column;
};

class AppMotionEntityListTest : public MotionTest, public ::testing::WithParamInterface<Case> {
protected:
    // The signals are connected after construction, so the starting entries never show up in
    // operations. The build counter does include them, so a test that counts builds has to read it
    // after this call.
    List *list(const QString &keys)
    {
        auto *l = new List(
            entries(keys), [](const Entry &e) { return e.key; },
            [this](const Entry &e, int) {
                ++built;
                auto *label = new QLabel(e.text);
                // The object name carries the key, which is how column() and live() read it back
                // from a bare widget.
                label->setObjectName(e.key);
                // A fixed height makes slot heights computable: a slot shown to a fraction v is
                // expected to be 30 * v high.
                label->setFixedHeight(30);
                return label;
            });
        QObject::connect(l, &AppMotionEntityListView::entryInserted, l, [this](int i, bool animated) {
            operations.append(u"+%1"_s.arg(i));
            animatedFlags.append(animated);
        });
        QObject::connect(l, &AppMotionEntityListView::entryRemoved, l, [this](int i, bool animated) {
            operations.append(u"-%1"_s.arg(i));
            animatedFlags.append(animated);
        });
        return place(l);
    }

    // Reads every slot, leaving ones included. A key that moves can therefore appear twice, as
    // "C>" and "C<" do in MoveLastToTop.
    static QStringList column(const List *l)
    {
        QStringList out;
        for (AppMotionEntitySlot *slot : l->entrySlots()) {
            QString key = slot->content()->objectName();
            if (slot->isLeaving())
                key += u'<';
            else if (slot->isEntering())
                key += u'>';
            out.append(key);
        }
        return out;
    }

    // Reads through entryCount() and entryAt(), whose indices skip leaving entries. In
    // RemoveMiddle this gives A and C while column() still gives A, "B<" and C.
    static QStringList live(const List *l)
    {
        QStringList out;
        for (int i = 0; i < l->entryCount(); ++i)
            out.append(l->entryAt(i)->objectName());
        return out;
    }

    QStringList operations;
    QList<bool> animatedFlags;
    int built = 0;
};

TEST_P(AppMotionEntityListTest, AnimatesExactlyWhatChanged)
{
    const Case &c = GetParam();
    List *l = list(c.before);
    l->setItems(entries(c.after));
    EXPECT_EQ(operations, c.operations);
    EXPECT_EQ(column(l), c.column);
    // True for an empty list too, so the Unchanged case passes here without a single signal.
    EXPECT_TRUE(std::all_of(animatedFlags.begin(), animatedFlags.end(), [](bool a) { return a; }));
    // No animation has moved yet, so the live entries must already be the new list while the old
    // ones are still on screen.
    EXPECT_EQ(live(l).join(QString()), c.after);

    // When the animations end, the column is the new list.
    for (AppMotionEntitySlot *slot : l->entrySlots())
        at(slot->driver(), 260);
    // A slot still entering or leaving would add its ">" or "<" to the joined string, so equality
    // also proves that no slot is left in transition.
    EXPECT_EQ(column(l).join(QString()), c.after);
}

TEST_P(AppMotionEntityListTest, ReducedMotion_SameOperationsAppliedAtOnce)
{
    const Case &c = GetParam();
    AppMotionPolicy::setPlatformReduceMotion(true);
    List *l = list(c.before);
    l->setItems(entries(c.after));
    EXPECT_EQ(operations, c.operations);
    EXPECT_TRUE(std::none_of(animatedFlags.begin(), animatedFlags.end(), [](bool a) { return a; }));
    EXPECT_EQ(column(l).join(QString()), c.after) << "nothing entering or leaving";
}

// The indices count live entries after the operations before them. MoveLastToTop removes C at 2,
// leaving A and B, then inserts it at 0. InsertPastLeaving removes B at 1, so the live list is A
// and C, and then inserts X at 1; in the column X lands behind the leaving B.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppMotionEntityListTest,
    ::testing::Values(
        Case{"RemoveMiddle", u"ABC"_s, u"AC"_s, {u"-1"_s}, {u"A"_s, u"B<"_s, u"C"_s}},
        Case{"MoveLastToTop", u"ABC"_s, u"CAB"_s, {u"-2"_s, u"+0"_s}, {u"C>"_s, u"A"_s, u"B"_s, u"C<"_s}},
        Case{"Append", u"A"_s, u"AB"_s, {u"+1"_s}, {u"A"_s, u"B>"_s}},
        Case{"ClearRemovesFromTheEnd", u"AB"_s, QString(), {u"-1"_s, u"-0"_s}, {u"A<"_s, u"B<"_s}},
        Case{"Unchanged", u"ABC"_s, u"ABC"_s, {}, {u"A"_s, u"B"_s, u"C"_s}},
        Case{"InsertPastLeaving", u"ABC"_s, u"AXC"_s, {u"-1"_s, u"+1"_s}, {u"A"_s, u"B<"_s, u"X>"_s, u"C"_s}}),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

// Borrows list(), column() and live() from the table-driven fixture but runs without a parameter,
// so GetParam() must not be called in these tests.
class AppMotionEntityListUpdateTest : public AppMotionEntityListTest {};

TEST_F(AppMotionEntityListUpdateTest, ChangedContentSameKey_RedrawnInPlace)
{
    List *l = list(u"AB"_s);
    // Read after list(), which has already built A and B, so the difference counts only what
    // setItems builds.
    const int before = built;
    QList<Entry> next = entries(u"AB"_s);
    next[1].text = u"ویرایش شده"_s;
    l->setItems(next);
    EXPECT_TRUE(operations.isEmpty());
    EXPECT_EQ(built, before + 1) << "only the changed entry is built again";
    EXPECT_EQ(static_cast<QLabel *>(l->entryAt(1))->text(), u"ویرایش شده"_s);
    EXPECT_EQ(column(l), (QStringList{u"A"_s, u"B"_s}));
}

TEST_F(AppMotionEntityListUpdateTest, BeforeFirstAppearance_ShownAtOnce)
{
    // Built by hand because list() places the list at once, and this test needs setItems to come
    // before that.
    auto *l = new List(
        entries(u"AB"_s), [](const Entry &e) { return e.key; },
        [](const Entry &e, int) {
            auto *label = new QLabel(e.text);
            label->setObjectName(e.key);
            return label;
        });
    QObject::connect(l, &AppMotionEntityListView::entryRemoved, l,
                     [this](int i) { operations.append(u"-%1"_s.arg(i)); });
    l->setItems(entries(u"BCA"_s));
    EXPECT_TRUE(operations.isEmpty());
    EXPECT_EQ(live(l).join(QString()), u"BCA"_s);
    place(l);
    EXPECT_EQ(column(l).join(QString()), u"BCA"_s);
    delete l;
}

TEST_F(AppMotionEntityListUpdateTest, BeforeFirstAppearance_EntriesThatStayKeepTheirViews)
{
    int builds = 0;
    auto *l = new List(
        entries(u"AB"_s), [](const Entry &e) { return e.key; },
        [&builds](const Entry &e, int) {
            ++builds;
            auto *label = new QLabel(e.text);
            label->setObjectName(e.key);
            return label;
        });
    QWidget *a = l->entryAt(0);
    // The first round adds C, and the other four pass an equal list and must build nothing, which
    // gives 2 + 1 = 3 builds.
    for (int round = 0; round < 5; ++round)
        l->setItems(entries(u"ABC"_s));
    EXPECT_EQ(l->entryAt(0), a);
    EXPECT_EQ(live(l).join(QString()), u"ABC"_s);
    EXPECT_EQ(builds, 3) << "A and B built once, C once";
    // This list was never placed, so no parent owns it and the test has to delete it.
    delete l;
}

TEST_F(AppMotionEntityListUpdateTest, Reset_TheNewListAtOnceWithNewViewsAndNoMotion)
{
    List *l = list(u"ABC"_s);
    QWidget *a = l->entryAt(0);
    const int before = built;
    l->resetItems(entries(u"XAY"_s));
    EXPECT_TRUE(operations.isEmpty()) << "nothing enters or leaves";
    EXPECT_EQ(live(l).join(QString()), u"XAY"_s);
    EXPECT_EQ(column(l).join(QString()), u"XAY"_s);
    EXPECT_NE(l->entryAt(1), a) << "every view is made anew";
    EXPECT_EQ(built, before + 3);
    // Reconciling goes on from the reset list.
    l->setItems(entries(u"XY"_s));
    // From X, A, Y to X, Y only A goes, at index 1. Comparing with the list before the reset would
    // report other operations.
    EXPECT_EQ(operations, QStringList{u"-1"_s});
}

TEST_F(AppMotionEntityListUpdateTest, Transition_EasesHeightOpacityAndSlide)
{
    List *l = list(u"A"_s);
    l->setItems(entries(u"AB"_s));
    AppMotionEntitySlot *entering = l->entrySlots().at(1);
    at(entering->driver(), 130);
    // 130 ms of 260 ms is half the time, and the standard curve turns that 0.5 into the fraction
    // shown.
    const double v = AppMotionCurves::standard().valueForProgress(0.5);
    EXPECT_NEAR(entering->shown(), v, 1e-6);
    EXPECT_EQ(entering->sizeHint().height(), qRound(30 * v));

    // B is removed halfway through its entrance, so the expected fraction below is worked out from
    // the driver's own value and not from an assumed starting point.
    l->setItems(entries(u"A"_s));
    AppMotionEntitySlot *leaving = l->entrySlots().at(1);
    ASSERT_TRUE(leaving->isLeaving());
    const double t = leaving->driver()->value();
    EXPECT_NEAR(leaving->shown(), AppMotionCurves::emphasizedAccelerate().valueForProgress(t), 1e-6);
    EXPECT_TRUE(leaving->testAttribute(Qt::WA_TransparentForMouseEvents)) << "a leaving entry takes no taps";
}

} // namespace
} // namespace vevuvi
