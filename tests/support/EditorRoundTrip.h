#pragma once
// A visit of a macro editor on one device, changed in every view and left by
// one way out, then the editor opened on a device of the other family and
// held against the same opening after a fresh start: every control a user
// sees and every field the editor holds must be the same. The folder's
// fixture says how each step goes for its editor.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/RawInput.h"
#include "platform/input/qt/RawInputWindow.h"
#include "sim/Emulator.h"
#include "support/DeviceFailure.h"
#include "support/DialogScript.h"
#include "support/PageState.h"
#include "support/Ui.h"

namespace testsupport {

// One way out of a visit: whether the visit may leave its input panel open
// before it, and the step, given the device the visit is on.
struct WayOut {
    const char* name;
    bool panelLeftOpen;
    std::function<void(const sim::EmulatorPtr& device)> leave;
};

// The ways out both macro editors have: CANCEL, back, MACRO, PROFILES and
// SETTINGS with "No" to the question, the side back button (a capture armed
// in the panel would take its release), the device pulled out (`unplug`),
// and a SAVE whose first exchange the device does not take.
// `panelWithClicks`: whether the clicked ways may find the panel open.
template <class Editor>
std::vector<WayOut> WaysOut(Editor* const& editor, DialogScript& dialogs, bool panelWithClicks,
                            std::function<void(const sim::EmulatorPtr&)> unplug) {
    const auto clickAnsweringNo = [&dialogs, panelWithClicks](const char* name,
                                                              std::function<vcl::TControl*()> control) {
        return WayOut{name, panelWithClicks, [&dialogs, control](const sim::EmulatorPtr&) {
                          dialogs.Answer(vcl::IDNO);
                          Click(control());
                      }};
    };
    return {
        clickAnsweringNo("CANCEL", [&editor] { return editor->CancelButton; }),
        clickAnsweringNo("back", [&editor] { return editor->BackButton; }),
        clickAnsweringNo("MACRO", [&editor] { return editor->MacroTab; }),
        clickAnsweringNo("PROFILES", [&editor] { return editor->ProfilesTab; }),
        clickAnsweringNo("SETTINGS", [&editor] { return editor->SettingsTab; }),
        {"the side back button", false,
         [&dialogs](const sim::EmulatorPtr&) {
             dialogs.Answer(vcl::IDNO);
             input::DeliverRawInput(input::RawInputRecord::MouseReport(input::kButton4Up));
         }},
        {"unplugged", true, std::move(unplug)},
        {"a SAVE not taken", panelWithClicks,
         [&editor](const sim::EmulatorPtr& device) {
             device->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail, {}, 1));
             Click(editor->SaveButton);
         }},
    };
}

struct EditorRoundTrip {
    std::function<vcl::TForm*()> editor;  // the editor page as it is now
    std::function<bool()> holdsEdit;      // whether it holds a visit's edit
    std::function<std::string()> fields;  // what it holds besides what it shows
    // The editor opened on a slot of the device of the model.
    std::function<void(const std::string& model, int slot)> open;
    std::function<sim::EmulatorPtr(const std::string& model)> deviceOf;
    // Every view changed, the input panel left open or not.
    std::function<void(bool panelLeftOpen)> changeEveryView;
    std::function<void()> start;   // both devices, the program started
    std::function<void()> afresh;  // a fresh start with the devices as they are
    std::function<void()> stop;    // no pages and no devices, for the next row

    // A visit on the one model left by each way, then the other model's
    // editor compared; and the same the other way round.
    void RunEveryWayOut(const std::string& one, const std::string& other, const std::vector<WayOut>& ways,
                        DialogScript& dialogs) const {
        for (const auto& [first, second] : {std::pair{one, other}, std::pair{other, one}})
            for (const WayOut& way : ways) {
                SCOPED_TRACE(first + " then " + second + ", left by " + way.name);
                Run(first, second, way, dialogs);
            }
    }

    void Run(const std::string& first, const std::string& second, const WayOut& way, DialogScript& dialogs) const {
        start();
        open(first, 5);
        changeEveryView(way.panelLeftOpen);
        way.leave(deviceOf(first));
        ProcessPosted();
        EXPECT_FALSE(editor()->Visible);
        EXPECT_FALSE(holdsEdit());
        EXPECT_EQ(PagesShown(), 1);
        dialogs.messages.clear();

        open(second, 6);
        const PageState afterwards = StateOf(editor());
        const std::string fieldsAfterwards = fields();
        afresh();
        open(second, 6);
        EXPECT_EQ(Differences(StateOf(editor()), afterwards), std::vector<std::string>{});
        EXPECT_EQ(fieldsAfterwards, fields());
        stop();
    }
};

}  // namespace testsupport
