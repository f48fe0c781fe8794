/*
 * Builds the 64-byte basic-function blocks from the ini file and tells from block 0 whether the
 * function area was written.
 */
#include "keyboard/core/HoltekFunctionBlocks.h"

#include <algorithm>
#include <string>

namespace keyboard::holtek {

int ClampFunctionCount(int count) { return std::clamp(count, 0, MaxFunctionBlocks); }

Block FunctionBlockFromFile(const platform::IniFile& file, int i) {
    Block block;
    block.fill(0xFF);
    const std::string section = "basic-" + std::to_string(i + 1);
    const int total = std::clamp(file.ReadInteger(section, "total", 0), 0, BlockSize);
    // A key missing below "total" gives 0, not 0xFF; only bytes from "total" on keep the fill.
    for (int j = 0; j < total; ++j)
        block[static_cast<size_t>(j)] = static_cast<uint8_t>(file.ReadInteger(section, std::to_string(j), 0));
    return block;
}

bool FunctionBlocksProgrammed(const Block& block0) { return !(block0[0] == 0xFF && block0[1] == 0xFF); }

}  // namespace keyboard::holtek
