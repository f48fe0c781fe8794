// The keyboards' profile and lock reports, and the selected-keyboard gate.
#include <gtest/gtest.h>

#include <vector>

#include "home/KeyboardReports.h"

using namespace home;

namespace {
const device::DeviceNumbers numbers = device::DeviceNumbers::Defaults();
const char* FlashName = "\\\\?\\hid#vid_3a5d&pid_0b4e&mi_02&col01#k1#{4d1e55b2}";
// The one sample with upper-case vendor and product numbers; it must give the same source as the
// lower-case flash keyboards.
const char* T3300Name = "\\\\?\\HID#VID_3A5D&PID_0B3F&MI_02#k2#{4d1e55b2}";
const char* FernixName = "\\\\?\\hid#vid_3a5d&pid_0b5d&mi_02#k3#{4d1e55b2}";
const char* HoltekName = "\\\\?\\hid#vid_3a5d&pid_0c7a&mi_01#h1#{4d1e55b2}";
const char* MouseName = "\\\\?\\hid#vid_3a5c&pid_e1b7&mi_00#m1#{4d1e55b2}";
const char* OtherName = "\\\\?\\hid#vid_046d&pid_c52b&mi_02#o#{4d1e55b2}";
}  // namespace

// The three flash keyboards share one source, so the source alone cannot tell a FERNIX from an N4;
// the gate below takes the device name for that. The holtek keyboard has the same vendor number
// and differs by its product.
TEST(KeyboardReports, SourceFromTheDeviceName) {
    EXPECT_EQ(SourceOf(FlashName, numbers), ReportSource::FlashKeyboard);
    EXPECT_EQ(SourceOf(T3300Name, numbers), ReportSource::FlashKeyboard);
    EXPECT_EQ(SourceOf(FernixName, numbers), ReportSource::FlashKeyboard);
    EXPECT_EQ(SourceOf(HoltekName, numbers), ReportSource::HoltekKeyboard);
    EXPECT_EQ(SourceOf(MouseName, numbers), ReportSource::Other);
    EXPECT_EQ(SourceOf(OtherName, numbers), ReportSource::Other);
}

// The length chooses the layout: eight bytes for rules a to c, six for rule d. In the long one
// byte 6 must be 0xB0, byte 4 picks the rule (0x00 state, 0xFF ignored, 0xCC profile), byte 3 is
// the lock and byte 7 the profile. In the short one byte 2 is 0xB0 and byte 3 the profile.
TEST(KeyboardReports, RulesAToE) {
    using R = ReportRule;
    using L = LockChange;
    const auto F = ReportSource::FlashKeyboard;
    const auto H = ReportSource::HoltekKeyboard;
    const auto O = ReportSource::Other;
    struct Case {
        const char* what;
        std::vector<uint8_t> report;
        ReportSource source;
        // Each layout needs its own page: a flash report without the key page comes to nothing
        // even when the holtek page is there, and the reverse holds for a holtek report.
        bool keyPage, holtekPage;
        R rule;
        // -1 means no profile to apply. A state report with profile 0 or 9 keeps its rule because
        // its lock byte still counts, while a profile report with 6 has nothing else to give and
        // becomes Nothing. In a holtek report 0 is a valid profile.
        int profile;
        L lock;
    } cases[] = {
        {"a: state, locked", {3, 0, 0, 0xBB, 0x00, 0, 0xB0, 2}, F, true, true, R::State, 2, L::Lock},
        {"a: state, unlocked", {3, 0, 0, 0xAA, 0x00, 0, 0xB0, 5}, F, true, true, R::State, 5, L::Unlock},
        {"a: state, other lock byte", {3, 0, 0, 0x12, 0x00, 0, 0xB0, 1}, F, true, false, R::State, 1, L::Keep},
        {"a: profile 0 is not used, the lock is", {3, 0, 0, 0xBB, 0x00, 0, 0xB0, 0}, F, true, true, R::State, -1,
         L::Lock},
        {"a: profile 9 is not used", {3, 0, 0, 0x00, 0x00, 0, 0xB0, 9}, F, true, true, R::State, -1, L::Keep},
        {"b: ignored", {3, 0, 0, 0xBB, 0xFF, 0, 0xB0, 3}, F, true, true, R::Ignored, -1, L::Keep},
        {"c: profile", {3, 0, 0, 0xBB, 0xCC, 0, 0xB0, 4}, F, true, true, R::Profile, 4, L::Keep},
        {"c: profile out of range", {3, 0, 0, 0, 0xCC, 0, 0xB0, 6}, F, true, true, R::Nothing, -1, L::Keep},
        {"other kind byte", {3, 0, 0, 0xBB, 0x01, 0, 0xB0, 4}, F, true, true, R::Nothing, -1, L::Keep},
        {"no 0xB0", {3, 0, 0, 0xBB, 0x00, 0, 0xB1, 4}, F, true, true, R::Nothing, -1, L::Keep},
        {"no key page", {3, 0, 0, 0xBB, 0x00, 0, 0xB0, 4}, F, false, true, R::Nothing, -1, L::Keep},
        {"flash report from a holtek keyboard", {3, 0, 0, 0xBB, 0x00, 0, 0xB0, 4}, H, true, true, R::Nothing, -1,
         L::Keep},
        {"flash report from another device", {3, 0, 0, 0xBB, 0x00, 0, 0xB0, 4}, O, true, true, R::Nothing, -1,
         L::Keep},
        {"d: holtek profile", {3, 0, 0xB0, 4, 0, 0}, H, false, true, R::HoltekProfile, 4, L::Keep},
        {"d: holtek profile 0", {3, 0, 0xB0, 0, 0, 0}, H, false, true, R::HoltekProfile, 0, L::Keep},
        {"d: profile 6 out of range", {3, 0, 0xB0, 6, 0, 0}, H, false, true, R::Nothing, -1, L::Keep},
        {"d: other report id", {2, 0, 0xB0, 4, 0, 0}, H, false, true, R::Nothing, -1, L::Keep},
        {"d: no holtek page", {3, 0, 0xB0, 4, 0, 0}, H, true, false, R::Nothing, -1, L::Keep},
        {"d: from a flash keyboard", {3, 0, 0xB0, 4, 0, 0}, F, true, true, R::Nothing, -1, L::Keep},
        {"e: other length", {3, 0, 0, 0xBB, 0x00, 0, 0xB0}, F, true, true, R::Nothing, -1, L::Keep},
    };
    for (const auto& c : cases) {
        ReportAction a = InterpretReport(c.report.data(), c.report.size(), c.source, c.keyPage, c.holtekPage);
        EXPECT_EQ(a.rule, c.rule) << c.what;
        EXPECT_EQ(a.profile, c.profile) << c.what;
        EXPECT_EQ(a.lock, c.lock) << c.what;
    }
}

// In these rows a report is dropped only when a flash keyboard is selected, component is true, the
// product string names a model and the report comes from a different model. Otherwise it passes,
// even from an unrelated device when nothing is selected.
TEST(KeyboardReports, SelectedKeyboardGate) {
    struct Case {
        const char* what;
        const char* selected;
        bool component;
        // N62 stands for the N4, as in the naming rows, so the holtek report is dropped there;
        // "Keyboard" names no model and lets the same report through.
        const char* product;
        const char* name;
        bool accepted;
    } cases[] = {
        {"T3300 selected: a holtek report is dropped", "T3300", true, "KAVRO T3300 Interface", HoltekName, false},
        {"T3300 selected: its own report passes", "T3300", true, "KAVRO T3300 Interface", T3300Name, true},
        {"FERNIX selected", "FERNIX", true, "Fernix Interface", FernixName, true},
        {"FERNIX selected, N4 report", "FERNIX", true, "Fernix Interface", FlashName, false},
        {"N4 selected, N4 report", "N4", true, "KAVRO N4", FlashName, true},
        {"N62 product, holtek report", "N4", true, "N62", HoltekName, false},
        {"N4 selected, product names nothing", "N4", true, "Keyboard", HoltekName, true},
        {"no component", "N4", false, "KAVRO N4", HoltekName, true},
        {"a mouse selected", "VESPRIL", true, "KAVRO N4", HoltekName, true},
        {"nothing selected", "", true, "KAVRO N4", OtherName, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GateAccepts(c.selected, c.component, c.product, c.name, numbers), c.accepted) << c.what;
}
