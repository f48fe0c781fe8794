#pragma once
// The function scripts of the DRAVOLK: for each function item 0..45 the
// bytes the page writes into the mouse's script area before pointing a
// button at them. Byte 0 is the run mode (4 once per press, 6 while held)
// or, in the one-code scripts, a device function code; macro stream events
// follow; 0x00 ends the script. Item 46 has no script: it always lives at
// 0xFF00.
#include <cstdint>
#include <vector>

#include "device/CommandMemoryLayout.h"
#include "platform/IniFile.h"

namespace mouse {

constexpr int ScriptedFunctionCount = 46;  // items 0..45
constexpr int FixedAddressItem = 46;

// The script of item 0..45; empty for any other number.
const std::vector<uint8_t>& ButtonFunctionScript(int item);
// Items 0..4 on a wheel direction (which has no release): a click run once
// instead of a button held. Empty for any other number.
const std::vector<uint8_t>& WheelVariantScript(int item);

struct MousePageData;

// Fills ScriptAddress for the page's model from the language file.
// Firmware scripts: entry k = [<ModelName>-ADDMAPPING] k, default 0xFFFF, k 0..99.
// Other models: a running address from 3 bytes past the last macro
// information record, adding [<ModelName>-ListMemSize] key k - 1 (default
// 0) before entry k is taken, for k = 0 .. FunctionTotal + 4 and never past
// the table's 100 entries; entry 46 holds 0xFF00 while the sum goes on.
// A size outside 0..0xFFFF, or a sum past 0xFFFF, is said once on stderr
// and the whole table is taken as if the section listed no size.
void FillScriptAddresses(MousePageData& page, const platform::IniFile& languageIni);

}  // namespace mouse
