// Tile pages, their arrows, and the remembered choice in "DeviceSetting.ini".
#include <gtest/gtest.h>

#include "home/DeviceChoice.h"
#include "home/TilePages.h"
#include "support/TempDir.h"

using namespace home;

// A tile page shows nine entries and each further page starts three later, so the entry is 3 *
// page + tile: page 1, tile 4 gives 7, and page 3, tile 8 gives 17, the last entry a tile can
// show.
TEST(TilePages, MapExtraPagesAndRememberedPage) {
    TilePageMapType map;
    FillTilePageMap(map);
    EXPECT_EQ(map[0][0], 0);
    EXPECT_EQ(map[1][4], 7);  // tile 4 on page 1 is device 7
    EXPECT_EQ(map[3][8], 17);

    struct Extra {
        int total, previous, extra;
    } extras[] = {{0, 2, 0}, {9, 2, 0}, {10, 0, 1}, {12, 0, 1}, {13, 0, 2}, {15, 0, 2},
                  {16, 0, 3}, {18, 0, 3}, {19, 2, 2}, {20, 1, 1}};
    // Past nine devices, every three more or part of three add a page: 13 devices are 4 over and
    // need 2. Totals of 19 and 20 exceed what the map can show and return the previous number.
    for (const auto& e : extras) EXPECT_EQ(ExtraTilePagesFor(e.total, e.previous), e.extra) << e.total;

    struct Page {
        int index, page;
    } pages[] = {{0, 0}, {8, 0}, {9, 1}, {11, 1}, {12, 2}, {14, 2}, {15, 3}, {17, 3}, {18, 0}, {99, 0}, {-1, 0}};
    // The answer is the first page that shows the entry: 11 gives page 1, which holds 3 to 11.
    // Indexes outside 0 to 17 give page 0.
    for (const auto& p : pages) EXPECT_EQ(TilePageForIndex(p.index), p.page) << p.index;
}

TEST(TilePages, ArrowsFollowThePage) {
    // Two tile pages: down shows the up arrow and hides the down arrow; up
    // restores both.
    int page = 0;
    TileArrows arrows = ArrowsFor(0, 1);
    EXPECT_FALSE(arrows.up);
    EXPECT_TRUE(arrows.down);
    EXPECT_TRUE(arrows.dot);
    StepDown(page, 1, arrows);
    EXPECT_EQ(page, 1);
    EXPECT_TRUE(arrows.up);
    EXPECT_FALSE(arrows.down);
    StepDown(page, 1, arrows);  // no further page
    EXPECT_EQ(page, 1);
    StepUp(page, 1, arrows);
    EXPECT_EQ(page, 0);
    EXPECT_FALSE(arrows.up);
    EXPECT_TRUE(arrows.down);
    StepUp(page, 1, arrows);
    EXPECT_EQ(page, 0);

    // Four pages, walked down and up: the arrows always match the page.
    for (int extra = 0; extra <= 3; ++extra) {
        page = 0;
        arrows = ArrowsFor(0, extra);
        // Four steps are more than the three moves the longest case allows, so the surplus ones
        // check that the page stops at the end with its arrows still right.
        for (int step = 0; step < 4; ++step) {
            StepDown(page, extra, arrows);
            TileArrows want = ArrowsFor(page, extra);
            EXPECT_EQ(arrows.up, want.up) << extra << " down " << step;
            EXPECT_EQ(arrows.down, want.down) << extra << " down " << step;
        }
        EXPECT_EQ(page, extra);
        for (int step = 0; step < 4; ++step) {
            StepUp(page, extra, arrows);
            TileArrows want = ArrowsFor(page, extra);
            EXPECT_EQ(arrows.up, want.up) << extra << " up " << step;
            EXPECT_EQ(arrows.down, want.down) << extra << " up " << step;
        }
        EXPECT_EQ(page, 0);
    }
}

TEST(DeviceChoice, FirstRunReadsDefaultsAndForgetWritesTheForgottenChoice) {
    testsupport::TempDir dir;
    platform::IniFile file(dir / "DeviceSetting.ini");
    SavedChoice saved = ReadSavedChoice(file);
    EXPECT_EQ(saved.Total, 0);
    EXPECT_EQ(saved.Model, "none");
    EXPECT_EQ(saved.Index, 0);
    // The saved total of 0 equals the 0 devices found, yet nothing was remembered, so equal totals
    // alone are not enough.
    EXPECT_FALSE(ChoiceCountsPresent(saved, 0));
    ForgetChoice(file);
    SavedChoice forgotten = ReadSavedChoice(file);
    EXPECT_EQ(forgotten.Model, "none");
    // Index 99 tells a forgotten choice from a first run, which reads index 0; model and total are
    // the same in both.
    EXPECT_EQ(forgotten.Index, 99);
    EXPECT_EQ(forgotten.Total, 0);
    // The arguments run model, index, total, whereas a SavedChoice is filled as total, model,
    // index.
    RememberChoice(file, "CORVANE W3", 2, 3);
    EXPECT_EQ(dir.Read("DeviceSetting.ini"), "[choose]\nDevice=CORVANE W3\nindex=2\ntotal=3\n");
}

TEST(DeviceChoice, WhenTheRememberedDeviceOpens) {
    Struct_Device devices[MaxDevices];
    devices[0] = {0, "DRAVOLK", 0};
    devices[1] = {0, "VESPRIL", 1};
    devices[10] = {0, "N4", 10};
    devices[11] = {0, "CORVANE W3", 11};  // slot left unequal below
    devices[11].Slot = 0;
    struct Case {
        const char* what;
        SavedChoice saved;
        int total;
        // present needs the same total, a model other than "none" and an index inside the table.
        // autoOpen also needs the entry to hold that model and its Slot to equal its index. The
        // tile page follows only with autoOpen: entry 11 belongs on page 1, but its slot of 0
        // leaves the page at 0.
        bool present, autoOpen;
        int page;
    } cases[] = {
        {"VESPRIL at entry 1", {2, "VESPRIL", 1}, 2, true, true, 0},
        {"another mouse at entry 1: nothing opens, nothing forgotten", {2, "TORQEN", 1}, 2, true, false, 0},
        {"other number of devices", {3, "VESPRIL", 1}, 2, false, false, 0},
        {"nothing remembered", {0, "none", 0}, 0, false, false, 0},
        {"model none", {2, "none", 1}, 2, false, false, 0},
        {"index 99", {2, "VESPRIL", 99}, 2, false, false, 0},
        {"index past the table", {2, "VESPRIL", 25}, 2, false, false, 0},
        {"negative index", {2, "VESPRIL", -3}, 2, false, false, 0},
        {"twelve devices, entry 10", {12, "N4", 10}, 12, true, true, 1},
        {"slot not the entry's own", {12, "CORVANE W3", 11}, 12, true, false, 0},
    };
    for (const auto& c : cases) {
        ChoiceCheck check = CheckChoice(c.saved, c.total, devices);
        EXPECT_EQ(check.present, c.present) << c.what;
        EXPECT_EQ(check.autoOpen, c.autoOpen) << c.what;
        EXPECT_EQ(check.tilePage, c.page) << c.what;
    }
}

TEST(DeviceChoice, WhatTheFirstDetectionOpens) {
    TilePageMapType map;
    FillTilePageMap(map);
    Struct_Device devices[MaxDevices];
    devices[0].ModelName = "VESPRIL";

    // Page 1 shows entry 10 on tile 7, as 3 + 7 = 10. That entry has no name here, so a remembered
    // device is found through the map alone.
    FirstOpen remembered = PlanFirstOpen(true, 10, 12, map, 1, devices);
    EXPECT_EQ(remembered.tile, 7);
    EXPECT_TRUE(remembered.pressOk);

    // Having no tile to click does not stop the OK press for a remembered device.
    FirstOpen offPage = PlanFirstOpen(true, 18, 19, map, 0, devices);  // no tile shows entry 18
    EXPECT_EQ(offPage.tile, -1);
    EXPECT_TRUE(offPage.pressOk);

    // With nothing remembered the index 99 plays no part; the single listed device is found by its
    // name in the table.
    FirstOpen single = PlanFirstOpen(false, 99, 1, map, 0, devices);
    EXPECT_EQ(single.tile, 0);
    EXPECT_TRUE(single.pressOk);

    // Two devices and none remembered: nothing is clicked or pressed, and the choice is left to
    // the user.
    FirstOpen none = PlanFirstOpen(false, 99, 2, map, 0, devices);
    EXPECT_EQ(none.tile, -1);
    EXPECT_FALSE(none.pressOk);

    // Two N4 dropped before a holtek keyboard: the one listed device is
    // entry 2, and its tile is the one clicked.
    Struct_Device dropped[MaxDevices];
    dropped[2].ModelName = "CORVANE W3";
    FirstOpen afterDrop = PlanFirstOpen(false, 99, 1, map, 0, dropped);
    EXPECT_EQ(afterDrop.tile, 2);
}
