#pragma once
// Putting an assignment on a command-model mouse's button: a function item,
// where the firmware holds the scripts a key item (as 50 + key), or a macro
// slot for one button of one profile, and clearing a button that points at
// an emptied macro. A model whose scripts the program writes (the DRAVOLK)
// gets the function's script written first; firmware scripts and macros
// only get the button pointed at their address.
#include "device/CommandMouseLink.h"
#include "mouse/core/MousePageData.h"

namespace mouse {

constexpr int MapScript = 128;  // the button runs what is at its address
constexpr int MapOwn = 0;       // the button's own function

// A mouse counts as present when there is a command object and the link
// has registered a mouse.
bool MousePresent(const device::CommandMouseLink* transmit);

// With a mouse present, writes the script (where the program writes them)
// and sends the button-map command with the button's FunctionMap code; once
// the mouse took them, records item in Profiles[profile].Assignment[button]
// and the flag and address sent in MapFlag and MapAddress. Without a mouse
// only the assignment is recorded. Items that have no script or address
// (written scripts from 47 on, a wheel variant or slot past the tables)
// send nothing and leave MapFlag and MapAddress as they were. A profile outside
// 0..7 or a button outside 0..19 changes nothing. False when the mouse did
// not take a write: nothing is sent after it and the page's copies keep
// what the mouse held before.
bool AssignButton(MousePageData& page, device::CommandMouseLink* transmit, int profile, int button, int item,
                  bool isMacro);

// With a mouse present: the button-map command with flag 0 and address 0,
// then MapFlag 0 and MapAddress -1. False when the mouse did not take it.
bool ClearButton(MousePageData& page, device::CommandMouseLink* transmit, int profile, int button);

}  // namespace mouse
