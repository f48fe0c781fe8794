// The macro editor's SAVE record and delete on both mouse families: which
// step comes before the buttons are drawn again, whether the redraw's answer
// counts, and where a refused erase leaves the macro's buttons.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "device/CommandMouseLink.h"
#include "mouse/core/ButtonFunctionCodes.h"
#include "mouse/core/CommandButtons.h"
#include "mouse/core/MouseDrivers.h"
#include "mouse/core/MouseMacroDevice.h"
#include "mouse/core/MouseModel.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "sim/CommandMouse.h"
#include "sim/MemoryImageMouse.h"
#include "sim/SimBackend.h"
#include "support/TempDir.h"

using namespace mouse;

namespace {

constexpr int Slot = 3;
constexpr int Profile = 1;
constexpr int Button = 4;  // of the profile; on a command mouse its mouse button is 6

class MacroDriver : public ::testing::Test {
protected:
    void Start(const std::string& model) {
        memoryImage_ = IsMemoryImageModel(model);
        if (memoryImage_) imageMouse = backend.Add(std::make_shared<sim::MemoryImageMouse>());
        else commandMouse = backend.Add(std::make_shared<sim::CommandMouse>());
        transmit = std::make_unique<device::CommandMouseLink>();
        ASSERT_EQ(transmit->Transport.DeviceCount, 1);
        model_.ModelName = model;
        driver = MakeMouseDriver(model, *transmit, 0);
        model_.Driver = driver.get();
        model_.DeviceSlot = 0;
        model_.ProfileTotal = 5;
        model_.MacroDataSize = 432;
        model_.MacroInfoSize = memoryImage_ ? 16 : 31;
        model_.MacroStateAddress = memoryImage_ ? 0x7E00 : 7700;
        model_.MacroStateLength = 9;
        for (int s = 0; s < MaxMacroSlots; ++s) {
            model_.MacroDataAddress[size_t(s)] = 0x1000 + 448 * (s % 20);
            model_.MacroInfoAddress[size_t(s)] = 0x6000 + 32 * (s % 20);
        }
        data.MacroSlot = Slot;
        Load(model_.MacroStateAddress, std::vector<uint8_t>(size_t(model_.MacroStateLength), 0));
    }
    // No mouse and a fresh model, for the next row of a table.
    void Stop() {
        driver.reset();
        transmit.reset();
        for (const auto& d : backend.Devices()) backend.Remove(d);
        imageMouse.reset();
        commandMouse.reset();
        model_ = MouseModel();
    }
    // A stored macro that one button runs, in the model and the mouse.
    void StoreMacroOnAButton() {
        const int address = model_.MacroDataAddress[Slot];
        model_.Macros[Slot] = {4, "GONE", 0};
        ASSERT_TRUE(model_.SetMacroUsed(Slot, true));
        Load(address, std::vector<uint8_t>(16, 0x21));
        Load(model_.MacroInfoAddress[Slot], std::vector<uint8_t>(16, 0x41));
        if (memoryImage_) {
            model_.Profiles[Profile].ButtonRecord[Button] = {RecordKind::MacroOnce, uint8_t(address & 0xFF),
                                                             uint8_t(address >> 8), 0};
        } else {
            model_.Profiles[Profile].FunctionMap[Button] = MouseButton();
            model_.Profiles[Profile].MapFlag[Button] = MapScript;
            model_.Profiles[Profile].MapAddress[Button] = address;
            commandMouse->SetButtonMapping(Profile, MouseButton(), {uint8_t(MapScript), uint16_t(address)});
        }
    }
    // The commit of the erase at the stream or the information record, which
    // the mouse is told to refuse.
    void RefuseTheErase(bool ofTheRecord) {
        const int a = ofTheRecord ? model_.MacroInfoAddress[Slot] : model_.MacroDataAddress[Slot];
        const uint8_t lo = a & 0xFF, mid = (a >> 8) & 0xFF;
        const std::vector<uint8_t> commit = memoryImage_ ? std::vector<uint8_t>{0x00, 0x05, 0x02, lo, mid, 0x00, 16}
                                                         : std::vector<uint8_t>{0x00, 0x02, 0x04, lo, mid, 0x00, 7};
        sim::Emulator& mouse = memoryImage_ ? static_cast<sim::Emulator&>(*imageMouse) : *commandMouse;
        mouse.AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail, commit));
    }
    // The mouse no longer runs the macro from the button.
    bool ButtonGivenBack() const {
        if (memoryImage_) return imageMouse->ButtonRecord(Profile, Button) == *ButtonRecordOfCode(Button);
        return commandMouse->ButtonMapping(Profile, MouseButton()).flag == MapOwn;
    }
    std::vector<uint8_t> MemoryAt(int address, int count) const {
        const auto& m = memoryImage_ ? imageMouse->Memory() : commandMouse->Memory();
        return {m.begin() + address, m.begin() + address + count};
    }
    bool StreamErased() const { return MemoryAt(model_.MacroDataAddress[Slot], 7) == std::vector<uint8_t>(7, 0); }
    // The bit of the slot in the mouse's macro bitmap.
    bool UsedInMouse() const {
        return (MemoryAt(model_.MacroStateAddress + Slot / 8, 1)[0] >> (Slot % 8)) & 1;
    }

    testsupport::TempDir dir;
    platform::IniFile texts{dir.Dir() + "none.ini"};
    platform::VirtualClock clock;
    platform::ScopedClock useClock{clock};
    sim::SimBackend backend;
    hid::ScopedBackend useBackend{backend};
    std::unique_ptr<device::CommandMouseLink> transmit;
    std::unique_ptr<MouseDriver> driver;
    std::shared_ptr<sim::MemoryImageMouse> imageMouse;
    std::shared_ptr<sim::CommandMouse> commandMouse;
    MouseModel model_;
    MouseMacroEditorData data;

private:
    static int MouseButton() { return Button + 2; }
    void Load(int address, const std::vector<uint8_t>& bytes) {
        if (memoryImage_) imageMouse->Load(address, bytes);
        else commandMouse->Load(address, bytes);
    }
    bool memoryImage_ = false;
};

}  // namespace

// The memory-image models mark the slot before the redraw and need no
// answer from it; the command models mark it only once the redraw was
// answered.
TEST_F(MacroDriver, TheRecordMarksTheSlotInTheFamilysPlaceAroundTheRedraw) {
    struct Case {
        const char* model;
        bool redrawAnswered;
        bool usedAtRedraw;  // the mouse's bitmap already holds the slot when the buttons are drawn
        bool saved;
        bool usedAfter;
    };
    const Case cases[] = {
        {"CORVANE Q3", true, true, true, true},
        {"CORVANE Q3", false, true, true, true},
        {"DRAVOLK", true, false, true, true},
        {"DRAVOLK", false, false, false, false},
        {"VESPRIL", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + (c.redrawAnswered ? ", redraw answered" : ", redraw not answered"));
        Start(c.model);
        bool usedAtRedraw = false;
        int redraws = 0;
        const auto redraw = [&] {
            ++redraws;
            usedAtRedraw = UsedInMouse();
            return c.redrawAnswered;
        };
        const DeviceOutcome saved = WriteMacroRecord(model_, data, "NEW", 7, redraw);
        EXPECT_EQ(bool(saved), c.saved);
        EXPECT_EQ(redraws, 1);
        EXPECT_EQ(usedAtRedraw, c.usedAtRedraw);
        EXPECT_EQ(UsedInMouse(), c.usedAfter);
        EXPECT_EQ(model_.Macros[Slot].Name, "NEW");
        EXPECT_EQ(model_.Macros[Slot].Icon, 7);
        Stop();
    }
}

// The memory-image models give the buttons back before the erase, the
// command models after it: a refused erase (of the stream, or of the
// information record after it) leaves the one with its buttons given back
// and the other with the buttons still running the macro. Either way the
// slot stays marked used.
TEST_F(MacroDriver, DeleteGivesTheButtonsBackOnTheFamilysSideOfTheErase) {
    enum Refused { None, Stream, Record };
    struct Case {
        const char* model;
        Refused eraseRefused;
        bool redrawAnswered;
        bool deleted;
        bool buttonGivenBack;
        bool streamErased;
        bool usedAfter;
    };
    const Case cases[] = {
        {"CORVANE Q3", None, true, true, true, true, false},
        {"CORVANE Q3", None, false, true, true, true, false},
        {"CORVANE Q3", Stream, true, false, true, false, true},
        {"CORVANE Q3", Record, true, false, true, true, true},
        {"DRAVOLK", None, true, true, true, true, false},
        {"DRAVOLK", None, false, false, true, true, true},
        {"DRAVOLK", Stream, true, false, false, false, true},
        {"DRAVOLK", Record, true, false, false, true, true},
        {"VESPRIL", Stream, true, false, false, false, true},
    };
    const char* const refused[] = {"", ", stream erase refused", ", record erase refused"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + refused[c.eraseRefused] + (c.redrawAnswered ? "" : ", redraw not answered"));
        Start(c.model);
        StoreMacroOnAButton();
        if (c.eraseRefused != None) RefuseTheErase(c.eraseRefused == Record);
        int redraws = 0;
        const auto redraw = [&] {
            ++redraws;
            return c.redrawAnswered;
        };
        const DeviceOutcome deleted = DeleteMacro(model_, Slot, texts, redraw);
        EXPECT_EQ(bool(deleted), c.deleted);
        EXPECT_EQ(redraws, c.eraseRefused != None ? 0 : 1);
        EXPECT_EQ(ButtonGivenBack(), c.buttonGivenBack);
        EXPECT_EQ(StreamErased(), c.streamErased);
        EXPECT_EQ(UsedInMouse(), c.usedAfter);
        EXPECT_EQ(model_.IsMacroUsed(Slot), c.usedAfter);
        EXPECT_EQ(model_.Macros[Slot].Name, "");
        Stop();
    }
}

// A memory-image delete gives every button of every profile that ran the
// macro (once, repeating, or until released) the code the language file
// names for it under the profile's number (profile p: key p + 1), one
// profile's planes at a time; a key whose bytes happen to match the address
// stays. Planes the mouse does not take stop the delete before the macro
// is erased: the slot stays used.
TEST_F(MacroDriver, AMemoryImageDeleteGivesEveryProfileItsDefaultsBeforeTheErase) {
    struct Button {
        int profile, button;
        uint8_t kind;
        int code;  // given back; -1: stays as it is
    };
    const Button buttons[] = {
        {0, 4, RecordKind::MacroOnce, 11},
        {1, 4, RecordKind::MacroReleaseStop, 12},
        {2, 7, RecordKind::MacroRepeat, 23},
        {2, 8, RecordKind::Keyboard, -1},
    };
    const platform::IniFile language(dir.Write("Language.ini", "[CORVANE Q3-4]\n1=11\n2=12\n3=13\n[CORVANE Q3-7]\n3=23\n"));
    struct Case {
        const char* what;
        int refusedPlanes;  // the profile whose planes the mouse does not take; -1: none
        bool deleted;
    } cases[] = {
        {"taken", -1, true},
        {"profile 1's planes refused", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start("CORVANE Q3");
        StoreMacroOnAButton();
        const int address = model_.MacroDataAddress[Slot];
        for (const Button& b : buttons) {
            const ButtonRecord runs{b.kind, uint8_t(address & 0xFF), uint8_t(address >> 8), 0};
            model_.Profiles[size_t(b.profile)].ButtonRecord[size_t(b.button)] = runs;
            blocks::SetButton(model_.ProfileBlockImage[size_t(b.profile)], b.button, runs);
        }
        for (int p = 0; p < 3; ++p) ASSERT_TRUE(model_.WriteProfileButtons(p));
        if (c.refusedPlanes >= 0) {
            const int planes = blocks::PlanesAddress(c.refusedPlanes);
            imageMouse->AddRequestFault(sim::RequestFault::Once(
                sim::Op::SetFeature, sim::FaultAction::Fail,
                {0x00, 0x05, 0x02, uint8_t(planes & 0xFF), uint8_t(planes >> 8)}));
        }

        const DeviceOutcome deleted = DeleteMacro(model_, Slot, language, [] { return true; });

        EXPECT_EQ(bool(deleted), c.deleted);
        for (const Button& b : buttons) {
            SCOPED_TRACE(std::to_string(b.profile) + "/" + std::to_string(b.button));
            const ButtonRecord runs{b.kind, uint8_t(address & 0xFF), uint8_t(address >> 8), 0};
            const bool givenBack = b.code >= 0 && (c.deleted || b.profile < c.refusedPlanes);
            EXPECT_EQ(imageMouse->ButtonRecord(b.profile, b.button), givenBack ? *ButtonRecordOfCode(b.code) : runs);
        }
        EXPECT_EQ(StreamErased(), c.deleted);
        EXPECT_EQ(UsedInMouse(), !c.deleted);
        Stop();
    }
}
