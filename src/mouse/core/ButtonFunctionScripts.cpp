#include "mouse/core/ButtonFunctionScripts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "mouse/core/MouseMacroStream.h"
#include "mouse/core/MousePageData.h"
#include "shared/devices/ModelTable.h"

namespace mouse {

namespace {

// Keyboard usages the scripts press.
namespace Key {
constexpr int C = 0x06, D = 0x07, K = 0x0E, N = 0x11, O = 0x12, U = 0x18, V = 0x19, W = 0x1A, X = 0x1B, Z = 0x1D;
constexpr int Enter = 0x28, Escape = 0x29, Space = 0x2C, F4 = 0x3D, DeleteForward = 0x4C;
constexpr int LeftCtrl = 0xE0, LeftShift = 0xE1, LeftAlt = 0xE2, LeftGui = 0xE3;
}  // namespace Key

constexpr uint8_t HeldMask[5] = {ButtonMask::Left, ButtonMask::Right, ButtonMask::Middle, ButtonMask::Button5,
                                 ButtonMask::Button4};

std::vector<uint8_t> HeldButton(uint8_t mask) {
    // Pressed, then a wait as long as the device allows; the held run mode
    // stops it when the button is let go.
    return MacroStreamWriter(RepeatReleaseStop).ButtonDown(mask).Wait(0xFFFF).End().Bytes();
}

std::vector<uint8_t> ClickOnce(uint8_t mask) {
    return MacroStreamWriter(RunOnce).ButtonDown(mask).ButtonUp(mask).End().Bytes();
}

std::vector<uint8_t> DeviceFunction(uint8_t code) { return {code, StreamCode::End}; }

std::vector<uint8_t> ConsumerPress(int usage) {
    return MacroStreamWriter(RunOnce).ConsumerDown(usage).ConsumerUp().End().Bytes();
}

// Keys pressed in order and released in reverse order.
std::vector<uint8_t> Chord(std::initializer_list<int> keysInOrder) {
    MacroStreamWriter w(RunOnce);
    for (int k : keysInOrder) w.KeyDown(k);
    for (auto it = std::rbegin(keysInOrder); it != std::rend(keysInOrder); ++it) w.KeyUp(*it);
    return w.End().Bytes();
}

// A key held down while the button is; FF FF follow the key-down directly.
std::vector<uint8_t> HeldKey(int usage) {
    return MacroStreamWriter(RepeatReleaseStop).KeyDown(usage).Byte(0xFF).Byte(0xFF).End().Bytes();
}

std::vector<uint8_t> CtrlWheel(bool up) {
    MacroStreamWriter w(RunOnce);
    w.KeyDown(Key::LeftCtrl).Wait(10);
    if (up)
        w.WheelUp();
    else
        w.WheelDown();
    return w.Wait(10).KeyUp(Key::LeftCtrl).End().Bytes();
}

std::array<std::vector<uint8_t>, ScriptedFunctionCount> BuildScripts() {
    std::array<std::vector<uint8_t>, ScriptedFunctionCount> s;
    for (int i = 0; i < 5; ++i) s[i] = HeldButton(HeldMask[i]);
    s[5] = DeviceFunction(0xC1);
    s[6] = ConsumerPress(0x0192);  // AL Calculator
    s[7] = ConsumerPress(0x0183);  // AL Consumer Control Configuration
    s[8] = MacroStreamWriter(RunOnce).WheelUp().End().Bytes();
    s[9] = MacroStreamWriter(RunOnce).WheelDown().End().Bytes();
    s[10] = MacroStreamWriter(RunOnce)
                .ButtonDown(ButtonMask::Left)
                .ButtonUp(ButtonMask::Left)
                .ButtonDown(ButtonMask::Left)
                .ButtonUp(ButtonMask::Left)
                .End()
                .Bytes();
    s[11] = Chord({Key::DeleteForward});
    s[12] = Chord({Key::LeftCtrl, Key::Z});
    s[13] = Chord({Key::LeftCtrl, Key::X});
    s[14] = Chord({Key::LeftCtrl, Key::C});
    s[15] = Chord({Key::LeftCtrl, Key::V});
    s[16] = Chord({Key::LeftCtrl, Key::N});
    s[17] = Chord({Key::LeftCtrl, Key::W});
    s[18] = Chord({Key::LeftCtrl, Key::O});
    s[19] = Chord({Key::LeftAlt, Key::Space, Key::N});
    s[20] = Chord({Key::LeftAlt, Key::Space, Key::X});
    s[21] = CtrlWheel(false);
    s[22] = CtrlWheel(true);
    s[23] = Chord({Key::LeftAlt, Key::F4});
    s[24] = ConsumerPress(0x00E9);  // Volume Increment
    s[25] = ConsumerPress(0x00EA);  // Volume Decrement
    s[26] = ConsumerPress(0x00E2);  // Mute
    s[27] = HeldKey(Key::LeftShift);
    s[28] = HeldKey(Key::LeftCtrl);
    s[29] = HeldKey(Key::LeftAlt);
    s[30] = HeldKey(Key::Enter);
    s[31] = Chord({Key::LeftGui, Key::U});
    s[32] = Chord({Key::LeftGui, Key::D});
    s[33] = ConsumerPress(0x0223);  // AC Home
    s[34] = ConsumerPress(0x022A);  // AC Bookmarks
    s[35] = Chord({Key::LeftAlt, Key::Escape});
    s[36] = ConsumerPress(0x018A);  // AL Email Reader
    s[37] = ConsumerPress(0x00CD);  // Play/Pause
    s[38] = ConsumerPress(0x00B6);  // Scan Previous Track
    s[39] = ConsumerPress(0x00B5);  // Scan Next Track
    s[40] = DeviceFunction(0xC8);
    s[41] = DeviceFunction(0xCA);
    s[42] = DeviceFunction(0xCE);
    s[43] = DeviceFunction(0xC6);
    s[44] = DeviceFunction(0xC7);
    s[45] = Chord({Key::LeftCtrl, Key::LeftAlt, Key::K});
    return s;
}

const std::array<std::vector<uint8_t>, ScriptedFunctionCount>& Scripts() {
    static const auto scripts = BuildScripts();
    return scripts;
}

const std::vector<uint8_t>& NoScript() {
    static const std::vector<uint8_t> none;
    return none;
}

}  // namespace

const std::vector<uint8_t>& ButtonFunctionScript(int item) {
    if (item < 0 || item >= ScriptedFunctionCount) return NoScript();
    return Scripts()[static_cast<size_t>(item)];
}

const std::vector<uint8_t>& WheelVariantScript(int item) {
    static const std::array<std::vector<uint8_t>, 5> variants = {
        ClickOnce(HeldMask[0]), ClickOnce(HeldMask[1]), ClickOnce(HeldMask[2]), ClickOnce(HeldMask[3]),
        ClickOnce(HeldMask[4])};
    if (item < 0 || item >= 5) return NoScript();
    return variants[static_cast<size_t>(item)];
}

void FillScriptAddresses(MousePageData& page, const platform::IniFile& languageIni) {
    const int entries = static_cast<int>(page.ScriptAddress.size());
    if (devices::ModelNamed(page.ModelName).mouse.scriptsInFirmware) {
        for (int k = 0; k < entries; ++k)
            page.ScriptAddress[static_cast<size_t>(k)] =
                languageIni.ReadInteger(page.ModelName + "-ADDMAPPING", std::to_string(k), NoScriptAddress);
        return;
    }
    // The last macro's information record; a slot count outside the tables
    // is held to them.
    const int lastMacro = std::clamp(page.MacroTotal - 1, 0, MaxMacroSlots - 1);
    const int base = page.MacroInfoAddress[static_cast<size_t>(lastMacro)] + page.MacroInfoSize + 3;
    const int last = std::min(page.FunctionTotal + 4, entries - 1);
    const std::string section = page.ModelName + "-ListMemSize";

    // The sizes come from a file the user can edit. One that does not fit
    // the 16-bit memory, or a sum that runs past it, would point scripts
    // outside the mouse's memory: then the whole table is the built-in one
    // (no size listed).
    std::vector<int> sizes(static_cast<size_t>(std::max(last + 1, 0)), 0);
    int64_t sum = base;
    bool valid = true;
    for (int k = 0; k <= last && valid; ++k) {
        const int size = languageIni.ReadInteger(section, std::to_string(k - 1), 0);
        sum += size;
        valid = size >= 0 && size <= MaxScriptAddress && sum <= MaxScriptAddress;
        sizes[static_cast<size_t>(k)] = size;
    }
    if (!valid) {
        std::fprintf(stderr, "[%s] of the language file puts scripts outside the mouse's memory; its sizes are"
                             " not used\n",
                     section.c_str());
        std::fill(sizes.begin(), sizes.end(), 0);
    }

    int address = base;
    for (int k = 0; k <= last; ++k) {
        address += sizes[static_cast<size_t>(k)];
        page.ScriptAddress[static_cast<size_t>(k)] = k == FixedAddressItem ? FixedScriptAddress : address;
    }
}

}  // namespace mouse
