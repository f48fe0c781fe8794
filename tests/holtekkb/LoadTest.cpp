// Reading the keyboard when the page opens: function-block upload, the
// order of the reads, and what stays unread when the keyboard does not
// answer.
#include "HoltekFixture.h"
#include "support/DeviceFailure.h"

using namespace testsupport;
namespace hk = keyboard::holtek;

namespace {
using LoadSequence = HoltekPage;
}  // namespace

TEST_F(LoadSequence, AnErasedFunctionAreaIsUploadedBlockByBlockThenEverythingIsRead) {
    dir.Write("Basicmem.ini", "[basic-1]\ntotal=2\n0=17\n1=34\n[basic-3]\ntotal=1\n0=5\n");
    Open();
    // Step 0 probes block 0 and starts the upload; each 20 ms tick writes one block.
    ASSERT_TRUE(FireTimer(HoltekKeyPage->LoadTimer));
    EXPECT_EQ(Commands(), (std::vector<std::string>{"03 92 07 F0 00 40 00"}));
    EXPECT_TRUE(HoltekKeyPage->FunctionUploadTimer->Enabled);
    EXPECT_TRUE(FireTimer(HoltekKeyPage->LoadTimer));  // busy: nothing
    EXPECT_EQ(CommandCount(), 1u);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(FireTimer(HoltekKeyPage->FunctionUploadTimer)) << i;
    EXPECT_EQ(Commands(1), (std::vector<std::string>{"03 91 07 F0 00 40 00", "03 91 07 F0 40 40 00",
                                                     "03 91 07 F0 80 40 00"}));
    ASSERT_TRUE(FireTimer(HoltekKeyPage->FunctionUploadTimer));  // the upload is over
    EXPECT_FALSE(HoltekKeyPage->FunctionUploadTimer->Enabled);
    EXPECT_EQ(HoltekKeyPage->LoadStep, 1);
    EXPECT_EQ(HexOf(w3->ReadMemory(0x07F000, 4)), "11 22 FF FF");
    EXPECT_EQ(w3->ReadMemory(0x07F040, 64), std::vector<uint8_t>(64, 0xFF));  // no [basic-2]
    EXPECT_EQ(HexOf(w3->ReadMemory(0x07F080, 2)), "05 FF");

    const size_t before = CommandCount();
    Load();
    ASSERT_TRUE(HoltekKeyPage->Loaded);
    std::vector<std::string> expected;
    for (int n = 0; n < 13; ++n)
        for (int half : {0, 64}) {
            char c[32];
            const int a = 128 * n + half;
            std::snprintf(c, sizeof c, "03 92 FF %02X %02X 40 00", a >> 8, a & 0xFF);
            expected.push_back(c);
        }
    expected.push_back("00 B1 00 00 00 00 00");
    expected.push_back("01 C3 00 00 27 00 00");
    expected.push_back("00 B1 00 00 00 00 00");
    for (int k = 0; k < 20; ++k) {
        char c[32];
        std::snprintf(c, sizeof c, "02 D1 %02X 00 00 00 00", k);
        expected.push_back(c);
    }
    EXPECT_EQ(Commands(before), expected);
    EXPECT_FALSE(HoltekKeyPage->LoadTimer->Enabled);
    EXPECT_EQ(HoltekKeyPage->LoadStep, 0);
    EXPECT_TRUE(dialogs.messages.empty());

    // Opening the page again reads nothing.
    HoltekKeyPage->Hide();
    HomePage->Show();
    HomePage->OkClick(nullptr);
    EXPECT_FALSE(HoltekKeyPage->LoadTimer->Enabled);
    EXPECT_EQ(CommandCount(), before + expected.size());
}

TEST_F(LoadSequence, AProgrammedFunctionAreaGoesStraightToTheDirectory) {
    w3->LoadMemory(0x07F000, {0x01, 0xFF});
    Open();
    ASSERT_TRUE(FireTimer(HoltekKeyPage->LoadTimer));
    EXPECT_FALSE(HoltekKeyPage->FunctionUploadTimer->Enabled);
    EXPECT_EQ(HoltekKeyPage->LoadStep, 1);
    Load();
    EXPECT_EQ(CountOf("03 91"), 0u);
}

TEST_F(LoadSequence, TheFunctionCountIsKeptWithinTheFunctionArea) {
    Language(200);
    Open();
    EXPECT_EQ(HoltekKeyPage->BasicFunctionCount, 64);
    Load();
    EXPECT_EQ(CountOf("03 91"), 64u);
    EXPECT_EQ(CountOf("03 91 07 FF C0"), 1u);  // the last block of the area
}

TEST_F(LoadSequence, TheTilesTakeTheSecondStatusRead) {
    w3->SetKeyRecord(0, Record({{4, "84 22 04 FF FF FF FF FF"}}));
    // The keyboard is on profile 3 at the first status read and on profile
    // 5 at the second.
    Open();
    for (int i = 0; i < 20 && HoltekKeyPage->LoadStep < 2; ++i) {
        if (HoltekKeyPage->FunctionUploadTimer->Enabled) FireTimer(HoltekKeyPage->FunctionUploadTimer);
        else FireTimer(HoltekKeyPage->LoadTimer);
    }
    w3->ReportProfileByte(2);
    ASSERT_TRUE(FireTimer(HoltekKeyPage->LoadTimer));  // step 2
    EXPECT_EQ(HoltekKeyPage->ActiveProfile, 2);
    w3->ReportProfileByte(4);
    Load();
    EXPECT_EQ(HoltekKeyPage->ActiveProfile, 4);
    EXPECT_EQ(HoltekKeyPage->Tile0Caption->Caption(), "Key 25");
}

// An item that does not come on its second try, or a keyboard pulled out
// in the middle of the load: the load stops there, the page stays
// unloaded, the user is told once, the home page shows and nothing is
// written; the next opening reads the keyboard whole.
TEST_F(LoadSequence, AnItemThatDoesNotComeOrAKeyboardPulledOutStopsTheLoadAndGoesHome) {
    struct Case {
        const char* what;
        std::vector<uint8_t> leading;  // the request that fails
        const char* last;              // the last command sent
        int readAgain;                 // times an item not taken is read again at once
    } cases[] = {
        {"the function probe", {0x00, 0x03, 0x92, 0x07, 0xF0}, "03 92 07 F0 00 40 00", 1},
        {"a directory page", {0x00, 0x03, 0x92, 0xFF, 0x02, 0x80}, "03 92 FF 02 80 40 00", 1},
        {"the status", {0x00, 0x00, 0xB1}, "00 B1 00 00 00 00 00", 0},
        {"the profile block", {0x00, 0x01, 0xC3}, "01 C3 00 00 27 00 00", 1},
        {"a key record", {0x00, 0x02, 0xD1, 0x04}, "02 D1 04 00 00 00 00", 1},
    };
    w3->LoadMemory(0x07F000, {0x01, 0xFF});  // the function area stands: nothing to upload
    for (const Case& c : cases)
        for (const bool unplug : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (unplug ? ", unplugged" : ", not taken"));
            TearDownPages();
            w3->SetPlugged(true);
            auto fault = unplug ? sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::UnplugAfter, c.leading)
                                : sim::RequestFault::Always(sim::Op::SetFeature, sim::FaultAction::Fail, c.leading);
            w3->AddRequestFault(fault);
            Open();
            Load();
            EXPECT_FALSE(HoltekKeyPage->Loaded);
            EXPECT_FALSE(HoltekKeyPage->LoadTimer->Enabled);
            EXPECT_FALSE(testsupport::AskedToEnd());
            EXPECT_EQ(MessageLines(dialogs),
                      std::vector<std::string>{NoAnswerLine("CORVANE W3", "Its keys and macros were not read.")});
            EXPECT_TRUE(OnlyHomeShows());
            EXPECT_EQ(PagesShown(), 1);
            EXPECT_EQ(WritesAfterTheFailure(w3->Log(), IsHoltekKeyboardWrite), 0);
            // An item that did not come may be read once more at once (it
            // may come then); nothing else follows.
            EXPECT_EQ(ExchangesAfterTheFailure(w3->Log()), unplug ? 0 : c.readAgain);
            const std::vector<std::string> sent = Commands();
            ASSERT_FALSE(sent.empty());
            if (!unplug) EXPECT_EQ(sent.back(), c.last);  // read once more at once, then nothing

            // Back again, the tile opens the page and reads it all.
            w3->ClearRequestFaults();
            w3->SetPlugged(true);
            dialogs.messages.clear();
            HomePage->OkClick(nullptr);
            ASSERT_TRUE(HoltekKeyPage->Visible);
            Load();
            EXPECT_TRUE(HoltekKeyPage->Loaded);
            EXPECT_TRUE(dialogs.messages.empty());
        }
}

// A record that did not come stays unread: its tile draws nothing and no
// writer sends it back until it is read.
TEST_F(LoadSequence, ARecordThatDidNotComeIsNeverWrittenBack) {
    w3->SetKeyRecord(4, Record({{2, "00 00 00 00 00 00 00 00"}}));  // macro 0 in profile 3
    OpenAndLoad();
    w3->AddRequestFault(sim::RequestFault::Always(sim::Op::SetFeature, sim::FaultAction::Unanswered,
                                                  {0x00, 0x02, 0xD1, 0x04}));
    EXPECT_EQ(HoltekKeyPage->Model().ReadKeyRecord(4), hk::Outcome::NoAnswer());
    EXPECT_TRUE(hk::IsUnread(HoltekKeyPage->KeyRecords[4]));

    // Its tile draws nothing, in any profile.
    for (int p : {0, 2}) {
        HoltekKeyPage->ActiveProfile = p;
        HoltekKeyPage->ClearTileIcons();
        HoltekKeyPage->ShowKeyTiles();
        EXPECT_TRUE(HoltekKeyPage->Tile4Icon->Picture->Empty()) << p;
        EXPECT_EQ(HoltekKeyPage->Tile4Caption->Caption(), "") << p;
        EXPECT_FALSE(HoltekKeyPage->Tile3Icon->Picture->Empty()) << p;  // key 3 beside it
    }
    // Clearing one of its slots reads it again and, while it does not come,
    // writes nothing.
    const auto held = w3->KeyRecord(4);
    EXPECT_FALSE(HoltekKeyPage->Model().ClearKeySlot(4, 2));
    EXPECT_EQ(CountOf("02 D0"), 0u);
    EXPECT_EQ(w3->KeyRecord(4), held);

    // Once it comes, the clear writes the record as read with that slot emptied.
    w3->ClearRequestFaults();
    EXPECT_TRUE(HoltekKeyPage->Model().ClearKeySlot(4, 2));
    EXPECT_EQ(HexOf(std::vector<uint8_t>(w3->KeyRecord(4).begin() + 16, w3->KeyRecord(4).begin() + 24)),
              "FF FF FF FF FF FF FF FF");
}

TEST_F(LoadSequence, AnItemThatComesOnTheSecondTryIsRead) {
    w3->SetKeyRecord(7, Record({{1, "84 22 05 FF FF FF FF FF"}}));
    w3->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Unanswered,
                                                {0x00, 0x02, 0xD1, 0x07}));
    w3->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Unanswered,
                                                {0x00, 0x01, 0xC3}));
    OpenAndLoad();
    EXPECT_FALSE(hk::IsUnread(HoltekKeyPage->KeyRecords[7]));
    EXPECT_EQ(HoltekKeyPage->KeyRecords[7][hk::KindByte + 1], hk::KindKey);
    EXPECT_TRUE(HoltekKeyPage->ProfilesRead);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(LoadSequence, UnreadDirectoryPagesAndProfilesAreKeptApart) {
    w3->LoadMemory(0xFF0080, {0x07, 'M', 'a', 'c', 'r', 'o', 0});  // slot 8, page 1
    OpenAndLoad();
    w3->AddRequestFault(sim::RequestFault::Always(sim::Op::SetFeature, sim::FaultAction::Unanswered,
                                                  {0x00, 0x03, 0x92, 0xFF, 0x00, 0xC0}));  // page 1, second half
    w3->AddRequestFault(sim::RequestFault::Always(sim::Op::SetFeature, sim::FaultAction::Unanswered,
                                                  {0x00, 0x01, 0xC3}));
    HoltekKeyPage->DirectoryPageRead[1] = false;
    EXPECT_FALSE(HoltekKeyPage->Model().EnsureDirectoryPageRead(1));
    EXPECT_EQ(HoltekKeyPage->Model().ReadProfiles(), hk::Outcome::NoAnswer());
    EXPECT_FALSE(HoltekKeyPage->DirectoryPageRead[1]);
    EXPECT_TRUE(HoltekKeyPage->DirectoryPageRead[0]);
    EXPECT_EQ(HoltekKeyPage->Macros[8].Name, "");
    EXPECT_EQ(HoltekKeyPage->Macros[8].Used, 255);
    EXPECT_EQ(HoltekKeyPage->Macros[0].Used, 255);  // erased entry: empty
    EXPECT_EQ(HoltekKeyPage->Macros[0].Icon, 255);
    // The profile block: every tab offered, drawn unlit.
    EXPECT_FALSE(HoltekKeyPage->ProfilesRead);
    HoltekKeyPage->DrawProfileTabPictures();
    for (int p = 0; p < 6; ++p)
        EXPECT_EQ(HoltekKeyPage->ProfileTab(p)->Picture->FileName(), ModelPicture(p == 0 ? "blackon.bmp" : "black.bmp"))
            << p;

    // Reading again brings the page in once the keyboard answers.
    w3->ClearRequestFaults();
    EXPECT_TRUE(HoltekKeyPage->Model().EnsureDirectoryPageRead(1));
    EXPECT_EQ(HoltekKeyPage->Macros[8].Name, "Macro");
    EXPECT_TRUE(HoltekKeyPage->Model().EnsureProfilesRead());
}

TEST_F(LoadSequence, WithoutTheKeyboardNothingIsSentAndThePageStaysUnloaded) {
    Open();
    ASSERT_TRUE(FireTimer(HoltekKeyPage->LoadTimer));  // step 0
    // A detection between two ticks finds no keyboard.
    delete HomePage->HoltekDevice;
    HomePage->HoltekDevice = nullptr;
    const size_t before = CommandCount();
    Load();
    EXPECT_FALSE(HoltekKeyPage->Loaded);
    EXPECT_FALSE(HoltekKeyPage->LoadTimer->Enabled);
    EXPECT_FALSE(HoltekKeyPage->LoadBusy);
    EXPECT_EQ(HoltekKeyPage->LoadStep, 0);
    // Every exchange of the page does nothing.
    HoltekKeyPage->ProfileTab2Click(nullptr);
    EXPECT_EQ(HoltekKeyPage->Model().ReadStatus(), hk::Outcome::NoDevice());
    EXPECT_FALSE(HoltekKeyPage->Model().ClearKeySlot(0, 2));
    EXPECT_EQ(CommandCount(), before);
}
