// The command mice's driver: one macro as the macro editor reads, saves and
// deletes it, byte by byte and in records of 32 by the mouse's index.
#include <algorithm>
#include <vector>

#include "device/CommandMouseLink.h"
#include "mouse/core/CommandButtons.h"
#include "mouse/core/CommandMouseDriver.h"
#include "mouse/core/MouseMacroCodec.h"
#include "mouse/core/MouseMacroImport.h"
#include "mouse/core/MouseMacroInfo.h"
#include "mouse/core/MouseMacroStream.h"
#include "mouse/core/MouseModel.h"

namespace mouse {

namespace {

// Slots index the model's address and macro tables, which do no check of their own here, so this
// test has to come before any such access.
bool ValidSlot(int slot) { return slot >= 0 && slot < MaxMacroSlots; }

}  // namespace

// Chooses between the two forms of a macro: one that starts with the special row is written as raw
// bytes, any other is encoded from its rows. Raw bytes longer than the slot are refused here with
// tooLong set, before anything is sent.
MacroWriteResult CommandMouseDriver::WriteMacroStream(const MouseMacroEditorData& data, MousePageData& model,
                                                      macro::ScreenSize screen) {
    if (!StartsWithSpecialRow(data)) return WriteStream(data, model, screen);
    MacroWriteResult written;
    if (data.SpecialLength > model.MacroDataSize) {
        written.tooLong = true;
    } else {
        written.outcome = WriteSpecialFunction(data, model);
        written.failed = !written.outcome;
    }
    return written;
}

// Sends the encoded stream in three parts: single bytes up to a record boundary, whole records,
// then single bytes for the rest. A stream longer than the slot is refused before the first write.
// A failure midway leaves the bytes sent so far in the mouse.
MacroWriteResult CommandMouseDriver::WriteStream(const MouseMacroEditorData& data, MousePageData& model,
                                                 macro::ScreenSize screen) {
    MacroWriteResult result;
    if (!ValidSlot(data.MacroSlot)) return result;
    const std::vector<uint8_t> stream = EncodeMacro(data, screen, true);
    const int L = static_cast<int>(stream.size());
    if (L > model.MacroDataSize) {
        result.tooLong = true;
        return result;
    }
    device::MouseLink& link = link_.Transport;
    const int A = model.MacroDataAddress[data.MacroSlot];
    // B is A rounded up to a multiple of the record size, and H the count of bytes before it. With
    // records of 32 and A = 100, B is 128 and H is 28; with A = 128, B is 128 and H is 0.
    const int B = A % WriteChunk == 0 ? A : (A / WriteChunk) * WriteChunk + WriteChunk;
    const int H = B - A;
    // Beyond the stream's end the bytes read as 0xFF, so a stream shorter than the head is padded
    // up to the boundary instead of being read out of range.
    const auto byteAt = [&](int i) -> uint8_t { return i < L ? stream[static_cast<size_t>(i)] : 0xFF; };
    const auto writeBytes = [&](int address, int first, int count) {
        for (int i = 0; i < count; ++i)
            if (!link.WriteByteByIndex(slot_, address + i, byteAt(first + i))) return false;
        return true;
    };
    // Every exit after the first write goes through here, so the result's flags agree. The model
    // takes over the run mode, the stream's first byte, only once the whole stream is in the
    // mouse.
    const auto done = [&](bool taken) {
        result.written = taken;
        result.failed = !taken;
        result.outcome = Taken(taken);
        if (taken) model.Macros[data.MacroSlot].RunMode = stream[0];
        return result;
    };

    // The head fills up to the boundary, but never past the slot.
    if (!writeBytes(A, 0, std::min(H, model.MacroDataSize))) return done(false);
    // R counts the whole records after the head and T the bytes left over. For A = 100 and L =
    // 100, H is 28 and 72 bytes remain: R = 2 records at 128 and 160, and T = 8 bytes at 192.
    const int R = (L - H) / WriteChunk;
    const int T = (L - H) % WriteChunk;
    // Covers a stream that ends within the head too. With L = 10 and H = 28, R is 0 and T is -18,
    // and writeBytes sends nothing for a negative count and reports success.
    if (R <= 0) return done(writeBytes(B, H, T));
    for (int k = 0; k < R; ++k) {
        uint8_t record[WriteChunk];
        for (int j = 0; j < WriteChunk; ++j) record[j] = byteAt(H + WriteChunk * k + j);
        if (!link.WriteRecordByIndex(slot_, B + WriteChunk * k, record)) return done(false);
    }
    // L - T equals H + WriteChunk * R, the first stream byte that no record carried.
    return done(writeBytes(B + WriteChunk * R, L - T, T));
}

// Writes the raw bytes one at a time, at most as many as the buffer really holds. An invalid slot,
// an empty buffer, a leading zero or a length beyond the slot ends it with a default outcome and
// nothing sent.
DeviceOutcome CommandMouseDriver::WriteSpecialFunction(const MouseMacroEditorData& data, MousePageData& model) {
    const int slot = data.MacroSlot;
    if (!ValidSlot(slot)) return {};
    const int length = std::min(data.SpecialLength, static_cast<int>(data.SpecialBuffer.size()));
    if (length <= 0 || data.SpecialBuffer[0] == 0 || length > model.MacroDataSize) return {};
    for (int i = 0; i < length; ++i)
        if (!link_.Transport.WriteByteByIndex(slot_, model.MacroDataAddress[slot] + i,
                                              data.SpecialBuffer[static_cast<size_t>(i)]))
            return Taken(false);
    // The lead byte of raw data need not be a run mode, so the model notes RunOnce instead of that
    // byte. After a failed write it keeps its former value.
    model.Macros[slot].RunMode = RunOnce;
    return {};
}

// The icon is the last byte of the slot's info record; the bytes before it belong to the name. The
// model changes only after the mouse has taken the byte.
DeviceOutcome CommandMouseDriver::WriteMacroIcon(MousePageData& model, int slot, int icon) {
    if (!HasMouse() || !ValidSlot(slot) || model.MacroInfoSize < 1) return {};
    if (!link_.Transport.WriteByteByIndex(slot_, model.MacroInfoAddress[slot] + model.MacroInfoSize - 1,
                                          static_cast<uint8_t>(icon)))
        return Taken(false);
    model.Macros[slot].Icon = icon;
    return {};
}

// Sends the info record without its last byte, so the icon written by WriteMacroIcon survives a
// change of name. A width of 40 goes out as runs of 32 and 8 bytes.
DeviceOutcome CommandMouseDriver::WriteMacroName(MousePageData& model, int slot, const std::string& name) {
    if (!HasMouse() || !ValidSlot(slot) || model.MacroInfoSize < 1) return {};
    const std::vector<uint8_t> record = BuildCommandMacroInfo(model.MacroInfoSize, name, 0);
    const int width = model.MacroInfoSize - 1;
    // One run takes at most 32 bytes; the default record's name is 30.
    for (int at = 0; at < width; at += WriteChunk) {
        const int count = std::min(WriteChunk, width - at);
        if (!link_.Transport.WriteMemoryByIndex(slot_, model.MacroInfoAddress[slot] + at, record.data() + at, count))
            return Taken(false);
    }
    // The name is cut to the same width that was sent, so the model shows no more than the record
    // has room for.
    model.Macros[slot].Name = CutName(name, width);
    return {};
}

// An info record starting with 0x00 is an empty slot: nothing more is read.
bool CommandMouseDriver::ReadMacro(MouseMacroEditorData& data, const MousePageData& model, int slot,
                                   macro::ScreenSize screen, const std::function<void()>& startBusy) {
    // False is kept for a failed read; a slot out of range counts as nothing to read and leaves
    // data alone.
    if (!ValidSlot(slot)) return true;
    device::MouseLink& link = link_.Transport;
    uint8_t reply[device::MouseReportSize]{};
    if (!link.ReadMemoryByIndex(slot_, model.MacroInfoAddress[slot], reply)) return false;
    if (reply[2] == 0x00) return true;

    // Called only once the slot is known to hold a macro, so an empty one causes no busy display.
    if (startBusy) startBusy();
    const int size = std::max(model.MacroDataSize, 0);
    std::vector<uint8_t> buffer(static_cast<size_t>(size), 0);
    if (!HasMouse()) return true;
    for (int at = 0; at < size; at += ReadChunk) {
        uint8_t piece[device::MouseReportSize]{};
        if (!link.ReadMemoryByIndex(slot_, model.MacroDataAddress[slot] + at, piece)) return false;
        // The last piece is cut to what the buffer still has room for, as the slot size need not
        // be a multiple of ReadChunk.
        std::copy_n(piece + 2, std::min(ReadChunk, size - at), buffer.begin() + at);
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
        // The length runs up to the first zero: with that zero at offset 12, SpecialLength becomes
        // 12, while SpecialBuffer keeps the whole slot.
        const auto firstZero = std::find(buffer.begin(), buffer.end(), 0x00);
        if (firstZero != buffer.end()) data.SpecialLength = static_cast<int>(firstZero - buffer.begin());
        data.List.Append(macro::SpecialRow(data.Texts.List, {}));
    }
    data.StreamLength = 2;
    data.LastEntryIndex = -1;
    // Decoding starts at offset 1 because the lead byte has been dealt with above, and it adds its
    // rows after the special row if there is one.
    DecodeStream(data, buffer, 1, screen);
    return true;
}

// Puts down what surrounds a macro's stream, not the stream itself. Icon, name and redraw come
// first and each failure ends the method, so the slot is marked used only after all of them
// succeeded. Steps already done are not undone.
DeviceOutcome CommandMouseDriver::WriteMacroRecord(MouseModel& model, const MouseMacroEditorData& data,
                                                   const std::string& name, int icon,
                                                   const std::function<bool()>& redraw) {
    const int slot = data.MacroSlot;
    if (const DeviceOutcome written = WriteMacroIcon(model, slot, icon); !written) return written;
    if (const DeviceOutcome written = WriteMacroName(model, slot, name); !written) return written;
    if (redraw && !redraw()) return Taken(false);
    return model.SetMacroUsed(slot, true);
}

DeviceOutcome CommandMouseDriver::DeleteMacro(MouseModel& model, int slot, const platform::IniFile&,
                                              const std::function<bool()>& redraw) {
    if (!ValidSlot(slot)) return {};
    model.Macros[size_t(slot)] = {};
    // Needed twice: for erasing the stream, and below for finding the buttons that run it.
    const int address = model.MacroDataAddress[size_t(slot)];
    if (!model.NoDevice) {
        const DeviceOutcome erased = EraseMacro(address, model.MacroInfoAddress[size_t(slot)]);
        if (!erased) return erased;
    }
    // Every profile's buttons that ran the emptied stream get their own
    // function back, not only those of the profile on screen.
    for (int p = 0; p < std::min(model.ProfileTotal, MaxProfiles); ++p)
        for (int b = 0; b < MaxButtons; ++b) {
            // The address counts only together with the MapScript flag, so a button with another
            // kind of function is left alone even if its address field matches. The bound on p
            // keeps the index inside the profile table when ProfileTotal is larger.
            const Struct_Profile& profile = model.Profiles[size_t(p)];
            if (profile.MapFlag[size_t(b)] != MapScript || profile.MapAddress[size_t(b)] != address) continue;
            if (const DeviceOutcome cleared = ClearButton(model, p, b); !cleared) return cleared;
        }
    if (redraw && !redraw()) return Taken(false);
    // Comes last, so a failed erase, button or redraw leaves the slot marked as used.
    return model.SetMacroUsed(slot, false);
}

}  // namespace mouse
