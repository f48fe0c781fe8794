#pragma once
// The flash keyboard's macro store. The flash key page keeps the keyboard's
// macro table and key bindings and runs the directory, sector and key
// transfers under its failure rule (the first failed transfer of an action
// stops it and tells the user once); the store asks them of it through
// FlashMacroHost and writes and reads the slot's sector itself.
#include <string>

#include "keyboard/core/FlashProtocol.h"
#include "keyboard/core/KeyboardMacroStore.h"

namespace device {
class FlashKeyboardLink;
}

namespace kb {

class FlashMacroHost {
public:
    virtual ~FlashMacroHost() = default;
    virtual device::FlashKeyboardLink* Link() const = 0;
    virtual int DeviceSlot() const = 0;
    virtual std::string ModelName() const = 0;
    virtual KB_Struct_Macro& Macro(int slot) = 0;
    virtual int KeyMacro(int key) const = 0;  // 255: none
    // False (and the directory left alone) while a chunk cannot be read.
    virtual bool WriteMacroDirectory(int slot, int icon, int used) = 0;
    virtual void EraseMacroSector(int slot) = 0;
    // Erases key k's record and shows the key unassigned.
    virtual void ClearKey(int key) = 0;
    virtual void BeginTransfer(const std::string& notDone) = 0;
    virtual void KeyboardTransferFailed() = 0;
    virtual bool TransferFailed() const = 0;
};

class FlashMacroStore : public KeyboardMacroStore {
public:
    explicit FlashMacroStore(FlashMacroHost& host) : host_(host) {}

    std::string DeviceName() const override { return host_.ModelName(); }
    bool Connected() const override { return host_.Link() != nullptr; }
    StoredMacro Entry(int slot) const override;
    void BeginAction(const std::string& notDone) override { host_.BeginTransfer(notDone); }
    bool FailureTold() const override { return host_.TransferFailed(); }
    // Gives the stored macro its new name in place, writes the chunks, then
    // the directory with the slot's icon and used flag.
    TransferOutcome Write(int slot, const MacroToStore& macro) override;
    // Erases the sector, marks the slot free in the directory and clears
    // every key bound to the macro.
    TransferOutcome Clear(int slot) override;
    StoredMacroRead Read(int slot, const macro::MacroTexts& texts, macro::ScreenSize screen) override;

private:
    // A refused request runs the failure rule.
    TransferOutcome Checked(TransferOutcome outcome);
    FlashMacroHost& host_;
};

}  // namespace kb
