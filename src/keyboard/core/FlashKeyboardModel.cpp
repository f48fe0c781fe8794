/*
 * Keeps the keyboard's state in memory and sends nothing itself. Shown settings live apart from
 * Stored, the baseline that TakeStored returns to and Written replaces.
 */
#include "keyboard/core/FlashKeyboardModel.h"

#include <algorithm>

namespace kb {

FlashKeyboardModel::FlashKeyboardModel() {
    for (int k = 0; k < KeyCount; ++k) {
        // These arrays have no initialisers in the class, so this loop must fill them.
        KeyMacro[k] = 255;
        KeyKind[k] = 0;
        KeyCode[k] = UnassignedKeyCode;
    }
}

void FlashKeyboardModel::SetKey(int key, int code, int kind) {
    if (key < 0 || key >= KeyCount) return;
    KeyKind[key] = static_cast<uint8_t>(kind);
    KeyCode[key] = code;
    // KeyMacro follows the other two: SetKey(4, 7, 1) binds macro 7 to key 4, while SetKey(4, 7,
    // 0) means function 7 and stores 255.
    KeyMacro[key] = kind == 1 ? static_cast<uint8_t>(code) : 255;
}

void FlashKeyboardModel::ForgetMacros() {
    for (KB_Struct_Macro& m : Macros) m = KB_Struct_Macro{};
    for (bool& unread : DirectoryUnread) unread = false;
    for (uint8_t& m : KeyMacro) m = 255;
}

void FlashKeyboardModel::TakeStored() {
    AllProfileLed = Stored.AllProfileLed;
    for (int p = 0; p < ProfileCount; ++p) ProfileEnabled[p] = Stored.ProfileEnabled[static_cast<size_t>(p)];
}

// Leaves Stored alone; the block becomes the baseline only through Written.
void FlashKeyboardModel::TakeRead(const KeyboardConfigBlock& block) {
    Locked = block.Locked;
    AllProfileLed = block.AllProfileLed;
    for (int p = 0; p < ProfileCount; ++p) ProfileEnabled[p] = block.ProfileEnabled[static_cast<size_t>(p)];
}

KeyboardConfigBlock FlashKeyboardModel::Shown() const {
    // Starting from Stored keeps the fields that are not edited here.
    KeyboardConfigBlock block = Stored;
    block.AllProfileLed = AllProfileLed;
    std::copy(ProfileEnabled, ProfileEnabled + ProfileCount, block.ProfileEnabled.begin());
    return block;
}

void FlashKeyboardModel::Written(const KeyboardConfigBlock& block) { Stored = block; }

std::shared_ptr<FlashKeyboardModel> ConnectedFlashKeyboard() {
    // Weak, so this static does not keep the model alive.
    static std::weak_ptr<FlashKeyboardModel> current;
    std::shared_ptr<FlashKeyboardModel> model = current.lock();
    if (!model) {
        model = std::make_shared<FlashKeyboardModel>();
        current = model;
    }
    return model;
}

}  // namespace kb
