#pragma once
// The few named macros an emulated mouse of a device set holds when it comes
// from the factory, so that the pages have macros to list and open. They lie
// where the shipped language file's model sections place a model's macros:
//  - memory-image models: records of 16 bytes from 496, streams of 432
//    bytes after the 70 records, the macro-used bitmap at 32512;
//  - command models with the mouse pages: where the program's own layout
//    of the model's sections in the shipped language file
//    (ExeDir + "Mappingdefault.ini") puts them, streams with their run-mode
//    lead byte, and the memory marker 0x7F00 as the program leaves it.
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
// model: a command model with the mouse pages whose sections place the
// macro-used bitmap (any other name seeds nothing).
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
