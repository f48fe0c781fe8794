#pragma once
// The connected mouse as the mouse pages show it: its layout numbers, its
// profiles, buttons and macros, the settings more than one page shows (DPI
// stage, enabled profiles, handedness), and whether the tables were read
// from the mouse or must be read again. There is one model for the mouse on
// screen. The button page owns it and offers it in the registry
// (shell::Pages().Made<mouse::MouseModel>()); the settings page and the macro
// editor show and change the mouse through it, never through the button page.
//
// An edit of the tables is committed as a whole or rolled back: an Edit takes
// the tables as they are, and unless it is committed, they go back to that
// when it ends, so a write the mouse did not take leaves the tables as the
// mouse holds them.
#include <array>
#include <cstdint>
#include <string>

#include "mouse/core/MousePageData.h"
#include "shared/devices/DeviceOutcome.h"

namespace mouse {

class MouseDriver;
using devices::DeviceOutcome;

class MouseModel : public MousePageData {
public:
    // The driver the detection made for this mouse; not owned. Null without
    // a mouse: the tables then change only here.
    MouseDriver* Driver = nullptr;
    uint8_t NoDevice = 0;  // 1: the page was opened with no mouse attached
    // 1 once the profiles, buttons and macros were read from the mouse; 0
    // while they must be read again before they are shown.
    int Loaded = 0;
    int DpiStage = 0;  // the mouse's current resolution stage 0..3
    uint8_t ProfileEnabled[ImageProfileCount] = {};
    int LeftHanded = 0;

    // The tables no longer hold what the mouse holds (a write it did not
    // take, an erase, a restore): they are read again when next shown.
    void Forget() { Loaded = 0; }

    // The writes of mouse/core (MemoryWrites.h) on this mouse, through its
    // driver; each says what became of it (done without a mouse, when only
    // the tables change).
    void DecodeDefaultButtonCode(int p, int b);
    void SetButtonRecord(int p, int b, int code);
    DeviceOutcome WriteProfileButtons(int p);
    bool IsMacroUsed(int slot) const;
    DeviceOutcome SetMacroUsed(int slot, bool on);
    // A button whose macro is gone given its own function back.
    DeviceOutcome ClearButton(int profile, int button);

    // An edit of the tables (profiles, profile blocks, macros, the macro
    // bitmap): committed, they keep what it changed; otherwise they return
    // to what they held when it began, as soon as RollBack is called or the
    // edit ends.
    class Edit {
    public:
        explicit Edit(MouseModel& model);
        ~Edit();
        Edit(const Edit&) = delete;
        Edit& operator=(const Edit&) = delete;
        void Commit() { open_ = false; }
        void RollBack();

    private:
        MouseModel& model_;
        bool open_ = true;
        std::array<Struct_Profile, MaxProfiles> profiles_;
        std::array<std::array<uint8_t, ProfileBlockSize>, ImageProfileCount> blocks_;
        std::array<Struct_Macro, MaxMacroSlots> macros_;
        std::array<uint8_t, MacroBitmapSize> macroUsed_;
    };

    // Profile p's buttons written as the edit left them: the edit is
    // committed when the mouse took them and rolled back when it did not.
    DeviceOutcome CommitProfileButtons(int p, Edit& edit);
};

}  // namespace mouse
