#pragma once
// The three cool-down counters of a mouse, kept for the program's life: the
// mouse settings page edits them, and Exit turns the countdown off.
#include "home/HomeTables.h"
#include "pages/contracts/PageRegistry.h"

namespace shell {

class CoolDownState {
public:
    virtual ~CoolDownState() = default;
    // Counter k (0..2) and whether it is on (1) or off (0).
    virtual Struct_CDcounter& Counter(int k) = 0;
    virtual int& CounterOn(int k) = 0;
    // The countdown mode the mouse reported last (-1 unknown, 0 off, 1 on)
    // and the device entry it was set for.
    virtual int& CountdownMode() = 0;
    virtual int& CountdownMouse() = 0;
    // Whether that mouse has the newer screen, cleared when the countdown
    // goes off.
    virtual bool CountdownOnNewScreen() const = 0;
    // The counters' button masks from their trigger pictures.
    virtual void MapCounterButtons() = 0;
};

// The counters, or null before the home page is made.
inline CoolDownState* CoolDown() { return Pages().Made<CoolDownState>(); }

}  // namespace shell
