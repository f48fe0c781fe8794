#pragma once
// The keyboard macro editor's texts, read from the keyboard function file
// ("ICON" + language + ".ini") each time the editor opens a slot; a missing
// file or key keeps the default. The row texts (section "MacroList1String")
// are the macro core's.
#include <array>
#include <string>

#include "shared/macro/MacroTexts.h"

namespace platform {
class IniFile;
}

namespace kb {

struct KeyboardEditorTexts {
    macro::MacroTexts List;               // [MacroList1String]
    std::string EmptyName = "--Empty--";  // [MacroList2String] empty
    std::string NamePrefix = "Macro";     // [MacroList2String] macro
    // Run modes 0..2 ([List1State] 0..2).
    std::array<std::string, 3> RunModeTexts = {"Run Once(Double click then change mode)",
                                               "Repeat(Double click then change mode)",
                                               "Repeat & Release Stop(Double click then change mode)"};
    // Time modes 0..2 ([Label2String] string, string2, string3).
    std::array<std::string, 3> TimeModeTexts = {"No duration times", "Auto detect duration times", "Fix Times"};
    // Record sources 0..4 ([keyboard] string, string1 .. string4).
    std::array<std::string, 5> RecordSourceTexts = {"Keyboard and Mouse(include Point)",
                                                    "Keyboard and Mouse(No Point)", "Keyboard Only",
                                                    "Mouse Only(include Point)", "Mouse Only(No Point)"};
    // The Pause option: captions on, off; hints on, off ([Label3String] 0..3).
    std::array<std::string, 4> PauseKeyTexts = {
        "Press Pause Key to Stop Recording", "No Press Pause Key to Stop Recording",
        "Press Pause Key to Stop Recording", "No Press Pause Key to Stop Recording"};
    // Hints of the add icons: delay, mouse down, mouse up, key down, key up,
    // point ([Form2SingleAddHint] TimeDelay .. KeyboardUp, XY).
    std::array<std::string, 6> AddIconHints = {"Delay Times",         "Add Mouse Button Down",
                                               "Add Mouse Button Up", "Add Keyboard Key Down",
                                               "Add Keyboard Key Up", "Add Point Location"};
};

KeyboardEditorTexts LoadKeyboardEditorTexts(const platform::IniFile& ini);

}  // namespace kb
