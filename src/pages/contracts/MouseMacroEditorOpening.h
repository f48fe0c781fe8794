#pragma once
// Opening the mouse macro editor on one macro slot of the mouse on screen.
#include <string>

class MouseMacroEditorOpening {
public:
    virtual ~MouseMacroEditorOpening() = default;
    // The editor at (left, top) on macro slot 0..99, read from the mouse
    // and shown.
    virtual void OpenMacroEditor(int slot, int left, int top) = 0;
    // The mouse's picture (a file) on the editor and on its icon picker.
    virtual void ShowMouseBanner(const std::string& file) = 0;
    // The side back button closed the editor's icon picker: the editor's
    // own back action comes next.
    virtual void IconPickerClosedByBack() = 0;
};
