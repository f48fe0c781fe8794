#pragma once
// The mouse macro editor's rows as a mouse macro stream and back. Each row
// gives its bytes by its kind: key rows 0x83/0x84 u, or 0x85 for consumer
// keys; mouse and wheel rows their code; points 0xA0 and the scaled x, y;
// delays 0x88 n or 0x89 lo hi; a special row the raw bytes it stands for.
#include <cstdint>
#include <vector>

#include "mouse/core/MouseMacroEditorData.h"
#include "shared/macro/PointScaling.h"

namespace mouse {

// 4, 5, 6 for the run-mode index 0, 1, 2; 0 for any other index.
uint8_t RunModeByte(int runModeIndex);
// 0, 1, 2 for the run modes 4, 5, 6; -1 for any other byte.
int RunModeIndexOf(int runMode);
// The editor shows the run mode read from a mouse; any other byte leaves
// the run mode shown.
void ShowRunMode(MouseMacroEditorData& data, int runMode);

void AppendRowBytes(const macro::EventRow& row, macro::ScreenSize screen, std::vector<uint8_t>& out);
int RowStreamSize(const macro::EventRow& row);

// The list's stream: the run-mode lead byte (when withLead), the rows' bytes,
// then 0x00.
std::vector<uint8_t> EncodeMacro(const MouseMacroEditorData& data, macro::ScreenSize screen, bool withLead);

// 2 (lead and end byte) plus the bytes of every row; a memory-image stream,
// which has no lead byte, is one shorter.
int CountStreamLength(const macro::EventList& list);
void UpdateStreamLength(MouseMacroEditorData& data);

// Appends the rows of buffer[start, size) up to the end byte, counting
// StreamLength and LastEntryIndex up as it goes. A code the editor does not
// know, or an event whose operands the buffer cuts off, ends the decoding
// with one special row holding the bytes from there up to the next 0x00;
// SpecialBuffer then holds the whole buffer and SpecialLength the position
// of its first 0x00 (unchanged when it has none).
void DecodeStream(MouseMacroEditorData& data, const std::vector<uint8_t>& buffer, int start,
                  macro::ScreenSize screen);

}  // namespace mouse
