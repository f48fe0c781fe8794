#pragma once
// What the mouse pages ask of the page that shows the mouse's settings: to
// come up at their place and to show what the mouse reports meanwhile.
#include <string>

class MouseSettingsShowing {
public:
    virtual ~MouseSettingsShowing() = default;
    // The model the page lays itself out for.
    virtual void ShowModelSettings(const std::string& modelName) = 0;
    // The page moved to (left, top) and shown. False when it has yet to
    // read the mouse: it starts that and shows what it read.
    virtual bool ShowSettingsAt(int left, int top) = 0;
    virtual bool SettingsShown() const = 0;
    virtual void ShowProfileColour(int profile) = 0;
    virtual void ShowDpiStage(int stage) = 0;
    virtual void ShowHandedness(int left) = 0;
};
