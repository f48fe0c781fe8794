// The named macros a mouse of a device set holds, where the pages read them.
#include <gtest/gtest.h>

#include "mouse/core/ModelLayout.h"
#include "mouse/core/MouseMacroInfo.h"
#include "mouse/core/MouseMacroStream.h"
#include "platform/IniFile.h"
#include "sim/CommandMouse.h"
#include "sim/DeviceSet.h"
#include "sim/MemoryImageMouse.h"
#include "sim/SeededMacros.h"

namespace {

// Reads each seeded macro back from the emulator's raw memory with the mouse code's own parsers,
// so seeds, layout and parsers have to agree slot by slot.
TEST(SeededMacros, EachSetMouseListsItsMacrosByRecordAndBitmap) {
    struct Case {
        const char* model;
        bool memoryImage;
    } cases[] = {{"CORVANE Q3", true}, {"TORQEN", true}, {"DRAVOLK", false}, {"VESPRIL", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        const sim::EmulatorPtr device = sim::MakeDevice(c.model);
        const sim::SeededLayout at = c.memoryImage ? sim::MemoryImageSeedLayout() : sim::CommandSeedLayout(c.model);
        // The flag must match the class MakeDevice returns, since the pointer cast gives null for
        // the other family.
        const std::vector<uint8_t> memory =
            c.memoryImage ? std::dynamic_pointer_cast<sim::MemoryImageMouse>(device)->Memory()
                          : std::dynamic_pointer_cast<sim::CommandMouse>(device)->Memory();
        // One bit per slot, lowest bit first: slot 10 is bit 2 of byte 1.
        auto used = [&](int slot) { return (memory[size_t(at.bitmapAddress + slot / 8)] >> (slot % 8)) & 1; };
        // The bitmap lies past every stream and record.
        EXPECT_GE(at.bitmapAddress, at.streamAddress0 + 35 * at.streamSize);
        // Slots run from 0 to 34, so 35 sizes past the base is the first address after the last
        // record, and the bitmap may start right there.
        EXPECT_GE(at.bitmapAddress, at.recordAddress0 + 35 * at.recordSize);
        for (const sim::SeededMacro& m : sim::SeededMacros()) {
            const uint8_t* record = &memory[size_t(at.recordAddress0 + m.slot * at.recordSize)];
            const uint8_t* stream = &memory[size_t(at.streamAddress0 + m.slot * at.streamSize)];
            EXPECT_EQ(used(m.slot), 1) << m.slot;
            const mouse::MacroInfoFields info = c.memoryImage ? mouse::ParseMemoryImageMacroInfo(record)
                                                              : mouse::ParseCommandMacroInfo(record, at.recordSize);
            EXPECT_EQ(info.name, m.name);
            EXPECT_EQ(info.icon, m.icon);
            // The run mode: in the record on memory-image models, the stream's lead byte on the others.
            EXPECT_TRUE(mouse::IsMacroRunMode(c.memoryImage ? info.runMode : stream[0])) << m.name;
            // On these models the run mode came from the record, so the stream's first byte need
            // only be nonzero.
            if (c.memoryImage) EXPECT_NE(stream[0], 0) << m.name;
        }
        // A slot without a seed must read as free; a bitmap of all ones would pass the checks in
        // the loop.
        EXPECT_EQ(used(3), 0);
        // Marked, so the page trusts the bitmap.
        if (!c.memoryImage) EXPECT_EQ(std::dynamic_pointer_cast<sim::CommandMouse>(device)->MemoryMarker(), 0x7F00);
    }
}

// The page finds them by the shipped language file's numbers.
TEST(SeededMacros, LieWhereTheShippedLanguageFilePutsThem) {
    const platform::IniFile ini(std::string(KAVRO_SOURCE_DIR) + "/resources/files/Mappingdefault.ini");
    for (const std::string model : {"CORVANE Q3", "TORQEN", "DRAVOLK", "VESPRIL"}) {
        SCOPED_TRACE(model);
        mouse::MousePageData page;
        page.ModelName = model;
        // A memory-image model added to the list must be named here too, or it is read as a
        // command mouse.
        const bool memoryImage = model == "CORVANE Q3" || model == "TORQEN";
        if (memoryImage) {
            mouse::ReadMemoryImageParameters(page, ini);
        } else {
            mouse::ReadCommandParameters(page, ini);
            // Works from the page alone, so the parameters must be read into it first.
            mouse::LayOutCommandMacros(page);
        }
        const sim::SeededLayout at = memoryImage ? sim::MemoryImageSeedLayout() : sim::CommandSeedLayout(model);
        EXPECT_EQ(page.MacroInfoSize, at.recordSize);
        EXPECT_EQ(page.MacroStateAddress, at.bitmapAddress);
        EXPECT_EQ(page.MacroStateLength, at.bitmapLength);
        for (const sim::SeededMacro& m : sim::SeededMacros()) {
            // Slots are evenly spaced from slot 0: slot 2 is expected two stream sizes on.
            EXPECT_EQ(page.MacroDataAddress[size_t(m.slot)], at.streamAddress0 + m.slot * at.streamSize) << m.slot;
            EXPECT_EQ(page.MacroInfoAddress[size_t(m.slot)], at.recordAddress0 + m.slot * at.recordSize) << m.slot;
        }
    }
}

TEST(SeededMacros, MiceWithoutAPageHoldNone) {
    auto mouse = std::dynamic_pointer_cast<sim::CommandMouse>(sim::MakeDevice("P5520"));
    // A default-constructed mouse is the baseline, so a byte seeded for this model would show as a
    // difference.
    EXPECT_EQ(mouse->Memory(), sim::CommandMouse().Memory());
    // Differs from the 0x7F00 that the seeded command mice carry.
    EXPECT_EQ(mouse->MemoryMarker(), 0xFFFF);
}

}  // namespace
