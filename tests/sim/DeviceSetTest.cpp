/*
 * Checks how a device setting becomes a list of emulated models, and that detection names those
 * models as the setting does. Values first go through ParseDeviceSet on their own, with no devices
 * involved. The fixture then puts a virtual clock and an empty emulated backend in force, so that
 * devices added there are what the link classes find. Detect turns their results into home page
 * names, which are compared with the model names in order. A device must therefore be added before
 * Detect runs and removed before the next single model is tried.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/FlashKeyboardLink.h"
#include "device/HoltekKeyboardLink.h"
#include "device/MouseLink.h"
#include "home/DeviceNaming.h"
#include "platform/Clock.h"
#include "sim/DeviceSet.h"
#include "sim/SimBackend.h"

namespace {

using Models = std::vector<std::string>;

TEST(DeviceSet, ValuesGiveTheirSetOrAreRefused) {
    const Models standard = {"VESPRIL", "CORVANE Q3", "DRAVOLK", "TORQEN", "N4", "CORVANE W3"};
    const Models twelve = {"VESPRIL", "VESPRIL", "DRAVOLK",     "CORVANE Q3", "TORQEN",     "TORQEN",
                           "P2210",   "N4",      "T3300",       "FERNIX",     "CORVANE W3", "CORVANE W3"};
    struct Case {
        const char* value;
        bool simulated;
        Models models;
        const char* errorHolds;  // empty: accepted
    } cases[] = {
        {"", false, {}, ""},
        {"hidraw", false, {}, ""},
        {"simulated", true, standard, ""},
        {"simulated:VESPRIL,N4,N4,CORVANE W3", true, {"VESPRIL", "N4", "N4", "CORVANE W3"}, ""},
        {"simulated:VESPRIL,VESPRIL,DRAVOLK,CORVANE Q3,TORQEN,TORQEN,P2210,N4,T3300,FERNIX,CORVANE W3,CORVANE W3",
         true, twelve, ""},
        {"simulated: corvane q3 ,Torqen", true, {"CORVANE Q3", "TORQEN"}, ""},
        {"simulated:", true, {}, ""},
        {"simulated:VESPRIL,MX500", true, {}, "\"MX500\""},
        {"simulated:VESPRIL,,N4", true, {}, "empty model"},
        {"simulated:CORVANE", true, {}, "\"CORVANE\""},
    };
    for (const auto& c : cases) {
        // The word simulated alone gives the standard six, while "simulated:" with nothing after
        // the colon is an accepted empty set. Names are trimmed and matched whatever their case,
        // so " corvane q3 " comes back as CORVANE Q3.
        const sim::DeviceSetChoice choice = sim::ParseDeviceSet(c.value);
        EXPECT_EQ(choice.simulated, c.simulated) << c.value;
        // A refusal drops the good names too: "VESPRIL,MX500" gives no models, though simulated
        // stays true.
        EXPECT_EQ(choice.models, c.models) << c.value;
        if (*c.errorHolds) {
            EXPECT_NE(choice.error.find(c.errorHolds), std::string::npos) << c.value << ": " << choice.error;
            // The refusal names every model that would have been accepted, on one line.
            for (const std::string& known : sim::KnownModels())
                EXPECT_NE(choice.error.find(known), std::string::npos) << c.value << " / " << known;
            EXPECT_EQ(choice.error.find('\n'), std::string::npos) << c.value;
        } else {
            EXPECT_EQ(choice.error, "") << c.value;
        }
    }
}

// Every model a set can name is found by detection under that very name.
struct DetectedNames : ::testing::Test {
    platform::VirtualClock clock;
    platform::ScopedClock useClock{clock};
    sim::SimBackend backend;
    hid::ScopedBackend useBackend{backend};

    ~DetectedNames() override {
        // These tables are not members of the fixture, so they are emptied here to keep one test's
        // devices out of the next.
        device::FlashKeyboardInterfaceTable().Reset();
        device::HoltekInterfaceTable().Reset();
    }

    // Names of the devices detection finds, mice first, as the home page
    // names them.
    Models Detect() {
        Models names;
        device::MouseLink mice;
        mice.EnumerateDevices();
        for (int i = 0; i < mice.DeviceCount; ++i)
            names.push_back(home::MouseModelName(mice.DeviceType[i], mice.DeviceSubtype[i]));
        device::FlashKeyboardLink keyboards;
        for (int k = 0; k < keyboards.KeyboardCount; ++k)
            names.push_back(home::FlashKeyboardModelName(keyboards.Slots[k].Product));
        device::HoltekKeyboardLink holteks;
        for (int k = 0; k < holteks.DeviceCount; ++k)
            names.push_back(home::HoltekKeyboardModelName(holteks.Slots[k].Product));
        return names;
    }
};

TEST_F(DetectedNames, EachModelIsDetectedAsItself) {
    for (const std::string& model : sim::KnownModels()) {
        auto device = sim::MakeDevice(model);
        ASSERT_NE(device, nullptr) << model;
        backend.Add(device);
        EXPECT_EQ(Detect(), Models{model}) << model;
        backend.Remove(device);
    }
}

TEST_F(DetectedNames, TheStandardSetIsDetectedInFull) {
    for (const std::string& model : sim::StandardSet()) backend.Add(sim::MakeDevice(model));
    // The lists are compared in order, so this holds because the standard set also names its mice
    // first, then N4, then CORVANE W3.
    EXPECT_EQ(Detect(), sim::StandardSet());
}

TEST(DeviceSet, UnknownNamesMakeNoDevice) {
    EXPECT_EQ(sim::MakeDevice("MX500"), nullptr);
    EXPECT_EQ(sim::MakeDevice(""), nullptr);
}

}  // namespace
