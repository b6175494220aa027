#include "support/animation_time.h"

#include <gtest/gtest.h>

#ifdef VEVUVI_TEST_WIDGETS
#include <QApplication>
#else
#include <QCoreApplication>
#endif
#include <QLocale>
#include <QThreadPool>

#include <cstdlib>

int main(int argc, char **argv)
{
    // Tests never need a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
#ifdef VEVUVI_TEST_WIDGETS
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
#else
    QCoreApplication app(argc, argv);
#endif
    QLocale::setDefault(QLocale(QLocale::Persian, QLocale::Iran));
    // Pool threads end as soon as their work is done, so what a library keeps per thread
    // (OpenSSL's state, say) is freed before the leak check at exit.
    QThreadPool::globalInstance()->setExpiryTimeout(0);
    // Animations move only when a test moves them, never with the wall clock.
    vevuvi::testing::installTestAnimationDriver();
    const int result = RUN_ALL_TESTS();
    vevuvi::testing::removeTestAnimationDriver();
    QThreadPool::globalInstance()->waitForDone();
    return result;
}
