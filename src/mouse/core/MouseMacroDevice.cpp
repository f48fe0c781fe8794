/*
 * Hands each macro operation to the model's driver and settles what happens without one: a stream
 * write gives a default result, a read returns true with the data untouched, and writing or
 * deleting a record works on the model alone.
 */
#include "mouse/core/MouseMacroDevice.h"

#include "mouse/core/MouseModel.h"

namespace mouse {

MacroWriteResult WriteMacroStream(const MouseMacroEditorData& data, MouseModel& model, macro::ScreenSize screen) {
    if (!model.Driver) return {};
    return model.Driver->WriteMacroStream(data, model, screen);
}

bool ReadStoredMacro(MouseMacroEditorData& data, const MouseModel& model, macro::ScreenSize screen,
                     const std::function<void()>& startBusy) {
    if (!model.Driver) return true;
    return model.Driver->ReadMacro(data, model, data.MacroSlot, screen, startBusy);
}

DeviceOutcome WriteMacroRecord(MouseModel& model, const MouseMacroEditorData& data, const std::string& name, int icon,
                               const std::function<bool()>& redraw) {
    if (model.Driver) return model.Driver->WriteMacroRecord(model, data, name, icon, redraw);
    // A failed mark is returned before the redraw runs; a missing redraw counts as a successful
    // one.
    if (const DeviceOutcome marked = model.SetMacroUsed(data.MacroSlot, true); !marked) return marked;
    return DeviceOutcome::Answered(!redraw || redraw());
}

DeviceOutcome DeleteMacro(MouseModel& model, int slot, const platform::IniFile& texts,
                          const std::function<bool()>& redraw) {
    if (model.Driver) return model.Driver->DeleteMacro(model, slot, texts, redraw);
    if (slot < 0 || slot >= MaxMacroSlots) return {};
    // The redraw runs after the slot is emptied and before its used mark is cleared, so a redraw
    // that returns false leaves the mark as it was.
    model.Macros[size_t(slot)] = {};
    if (redraw && !redraw()) return DeviceOutcome::NoAnswer();
    return model.SetMacroUsed(slot, false);
}

}  // namespace mouse
