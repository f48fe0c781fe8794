#pragma once
// The keyboard's basic functions: block i (64 bytes at 0x07F000 + 64 i)
// comes from section "basic-" + (i + 1) of "Basicmem.ini": "total" data
// bytes under the keys "0", "1", ... (decimal; the low 8 bits count), the
// rest of the block 0xFF. The function area holds 64 blocks, so both the
// number of functions and a section's "total" are kept within 0..64.
#include "keyboard/core/HoltekCommands.h"
#include "platform/IniFile.h"

namespace keyboard::holtek {

// 0..64: counts past the function area are cut, negative ones are 0.
int ClampFunctionCount(int count);
// Block i from the file; a missing section gives 64 x FF.
Block FunctionBlockFromFile(const platform::IniFile& file, int i);
// Whether block 0 as read shows a programmed function area: bytes 0 and 1
// not both FF.
bool FunctionBlocksProgrammed(const Block& block0);

}  // namespace keyboard::holtek
