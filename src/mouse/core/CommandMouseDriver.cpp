/*
 * Carries out the program's requests on a command mouse, one exchange after another, and copies
 * into the model's tables what was read or accepted. Many link reads return a bare value with no
 * sign of failure, so several methods note the count of failed exchanges beforehand and compare it
 * afterwards. ReadMacroList fills in the macro and script addresses that later macro reads and
 * button mappings rely on. Button choices pass through the static StoreChoice, which checks them
 * and hands them to AssignButton. That path addresses the mouse by the model's DeviceSlot and the
 * rest by slot_, so both must name the same mouse.
 */
#include "mouse/core/CommandMouseDriver.h"

#include <algorithm>
#include <cstring>

#include "device/CommandMouseLink.h"
#include "device/CommandMemoryLayout.h"
#include "mouse/core/ButtonFunctionScripts.h"
#include "mouse/core/CommandButtons.h"
#include "mouse/core/MemoryWrites.h"
#include "mouse/core/ModelLayout.h"
#include "mouse/core/MouseModel.h"
#include "mouse/core/SettingsRules.h"
#include "mouse/core/SlotRules.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "shared/devices/ModelTable.h"

namespace mouse {

CommandMouseDriver::CommandMouseDriver(device::CommandMouseLink& link, int slot) : MouseDriver(link, slot) {}

ProfileState CommandMouseDriver::ReadProfileState() {
    ProfileState state;
    state.count = link_.GetProfileCount(slot_);
    state.active = link_.GetActiveProfile(slot_);
    return state;
}

void CommandMouseDriver::ReadProfileColour(int profile, int& r, int& g, int& b) {
    link_.GetProfileColour(slot_, profile, r, g, b);
}

DeviceOutcome CommandMouseDriver::SelectProfile(int profile) { return Taken(link_.SetActiveProfile(slot_, profile)); }

DeviceOutcome CommandMouseDriver::ResendActiveProfile() {
    // GetActiveProfile hands back a number even when the exchange failed, so the only sign of a
    // failure is that this counter moved. The comparison must come before SetActiveProfile in the
    // condition, because && then keeps the doubtful number from being sent.
    const int failed = device::MouseLink::FailedExchanges();
    const int active = link_.GetActiveProfile(slot_);
    // A profile that did not come is not sent back as profile 0.
    return Taken(device::MouseLink::FailedExchanges() == failed && link_.SetActiveProfile(slot_, active));
}

DeviceOutcome CommandMouseDriver::WriteProfileColour(int profile, const ColourLevels&, const ColourLevels& sent) {
    return Taken(link_.SetProfileColour(slot_, profile, sent.r, sent.g, sent.b));
}

// Writes the names of the five profiles, each into its own fixed-size field. Empty names and the
// placeholder "...." are skipped, so the mouse keeps what it has there. The outcome counts only
// bytes really sent: if profile 0 is skipped, profile 1 is written and profile 2 fails, it carries
// the address of field 2 and a count of one ProfileNameSize.
DeviceOutcome CommandMouseDriver::WriteProfileNames(const std::array<std::string, 5>& names) {
    int done = 0;
    for (int p = 0; p < 5; ++p) {
        const std::string& text = names[size_t(p)];
        if (text == "...." || text.empty()) continue;
        if (!link_.WriteProfileName(slot_, p, NameToBytes(text, ProfileNameSize)))
            return Failed().At(ProfileNameAddress + ProfileNameSize * p, done);
        done += ProfileNameSize;
    }
    return DeviceOutcome::Done().At(-1, done);
}

DeviceOutcome CommandMouseDriver::ReadMemory(int address, uint8_t* out, int count) {
    // The whole buffer is zeroed first, so after a failed read the part that was not reached holds
    // zeros instead of old contents. A negative count is treated as 0 here and in the final
    // outcome.
    std::fill(out, out + std::max(count, 0), uint8_t(0));
    for (int offset = 0; offset < count; offset += ReadChunk) {
        uint8_t reply[device::MouseReportSize] = {};
        if (!link_.Transport.ReadMemoryByIndex(slot_, address + offset, reply))
            return Failed().At(address + offset, offset);
        // The data starts at reply byte 2. The last piece is cut to what is still wanted: for a
        // count of 16 the offsets are 0, 7 and 14, and they copy 7, 7 and 2 bytes.
        std::copy(reply + 2, reply + 2 + std::min(ReadChunk, count - offset), out + offset);
    }
    return DeviceOutcome::Done().At(-1, std::max(count, 0));
}

void CommandMouseDriver::ReadButtons(MouseModel& page, const platform::IniFile& ini) {
    for (int n = 0; n < page.ProfileTotal; ++n)
        for (int b = 0; b < page.ButtonTotal; ++b) {
            // The names, icons and codes come from the ini file by model and button, so they are
            // the same for each profile; only the flag and address are asked from the mouse. A
            // missing IconPos or FunctionMap falls back to the button's own index.
            const std::string section = page.ModelName + "-icon" + std::to_string(b);
            Struct_Profile& profile = page.Profiles[size_t(n)];
            profile.ButtonName[size_t(b)] = ini.ReadString(section, "Name", "button");
            profile.IconPos[size_t(b)] = ini.ReadInteger(section, "IconPos", b);
            profile.FunctionMap[size_t(b)] = ini.ReadInteger(section, "FunctionMap", b);
            // The mapping's flag (bit 7 set: the button runs the script at
            // address); 0xFFFF without an answer, which leaves the address as
            // it was: start from none.
            int address = -1;
            const int flag = link_.GetButtonMapping(slot_, n, profile.FunctionMap[size_t(b)] & 0xFF, address);
            // 255 is an erased mapping; no answer at all counts the same.
            profile.MapFlag[size_t(b)] = flag == 255 || flag == 0xFFFF ? 0 : flag;
            // Both forms of "no address" end up as -1 in the table: the starting value that no
            // answer replaced, and a stored 0xFFFF.
            profile.MapAddress[size_t(b)] = address == 0xFFFF ? -1 : address;
        }
}

// Sends nothing: on these mice a button is mapped by its own command, through StoreChoice or
// ClearButton, and not as part of a profile block.
DeviceOutcome CommandMouseDriver::WriteProfileButtons(int, const blocks::Block&) { return {}; }

DeviceOutcome CommandMouseDriver::WriteMacroBitmap(int address, const std::array<uint8_t, MacroBitmapSize>& bitmap,
                                             int configuredLength) {
    // The length is capped at the size of the array, so the write cannot run past its end. A
    // length of 0 or less sends nothing and is not an error.
    const int length = std::min(configuredLength, MacroBitmapSize);
    if (length <= 0) return {};
    return Taken(link_.Transport.WriteMemoryByIndex(slot_, address, bitmap.data(), length) != 0);
}

// Zeroes the start of the macro's stream and then the start of its information record. A zero
// first byte in the stream is enough for ReadMacroEntry to see run mode 0, that is, no macro. If
// the second write fails, the outcome carries the record's address and the 7 bytes already
// written, and the stream stays erased.
DeviceOutcome CommandMouseDriver::EraseMacro(int streamAddress, int infoAddress) {
    const uint8_t zeros[MacroClearSize] = {};
    if (!link_.Transport.WriteMemoryByIndex(slot_, streamAddress, zeros, MacroClearSize))
        return Failed().At(streamAddress, 0);
    if (!link_.Transport.WriteMemoryByIndex(slot_, infoAddress, zeros, MacroClearSize))
        return Failed().At(infoAddress, MacroClearSize);
    return DeviceOutcome::Done().At(-1, 2 * MacroClearSize);
}

void CommandMouseDriver::StageChangedOnMouse(int) {}

void CommandMouseDriver::SendIdConnect() { link_.Transport.SendIdConnect(slot_); }

// CleanMemory reports one step for each macro record, so this count matches its progress calls;
// the button, bitmap and marker writes after them report none.
int CommandMouseDriver::CleanMemorySteps(const MouseModel& model) const { return model.MacroTotal; }

// Every macro's information record emptied, every button mapping reset, the
// macro bitmap cleared and the mouse marked initialised. The stops carry no
// address: the mouse takes these writes one by one.
DeviceOutcome CommandMouseDriver::CleanMemory(MouseModel& page, const ProgressCall& step,
                                        const std::function<bool(int)>& redraw) {
    device::MouseLink& link = link_.Transport;
    for (int k = 0; k < page.MacroTotal; ++k) {
        // The first and the last byte of the macro's information record.
        const int record = page.MacroInfoAddress[size_t(k)];
        if (!link.WriteByteByIndex(slot_, record, 0)) return Taken(false);
        // The pause separates the two writes to the same record; it is not repeated between one
        // record and the next.
        platform::Sleep(RecordClearPauseMs);
        if (!link.WriteByteByIndex(slot_, record + page.MacroInfoSize - 1, 0)) return Taken(false);
        if (step) step(k);
    }
    // The macro table is emptied only after the last record was cleared. A stop in the loop above
    // leaves it as it was, although some records on the mouse are already empty.
    for (int k = 0; k < page.MacroTotal; ++k) page.Macros[size_t(k)] = Struct_Macro{0, "", 0};
    for (int p = 0; p < page.ProfileTotal; ++p)
        for (int b = 0; b < MappedButtons; ++b) {
            if (!link_.SetButtonMapping(slot_, p, b, 0, NoScriptAddress)) return Taken(false);
            // Each table entry follows its own accepted command, so if the loop stops, the entries
            // already reset agree with what was sent and the later ones are untouched.
            page.Profiles[size_t(p)].MapFlag[size_t(b)] = 0;
            page.Profiles[size_t(p)].MapAddress[size_t(b)] = -1;
        }
    const int failed = device::MouseLink::FailedExchanges();
    const int active = link_.GetActiveProfile(slot_);
    // The profile is selected again only if it was really read, as in ResendActiveProfile. The
    // number then also tells redraw which profile to show, and a redraw that returns false ends
    // the cleaning before the bitmap and the marker.
    if (device::MouseLink::FailedExchanges() != failed || !link_.SetActiveProfile(slot_, active)) return Taken(false);
    if (redraw && !redraw(active & 0xFF)) return Taken(false);
    page.MacroUsedBitmap.fill(0);
    const std::array<uint8_t, MacroBitmapSize> zeros{};
    if (page.MacroStateLength > 0 &&
        !link.WriteMemoryByIndex(slot_, page.MacroStateAddress, zeros.data(), page.MacroStateLength))
        return Taken(false);
    // The marker and its byte are the pair ReadLayout writes on an unmarked mouse. They come last,
    // so they are sent only when the earlier steps have gone through.
    if (!link_.SetMemoryMarker(slot_, CommandMarker) || !link.WriteByteByIndex(slot_, CommandMarker, CommandMarkerByte))
        return Taken(false);
    return {};
}

void CommandMouseDriver::ReadResolution(ResolutionState& state) {
    link_.ReadFeatureFlags(slot_);
    for (int s = 0; s < 4; ++s) {
        ResolutionState::Stage& stage = state.stages[size_t(s)];
        // GetStageDpi fills these three by reference. The step goes in with the stage's present
        // value and x and y with 0, so whatever the call leaves untouched ends up in the stage as
        // that.
        uint8_t x = 0, y = 0, step = static_cast<uint8_t>(stage.step);
        link_.GetStageDpi(slot_, s, x, y, step);
        stage = {x, y, step};
    }
    state.current = link_.GetDpiStage(slot_) & 0xFF;
    state.reportDivisor = link_.GetReportRate(slot_);
}

DeviceOutcome CommandMouseDriver::SetReportRate(int divisor) { return Taken(link_.SetReportRate(slot_, divisor)); }

// The mouse counts light from 0 to 255 and the program in steps of 17: level 3 is sent as 51 and
// level 15 as 255. ReadLightLevel divides by the same 17 and drops the remainder, so the two must
// change together.
DeviceOutcome CommandMouseDriver::SetLightLevel(int level) { return Taken(link_.SetLightLevel(slot_, 17 * level)); }

int CommandMouseDriver::ReadBreathing() { return link_.GetBreathing(slot_); }

DeviceOutcome CommandMouseDriver::BackUp(const backup::Layout& layout, backup::Image& out, const ProgressCall& progress) {
    const auto read = [this](int address, uint8_t* reply) {
        return link_.Transport.ReadMemoryByIndex(slot_, address, reply) != 0;
    };
    // The memory is read straight through from 0.
    return steps::ReadAreas(layout, out, ReadChunk, std::max(layout.count, 1), read, progress);
}

DeviceOutcome CommandMouseDriver::Restore(const backup::Image& image, const ProgressCall& progress) {
    const auto write = [this](int address, const uint8_t* data, int count) {
        // A piece of exactly 32 bytes goes out as a record write; a piece of another length goes
        // through the plain memory write, which takes a count.
        if (count == WriteChunk) return link_.Transport.WriteRecordByIndex(slot_, address, data) != 0;
        return link_.Transport.WriteMemoryByIndex(slot_, address, data, count) != 0;
    };
    return steps::WriteAreas(image, WriteChunk, write, progress);
}

// --- profiles and buttons as the button page shows them ---

std::array<bool, ImageProfileCount> CommandMouseDriver::ShownProfiles(const MouseModel&) {
    // A set bit means the profile is disabled, so the mask is inverted: a mask of 4 hides profile
    // 2 and shows the others.
    const int disabled = link_.GetDisabledProfiles(slot_);
    std::array<bool, ImageProfileCount> shown{};
    for (int p = 0; p < ImageProfileCount; ++p) shown[size_t(p)] = !(disabled & (1 << p));
    return shown;
}

int CommandMouseDriver::ReadCurrentProfile(const MouseModel&) { return link_.GetActiveProfile(slot_); }

std::optional<int> CommandMouseDriver::ReadHandedness() { return link_.GetLeftHanded(slot_); }

int CommandMouseDriver::ReadDpiStage(const MouseModel&) { return link_.GetDpiStage(slot_); }

// Gives the first twelve buttons of one profile their own function again, then selects the active
// profile once more. A profile outside the range counts as done with nothing sent. With no mouse
// registered the mappings and the redraw are left out, but the closing ResendActiveProfile still
// runs and decides the outcome.
std::optional<DeviceOutcome> CommandMouseDriver::ResetProfileButtons(MouseModel& model, int profile,
                                                                     const std::function<bool()>&,
                                                                     const std::function<bool(int)>& redraw) {
    if (profile < 0 || profile >= ImageProfileCount) return DeviceOutcome::Done();
    if (link_.Transport.GetDeviceCount() > 0) {
        Struct_Profile& buttons = model.Profiles[size_t(profile)];
        for (int b = 0; b < MappedButtons; ++b) {
            // A refused command ends the reset halfway: if button 5 is refused, the table shows 0
            // to 4 as reset and keeps the old flag and address for the rest.
            if (!link_.SetButtonMapping(slot_, profile, b, 0, 0)) return Taken(false);
            buttons.MapFlag[size_t(b)] = 0;
            buttons.MapAddress[size_t(b)] = -1;
        }
        if (redraw && !redraw(profile)) return Taken(false);
    }
    return ResendActiveProfile();
}

// Checks that the mouse's memory carries the marker and writes it if not, then reads the model's
// parameters. The second value returned is true when the marker had to be written in this call. On
// any failed exchange the method returns before the model is touched.
MouseDriver::LayoutRead CommandMouseDriver::ReadLayout(MouseModel& model, const platform::IniFile& ini) {
    // A marker that did not come is no reason to write one.
    const int failed = device::MouseLink::FailedExchanges();
    const bool marked = link_.GetMemoryMarker(slot_) == CommandMarker;
    if (device::MouseLink::FailedExchanges() != failed) return {Taken(false)};
    if (!marked) {
        if (!link_.SetMemoryMarker(slot_, CommandMarker)) return {Taken(false)};
        if (!link_.Transport.WriteByteByIndex(slot_, CommandMarker, CommandMarkerByte)) return {Taken(false)};
    }
    ReadCommandParameters(model, ini);
    return {DeviceOutcome{}, !marked};
}

namespace {

constexpr int RunModeErased = 0xFF;

}  // namespace

// One macro slot's directory entry from the first bytes of its stream. An
// erased stream (run mode 0xFF) holds no macro. False when a read failed.
bool CommandMouseDriver::ReadMacroEntry(MouseModel& model, int slot) {
    // The icon and name reads below do not return on failure, so the final comparison with this
    // count is what reports them. If the first read fails, the slot's entry stays as it was; after
    // a later failure it may hold a run mode with a missing icon or a shortened name.
    const int failed = device::MouseLink::FailedExchanges();
    uint8_t reply[device::MouseReportSize];
    if (!link_.Transport.ReadMemoryByIndex(slot_, model.MacroDataAddress[size_t(slot)], reply)) return false;
    Struct_Macro& macro = model.Macros[size_t(slot)];
    macro.RunMode = reply[2] == RunModeErased ? 0 : reply[2];
    macro.Name.clear();
    // 255 stands for no icon, and ReadMacroList gives the same value to unused slots.
    macro.Icon = 255;
    if (macro.RunMode != 0) {
        // The icon is the record's last byte; a read that does not come
        // gives 0 and counts as a failed exchange.
        link_.Transport.ReadMemoryByIndex(slot_, model.MacroInfoAddress[size_t(slot)] + model.MacroInfoSize - 1,
                                          reply);
        macro.Icon = reply[2];
        // MacroInfoSize is at most 32, so the buffer keeps a terminating
        // zero. The name stops at a read that does not come.
        char name[32] = {};
        // The record's last byte is the icon, so the name has one byte less. With a MacroInfoSize
        // of 32, n is 31: the reads start at 0, 7, 14, 21 and 28, and the last one copies only 3
        // bytes.
        const int n = std::clamp(model.MacroInfoSize - 1, 0, 31);
        for (int offset = 0; offset < n; offset += ReadChunk) {
            if (!link_.Transport.ReadMemoryByIndex(slot_, model.MacroInfoAddress[size_t(slot)] + offset, reply)) break;
            std::memcpy(name + offset, reply + 2, size_t(std::min(ReadChunk, n - offset)));
        }
        macro.Name = std::string(name, strnlen(name, sizeof name));
    }
    return device::MouseLink::FailedExchanges() == failed;
}

// Fills the macro table in one of two ways. With rebuild set, every slot is read and the bitmap of
// used slots is worked out from the result; otherwise the bitmap is taken from the mouse and only
// the slots it marks are read. The addresses are laid out first in both cases, because the reads
// below use them.
DeviceOutcome CommandMouseDriver::ReadMacroList(MouseModel& model, const platform::IniFile& ini, bool rebuild) {
    LayOutCommandMacros(model);
    FillScriptAddresses(model, ini);
    if (rebuild) {
        // The bitmap is built from what the streams hold and written back.
        model.MacroUsedScratch.fill(0);
        for (int i = 0; i < model.MacroTotal; ++i) {
            if (!ReadMacroEntry(model, i)) return Taken(false);
            const Struct_Macro& macro = model.Macros[size_t(i)];
            // A run mode alone does not make a slot used: a stream with run mode 1 whose icon byte
            // is 0 or 255 is still marked free.
            SetMacroScratchBit(model, i, macro.RunMode != 0 && macro.Icon != 0 && macro.Icon != 255);
        }
        // The new bitmap goes to the mouse from the scratch copy, and MacroUsedBitmap is replaced
        // only after that write was taken, so a failure leaves the former bitmap in the model.
        if (!link_.Transport.WriteMemoryByIndex(slot_, model.MacroStateAddress, model.MacroUsedScratch.data(),
                                                model.MacroStateLength))
            return Taken(false);
        std::copy_n(model.MacroUsedScratch.begin(), MacroBitmapSize, model.MacroUsedBitmap.begin());
        return {};
    }
    uint8_t reply[device::MouseReportSize];
    if (!link_.Transport.ReadMemoryByIndex(slot_, model.MacroStateAddress, reply)) return Taken(false);
    // The bitmap's nine bytes do not fit one read of seven. The first reply gives bytes 0 to 6,
    // the second, read 7 further on, gives bytes 7 and 8.
    std::copy_n(reply + 2, 7, model.MacroUsedBitmap.begin());
    if (!link_.Transport.ReadMemoryByIndex(slot_, model.MacroStateAddress + 7, reply)) return Taken(false);
    model.MacroUsedBitmap[7] = reply[2];
    model.MacroUsedBitmap[8] = reply[3];
    for (int i = 0; i < model.MacroTotal; ++i) {
        // A slot marked free gets an empty entry without a read of its stream, so something left
        // over in the stream does not show up in the list.
        if (!IsMacroUsed(model, i)) {
            model.Macros[size_t(i)] = Struct_Macro{0, "", 255};
            continue;
        }
        if (!ReadMacroEntry(model, i)) return Taken(false);
    }
    return {};
}

// --- profiles, light, resolution and hand as the settings page shows them ---

MouseDriver::ProfileSummary CommandMouseDriver::ReadProfiles(MouseModel& model) {
    ProfileSummary summary;
    summary.count = link_.GetProfileCount(slot_);
    ReadProfileColours(model, summary.count);
    summary.tileProfile = link_.GetActiveProfile(slot_) & 0xFF;
    return summary;
}

MouseDriver::ProfileListing CommandMouseDriver::ReadProfileListing(MouseModel& model, int) {
    ProfileListing listing;
    listing.count = link_.GetProfileCount(slot_);
    const int mask = link_.GetDisabledProfiles(slot_);
    listing.enablesKnown = 5;
    for (int p = 0; p < 5; ++p) {
        // The mouse reports which profiles are disabled and the model keeps which are enabled: a
        // mask of 18 has bits 1 and 4 set, so profiles 1 and 4 become 0 and the others 1.
        model.ProfileEnabled[p] = (mask & (1 << p)) ? 0 : 1;
        std::string bytes;
        link_.ReadProfileName(bytes, slot_, p);
        // The placeholder "...." is passed on undecoded. WriteProfileNames skips exactly this
        // text, so a listing saved again unchanged does not write it to the mouse as a name.
        listing.names[size_t(p)] =
            bytes == "...." ? bytes
                            : NameFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size()));
    }
    return listing;
}

MouseDriver::SavedNames CommandMouseDriver::SaveProfileNames(MouseModel&, const std::array<std::string, 5>& names,
                                                             bool namesOnScreen) {
    SavedNames saved;
    // The mouse's own button may have changed its profile meanwhile.
    saved.tileProfile = link_.GetActiveProfile(slot_) & 0xFF;
    // The active profile is read in either case; the names are sent only when they are on screen,
    // and otherwise written keeps its initial value.
    if (namesOnScreen) saved.written = WriteProfileNames(names);
    return saved;
}

int CommandMouseDriver::ReadLightLevel() { return link_.GetLightLevel(slot_) / 17; }

int CommandMouseDriver::ReadDpiMaximum(const platform::IniFile& ini, const std::string& modelName) {
    return ini.ReadInteger(modelName + "-DPIdefault", "max", 5040);
}

std::string CommandMouseDriver::CleanMemoryRefusal(const platform::IniFile&, const std::string&) const { return {}; }

DeviceOutcome CommandMouseDriver::SetHandedness(int left) { return Taken(link_.SetLeftHanded(slot_, left)); }

// --- a choice stored on a button, and the profile the page follows ---

int CommandMouseDriver::ProfileToFollow(int) const { return -1; }

StoredChoice CommandMouseDriver::StoreChoice(MouseModel& model, int slot, const ChoiceToStore& store) {
    return StoreChoice(model, slot, store, &link_);
}

DeviceOutcome CommandMouseDriver::ClearButton(MousePageData& model, int profile, int button) {
    // The mouse:: prefix is needed: without it the name would find this class's own ClearButton
    // and not the function that sends the command.
    return Taken(mouse::ClearButton(model, &link_, profile, button));
}

// Puts the chosen function, key or macro on a button of the profile the mouse itself reports as
// active. The left-click guard comes first, then the verdict for the chosen tab, then the mapping,
// and only then is a view for the page built. A refusal or failed exchange therefore returns
// before the button is mapped.
StoredChoice CommandMouseDriver::StoreChoice(MouseModel& model, int slot, const ChoiceToStore& store,
                                             device::CommandMouseLink* link) {
    using Result = StoredChoice::Result;
    if (slot < 0 || slot >= CommandSlots) return {Result::Nothing, std::nullopt};
    const EditChoice& choice = store.choice;
    const int failed = device::MouseLink::FailedExchanges();
    // The guard and the mapping must agree on the profile, and one question
    // to the mouse is enough for both.
    std::optional<int> mouseProfile;
    // The first call asks the mouse and later calls reuse the number. It uses link without a
    // check, so callers must have made sure there is one, as the guard and assign both do.
    const auto activeProfile = [&] {
        if (!mouseProfile) mouseProfile = link->GetActiveProfile(model.DeviceSlot);
        return *mouseProfile;
    };
    // A profile past the tables is a wrong answer: no button of it could be
    // looked at or mapped.
    const auto answer = [&] {
        // A failed exchange is looked at before the range, because the profile number that came
        // with it means nothing. An answered number outside the tables is reported as refused, not
        // as failed.
        if (device::MouseLink::FailedExchanges() != failed) return Failed();
        if (mouseProfile && (*mouseProfile < 0 || *mouseProfile >= MaxProfiles)) return DeviceOutcome::Refused();
        return DeviceOutcome::Done();
    };
    const auto stopped = [](const DeviceOutcome& why) { return StoredChoice{Result::Stopped, std::nullopt, why}; };

    const LeftClickGuard guard = CommandSlotRule(slot).guard;
    if (guard != LeftClickGuard::None && devices::ModelNamed(model.ModelName).mouse.leftClickGuard && link) {
        // The first button: some other button must keep the left click unless
        // it takes it back. A macro or key choice has function -1, so it is
        // checked too.
        const bool refused = guard == LeftClickGuard::SlotZero
                                 ? choice.function != 0 && !LeftClickElsewhere(model, activeProfile(), slot)
                                 : GuardRefuses(model, activeProfile(), slot);
        // The guard knows the mouse's profile only when it answered.
        if (const DeviceOutcome answered = answer(); !answered) return stopped(answered);
        if (refused) return {Result::NeedsLeftClick, std::nullopt};
    }
    const auto assign = [&](int item, bool isMacro) {
        // Without a link there is nothing to send, and the choice goes on to its view.
        if (!link) return DeviceOutcome::Done();
        const int profile = activeProfile();
        if (const DeviceOutcome answered = answer(); !answered) return answered;
        return Taken(AssignButton(model, link, profile, slot, item, isMacro));
    };

    switch (choice.tab) {
        case EditTab::Basic: {
            const int f = choice.function;
            switch (FunctionVerdict(model.ModelName, slot, f)) {
                case SlotVerdict::CannotSet: return {Result::CannotSet, std::nullopt};
                case SlotVerdict::ScrollUp: return {Result::ScrollUp, std::nullopt};
                case SlotVerdict::Accept: break;
            }
            const int defaultIcon = store.ini.ReadInteger(model.ModelName + "-icon" + std::to_string(slot), "FD", slot);
            // A function without an entry in the icon mapping uses its own number as its icon.
            const int mappedIcon = store.ini.ReadInteger(model.ModelName + "-ICONMAPPING", std::to_string(f), f);
            const std::string buttonName =
                model.Profiles[size_t(ProfileInRange(model.ActiveProfile))].ButtonName[size_t(slot)];
            // The mouse's own idea of its profile decides where the choice goes.
            if (const DeviceOutcome assigned = assign(f, false); !assigned) return stopped(assigned);
            return {Result::Stored,
                    ChosenFunctionView(model.ModelName, f, store.texts, defaultIcon, mappedIcon, buttonName)};
        }
        case EditTab::KeyMapping: {
            if (KeyVerdict(slot) == SlotVerdict::ScrollUp) return {Result::ScrollUp, std::nullopt};
            // Keys share one number range with functions and start at 50, so key 4 is assigned as
            // item 54. The view keeps the plain key number.
            if (const DeviceOutcome assigned = assign(choice.key + 50, false); !assigned) return stopped(assigned);
            SlotView view;
            view.source = IconSource::Key;
            view.icon = choice.key;
            return {Result::Stored, view};
        }
        case EditTab::Macros: {
            const int m = choice.macro;
            if (m < 0 || m >= MaxMacroSlots) return {Result::Nothing, std::nullopt};
            const Struct_Macro& macro = model.Macros[size_t(m)];
            // A slot without a name holds nothing to assign. The next test first makes sure the
            // placeholder text is not empty, because find would locate an empty text in every
            // name.
            if (macro.Name.empty()) return {Result::Nothing, std::nullopt};
            // An empty macro slot's placeholder only lights up.
            if (!store.emptyMacroText.empty() && macro.Name.find(store.emptyMacroText) != std::string::npos)
                return {Result::LightsUp, std::nullopt};
            // The run mode is read from the mouse and not from the model's table, and it is judged
            // before the mapping, so a macro that cannot go on this button changes nothing.
            if (CommandSlotRule(slot).readsMacroStream && link) {
                uint8_t reply[device::MouseReportSize] = {};
                if (!link->Transport.ReadMemoryByIndex(model.DeviceSlot, model.MacroDataAddress[size_t(m)], reply))
                    return stopped(Failed());
                // Reply byte 2 is the stream's first byte, the macro's run mode.
                if (MacroVerdict(model.ModelName, slot, reply[2]) == SlotVerdict::CannotSet)
                    return {Result::CannotSet, std::nullopt};
            }
            // The slot number is the item here; AssignButton turns it into MacroDataAddress of the
            // same slot, the address the run mode was read from.
            if (const DeviceOutcome assigned = assign(m, true); !assigned) return stopped(assigned);
            SlotView view;
            view.source = IconSource::Macro;
            view.icon = macro.Icon;
            view.lower = macro.Name;
            return {Result::Stored, view};
        }
    }
    // Reached only with a tab value that none of the cases handles, as each of them returns;
    // nothing has been assigned then.
    return {Result::LightsUp, std::nullopt};
}

}  // namespace mouse
