#pragma once
// What the Cool Down Counter page decides without a widget: which keys its
// time and text fields take, how an Enable corrects the time and the text
// before they are stored, the seven keys one counter leaves in the settings
// file's "CD counter" section and their order, the picture of a trigger
// button, the choosers' offers, and when the mouse's countdown mode has to
// be switched.
//
// The counters live in the program (and in the settings file as a record of
// the last Enable); the mouse itself only learns whether its countdown mode
// is on.
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace mouse::countdown {

constexpr int Counters = 3;
constexpr int MinSeconds = 1;
constexpr int MaxSeconds = 1800;
constexpr int TimeLength = 4;   // characters of the time field
constexpr int TextLength = 16;  // characters of the time-up text
constexpr char32_t Backspace = 8;
constexpr const char* Section = "CD counter";

// Keys a field keeps as they are typed: the time field digits and
// backspace, the text field letters, digits, space and backspace. Anything
// else (signs, punctuation, letters outside A-Z) is dropped.
bool TimeKeyAllowed(char32_t key);
bool TextKeyAllowed(char32_t key);

// The time field as an Enable leaves it. The text is read as a whole number
// (a text that is no number counts as 0); 0 or less becomes "1", above 1800
// becomes "1800", anything else keeps the field as typed.
struct Time {
    std::string field;  // what the field shows afterwards
    int seconds;        // what is stored: MinSeconds..MaxSeconds
};
Time CorrectedTime(const std::string& field);

// The time-up text as an Enable stores it: a..z in upper case, every other
// character as it stands (the key filter keeps the rest to A-Z, 0-9, space).
std::string UpperText(const std::string& text);

// One counter as its Enable stores it.
struct Stored {
    int enabled = 0;  // 1 enabled
    int seconds = 0;
    int invert = 0;
    int flicker = 0;
    int line = 0;  // 0 while none was chosen
    std::string text;
    int button = 0;  // 0 = none
};
// The keys of counter k (0..2) in the order they are written: "k" (the
// enable), "CDtime"k, "Inverse"k, "Flicker"k, "ShowLineNumber"k,
// "TimeUPText"k, "Button"k, each value in decimal or as text.
using KeyValue = std::pair<std::string, std::string>;
std::vector<KeyValue> CounterKeys(int k, const Stored& counter);

// The picture of trigger button n in the model folder: "CD_0n.png" up to 9,
// "CD_n.png" from 10 on. 0 (no button) is "CD_00.png"; a negative number
// counts as none.
std::string ButtonPicture(int n);

// The button chooser's nine pictures, in the order of their controls: the
// grid place and the button each stands for. Button 3 is not offered.
struct ChooserButton {
    int column, row, button;
};
extern const std::array<ChooserButton, 9> ChooserButtons;
constexpr int ChooserPicture = 150;  // side of a chooser picture
constexpr int ChooserPitch = 160;    // distance between two pictures

// The line chooser offers these display lines (of seven).
constexpr int DisplayLines = 7;
bool LineOffered(int line);

// What an Enable sends: the mouse's mode as just read (1 on, 0 off, -1 when
// it could not be read) against whether a counter is now enabled. Switching
// off also clears the display.
enum class ModeChange { None, SwitchOn, SwitchOff };
ModeChange CountdownModeChange(bool anyEnabled, int modeOn);

}  // namespace mouse::countdown
