/*
 * Carries out the settings, button, macro and backup requests of a memory-image mouse by reading
 * and writing bytes of its memory over the link. Most calls compute an address from the block
 * layout, send the bytes by the mouse's path and turn the link's answer into an outcome that says
 * where it stopped and how many bytes were done. Several writes end with a commit, while others
 * leave the commit to a later call. The model's tables (profiles, block images, macro list and
 * bitmap) mirror that memory, and some page requests are answered from them without asking the
 * mouse, so they must have been read before. Requests that have no counterpart here return a
 * default or "not taken" result and send nothing.
 */
#include "mouse/core/MemoryImageMouseDriver.h"

#include <algorithm>
#include <optional>

#include "device/CommandMouseLink.h"
#include "mouse/core/ButtonFunctionCodes.h"
#include "mouse/core/MemoryWrites.h"
#include "mouse/core/ModelLayout.h"
#include "mouse/core/MouseMacroInfo.h"
#include "mouse/core/MouseModel.h"
#include "mouse/core/SettingsRules.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/StrToInt.h"

namespace mouse {

using device::MouseLink;

MemoryImageMouseDriver::MemoryImageMouseDriver(device::CommandMouseLink& link, int slot) : MouseDriver(link, slot) {}

// Two requests fill the state: the status gives the stage and the active profile, the profile
// count comes separately. The other status values and the second count are read only because the
// calls return them.
ProfileState MemoryImageMouseDriver::ReadProfileState() {
    ProfileState state;
    int b4 = 0, b5 = 0, b3 = 0, b6 = 0, second = 0;
    MouseLink::ReadStatus(path_, state.stage, b4, b5, b3, b6, state.active);
    MouseLink::ReadProfileCount(path_, state.count, second);
    return state;
}

void MemoryImageMouseDriver::ReadProfileColour(int profile, int& r, int& g, int& b) {
    link_.GetMemoryProfileColour(slot_, profile, r, g, b);
}

// The commit is sent only after the byte was taken, since && stops at the first failure.
DeviceOutcome MemoryImageMouseDriver::SelectProfile(int profile) {
    return Taken(MouseLink::WriteMemoryByte(path_, ActiveProfileAddress, uint8_t(profile)) &&
                       MouseLink::CommitMemory(path_, commits::Settings));
}

DeviceOutcome MemoryImageMouseDriver::ResendActiveProfile() { return {}; }

// Read, change, write back: the colour shares its byte with two bits that must survive. Each level
// takes two bits, so it must be 0..3, or it spills into its neighbour. With an old byte of 0x85
// and levels r 1, g 2, b 3 the new byte is 0x80 + 1 + 8 + 48 = 0xB9. Only the kept levels are
// used, not the sent ones.
DeviceOutcome MemoryImageMouseDriver::WriteProfileColour(int profile, const ColourLevels& kept, const ColourLevels&) {
    const int address = blocks::ColourAddress(profile);
    // Bits 6 and 7 stay as they are: without them nothing is written.
    uint8_t reply[device::MouseReportSize];
    if (!MouseLink::ReadMemoryReply(path_, address, reply)) return Failed().At(address, 0);
    // The raw reply is used here, and the byte asked for is its third.
    const int old = reply[2];
    if (!MouseLink::WriteMemoryByte(path_, address, uint8_t((old & 0xC0) + kept.r + 4 * kept.g + 16 * kept.b)))
        return Failed().At(address, 0);
    // The byte is already written at this point, so a refused commit reports one byte done.
    if (!MouseLink::CommitMemory(path_, commits::Lighting)) return Failed().AtCommit(1);
    return DeviceOutcome::Done().At(-1, 1).WithCommit();
}

// Writes the five name blocks one after another and sends no commit. A failure stops at that
// block: the names before it are already written, and the outcome gives the address that failed
// with the bytes done so far.
DeviceOutcome MemoryImageMouseDriver::WriteProfileNames(const std::array<std::string, 5>& names) {
    int done = 0;
    for (int p = 0; p < 5; ++p) {
        const std::array<uint8_t, MemoryNameSize> block = MemoryNameBlock(names[size_t(p)]);
        if (!MouseLink::WriteMemory(path_, blocks::NameAddress(p), block.data(), int(block.size())))
            return Failed().At(blocks::NameAddress(p), done);
        done += int(block.size());
    }
    return DeviceOutcome::Done().At(-1, done);
}

DeviceOutcome MemoryImageMouseDriver::ReadMemory(int address, uint8_t* out, int count) {
    return Taken(MouseLink::ReadMemory(path_, address, out, count) != 0);
}

// Fills the page's tables from the mouse in two passes: first each profile's block, then the macro
// bitmap and the record of each slot the bitmap marks as used. The default codes are read before
// the loop because a button without a valid record falls back on them.
void MemoryImageMouseDriver::ReadButtons(MouseModel& page, const platform::IniFile& ini) {
    // A read that goes unanswered leaves zeros: the link counts it, and the
    // page's watch tells it.
    ReadDefaultButtonCodes(ini, page.ModelName, page.DefaultButtonCodes);
    // Blocks of profiles from ProfileTotal on are not read below and keep this fill.
    for (auto& block : page.ProfileBlockImage) block.fill(0xFF);
    for (int p = 0; p < page.ProfileTotal; ++p) {
        auto& block = page.ProfileBlockImage[size_t(p)];
        (void)ReadMemory(blocks::BlockAddress(p), block.data(), ProfileBlockSize);
        Struct_Profile& profile = page.Profiles[size_t(p)];
        profile.Name.clear();
        // A name ends at its first zero byte, or at NameSize when it fills the whole field, so no
        // terminator is needed in the memory.
        for (int i = 0; i < blocks::NameSize && block[size_t(blocks::NameOffset + i)] != 0; ++i)
            profile.Name += char(block[size_t(blocks::NameOffset + i)]);
        // The bit is set for a disabled profile, hence the negation.
        const bool enabled = !(block[blocks::EnableOffset] & blocks::DisabledBit);
        page.ProfileEnabled[p] = enabled ? 1 : 0;
        for (int b = 0; b < ImageButtonCount; ++b) {
            const ButtonRecord record = blocks::ButtonOf(block, b);
            // The first byte of a record must be 1..26; 0 or an erased 0xFF fails the test and the
            // button shows its default. That default goes into the profile's record only, while
            // the block image keeps the bytes as read.
            if (record[0] >= 1 && record[0] <= 26) {
                profile.ButtonRecord[size_t(b)] = record;
            } else {
                // The decoder leaves its result in this one scratch record shared by all buttons,
                // so it is reset first and nothing of the button before can carry over.
                page.ButtonRecordScratch = {1, 0, 0, 0};
                DecodeDefaultButtonCode(page, p, b);
                profile.ButtonRecord[size_t(b)] = page.ButtonRecordScratch;
            }
        }
    }
    (void)ReadMemory(page.MacroStateAddress, page.MacroUsedBitmap.data(), MacroBitmapSize);
    for (int i = 0; i < page.MacroTotal; ++i) {
        Struct_Macro& macro = page.Macros[size_t(i)];
        // Reset before the checks, so that a slot skipped below does not go on showing an earlier
        // macro.
        macro = Struct_Macro{0, "", 255};
        if (!IsMacroUsed(page, i)) continue;
        uint8_t record[MemoryImageMacroInfoSize] = {};
        (void)ReadMemory(page.MacroInfoAddress[size_t(i)], record, MemoryImageMacroInfoSize);
        // An erased record (0xFF) holds no macro, as a run mode of 0.
        if (record[0] == 0 || record[0] == 0xFF || record[2] == 0) continue;
        const MacroInfoFields fields = ParseMemoryImageMacroInfo(record);
        macro.RunMode = fields.runMode;
        macro.Icon = fields.icon;
        macro.Name = fields.name;
    }
}

// Sends only the button planes of the block, so the enable byte, colour and name in the mouse stay
// untouched. A profile outside the blocks sends nothing and returns a default outcome.
DeviceOutcome MemoryImageMouseDriver::WriteProfileButtons(int profile, const blocks::Block& block) {
    if (profile < 0 || profile >= ImageProfileCount) return {};
    const int address = blocks::PlanesAddress(profile);
    if (!MouseLink::WriteMemory(path_, address, block.data() + blocks::PlanesOffset, blocks::PlanesSize))
        return Failed().At(address, 0);
    platform::Sleep(waits::WrittenToCommitMs);
    // All the planes were written before a refused commit, so the outcome counts them as done.
    if (!MouseLink::CommitMemory(path_, commits::Buttons)) return Failed().AtCommit(blocks::PlanesSize);
    return DeviceOutcome::Done().At(-1, blocks::PlanesSize).WithCommit();
}

// Always sends the whole bitmap, whatever the configured length, and leaves the commit to the
// caller.
DeviceOutcome MemoryImageMouseDriver::WriteMacroBitmap(int address, const std::array<uint8_t, MacroBitmapSize>& bitmap,
                                                 int) {
    return Taken(MouseLink::WriteMemory(path_, address, bitmap.data(), MacroBitmapSize) != 0);
}

// Zeroes the first MacroClearSize bytes of the stream, then the info record. The zero run mode in
// the record is what makes ReadButtons pass over the slot. There is no commit here, and a failure
// at the second write reports the 16 bytes of the first.
DeviceOutcome MemoryImageMouseDriver::EraseMacro(int streamAddress, int infoAddress) {
    const uint8_t zeros[MacroClearSize] = {};
    if (!MouseLink::WriteMemory(path_, streamAddress, zeros, MacroClearSize)) return Failed().At(streamAddress, 0);
    platform::Sleep(waits::BetweenErasesMs);
    if (!MouseLink::WriteMemory(path_, infoAddress, zeros, MacroClearSize))
        return Failed().At(infoAddress, MacroClearSize);
    return DeviceOutcome::Done().At(-1, 2 * MacroClearSize);
}

void MemoryImageMouseDriver::StageChangedOnMouse(int stage) {
    // The mouse switched already; its memory keeps the stage for the next start.
    MouseLink::WriteMemoryByte(path_, CurrentStageAddress, uint8_t(stage));
}

void MemoryImageMouseDriver::SendIdConnect() {}

// One step for each button and one for each profile; the positions CleanMemory reports must fit
// this total.
int MemoryImageMouseDriver::CleanMemorySteps(const MouseModel&) const { return ImageButtonCount + ImageProfileCount; }

// The macro streams and records stay; the cleared bitmap marks every slot
// free. The mouse goes on with the memory it runs on until the commit.
DeviceOutcome MemoryImageMouseDriver::CleanMemory(MouseModel& page, const ProgressCall& step,
                                            const std::function<bool(int)>&) {
    // Reading the default codes stands for the bar's first steps, one a button.
    int position = ImageButtonCount;
    // Positions count from 0: with B buttons this reports B - 1, and the profiles follow as B, B +
    // 1 and so on. With ImageProfileCount profiles the last one is CleanMemorySteps - 1.
    if (step) step(position - 1);
    int done = 0;
    for (int p = 0; p < page.ProfileTotal; ++p) {
        for (int b = 0; b < ImageButtonCount; ++b) {
            page.ButtonRecordScratch = {1, 0, 0, 0};
            page.DecodeDefaultButtonCode(p, b);
            const ButtonRecord record = page.ButtonRecordScratch;
            page.Profiles[size_t(p)].ButtonRecord[size_t(b)] = record;
            // The record goes into both tables, as the bytes sent below are taken from the block
            // image and not from the profile.
            blocks::SetButton(page.ProfileBlockImage[size_t(p)], b, record);
        }
        const int address = blocks::PlanesAddress(p);
        // Every button was set: the block's planes are the defaults whole.
        const uint8_t* planes = page.ProfileBlockImage[size_t(p)].data() + blocks::PlanesOffset;
        if (!MouseLink::WriteMemory(path_, address, planes, blocks::PlanesSize))
            return Failed().At(address, done);
        done += blocks::PlanesSize;
        if (step) step(position++);
        platform::Sleep(waits::WrittenToCommitMs);
    }
    for (int k = 0; k < page.MacroTotal; ++k) page.Macros[size_t(k)] = Struct_Macro{0, "", 0};
    page.MacroUsedBitmap.fill(0);
    if (!MouseLink::WriteMemory(path_, page.MacroStateAddress, page.MacroUsedBitmap.data(), MacroBitmapSize))
        return Failed().At(page.MacroStateAddress, done);
    done += MacroBitmapSize;
    // One commit covers the planes of all profiles and the macro bitmap, so a failed write further
    // up returns before anything was committed.
    if (!MouseLink::CommitMemory(path_, commits::Buttons)) return Failed().At(page.MacroStateAddress, done).AtCommit(done);
    return DeviceOutcome::Done().At(-1, done).WithCommit();
}

// Reads everything below the first profile block in one go and picks the four stages out of it.
// Each stage has two neighbouring bytes: stage 2 lies at StageTableAddress + 4 and + 5.
void MemoryImageMouseDriver::ReadResolution(ResolutionState& state) {
    uint8_t head[blocks::FirstBlockAddress] = {};
    MouseLink::ReadMemory(path_, 0, head, blocks::FirstBlockAddress);
    for (int s = 0; s < 4; ++s)
        state.stages[size_t(s)] = {head[StageTableAddress + 2 * s], head[StageTableAddress + 1 + 2 * s], StageStep};
    // The mouse counts the divisor from 0: a stored 0 means divisor 1, a stored 7 means 8.
    // SetReportRate subtracts the 1 again.
    state.reportDivisor = MouseLink::GetReportRate(path_) + 1;
    int unused = 0;
    MouseLink::ReadStatus(path_, state.current, unused, unused, unused, unused, state.activeProfile);
}

DeviceOutcome MemoryImageMouseDriver::SetReportRate(int divisor) {
    return Taken(MouseLink::SetReportRate(path_, divisor - 1) != 0);
}

// The mouse's scale runs the other way, in steps of 17: level 0 is sent as 255, level 5 as 170 and
// level 15 as 0. Levels must stay within 0..15 to fit a byte; ReadLightLevel inverts this.
DeviceOutcome MemoryImageMouseDriver::SetLightLevel(int level) {
    return Taken(MouseLink::SetLightLevel(path_, 255 - 17 * level) != 0);
}

int MemoryImageMouseDriver::ReadBreathing() { return MouseLink::GetBreathing(path_); }

// The shared step routine walks the areas of the layout and gets the link's read as a callback.
// The callback hands over the raw reply, as WriteProfileColour also receives it.
DeviceOutcome MemoryImageMouseDriver::BackUp(const backup::Layout& layout, backup::Image& out, const ProgressCall& progress) {
    const auto read = [this](int address, uint8_t* reply) {
        return MouseLink::ReadMemoryReply(path_, address, reply) != 0;
    };
    return steps::ReadAreas(layout, out, ReadChunk, WriteChunk, read, progress);
}

namespace {

// The backup's byte at address, when the backup holds one there.
std::optional<uint8_t> BackedUpByte(const backup::Image& image, int address) {
    if (address >= 0 && address < int(image.memory.size())) return image.memory[size_t(address)];
    for (const backup::AreaBytes& extra : image.extras) {
        // An address below the area gives a negative offset and one past its end an offset of at
        // least the size; both fail the test. In an area at 0x9000, address 0x9003 gives offset 3.
        const int offset = address - extra.area.address;
        if (offset >= 0 && offset < int(extra.bytes.size())) return extra.bytes[size_t(offset)];
    }
    return std::nullopt;
}

}  // namespace

// The order matters: first the areas, then the single bytes still waiting, and one commit at the
// end. A failure in either write step returns before the commit.
DeviceOutcome MemoryImageMouseDriver::Restore(const backup::Image& image, const ProgressCall& progress) {
    const auto write = [this](int address, const uint8_t* data, int count) {
        return MouseLink::WriteMemory(path_, address, data, count) != 0;
    };
    DeviceOutcome outcome = steps::WriteAreas(image, WriteChunk, write, progress);
    if (!outcome) return outcome;
    // A single byte written earlier (a light level, a report rate, a profile
    // or a colour whose commit was not taken, or the stage the mouse switched
    // to) still waits in the mouse, and the commit would lay it over what the
    // restore wrote: it is written again with the backup's byte, which the
    // commit then lays down last.
    for (const int address : MouseLink::WaitingBytes(path_)) {
        // A waiting address that the backup does not cover is passed over, so its byte goes in
        // with the commit as it stands.
        const std::optional<uint8_t> backedUp = BackedUpByte(image, address);
        if (backedUp && !MouseLink::WriteMemoryByte(path_, address, *backedUp))
            return Failed().At(address, outcome.BytesDone());
    }
    if (!MouseLink::CommitMemory(path_, commits::Settings)) return Failed().AtCommit(outcome.BytesDone());
    return outcome.WithCommit();
}

// --- profiles and buttons as the button page shows them ---

std::array<bool, ImageProfileCount> MemoryImageMouseDriver::ShownProfiles(const MouseModel& model) {
    std::array<bool, ImageProfileCount> shown{};
    for (int p = 0; p < ImageProfileCount; ++p) shown[size_t(p)] = model.ProfileEnabled[p] != 0;
    return shown;
}

// Answered from the model, as the stage is in ReadDpiStage; no request goes out.
int MemoryImageMouseDriver::ReadCurrentProfile(const MouseModel& model) { return model.ActiveProfile; }

std::optional<int> MemoryImageMouseDriver::ReadHandedness() { return std::nullopt; }

int MemoryImageMouseDriver::ReadDpiStage(const MouseModel& model) { return model.DpiStage; }

// An empty optional means that the user declined. A profile out of range counts as done with
// nothing sent, and without a confirm callback the reset goes ahead unasked.
std::optional<DeviceOutcome> MemoryImageMouseDriver::ResetProfileButtons(MouseModel& model, int profile,
                                                                   const std::function<bool()>& confirm,
                                                                   const std::function<bool(int)>& redraw) {
    if (profile < 0 || profile >= ImageProfileCount) return DeviceOutcome::Done();
    if (confirm && !confirm()) return std::nullopt;
    // Opened before the loop changes the tables, so that RollBack has the earlier state to return
    // to.
    MouseModel::Edit edit(model);
    for (int b = 0; b < ImageButtonCount; ++b) {
        model.ButtonRecordScratch = {1, 0, 0, 0};
        model.DecodeDefaultButtonCode(profile, b);
        model.Profiles[size_t(profile)].ButtonRecord[size_t(b)] = model.ButtonRecordScratch;
        blocks::SetButton(model.ProfileBlockImage[size_t(profile)], b, model.ButtonRecordScratch);
    }
    // The qualifier is needed: a plain WriteProfileButtons would find the member of that name,
    // which takes a profile and a block, and would not compile.
    const DeviceOutcome written = mouse::WriteProfileButtons(model, *this, profile);
    if (written)
        edit.Commit();
    else
        edit.RollBack();  // the tables keep what the mouse holds
    // Runs after a failure too, when the page has to show the records that were rolled back.
    if (redraw) redraw(profile);
    return written;
}

MouseDriver::LayoutRead MemoryImageMouseDriver::ReadLayout(MouseModel& model, const platform::IniFile& ini) {
    ReadMemoryImageParameters(model, ini);
    return {};
}

// Nothing to do, because ReadButtons already fills the macro list along with the buttons.
DeviceOutcome MemoryImageMouseDriver::ReadMacroList(MouseModel&, const platform::IniFile&, bool) { return {}; }

// --- profiles, light, resolution and hand as the settings page shows them ---

MouseDriver::ProfileSummary MemoryImageMouseDriver::ReadProfiles(MouseModel& model) {
    ProfileSummary summary;
    int second = 0;
    MouseLink::ReadProfileCount(path_, summary.count, second);
    ReadProfileColours(model, summary.count);
    // The count comes from the mouse, so it is capped before it is used as an index into the
    // profiles.
    const int taken = std::min(summary.count, MaxProfiles);
    for (int p = 0; p < taken; ++p) {
        // The block up to its button planes: enable, colour and name.
        uint8_t block[blocks::PlanesOffset] = {};
        MouseLink::ReadMemory(path_, blocks::BlockAddress(p), block, blocks::PlanesOffset);
        model.Profiles[size_t(p)].Name = NameFromBytes(block + blocks::NameOffset, MemoryNameSize);
        // Names are kept for up to MaxProfiles profiles, but the enable flags are written only for
        // those that have a block.
        if (p < ImageProfileCount)
            model.ProfileEnabled[p] = (block[blocks::EnableOffset] & blocks::DisabledBit) ? 0 : 1;
    }
    summary.tileProfile = model.ActiveProfile;
    summary.namesRead = true;
    return summary;
}

// Sends no request: the names are those in the model, so ReadProfiles or ReadButtons must have run
// before. The clamp turns a negative count into 0 and keeps a larger one at ImageProfileCount.
MouseDriver::ProfileListing MemoryImageMouseDriver::ReadProfileListing(MouseModel& model, int countRead) {
    ProfileListing listing;
    listing.count = countRead;
    listing.enablesKnown = std::clamp(countRead, 0, ImageProfileCount);
    for (int p = 0; p < 5; ++p) listing.names[size_t(p)] = model.Profiles[size_t(p)].Name;
    listing.saveWaitsForName = true;  // the names are all SAVE writes here
    return listing;
}

MouseDriver::SavedNames MemoryImageMouseDriver::SaveProfileNames(MouseModel& model,
                                                                 const std::array<std::string, 5>& names,
                                                                 bool namesOnScreen) {
    SavedNames saved;
    if (!namesOnScreen) return saved;
    saved.written = WriteProfileNames(names);
    // The model takes the new names only when all five blocks were written; after a failure it
    // keeps the old ones.
    if (!saved.written) return saved;
    for (int p = 0; p < 5; ++p) model.Profiles[size_t(p)].Name = names[size_t(p)];
    saved.tileProfile = model.ActiveProfile;
    return saved;
}

int MemoryImageMouseDriver::ReadLightLevel() { return (255 - MouseLink::GetLightLevel(path_)) / 17; }

// The slot is checked before it indexes the transport's table; a slot outside it gives 0. The
// maximum is a number of steps, turned into DPI by StageStep.
int MemoryImageMouseDriver::ReadDpiMaximum(const platform::IniFile&, const std::string&) {
    return slot_ >= 0 && slot_ < device::MaxMice ? link_.Transport.MaxDpiSteps[slot_] * StageStep : 0;
}

std::string MemoryImageMouseDriver::CleanMemoryRefusal(const platform::IniFile& ini,
                                                       const std::string& modelName) const {
    // Without it the emptied macro list would land at address 0, over the
    // light level and the resolution stages.
    const std::optional<int> state = platform::ParseInt(ini.ReadString(modelName + "-Setting", "MacroState", ""));
    // An empty text means that there is no refusal; the address has to be a number above 0.
    if (state && *state > 0) return {};
    return "The language file names no place for this mouse's macro list ([" + modelName +
           "-Setting] \"MacroState\"), so its memory was not erased.";
}

DeviceOutcome MemoryImageMouseDriver::SetHandedness(int) { return Taken(false); }

// --- a choice stored on a button, and the profile the page follows ---

int MemoryImageMouseDriver::ProfileToFollow(int reported) const { return reported; }

StoredChoice MemoryImageMouseDriver::StoreChoice(MouseModel& model, int slot, const ChoiceToStore& store) {
    return StoreChoiceOnTables(model, slot, store);
}

DeviceOutcome MemoryImageMouseDriver::ClearButton(MousePageData&, int, int) { return {}; }

// Encodes the choice into the active profile's record, copies the record into the block image and
// hands the profile to the model to write. A default result covers both a stored choice and a slot
// that has no button; a failed write returns NotTaken with its outcome.
StoredChoice MemoryImageMouseDriver::StoreChoiceOnTables(MouseModel& model, int slot, const ChoiceToStore& store) {
    const int b = ButtonOfSlot(model, slot);
    const int p = model.ActiveProfile;
    // A slot without a button, or a profile past the blocks, keeps what it shows.
    if (b == EmptySlot || b < 0 || b >= ImageButtonCount || p < 0 || p >= ImageProfileCount) return {};
    ButtonRecord& r = model.Profiles[size_t(p)].ButtonRecord[size_t(b)];
    MouseModel::Edit edit(model);
    // The old record goes into the encoding as well as being replaced by it. As r refers to the
    // table itself, the edit has to be open by now.
    r = EncodeEditChoice(model, store.choice, r);
    blocks::SetButton(model.ProfileBlockImage[size_t(p)], b, r);
    const DeviceOutcome written = model.CommitProfileButtons(p, edit);
    if (written) return {};
    return {StoredChoice::Result::NotTaken, std::nullopt, written};
}

// --- no display, no countdown: nothing is sent ---

int MemoryImageMouseDriver::ReadLogoMode() { return -1; }
DeviceOutcome MemoryImageMouseDriver::ShowLogo(LogoShown) { return {}; }
// Neither the output buffer nor the step callback is touched, so the caller's buffer keeps what it
// held.
DeviceOutcome MemoryImageMouseDriver::ReadLogo(int, logo::Packed&, const std::function<void(int)>&) { return {}; }
DeviceOutcome MemoryImageMouseDriver::WriteLogo(int, const logo::Packed&, const std::function<void(int)>&) { return {}; }
int MemoryImageMouseDriver::ReadCountdownMode() { return -1; }
DeviceOutcome MemoryImageMouseDriver::SetCountdownMode(bool) { return {}; }
DeviceOutcome MemoryImageMouseDriver::ClearDisplay() { return {}; }
void MemoryImageMouseDriver::EndCountdown(bool) {}

}  // namespace mouse
