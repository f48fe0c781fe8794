// The conversion of evdev key codes and X buttons into raw-input records,
// and the one-target registration.
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/KeyCodes.h"
#include "platform/input/RawInput.h"

namespace {

using input::RawInputRecord;

struct KeyStep {
    int evdev;
    bool pressed;
    bool numLock;
    uint16_t make;
    uint16_t flags;
    uint16_t vkey;
    uint32_t message;
};

void RunSteps(const std::vector<KeyStep>& steps) {
    input::KeyboardTranslator t;
    for (size_t i = 0; i < steps.size(); ++i) {
        const KeyStep& s = steps[i];
        SCOPED_TRACE("step " + std::to_string(i) + ", evdev " + std::to_string(s.evdev));
        auto r = t.Translate(s.evdev, s.pressed, s.numLock);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->Type, input::kTypeKeyboard);
        EXPECT_EQ(r->Keyboard.MakeCode, s.make);
        EXPECT_EQ(r->Keyboard.Flags, s.flags);
        EXPECT_EQ(r->Keyboard.VKey, s.vkey);
        EXPECT_EQ(r->Keyboard.Message, s.message);
    }
}

TEST(KeyCodes, SingleKeysGiveMakeCodeFlagsAndVirtualKey) {
    RunSteps({
        {30, true, false, 0x1E, 0, 65, 256},     // A
        {30, false, false, 0x1E, 1, 65, 257},
        {97, true, false, 0x1D, 2, 17, 256},     // right Ctrl: E0 1D
        {97, false, false, 0x1D, 3, 17, 257},
        {119, true, false, 0x1D, 4, 19, 256},    // Pause: E1 1D
        {119, false, false, 0x1D, 5, 19, 257},
        {111, true, false, 0x53, 2, 46, 256},    // Delete: E0 53
        {83, true, true, 0x53, 0, 110, 256},     // keypad period, Num Lock on
        {83, true, false, 0x53, 0, 46, 256},     // keypad period, Num Lock off
        {79, true, true, 0x4F, 0, 97, 256},      // keypad 1
        {79, true, false, 0x4F, 0, 35, 256},     // ... as End
        {96, true, true, 0x1C, 2, 13, 256},      // keypad Enter
        {69, true, false, 0x45, 0, 144, 256},    // Num Lock itself: plain 45
        {42, true, false, 0x2A, 0, 16, 256},     // left Shift
        {54, true, false, 0x36, 0, 16, 256},     // right Shift
        {125, true, false, 0x5B, 2, 91, 256},    // left Windows
        {43, true, false, 0x2B, 0, 220, 256},    // backslash
        {99, true, false, 0x37, 2, 44, 256},     // Print Screen
        {88, true, false, 0x58, 0, 123, 256},    // F12
        {115, true, false, 0x30, 2, 175, 256},   // Volume Up: E0 30
        {183, true, false, 0x64, 0, 124, 256},   // F13
    });
}

TEST(KeyCodes, AltGivesSystemMessagesUnlessCtrlIsDown) {
    RunSteps({
        {56, true, false, 0x38, 0, 18, 260},   // left Alt down
        {30, true, false, 0x1E, 0, 65, 260},   // A with Alt
        {30, false, false, 0x1E, 1, 65, 261},
        {29, true, false, 0x1D, 0, 17, 256},   // Ctrl joins: plain messages
        {30, true, false, 0x1E, 0, 65, 256},
        {30, false, false, 0x1E, 1, 65, 257},
        {29, false, false, 0x1D, 1, 17, 257},  // Ctrl up while Ctrl counts as down
        {56, false, false, 0x38, 1, 18, 257},  // Alt up after other keys: a plain release
        {30, true, false, 0x1E, 0, 65, 256},   // nothing held any more
        {56, true, false, 0x38, 0, 18, 260},   // Alt tapped alone
        {56, false, false, 0x38, 1, 18, 261},
        {68, true, false, 0x44, 0, 121, 260},  // F10 alone is a system key
        {68, false, false, 0x44, 1, 121, 261},
        {100, true, false, 0x38, 2, 18, 260},  // right Alt: E0 38
        {100, false, false, 0x38, 3, 18, 261},
        {97, true, false, 0x1D, 2, 17, 256},
        {119, true, false, 0x46, 2, 3, 256},   // Ctrl+Pause is Break: E0 46
        {119, false, false, 0x46, 3, 3, 257},
    });
}

TEST(KeyCodes, CodesWithoutSetOneKeyGiveNothing) {
    input::KeyboardTranslator t;
    for (int code : {0, -1, 84, 95, 240, 255, 256, 700}) EXPECT_FALSE(t.Translate(code, true, false)) << code;
    EXPECT_EQ(input::EvdevFromXKeycode(38), 30);  // X keycode of A
}

struct ButtonCase {
    int button;
    bool pressed;
    uint32_t word;
};

TEST(KeyCodes, XButtonsGiveTheButtonWord) {
    const ButtonCase cases[] = {
        {1, true, 0x1},    {1, false, 0x2},   {3, true, 0x4},    {3, false, 0x8},
        {2, true, 0x10},   {2, false, 0x20},  {8, true, 0x40},   {8, false, 0x80},
        {9, true, 0x100},  {9, false, 0x200}, {4, true, 0x00780400u}, {5, true, 0xFF880400u},
        {6, true, 0xFF880800u}, {7, true, 0x00780800u},
    };
    for (const ButtonCase& c : cases) {
        auto r = input::MouseRecordOfXButton(c.button, c.pressed);
        ASSERT_TRUE(r) << c.button;
        EXPECT_EQ(r->Type, input::kTypeMouse);
        EXPECT_EQ(r->Mouse.Buttons, c.word) << c.button << (c.pressed ? " press" : " release");
    }
    for (int b : {4, 5, 6, 7}) EXPECT_FALSE(input::MouseRecordOfXButton(b, false)) << b;
    EXPECT_FALSE(input::MouseRecordOfXButton(10, true));
    EXPECT_EQ(input::MouseRecordOfXButton(5, true)->Mouse.ButtonData(), -120);
}

struct Collector : input::RawInputTarget {
    std::vector<RawInputRecord> got;
    void HandleRawInput(const RawInputRecord& r) override { got.push_back(r); }
};

TEST(RawInputRegistration, LastRegisteredTargetTakesEverythingUntilDestroyed) {
    Collector first;
    input::RegisterRawInput(&first);
    input::DeliverRawInput(RawInputRecord::MouseReport(input::kButton4Up));
    {
        Collector second;
        input::RegisterRawInput(&second);
        input::DeliverRawInput(RawInputRecord::Key(0x1E, 0, 65, 256));
        EXPECT_EQ(second.got.size(), 1u);
    }
    // The registration does not fall back to the earlier target.
    EXPECT_EQ(input::RegisteredRawInputTarget(), nullptr);
    input::DeliverRawInput(RawInputRecord::MouseReport(input::kButton4Up));
    EXPECT_EQ(first.got.size(), 1u);
    input::RegisterRawInput(nullptr);
}

}  // namespace
