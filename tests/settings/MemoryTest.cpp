// The memory page of the mouse settings page: its opening on each family,
// Clean Memory, BACKUP and RESTORE with their files, and what happens when
// the mouse stops answering or a file is not a backup of this mouse.
#include <algorithm>
#include <filesystem>
#include <functional>

#include "SettingsFixture.h"
#include "mouse/buttons/ButtonPage.h"
#include "mouse/core/ButtonFunctionCodes.h"
#include "pages/DeviceFailure.h"
#include "platform/IniFile.h"
#include "support/DeviceFailure.h"

using testsupport::Hex;
using testsupport::HexOf;
using testsupport::SettingsFixture;

namespace {

// Must equal the Logo= line of Shipped, since the page takes the address from there while the
// tests compute theirs from this constant.
constexpr int LogoAddress = 32768;
constexpr int NameAddress = 0xFFB5;
// The language lines the memory page needs of the shipped file: where the
// memory-image macro list lies, the command models' bitmap and the logo.
const char* const Shipped =
    "[CORVANE Q3-Setting]\nMacroState=32512\n[TORQEN-Setting]\nMacroState=32512\n"
    "[DRAVOLK-MacroCount]\nMacroState=8100\nReadbyte=5\n"
    "[VESPRIL-MacroCount]\nMacroState=7700\nReadbyte=5\nLogo=32768\n";

// A byte depends only on its index and the seed, so a test can work out the expected value again
// instead of keeping a copy. The i / 251 term breaks the repeat after 256 bytes. With seed 1, byte
// 300 is 3900 + 1 + 1 = 3902, which is 62 in eight bits.
std::vector<uint8_t> Pattern(int size, int seed) {
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    for (int i = 0; i < size; ++i) bytes[size_t(i)] = uint8_t(i * 13 + i / 251 + seed);
    return bytes;
}

// The areas a model's backup holds: first the memory from 0, then the extras.
struct Area {
    int address, size;
};

// What the tests expect of one model. The order of areas is the order in which a backup reads
// them, and areas[0] is the memory whose size goes into the file as count.
struct MouseKind {
    const char* name;
    bool image;          // a memory-image model
    std::vector<Area> areas;
    const char* read;    // leading bytes of its memory read
    int reads;           // reads of a whole backup
};

// 5120 requests for 32768 bytes, which is five for each 32 bytes.
const MouseKind Corvane{"CORVANE Q3", true, {{0, 32768}}, "00 05 00", 1024 * 5};
const MouseKind Torqen{"TORQEN", true, {{0, 32768}}, "00 05 00", 1024 * 5};
// 1170 reads of 7 and one for the last 2 bytes, then 9 for the names (and
// 147 for the logo).
const MouseKind Dravolk{"DRAVOLK", false, {{0, 8192}, {NameAddress, 60}}, "00 02 00", 1171 + 9};
// The logo takes 147 reads because 146 * 7 = 1022 leaves 2 of its 1024 bytes over. The whole
// backup is 1327 reads.
const MouseKind Vespril{"VESPRIL", false, {{0, 8192}, {LogoAddress, 1024}, {NameAddress, 60}}, "00 02 00",
                    1171 + 147 + 9};

// Drives the page against a simulated mouse of either family on a virtual clock. OpenFor sets up
// the mouse and opens the page; Contents, FileContents, At and Load then work on that mouse, so
// they need OpenFor first. A test that goes through several models calls Reset before each
// OpenFor.
class MemoryPage : public SettingsFixture {
protected:
    MemoryPage() { clock.clearSleeps(); }

    // The mouse of the model, with its whole memory set to a pattern, and
    // the settings page opened for it.
    void OpenFor(const MouseKind& m, int seed = 1) {
        kind = &m;
        // At and Load choose the simulator by whether imageMouse is set, so a pointer left from an
        // earlier model would send them to the wrong mouse.
        imageMouse.reset();
        commandMouse.reset();
        if (m.image) {
            auto mouse = AddMemoryMouse(std::string(m.name) == "TORQEN" ? 6 : 3, std::string(m.name) == "TORQEN");
            // The pattern goes in before the page is opened, so the page already sees it when it
            // first reads the mouse.
            mouse->Load(0, Pattern(sim::MemoryImageMouse::MemorySize, seed));
            imageMouse = mouse;
            device = mouse;
        } else {
            auto mouse = std::string(m.name) == "VESPRIL" ? AddVespril() : AddDravolk();
            mouse->Load(0, Pattern(sim::CommandMouse::MemorySize, seed));
            commandMouse = mouse;
            device = mouse;
        }
        Language(Shipped);
        DetectAndOpen();
        // Opening the page may wait as well; clearing here leaves only the waits of the action
        // under test.
        clock.clearSleeps();
    }
    uint8_t At(int address) const {
        return imageMouse ? imageMouse->Memory()[size_t(address)] : commandMouse->Memory()[size_t(address)];
    }
    void Load(int address, const std::vector<uint8_t>& bytes) {
        if (imageMouse)
            imageMouse->Load(address, bytes);
        else
            commandMouse->Load(address, bytes);
    }
    // The mouse's bytes of every area of its backup.
    std::vector<uint8_t> Contents() const {
        // The areas follow one another with no gaps, in the same order as in FileContents, so the
        // two lists can be compared index by index. For DRAVOLK, index 8192 is the first byte of
        // the names.
        std::vector<uint8_t> bytes;
        for (const Area& a : kind->areas)
            for (int i = 0; i < a.size; ++i) bytes.push_back(At(a.address + i));
        return bytes;
    }
    // A file's bytes of the model's areas; a missing key reads 1000.
    std::vector<int> FileContents(const std::string& file) const {
        // The file is read through the ini reader and not through the backup reader, so a fault
        // shared by the backup's writer and reader would still show. The fallback of 1000 is no
        // byte value, so a missing key cannot match.
        platform::IniFile ini(file);
        std::vector<int> values;
        for (const Area& a : kind->areas)
            for (int i = 0; i < a.size; ++i)
                values.push_back(ini.ReadInteger("Mem", std::to_string(a.address + i), 1000));
        return values;
    }
    // BACKUP and RESTORE once their file was chosen, ended as their clicks end them.
    static void BackupTo(const std::string& file) {
        // The result goes through EndAction as it does after a click, so the messages and the
        // return to the home page can be tested without the file dialog.
        pages::EndAction(MouseSettingsPage, MouseSettingsPage->BackupMemoryToFile(file));
    }
    static void RestoreFrom(const std::string& file) {
        pages::EndAction(MouseSettingsPage, MouseSettingsPage->RestoreMemoryFromFile(file));
    }
    int Sleeps(int ms) const {
        // Counts waits of exactly this length, not the time slept in total.
        const std::vector<int> all = clock.sleeps();
        return int(std::count(all.begin(), all.end(), ms));
    }
    // The addresses of the requests with these leading bytes (bytes 3, 4 and
    // for the memory-image requests 5).
    std::vector<int> Addresses(const std::string& leading, bool threeBytes) {
        // Only feature reports sent to the mouse are looked at, in the order sent. The address is
        // little-endian: bytes 3 and 4 of 00 7F give 0 + 256 * 127 = 32512.
        std::vector<int> addresses;
        for (const auto& e : backend.Log().Entries(sim::Op::SetFeature)) {
            const std::string hex = HexOf(e.bytes);
            // Hex and back again brings the given text into the spelling HexOf uses, so that the
            // prefix comparison does not depend on spaces or case.
            const std::string head = HexOf(Hex(leading));
            if (hex.compare(0, head.size(), head) != 0) continue;
            addresses.push_back(e.bytes[3] + 256 * e.bytes[4] + (threeBytes ? 65536 * e.bytes[5] : 0));
        }
        return addresses;
    }
    // Writes a file holding count bytes of this text, "model" named when given.
    std::string BackupText(int count, const std::string& modelName = {}, const std::string& eol = "\n") {
        // Holds no extra area, even for a command model; without a model name it has the form of
        // the older files. Byte k holds k % 256, so byte 300 holds 44.
        std::string text = "[Mem]" + eol;
        if (!modelName.empty()) text += "model=" + modelName + eol;
        text += "count=" + std::to_string(count) + eol;
        for (int k = 0; k < count; ++k) text += std::to_string(k) + "=" + std::to_string(k % 256) + eol;
        return text;
    }

    // Declared before useClock, so it is built first and destroyed last, and the scoped clock does
    // not outlive the clock it refers to.
    platform::VirtualClock clock;
    platform::ScopedClock useClock{clock};
    // Set by OpenFor. It stays null in a test that adds its mouse directly, so such a test cannot
    // use Contents or FileContents.
    const MouseKind* kind = nullptr;
    // After OpenFor exactly one of imageMouse and commandMouse is set. device is that same mouse
    // through its base type, used for faults and for plugging it in, which work alike for both
    // families.
    std::shared_ptr<sim::MemoryImageMouse> imageMouse;
    std::shared_ptr<sim::CommandMouse> commandMouse;
    std::shared_ptr<sim::Emulator> device;
};

// ---- the page ----

TEST_F(MemoryPage, OpensOnTheTileOfItsFamilyAndBackHidesIt) {
    struct Case {
        const MouseKind* m;
        bool tile5;  // else tile 6
        const char* background;
        int pageType;
    } cases[] = {{&Corvane, true, "bigmem.png", 5},
                 {&Torqen, true, "bigmem.png", 5},
                 {&Dravolk, false, "pbk.png", 6},
                 {&Vespril, false, "pbk.png", 6}};
    // Memory-image models have the page on tile 5 and command models on tile 6. The page type and
    // background differ with the tile, while the controls and their texts are the same.
    for (const Case& c : cases) {
        Reset();
        OpenFor(*c.m);
        if (c.tile5)
            MouseSettingsPage->Tile5Click(nullptr);
        else
            MouseSettingsPage->Tile6Click(nullptr);
        EXPECT_EQ(MouseSettingsPage->PageType, c.pageType) << c.m->name;
        EXPECT_EQ(File(MouseSettingsPage->SubPageBackground), ModelPicture(c.background)) << c.m->name;
        EXPECT_TRUE(MouseSettingsPage->SubPageBackground->Visible && MouseSettingsPage->SubPage->Visible &&
                    MouseSettingsPage->CancelButton->Visible)
            << c.m->name;
        // Each action of this page runs from its own button, so there is nothing to save or to set
        // back to defaults.
        EXPECT_FALSE(MouseSettingsPage->SaveButton->Visible || MouseSettingsPage->DefaultButton->Visible) << c.m->name;
        const std::pair<vcl::TLabel*, const char*> texts[] = {
            {MouseSettingsPage->CleanMemoryButton, "Clean memory"},
            {MouseSettingsPage->CleanMemoryDescription, "Clean all macros in memory"},
            {MouseSettingsPage->BackupButton, "Backup memory"},
            {MouseSettingsPage->BackupDescription, "Backup the memory to file"},
            {MouseSettingsPage->RestoreButton, "Restore memory"},
            {MouseSettingsPage->RestoreDescription, "Backup the memory to file"}};
        for (auto [label, text] : texts) {
            EXPECT_EQ(std::string(label->Caption), text) << c.m->name;
            EXPECT_TRUE(label->Visible) << c.m->name << " " << text;
        }
        for (vcl::TImage* button : {MouseSettingsPage->CleanMemoryButtonFace, MouseSettingsPage->BackupButtonFace,
                                    MouseSettingsPage->RestoreButtonFace})
            EXPECT_TRUE(button->Visible) << c.m->name;

        for (vcl::TLabel* caption : {MouseSettingsPage->CleanMemoryButton, MouseSettingsPage->BackupButton,
                                     MouseSettingsPage->RestoreButton}) {
            // The caption is bold only while the mouse pointer is over it; leaving must take the
            // style back to none.
            testsupport::Enter(caption);
            EXPECT_EQ(caption->Font->Style, vcl::fsBold) << c.m->name;
            testsupport::Leave(caption);
            EXPECT_EQ(caption->Font->Style, 0u) << c.m->name;
        }

        MouseSettingsPage->BackClick(nullptr);
        EXPECT_EQ(MouseSettingsPage->PageType, 0) << c.m->name;
        MouseSettingsPage->DpiTileClick(nullptr);  // the DPI page shows none of the memory page's controls
        for (vcl::TControl* control : MouseSettingsPage->MemoryPageControls())
            EXPECT_FALSE(control->Visible) << c.m->name;
    }
}

// Tile 5 leads to the memory page on memory-image models only. On VESPRIL it opens the logo
// editor, and on DRAVOLK it switches a setting without opening a sub-page, so PageType stays 0.
TEST_F(MemoryPage, TileFiveOfCommandModelsKeepsItsOwnPage) {
    OpenFor(Vespril);
    MouseSettingsPage->Tile5Click(nullptr);
    EXPECT_TRUE(MouseSettingsPage->LogoGrid->Visible);  // the logo editor
    EXPECT_FALSE(MouseSettingsPage->CleanMemoryButton->Visible);
    MouseSettingsPage->BackClick(nullptr);

    Reset();
    OpenFor(Dravolk);
    MouseSettingsPage->Tile5Click(nullptr);  // the handedness toggle
    EXPECT_EQ(MouseSettingsPage->PageType, 0);
    EXPECT_FALSE(MouseSettingsPage->CleanMemoryButton->Visible);
}

// ---- BACKUP ----

TEST_F(MemoryPage, ABackupHoldsTheWholeMemoryOfEachFamily) {
    for (const MouseKind* m : {&Corvane, &Dravolk, &Vespril}) {
        Reset();
        OpenFor(*m);
        const std::string file = dir / (std::string(m->name) + ".meb");
        BackupTo(file);
        EXPECT_TRUE(dialogs.messages.empty()) << m->name;
        platform::IniFile ini(file);
        EXPECT_EQ(ini.ReadString("Mem", "model", ""), m->name);
        EXPECT_EQ(ini.ReadInteger("Mem", "count", 0), m->areas[0].size) << m->name;
        const std::vector<uint8_t> contents = Contents();
        const std::vector<int> values = FileContents(file);
        ASSERT_EQ(values.size(), contents.size()) << m->name;
        for (size_t i = 0; i < values.size(); ++i) ASSERT_EQ(values[i], contents[i]) << m->name << " byte " << i;
        // Two keys for model and count, then one for each byte: 2 + 8192 + 60 = 8254 for DRAVOLK.
        // An equal number shows that the file holds no key beyond those compared above.
        size_t keys = 2;
        for (const Area& a : m->areas) keys += size_t(a.size);
        EXPECT_EQ(ini.ReadSection("Mem").size(), keys) << m->name;
        // The number of reads and the number of all requests are the same, so nothing but reads
        // was sent.
        EXPECT_EQ(Sent(m->read).size(), size_t(m->reads)) << m->name;
        EXPECT_EQ(Sent().size(), size_t(m->reads)) << m->name << ": a backup only reads";
        EXPECT_EQ(ButtonPage->MemorySize, m->areas[0].size) << m->name;
        EXPECT_FALSE(MouseSettingsPage->TransferProgress->Visible) << m->name;
        EXPECT_EQ(MouseSettingsPage->MemoryBusy, 0) << m->name;
    }
}

// 1170 reads of 7 bytes cover 0 to 8189, and the read at 1170 * 7 = 8190 fetches the last two. The
// next request must start at the names and not carry on past the memory.
TEST_F(MemoryPage, ACommandModelIsReadInSevensUpToItsLastTwoBytes) {
    OpenFor(Dravolk);
    BackupTo(dir / "d.meb");
    const std::vector<int> reads = Addresses("00 02 00", false);
    ASSERT_EQ(reads.size(), 1180u);
    for (int i = 0; i < 1171; ++i) ASSERT_EQ(reads[size_t(i)], 7 * i) << i;
    EXPECT_EQ(reads[1171], NameAddress);
}

TEST_F(MemoryPage, BackupAsksThenWritesTheChosenFile) {
    OpenFor(Dravolk);
    // Answering no must end the click before a file is asked for.
    dialogs.Answer(vcl::IDNO);
    MouseSettingsPage->BackupClick(nullptr);
    EXPECT_TRUE(dialogs.fileRequests.empty());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].Text, "Backup the memory to file");
    EXPECT_EQ(dialogs.messages[0].Caption, "Warning!");

    // The answer and the file are queued before the click, because the click runs both dialogs
    // before it returns.
    dialogs.Answer(vcl::IDYES).ChooseFile(dir / "chosen.meb");
    MouseSettingsPage->BackupClick(nullptr);
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].FileName, "backup.meb");
    EXPECT_EQ(dialogs.fileRequests[0].DefaultExt, "*.meb");
    EXPECT_EQ(dialogs.fileRequests[0].Filter, "meb File(*.meb)|*.meb");
    EXPECT_TRUE(std::filesystem::exists(dir / "chosen.meb"));
}

// The old keys 8500 and 40000 lie outside the 8192 bytes and the names. Left in place they would
// be stray keys, and the reader would refuse the new backup.
TEST_F(MemoryPage, ABackupOverAnOlderOneKeepsOtherSectionsAndDropsTheOldBytes) {
    OpenFor(Dravolk);
    const std::string file = dir.Write("old.meb", "[Notes]\nowner=me\n[Mem]\ncount=9000\n8500=3\n40000=1\n");
    BackupTo(file);
    platform::IniFile ini(file);
    EXPECT_EQ(ini.ReadString("Notes", "owner", ""), "me");
    EXPECT_EQ(ini.ReadInteger("Mem", "count", 0), 8192);
    EXPECT_FALSE(ini.ValueExists("Mem", "8500"));
    EXPECT_FALSE(ini.ValueExists("Mem", "40000"));
}

TEST_F(MemoryPage, AMouseThatStopsAnsweringLeavesNoBackupAndTheOlderFileAsItWas) {
    struct Case {
        const MouseKind* m;
    } cases[] = {{&Corvane}, {&Vespril}};
    for (const Case& c : cases) {
        Reset();
        OpenFor(*c.m);
        // A small file of known text stands in the chosen place, so any write to it before the
        // mouse has been read completely would show in the comparison below.
        const std::string older = dir.Write("older.meb", "[Mem]\ncount=1\n0=5\n");
        sim::RequestFault fault =
            sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Unanswered, Hex(c.m->read), 100);
        fault.times = -1;
        device->AddRequestFault(fault);
        dialogs.messages.clear();
        BackupTo(older);
        // The file must be unchanged byte for byte, which means the mouse is read to the end
        // before the old file is touched.
        EXPECT_EQ(dir.Read("older.meb"), "[Mem]\ncount=1\n0=5\n") << c.m->name;
        BackupTo(dir / "new.meb");
        EXPECT_FALSE(std::filesystem::exists(dir / "new.meb")) << c.m->name;
        // One message for each of the two backups, although the second sends no read at all.
        ASSERT_EQ(dialogs.messages.size(), 2u) << c.m->name;
        EXPECT_EQ(dialogs.messages[0].Caption, "Warning");
        EXPECT_EQ(dialogs.messages[0].Text.rfind("The " + std::string(c.m->name) + " did not answer.", 0), 0u)
            << dialogs.messages[0].Text;
        EXPECT_NE(dialogs.messages[0].Text.find("address"), std::string::npos) << dialogs.messages[0].Text;
        // The first backup stops at its first unanswered read; the second finds
        // the mouse still busy and sends nothing.
        EXPECT_EQ(Sent(c.m->read).size(), 100u) << c.m->name;
        EXPECT_FALSE(testsupport::AskedToEnd()) << c.m->name;
        EXPECT_TRUE(testsupport::OnlyHomeShows()) << c.m->name;
        EXPECT_EQ(MouseSettingsPage->MemoryBusy, 0);
        EXPECT_FALSE(MouseSettingsPage->TransferProgress->Visible);
        // An abandoned backup must not leave a dot file beside the chosen one.
        for (const auto& entry : std::filesystem::directory_iterator(dir.Dir()))
            EXPECT_NE(entry.path().filename().string()[0], '.') << "left behind: " << entry.path();
    }
}

// The mouse is fine here and only the file fails, so the user gets one warning and the program
// keeps running.
TEST_F(MemoryPage, AFolderThatCannotBeWrittenGivesAMessageAndNoFile) {
    OpenFor(Dravolk);
    BackupTo(dir / "no such folder/backup.meb");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].Caption, "Warning");
    EXPECT_FALSE(std::filesystem::exists(dir / "no such folder"));
    EXPECT_FALSE(vcl::Application->Terminated());
}

// ---- RESTORE ----

TEST_F(MemoryPage, BackUpEraseChangeAndRestoreBringsTheMemoryBack) {
    for (const MouseKind* m : {&Corvane, &Dravolk, &Vespril}) {
        Reset();
        // Seed 3 for the contents to be saved and seed 99 below for the overwrite. The two differ
        // by 96 at each index of an area, so a byte that the restore misses cannot be right by
        // chance.
        OpenFor(*m, 3);
        const std::vector<uint8_t> before = Contents();
        const std::string file = dir / "round.meb";
        BackupTo(file);
        dialogs.Answer(vcl::IDYES);
        MouseSettingsPage->CleanMemoryClick(nullptr);  // Clean Memory
        // Clean Memory changes only some of the bytes. Overwriting each area makes the restore
        // bring back all of them, the logo and the names included.
        for (const Area& a : m->areas) Load(a.address, Pattern(a.size, 99));
        // Guards the test itself: had the memory not changed, the comparison after the restore
        // would prove nothing.
        ASSERT_NE(Contents(), before) << m->name;
        // Both flags are set by hand so that the zeros expected below can only come from the
        // restore. What the pages had read before is out of date once the memory is replaced.
        ButtonPage->Loaded = 1;
        MouseSettingsPage->LogoRead = 1;
        ClearLog();
        dialogs.messages.clear();

        dialogs.Answer(vcl::IDYES).ChooseFile(file);
        MouseSettingsPage->RestoreClick(nullptr);
        // The only message is the question before the restore; a success is not reported by
        // another one.
        ASSERT_EQ(dialogs.messages.size(), 1u) << m->name << ": " << dialogs.messages.back().Text;
        EXPECT_EQ(dialogs.messages[0].Text, "write the memory from file");
        EXPECT_EQ(Contents(), before) << m->name;
        EXPECT_EQ(ButtonPage->Loaded, 0) << m->name;
        EXPECT_EQ(MouseSettingsPage->LogoRead, 0) << m->name;
        EXPECT_EQ(MouseSettingsPage->MemoryBusy, 0) << m->name;
        if (m->image) {
            // 32768 bytes in blocks of 32 make 1024 writes, which must go upwards without a gap or
            // a repeat.
            const std::vector<int> blocks = Addresses("00 05 02", true);
            ASSERT_EQ(blocks.size(), 1024u) << m->name;
            for (int n = 0; n < 1024; ++n) ASSERT_EQ(blocks[size_t(n)], 32 * n) << m->name;
            // Searching for the shorter prefix first shows that there is a single commit of any
            // kind; the next line shows which one it is.
            EXPECT_EQ(Sent("00 08").size(), 1u) << m->name;
            EXPECT_EQ(Sent("00 08 00").size(), 1u) << m->name << ": the settings commit";
            EXPECT_EQ(imageMouse->Active(), imageMouse->Memory()) << m->name << ": the mouse runs on it";
            EXPECT_TRUE(MouseSettingsPage->LoadTimer->Enabled)
                << m->name << ": the settings page reads the mouse again";
        } else {
            // 8192 / 32 = 256 records of memory and, on VESPRIL, 1024 / 32 = 32 of logo. The first
            // 32 bytes of the names go out as one more full record; the remaining 28 start at
            // 65461 + 32 = 65493 under another leading byte and are checked separately.
            const std::vector<int> records = Addresses("00 02 0A", false);
            // The memory, the logo, then 32 + 28 bytes of names.
            const size_t logoRecords = m == &Vespril ? 32 : 0;
            ASSERT_EQ(records.size(), 256u + logoRecords + 1) << m->name;
            for (int n = 0; n < 256; ++n) ASSERT_EQ(records[size_t(n)], 32 * n) << m->name;
            for (size_t n = 0; n < logoRecords; ++n) EXPECT_EQ(records[256 + n], LogoAddress + 32 * int(n));
            EXPECT_EQ(records.back(), NameAddress) << m->name;
            EXPECT_EQ(Addresses("00 02 04", false), (std::vector<int>{NameAddress + 32})) << m->name;
            // Only the memory-image models read the settings again after a restore, so the timer
            // stays off here.
            EXPECT_FALSE(MouseSettingsPage->LoadTimer->Enabled) << m->name;
        }
    }
}

// The older form has CRLF line ends and no model line, so the count alone has to fit the mouse.
// Byte 32767 is the last one and holds 255.
TEST_F(MemoryPage, AFileInTheOlderFormatRestores) {
    OpenFor(Corvane);
    const std::string file = dir.Write("old.meb", BackupText(32768, "", "\r\n"));
    RestoreFrom(file);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(At(300), 300 % 256);
    EXPECT_EQ(At(32767), 32767 % 256);
}

TEST_F(MemoryPage, AFileThatIsNoBackupOfThisMouseIsRefusedBeforeAnyWrite) {
    struct Case {
        const char* what;
        const MouseKind* m;
        // A function and not a finished path, because several cases use the name b.meb. Written
        // while the table is built, they would overwrite one another; called in the loop, each
        // file is there for its own case.
        std::function<std::string()> file;
    } cases[] = {
        {"missing", &Dravolk, [this] { return dir / "none.meb"; }},
        {"8192 on a memory-image model", &Corvane,
         [this] { return dir.Write("b.meb", BackupText(8192)); }},
        {"32768 on a command model", &Vespril,
         [this] { return dir.Write("b.meb", BackupText(32768)); }},
        {"another model", &Torqen,
         [this] { return dir.Write("b.meb", BackupText(32768, "CORVANE Q3")); }},
        {"a missing byte", &Dravolk,
         [this] {
             std::string text = BackupText(8192);
             // Removes the 9 characters of "4095=255\n". The search includes the line break before
             // the key, and the + 1 keeps that break, so the lines around it stay whole. 4095 %
             // 256 is 255.
             text.erase(text.find("\n4095=255\n") + 1, 9);
             return dir.Write("b.meb", text);
         }},
        {"5 MiB", &Dravolk,
         [this] { return dir.Write("b.meb", BackupText(8192) + std::string(5 << 20, ';')); }},
    };
    for (const Case& c : cases) {
        Reset();
        OpenFor(*c.m);
        const std::vector<uint8_t> before = Contents();
        const std::string file = c.file();
        // Must still be 1 afterwards: a refused file has not touched the mouse, so what the page
        // read is still right. A restore that stops half way sets it to 0 instead.
        ButtonPage->Loaded = 1;
        dialogs.messages.clear();
        RestoreFrom(file);
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.what;
        EXPECT_EQ(dialogs.messages[0].Caption, "Warning") << c.what;
        EXPECT_NE(dialogs.messages[0].Text.find("Nothing was written to the mouse."), std::string::npos) << c.what;
        // Empty for reads as well as writes: the file is checked completely before the first
        // request goes out.
        EXPECT_TRUE(Sent().empty()) << c.what;
        EXPECT_EQ(Contents(), before) << c.what;
        EXPECT_EQ(ButtonPage->Loaded, 1) << c.what;
        EXPECT_FALSE(MouseSettingsPage->LoadTimer->Enabled) << c.what;
        EXPECT_EQ(MouseSettingsPage->MemoryBusy, 0) << c.what;
    }
}

TEST_F(MemoryPage, AMouseUnpluggedDuringRestoreStopsAtThatBlockWithNoCommit) {
    struct Case {
        const MouseKind* m;
        const char* block;  // leading bytes of a block's last request
    } cases[] = {{&Corvane, "00 05 02"}, {&Dravolk, "00 02 0A"}};
    for (const Case& c : cases) {
        Reset();
        OpenFor(*c.m);
        const std::string file = dir / "b.meb";
        BackupTo(file);
        ButtonPage->Loaded = 1;
        // The page has to count as loaded at this point, or the 0 expected after the failure would
        // say nothing.
        ASSERT_EQ(MouseSettingsPage->Loaded, 1);
        ClearLog();
        dialogs.messages.clear();
        // The fault is set after the backup, so the backup that supplies the file runs
        // undisturbed. The tenth block starts at 9 * 32 = 288, the address the message has to
        // name.
        device->AddRequestFault(
            sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::UnplugAfter, Hex(c.block), 10));
        RestoreFrom(file);
        EXPECT_EQ(Sent(c.block).size(), 10u) << c.m->name;
        // The commit follows the last block, so a restore that stops earlier must not send one.
        EXPECT_TRUE(Sent("00 08").empty()) << c.m->name << ": no commit";
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.m->name;
        // The tenth block (at 288) got no answer: it counts as not taken.
        EXPECT_NE(dialogs.messages[0].Text.find("address 288"), std::string::npos) << dialogs.messages[0].Text;
        // Part of the memory has been replaced by now, so neither page may go on using what it
        // read earlier.
        EXPECT_EQ(ButtonPage->Loaded, 0) << c.m->name;
        EXPECT_EQ(MouseSettingsPage->Loaded, 0) << c.m->name;
        EXPECT_EQ(MouseSettingsPage->MemoryBusy, 0) << c.m->name;
        EXPECT_FALSE(MouseSettingsPage->TransferProgress->Visible) << c.m->name;
        EXPECT_FALSE(MouseSettingsPage->LoadTimer->Enabled) << c.m->name;
        EXPECT_FALSE(vcl::Application->Terminated()) << c.m->name;
    }
}

// ---- Clean Memory ----

TEST_F(MemoryPage, CleanMemoryAnsweredNoChangesNothing) {
    for (const MouseKind* m : {&Corvane, &Vespril}) {
        Reset();
        OpenFor(*m);
        // A macro held only by the page, to show that answering no leaves the page's own data
        // alone as well as the mouse.
        ButtonPage->Macros[3] = mouse::Struct_Macro{4, "kept", 7};
        const std::vector<uint8_t> before = Contents();
        dialogs.messages.clear();
        dialogs.Answer(vcl::IDNO);
        MouseSettingsPage->CleanMemoryClick(nullptr);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].Text, "It will take few minute!");
        EXPECT_EQ(dialogs.messages[0].Caption, "Warning!");
        EXPECT_TRUE(Sent().empty()) << m->name;
        EXPECT_EQ(Contents(), before) << m->name;
        EXPECT_EQ(ButtonPage->Macros[3].Name, "kept") << m->name;
    }
}

TEST_F(MemoryPage, CleanMemoryOfAMemoryImageModelWritesEachProfilesDefaultButtons) {
    auto mouse = AddCorvane();
    // Filled with 0xFF so that the zeros expected at this place come from the erase and not from a
    // mouse that starts out empty.
    mouse->Load(32512, std::vector<uint8_t>(9, 0xFF));
    // Button 0 of profiles 1 and 2, button 5 of profile 5; the others keep
    // their own default.
    Language(std::string(Shipped) + "[CORVANE Q3-0]\n1=2\n2=20\n[CORVANE Q3-5]\n5=3\n");
    DetectAndOpen();
    clock.clearSleeps();
    // Each entry gets a run mode other than 0, so the loop near the end can tell cleared entries
    // from untouched ones.
    for (auto& macro : ButtonPage->Macros) macro = mouse::Struct_Macro{4, "m", 5};
    dialogs.Answer(vcl::IDYES);
    MouseSettingsPage->CleanMemoryClick(nullptr);

    // Two blocks for each of the five profiles, which lie 96 bytes apart: 48 and 80, then 144 and
    // 176, up to 432 and 464. The macro list at 32512 comes last, from MacroState in the language
    // lines.
    EXPECT_EQ(Addresses("00 05 02", true), (std::vector<int>{48, 80, 144, 176, 240, 272, 336, 368, 432, 464, 32512}));
    // The transport waits 10 ms for each block's reply and 3 after it; the
    // erase's own pause follows each profile's planes.
    const std::vector<int> sleeps = clock.sleeps();
    int pauses = 0;
    // A wait of 10 that is not followed by 3 is the erase's own pause. In 10, 3, 10, 3, 10, 10, 3
    // only the fifth wait counts. One at the end of the list counts too, which is why the size is
    // tested before the next entry is read.
    for (size_t i = 0; i < sleeps.size(); ++i)
        pauses += sleeps[i] == 10 && (i + 1 == sleeps.size() || sleeps[i + 1] != 3);
    EXPECT_EQ(pauses, 5);
    // All five profiles and the macro list share one commit, so the mouse does not take over a
    // half-finished erase profile by profile.
    EXPECT_EQ(mouse->Commits(sim::MemoryImageMouse::Commit::Buttons), 1);
    EXPECT_EQ(Sent("00 08").size(), 1u);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(mouse->Memory()[size_t(32512 + i)], 0) << i;
    for (int p = 0; p < 5; ++p)
        for (int b = 0; b < 16; ++b) {
            // The section number is the button counted from 0 and the key is the profile counted
            // from 1. So "[CORVANE Q3-0] 2=20" is button 0 at p == 1, and "[CORVANE Q3-5] 5=3" is
            // button 5 at p == 4.
            int code = 0;
            if (b == 0 && p == 0) code = 2;
            if (b == 0 && p == 1) code = 20;
            if (b == 5 && p == 4) code = 3;
            const mouse::ButtonRecord record = *mouse::ButtonRecordOfCode(code);
            EXPECT_EQ(mouse->ButtonRecord(p, b), record) << p << "/" << b;
            // The page's own copies must follow the mouse, or a later save could write the old
            // buttons back. The block image holds the first byte of a record at 32 + button, so
            // button 5 is at index 37.
            EXPECT_EQ(ButtonPage->Profiles[size_t(p)].ButtonRecord[size_t(b)], record) << p << "/" << b;
            EXPECT_EQ(ButtonPage->ProfileBlockImage[size_t(p)][size_t(32 + b)], record[0]) << p << "/" << b;
        }
    for (int k = 0; k < 70; ++k) EXPECT_EQ(ButtonPage->Macros[size_t(k)].RunMode, 0) << k;
    EXPECT_EQ(ButtonPage->Macros[70].RunMode, 4);  // past MacroTotal
    EXPECT_EQ(ButtonPage->MacroStateAddress, 32512);
    EXPECT_FALSE(MouseSettingsPage->TransferProgress->Visible);
    EXPECT_EQ(MouseSettingsPage->MemoryBusy, 0);
}

TEST_F(MemoryPage, CleanMemoryOfACommandModelFreesEverySlotAndMarksTheMouse) {
    auto mouse = AddDravolk();
    mouse->Load(0, Pattern(sim::CommandMouse::MemorySize, 5));
    // Each button is mapped to something first, so that the empty mappings expected below are the
    // work of the erase.
    for (int p = 0; p < 5; ++p)
        for (int b = 0; b < 12; ++b) mouse->SetButtonMapping(p, b, {0x80, 0x1234});
    Language(Shipped);
    DetectAndOpen();
    clock.clearSleeps();
    dialogs.Answer(vcl::IDYES);
    MouseSettingsPage->CleanMemoryClick(nullptr);

    std::vector<int> zeroed;
    // A slot is 31 bytes, and freeing it writes only its first and its last byte: slot 0 at 6546
    // and 6576, slot 34 at 7600 and 7630. That makes 70 writes before the marker.
    for (int k = 0; k < 35; ++k) {
        zeroed.push_back(6546 + 31 * k);
        zeroed.push_back(6576 + 31 * k);
    }
    zeroed.push_back(0x7F00);  // the marker byte, written last
    // The whole list is compared, so the order counts too. The bitmap at 8100 and the button
    // mappings are not in it because they are cleared by other requests.
    EXPECT_EQ(Addresses("00 02 01", false), zeroed);
    for (int k = 0; k < 35; ++k) {
        EXPECT_EQ(mouse->Memory()[size_t(6546 + 31 * k)], 0) << k;
        EXPECT_EQ(mouse->Memory()[size_t(6576 + 31 * k)], 0) << k;
        // The second byte of the slot still holds the pattern: the macro data is left in place and
        // only the ends of the slot are cleared.
        EXPECT_EQ(mouse->Memory()[size_t(6547 + 31 * k)], Pattern(65536, 5)[size_t(6547 + 31 * k)]) << k;
    }
    // One pause of 30 ms for each of the 35 slots, not for each of the 70 writes.
    EXPECT_EQ(Sleeps(30), 35);
    for (int p = 0; p < 5; ++p)
        for (int b = 0; b < 12; ++b) {
            // An unmapped button reads flag 0 and address 0xFFFF in the mouse, which the page
            // keeps as -1.
            EXPECT_EQ(mouse->ButtonMapping(p, b).flag, 0) << p << "/" << b;
            EXPECT_EQ(mouse->ButtonMapping(p, b).address, 0xFFFF) << p << "/" << b;
            EXPECT_EQ(ButtonPage->Profiles[size_t(p)].MapAddress[size_t(b)], -1);
        }
    // The bitmap starts at MacroState and is Readbyte = 5 bytes long, enough for one bit for each
    // of 35 slots. Byte 8105, just past it, must keep its pattern.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(mouse->Memory()[size_t(8100 + i)], 0) << i;
    EXPECT_EQ(mouse->Memory()[8105], Pattern(65536, 5)[8105]);
    EXPECT_EQ(mouse->MemoryMarker(), 0x7F00);
    EXPECT_EQ(mouse->Memory()[0x7F00], 0x12);
    EXPECT_EQ(ButtonPage->MacroInfoAddress[34], 6546 + 31 * 34);
    EXPECT_EQ(ButtonPage->MacroDataSize, 187);
    EXPECT_FALSE(vcl::Application->Terminated());
    EXPECT_EQ(MouseSettingsPage->MemoryBusy, 0);
}

// Every long action of the memory page on both families, with the mouse
// failing an exchange half way or pulled out there: the action stops (no
// write after the failure), one message names the mouse, the home page
// shows, and the page reads the mouse again once it is back.
TEST_F(MemoryPage, ALongActionTheMouseFailsOrLeavesHalfWayStopsThereAndGoesHome) {
    // Also the index into the actions table below, so the two must stay in the same order.
    enum Action { Backup, Restore, Clean };
    struct Case {
        const MouseKind* m;
        Action action;
        const char* request;  // leading bytes of the requests counted to the failing one
        // Chosen to fall inside the action: request 2000 of 5120, 400 of 1024 and 5 of 11 for
        // CORVANE Q3; 600 of 1327, 100 of 289 and 30 of 71 for VESPRIL. A change in the number of
        // requests must keep these below the totals, or the fault would not strike.
        int nth;
    } cases[] = {
        {&Corvane, Backup, "00 05 00", 2000}, {&Corvane, Restore, "00 05 02", 400}, {&Corvane, Clean, "00 05 02", 5},
        {&Vespril, Backup, "00 02 00", 600},  {&Vespril, Restore, "00 02 0A", 100}, {&Vespril, Clean, "00 02 01", 30},
    };
    const char* const actions[] = {"backup", "restore", "clean"};
    for (const Case& c : cases)
        for (const sim::FaultAction how : {sim::FaultAction::Fail, sim::FaultAction::UnplugAfter}) {
            const std::string what = std::string(c.m->name) + " " + actions[c.action] +
                                     (how == sim::FaultAction::Fail ? ", failed" : ", unplugged");
            SCOPED_TRACE(what);
            Reset();
            OpenFor(*c.m);
            const std::string file = dir / "b.meb";
            // A restore needs a good file, so it is made while the mouse still works. The log and
            // the messages are cleared afterwards so that only the failing action is looked at.
            if (c.action == Restore) BackupTo(file);
            ClearLog();
            dialogs.messages.clear();
            device->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, how, Hex(c.request), c.nth));
            switch (c.action) {
                case Backup: BackupTo(dir / "new.meb"); break;
                case Restore: RestoreFrom(file); break;
                case Clean:
                    dialogs.Answer(vcl::IDYES);
                    MouseSettingsPage->CleanMemoryClick(nullptr);
                    break;
            }
            EXPECT_FALSE(testsupport::AskedToEnd());
            std::vector<std::string> told;
            // Clean Memory also shows its question, so only messages that begin like a failure
            // report are counted. Their number must be one, even though several steps were still
            // to come.
            for (const vcl::MessageRequest& m : dialogs.messages)
                if (m.Text.rfind("The ", 0) == 0) told.push_back(m.Text);
            ASSERT_EQ(told.size(), 1u);
            // A refused exchange and a mouse that has gone are worded differently, so the user can
            // tell whether to look at the connection.
            const char* const said = how == sim::FaultAction::Fail ? " did not take what was sent." : " did not answer.";
            EXPECT_EQ(told[0].rfind("The " + std::string(c.m->name) + said, 0), 0u) << told[0];
            // Each family has its own form of write request, so the log has to be searched with
            // the test that fits the model.
            const auto isWrite = c.m->image ? testsupport::IsMemoryImageMouseWrite : testsupport::IsCommandMouseWrite;
            EXPECT_EQ(testsupport::WritesAfterTheFailure(backend.Log(), isWrite), 0);
            EXPECT_TRUE(testsupport::OnlyHomeShows());
            EXPECT_EQ(MouseSettingsPage->MemoryBusy, 0);
            EXPECT_FALSE(MouseSettingsPage->TransferProgress->Visible);
            // Only the backup case would create this file, and a backup cut short must not leave a
            // partial one.
            EXPECT_FALSE(std::filesystem::exists(dir / "new.meb"));

            // Back again, the page reads what the mouse holds.
            device->ClearRequestFaults();
            // The same simulated mouse comes back with whatever the stopped action left in it.
            // After a restore or an erase that is a mixture of old and new bytes.
            device->SetPlugged(true);
            dialogs.messages.clear();
            Open();
            EXPECT_EQ(MouseSettingsPage->Loaded, 1);
            EXPECT_TRUE(dialogs.messages.empty());
            BackupTo(dir / "after.meb");
            const std::vector<uint8_t> held = Contents();
            // Compares with what the mouse holds now and not with the contents before the failure,
            // which a half-done write has changed.
            EXPECT_EQ(FileContents(dir / "after.meb"), std::vector<int>(held.begin(), held.end()));
        }
}

TEST_F(MemoryPage, AMemoryImageEraseStopsAtTheFirstBlockNotTaken) {
    OpenFor(Corvane);
    ButtonPage->Loaded = 1;
    // The blocks go out at 48, 80 and 144, so the third one is the address the message names.
    device->AddRequestFault(
        sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::UnplugAfter, Hex("00 05 02"), 3));
    dialogs.Answer(vcl::IDYES);
    MouseSettingsPage->CleanMemoryClick(nullptr);
    EXPECT_EQ(Sent("00 05 02").size(), 3u);
    EXPECT_TRUE(Sent("00 08").empty());
    // The first message is the question before the erase and the second reports the failure.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_NE(dialogs.messages[1].Text.find("address 144"), std::string::npos) << dialogs.messages[1].Text;
    EXPECT_EQ(ButtonPage->Loaded, 0);
    EXPECT_EQ(MouseSettingsPage->Loaded, 0);
    EXPECT_EQ(MouseSettingsPage->MemoryBusy, 0);
}

// With an empty language file there is no MacroState, so the address of the macro list is unknown.
// The erase has to find this out before its first block, or the buttons would be reset while the
// macro list stays; the message names the key.
TEST_F(MemoryPage, AMemoryImageModelWithoutAMacroListPlaceIsNotErased) {
    AddCorvane();
    Language("");
    DetectAndOpen();
    dialogs.Answer(vcl::IDYES);
    MouseSettingsPage->CleanMemoryClick(nullptr);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].Caption, "Warning");
    EXPECT_NE(dialogs.messages[1].Text.find("MacroState"), std::string::npos);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(MemoryPage, NoActionStartsWhileAnotherRuns) {
    OpenFor(Dravolk);
    const std::string file = dir / "b.meb";
    BackupTo(file);
    ClearLog();
    // Set by hand to stand for an action in progress, because the clicks in these tests run to
    // their end before they return.
    MouseSettingsPage->MemoryBusy = 1;
    // Answers for all three questions and files for both dialogs are ready, so a click that
    // ignored MemoryBusy would run through and show up as a request or a file dialog.
    dialogs.Answer(vcl::IDYES).Answer(vcl::IDYES).Answer(vcl::IDYES).ChooseFile(file).ChooseFile(file);
    MouseSettingsPage->CleanMemoryClick(nullptr);
    MouseSettingsPage->BackupClick(nullptr);
    MouseSettingsPage->RestoreClick(nullptr);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(dialogs.fileRequests.empty());
}

}  // namespace
