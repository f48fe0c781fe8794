#pragma once
// Raw input aimed at a page window, the way the pages' window procedures
// expect it: once a window is registered, every keyboard and mouse record
// reaches its WndProc as WM_INPUT, with LParam the record's handle.
//
//   void WndProc(vcl::TMessage& m) override {
//       if (m.Msg == vcl::WM_INPUT)
//           if (const input::RawInputRecord* r = input::GetRawInputData(m.LParam)) ...
//       TForm::WndProc(m);
//   }
#include "platform/input/RawInput.h"
#include "platform/vcl/Controls.h"

namespace input {

// Registers the generic keyboard and mouse for window (one window for the
// whole process; the last registration wins). A destroyed window receives
// nothing.
void RegisterRawInputWindow(vcl::TWinControl* window);
// The window registered last, or null.
vcl::TWinControl* RawInputWindow();
// The record behind the LParam of a WM_INPUT; null for anything else.
const RawInputRecord* GetRawInputData(vcl::LPARAM handle);

}  // namespace input
