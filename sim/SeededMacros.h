#pragma once
// The few named macros an emulated mouse of a device set holds when it comes
// from the factory, so that the pages have macros to list and open. They lie
// where the shipped language file's model sections place a model's macros:
//  - memory-image models (CORVANE Q3, TORQEN): records of 16 bytes from 496,
//    streams of 432 bytes after the 70 records, the macro-used bitmap at
//    32512;
//  - command models (DRAVOLK, VESPRIL): streams with their run-mode lead
//    byte from address 0 (187 bytes each on the DRAVOLK, 186 on the
//    VESPRIL), records of 31 bytes one byte past the 35 streams, the bitmap
//    at 8100 (DRAVOLK) or 7700 (VESPRIL), and the memory marker 0x7F00 as
//    the program leaves it.
#include <string>

#include "sim/CommandMouse.h"
#include "sim/MemoryImageMouse.h"

namespace sim {

struct SeededMacro {
    int slot;
    const char* name;
    int icon;
};

// The macros every seeded mouse holds, by slot.
const std::vector<SeededMacro>& SeededMacros();

void SeedMacros(MemoryImageMouse& mouse);
// model: "DRAVOLK" or "VESPRIL" (any other name seeds nothing).
void SeedMacros(CommandMouse& mouse, const std::string& model);

// Where the seeding puts a model's macros.
struct SeededLayout {
    int streamAddress0;  // stream of slot 0
    int streamSize;
    int recordAddress0;  // record of slot 0
    int recordSize;
    int bitmapAddress;
    int bitmapLength;
};
SeededLayout MemoryImageSeedLayout();
// Zero sizes for a model that is not seeded.
SeededLayout CommandSeedLayout(const std::string& model);

}  // namespace sim
