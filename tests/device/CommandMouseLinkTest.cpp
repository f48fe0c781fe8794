// The mouse command set: exact bytes and waits of every command, the
// neutral results without a mouse and after a failed exchange, the button
// numbering, the read-modify-write commands, the stage arithmetic, profile
// names, and round trips through the emulated command mouse.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "MouseRig.h"
#include "device/CommandMouseLink.h"
#include "sim/CommandMouse.h"

using device::CommandMouseLink;
using sim::CommandMouse;
using testsupport::Line;
using testsupport::Pause;
using testsupport::Send;
using testsupport::Transport;

namespace {

// Drives CommandMouseLink against an emulated mouse and checks what goes over the wire, what the
// caller gets back and what the mouse then holds. Fresh replaces the mouse and the link together,
// and the link detects the mouse while it is constructed, so the mouse has to be on the backend
// first. Commands() is a shared table of calls with their results and traces. One test plays it
// against a fresh mouse per entry, and another reuses its set commands to check how failures are
// reported. The remaining tests prepare the mouse directly, call the link, and compare the two
// sides.
struct CommandMouseLinkFixture : testsupport::MouseRig {
    std::shared_ptr<CommandMouse> mouse;
    std::unique_ptr<CommandMouseLink> transmit;

    // A fresh mouse and a new detection that finds it.
    void Fresh() {
        // The old link goes before its mouse is taken off the backend. On the first call, from
        // SetUp, there is neither a link nor a mouse yet, which is why the removal is conditional.
        transmit.reset();
        if (mouse) backend.Remove(mouse);
        mouse = backend.Add(std::make_shared<CommandMouse>());
        transmit = std::make_unique<CommandMouseLink>();
        ASSERT_EQ(transmit->Transport.DeviceCount, 1);
        // Detection's own requests and sleeps would otherwise appear at the start of the first
        // trace.
        Forget();
    }
    void SetUp() override { Fresh(); }

    std::string Name(int profile) {
        // A text that ReadProfileName would not produce here, so a call that left the string alone
        // is noticed.
        std::string text = "unread";
        transmit->ReadProfileName(text, 0, profile);
        return text;
    }
    // Copies a profile's raw name block out of the mouse's memory, bypassing the link. The blocks
    // lie one after the other, 12 bytes each from 0xFFB5: profile 1 starts at 0xFFC1 and profile 4
    // at 0xFFE5.
    std::vector<uint8_t> NameBlock(int profile) {
        const auto& m = mouse->Memory();
        const auto at = m.begin() + CommandMouse::ProfileNameAddress + CommandMouse::ProfileNameSize * profile;
        return {at, at + CommandMouse::ProfileNameSize};
    }
};

// Every command with the result a fresh mouse gives it.
struct CommandCase {
    // More than a label for failure messages: ASetCommandTellsWhetherTheMouseTookIt skips entries
    // whose text starts with "get", so a new getter that returns 1 needs that prefix.
    const char* what;
    // The link is a parameter because the table is built once and outlives the links that the
    // fixture creates and discards.
    std::function<int(CommandMouseLink&)> run;
    int result;
    std::vector<Line> trace;
};

const std::vector<CommandCase>& Commands() {
    // Several set requests are the matching get with the top bit of byte 2 set, such as 05 and 85
    // for buttons or 0C and 8C for light. Active and disabled profiles share command 08 and differ
    // in the last byte and the wait. Hand and rate share 0B, so setting either one sends a read
    // and then a write. The display commands on 0E pause for 10 before they send as well as after.
    static const std::vector<CommandCase> cases = {
        {"get button 3 of profile 2",
         [](CommandMouseLink& t) {
             int address = 0;
             return t.GetButtonMapping(0, 2, 3, address);
         },
         0,
         {Send("00 01 05 02 04 00 00 00 00", 0)}},
        {"set button 4 of profile 1",
         [](CommandMouseLink& t) { return t.SetButtonMapping(0, 1, 4, 0x80, 0x1234); },
         1,
         {Send("00 01 85 01 03 80 34 12 12", 10)}},
        {"get marker",
         [](CommandMouseLink& t) { return t.GetMemoryMarker(0); },
         0xFFFF,
         {Send("00 01 0A 00 00 00 00 00 00", 0)}},
        {"set marker",
         [](CommandMouseLink& t) { return t.SetMemoryMarker(0, 0x7F00); },
         1,
         {Send("00 01 8A 00 7F 00 00 00 12", 10)}},
        {"set profile",
         [](CommandMouseLink& t) { return t.SetActiveProfile(0, 2); },
         1,
         {Send("00 01 88 02 00 00 00 00 12", 10)}},
        {"get profile",
         [](CommandMouseLink& t) { return t.GetActiveProfile(0); },
         0,
         {Send("00 01 08 00 00 00 00 00 00", 0)}},
        {"profile count",
         [](CommandMouseLink& t) { return t.GetProfileCount(0); },
         5,
         {Send("00 05 00 0C 12 00 00 00 00", 0)}},
        {"get light",
         [](CommandMouseLink& t) { return t.GetLightLevel(0); },
         128,
         {Send("00 01 0C 00 00 00 00 00 00", 0)}},
        {"disabled profiles",
         [](CommandMouseLink& t) { return t.GetDisabledProfiles(0); },
         0,
         {Send("00 01 08 00 00 00 00 00 13", 10)}},
        {"get hand",
         [](CommandMouseLink& t) { return t.GetLeftHanded(0); },
         0,
         {Send("00 01 0B 00 00 00 00 00 00", 0)}},
        {"set left hand",
         [](CommandMouseLink& t) { return t.SetLeftHanded(0, 1); },
         1,
         {Send("00 01 0B 00 00 00 00 00 00", 0), Send("00 01 8B 81 00 00 00 00 00", 10)}},
        {"get rate",
         [](CommandMouseLink& t) { return t.GetReportRate(0); },
         1,
         {Send("00 01 0B 00 00 00 00 00 00", 0)}},
        {"set rate",
         [](CommandMouseLink& t) { return t.SetReportRate(0, 4); },
         1,
         {Send("00 01 0B 00 00 00 00 00 00", 0), Send("00 01 8B 04 00 00 00 00 00", 10)}},
        {"set light",
         [](CommandMouseLink& t) { return t.SetLightLevel(0, 200); },
         1,
         {Send("00 01 8C C8 00 00 00 00 00", 10)}},
        {"get stage", [](CommandMouseLink& t) { return t.GetDpiStage(0); }, 0, {Send("00 01 07 00 00 00 00 00 00", 0)}},
        {"feature flags",
         [](CommandMouseLink& t) {
             // This command returns nothing, so the case supplies a 0 and the trace does the real
             // checking.
             t.ReadFeatureFlags(0);
             return 0;
         },
         0,
         {Send("00 01 03 01 00 00 00 00 00", 0)}},
        {"stage 2 resolution",
         [](CommandMouseLink& t) {
             // The resolution takes two requests, 03 and then 04, both carrying the stage number
             // in byte 4.
             uint8_t x, y, step;
             return t.GetStageDpi(0, 2, x, y, step);
         },
         0,
         {Send("00 01 03 00 02 00 00 00 00", 0), Send("00 01 04 00 02 00 00 00 00", 0)}},
        {"get colour 3",
         [](CommandMouseLink& t) {
             // The result packs the channels as red * 65536 + green * 256 + blue, so the expected
             // value means red 3, green 3 and blue 0.
             int r, g, b;
             return t.GetProfileColour(0, 3, r, g, b);
         },
         3 * 65536 + 3 * 256,
         {Send("00 01 06 03 00 00 00 00 00", 0)}},
        {"set colour 1",
         [](CommandMouseLink& t) { return t.SetProfileColour(0, 1, 3, 2, 1); },
         1,
         {Send("00 01 86 01 03 02 01 00 00", 10)}},
        {"get breathing",
         [](CommandMouseLink& t) { return t.GetBreathing(0); },
         0,
         {Send("00 01 06 01 00 00 00 00 00", 0)}},
        {"preview logo",
         [](CommandMouseLink& t) { return t.PreviewLogo(0); },
         1,
         {Pause(10), Send("00 01 0E 00 00 00 00 00 00", 10)}},
        {"default logo",
         [](CommandMouseLink& t) { return t.ShowDefaultLogo(0); },
         1,
         {Pause(10), Send("00 01 0E 01 00 00 00 00 00", 10)}},
        {"custom logo",
         [](CommandMouseLink& t) { return t.ShowCustomLogo(0); },
         1,
         {Pause(10), Send("00 01 0E 02 00 00 00 00 00", 10)}},
        {"logo mode",
         [](CommandMouseLink& t) { return t.GetLogoMode(0); },
         0,
         {Pause(10), Send("00 01 0E 03 00 00 00 00 00", 10)}},
        {"clear display",
         [](CommandMouseLink& t) { return t.SendDisplayCommand(0, 11); },
         1,
         {Pause(10), Send("00 01 0E 0B 00 00 00 00 00", 10)}},
        {"countdown on",
         [](CommandMouseLink& t) { return t.SetCountdownMode(0, 1); },
         1,
         {Pause(10), Send("00 01 0F 00 01 00 00 00 00", 10)}},
        {"get countdown",
         [](CommandMouseLink& t) { return t.GetCountdownMode(0); },
         0,
         {Send("00 01 0F 01 00 00 00 00 00", 0)}},
        {"read name of profile 1",
         [](CommandMouseLink& t) {
             // A name is read in three requests four bytes apart, at 0xFFC1, 0xFFC5 and 0xFFC9,
             // which together cover the 12-byte block. Writing goes through the staged run
             // instead: the block is padded with zeros to 12 bytes, sent in two stagings and
             // committed with length 0C.
             std::string text;
             t.ReadProfileName(text, 0, 1);
             // On a fresh mouse the block is erased, and the link reports such a name as four
             // dots.
             return text == "...." ? 0 : 1;
         },
         0,
         {Send("00 02 00 C1 FF 00 00 00 12", 0), Send("00 02 00 C5 FF 00 00 00 12", 0),
          Send("00 02 00 C9 FF 00 00 00 12", 0)}},
        {"write name of profile 0",
         [](CommandMouseLink& t) { return t.WriteProfileName(0, 0, "Abc") ? 1 : 0; },
         1,
         {Send("00 02 03 41 62 63 00 00 00", 1), Send("00 02 05 00 00 00 00 00 00", 1),
          Send("00 02 04 B5 FF 00 0C 00 12", 1)}},
    };
    return cases;
}

}  // namespace

TEST_F(CommandMouseLinkFixture, EveryCommandGoesOutByteForByteWithItsWait) {
    for (const CommandCase& c : Commands()) {
        // The expected results are those of an untouched mouse, and the order of the table would
        // spoil them otherwise: "set profile" selects 2 just before "get profile" expects 0.
        Fresh();
        EXPECT_EQ(c.run(*transmit), c.result) << c.what;
        ExpectTrace(Transport::Index, c.trace, c.what);
    }
}

// Without a mouse every command gives its neutral result and nothing at
// all reaches a device; the outputs keep what they held, except the stage
// resolution, which reads as 0 by 0.
TEST_F(CommandMouseLinkFixture, WithoutAMouseNothingIsSent) {
    transmit.reset();
    backend.Remove(mouse);
    // Constructed after the mouse is removed, so that its detection finds nothing.
    CommandMouseLink none;
    ASSERT_EQ(none.Transport.DeviceCount, 0);
    Forget();

    struct Case {
        const char* what;
        std::function<int()> run;
        // Getters for which 0 is a real value answer -1 instead: colour, breathing, logo mode and
        // countdown. The button mapping answers 0xFFFF, since 0 is what a button with its own
        // function gives.
        int neutral;
    };
    // Recognisable starting values, which the checks after the loop use to tell untouched outputs
    // from written ones.
    int address = 77, r = 7, g = 7, b = 7;
    uint8_t x = 9, y = 9, step = 9;
    std::string text;
    const Case cases[] = {
        {"get button", [&] { return none.GetButtonMapping(0, 0, 1, address); }, 0xFFFF},
        {"set button", [&] { return none.SetButtonMapping(0, 0, 1, 0x80, 0x100); }, 0},
        {"get marker", [&] { return none.GetMemoryMarker(0); }, 0},
        {"set marker", [&] { return none.SetMemoryMarker(0, 0x7F00); }, 0},
        {"set profile", [&] { return none.SetActiveProfile(0, 1); }, 0},
        {"get profile", [&] { return none.GetActiveProfile(0); }, 0},
        {"profile count", [&] { return none.GetProfileCount(0); }, 0},
        {"get light", [&] { return none.GetLightLevel(0); }, 0},
        {"disabled", [&] { return none.GetDisabledProfiles(0); }, 0},
        {"get hand", [&] { return none.GetLeftHanded(0); }, 0},
        {"set hand", [&] { return none.SetLeftHanded(0, 1); }, 0},
        {"get rate", [&] { return none.GetReportRate(0); }, 0},
        {"set rate", [&] { return none.SetReportRate(0, 2); }, 0},
        {"set light", [&] { return none.SetLightLevel(0, 9); }, 0},
        {"get stage", [&] { return none.GetDpiStage(0); }, 0},
        {"stage resolution", [&] { return none.GetStageDpi(0, 1, x, y, step); }, 0},
        {"get colour", [&] { return none.GetProfileColour(0, 1, r, g, b); }, -1},
        {"set colour", [&] { return none.SetProfileColour(0, 1, 1, 1, 1); }, 0},
        {"get breathing", [&] { return none.GetBreathing(0); }, -1},
        {"memory colour", [&] { return none.GetMemoryProfileColour(0, 1, r, g, b); }, -1},
        {"preview", [&] { return none.PreviewLogo(0); }, 0},
        {"default logo", [&] { return none.ShowDefaultLogo(0); }, 0},
        {"custom logo", [&] { return none.ShowCustomLogo(0); }, 0},
        {"logo mode", [&] { return none.GetLogoMode(0); }, -1},
        {"display", [&] { return none.SendDisplayCommand(0, 11); }, 0},
        {"set countdown", [&] { return none.SetCountdownMode(0, 0); }, 0},
        {"get countdown", [&] { return none.GetCountdownMode(0); }, -1},
        {"feature flags", [&] { none.ReadFeatureFlags(0); return 0; }, 0},
        {"write name", [&] { return none.WriteProfileName(0, 0, "Abc") ? 1 : 0; }, 0},
        {"read name", [&] { none.ReadProfileName(text, 0, 0); return text == "...." ? 0 : 1; }, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.run(), c.neutral) << c.what;
    EXPECT_EQ(address, 77);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{7, 7, 7}));
    // x and y are cleared even though nothing could be asked, while step keeps its 9.
    EXPECT_EQ((std::vector<int>{x, y, step}), (std::vector<int>{0, 0, 9}));
    EXPECT_TRUE(backend.Log().Entries().empty());
    EXPECT_TRUE(clock.sleeps().empty());  // not even the display commands' pauses
}

// A mouse that takes every request but whose answers never come as a
// reply: each getter gives the same neutral result as with no mouse, never
// the mouse's bytes that happened to be read.
TEST_F(CommandMouseLinkFixture, FailedExchangeGivesTheNeutralResult) {
    // Gives the mouse values that differ from the neutral results, so that a getter passing on
    // bytes it should reject is caught. The settings byte 0x83, for example, would read as left
    // hand 1 and rate 3, where 0 is expected for both.
    transmit->SetButtonMapping(0, 1, 2, 0x80, 0x2345);
    transmit->SetMemoryMarker(0, 0x7F00);
    transmit->SetActiveProfile(0, 3);
    transmit->SetLightLevel(0, 200);
    transmit->ShowCustomLogo(0);
    transmit->SetCountdownMode(0, 1);
    mouse->SetDisabledMask(0x04);
    mouse->SetSettingsByte(0x83);
    mouse->PressDpiButton(2);
    mouse->SetBreathing(1);
    mouse->Load(CommandMouse::ProfileNameAddress, {'A', 'b', 'c', 0});
    // Set last, because the set commands above need working exchanges to reach the mouse.
    mouse->FaultsOf().readyWithoutBit6 = true;

    int address = 77, r = 7, g = 7, b = 7;
    uint8_t x = 9, y = 9, step = 9;
    std::string text;
    struct Case {
        const char* what;
        std::function<int()> run;
        int neutral;
    } cases[] = {
        {"get button", [&] { return transmit->GetButtonMapping(0, 1, 2, address); }, 0xFFFF},
        {"get marker", [&] { return transmit->GetMemoryMarker(0); }, 0},
        {"get profile", [&] { return transmit->GetActiveProfile(0); }, 0},
        {"profile count", [&] { return transmit->GetProfileCount(0); }, 0},
        {"get light", [&] { return transmit->GetLightLevel(0); }, 0},
        {"disabled", [&] { return transmit->GetDisabledProfiles(0); }, 0},
        {"get hand", [&] { return transmit->GetLeftHanded(0); }, 0},
        {"get rate", [&] { return transmit->GetReportRate(0); }, 0},
        {"get stage", [&] { return transmit->GetDpiStage(0); }, 0},
        {"stage resolution", [&] { return transmit->GetStageDpi(0, 1, x, y, step); }, 0},
        {"get colour", [&] { return transmit->GetProfileColour(0, 0, r, g, b); }, -1},
        {"get breathing", [&] { return transmit->GetBreathing(0); }, -1},
        {"logo mode", [&] { return transmit->GetLogoMode(0); }, -1},
        {"get countdown", [&] { return transmit->GetCountdownMode(0); }, -1},
        {"read name", [&] { transmit->ReadProfileName(text, 0, 0); return text == "...." ? 0 : 1; }, 0},
    };
    for (const auto& c : cases) {
        Forget();
        EXPECT_EQ(c.run(), c.neutral) << c.what;
        EXPECT_FALSE(Sent().empty()) << c.what;  // the request did go out
    }
    // The same when the mouse does not take the request: the answer to the
    // request before it is not taken for the reply.
    mouse->FaultsOf().readyWithoutBit6 = false;
    for (const auto& c : cases) {
        // Confirms that exchanges work again and leaves a valid, non-neutral answer of 200 in the
        // mouse, which a careless getter could pick up.
        ASSERT_EQ(transmit->GetLightLevel(0), 200);
        // Fails the next request alone, which is the first one the command sends. That is enough
        // for the name too: the lost read counts as four zero bytes, and a block starting with
        // zero reads as four dots.
        mouse->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail));
        EXPECT_EQ(c.run(), c.neutral) << c.what << ", request not taken";
    }
    // Checked after both rounds, so neither kind of failure wrote to these outputs.
    EXPECT_EQ(address, 77);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{7, 7, 7}));
    EXPECT_EQ((std::vector<int>{x, y, step}), (std::vector<int>{0, 0, 9}));
}

// A set command says whether the mouse took it: every command of the set
// that went out fine reports the lost one, unanswered or not taken.
TEST_F(CommandMouseLinkFixture, ASetCommandTellsWhetherTheMouseTookIt) {
    for (const CommandCase& c : Commands()) {
        // A result of 1 marks a command that reports success. The prefix test is still needed,
        // because "get rate" also returns 1 on a fresh mouse, there as a value.
        if (c.result != 1 || std::string(c.what).rfind("get", 0) == 0) continue;
        mouse->FaultsOf().readyWithoutBit6 = true;
        EXPECT_EQ(c.run(*transmit), 0) << c.what << ", unanswered";
        mouse->FaultsOf().readyWithoutBit6 = false;
        // Refuses requests until cleared, so commands that send several requests fail as well as
        // those that send one.
        mouse->AddRequestFault(sim::RequestFault::Always(sim::Op::SetFeature, sim::FaultAction::Fail));
        EXPECT_EQ(c.run(*transmit), 0) << c.what << ", not taken";
        mouse->ClearRequestFaults();
        // Running the same command again shows that the two failures left neither the link nor the
        // mouse stuck.
        EXPECT_EQ(c.run(*transmit), 1) << c.what << ", taken";
    }
}

// Hand and report rate share one settings byte: the set commands read it
// first and change only their own bits. Without that first answer they
// write nothing.
TEST_F(CommandMouseLinkFixture, HandAndRateKeepEachOthersBits) {
    // The top bit of the settings byte is the hand and the low bits are the rate. From 0x91, rate
    // 4 gives 0x84, left hand gives 0x81 and right hand gives 0x01. The 0x10 bit of 0x91 is in
    // none of the written bytes: what goes out is made up of hand and rate.
    struct Case {
        uint8_t before;
        bool rate;  // else hand
        int value;
        const char* written;
    } cases[] = {
        {0x91, true, 4, "00 01 8B 84 00 00 00 00 00"},  {0x91, false, 1, "00 01 8B 81 00 00 00 00 00"},
        {0x91, false, 0, "00 01 8B 01 00 00 00 00 00"}, {0x05, true, 2, "00 01 8B 02 00 00 00 00 00"},
    };
    for (const auto& c : cases) {
        mouse->SetSettingsByte(c.before);
        Forget();
        c.rate ? transmit->SetReportRate(0, c.value) : transmit->SetLeftHanded(0, c.value);
        const auto sent = Sent();
        // One read and one write. The check is fatal because the next line indexes the second
        // request.
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[1], c.written);
        // Byte 3 of the write is the new settings byte, so this compares what was sent with what
        // the mouse stored.
        EXPECT_EQ(mouse->SettingsByte(), testsupport::Hex(c.written)[3]);
    }

    mouse->SetSettingsByte(0x91);
    mouse->FaultsOf().readyWithoutBit6 = true;
    for (bool rate : {true, false}) {
        Forget();
        EXPECT_EQ(rate ? transmit->SetReportRate(0, 4) : transmit->SetLeftHanded(0, 0), 0);
        // The read goes out and nothing follows it: without the current byte, the link cannot know
        // the other setting's bits to keep.
        EXPECT_EQ(Sent(), std::vector<std::string>{"00 01 0B 00 00 00 00 00 00"});
        EXPECT_EQ(mouse->SettingsByte(), 0x91);
    }
}

// The same when the mouse does not take the read or the write: the
// settings byte keeps its value whichever step was lost.
TEST_F(CommandMouseLinkFixture, HandAndRateStayWhenARequestIsNotTaken) {
    for (bool rate : {true, false}) {
        // Step 1 loses the read and step 2 the write that follows it.
        for (int step = 1; step <= 2; ++step) {
            mouse->SetSettingsByte(0x91);
            // The fault is set after this call, so the steps count from the command under test.
            // Its answer of 128 is also the one that a lost read must not take for the settings
            // byte.
            ASSERT_EQ(transmit->GetLightLevel(0), 128);  // the mouse's last answer
            mouse->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail, {}, step));
            Forget();
            EXPECT_FALSE(rate ? transmit->SetReportRate(0, 4) : transmit->SetLeftHanded(0, 0));
            EXPECT_EQ(Sent().size(), size_t(step)) << (rate ? "rate" : "hand") << ", step " << step;
            EXPECT_EQ(mouse->SettingsByte(), 0x91) << (rate ? "rate" : "hand") << ", step " << step;
        }
    }
}

TEST_F(CommandMouseLinkFixture, ButtonsThreeAndFourAreSwappedOnTheWay) {
    for (int button = 0; button <= 6; ++button) {
        // The number expected in the request: 3 and 4 change places and the others pass unchanged.
        const int wire = button == 3 ? 4 : button == 4 ? 3 : button;
        Forget();
        int address = 0;
        // An address that differs per button, so that a mapping stored under or read from the
        // wrong number does not compare equal.
        transmit->SetButtonMapping(0, 1, button, 0x80, 0x1000 + button);
        transmit->GetButtonMapping(0, 1, button, address);
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(testsupport::Hex(sent[0])[4], wire) << button;
        EXPECT_EQ(testsupport::Hex(sent[1])[4], wire) << button;
        // The mouse files the mapping under the wire number, so button 3 lands in its slot 4. The
        // getter applies the same swap, which is why the caller still gets its own address back.
        EXPECT_EQ(mouse->ButtonMapping(1, wire).address, 0x1000 + button);
        EXPECT_EQ(address, 0x1000 + button);
    }
}

TEST_F(CommandMouseLinkFixture, ButtonMappingRoundTrip) {
    int address = 0;
    EXPECT_EQ(transmit->GetButtonMapping(0, 0, 2, address), 0);
    EXPECT_EQ(address, -1);  // a fresh button runs its own function

    // A high address comes back as the positive value 0xFF00, not sign-extended, so it stays
    // distinct from the -1 above.
    transmit->SetButtonMapping(0, 0, 2, 0x80, 0xFF00);
    EXPECT_EQ(transmit->GetButtonMapping(0, 0, 2, address), 0x80);
    EXPECT_EQ(address, 0xFF00);

    transmit->SetButtonMapping(0, 0, 2, 0, 0xFFFF);
    EXPECT_EQ(transmit->GetButtonMapping(0, 0, 2, address), 0);
    EXPECT_EQ(address, -1);
    // The mouse itself holds 0xFFFF here, so the -1 is the link's way of saying that no address is
    // assigned.
    EXPECT_EQ(mouse->ButtonMapping(0, 2).address, 0xFFFF);
}

TEST_F(CommandMouseLinkFixture, StageResolutionArithmetic) {
    // The seven stage values are x, y, step, then multiplier and divisor for x, then multiplier
    // and divisor for y. The first case gives x = 16 * 3 / 2 = 24. A y of 0 is replaced by the
    // unscaled x, a divisor of 0 counts as 1, and a step of 0 reads as 100. In the third case 10 *
    // 1 / 3 gives 3 and 20 * 5 / 2 gives 50.
    struct Case {
        CommandMouse::Stage stage;
        int x, y, step;
    } cases[] = {
        {{16, 0, 0, 3, 2, 0, 0}, 24, 0, 100},      // y first taken as 16, then 16 * 0 / 1
        {{200, 100, 50, 3, 2, 1, 0}, 44, 100, 50},  // 300 keeps its low 8 bits
        {{10, 20, 25, 1, 3, 5, 2}, 3, 50, 25},      // divisions truncate
        {{8, 0, 100, 1, 1, 1, 1}, 8, 8, 100},
    };
    for (const auto& c : cases) {
        mouse->SetStage(1, c.stage);
        // None of the expected values is 1, so an output that was not written fails the
        // comparison.
        uint8_t x = 1, y = 1, step = 1;
        EXPECT_EQ(transmit->GetStageDpi(0, 1, x, y, step), 0);
        EXPECT_EQ((std::vector<int>{x, y, step}), (std::vector<int>{c.x, c.y, c.step}));
    }
}

TEST_F(CommandMouseLinkFixture, ProfileNameBlocks) {
    // Builds a whole 12-byte block with the text at its front and fill behind it. The text must
    // not be longer than 12 characters, since the copy does not check.
    auto block = [](std::string text, uint8_t fill) {
        std::vector<uint8_t> b(12, fill);
        std::copy(text.begin(), text.end(), b.begin());
        return b;
    };
    // Four dots stand for a block without a usable name: it starts with zero or with two 0xFF
    // bytes, or its bytes 1 to 10 are 0xFF. Texts with an embedded zero are given an explicit
    // length, as they would otherwise end there. The literal with 0xFF is split in two because the
    // hex escape would swallow the letters a and b.
    struct Case {
        const char* what;
        std::vector<uint8_t> block;
        std::string name;
    } cases[] = {
        {"erased", block("", 0xFF), "...."},
        {"two 0xFF first", block("\xFF\xFF" "ab", 0), "...."},
        {"zero first", block(std::string("\0ab", 3), 0), "...."},
        {"bytes 1 to 10 erased", block("A", 0xFF), "...."},
        {"bytes 1 to 10 erased, byte 11 not", block("A" + std::string(10, '\xFF') + "Z", 0), "...."},
        {"short", block("Abc", 0), "Abc"},
        {"ends at the first zero", block(std::string("AB\0CD", 5), 0), "AB"},
        {"twelve characters", block("ABCDEFGHIJKL", 0), "ABCDEFGHIJKL"},
    };
    for (const auto& c : cases) {
        // An offset of 24 is two blocks of 12, which is the block of profile 2.
        mouse->Load(CommandMouse::ProfileNameAddress + 24, c.block);
        EXPECT_EQ(Name(2), c.name) << c.what;
    }
}

TEST_F(CommandMouseLinkFixture, ProfileNamesRoundTripThroughMemory) {
    EXPECT_EQ(Name(1), "....");  // a fresh mouse
    transmit->WriteProfileName(0, 1, "Abc");
    EXPECT_EQ(NameBlock(1), (std::vector<uint8_t>{'A', 'b', 'c', 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Name(1), "Abc");
    EXPECT_EQ(mouse->ProfileName(1), "Abc");

    transmit->WriteProfileName(0, 4, "A very long profile name");
    // The name is cut to its first 12 characters, including the space after "long". A full block
    // has no ending zero, so reading stops at the block's length.
    EXPECT_EQ(Name(4), "A very long ");
    // Profile 4's block runs from 0xFFE5 to 0xFFF0, which makes 0xFFF1 the first byte behind it.
    EXPECT_EQ(mouse->Memory()[0xFFF1], 0xFF);  // nothing beyond the block

    // A failed read counts as four zero bytes.
    transmit->WriteProfileName(0, 0, "ABCDEFGHIJKL");
    // Hits the last of the name's three reads. The first two deliver ABCD and EFGH, and the zeros
    // that stand in for the third end the name after eight characters.
    mouse->FaultsOf().hangAfterSets = 3;
    EXPECT_EQ(Name(0), "ABCDEFGH");
}

TEST_F(CommandMouseLinkFixture, CommandsRoundTripThroughTheMouse) {
    EXPECT_EQ(transmit->GetMemoryMarker(0), 0xFFFF);
    transmit->SetMemoryMarker(0, 0x7F00);
    EXPECT_EQ(transmit->GetMemoryMarker(0), 0x7F00);

    transmit->SetActiveProfile(0, 3);
    EXPECT_EQ(transmit->GetActiveProfile(0), 3);
    // Changes the profile on the mouse's side, so the next read shows that the link asks the mouse
    // and does not repeat what it last set.
    mouse->PressProfileButton(1);
    EXPECT_EQ(transmit->GetActiveProfile(0), 1);
    mouse->SetDisabledMask(0x12);
    EXPECT_EQ(transmit->GetDisabledProfiles(0), 0x12);
    EXPECT_EQ(transmit->GetActiveProfile(0), 1);  // the same command without 0x13
    mouse->SetProfileCount(3);
    EXPECT_EQ(transmit->GetProfileCount(0), 3);

    transmit->SetLightLevel(0, 42);
    EXPECT_EQ(transmit->GetLightLevel(0), 42);
    transmit->SetReportRate(0, 8);
    // Written after the rate on purpose: reading back 8 and then 1 shows that this
    // read-modify-write kept the rate.
    transmit->SetLeftHanded(0, 1);
    EXPECT_EQ(transmit->GetReportRate(0), 8);
    EXPECT_EQ(transmit->GetLeftHanded(0), 1);
    mouse->PressDpiButton(2);
    EXPECT_EQ(transmit->GetDpiStage(0), 2);

    int r, g, b;
    transmit->SetProfileColour(0, 2, 1, 0, 3);
    // Red 1, green 0 and blue 3 pack to 65536 + 0 + 3. The middle channel of 0 also shows that the
    // channels do not run into each other.
    EXPECT_EQ(transmit->GetProfileColour(0, 2, r, g, b), 65536 + 3);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{1, 0, 3}));
    EXPECT_EQ(transmit->GetBreathing(0), 0);
    mouse->SetBreathing(1);
    EXPECT_EQ(transmit->GetBreathing(0), 1);

    EXPECT_EQ(transmit->GetLogoMode(0), 0);
    transmit->ShowCustomLogo(0);
    EXPECT_EQ(transmit->GetLogoMode(0), 1);
    EXPECT_EQ(mouse->Shown(), CommandMouse::Display::CustomLogo);
    transmit->PreviewLogo(0);
    EXPECT_EQ(mouse->Shown(), CommandMouse::Display::Preview);
    // 11 is the number that clears the display, sent as 0B in byte 3.
    transmit->SendDisplayCommand(0, 11);
    EXPECT_EQ(mouse->Shown(), CommandMouse::Display::Cleared);
    transmit->ShowDefaultLogo(0);
    // The custom logo had set the mode to 1, so 0 here shows that the default logo switches it
    // back.
    EXPECT_EQ(transmit->GetLogoMode(0), 0);

    transmit->SetCountdownMode(0, 1);
    EXPECT_EQ(transmit->GetCountdownMode(0), 1);
    // Switching off after on proves that 0 is really written, since a fresh mouse already reads 0.
    transmit->SetCountdownMode(0, 0);
    EXPECT_EQ(transmit->GetCountdownMode(0), 0);
}
