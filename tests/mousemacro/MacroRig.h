#pragma once
// One emulated mouse of either family with a page laid out for its macro
// slots, an editor's data with the built-in texts, and a 1920 x 1080 screen.
#include <gtest/gtest.h>

#include <vector>

#include "mouse/MouseLinkRig.h"
#include "mouse/core/CommandMouseDriver.h"
#include "mouse/core/MemoryImageMouseDriver.h"
#include "mouse/core/MouseMacroEditorData.h"
#include "platform/Screen.h"
#include "sim/CommandMouse.h"
#include "sim/MemoryImageMouse.h"
#include "sim/MouseMemoryWrites.h"

namespace testsupport {

template <class Mouse>
struct MacroRig : MouseLinkRig<Mouse> {
    static constexpr bool MemoryImage = std::is_same_v<Mouse, sim::MemoryImageMouse>;

    platform::FixedScreen screen{1920, 1080};
    platform::ScopedScreen useScreen{screen};
    mouse::MouseMacroEditorData data;

    void SetUp() override {
        MouseLinkRig<Mouse>::SetUp();
        auto& page = this->page;
        page.ModelName = MemoryImage ? "CORVANE Q3" : "DRAVOLK";
        page.MacroDataSize = 432;
        page.MacroInfoSize = MemoryImage ? 16 : 31;
        for (int s = 0; s < mouse::MaxMacroSlots; ++s) {
            page.MacroDataAddress[s] = 0x1000 + 448 * (s % 20);
            page.MacroInfoAddress[s] = 0x6000 + 32 * (s % 20);
        }
        data.MacroSlot = 0;
    }
    // The driver of the page's mouse as its family's own, as the detection
    // makes it.
    auto& FamilyDriver() {
        if constexpr (MemoryImage) return static_cast<mouse::MemoryImageMouseDriver&>(this->Driver());
        else return static_cast<mouse::CommandMouseDriver&>(this->Driver());
    }
    sim::MouseFamily Family() const { return MemoryImage ? sim::MouseFamily::MemoryImage : sim::MouseFamily::Command; }
    std::vector<sim::MemoryWrite> Writes() { return sim::MouseMemoryWrites(this->backend.Log(), Family()); }
    // The rows' texts.
    std::vector<std::string> Rows() const { return data.List.Texts(); }
    // A slot's stream as the mouse holds it (memory-image: no lead byte).
    void StoreStream(int slot, const std::vector<uint8_t>& bytes) {
        this->mouse->Load(this->page.MacroDataAddress[slot], bytes);
    }
};

}  // namespace testsupport
