// Tiles, selection, the tile-page arrows, OK and the pages it opens, the
// detection retry, ShowCurrentPage and the web buttons.
#include <QDesktopServices>
#include <filesystem>
#include <QUrl>

#include "shell/app/WebAddress.h"
#include "support/HomeFixture.h"
#include "support/NotificationArea.h"

using testsupport::HomeFixture;

namespace {

class Tiles : public HomeFixture {
protected:
    // Several devices, none remembered: the first detection opens nothing.
    void Detect() {
        FirstDetection();
        ASSERT_TRUE(HomePage->Visible);
        ASSERT_EQ(HomePage->SelectedDevice, -1);
    }
};

// Captures the addresses the program hands to the browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    UrlCatcher() {
        QDesktopServices::setUrlHandler("http", this, "Open");
        QDesktopServices::setUrlHandler("https", this, "Open");
        QDesktopServices::setUrlHandler("file", this, "Open");
    }
    ~UrlCatcher() override {
        QDesktopServices::unsetUrlHandler("http");
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("file");
    }
    std::vector<std::string> opened;
public slots:
    void Open(const QUrl& url) { opened.push_back(url.toString().toStdString()); }
};

}  // namespace

TEST_F(Tiles, ATileOnPageOneSelectsEntrySevenAndTheArrowsRepaint) {
    for (int i = 0; i < 10; ++i) AddMouse(i == 7 ? 5 : 4, i == 7 ? 0 : 15);  // a DRAVOLK at entry 7
    Detect();
    EXPECT_EQ(HomePage->ExtraTilePages, 1);
    EXPECT_TRUE(HomePage->TilePageDownArrow->Visible);
    EXPECT_FALSE(HomePage->TilePageUpArrow->Visible);

    testsupport::Click(HomePage->TilePageDownArrow);  // down
    EXPECT_EQ(HomePage->TilePage, 1);
    EXPECT_TRUE(HomePage->TilePageUpArrow->Visible);
    EXPECT_FALSE(HomePage->TilePageDownArrow->Visible);
    EXPECT_EQ(TileFile(6), DevicePicture("VESPRIL.png"));  // entry 9
    EXPECT_EQ(TileFile(7), DevicePicture("Model-Base-001.png"));  // entry 10: none

    testsupport::Click(HomePage->Tile4);  // tile 4 of page 1
    EXPECT_EQ(HomePage->SelectedDevice, 7);
    EXPECT_EQ(HomePage->SelectedModelCaption->Caption(), "DRAVOLK");
    EXPECT_EQ(TileFile(4), DevicePicture("DRAVOLKs.png"));
    EXPECT_EQ(HomePage->ModelBanner->Picture->FileName(), DevicePicture("DRAVOLKb.png"));

    testsupport::Click(HomePage->TilePageUpArrow);  // up: the selection stays, its tile shows the plain picture
    EXPECT_EQ(HomePage->TilePage, 0);
    EXPECT_FALSE(HomePage->TilePageUpArrow->Visible);
    EXPECT_TRUE(HomePage->TilePageDownArrow->Visible);
    EXPECT_EQ(TileFile(7), DevicePicture("DRAVOLK.png"));
    EXPECT_EQ(HomePage->SelectedDevice, 7);
}

TEST_F(Tiles, SelectingAnotherDeviceRestoresTheFirstAndClearsTheLoadedFlags) {
    AddMouse(4, 15);
    AddMouse(5, 0);
    AddMouse(4, 15);
    Detect();
    HomePage->CreateMousePages();  // as a mouse's first opening made them
    ButtonPage->Loaded = 1;
    MouseSettingsPage->Loaded = 1;
    HomePage->Tile0Click(nullptr);
    EXPECT_EQ(TileFile(0), DevicePicture("VESPRILs.png"));
    EXPECT_EQ(ButtonPage->Loaded, 0);
    EXPECT_EQ(MouseSettingsPage->Loaded, 0);

    HomePage->Tile2Click(nullptr);  // the same model on another tile: ignored
    EXPECT_EQ(HomePage->SelectedDevice, 0);

    HomePage->Tile1Click(nullptr);
    EXPECT_EQ(HomePage->SelectedDevice, 1);
    EXPECT_EQ(TileFile(1), DevicePicture("DRAVOLKs.png"));
    EXPECT_EQ(TileFile(0), DevicePicture("VESPRIL.png"));

    HomePage->Tile3Click(nullptr);  // an empty tile
    EXPECT_EQ(HomePage->SelectedDevice, 1);
}

// A new detection drops the selection: the banner of the model chosen
// before goes with it, whether or not that device is still there.
TEST_F(Tiles, ANewDetectionTakesTheChosenModelsBannerAway) {
    AddMouse(4, 15);
    auto dravolk = AddMouse(5, 0);
    Detect();
    HomePage->Tile1Click(nullptr);
    ASSERT_EQ(HomePage->ModelBanner->Picture->FileName(), DevicePicture("DRAVOLKb.png"));
    backend.Remove(dravolk);
    HomePage->RedetectDevices();
    ASSERT_EQ(HomePage->DeviceTotal, 1);
    EXPECT_EQ(HomePage->SelectedDevice, -1);
    EXPECT_EQ(HomePage->SelectedModelCaption->Caption(), "MODEL");
    EXPECT_TRUE(HomePage->ModelBanner->Picture->FileName().empty());
}

TEST_F(Tiles, OkOpensThePageOfTheModel) {
    AddMouse(4, 7);   // P5520
    AddMouse(5, 0);   // DRAVOLK
    AddW3();
    Detect();
    ASSERT_EQ(Choice(), "none/99/0");

    // No selection: the [Message] texts.
    HomePage->OkClick(nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].Text, "Please select a device!");
    EXPECT_EQ(dialogs.messages[0].Caption, "Hint....");

    // A model without a page: refused, nothing remembered.
    HomePage->Tile0Click(nullptr);
    HomePage->OkClick(nullptr);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].Text, "Not ready yet!");
    EXPECT_EQ(dialogs.messages[1].Caption, "Warning");
    EXPECT_EQ(Choice(), "none/99/0");
    EXPECT_TRUE(HomePage->Visible);

    // The holtek keyboard: its page, left in another view at an earlier
    // visit, opens in the PROFILES view.
    HomePage->CreateHoltekPages();
    HomePage->Tile2Click(nullptr);
    HoltekKeyPage->SettingsTab->Font->Color = vcl::clRed;
    HoltekKeyPage->ProfileSettingsTile->Visible = true;
    HoltekKeyPage->ProfileTab1->Visible = false;
    HomePage->OkClick(nullptr);
    EXPECT_EQ(Choice(), "CORVANE W3/2/3");
    EXPECT_EQ(HomePage->CurrentPage, 15);
    EXPECT_EQ(HomePage->HoltekProfilesChanged, 1);
    EXPECT_TRUE(HoltekKeyPage->Visible);
    EXPECT_FALSE(HomePage->Visible);
    EXPECT_EQ(HoltekKeyPage->DeviceSlot, 0);
    EXPECT_EQ(HoltekKeyPage->ModelName, "CORVANE W3");
    EXPECT_EQ(HoltekKeyPage->ModelCaption->Caption(), "CORVANE W3");
    EXPECT_EQ(HoltekKeyPage->ProfilesTab->Font->Color(), vcl::RGB(0xEC, 0x6C, 0));
    EXPECT_EQ(HoltekKeyPage->SettingsTab->Font->Color(), vcl::clGray);
    EXPECT_TRUE(HoltekKeyPage->ProfileTab1->Visible);
    EXPECT_FALSE(HoltekKeyPage->ProfileSettingsTile->Visible);
    EXPECT_EQ(HoltekKeyPage->Breadcrumb->Caption(), "PROFILES\\...");
    EXPECT_TRUE(HoltekKeyPage->LoadTimer->Enabled);

    // Back home, the DRAVOLK: the mouse page.
    HoltekKeyPage->Hide();
    HomePage->Show();
    HomePage->Tile1Click(nullptr);
    HomePage->OkClick(nullptr);
    EXPECT_EQ(Choice(), "DRAVOLK/1/3");
    EXPECT_EQ(HomePage->CurrentPage, 2);
    EXPECT_EQ(ButtonPage->DeviceSlot, 1);
    EXPECT_EQ(MouseSettingsPage->DeviceSlot, 1);
    EXPECT_EQ(ButtonPage->ModelName, "DRAVOLK");
    EXPECT_TRUE(ButtonPage->LoadTimer->Enabled);
    EXPECT_EQ(dialogs.messages.size(), 2u);
}

// A settings file that cannot be written (here the name is taken by a
// folder, which stops root too) is said once a run, by its path and the
// system's reason, after the handler that wrote it; the choice still opens
// the device's page.
TEST_F(Tiles, ASettingsFileThatCannotBeWrittenIsToldOnceByPathAndReason) {
    TrayWindow = vcl::NewForm<TTrayWindow>();
    const std::string settings = testsupport::UserSettingsFile("DeviceSetting.ini");
    std::filesystem::create_directories(settings);
    AddMouse(4, 7);  // P5520
    AddMouse(5, 0);  // DRAVOLK
    Detect();
    const size_t before = dialogs.messages.size();
    HomePage->Tile1Click(nullptr);
    HomePage->OkClick(nullptr);
    ASSERT_NE(ButtonPage, nullptr);
    EXPECT_TRUE(ButtonPage->Visible);
    EXPECT_EQ(dialogs.messages.size(), before) << "told once the handler has returned";
    testsupport::ProcessPosted();
    ASSERT_EQ(dialogs.messages.size(), before + 1);
    EXPECT_EQ(dialogs.messages.back().Text, "The settings could not be saved to\n" + settings +
                                                "\n(Is a directory).\n"
                                                "Settings changed in this run may not be kept for the next start.");
    EXPECT_EQ(dialogs.messages.back().Caption, "Warning");

    // Another failed write in the same run says nothing more.
    ButtonPage->Hide();
    HomePage->Show();
    HomePage->OkClick(nullptr);
    EXPECT_TRUE(ButtonPage->Visible);
    testsupport::ProcessPosted();
    EXPECT_EQ(dialogs.messages.size(), before + 1);
}

TEST_F(Tiles, DoubleClickingATileOpensItsDevice) {
    AddMouse(4, 15);
    AddMouse(5, 0);
    Detect();
    testsupport::DoubleClick(HomePage->Tile3);  // an empty tile, nothing selected
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].Text, "Please select a device!");

    testsupport::Click(HomePage->Tile1);
    testsupport::DoubleClick(HomePage->Tile3);  // empty tile: opens the previous selection
    EXPECT_TRUE(ButtonPage->Visible);
    EXPECT_EQ(ButtonPage->ModelName, "DRAVOLK");

    ButtonPage->Hide();
    HomePage->Show();
    testsupport::DoubleClick(HomePage->Tile0);
    EXPECT_EQ(ButtonPage->ModelName, "VESPRIL");
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(Tiles, WhileARetryIsPendingClicksOnlyStartTheDetection) {
    AddMouse(4, 15);
    AddMouse(5, 0);
    Remember(2, "DRAVOLK", 1);
    FirstDetection();
    ASSERT_TRUE(ButtonPage->Visible);
    // The mouse page could not start its mouse and went home.
    ButtonPage->Hide();
    HomePage->Show();
    HomePage->RedetectRequested = 1;

    HomePage->Tile0Click(nullptr);
    HomePage->OkClick(nullptr);
    HomePage->CloseClick(nullptr);
    HomePage->MinimiseClick(nullptr);
    EXPECT_EQ(HomePage->SelectedDevice, 1);  // the selection of the automatic opening
    EXPECT_TRUE(HomePage->Visible);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(HomePage->RetryTimer->Enabled);

    ASSERT_TRUE(testsupport::FireTimer(HomePage->RetryTimer));
    EXPECT_FALSE(HomePage->RetryTimer->Enabled);
    EXPECT_TRUE(HomePage->DetectionTimer->Enabled);
    EXPECT_EQ(HomePage->DetectionTimer->Interval(), 1000u);

    ASSERT_TRUE(testsupport::FireTimer(HomePage->DetectionTimer));
    EXPECT_EQ(HomePage->RedetectRequested, 0);
    EXPECT_EQ(HomePage->AutoOpen, 1);
    EXPECT_TRUE(ButtonPage->Visible);
    EXPECT_EQ(ButtonPage->ModelName, "DRAVOLK");
    EXPECT_TRUE(ButtonPage->LoadTimer->Enabled);  // the page reads the mouse again
}

TEST_F(Tiles, CloseHidesTheProgramAndShowCurrentPageBringsThePageBack) {
    const testsupport::ScopedNotificationArea notificationArea(true);
    AddMouse(4, 15);
    AddMouse(5, 0);
    Detect();
    testsupport::Click(HomePage->CloseButton);
    EXPECT_FALSE(HomePage->Visible);
    HomePage->ShowCurrentPage();
    EXPECT_TRUE(HomePage->Visible);

    HomePage->Hide();
    HomePage->CreateMousePages();  // as a mouse's first opening made them
    HomePage->CurrentPage = 8;
    HomePage->ShowCurrentPage();
    EXPECT_TRUE(MouseSettingsPage->Visible);
    EXPECT_EQ(HomePage->CurrentPage, 8);

    MouseSettingsPage->Hide();
    HomePage->CurrentPage = 9;  // no keyboard page was ever created
    HomePage->ShowCurrentPage();
    EXPECT_FALSE(HomePage->Visible);
}

TEST(WebAddress, OnlyHttpAndHttpsAddressesOpen) {
    struct Case {
        const char* address;
        bool opens;
    } cases[] = {
        {"https://www.kavro.com/", true},
        {"http://forum.kavro.com/index.php?t=1", true},
        {"HTTPS://www.kavro.com/", true},
        {" https://www.kavro.com/ ", true},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"calc.exe", false},
        {"javascript:alert(1)", false},
        {"ftp://files.kavro.com/", false},
        {"https://", false},
        {"", false},
    };
    UrlCatcher catcher;
    for (const Case& c : cases) {
        EXPECT_EQ(shell::IsWebAddress(c.address), c.opens) << c.address;
        size_t before = catcher.opened.size();
        EXPECT_EQ(shell::OpenWebAddress(c.address), c.opens) << c.address;
        EXPECT_EQ(catcher.opened.size(), before + (c.opens ? 1 : 0)) << c.address;
    }
}

TEST_F(Tiles, TheLogoAndForumButtonsOpenTheLanguageFileAddresses) {
    dir.Write("Mappingdefault.ini",
              "[check]\n1=1\n[website]\n1=https://www.kavro.com/\n2=file:///home/user/forum.html\n");
    shell::OpenLanguage(1033);
    UrlCatcher catcher;
    Detect();
    testsupport::Click(HomePage->WebLogo);
    testsupport::Click(HomePage->ForumButton);  // not a web address: nothing opens
    EXPECT_EQ(catcher.opened, (std::vector<std::string>{"https://www.kavro.com/"}));
    shell::OpenLanguage(0);
}

#include "TilesTest.moc"
