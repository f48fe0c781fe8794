// The connected flash keyboard's model: one instance while anything holds
// it, a fresh one afterwards, and the shown settings against the written
// ones.
#include <gtest/gtest.h>

#include "keyboard/core/FlashKeyboardModel.h"

TEST(FlashKeyboardModel, IsSharedWhileHeldAndFreshAfterwards) {
    auto keys = kb::ConnectedFlashKeyboard();
    auto settings = kb::ConnectedFlashKeyboard();
    EXPECT_EQ(keys, settings);
    keys->Locked = true;
    keys->ActiveProfile = 3;
    keys->SetKey(7, 12, 1);
    keys.reset();
    settings.reset();
    const auto next = kb::ConnectedFlashKeyboard();
    EXPECT_FALSE(next->Locked);
    EXPECT_EQ(next->ActiveProfile, 0);
    EXPECT_EQ(next->KeyMacro[7], 255);
    EXPECT_EQ(next->KeyCode[7], kb::UnassignedKeyCode);
}

TEST(FlashKeyboardModel, KeysRememberTheirMacro) {
    kb::FlashKeyboardModel model;
    model.SetKey(4, 9, 1);
    EXPECT_EQ(model.KeyMacro[4], 9);
    model.SetKey(4, 12, 0);
    EXPECT_EQ(model.KeyMacro[4], 255);
    EXPECT_EQ(model.KeyKind[4], 0);
    EXPECT_EQ(model.KeyCode[4], 12);
}

TEST(FlashKeyboardModel, ShownSettingsGoBackToTheWrittenOnes) {
    kb::FlashKeyboardModel model;
    model.Stored.Locked = true;
    model.AllProfileLed = false;
    model.ProfileEnabled[1] = false;
    const kb::KeyboardConfigBlock shown = model.Shown();
    EXPECT_FALSE(shown.AllProfileLed);
    EXPECT_FALSE(shown.ProfileEnabled[1]);
    EXPECT_TRUE(shown.Locked);  // the lock is the keyboard's, never written from here
    model.TakeStored();
    EXPECT_TRUE(model.AllProfileLed);
    EXPECT_TRUE(model.ProfileEnabled[1]);
    model.Written(shown);
    model.TakeStored();
    EXPECT_FALSE(model.AllProfileLed);
    EXPECT_FALSE(model.ProfileEnabled[1]);
}
