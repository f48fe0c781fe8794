// Without X11 the records come from our own windows' events: each event
// once, at the window it arrives at.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <vector>

#include "platform/input/RawInput.h"
#include "platform/input/qt/RawInputBackend.h"

namespace {

struct Collector : input::RawInputTarget {
    std::vector<input::RawInputRecord> got;
    void HandleRawInput(const input::RawInputRecord& r) override { got.push_back(r); }
};

TEST(InWindowInput, WindowEventsBecomeRecords) {
    // The tests run offscreen, where there is no X11 display to listen to.
    ASSERT_EQ(input::StartRawInput(), input::RawInputSource::InWindow);
    Collector target;
    input::RegisterRawInput(&target);
    QWidget widget;
    widget.show();
    QWindow* window = widget.windowHandle();
    ASSERT_TRUE(window);

    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, 119 /* X keycode */, 0, 0);
    QCoreApplication::sendEvent(window, &press);
    QKeyEvent keypadDot(QEvent::KeyPress, Qt::Key_Period, Qt::KeypadModifier, 91, 0, 0x10 /* Num Lock */);
    QCoreApplication::sendEvent(window, &keypadDot);
    // An event that reaches a widget (or is passed on to its parents) is not counted again.
    QKeyEvent atWidget(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, 38, 0, 0);
    QCoreApplication::sendEvent(&widget, &atWidget);
    QMouseEvent back(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::BackButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(window, &back);
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window, &wheel);

    ASSERT_EQ(target.got.size(), 4u);
    EXPECT_EQ(target.got[0].Keyboard.MakeCode, 0x53);
    EXPECT_EQ(target.got[0].Keyboard.Flags, input::kKeyE0);
    EXPECT_EQ(target.got[0].Keyboard.VKey, 46);
    EXPECT_EQ(target.got[1].Keyboard.Flags, 0);
    EXPECT_EQ(target.got[1].Keyboard.VKey, 110);
    EXPECT_EQ(target.got[2].Mouse.Buttons, 0x80u);
    EXPECT_EQ(target.got[3].Mouse.Buttons, 0xFF880400u);
    input::RegisterRawInput(nullptr);
    input::StopRawInput();
}

}  // namespace
