/*
 * Puts three ready-made macros into an emulated mouse. A SeededLayout says where the streams, the
 * info records and the slot bitmap lie; each SeedMacros loads a stream and a record per macro and
 * then the bitmap. The memory-image mouse gets the run mode in the record, the command mouse at
 * the start of the stream.
 */
#include "sim/SeededMacros.h"

#include "mouse/core/ModelLayout.h"
#include "mouse/core/MouseMacroInfo.h"
#include "mouse/core/MouseMacroStream.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "shared/devices/ModelTable.h"

namespace sim {

namespace {

constexpr int MarkerAddress = 0x7F00;
// The two bytes spell MarkerAddress, low byte first, and have to change with it.
constexpr uint8_t MarkerLow = 0x00, MarkerHigh = 0x7F;

// Keyboard usages of the keys the macros press.
constexpr int LeftCtrl = 0xE0, KeyC = 0x06, KeyV = 0x19;
constexpr int KeyH = 0x0B, KeyE = 0x08, KeyL = 0x0F, KeyO = 0x12;

// The events of seeded macro n, without lead byte and end.
mouse::MacroStreamWriter& Events(mouse::MacroStreamWriter& w, int n) {
    switch (n) {
        case 0:  // copy and paste
            // Ctrl goes down first and up last, so that both keys fall under it.
            return w.KeyDown(LeftCtrl).KeyDown(KeyC).Wait(20).KeyUp(KeyC).Wait(50).KeyDown(KeyV).Wait(20).KeyUp(KeyV)
                .KeyUp(LeftCtrl);
        case 1:  // a left click, over and over
            return w.ButtonDown(mouse::ButtonMask::Left).Wait(30).ButtonUp(mouse::ButtonMask::Left).Wait(30);
        default:  // a word typed
            for (int key : {KeyH, KeyE, KeyL, KeyL, KeyO}) w.KeyDown(key).Wait(15).KeyUp(key).Wait(15);
            return w;
    }
}

uint8_t RunModeOf(int n) { return n == 1 ? mouse::Repeat : mouse::RunOnce; }

std::vector<uint8_t> Bitmap(int length) {
    std::vector<uint8_t> bits(static_cast<size_t>(length), 0);
    // Slots 0, 1 and 2 set the low three bits of byte 0, giving 0x07. The length must exceed slot
    // / 8 for each macro.
    for (const SeededMacro& m : SeededMacros()) bits[static_cast<size_t>(m.slot / 8)] |= uint8_t(1u << (m.slot % 8));
    return bits;
}

}  // namespace

const std::vector<SeededMacro>& SeededMacros() {
    // Events and RunModeOf choose by position in this list, the addresses by slot, so a new order
    // needs those two changed as well.
    static const std::vector<SeededMacro> macros = {{0, "COPY PASTE", 1}, {1, "RAPID FIRE", 2}, {2, "HELLO", 3}};
    return macros;
}

// Records start at 496, where the fifth profile block ends, and streams at 496 + 1120 = 1616; slot
// 1 has its stream at 2048.
SeededLayout MemoryImageSeedLayout() { return {496 + 16 * 70, 432, 496, 16, 32512, 9}; }

SeededLayout CommandSeedLayout(const std::string& model) {
    const devices::Model* row = devices::FindModel(model);
    if (!row || row->family != devices::Family::CommandMouse || row->opens != devices::Opens::MousePages) return {};
    const platform::IniFile ini(platform::ExeDir() + "Mappingdefault.ini");
    mouse::MousePageData page;
    // Set before the call, as the page is what tells ReadCommandParameters which model is meant.
    page.ModelName = model;
    mouse::ReadCommandParameters(page, ini);
    mouse::LayOutCommandMacros(page);
    // Sections that place no bitmap leave nowhere the pages would find a macro.
    if (page.MacroStateAddress == 0) return {};
    return {page.MacroDataAddress[0], page.MacroDataSize,       page.MacroInfoAddress[0],
            page.MacroInfoSize,       page.MacroStateAddress, page.MacroStateLength};
}

void SeedMacros(MemoryImageMouse& mouse) {
    const SeededLayout at = MemoryImageSeedLayout();
    for (size_t n = 0; n < SeededMacros().size(); ++n) {
        const SeededMacro& m = SeededMacros()[n];
        mouse::MacroStreamWriter w;
        mouse.Load(at.streamAddress0 + m.slot * at.streamSize, Events(w, static_cast<int>(n)).End().Bytes());
        const auto record = mouse::BuildMemoryImageMacroInfo(RunModeOf(static_cast<int>(n)), m.icon, m.name);
        mouse.Load(at.recordAddress0 + m.slot * at.recordSize, {record.begin(), record.end()});
    }
    mouse.Load(at.bitmapAddress, Bitmap(at.bitmapLength));
}

void SeedMacros(CommandMouse& mouse, const std::string& model) {
    const SeededLayout at = CommandSeedLayout(model);
    // An empty layout means there is no known place for macros; nothing is written then, not even
    // the marker.
    if (at.streamSize == 0) return;
    for (size_t n = 0; n < SeededMacros().size(); ++n) {
        const SeededMacro& m = SeededMacros()[n];
        mouse::MacroStreamWriter w(RunModeOf(static_cast<int>(n)));
        mouse.Load(at.streamAddress0 + m.slot * at.streamSize, Events(w, static_cast<int>(n)).End().Bytes());
        mouse.Load(at.recordAddress0 + m.slot * at.recordSize,
                   mouse::BuildCommandMacroInfo(at.recordSize, m.name, m.icon));
    }
    mouse.Load(at.bitmapAddress, Bitmap(at.bitmapLength));
    // Marked as the program marks a mouse it has met: the marker command,
    // then the byte 0x12 at the marker's place.
    uint8_t request[9] = {0, 0x01, 0x8A, MarkerLow, MarkerHigh, 0, 0, 0, 0x12};
    // Calling HandleRequest directly goes past the check byte test and leaves the stored reply
    // alone; this buffer only gives it somewhere to write.
    uint8_t reply[9] = {};
    mouse.HandleRequest(request, reply);
    mouse.Load(MarkerAddress, {0x12});
}

}  // namespace sim
