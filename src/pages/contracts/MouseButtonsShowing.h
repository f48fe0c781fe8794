#pragma once
// What the mouse pages ask of the page that shows the mouse's profiles and
// buttons: to come up at their place, to open one of its tabs, and to draw
// the buttons again after they changed the mouse's tables. Each call that
// can reach the mouse says what became of it; the caller stops when it
// stopped and leaves the telling to the handler that started the action.
#include "pages/ActionOutcome.h"

class MouseButtonsShowing {
public:
    enum Tab { ProfilesTab, MacroTab, SettingsTab };

    virtual ~MouseButtonsShowing() = default;
    // The page moved to (left, top) and shown.
    virtual void ShowButtonsAt(int left, int top) = 0;
    // The steps of a click on the page's tab.
    virtual pages::ActionOutcome OpenButtonsTab(Tab tab) = 0;
    // When the buttons were read: the profile tabs and the active profile's
    // buttons read again from the mouse and drawn. Otherwise their reading
    // starts.
    virtual pages::ActionOutcome RefreshButtons() = 0;
    // The active profile's buttons drawn again from the tables (a command
    // mouse is asked for its active profile first); nothing without a mouse.
    virtual pages::ActionOutcome RedrawButtons() = 0;
    // Profile 0..4's buttons drawn from the tables, where the mouse is not
    // asked which profile is active.
    virtual pages::ActionOutcome DrawProfileButtons(int profile) = 0;
    // The profile tabs show which profiles are switched on.
    virtual pages::ActionOutcome ShowEnabledProfileTabs() = 0;
    // Profile 0..4 becomes the active one, on the page and the mouse.
    virtual pages::ActionOutcome SelectProfile(int profile) = 0;
};
