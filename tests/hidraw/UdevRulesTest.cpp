/*
 * Reads the packaged udev rules as plain text and holds them against the program's default device
 * numbers. Comments and empty lines are dropped, then matching lines are counted, so a missing
 * rule and a doubled one both fail. Neither a device nor udev itself is needed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "device/DeviceNumbers.h"
#include "platform/hid/Hid.h"

namespace {

std::filesystem::path RulesFolder() {
    return (std::filesystem::path(KAVRO_TEST_DATA) / ".." / ".." / "packaging").lexically_normal();
}

// Works line by line, so a rule has to stand on one line. fileName ends as the name of the last
// .rules file visited.
std::vector<std::string> RuleLines(std::string& fileName) {
    std::vector<std::string> lines;
    for (const auto& e : std::filesystem::directory_iterator(RulesFolder())) {
        if (e.path().extension() != ".rules") continue;
        fileName = e.path().filename().string();
        std::ifstream in(e.path());
        std::string line;
        while (std::getline(in, line))
            if (!line.empty() && line[0] != '#') lines.push_back(line);
    }
    return lines;
}

// An empty b is found in every line, which leaves a as the only condition.
int CountHolding(const std::vector<std::string>& lines, const std::string& a, const std::string& b) {
    int n = 0;
    for (const auto& l : lines) n += l.find(a) != std::string::npos && l.find(b) != std::string::npos;
    return n;
}

}  // namespace

TEST(UdevRules, GiveTheSeatTheConfiguredDevicesOnly) {
    std::string fileName;
    auto lines = RuleLines(fileName);
    // Stops the test when no rule was read, since std::stoi throws on an empty file name.
    ASSERT_FALSE(lines.empty());
    // Read before the seat rules (73) turn the tag into access rights.
    EXPECT_LT(std::stoi(fileName.substr(0, 2)), 73) << fileName;
    for (const auto& l : lines) EXPECT_NE(l.find("TAG+=\"uaccess\""), std::string::npos) << l;

    const auto n = device::DeviceNumbers::Defaults();
    const std::string mouseVendor = hid::Hex4(n.MouseVendorNumber, false);
    const std::string mouseProduct = hid::Hex4(n.MouseProductNumber, false);
    // The mouse: its HID nodes and its USB device (string descriptors).
    EXPECT_EQ(CountHolding(lines, "SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"" + mouseVendor + "\"",
                           "ATTRS{idProduct}==\"" + mouseProduct + "\""),
              1);
    EXPECT_EQ(CountHolding(lines, "SUBSYSTEM==\"usb\"", "ATTR{idVendor}==\"" + mouseVendor + "\""), 1);

    // Every keyboard product, on its non-keyboard interfaces only.
    for (uint16_t product : {n.FlashKeyboardProductNumber, n.HoltekKeyboardProductNumber, n.T3300ProductNumber,
                             n.FenrixProductNumber}) {
        const std::string alias = "usb:v" + hid::Hex4(n.KeyboardVendorNumber, true) + "p" + hid::Hex4(product, true);
        EXPECT_EQ(CountHolding(lines, alias, "ip00in"), 1) << alias;
        // Together with the count above: the only line naming this product is the one limited to
        // interface protocol 00, which leaves out a boot keyboard interface (protocol 01).
        EXPECT_EQ(CountHolding(lines, alias, ""), 1) << alias;
    }
    EXPECT_EQ(CountHolding(lines, hid::Hex4(n.KeyboardVendorNumber, false), ""), 0);
}
