#pragma once
// The program's screen: the pointer and the primary screen as Qt reports
// them, both in Qt's device-independent pixels.
#include "platform/Screen.h"

namespace platform {

class QtScreen final : public ScreenInfo {
public:
    ScreenPoint CursorPos() override;
    ScreenPoint PrimaryScreenSize() override;
};

}  // namespace platform
