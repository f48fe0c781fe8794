/*
 * Guards and carries out the page's writes of button planes and of the macro-used bitmap. Index
 * checks come before each table access, and a page without a mouse in the link's tables changes
 * only its own copy.
 */
#include "mouse/core/MemoryWrites.h"


namespace mouse {

namespace {

constexpr int BitmapSlots = MacroBitmapSize * 8;

bool SlotHasBit(int slot) { return slot >= 0 && slot < BitmapSlots; }

template <size_t N>
void SetBit(std::array<uint8_t, N>& bitmap, int slot, bool on) {
    if (!SlotHasBit(slot)) return;
    // Slot 10, for example, is byte 1 and mask 4 (bit 2); the other seven slots of that byte keep
    // their marks.
    const uint8_t bit = static_cast<uint8_t>(1u << (slot % 8));
    uint8_t& byte = bitmap[static_cast<size_t>(slot / 8)];
    byte = on ? static_cast<uint8_t>(byte | bit) : static_cast<uint8_t>(byte & ~bit);
}

bool SlotInLink(int slot) { return slot >= 0 && slot < device::MaxMice; }

}  // namespace

DeviceOutcome WriteProfileButtons(const MousePageData& page, MouseDriver& driver, int p) {
    // Both tests must pass before p indexes ProfileBlockImage.
    if (p < 0 || p >= ImageProfileCount || !SlotInLink(page.DeviceSlot)) return {};
    return driver.WriteProfileButtons(p, page.ProfileBlockImage[static_cast<size_t>(p)]);
}

bool IsMacroUsed(const MousePageData& page, int slot) {
    if (!SlotHasBit(slot)) return false;
    return (page.MacroUsedBitmap[static_cast<size_t>(slot / 8)] >> (slot % 8)) & 1;
}

void SetMacroScratchBit(MousePageData& page, int slot, bool on) { SetBit(page.MacroUsedScratch, slot, on); }

void SetMacroUsedBit(MousePageData& page, int slot, bool on) { SetBit(page.MacroUsedBitmap, slot, on); }

DeviceOutcome SetMacroUsed(MousePageData& page, MouseDriver& driver, int slot, bool on) {
    // The driver is handed the page's whole bitmap, so the bit must change before the write or the
    // mouse would get the old mark.
    SetMacroUsedBit(page, slot, on);
    if (!SlotInLink(page.DeviceSlot)) return {};
    return driver.WriteMacroBitmap(page.MacroStateAddress, page.MacroUsedBitmap, page.MacroStateLength);
}

}  // namespace mouse
