/*
 * Maps Windows virtual-key codes to display names through a fixed table and a search from its top.
 * The first row with the code wins, which matters for the two codes that have two rows. A code
 * without a row gives an empty text rather than a null pointer, so callers can test for emptiness
 * or build a string from the result directly. KeyNameText uses it this way, as the fallback when
 * the key-name service has no name for a key.
 */
#include "shared/keys/VirtualKeyNames.h"

namespace keys {

// The position of a row is not its code, so the table must be searched and not indexed: code 1
// stands at index 0, and code 65 ("A") at index 66. The rows fill the 256 places exactly: codes 1
// to 255 without 238, plus a second row each for 21 and 25. One row more would not compile, and
// one fewer would leave a default-valued row at the end, so a row added for 238 needs a larger
// size here and in the declaration.
const std::array<VirtualKeyNameRow, 256> VirtualKeyNameTable = {{
    {1, "Left mouse"}, {2, "Right mouse"}, {3, "Control-break processing"},
    {4, "Middle mouse button (three-button mouse)"}, {5, "Windows 2000/XP: X1 mouse button"},
    {6, "Windows 2000/XP: X2 mouse button"}, {7, "Undefined"}, {8, "BACKSPACE"}, {9, "TAB"}, {10, "Reserved"},
    {11, "Reserved"}, {12, "CLEAR"}, {13, "ENTER"}, {14, "Undefined"}, {15, "Undefined"}, {16, "SHIFT"},
    {17, "CTRL"}, {18, "Alt"}, {19, "PAUSE"}, {20, "CAPSLOCK"}, {21, "Kana"}, {21, "Hangul"},
    {22, "Undefined"}, {23, "Junja"}, {24, "final"}, {25, "Hanja"}, {25, "Kanji"}, {26, "Undefined"},
    {27, "ESC"}, {28, "convert"}, {29, "nonconvert"}, {30, "accept"}, {31, "IME mode change"},
    {32, "SPACEBAR"}, {33, "PAGE UP"}, {34, "PAGE DOWN"}, {35, "END"}, {36, "HOME Num 7"}, {37, "LEFT ARROW"},
    {38, "UP ARROW"}, {39, "RIGHT ARROW"}, {40, "DOWN ARROW"}, {41, "SELECT"}, {42, "PRINT"}, {43, "EXECUTE"},
    {44, "PRINT SCREEN"}, {45, "INSERT"}, {46, "DEL"}, {47, "HELP"}, {48, "0"}, {49, "1"}, {50, "2"},
    {51, "3"}, {52, "4"}, {53, "5"}, {54, "6"}, {55, "7"}, {56, "8"}, {57, "9"}, {58, "Undefined"},
    {59, "Undefined"}, {60, "Undefined"}, {61, "Undefined"}, {62, "Undefined"}, {63, "Undefined"},
    {64, "Undefined"}, {65, "A"}, {66, "B"}, {67, "C"}, {68, "D"}, {69, "E"}, {70, "F"}, {71, "G"}, {72, "H"},
    {73, "I"}, {74, "J"}, {75, "K"}, {76, "L"}, {77, "M"}, {78, "N"}, {79, "O"}, {80, "P"}, {81, "Q"},
    {82, "R"}, {83, "S"}, {84, "T"}, {85, "U"}, {86, "V"}, {87, "W"}, {88, "X"}, {89, "Y"}, {90, "Z"},
    {91, "Left-Windows"}, {92, "Right-Windows"}, {93, "Applications"}, {94, "Reserved"}, {95, "Sleep"},
    {96, "Num 0"}, {97, "Num 1"}, {98, "Num 2"}, {99, "Num 3"}, {100, "Num 4"}, {101, "Num 5"},
    {102, "Num 6"}, {103, "Num 7"}, {104, "Num 8"}, {105, "Num 9"}, {106, "Multiply"}, {107, "Add"},
    {108, "Separator"}, {109, "Subtract"}, {110, "Decimal"}, {111, "Divide"}, {112, "F1"}, {113, "F2"},
    {114, "F3"}, {115, "F4"}, {116, "F5"}, {117, "F6"}, {118, "F7"}, {119, "F8"}, {120, "F9"}, {121, "F10"},
    {122, "F11"}, {123, "F12"}, {124, "F13"}, {125, "F14"}, {126, "F15"}, {127, "F16"}, {128, "F17"},
    {129, "F18"}, {130, "F19"}, {131, "F20"}, {132, "F21"}, {133, "F22"}, {134, "F23"}, {135, "F24"},
    {136, "Unassigned"}, {137, "Unassigned"}, {138, "Unassigned"}, {139, "Unassigned"}, {140, "Unassigned"},
    {141, "Unassigned"}, {142, "Unassigned"}, {143, "Unassigned"}, {144, "NUM LOCK"}, {145, "SCROLL LOCK"},
    {146, "OEM specific"}, {147, "OEM specific"}, {148, "OEM specific"}, {149, "OEM specific"},
    {150, "OEM specific"}, {151, "Unassigned"}, {152, "Unassigned"}, {153, "Unassigned"}, {154, "Unassigned"},
    {155, "Unassigned"}, {156, "Unassigned"}, {157, "Unassigned"}, {158, "Unassigned"}, {159, "Unassigned"},
    {160, "Left SHIFT"}, {161, "Right SHIFT"}, {162, "Left CONTROL"}, {163, "Right CONTROL"},
    {164, "Left MENU"}, {165, "Right MENU"}, {166, "Browser Back"}, {167, "Browser Forward"},
    {168, "Browser Refresh"}, {169, "Browser Stop"}, {170, "Browser Search"}, {171, "Browser Favorites"},
    {172, "Browser Home"}, {173, "Volume Mute"}, {174, "Volume Down"}, {175, "Volume Up"}, {176, "Next"},
    {177, "Previous"}, {178, "Stop"}, {179, "Play/Pause"}, {180, "Mail"}, {181, "Media Plyer"},
    {182, "Start Application 1 key"}, {183, "Calculator"}, {184, "Reserved"}, {185, "Reserved"}, {186, ":;"},
    {187, "+"}, {188, ","}, {189, "-"}, {190, "."}, {191, "/?"}, {192, "`~"}, {193, "Reserved"},
    {194, "Reserved"}, {195, "Reserved"}, {196, "Reserved"}, {197, "Reserved"}, {198, "Reserved"},
    {199, "Reserved"}, {200, "Reserved"}, {201, "Reserved"}, {202, "Reserved"}, {203, "Reserved"},
    {204, "Reserved"}, {205, "Reserved"}, {206, "Reserved"}, {207, "Reserved"}, {208, "Reserved"},
    {209, "Reserved"}, {210, "Reserved"}, {211, "Reserved"}, {212, "Reserved"}, {213, "Reserved"},
    {214, "Reserved"}, {215, "Reserved"}, {216, "Unassigned"}, {217, "Unassigned"}, {218, "Unassigned"},
    {219, "[{"}, {220, "\\|"}, {221, "]}"}, {222, "'"}, {223, "OEM 8"}, {224, "Reserved"},
    {225, "OEM specific"}, {226, "RT 102"}, {227, "OEM specific"}, {228, "OEM specific"},
    {229, "IME PROCESS"}, {230, "OEM specific"}, {231, "E7"}, {232, "Unassigned"}, {233, "OEM specific"},
    {234, "OEM specific"}, {235, "OEM specific"}, {236, "OEM specific"}, {237, "OEM specific"},
    {239, "OEM specific"}, {240, "OEM specific"}, {241, "OEM specific"}, {242, "OEM specific"},
    {243, "OEM specific"}, {244, "OEM specific"}, {245, "OEM specific"}, {246, "Attn"}, {247, "CrSel"},
    {248, "ExSel"}, {249, "Erase EOF"}, {250, "Play"}, {251, "Zoom"}, {252, "Reserved"}, {253, "PA1"},
    {254, "Clear"}, {255, "Unknown"},
}};

// The result points to a string literal, so it stays valid for the whole run and must not be
// freed. Texts such as "Undefined", "Reserved" and "Unassigned" are returned like any other name,
// so a caller that checks only for an empty text will show them.
const char* VirtualKeyName(int code) {
    // Code 21 stops at "Kana" and 25 at "Hanja"; swapping the rows of such a pair would change the
    // name shown.
    for (const VirtualKeyNameRow& row : VirtualKeyNameTable)
        if (row.code == code) return row.name;
    // Reached for 0, for 238 and for any number below 0 or above 255.
    return "";
}

}  // namespace keys
