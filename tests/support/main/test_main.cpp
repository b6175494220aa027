#include <gtest/gtest.h>

#ifdef VEVUVI_TEST_WIDGETS
#include <QApplication>
#else
#include <QCoreApplication>
#endif
#include <QLocale>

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
    return RUN_ALL_TESTS();
}
