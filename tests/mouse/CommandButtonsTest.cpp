// Assigning functions, keys and macros to the buttons of command-model mice:
// the scripts found in the emulated mouse's memory and the button-map
// commands it received.
#include <gtest/gtest.h>

#include <algorithm>

#include "MouseLinkRig.h"
#include "mouse/core/ButtonFunctionScripts.h"
#include "mouse/core/CommandButtons.h"
#include "sim/CommandMouse.h"

using namespace mouse;
using sim::CommandMouse;
using testsupport::Hex;

namespace {

// Items 0 to 46 belong to the function list; the address entries from 47 on hold the wheel
// variants.
constexpr int FunctionTotal = 47;
constexpr int ScriptBase = 7634;
constexpr int Profile = 2;

// The rig is set up first, then the page data is replaced with known tables, so the tests can work
// out each address they expect.
struct CommandButtons : testsupport::MouseLinkRig<CommandMouse> {
    void SetUp() override {
        MouseLinkRig::SetUp();
        // The model name decides how functions are assigned: under this one scripts are written to
        // the mouse, while VESPRIL only points at addresses already listed.
        page.ModelName = "DRAVOLK";
        page.FunctionTotal = FunctionTotal;
        // Sixteen bytes for every script, in item order.
        for (int k = 0; k < 100; ++k) page.ScriptAddress[k] = ScriptBase + 16 * k;
        // Macro streams are spaced 187 bytes apart, so macro 4 starts at 748.
        for (int i = 0; i < MaxMacroSlots; ++i) page.MacroDataAddress[i] = 187 * i;
        for (auto& p : page.Profiles) {
            // Each button starts with its own number as device code; ButtonWithCode changes that
            // for one button.
            for (int b = 0; b < MaxButtons; ++b) p.FunctionMap[b] = b;
            // No assignment stores -5, so finding it later proves that the map entry was left
            // alone.
            p.MapFlag.fill(-5);
            p.MapAddress.fill(-5);
        }
    }
    // A button of the profile whose device code is code.
    int ButtonWithCode(int code) {
        // The same button is reused on every call, so a new call changes the code of the button
        // returned before.
        page.Profiles[Profile].FunctionMap[12] = code;
        return 12;
    }
    // The mouse numbers the host's buttons 3 and 4 the other way round.
    CommandMouse::Mapping OnMouse(int code) const {
        // A mapping for host code 3 is therefore looked up under the mouse's number 4, and the
        // other way round; other codes pass unchanged.
        return mouse->ButtonMapping(Profile, code == 3 ? 4 : code == 4 ? 3 : code);
    }
    bool WroteMemory() {
        const auto sent = Sent();
        // The second byte of a report tells its command: 0x02 is a memory write, 0x01 the button
        // map.
        return std::any_of(sent.begin(), sent.end(), [](const auto& r) { return r[1] == 0x02; });
    }
    // Checks both sides of a mapping, the page's own copy and what the emulated mouse stored, so a
    // report that was never sent or went to the wrong button fails even when the page looks right.
    void ExpectMapped(int button, int flag, int address, const std::string& what) {
        EXPECT_EQ(page.Profiles[Profile].MapFlag[button], flag) << what;
        EXPECT_EQ(page.Profiles[Profile].MapAddress[button], address) << what;
        // The mouse is addressed by device code, not by button index, so the button goes through
        // FunctionMap first.
        const auto m = OnMouse(page.Profiles[Profile].FunctionMap[button]);
        EXPECT_EQ(m.flag, flag) << what;
        // The mouse holds the address in 16 bits: the page's -1 is 0xFFFF there.
        EXPECT_EQ(m.address, address & 0xFFFF) << what;
    }
};

// Every scripted function item with its bytes, as the mouse must receive them.
struct ScriptCase {
    // The item number also gives the script's place: item 12 lies at 7634 + 16 * 12 = 7826.
    int code;
    const char* bytes;
};
// The longest scripts here have 14 bytes, so each fits its sixteen-byte place with room to spare.
// Item 46 has no entry because it is assigned without a script and has a test of its own.
const ScriptCase Scripts[] = {
    {0, "06 21 89 FF FF 00"},
    {1, "06 22 89 FF FF 00"},
    {2, "06 24 89 FF FF 00"},
    {3, "06 30 89 FF FF 00"},
    {4, "06 28 89 FF FF 00"},
    {5, "C1 00"},
    {6, "04 85 92 01 85 00 00 00"},
    {7, "04 85 83 01 85 00 00 00"},
    {8, "04 61 00"},
    {9, "04 7F 00"},
    {10, "04 21 41 21 41 00"},
    {11, "04 83 4C 84 4C 00"},
    {12, "04 83 E0 83 1D 84 1D 84 E0 00"},
    {13, "04 83 E0 83 1B 84 1B 84 E0 00"},
    {14, "04 83 E0 83 06 84 06 84 E0 00"},
    {15, "04 83 E0 83 19 84 19 84 E0 00"},
    {16, "04 83 E0 83 11 84 11 84 E0 00"},
    {17, "04 83 E0 83 1A 84 1A 84 E0 00"},
    {18, "04 83 E0 83 12 84 12 84 E0 00"},
    {19, "04 83 E2 83 2C 83 11 84 11 84 2C 84 E2 00"},
    {20, "04 83 E2 83 2C 83 1B 84 1B 84 2C 84 E2 00"},
    {21, "04 83 E0 88 0A 7F 88 0A 84 E0 00"},
    {22, "04 83 E0 88 0A 61 88 0A 84 E0 00"},
    {23, "04 83 E2 83 3D 84 3D 84 E2 00"},
    {24, "04 85 E9 00 85 00 00 00"},
    {25, "04 85 EA 00 85 00 00 00"},
    {26, "04 85 E2 00 85 00 00 00"},
    {27, "06 83 E1 FF FF 00"},
    {28, "06 83 E0 FF FF 00"},
    {29, "06 83 E2 FF FF 00"},
    {30, "06 83 28 FF FF 00"},
    {31, "04 83 E3 83 18 84 18 84 E3 00"},
    {32, "04 83 E3 83 07 84 07 84 E3 00"},
    {33, "04 85 23 02 85 00 00 00"},
    {34, "04 85 2A 02 85 00 00 00"},
    {35, "04 83 E2 83 29 84 29 84 E2 00"},
    {36, "04 85 8A 01 85 00 00 00"},
    {37, "04 85 CD 00 85 00 00 00"},
    {38, "04 85 B6 00 85 00 00 00"},
    {39, "04 85 B5 00 85 00 00 00"},
    {40, "C8 00"},
    {41, "CA 00"},
    {42, "CE 00"},
    {43, "C6 00"},
    {44, "C7 00"},
    {45, "04 83 E0 83 E2 83 0E 84 0E 84 E2 84 E0 00"},
};

}  // namespace

TEST_F(CommandButtons, EveryFunctionsScriptLandsAtItsAddressBeforeTheButtonPointsAtIt) {
    // Device code 6 is no function's own default, so every item is written.
    const int button = ButtonWithCode(6);
    for (const ScriptCase& c : Scripts) {
        const std::vector<uint8_t> bytes = Hex(c.bytes);
        const int address = ScriptBase + 16 * c.code;
        // Forgetting earlier traffic makes the checks on the last report and on the number of map
        // commands apply to this item alone.
        Forget();
        AssignButton(page, transmit.get(), Profile, button, c.code, false);
        EXPECT_EQ(MemoryAt(address, static_cast<int>(bytes.size())), bytes) << "item " << c.code;
        // Unwritten memory reads 0xFF. As no script fills its sixteen bytes, this byte still
        // belongs to the same place and not to the next script.
        EXPECT_EQ(mouse->Memory()[address + bytes.size()], 0xFF) << "item " << c.code << " wrote past its end";
        EXPECT_EQ(page.Profiles[Profile].Assignment[button], c.code);
        ExpectMapped(button, 128, address, "item " + std::to_string(c.code));
        // The map command is the last report: the script was complete first.
        const auto sent = Sent();
        // back() on an empty list is undefined, so the test must stop here if nothing was sent.
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back()[1], 0x01) << "item " << c.code;
        EXPECT_EQ(sent.back()[2], 0x85) << "item " << c.code;
        EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const auto& r) { return r[1] == 0x01; }), 1);
    }
}

TEST_F(CommandButtons, AButtonsOwnFunctionSendsFlag0WithFFFFAndWritesNothing) {
    // These are the items that count as a button's own function when the device code is the same
    // number. Items 5, 6 and 7 are not among them and are tested further down.
    for (int code : {0, 1, 2, 3, 4, 8, 9}) {
        const int button = ButtonWithCode(code);
        Forget();
        AssignButton(page, transmit.get(), Profile, button, code, false);
        EXPECT_FALSE(WroteMemory()) << code;
        ExpectMapped(button, 0, -1, "own function " + std::to_string(code));
        // One report is enough: the mapping alone, with no script before it. The assertion also
        // guards the indexing below.
        ASSERT_EQ(Sent().size(), 1u);
        EXPECT_EQ(Sent()[0][6], 0xFF);
        EXPECT_EQ(Sent()[0][7], 0xFF);
    }
    EXPECT_EQ(MemoryAt(ScriptBase, 16 * 10), std::vector<uint8_t>(160, 0xFF));
}

TEST_F(CommandButtons, ButtonFunctionsOnAWheelDirectionGetTheClickVariantBesideTheHeldScript) {
    const char* variants[5] = {"04 21 41 00", "04 22 42 00", "04 24 44 00", "04 30 50 00", "04 28 48 00"};
    for (int wheel : {8, 9}) {
        for (int code = 0; code < 5; ++code) {
            const int button = ButtonWithCode(wheel);
            AssignButton(page, transmit.get(), Profile, button, code, false);
            // Variants have places of their own behind the function list, shared by both wheel
            // directions: code 3 uses entry 47 + 3 = 50, at 7634 + 800 = 8434. Written over the
            // held scripts instead, they would change what other buttons pointing there do.
            const int address = ScriptBase + 16 * (FunctionTotal + code);
            EXPECT_EQ(MemoryAt(address, 4), Hex(variants[code])) << code;
            ExpectMapped(button, 128, address, "wheel variant " + std::to_string(code));
        }
    }
    // The held scripts' places were not touched.
    EXPECT_EQ(MemoryAt(ScriptBase, 16 * 5), std::vector<uint8_t>(80, 0xFF));
}

TEST_F(CommandButtons, OnlyTheSameCodeIsTheOwnFunction) {
    // Wheel down on the middle button is a script.
    int button = ButtonWithCode(2);
    // Item 9 is an own function only on a button with device code 9; this one has code 2, so the
    // script is written.
    AssignButton(page, transmit.get(), Profile, button, 9, false);
    EXPECT_EQ(MemoryAt(ScriptBase + 16 * 9, 3), Hex("04 7F 00"));
    ExpectMapped(button, 128, ScriptBase + 16 * 9, "wheel down on the middle button");

    // Items 5, 6 and 7 are written even on the buttons of those codes.
    for (int code : {5, 6, 7}) {
        button = ButtonWithCode(code);
        Forget();
        AssignButton(page, transmit.get(), Profile, button, code, false);
        EXPECT_TRUE(WroteMemory()) << code;
        ExpectMapped(button, 128, ScriptBase + 16 * code, "item on its own code " + std::to_string(code));
    }
}

TEST_F(CommandButtons, Item46PointsAt0xFF00WithoutAWrite) {
    // A recognisable wrong address, to show that the assignment itself replaces the table entry
    // with 0xFF00.
    page.ScriptAddress[46] = 1234;
    const int button = ButtonWithCode(6);
    const auto before = mouse->Memory();
    AssignButton(page, transmit.get(), Profile, button, 46, false);
    EXPECT_FALSE(WroteMemory());
    EXPECT_EQ(mouse->Memory(), before);
    EXPECT_EQ(page.ScriptAddress[46], 0xFF00);
    ExpectMapped(button, 128, 0xFF00, "item 46");
}

TEST_F(CommandButtons, ItemsPastTheListOnlyChangeTheAssignment) {
    const int button = ButtonWithCode(6);
    // 47 is the first number past the list. 60 and 99 still have entries in the address table, so
    // it is FunctionTotal that stops them, not the table's size.
    for (int item : {47, 60, 99, -1}) {
        AssignButton(page, transmit.get(), Profile, button, item, false);
        EXPECT_EQ(page.Profiles[Profile].Assignment[button], item);
    }
    EXPECT_TRUE(Sent().empty());
    // The map entries keep their preset, so the page does not claim a mapping that the mouse never
    // received.
    EXPECT_EQ(page.Profiles[Profile].MapFlag[button], -5);
    EXPECT_EQ(page.Profiles[Profile].MapAddress[button], -5);
}

TEST_F(CommandButtons, AWheelVariantPastTheAddressTableSendsNothing) {
    page.FunctionTotal = 97;  // variant 3 would be entry 100
    const int button = ButtonWithCode(8);
    AssignButton(page, transmit.get(), Profile, button, 3, false);
    EXPECT_TRUE(Sent().empty());
    AssignButton(page, transmit.get(), Profile, button, 2, false);  // entry 99 still exists
    ExpectMapped(button, 128, ScriptBase + 16 * 99, "variant 2 at entry 99");
}

TEST_F(CommandButtons, TheSameFunctionOnTwoButtonsIsWrittenTwiceToOnePlace) {
    // Neither button has device code 12, so both assignments need the script.
    const int first = 5, second = 7;
    AssignButton(page, transmit.get(), Profile, first, 12, false);
    const int commitsAfterFirst = mouse->Commits();
    AssignButton(page, transmit.get(), Profile, second, 12, false);
    // Without this check the comparison below would also hold if nothing had been committed, as 0
    // equals 2 * 0.
    EXPECT_GT(commitsAfterFirst, 0);
    // The second assignment writes the script again in full rather than relying on the copy
    // already there.
    EXPECT_EQ(mouse->Commits(), 2 * commitsAfterFirst);
    ExpectMapped(first, 128, ScriptBase + 16 * 12, "first button");
    ExpectMapped(second, 128, ScriptBase + 16 * 12, "second button");
}

TEST_F(CommandButtons, MacrosPointAtTheirStreamOnBothModels) {
    for (const char* model : {"DRAVOLK", "VESPRIL"}) {
        page.ModelName = model;
        Forget();
        // With the last argument true the item is a macro slot, not a function: slot 4 points at 4
        // * 187 = 748, and the stream itself is not written here.
        AssignButton(page, transmit.get(), Profile, 1, 4, true);
        EXPECT_FALSE(WroteMemory()) << model;
        EXPECT_EQ(page.Profiles[Profile].Assignment[1], 4);
        ExpectMapped(1, 128, 4 * 187, model);
    }
    Forget();
    AssignButton(page, transmit.get(), Profile, 1, 100, true);  // no such slot
    EXPECT_TRUE(Sent().empty());
}

TEST_F(CommandButtons, VesprilPointsAtListedAddressesAndNeverWrites) {
    page.ModelName = "VESPRIL";
    // Every entry starts without an address, so only the two set below can give a mapping with
    // flag 128.
    page.ScriptAddress.fill(NoScriptAddress);
    page.ScriptAddress[3] = 0x1E00;
    page.ScriptAddress[50 + 7] = 0x1F40;  // key item 7

    AssignButton(page, transmit.get(), Profile, 0, 3, false);
    ExpectMapped(0, 128, 0x1E00, "listed function");
    AssignButton(page, transmit.get(), Profile, 2, 57, false);
    ExpectMapped(2, 128, 0x1F40, "listed key item");
    AssignButton(page, transmit.get(), Profile, 1, 9, false);
    // Here the page itself holds 0xFFFF, whereas an own function on the other model leaves -1; the
    // mouse stores 0xFFFF for both.
    ExpectMapped(1, 0, 0xFFFF, "item without an address");
    // Own-function codes mean nothing special here.
    AssignButton(page, transmit.get(), Profile, 0, 0, false);
    ExpectMapped(0, 0, 0xFFFF, "item 0 without an address");
    EXPECT_FALSE(WroteMemory());
}

TEST_F(CommandButtons, ClearButtonSendsAddressZero) {
    const int button = ButtonWithCode(3);
    // A mapping in use is set first, so that the clearing shows.
    page.Profiles[Profile].MapFlag[button] = 128;
    page.Profiles[Profile].MapAddress[button] = 600;
    ClearButton(page, transmit.get(), Profile, button);
    EXPECT_EQ(page.Profiles[Profile].MapFlag[button], 0);
    // The page notes -1 while the report carries address 0. ExpectMapped would look for 0xFFFF on
    // the mouse, so the two sides are checked separately.
    EXPECT_EQ(page.Profiles[Profile].MapAddress[button], -1);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0][6], 0x00);
    EXPECT_EQ(Sent()[0][7], 0x00);
    EXPECT_EQ(OnMouse(3).flag, 0);
    EXPECT_EQ(OnMouse(3).address, 0);
}

TEST_F(CommandButtons, WithoutAMouseOnlyTheAssignmentChanges) {
    std::unique_ptr<device::CommandMouseLink> empty;
    // The mouse has to be gone before the link is created, so that its detection finds no device.
    backend.Remove(mouse);
    empty = std::make_unique<device::CommandMouseLink>();  // a detection that found nothing
    ASSERT_EQ(empty->Transport.DeviceCount, 0);
    Forget();
    // A null link and a link without a device must behave alike.
    for (device::CommandMouseLink* t : {static_cast<device::CommandMouseLink*>(nullptr), empty.get()}) {
        AssignButton(page, t, Profile, 1, 12, false);
        AssignButton(page, t, Profile, 2, 3, true);
        ClearButton(page, t, Profile, 3);
    }
    // The choice is kept in the page even though it could not be sent, for functions and macros
    // alike.
    EXPECT_EQ(page.Profiles[Profile].Assignment[1], 12);
    EXPECT_EQ(page.Profiles[Profile].Assignment[2], 3);
    // Clearing without a mouse leaves even the page's map entry as it was.
    EXPECT_EQ(page.Profiles[Profile].MapFlag[3], -5);
    EXPECT_TRUE(backend.Log().Entries().empty());
}

TEST_F(CommandButtons, ProfilesAndButtonsOutsideTheTablesChangeNothing) {
    // Each call has a single index out of range and is otherwise valid, so every bound is tested
    // by itself.
    AssignButton(page, transmit.get(), 8, 0, 12, false);
    AssignButton(page, transmit.get(), -1, 0, 12, false);
    AssignButton(page, transmit.get(), 0, 20, 12, false);
    ClearButton(page, transmit.get(), 0, -1);
    EXPECT_TRUE(Sent().empty());
}
