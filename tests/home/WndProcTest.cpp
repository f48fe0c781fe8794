// The home page's window procedure: keyboard reports through the vendor
// input registry, restore requests of a second start, and device arrivals
// and removals with their debounce.
#include <functional>

#include "support/HomeFixture.h"
#include "shell/app/SingleInstance.h"
#include "support/NotificationArea.h"

using testsupport::HomeFixture;

namespace {

class WndProc : public HomeFixture {
protected:
    static void Settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    static bool EndsWith(const std::string& s, const std::string& end) {
        return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
    }
    void Notice(hid::DeviceChange change, const std::string& name) {
        hid::RaiseDeviceNotice({change, hid::DeviceClass::UsbDevice, name});
    }
};

}  // namespace

TEST_F(WndProc, LockStateFromTheKeyboardsStateReports) {
    auto kb = AddN4();
    FirstDetection();  // the one keyboard opens: N4 selected
    ASSERT_TRUE(FlashKeyPage->Visible);
    FlashKeyPage->Hide();
    HomePage->Show();
    ASSERT_FALSE(FlashSettingsPage->Visible);

    kb->SetLocked(true);  // state report, lock byte 0xBB
    Settle();
    EXPECT_TRUE(FlashSettingsPage->Model->Locked);
    kb->SetLocked(false);  // 0xAA
    Settle();
    EXPECT_FALSE(FlashSettingsPage->Model->Locked);
    // A state report redraws the key page only while it shows.
    EXPECT_FALSE(FlashKeyPage->KeyTile[0]->Visible);
    FlashKeyPage->Show();
    kb->SetLocked(true);
    Settle();
    EXPECT_TRUE(FlashKeyPage->KeyTile[0]->Visible);
}

TEST_F(WndProc, AProfileReportRedrawsTheKeyPageEvenWhenHidden) {
    auto kb = AddN4();
    FirstDetection();
    FlashKeyPage->Hide();
    FlashSettingsPage->Show();
    int profile = kb->PressProfileKey();
    Settle();
    EXPECT_EQ(FlashKeyPage->Model->ActiveProfile, profile);
    EXPECT_EQ(FlashSettingsPage->Model->ActiveProfile, profile);
    for (int k = 0; k < 25; ++k) EXPECT_EQ(FlashKeyPage->KeyTile[k]->Visible, k / 5 + 1 == profile) << "key " << k;
    const char* const colours[5] = {"purple.png", "yellowgreen.png", "red.png", "sblue.png", "yellow.png"};
    EXPECT_EQ(FlashSettingsPage->ProfileSettingsTile->Picture->FileName(),
              DevicePicture(std::string("N4\\") + colours[profile - 1]));
}

TEST_F(WndProc, TheSelectedKeyboardGatesTheReports) {
    AddN4("KAVRO T3300 Interface");
    auto w3 = AddW3();
    FirstDetection();
    ASSERT_EQ(HomePage->Devices[0].ModelName, "T3300");
    ASSERT_EQ(HomePage->Devices[1].ModelName, "CORVANE W3");
    HomePage->CreateHoltekPages();
    HoltekKeyPage->Show();

    // Nothing selected: a holtek report is taken.
    w3->ChangeProfileOnKeyboard(3);
    Settle();
    EXPECT_EQ(HoltekKeyPage->ActiveProfile, 3);
    EXPECT_TRUE(EndsWith(HoltekKeyPage->ProfileTab3->Picture->FileName(), "on.bmp"));

    // The T3300 selected: a report from the holtek keyboard is dropped.
    HomePage->Tile0Click(nullptr);
    ASSERT_EQ(HomePage->SelectedModelCaption->Caption(), "T3300");
    w3->ChangeProfileOnKeyboard(4);
    Settle();
    EXPECT_EQ(HoltekKeyPage->ActiveProfile, 3);
    EXPECT_FALSE(EndsWith(HoltekKeyPage->ProfileTab4->Picture->FileName(), "on.bmp"));
}

TEST_F(WndProc, OnlyKeyboardsReportsAreActedOn) {
    AddN4();
    FirstDetection();
    FlashKeyPage->Hide();
    HomePage->Show();
    HomePage->SelectedDevice = -1;  // no gate
    // Another maker's device with a collection on the same usage page.
    auto other = backend.Add(std::make_shared<sim::Emulator>());
    other->AddInterface(0x046D, 0xC52B, 2, 0, 0xFF01, 0x01, 8, 0, 0, "Receiver");
    backend.Announce(other, hid::DeviceChange::Arrival);
    other->PushInputReport(0, {3, 0, 0, 0xBB, 0x00, 0, 0xB0, 2});
    other->PushInputReport(0, {3, 0, 0, 0xBB, 0xCC, 0, 0xB0, 2});
    Settle();
    EXPECT_FALSE(FlashSettingsPage->Model->Locked);
    EXPECT_EQ(FlashKeyPage->Model->ActiveProfile, 0);
    EXPECT_EQ(FlashSettingsPage->Model->ActiveProfile, 0);
    for (int k = 0; k < 25; ++k) EXPECT_FALSE(FlashKeyPage->KeyTile[k]->Visible) << "the key page redrew key " << k;
}

TEST_F(WndProc, AHoltekReportWhileTheEditorShowsOnlyClosesTheEditor) {
    auto w3 = AddW3();
    FirstDetection();
    HoltekKeyPage->Hide();
    KeyboardMacroEditor->OpenMacroSlot(0, 1);
    KeyboardMacroEditor->Show();
    w3->ChangeProfileOnKeyboard(2);
    Settle();
    // The editor's back action: the holtek page is shown in its place.
    EXPECT_FALSE(KeyboardMacroEditor->Visible);
    EXPECT_TRUE(HoltekKeyPage->Visible);
    EXPECT_EQ(HoltekKeyPage->ActiveProfile, 0);

    // Page and picker on screen: the picker closes and the profile applies.
    KeyboardMacroEditor->Hide();
    HoltekKeyPage->Show();
    HoltekKeyPage->PickerPanel->Visible = true;
    HoltekKeyPage->Tile0Icon->Picture->LoadFromFile(DevicePicture("key.png"));
    w3->ChangeProfileOnKeyboard(5);
    Settle();
    EXPECT_FALSE(HoltekKeyPage->PickerPanel->Visible);  // the picker closed
    EXPECT_EQ(HoltekKeyPage->ActiveProfile, 5);
    EXPECT_TRUE(EndsWith(HoltekKeyPage->ProfileTab5->Picture->FileName(), "on.bmp"));
    EXPECT_EQ(HoltekKeyPage->Tile0Icon->Picture->FileName(), "");
}

TEST_F(WndProc, SecondInstanceAndRestoreRequests) {
    TrayWindow = vcl::NewForm<TTrayWindow>();
    FirstDetection();
    ASSERT_TRUE(HomePage->Visible);
    HomePage->Perform(shell::MsgSecondInstance);
    EXPECT_EQ(shell::SecondInstanceCount, 1);
    EXPECT_TRUE(HomePage->Visible);

    HomePage->Hide();
    HomePage->Perform(shell::MsgSecondInstance);
    EXPECT_EQ(shell::SecondInstanceCount, 2);
    EXPECT_TRUE(HomePage->Visible);

    HomePage->Hide();
    HomePage->Perform(shell::MsgRestoreFromTray);
    EXPECT_TRUE(HomePage->Visible);
    EXPECT_EQ(shell::SecondInstanceCount, 2);
}

TEST_F(WndProc, ThreeArrivalsLeadToOneRedetectionAboutTwoAndAHalfSecondsLater) {
    FirstDetection();
    ASSERT_EQ(HomePage->DeviceTotal, 0);
    auto mouse = AddMouse();
    const std::string name = hid::MakeUsbDeviceName(0x3A5C, 0xE1B7, "5&1a2b");

    // Not counted: another device, and the mouse's numbers in mixed case.
    Notice(hid::DeviceChange::Arrival, hid::MakeUsbDeviceName(0x046D, 0xC52B, "x"));
    Notice(hid::DeviceChange::Arrival, "\\\\?\\USB#VID_3a5c&PID_E1B7#5&1a2b#{a5dcbf10-6530-11d2-901f-00c04fb951ed}");
    EXPECT_EQ(HomePage->DeviceChangeCount, 0);
    EXPECT_FALSE(HomePage->DeviceChangeTimer->Enabled);

    // Arrivals at 0, 300 and 600 ms; the debounce ticks every 500 ms.
    struct Event {
        int at;
        bool arrival;  // else a tick
    } events[] = {{0, true}, {300, true}, {500, false}, {600, true}, {1000, false}, {1500, false},
                  {2000, false}, {2500, false}, {3000, false}, {3500, false}};
    int redetectedAt = -1;
    for (const Event& e : events) {
        if (e.arrival) {
            Notice(hid::DeviceChange::Arrival, name);
            EXPECT_TRUE(HomePage->DeviceChangeTimer->Enabled);
        } else if (HomePage->DeviceChangeTimer->Enabled) {
            ASSERT_TRUE(testsupport::FireTimer(HomePage->DeviceChangeTimer));
            if (HomePage->DeviceTotal == 1 && redetectedAt < 0) redetectedAt = e.at;
        }
    }
    EXPECT_EQ(redetectedAt, 3000);  // 2.4 s after the last arrival
    EXPECT_FALSE(HomePage->DeviceChangeTimer->Enabled);
    EXPECT_EQ(HomePage->DeviceChangeCount, 0);
    EXPECT_FALSE(ButtonPage && ButtonPage->Visible);  // a re-detection opens nothing
    EXPECT_TRUE(HomePage->Visible);
}

TEST_F(WndProc, ASettledChangeWhileAPageShowsLeavesTheProgramInTheTray) {
    const testsupport::ScopedNotificationArea notificationArea(true);
    TrayWindow = vcl::NewForm<TTrayWindow>();
    auto mouse = AddMouse();
    FirstDetection();
    ButtonPage->Hide();
    MouseSettingsPage->Show();  // the mouse settings page on screen
    ASSERT_EQ(HomePage->CurrentPage, 8);

    backend.Remove(mouse);
    backend.Announce(mouse, hid::DeviceChange::Removal);
    ASSERT_EQ(HomePage->DeviceChangeCount, 1);
    for (int tick = 0; tick < 5; ++tick) testsupport::FireTimer(HomePage->DeviceChangeTimer);
    EXPECT_FALSE(HomePage->DeviceChangeTimer->Enabled);
    EXPECT_FALSE(MouseSettingsPage->Visible);
    EXPECT_FALSE(HomePage->Visible);
    EXPECT_EQ(HomePage->CurrentPage, 7);
    EXPECT_EQ(HomePage->DeviceTotal, 0);

    TrayWindow->OpenItem->Click();
    EXPECT_TRUE(HomePage->Visible);
}

// Every page's close leaves the screen for the notification area where the
// desktop has one; without one nothing could bring the program back, so the
// window is minimised with the page kept on it.
TEST_F(WndProc, ClosingAPageHidesTheProgramOnlyWhereANotificationAreaCanBringItBack) {
    TrayWindow = vcl::NewForm<TTrayWindow>();
    AddMouse();
    AddN4();
    AddW3();
    FirstDetection();  // three devices: nothing opens
    HomePage->CreateMousePages();
    HomePage->CreateKeyboardPages();
    HomePage->CreateHoltekPages();
    HomePage->Hide();
    struct Close {
        const char* page;
        vcl::TForm* form;
        std::function<void()> click;
    } closes[] = {
        {"home", HomePage, [] { HomePage->CloseClick(nullptr); }},
        {"mouse buttons", ButtonPage, [] { ButtonPage->CloseClick(nullptr); }},
        {"mouse settings", MouseSettingsPage, [] { MouseSettingsPage->CloseClick(nullptr); }},
        {"mouse macro editor", MouseMacroEditor, [] { MouseMacroEditor->CloseClick(nullptr); }},
        {"keyboard keys", FlashKeyPage, [] { FlashKeyPage->CloseClick(nullptr); }},
        {"keyboard settings", FlashSettingsPage, [] { FlashSettingsPage->CloseClick(nullptr); }},
        {"keyboard macro editor", KeyboardMacroEditor, [] { KeyboardMacroEditor->CloseClick(nullptr); }},
        {"holtek keyboard", HoltekKeyPage, [] { HoltekKeyPage->CloseClick(nullptr); }},
    };
    QWidget* host = vcl::Application->HostWindow();
    for (const bool area : {true, false}) {
        const testsupport::ScopedNotificationArea notificationArea(area);
        for (const Close& c : closes) {
            const std::string row = std::string(c.page) + (area ? " / notification area" : " / none");
            ASSERT_NE(c.form, nullptr) << row;
            c.form->Show();
            c.click();
            EXPECT_EQ(host->isVisible(), !area) << row;
            EXPECT_EQ(host->isMinimized(), !area) << row;
            EXPECT_EQ(c.form->Visible, !area) << row;
            // A second start brings it back either way.
            HomePage->Perform(shell::MsgRestoreFromTray);
            EXPECT_TRUE(host->isVisible()) << row;
            EXPECT_FALSE(host->isMinimized()) << row;
            c.form->Hide();
        }
    }
}

// Without a notification area a device change never hides the program: the
// home page takes the window's place with the devices found, and a
// minimised window stays minimised.
TEST_F(WndProc, WithoutANotificationAreaADeviceChangeShowsTheHomePage) {
    const testsupport::ScopedNotificationArea notificationArea(false);
    TrayWindow = vcl::NewForm<TTrayWindow>();
    auto mouse = AddMouse();
    FirstDetection();
    ButtonPage->Hide();
    MouseSettingsPage->Show();
    QWidget* host = vcl::Application->HostWindow();
    for (const bool minimised : {false, true}) {
        SCOPED_TRACE(minimised ? "minimised" : "on screen");
        if (minimised) MouseSettingsPage->MinimiseClick(nullptr);
        ASSERT_EQ(host->isMinimized(), minimised);
        if (minimised) {
            backend.Announce(AddMouse(), hid::DeviceChange::Arrival);
        } else {
            backend.Remove(mouse);
            backend.Announce(mouse, hid::DeviceChange::Removal);
        }
        for (int tick = 0; tick < 5; ++tick) testsupport::FireTimer(HomePage->DeviceChangeTimer);
        EXPECT_FALSE(HomePage->DeviceChangeTimer->Enabled);
        EXPECT_FALSE(MouseSettingsPage->Visible);
        EXPECT_TRUE(HomePage->Visible);
        EXPECT_EQ(HomePage->CurrentPage, 7);
        EXPECT_EQ(HomePage->DeviceTotal, minimised ? 1 : 0);
        EXPECT_TRUE(host->isVisible());
        EXPECT_EQ(host->isMinimized(), minimised);
        HomePage->Hide();
        MouseSettingsPage->Show();
    }
}

namespace {

// Answers every message box after running `during` while it is open.
class BoxWithEvents final : public vcl::DialogService {
public:
    explicit BoxWithEvents(std::function<void()> during) : during_(std::move(during)), previous_(Install(this)) {}
    ~BoxWithEvents() override { Install(previous_); }
    int ShowMessageBox(const vcl::MessageRequest&) override {
        during_();
        return vcl::IDOK;
    }
    bool ShowFileDialog(const vcl::FileRequest&, std::string&) override { return false; }

private:
    std::function<void()> during_;
    vcl::DialogService* previous_;
};

}  // namespace

// A device change that settles while a page's message box is open waits for
// its answer: the box and its page stay, and the devices are found again
// once the box is gone.
TEST_F(WndProc, ADeviceChangeWaitsForTheOpenMessageBox) {
    for (const bool area : {true, false}) {
        SCOPED_TRACE(area ? "notification area" : "none");
        const testsupport::ScopedNotificationArea notificationArea(area);
        auto mouse = AddMouse();
        FirstDetection();
        ButtonPage->Hide();
        MouseSettingsPage->Show();
        bool pageDuringBox = false;
        int totalDuringBox = -1;
        {
            BoxWithEvents box([&] {
                backend.Remove(mouse);
                backend.Announce(mouse, hid::DeviceChange::Removal);
                for (int tick = 0; tick < 8; ++tick) testsupport::FireTimer(HomePage->DeviceChangeTimer);
                pageDuringBox = MouseSettingsPage->Visible;
                totalDuringBox = HomePage->DeviceTotal;
            });
            vcl::MessageBox(MouseSettingsPage, "The device did not answer.", "Error", vcl::MB_OK);
        }
        EXPECT_TRUE(pageDuringBox);
        EXPECT_EQ(totalDuringBox, 1);
        EXPECT_TRUE(HomePage->DeviceChangeTimer->Enabled);
        for (int tick = 0; tick < 5; ++tick) testsupport::FireTimer(HomePage->DeviceChangeTimer);
        EXPECT_FALSE(HomePage->DeviceChangeTimer->Enabled);
        EXPECT_EQ(HomePage->DeviceTotal, 0);
        EXPECT_FALSE(MouseSettingsPage->Visible);
        EXPECT_EQ(HomePage->Visible, !area);
        HomePage->Hide();
        DeletePage(HomePage);
        DeletePage(ButtonPage);
        DeletePage(MouseSettingsPage);
        DeletePage(MouseMacroEditor);
        DeletePage(MouseIconPicker);
    }
}
