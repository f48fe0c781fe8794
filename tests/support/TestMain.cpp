// Test entry point: every test runs on a virtual clock, so no test waits for
// real, and Qt (where linked) runs offscreen.
#include <gtest/gtest.h>

#include "platform/Clock.h"

#ifdef KAVRO_TEST_WITH_QT
#include <QApplication>
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    platform::VirtualClock clock;
    platform::ScopedClock scoped(clock);
#ifdef KAVRO_TEST_WITH_QT
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
#endif
    return RUN_ALL_TESTS();
}
