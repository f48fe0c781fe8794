#pragma once
// Where a memory-image mouse (CORVANE Q3, TORQEN) keeps its settings: the
// light level, the current resolution stage and the stage table, the active
// profile and the report rate in the first 16 bytes, then the profiles in
// five blocks of 96 bytes from address 16. Block byte 0 holds the profile's
// enable (bit 7 set: disabled), byte 3 its colour (bit 7 set: breathing
// off), bytes 14..31 its name and bytes 32..95 the buttons as four planes of
// sixteen: plane k holds byte k of every button's record {kind, p1, p2, p3}.
//
// Header only and free of everything else, so that the device link's
// memory requests and the mouse drivers read the same numbers.
#include <array>
#include <cstdint>

namespace mouse {

constexpr int ImageProfileCount = 5;  // profile blocks of a memory-image mouse
constexpr int ImageButtonCount = 16;  // buttons of a memory-image profile block
constexpr int ProfileBlockSize = 96;

constexpr int LightLevelAddress = 1;
constexpr int CurrentStageAddress = 2;
constexpr int StageTableAddress = 4;  // two bytes (X, Y) per stage
constexpr int StageStep = 50;         // resolution units of one step of a stage table value
constexpr int ActiveProfileAddress = 14;
constexpr int ReportRateAddress = 15;  // bits 4 to 6: divisor - 1

// The commits that make the mouse take over what was written, by what they
// cover; the settings and the stage table share one request.
namespace commits {
constexpr int Settings = 0;
constexpr int Buttons = 1;
constexpr int Stages = 2;
constexpr int Lighting = 3;
}  // namespace commits

// The pauses the mouse needs between its requests, in milliseconds.
namespace waits {
constexpr int StagedToCommitMs = 1;    // the last staging report, then the chunk's commit
constexpr int AfterChunkCommitMs = 2;  // a chunk's commit, then the next request
constexpr int WrittenToCommitMs = 10;  // written bytes (a light level, button planes), then their commit
constexpr int BetweenErasesMs = 10;    // a deleted macro's stream emptied, then its record
}  // namespace waits

namespace blocks {

constexpr int FirstBlockAddress = 16;
constexpr int EnableOffset = 0;
constexpr uint8_t DisabledBit = 0x80;
constexpr int ColourOffset = 3;
constexpr int NameOffset = 14;
constexpr int NameSize = 18;
constexpr int PlanesOffset = 32;
constexpr int PlaneCount = 4;
constexpr int PlaneSize = ImageButtonCount;
constexpr int PlanesSize = PlaneCount * PlaneSize;

using Block = std::array<uint8_t, ProfileBlockSize>;
using Record = std::array<uint8_t, PlaneCount>;

constexpr int BlockAddress(int profile) { return FirstBlockAddress + ProfileBlockSize * profile; }
constexpr int EnableAddress(int profile) { return BlockAddress(profile) + EnableOffset; }
constexpr int ColourAddress(int profile) { return BlockAddress(profile) + ColourOffset; }
constexpr int NameAddress(int profile) { return BlockAddress(profile) + NameOffset; }
constexpr int PlanesAddress(int profile) { return BlockAddress(profile) + PlanesOffset; }

// The block byte that holds byte `plane` of button b's record.
constexpr int PlaneByte(int plane, int button) { return PlanesOffset + PlaneSize * plane + button; }

inline Record ButtonOf(const Block& block, int button) {
    Record record{};
    for (int plane = 0; plane < PlaneCount; ++plane)
        record[static_cast<size_t>(plane)] = block[static_cast<size_t>(PlaneByte(plane, button))];
    return record;
}

inline void SetButton(Block& block, int button, const Record& record) {
    for (int plane = 0; plane < PlaneCount; ++plane)
        block[static_cast<size_t>(PlaneByte(plane, button))] = record[static_cast<size_t>(plane)];
}

}  // namespace blocks
}  // namespace mouse
