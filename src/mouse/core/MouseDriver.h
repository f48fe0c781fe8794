#pragma once
// How the pages talk to a connected mouse, whatever its family: one driver
// per family (MemoryImageMouseDriver.h, CommandMouseDriver.h) knows its
// addresses, transports, chunk sizes, waits and commits. The detection makes
// one for each mouse it finds (MouseDrivers.h) and hands it to the pages,
// which never hold the link: they hand over and get back plain buffers and
// the structs of the core, and each operation says what became of it
// (devices::DeviceOutcome).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "device/MemoryImageLayout.h"
#include "mouse/core/ButtonEditing.h"
#include "mouse/core/MemoryBackupFile.h"
#include "mouse/core/MousePageData.h"
#include "mouse/core/OledLogoImage.h"
#include "mouse/core/SlotDrawing.h"
#include "shared/macro/PointScaling.h"
#include "shared/devices/DeviceOutcome.h"

namespace device {
class CommandMouseLink;
}
namespace platform {
class IniFile;
}
namespace mouse {

using devices::DeviceOutcome;

class MouseModel;
struct MouseMacroEditorData;

// What became of the edit page's choice for a button slot.
struct StoredChoice {
    enum class Result {
        Stored,          // the button holds the choice
        LightsUp,        // nothing to store, the slot only lights up
        Nothing,         // no choice for this slot: nothing is shown
        CannotSet,       // the slot's rules refuse the item
        ScrollUp,        // a wheel direction takes no such item
        NeedsLeftClick,  // the profile would be left without a left click
        Stopped,         // an exchange went unanswered or wrong; the tables keep what the mouse holds
        NotTaken,        // the mouse did not take the written buttons: the tables went back to what it holds
    };
    StoredChoice() = default;
    StoredChoice(Result r, std::optional<SlotView> v, DeviceOutcome stop = {})
        : result(r), view(std::move(v)), why(stop) {}

    Result result = Result::Stored;
    // Stored: the slot's new look where the choice alone gives it; none
    // where the slot is drawn again from the model's tables.
    std::optional<SlotView> view;
    // Stopped, NotTaken: why.
    DeviceOutcome why;
};

// What a slot's store needs besides the model: the choice, the lists' texts
// and the language file for the icons, and the macro list's text of an
// empty slot.
struct ChoiceToStore {
    EditChoice choice;
    ItemTexts texts;
    const platform::IniFile& ini;
    const std::string& emptyMacroText;
};

// A colour's red, green and blue levels.
struct ColourLevels {
    uint8_t r = 0, g = 0, b = 0;
};

// Called with the bytes moved so far.
using ProgressCall = std::function<void(int bytes)>;

// What the mouse says of its profiles when the page opens.
struct ProfileState {
    int count = 0;
    int active = 0;
    int stage = -1;  // the current resolution stage, -1 when it was not asked
};

// The resolution stages, the current stage and the report rate as the
// settings page opens. The caller fills `step` with what it shows; a
// command mouse that does not answer leaves it.
struct ResolutionState {
    struct Stage {
        uint8_t x = 0, y = 0;
        int step = 0;
    };
    std::array<Stage, 4> stages{};
    int current = 0;
    int reportDivisor = 0;
    int activeProfile = -1;  // memory-image models: the active profile the status reports
};

// What became of a macro's stream written to its slot.
struct MacroWriteResult {
    bool written = false;  // the mouse took the whole stream
    bool tooLong = false;  // longer than the slot: nothing was sent
    bool failed = false;   // the mouse did not take a write: the stream is incomplete
    DeviceOutcome outcome;  // failed: why
};

// Which of its pictures a mouse with a display shows.
enum class LogoShown { Preview, Default, Custom };

class MouseDriver {
public:
    // The mouse at `slot` of the link's tables.
    MouseDriver(device::CommandMouseLink& link, int slot);
    virtual ~MouseDriver() = default;
    MouseDriver(const MouseDriver&) = delete;
    MouseDriver& operator=(const MouseDriver&) = delete;

    // --- the mouse itself ---
    // Whether the link has a mouse registered: a driver over a detection
    // that found none sends nothing, and only the tables change.
    bool HasMouse() const;
    // Whether a report that came from the device node `deviceName` came
    // from a collection of this mouse.
    bool SentReport(const std::string& deviceName) const;
    // The resolution steps the mouse reported when it was found.
    int ResolutionSteps() const;
    // What the link's last failed exchange tells: the mouse refused a
    // request it had answered that it was ready for, or did not answer.
    static DeviceOutcome Failed();

    // --- profiles ---
    virtual ProfileState ReadProfileState() = 0;
    // The profile's colour levels; untouched when the mouse does not answer.
    virtual void ReadProfileColour(int profile, int& r, int& g, int& b) = 0;
    virtual DeviceOutcome SelectProfile(int profile) = 0;
    // Sends the active profile back to the mouse, which then takes over the
    // buttons changed meanwhile. Nothing to do on models that commit.
    virtual DeviceOutcome ResendActiveProfile() = 0;
    // A profile's colour: the memory-image models keep the levels 0..3 in
    // the profile's colour byte (its bits 6 and 7 as they are) and take them
    // with a commit; the command models are sent their own triple for it.
    virtual DeviceOutcome WriteProfileColour(int profile, const ColourLevels& kept, const ColourLevels& sent) = 0;
    // The five profiles' names as the name fields hold them: the memory-image
    // models take every name in its block; the command models each name that
    // is neither empty nor "....", cut to its length. The first name not
    // taken ends the writes.
    virtual DeviceOutcome WriteProfileNames(const std::array<std::string, 5>& names) = 0;

    // --- memory ---
    // count bytes from address into out, in the family's reads of seven;
    // the bytes from the first unanswered read on are zeros.
    virtual DeviceOutcome ReadMemory(int address, uint8_t* out, int count) = 0;

    // --- buttons ---
    // The profiles' buttons into the model's tables, as the model's layout
    // says: the memory-image models' profile blocks (names, enables, button
    // records; a record the mouse does not hold gets the model's default)
    // and macro list; the command models' mappings, with the names and
    // places of the language file's [<model>-icon<b>].
    virtual void ReadButtons(MouseModel& model, const platform::IniFile& ini) = 0;
    // The button planes of the profile's block (memory-image models only:
    // the command models map one button at a time, CommandButtons.h).
    virtual DeviceOutcome WriteProfileButtons(int profile, const blocks::Block& block) = 0;
    // The macro-used bitmap to address: the memory-image models move all of
    // it, the command models the language file's length of it (nothing for
    // a length of 0 or less). No commit follows.
    virtual DeviceOutcome WriteMacroBitmap(int address, const std::array<uint8_t, MacroBitmapSize>& bitmap,
                                     int configuredLength) = 0;

    // --- macros ---
    // Empties a deleted macro's stream start and information record: 16
    // zero bytes each by path with 10 ms between them on the memory-image
    // models, 7 by index on the command models.
    virtual DeviceOutcome EraseMacro(int streamAddress, int infoAddress) = 0;

    // --- the whole memory ---
    // Clean Memory: every button of every profile back to its default and
    // the macro list emptied, in the model's tables and in the mouse, as the
    // model's layout says (ModelLayout.h: ReadLayoutAgain). `step` is told
    // each position of a progress bar CleanMemorySteps long; `redraw` shows
    // a profile's buttons, false when the mouse did not answer. The first
    // write the mouse does not take ends the erase there, with no commit.
    virtual int CleanMemorySteps(const MouseModel& model) const = 0;
    virtual DeviceOutcome CleanMemory(MouseModel& model, const ProgressCall& step,
                                const std::function<bool(int profile)>& redraw) = 0;

    // --- resolution, report rate, light ---
    virtual void ReadResolution(ResolutionState& state) = 0;
    virtual DeviceOutcome SetReportRate(int divisor) = 0;  // divisor 1 to 8
    // The light slider's level 0..15: the memory-image models' head light
    // runs the other way round.
    virtual DeviceOutcome SetLightLevel(int level) = 0;
    // 0 while the profile lights breathe.
    virtual int ReadBreathing() = 0;
    // Asks the mouse to pair with its receiver (the VESPRIL's ID connect);
    // its answer is not examined. The memory-image models have none.
    virtual void SendIdConnect() = 0;
    // The mouse reported that its own button chose this stage.
    virtual void StageChangedOnMouse(int stage) = 0;

    // --- the whole memory ---
    // Reads the layout's memory and extra areas; stops at the first read
    // that goes unanswered.
    virtual DeviceOutcome BackUp(const backup::Layout& layout, backup::Image& out, const ProgressCall& progress) = 0;
    // Writes the image back; stops at the first write the mouse does not
    // take, with nothing committed after it.
    virtual DeviceOutcome Restore(const backup::Image& image, const ProgressCall& progress) = 0;

    // --- profiles and buttons as the button page shows them ---
    // Which profiles have a tab: the memory-image models' enabled profiles
    // as their blocks said when read (nothing is asked), the command models'
    // profiles outside the mask the mouse reports as disabled.
    virtual std::array<bool, ImageProfileCount> ShownProfiles(const MouseModel& model) = 0;
    // The profile the mouse runs, its hand (1 left-handed) and its
    // resolution stage: the memory-image models answer from the model
    // without asking and have no hand; the command models ask the mouse,
    // which answers 0 when it does not answer (device::MouseLink counts the
    // failed exchange).
    virtual int ReadCurrentProfile(const MouseModel& model) = 0;
    virtual std::optional<int> ReadHandedness() = 0;
    virtual int ReadDpiStage(const MouseModel& model) = 0;
    // The profile the page shows after the mouse reported that its own
    // button switched to `reported`: the memory-image models' pages follow
    // it, the command models' stay on theirs (-1).
    virtual int ProfileToFollow(int reported) const = 0;
    // A profile's buttons back to their defaults, in the model's tables and
    // in the mouse. The memory-image models rewrite the profile's whole
    // block, so `confirm` is asked first (nullopt when it says no); their
    // tables keep what the mouse holds when the planes or their commit are
    // not taken, and `redraw` then shows the profile either way. The
    // command models reset twelve button mappings one by one (the first not
    // taken ends it), `redraw` shows the profile, and the active profile is
    // sent back; with no mouse registered only that is sent. `redraw` says
    // false when the mouse did not answer.
    virtual std::optional<DeviceOutcome> ResetProfileButtons(MouseModel& model, int profile,
                                                       const std::function<bool()>& confirm,
                                                       const std::function<bool(int profile)>& redraw) = 0;
    // The model's layout numbers from its language-file sections
    // (ModelLayout.h). A command mouse's memory marker is checked first: a
    // mouse without it (fresh, or erased by another program) is given it,
    // and `freshMemory` says so. The first exchange that goes unanswered
    // ends it before the numbers are read.
    struct LayoutRead {
        DeviceOutcome outcome;
        bool freshMemory = false;
    };
    virtual LayoutRead ReadLayout(MouseModel& model, const platform::IniFile& ini) = 0;
    // The macro list once the buttons were read. The memory-image models
    // read it with the buttons: nothing to do. The command models lay out
    // the macros and the function scripts' addresses, then read the run
    // mode, icon and name of each macro the bitmap marks as used; with
    // `rebuild`, of every slot, and the bitmap is built from what the
    // streams hold and written back. The first read or write that goes
    // unanswered ends it.
    virtual DeviceOutcome ReadMacroList(MouseModel& model, const platform::IniFile& ini, bool rebuild) = 0;

    // --- one macro, as the macro editor reads, saves and deletes it ---
    // The slot's stored macro into the editor's emptied list
    // (MouseMacroDevice.h: the memory-image models read the stream in one
    // block, the command models the information record first and the stream
    // only behind a record that is not empty). startBusy runs just before the
    // stream is read. False when a read went unanswered.
    virtual bool ReadMacro(MouseMacroEditorData& data, const MousePageData& model, int slot, macro::ScreenSize screen,
                           const std::function<void()>& startBusy) = 0;
    // SAVE after the stream: the slot's information record (the run mode
    // shown, icon, name) and the slot marked used in the macro bitmap, with
    // `redraw` drawing the buttons again. The memory-image models write the
    // whole record and mark the slot before the redraw, whose answer they do
    // not need; the command models write the icon byte, then the name, and
    // mark the slot once the redraw got its answer. The first step not taken
    // ends it.
    virtual DeviceOutcome WriteMacroRecord(MouseModel& model, const MouseMacroEditorData& data, const std::string& name,
                                     int icon, const std::function<bool()>& redraw) = 0;
    // The slot's macro deleted: its entry emptied, every profile's buttons
    // that ran it given their own function back, its stream start and
    // record erased (not on a page opened without a mouse), `redraw`, and
    // the slot marked free. The memory-image models give the buttons the
    // language file's default ([<model>-<button>] key <profile + 1>) and
    // write each changed profile's planes before the erase, and do not need
    // the redraw's answer; the command models erase first, then map the
    // buttons back one by one. The first step not taken ends it.
    virtual DeviceOutcome DeleteMacro(MouseModel& model, int slot, const platform::IniFile& texts,
                                const std::function<bool()>& redraw) = 0;

    // --- profiles, light, resolution and hand as the settings page shows them ---
    // The profiles as the settings page opens: their colours go into the
    // model's tables, and where the mouse keeps them beside the colours, their
    // names and enables too.
    struct ProfileSummary {
        int count = 0;           // the profiles the mouse says it has
        int tileProfile = 0;     // the profile whose colour the profile tile shows
        bool namesRead = false;  // the names and enables are in the model's tables
    };

    // The profile page as it opens.
    struct ProfileListing {
        int count = 0;         // profiles whose colours it draws
        int enablesKnown = 0;  // profiles 0 .. enablesKnown - 1 have their enable in the model's tables
        // Each name as read, before a blank one gets its number; none where
        // the name field keeps its text.
        std::array<std::optional<std::string>, 5> names;
        bool saveWaitsForName = false;  // SAVE has nothing to write until a name is typed
    };

    // SAVE's step for the profile names.
    struct SavedNames {
        DeviceOutcome written;
        int tileProfile = -1;  // the profile whose colour the profile tile shows now; -1: the tile stays
    };

    // The profiles' count, colours and, where the profile blocks hold them
    // beside the colours, names and enables, into the model's tables (up to
    // MaxProfiles colours; enables of the first five).
    virtual ProfileSummary ReadProfiles(MouseModel& model) = 0;
    // The profile page's count, enables and names: the command models are
    // asked again (count, disabled mask, names from their name fields); the
    // memory-image models show what ReadProfiles put in the model's tables,
    // `countRead` profiles.
    virtual ProfileListing ReadProfileListing(MouseModel& model, int countRead) = 0;
    // SAVE: the names of the name fields when they are on screen, and the
    // profile the tile then shows (the command models are asked for their
    // active profile at every SAVE). The memory-image models keep the names
    // they took in the model's tables.
    virtual SavedNames SaveProfileNames(MouseModel& model, const std::array<std::string, 5>& names,
                                        bool namesOnScreen) = 0;
    // The light slider's level 0..15 as the mouse holds it.
    virtual int ReadLightLevel() = 0;
    // The highest resolution the DPI sliders reach: what the mouse reported
    // when it was found, or the language file's [<model>-DPIdefault] max.
    virtual int ReadDpiMaximum(const platform::IniFile& ini, const std::string& modelName) = 0;
    // Why Clean Memory must not start on this mouse with this language file,
    // in a line for the user; empty when it may.
    virtual std::string CleanMemoryRefusal(const platform::IniFile& ini, const std::string& modelName) const = 0;
    // Sets the hand the button page's ReadHandedness reads, 1 left; the
    // memory-image models have none and take none.
    virtual DeviceOutcome SetHandedness(int left) = 0;

    // --- the settings both families keep in the memory-image layout ---
    // The resolution stage, the stage table, the profiles' enables and the
    // breathing light go to every model as memory-image requests, with the
    // commit of their kind; each stops at the first request not taken.
    // Stage 0..3 becomes the current one: selected, kept in the memory and
    // committed with the stage table.
    DeviceOutcome SelectDpiStage(int stage);
    // The live resolution of the current stage.
    DeviceOutcome ApplyStageDpi(int stage, int x, int y);
    // The stage's entry of the stage table, without a commit.
    DeviceOutcome WriteStageDpi(int stage, int x, int y);
    // The stage table's commit.
    DeviceOutcome CommitStages();
    // The profile switched on or off in its block, and committed.
    DeviceOutcome SwitchProfile(int profile, bool on);
    // Every one of the five profiles switched on, committed with the lights.
    DeviceOutcome EnableEveryProfile();
    // The breathing of the five profile lights, committed with the lights.
    DeviceOutcome SetBreathing(bool on);
    // The mouse keeps its settings over a power cycle (an index request,
    // sent to every model that takes it).
    DeviceOutcome StoreSettings();

    // --- buttons and macros, one at a time ---
    // The edit page's choice stored on the button shown at `slot` of the
    // model's active profile (mouse::StoreChoice, MouseDrivers.h).
    virtual StoredChoice StoreChoice(MouseModel& model, int slot, const ChoiceToStore& store) = 0;
    // A button whose macro is gone given its own function back (the command
    // models map it; the memory-image models keep their records).
    virtual DeviceOutcome ClearButton(MousePageData& model, int profile, int button) = 0;
    // The editor's macro as the family keeps it in the slot's stream: the
    // memory-image stream in one block; on the command models a special
    // function (a macro that starts with its row, too long past
    // MacroDataSize) as its raw bytes, or the stream behind its lead byte.
    // A stream longer than the slot is not sent at all.
    virtual MacroWriteResult WriteMacroStream(const MouseMacroEditorData& data, MousePageData& model,
                                              macro::ScreenSize screen) = 0;

    // --- the display and the Cool Down Counter (command models) ---
    // The memory-image models have neither: they send nothing, read -1 and
    // take every operation as done.
    // 0 the mouse's own logo, 1 the user's; -1 without an answer.
    virtual int ReadLogoMode() = 0;
    virtual DeviceOutcome ShowLogo(LogoShown shown) = 0;
    // The 1024 logo bytes from `address` in reads of seven, a pause after
    // each; `step` is told each read's number. Stops at the first read that
    // goes unanswered.
    virtual DeviceOutcome ReadLogo(int address, logo::Packed& out, const std::function<void(int)>& step) = 0;
    // The logo bytes to `address` in records of 32, a pause after each;
    // stops at the first record not taken.
    virtual DeviceOutcome WriteLogo(int address, const logo::Packed& bytes, const std::function<void(int)>& step) = 0;
    // 1 on, 0 off; -1 without an answer.
    virtual int ReadCountdownMode() = 0;
    virtual DeviceOutcome SetCountdownMode(bool on) = 0;
    // The display emptied after the countdown went off: a short pause, then
    // the clear command.
    virtual DeviceOutcome ClearDisplay() = 0;
    // As the program ends: the countdown off and, on the newer screen, the
    // display emptied after a pause. Nothing is told: the program is ending.
    virtual void EndCountdown(bool clearScreen) = 0;

protected:
    device::CommandMouseLink& link_;
    const int slot_;
    const std::string path_;  // the mouse's node, for the requests by path

    // Done when the link's exchange went through, else what its failure tells.
    static DeviceOutcome Taken(bool taken) { return taken ? DeviceOutcome::Done() : Failed(); }

    // The colours of the first `count` profiles (at most MaxProfiles) into
    // the model's tables; a profile the mouse does not answer for keeps its
    // own.
    void ReadProfileColours(MousePageData& model, int count);
};

// The steps both drivers' backups and restores share, over the family's
// read of seven bytes and write of up to 32.
namespace steps {
// Reads `count` bytes from address into out in reads of `chunk`; false at
// the first read that went unanswered (its address in stop).
using ReadAt = std::function<bool(int address, uint8_t* reply)>;
using WriteAt = std::function<bool(int address, const uint8_t* data, int count)>;
// The memory from 0 in blocks of `memoryBlock` bytes (each read from its
// own start), then each extra area read straight through.
DeviceOutcome ReadAreas(const backup::Layout& layout, backup::Image& out, int chunk, int memoryBlock, const ReadAt& read,
                  const ProgressCall& progress);
// The memory from 0, then each extra area, in writes of `block` bytes.
DeviceOutcome WriteAreas(const backup::Image& image, int block, const WriteAt& write, const ProgressCall& progress);
}  // namespace steps

// What became of a run of reads through getters that give a neutral value
// when the mouse does not answer (the link counts every exchange that went
// unanswered): a page notes one before the run and asks it afterwards.
class AnswerWatch {
public:
    AnswerWatch();
    // Done when every exchange since went through, else what the last one
    // that failed tells (MouseDriver::Failed).
    DeviceOutcome Outcome() const;
    bool AllAnswered() const { return Outcome().IsDone(); }

private:
    int failedBefore_;
};

}  // namespace mouse
