#pragma once
// A mouse's memory writes read back from a request log, in the order sent:
// where each went, whether it was a single byte (or the command models' two
// bytes), a 32-byte record or a staged run, and its bytes. Tests compare
// them with what a page meant to write.
#include <cstdint>
#include <string>
#include <vector>

#include "sim/Emulator.h"
#include "sim/MouseEmulator.h"

namespace sim {

struct MemoryWrite {
    enum class Kind { Byte, Word, Record, Run };
    Kind kind = Kind::Byte;
    int address = 0;
    std::vector<uint8_t> bytes;
    bool ok = true;  // the report was taken
};

// The writes in the feature reports of the log (of any path), read with the
// requests of the given family. Staging reports only fill the bytes of the
// run or record that commits them.
std::vector<MemoryWrite> MouseMemoryWrites(const RequestLog& log, MouseFamily family);

const char* KindName(MemoryWrite::Kind kind);

}  // namespace sim
