// The memory-image mice's driver: one macro as the macro editor reads,
// saves and deletes it. The stream goes without its lead byte in one block
// write; the record beside it holds the run mode.
#include <algorithm>
#include <vector>

#include "device/MouseLink.h"
#include "mouse/core/ButtonFunctionCodes.h"
#include "mouse/core/MemoryImageMouseDriver.h"
#include "mouse/core/MouseMacroCodec.h"
#include "mouse/core/MouseMacroInfo.h"
#include "mouse/core/MouseModel.h"
#include "platform/IniFile.h"

namespace mouse {

using device::MouseLink;

namespace {

// Slots index the page's fixed tables of addresses and macros, so each method here that looks one
// up asks this first.
bool ValidSlot(int slot) { return slot >= 0 && slot < MaxMacroSlots; }

// Byte 0 of a button record is its kind. For these three kinds, bytes 1 and 2 hold the start
// address of the macro's stream, low byte first, which is how DeleteMacro finds the buttons of a
// slot.
bool RunsMacro(const ButtonRecord& r) {
    return r[0] == RecordKind::MacroOnce || r[0] == RecordKind::MacroRepeat || r[0] == RecordKind::MacroReleaseStop;
}

}  // namespace

MacroWriteResult MemoryImageMouseDriver::WriteMacroStream(const MouseMacroEditorData& data, MousePageData& model,
                                                          macro::ScreenSize screen) {
    MacroWriteResult result;
    // The early return leaves written, tooLong and failed all false, which tells the caller that
    // nothing was tried, as distinct from a write the mouse did not take.
    if (!ValidSlot(data.MacroSlot) || path_.empty()) return result;
    const std::vector<uint8_t> stream = EncodeMacro(data, screen, false);
    // Streams lie back to back in steps of MacroDataSize, so a longer one would run into the next
    // slot's. With slots of 432 bytes, a stream of 433 is turned down whole.
    if (static_cast<int>(stream.size()) > model.MacroDataSize) {
        result.tooLong = true;
        return result;
    }
    result.written = MouseLink::WriteMemory(path_, model.MacroDataAddress[data.MacroSlot], stream.data(),
                                            static_cast<int>(stream.size())) != 0;
    result.failed = !result.written;
    // Taken asks the link about its last failure, so it has to follow the write before any other
    // exchange.
    result.outcome = Taken(result.written);
    return result;
}

DeviceOutcome MemoryImageMouseDriver::WriteMacroInfo(const MouseMacroEditorData& data, MousePageData& model, int slot,
                                                     const std::string& name, int icon) {
    if (!ValidSlot(slot) || path_.empty()) return {};
    const uint8_t runMode = RunModeByte(data.RunModeIndex);
    const auto record = BuildMemoryImageMacroInfo(runMode, icon, name);
    if (!MouseLink::WriteMemory(path_, model.MacroInfoAddress[slot], record.data(), MemoryImageMacroInfoSize))
        return Taken(false);
    // The page's entry changes only once the mouse has taken the record; a failed write leaves the
    // old run mode, name and icon in the table.
    Struct_Macro& m = model.Macros[slot];
    m.RunMode = runMode;
    m.Name = CutName(name, MemoryImageMacroNameSize);
    m.Icon = icon;
    return {};
}

// Reads the slot's full length, whatever the macro's own, and leaves it to DecodeStream to find
// the entries. False means a failed read only: a bad slot or an empty path returns true with data
// untouched.
bool MemoryImageMouseDriver::ReadMacro(MouseMacroEditorData& data, const MousePageData& model, int slot,
                                       macro::ScreenSize screen, const std::function<void()>& startBusy) {
    if (!ValidSlot(slot) || path_.empty()) return true;
    ShowRunMode(data, model.Macros[slot].RunMode);
    // A negative size would turn into a huge size_t, so it counts as 0; the empty buffer then
    // skips the read.
    std::vector<uint8_t> buffer(static_cast<size_t>(std::max(model.MacroDataSize, 0)), 0);
    if (startBusy) startBusy();
    if (!buffer.empty() &&
        !MouseLink::ReadMemory(path_, model.MacroDataAddress[slot], buffer.data(), static_cast<int>(buffer.size())))
        return false;
    data.StreamLength = 0;
    data.LastEntryIndex = -1;
    DecodeStream(data, buffer, 0, screen);
    return true;
}

DeviceOutcome MemoryImageMouseDriver::WriteMacroRecord(MouseModel& model, const MouseMacroEditorData& data,
                                                       const std::string& name, int icon,
                                                       const std::function<bool()>& redraw) {
    if (const DeviceOutcome written = WriteMacroInfo(data, model, data.MacroSlot, name, icon); !written)
        return written;
    // The mark comes after the record, so a record that was not taken never gets its slot marked
    // as used by this call.
    if (const DeviceOutcome marked = model.SetMacroUsed(data.MacroSlot, true); !marked) return marked;
    if (redraw) redraw();
    return {};
}

// Buttons are moved off the macro before its stream is erased, so the erase does not pull the
// stream from under a button that still runs it. A stop on the way leaves the entry in Macros
// emptied and the profiles already written as they are.
DeviceOutcome MemoryImageMouseDriver::DeleteMacro(MouseModel& model, int slot, const platform::IniFile& texts,
                                                  const std::function<bool()>& redraw) {
    if (!ValidSlot(slot)) return {};
    model.Macros[size_t(slot)] = {};
    // This is the value the button records carry. An address of 2480, hex 9B0, stands in a record
    // as B0 in byte 1 and 09 in byte 2.
    const int address = model.MacroDataAddress[size_t(slot)];
    for (int p = 0; p < std::min(model.ProfileTotal, ImageProfileCount); ++p) {
        bool changed = false;
        for (int b = 0; b < ImageButtonCount; ++b) {
            const ButtonRecord& r = model.Profiles[size_t(p)].ButtonRecord[size_t(b)];
            // Only records that run a macro name its address; a key record
            // whose bytes happen to match it stays.
            if (!RunsMacro(r) || (r[1] | r[2] << 8) != address) continue;
            // Sections go by button and keys by profile counted from 1: button 3 of profile 0 is
            // key 1 of the section ending in -3. Without the key, the button's own number is used.
            model.SetButtonRecord(p, b, texts.ReadInteger(model.ModelName + "-" + std::to_string(b),
                                                          std::to_string(p + 1), b));
            changed = true;
        }
        // Each changed profile is written once, after all its buttons are set; untouched profiles
        // cost no exchange.
        if (!changed) continue;
        if (const DeviceOutcome written = model.WriteProfileButtons(p); !written) return written;
    }
    if (!model.NoDevice && slot_ >= 0 && slot_ < device::MaxMice) {
        const DeviceOutcome erased = EraseMacro(address, model.MacroInfoAddress[size_t(slot)]);
        if (!erased) return erased;
    }
    if (redraw) redraw();
    // The slot is freed last, so one whose buttons or erase were not taken is not marked free
    // here.
    return model.SetMacroUsed(slot, false);
}

}  // namespace mouse
