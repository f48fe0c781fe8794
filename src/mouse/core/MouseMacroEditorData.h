#pragma once
// The mouse macro editor's data: its texts, its event list and the state its
// handlers share. Each visit of the editor page holds them in its edit (made
// when a slot is opened, dropped when the editor is left); the routines that
// encode, write, read back and export a macro work on them here, without the
// page (MouseMacroCodec.h, MouseMacroDevice.h, MouseMacroFile.h).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "mouse/core/MousePageData.h"
#include "shared/macro/EventRows.h"
#include "shared/macro/RecorderCore.h"

namespace platform {
class IniFile;
}

namespace mouse {

// The texts the editor reads from the language file.
struct MouseEditorTexts {
    macro::MacroTexts List;  // section "MacroList1String"
    // Captions of the run modes 4, 5, 6 (List1State).
    std::array<std::string, 3> RunModeTexts = {"Run Once", "Repeat", "Repeat & Release Stop"};
    // The record-device caption of models without point recording (kmString).
    std::array<std::string, 3> RecordDeviceTexts = {"Keyboard and Mouse", "Keyboard only", "Mouse only"};
    // The record-device captions of RecordDeviceMode 0..4 (VesprilkmString).
    std::array<std::string, 5> PointRecordDeviceTexts = {"Keyboard and Mouse and Point", "Keyboard and Mouse",
                                                         "Mouse and Point", "Mouse only", "Keyboard only"};
    // TimeMode 0..2 (TimeString).
    std::array<std::string, 3> TimeModeTexts = {"Without Delay time", "With Delay time", "Same Delay time"};
    // The Pause switch: captions on, off; hints on, off (Label2String).
    std::array<std::string, 4> PauseKeyTexts = {
        "Press Pause Key to Stop Recording", "No Press Pause Key to Stop Recording",
        "Press Pause Key to Stop Recording", "No Press Pause Key to Stop Recording"};
    // Start, Stop, DeleteAll, Delete, Close, Done, Icon, Export, Import
    // (ButtonHint); the rest stay empty.
    std::array<std::string, 20> ButtonHints = {"Start Recording", "Stop Recording", "Delete All", "Delete",
                                               "Close",           "Done",           "Change Icon", "Export",
                                               "Import"};
    // Hints of the palette: delay, button press, button release, key press,
    // key release, wheel (Form2SingleAddHint).
    std::array<std::string, 6> PaletteHints = {"Delay Times",          "Add Mouse Button Down",
                                               "Add Mouse Button Up",  "Add Keyboard Key Down",
                                               "Add Keyboard Key Up",  "Add Wheel up or Wheel Down"};
};

// Every key the file has replaces its default.
MouseEditorTexts LoadMouseEditorTexts(const platform::IniFile& ini);

// The section of the empty slot's text and the prefix of an unnamed macro's
// name: "VESPRILMacroList2String" for the models that store points, else
// "MacroList2String".
const char* MacroNameTextSection(const std::string& modelName);
// Characters the name box takes: 10 on the memory-image models, else the
// record's name part (MacroInfoSize - 1).
int MacroNameBoxLength(const MousePageData& page);

// The timing fields (TimeMode, FixedDelay, TimingOn, DelayPending,
// EventTime, PreviousEventTime) come from the shared recorder core.
struct MouseMacroEditorData : macro::EventTiming {
    MouseEditorTexts Texts;
    macro::EventList List;  // the rows EventListBox shows

    int MacroSlot = -1;      // 0..99
    int RunModeIndex = 0;    // run mode - 4
    int IconNumber = 0;
    bool Edited = false;
    std::string EmptyNameText = "--Empty--";
    std::string NamePrefix = "Macro";

    // Recording and capture.
    bool Recording = false;
    int CaptureMode = 0;
    bool ReplaceEntry = false;
    int InsertIndex = 0;
    int RecordDeviceMode = 0;
    bool RecordPoints = false;
    bool PauseKeyStops = true;
    int LastKeyMakeCode = 0;
    int LastKeyMessage = 0;
    int LastKeyPrefix = 0;  // the E0 / E1 flags of the last recorded key
    bool FixedDelayPending = false;

    // The list.
    int LastEntryIndex = -1;
    int StreamLength = 2;
    std::string UndoText;
    int UndoIndex = -1;
    int DraggedIndex = -1;
    bool SliderSync = false;
    bool ArrowScrollUp = false;

    // A macro the file or the mouse gave as raw bytes: the bytes as they
    // came, from the stream's byte 0, and how many of them count.
    std::vector<uint8_t> SpecialBuffer;
    int SpecialLength = 0;
};

}  // namespace mouse
