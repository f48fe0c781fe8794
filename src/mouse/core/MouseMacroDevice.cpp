#include "mouse/core/MouseMacroDevice.h"
#include "mouse/core/MouseMacroImport.h"

#include <algorithm>
#include <vector>

#include "mouse/core/MouseMacroCodec.h"
#include "mouse/core/MouseMacroInfo.h"
#include "mouse/core/MouseMacroStream.h"
#include "mouse/core/MouseModel.h"

namespace mouse {

namespace {

constexpr int RecordSize = 32;
constexpr int ReadStep = 7;  // data bytes in one memory read reply

bool ValidSlot(int slot) { return slot >= 0 && slot < MaxMacroSlots; }
bool ValidDevice(const MousePageData& page) { return page.DeviceSlot >= 0 && page.DeviceSlot < device::MaxMice; }

std::string CutName(const std::string& name, int width) {
    return name.substr(0, static_cast<size_t>(std::max(width, 0)));
}

void ShowRunMode(MouseMacroEditorData& data, int runMode) {
    const int index = RunModeIndexOf(runMode);
    if (index >= 0) data.RunModeIndex = index;
}

}  // namespace

MacroWriteResult WriteMemoryImageMacro(const MouseMacroEditorData& data, const MousePageData& page,
                                       device::MouseLink* transport, macro::ScreenSize screen) {
    MacroWriteResult result;
    if (!transport || !ValidSlot(data.MacroSlot) || !ValidDevice(page)) return result;
    const std::vector<uint8_t> stream = EncodeMacro(data, screen, false);
    if (static_cast<int>(stream.size()) > page.MacroDataSize) {
        result.tooLong = true;
        return result;
    }
    result.written = device::MouseLink::WriteMemory(transport->DevicePath[page.DeviceSlot],
                                                page.MacroDataAddress[data.MacroSlot], stream.data(),
                                                static_cast<int>(stream.size())) != 0;
    result.failed = !result.written;
    return result;
}

MacroWriteResult WriteCommandModelMacro(const MouseMacroEditorData& data, MousePageData& page,
                                        device::MouseLink* transport, macro::ScreenSize screen) {
    MacroWriteResult result;
    if (!transport || !ValidSlot(data.MacroSlot)) return result;
    const std::vector<uint8_t> stream = EncodeMacro(data, screen, true);
    const int L = static_cast<int>(stream.size());
    if (L > page.MacroDataSize) {
        result.tooLong = true;
        return result;
    }
    const int index = page.DeviceSlot;
    const int A = page.MacroDataAddress[data.MacroSlot];
    const int B = A % RecordSize == 0 ? A : (A / RecordSize) * RecordSize + RecordSize;
    const int H = B - A;
    const auto byteAt = [&](int i) -> uint8_t { return i < L ? stream[static_cast<size_t>(i)] : 0xFF; };
    const auto writeBytes = [&](int address, int first, int count) {
        for (int i = 0; i < count; ++i)
            if (!transport->WriteByteByIndex(index, address + i, byteAt(first + i))) return false;
        return true;
    };
    const auto done = [&](bool taken) {
        result.written = taken;
        result.failed = !taken;
        if (taken) page.Macros[data.MacroSlot].RunMode = stream[0];
        return result;
    };

    // The head fills up to the boundary, but never past the slot.
    if (!writeBytes(A, 0, std::min(H, page.MacroDataSize))) return done(false);
    const int R = (L - H) / RecordSize;
    const int T = (L - H) % RecordSize;
    if (R <= 0) return done(writeBytes(B, H, T));
    for (int k = 0; k < R; ++k) {
        uint8_t record[RecordSize];
        for (int j = 0; j < RecordSize; ++j) record[j] = byteAt(H + RecordSize * k + j);
        if (!transport->WriteRecordByIndex(index, B + RecordSize * k, record)) return done(false);
    }
    return done(writeBytes(B + RecordSize * R, L - T, T));
}

bool WriteMemoryImageMacroInfo(const MouseMacroEditorData& data, MousePageData& page, device::MouseLink* transport,
                               int slot, const std::string& name, int icon) {
    if (!transport || !ValidSlot(slot) || !ValidDevice(page)) return true;
    const uint8_t runMode = RunModeByte(data.RunModeIndex);
    const auto record = BuildMemoryImageMacroInfo(runMode, icon, name);
    if (!device::MouseLink::WriteMemory(transport->DevicePath[page.DeviceSlot], page.MacroInfoAddress[slot],
                                        record.data(), MemoryImageMacroInfoSize))
        return false;
    Struct_Macro& m = page.Macros[slot];
    m.RunMode = runMode;
    m.Name = CutName(name, MemoryImageMacroNameSize);
    m.Icon = icon;
    return true;
}

bool WriteMacroIcon(MousePageData& page, device::MouseLink* transport, int slot, int icon) {
    if (!transport || transport->GetDeviceCount() <= 0 || !ValidSlot(slot) || page.MacroInfoSize < 1) return true;
    if (!transport->WriteByteByIndex(page.DeviceSlot, page.MacroInfoAddress[slot] + page.MacroInfoSize - 1,
                                     static_cast<uint8_t>(icon)))
        return false;
    page.Macros[slot].Icon = icon;
    return true;
}

bool WriteMacroName(MousePageData& page, device::MouseLink* transport, int slot, const std::string& name) {
    if (!transport || transport->GetDeviceCount() <= 0 || !ValidSlot(slot) || page.MacroInfoSize < 1) return true;
    const std::vector<uint8_t> record = BuildCommandMacroInfo(page.MacroInfoSize, name, 0);
    const int width = page.MacroInfoSize - 1;
    // One run takes at most 32 bytes; the default record's name is 30.
    for (int at = 0; at < width; at += RecordSize) {
        const int count = std::min(RecordSize, width - at);
        if (!transport->WriteMemoryByIndex(page.DeviceSlot, page.MacroInfoAddress[slot] + at, record.data() + at,
                                           count))
            return false;
    }
    page.Macros[slot].Name = CutName(name, width);
    return true;
}

bool ReadMemoryImageMacro(MouseMacroEditorData& data, const MousePageData& page, device::MouseLink* transport, int slot,
                          macro::ScreenSize screen, const std::function<void()>& startBusy) {
    if (!transport || !ValidSlot(slot) || !ValidDevice(page)) return true;
    ShowRunMode(data, page.Macros[slot].RunMode);
    std::vector<uint8_t> buffer(static_cast<size_t>(std::max(page.MacroDataSize, 0)), 0);
    if (startBusy) startBusy();
    if (!buffer.empty() && !device::MouseLink::ReadMemory(transport->DevicePath[page.DeviceSlot],
                                                      page.MacroDataAddress[slot], buffer.data(),
                                                      static_cast<int>(buffer.size())))
        return false;
    data.StreamLength = 0;
    data.LastEntryIndex = -1;
    DecodeStream(data, buffer, 0, screen);
    return true;
}

bool ReadCommandModelMacro(MouseMacroEditorData& data, const MousePageData& page, device::MouseLink* transport,
                           int slot, macro::ScreenSize screen, const std::function<void()>& startBusy) {
    if (!transport || !ValidSlot(slot)) return true;
    uint8_t reply[device::MouseReportSize]{};
    if (!transport->ReadMemoryByIndex(page.DeviceSlot, page.MacroInfoAddress[slot], reply)) return false;
    if (reply[2] == 0x00) return true;

    if (startBusy) startBusy();
    const int size = std::max(page.MacroDataSize, 0);
    std::vector<uint8_t> buffer(static_cast<size_t>(size), 0);
    if (transport->GetDeviceCount() <= 0) return true;
    for (int at = 0; at < size; at += ReadStep) {
        uint8_t piece[device::MouseReportSize]{};
        if (!transport->ReadMemoryByIndex(page.DeviceSlot, page.MacroDataAddress[slot] + at, piece)) return false;
        std::copy_n(piece + 2, std::min(ReadStep, size - at), buffer.begin() + at);
    }
    if (buffer.empty()) return true;

    const uint8_t lead = buffer[0];
    if (IsMacroRunMode(lead)) {
        ShowRunMode(data, lead);
    } else if (lead != 0x00) {
        // An unreadable run mode: the whole slot stays as raw bytes. Its row
        // stands for the lead byte alone, which a save writes from the run
        // mode shown, so it holds no bytes of its own.
        data.SpecialBuffer = buffer;
        const auto firstZero = std::find(buffer.begin(), buffer.end(), 0x00);
        if (firstZero != buffer.end()) data.SpecialLength = static_cast<int>(firstZero - buffer.begin());
        data.List.Append(macro::SpecialRow(data.Texts.List, {}));
    }
    data.StreamLength = 2;
    data.LastEntryIndex = -1;
    DecodeStream(data, buffer, 1, screen);
    return true;
}

MacroWriteResult WriteMacroStream(const MouseMacroEditorData& data, MousePageData& page, device::MouseLink* transport,
                                  macro::ScreenSize screen) {
    if (IsMemoryImageModel(page.ModelName)) return WriteMemoryImageMacro(data, page, transport, screen);
    if (!StartsWithSpecialRow(data)) return WriteCommandModelMacro(data, page, transport, screen);
    MacroWriteResult written;
    if (data.SpecialLength > page.MacroDataSize) written.tooLong = true;
    else written.failed = !WriteSpecialFunction(data, page, transport);
    return written;
}

bool ReadStoredMacro(MouseMacroEditorData& data, const MouseModel& model, macro::ScreenSize screen,
                     const std::function<void()>& startBusy) {
    if (!model.Transmit) return true;
    return model.Driver()
        ->ReadMacro(data, model, data.MacroSlot, screen, startBusy);
}

Outcome WriteMacroRecord(MouseModel& model, const MouseMacroEditorData& data, const std::string& name, int icon,
                         const std::function<bool()>& redraw) {
    if (model.Transmit)
        return model.Driver()
            ->WriteMacroRecord(model, data, name, icon, redraw);
    if (!model.SetMacroUsed(data.MacroSlot, true)) return Outcome::Of(false);
    return Outcome::Of(!redraw || redraw());
}

Outcome DeleteMacro(MouseModel& model, int slot, const platform::IniFile& texts, const std::function<bool()>& redraw) {
    if (model.Transmit)
        return model.Driver()
            ->DeleteMacro(model, slot, texts, redraw);
    if (!ValidSlot(slot)) return {};
    model.Macros[size_t(slot)] = {};
    if (redraw && !redraw()) return Outcome::Of(false);
    return Outcome::Of(model.SetMacroUsed(slot, false));
}

}  // namespace mouse
