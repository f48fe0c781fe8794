// The VESPRIL's logo editor: reading the logo, the two display modes,
// drawing and its tools, import, WRITE TO MEMORY, PREVIEW and export.
#include <QKeyEvent>
#include <algorithm>
#include <filesystem>

#include "SettingsFixture.h"
#include "mouse/core/OledLogoImage.h"
#include "platform/picture/Picture.h"
#include "support/DeviceFailure.h"

using testsupport::Hex;
using testsupport::HexOf;
using testsupport::SettingsFixture;
using namespace mouse::logo;

namespace {

// The same number as the 32768 in LogoKey below. The tests load the simulated memory at Address
// while the page reads at the address from the language file, so the two must be changed together.
constexpr int Address = 0x8000;
const char* const LogoKey = "[VESPRIL-MacroCount]\nLogo=32768\n";

// The simulated mouse takes and returns its memory as vectors, so a packed logo has to be copied
// into one before it is loaded or compared.
std::vector<uint8_t> Bytes(const Packed& packed) { return {packed.begin(), packed.end()}; }

// Seed 11 gives 11, 48, 85 and so on, modulo 256. As 37 is odd, no value repeats within 256 bytes,
// so a block read from a neighbouring address or put in the wrong place shows up. Two different
// seeds below 256 differ in every byte.
Packed Pattern(int seed) {
    Packed bytes;
    for (int i = 0; i < PackedSize; ++i) bytes[size_t(i)] = uint8_t(i * 37 + seed);
    return bytes;
}

// Where cell (col, row) lies on the grid.
QPoint CellPoint(int col, int row) { return QPoint(4 * col + 1, 4 * row + 1); }

// Runs the logo editor against a simulated VESPRIL and a virtual clock that records the pauses
// between requests. The editor does its work in timers, which the tests fire by hand:
// LogoLoadTimer reads the bytes, LogoUnpackTimer turns freshly read bytes into pixels, and
// LogoRedrawTimer draws a logo that needs no reading. A step that is expected but not fired leaves
// the editor half open.
class LogoEditor : public SettingsFixture {
protected:
    LogoEditor() { clock.clearSleeps(); }

    // A VESPRIL showing the logo mode given, with `logo` in its memory at
    // the language file's address; the editor opened and its logo loaded.
    std::shared_ptr<sim::CommandMouse> OpenEditor(int mode, const Packed& logo = Pattern(11)) {
        // Memory, mode and language file have to be ready before detection and before the click on
        // Tile5, which asks the mouse for its mode at once.
        auto mouse = AddVespril();
        mouse->Load(Address, Bytes(logo));
        mouse->SetLogoMode(mode);
        Language(LogoKey);
        DetectAndOpen();
        MouseSettingsPage->Tile5Click(nullptr);
        EXPECT_TRUE(testsupport::FireTimer(MouseSettingsPage->LogoLoadTimer));
        EXPECT_TRUE(testsupport::FireTimer(MouseSettingsPage->LogoUnpackTimer));
        // In the default mode the grid shows another picture than the logo just read, so one more
        // redraw follows.
        if (mode == 0) EXPECT_TRUE(testsupport::FireTimer(MouseSettingsPage->LogoRedrawTimer));
        // From here on Sent() holds only what the test itself causes.
        ClearLog();
        return mouse;
    }

    // Grid, LogoPixels and the working picture all show `pixels`.
    ::testing::AssertionResult Shows(const Pixels& pixels) {
        // Compares the three copies of the logo pixel by pixel and names the first that differs.
        // In the working picture exactly white means lit, and any other colour counts as dark.
        const QImage& work = MouseSettingsPage->WorkingLogo->Picture->Bitmap()->Image();
        for (int x = 0; x < Width; ++x)
            for (int y = 0; y < Height; ++y) {
                const uint8_t p = pixels[size_t(PixelIndex(x, y))];
                if (MouseSettingsPage->LogoPixels[size_t(PixelIndex(x, y))] != p ||
                    MouseSettingsPage->LogoGridCell(x, y) != p || (work.pixel(x, y) == 0xFFFFFFFFu) != (p != 0))
                    return ::testing::AssertionFailure() << "pixel " << x << "," << y << " should be " << int(p);
            }
        return ::testing::AssertionSuccess();
    }
    // `pixels` is taken by value and starts all dark, so the caller's picture stays as it is and
    // cells can be added on top of an earlier result.
    static Pixels Lit(std::initializer_list<std::pair<int, int>> cells, Pixels pixels = {}) {
        for (auto [x, y] : cells) pixels[size_t(PixelIndex(x, y))] = 1;
        return pixels;
    }
    // A stroke with the left button from one cell to another, in one move.
    void Stroke(int col1, int row1, int col2, int row2) {
        // The mouse jumps straight from the first cell to the last, so the cells between them are
        // filled in by the editor. With the same cell twice the stroke is a single dot.
        testsupport::Press(MouseSettingsPage->LogoGrid, CellPoint(col1, row1));
        testsupport::MoveMouse(MouseSettingsPage->LogoGrid, CellPoint(col2, row2), Qt::LeftButton);
        testsupport::Release(MouseSettingsPage->LogoGrid, CellPoint(col2, row2));
    }
    int Sleeps(int ms) const {
        const std::vector<int> all = clock.sleeps();
        return int(std::count(all.begin(), all.end(), ms));
    }
    // A picture file in the test folder: `colour` everywhere, or its left
    // half `colour` and its right half white.
    std::string PictureFile(const std::string& name, uint32_t colour, bool halves = false) {
        // Four by two pixels have the same 2:1 shape as the 128 by 64 logo, so one small picture
        // can fill the whole grid and its middle falls between columns 63 and 64.
        picture::Image image(4, 2, colour);
        if (halves)
            for (int y = 0; y < 2; ++y) image.At(2, y) = image.At(3, y) = 0xFFFFFFFFu;
        const std::string path = dir / name;
        EXPECT_TRUE(picture::Save(path, image));
        return path;
    }

    // The clock must be declared before useClock, which refers to it. Members are destroyed in
    // reverse order, so the scoped clock is gone before the clock it uses.
    platform::VirtualClock clock;
    platform::ScopedClock useClock{clock};
};

}  // namespace

// ---- opening ----

TEST_F(LogoEditor, TheFirstOpeningReadsTheLogoInStepsOfSeven) {
    auto mouse = AddVespril();
    mouse->Load(Address, Bytes(Pattern(11)));
    // The logo has 1024 bytes and each request brings 7, so 147 requests fetch 1029. These are the
    // 5 bytes past the end, and they must not show up in LogoPacked.
    mouse->Load(Address + PackedSize, {0xAA, 0xAA, 0xAA, 0xAA, 0xAA});  // read but not kept
    mouse->SetLogoMode(1);
    Language(LogoKey);
    DetectAndOpen();
    MouseSettingsPage->Tile5Click(nullptr);
    EXPECT_EQ(MouseSettingsPage->PageType, 5);
    // Going back stays blocked until the logo has been both read and unpacked, which takes two
    // timers.
    EXPECT_FALSE(MouseSettingsPage->BackButton->Enabled);
    EXPECT_TRUE(MouseSettingsPage->LogoGrid->Visible);
    EXPECT_TRUE(MouseSettingsPage->WriteToMemoryButton->Visible);  // the customized mode's tools
    EXPECT_EQ(File(MouseSettingsPage->CustomLogoRadio), DevicePicture("hook.png"));
    EXPECT_TRUE(SentInOrder({"00 01 0E 03"}));  // the mode, nothing else yet
    ClearLog();
    clock.clearSleeps();

    ASSERT_TRUE(testsupport::FireTimer(MouseSettingsPage->LogoLoadTimer));
    const std::vector<std::string> reads = Sent("00 02 00");
    ASSERT_EQ(reads.size(), size_t(ReadRequests));
    // The address follows the command with its low byte first. Request 1 asks for 0x8007 and sends
    // 07 80; the last one, 146, asks for 0x8000 + 1022 = 0x83FE and sends FE 83.
    for (int r = 0; r < ReadRequests; ++r)
        EXPECT_EQ(reads[size_t(r)].rfind(HexOf({0x00, 0x02, 0x00, uint8_t((Address + 7 * r) & 0xFF),
                                                uint8_t((Address + 7 * r) >> 8)}),
                                          0),
                  0u)
            << r;
    // One pause belongs to each request, the last included.
    EXPECT_EQ(Sleeps(ReadPauseMs), ReadRequests);
    EXPECT_EQ(MouseSettingsPage->LogoPacked, Pattern(11));
    EXPECT_FALSE(MouseSettingsPage->BackButton->Enabled);

    ASSERT_TRUE(testsupport::FireTimer(MouseSettingsPage->LogoUnpackTimer));
    EXPECT_TRUE(Shows(Unpack(Pattern(11))));
    EXPECT_FALSE(MouseSettingsPage->UndoButton->Enabled);
    EXPECT_TRUE(MouseSettingsPage->BackButton->Enabled);
    EXPECT_EQ(MouseSettingsPage->LogoRead, 1);
    EXPECT_FALSE(vcl::Application->Terminated());
}

TEST_F(LogoEditor, ASecondOpeningReadsNothingAndDropsUnsavedDrawing) {
    OpenEditor(1, Packed{});
    Stroke(3, 3, 3, 3);
    EXPECT_EQ(MouseSettingsPage->LogoModified, 1);
    MouseSettingsPage->BackClick(nullptr);
    EXPECT_FALSE(MouseSettingsPage->LogoGrid->Visible);
    for (vcl::TControl* c : MouseSettingsPage->LogoEditorControls()) EXPECT_FALSE(c->Visible);

    // For a mouse already read, the load timer leads to a redraw and not to the unpacking. The
    // redraw starts from the logo last read or written, here the empty one, which is how the dot
    // at 3, 3 disappears.
    MouseSettingsPage->Tile5Click(nullptr);
    ASSERT_TRUE(testsupport::FireTimer(MouseSettingsPage->LogoLoadTimer));
    EXPECT_FALSE(testsupport::FireTimer(MouseSettingsPage->LogoUnpackTimer));
    ASSERT_TRUE(testsupport::FireTimer(MouseSettingsPage->LogoRedrawTimer));
    EXPECT_TRUE(Sent("00 02").empty());
    EXPECT_TRUE(Shows(Pixels{}));
    EXPECT_TRUE(MouseSettingsPage->BackButton->Enabled);
}

TEST_F(LogoEditor, TheDefaultModeShowsTheDefaultLogoAndOnlyCustomizedActs) {
    // The default logo is a picture file in the Device folder. Ten lit columns on the left make it
    // easy to tell from Pattern(11), and the columns 9 and 10 checked below are the two sides of
    // its edge.
    picture::Image welcome(Width, Height, 0xFF000000u);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < 10; ++x) welcome.At(x, y) = 0xFFFFFFFFu;
    std::filesystem::create_directories(dir / "Device");
    ASSERT_TRUE(picture::Save(dir / "Device/MIRAX-WELCOME.bmp", welcome));
    auto mouse = OpenEditor(0);
    EXPECT_EQ(File(MouseSettingsPage->DefaultLogoRadio), DevicePicture("hook.png"));
    EXPECT_FALSE(MouseSettingsPage->WriteToMemoryButton->Visible);
    EXPECT_FALSE(MouseSettingsPage->InverseButton->Visible);
    EXPECT_TRUE(MouseSettingsPage->BackButton->Enabled);
    for (int x : {0, 9, 10, 127}) EXPECT_EQ(MouseSettingsPage->LogoGridCell(x, 20), x < 10 ? 1 : 0) << x;
    EXPECT_EQ(MouseSettingsPage->LogoPixels, Unpack(Pattern(11)));  // read, not shown

    const Pixels before = MouseSettingsPage->LogoPixels;
    // In the default mode neither the pen nor a click on the mode already set may change or send
    // anything, although LogoPixels holds the mouse's logo all the while.
    Stroke(40, 40, 50, 40);
    MouseSettingsPage->DefaultLogoClick(nullptr);  // DEFAULT LOGO in the default mode
    EXPECT_EQ(MouseSettingsPage->LogoPixels, before);
    EXPECT_EQ(MouseSettingsPage->LogoModified, 0);
    EXPECT_EQ(MouseSettingsPage->LogoGridCell(45, 40), 0);
    EXPECT_TRUE(Sent().empty());

    // Changing the mode tells the mouse and brings the tools back. The grid then shows the logo
    // read at the opening, without a second read.
    MouseSettingsPage->CustomLogoClick(nullptr);
    EXPECT_TRUE(SentInOrder({"00 01 0E 02"}));
    EXPECT_EQ(mouse->LogoMode(), 1);
    EXPECT_TRUE(MouseSettingsPage->WriteToMemoryButton->Visible);
    ASSERT_TRUE(testsupport::FireTimer(MouseSettingsPage->LogoRedrawTimer));
    EXPECT_TRUE(Shows(Unpack(Pattern(11))));
    ClearLog();
    MouseSettingsPage->CustomLogoClick(nullptr);  // CUSTOMIZED LOGO in the customized mode
    EXPECT_TRUE(Sent().empty());
    // Goes through the radio picture's own handler this time, which has to do the same as a click
    // on the text beside it.
    MouseSettingsPage->DefaultLogoRadio->OnClick(nullptr);
    EXPECT_TRUE(SentInOrder({"00 01 0E 01"}));
    EXPECT_EQ(MouseSettingsPage->LogoMode, 0);
}

// A read that fails or a mouse pulled out half way through the logo: the
// read stops there, the user is told, the home page shows, and the next
// opening reads the logo again.
TEST_F(LogoEditor, ALogoReadTheMouseDoesNotAnswerStopsThereAndGoesHome) {
    for (const sim::FaultAction how : {sim::FaultAction::Fail, sim::FaultAction::UnplugAfter}) {
        SCOPED_TRACE(how == sim::FaultAction::Fail ? "failed" : "unplugged");
        Reset();
        // Messages of the first pass would otherwise be counted in the second.
        dialogs.messages.clear();
        auto mouse = AddVespril();
        mouse->Load(Address, Bytes(Pattern(5)));
        mouse->SetLogoMode(1);
        Language(LogoKey);
        DetectAndOpen();
        // The fault hits the 20th request that begins with these bytes. That request is logged as
        // well, so exactly 20 are expected and a 21st would mean that the read went on.
        mouse->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, how, {0x00, 0x02, 0x00}, 20));
        MouseSettingsPage->Tile5Click(nullptr);
        ASSERT_TRUE(testsupport::FireTimer(MouseSettingsPage->LogoLoadTimer));
        EXPECT_FALSE(testsupport::AskedToEnd());
        EXPECT_EQ(Sent("00 02 00").size(), 20u);
        // The unpack timer must stay off: it would show a logo made up of 20 answers at most and
        // old bytes after them.
        EXPECT_FALSE(MouseSettingsPage->LogoUnpackTimer->Enabled);
        EXPECT_EQ(testsupport::MessageLines(dialogs),
                  std::vector<std::string>{testsupport::StopLine(how == sim::FaultAction::Fail, "VESPRIL",
                                                                 "Its logo was not read.")});
        EXPECT_TRUE(testsupport::OnlyHomeShows());

        // The mouse has to work and be plugged in again before Open(). The unpack timer firing
        // below is the sign that the logo is read anew, as the broken read must not count as done.
        mouse->ClearRequestFaults();
        mouse->SetPlugged(true);
        Open();
        MouseSettingsPage->Tile5Click(nullptr);
        ASSERT_TRUE(testsupport::FireTimer(MouseSettingsPage->LogoLoadTimer));
        ASSERT_TRUE(testsupport::FireTimer(MouseSettingsPage->LogoUnpackTimer));
        EXPECT_TRUE(Shows(Unpack(Pattern(5))));
    }
}

// The address comes from the language file alone. Without it the editor still opens and can be
// drawn in, but each action that needs the mouse's memory ends in a warning.
TEST_F(LogoEditor, WithoutALogoAddressNothingIsReadOrWritten) {
    auto mouse = AddVespril();
    mouse->SetLogoMode(1);
    DetectAndOpen();  // no language file: no "Logo" key
    MouseSettingsPage->Tile5Click(nullptr);
    ASSERT_TRUE(testsupport::FireTimer(MouseSettingsPage->LogoLoadTimer));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].Caption, "Warning");
    EXPECT_TRUE(MouseSettingsPage->BackButton->Enabled);
    EXPECT_FALSE(MouseSettingsPage->LogoUnpackTimer->Enabled);

    Stroke(1, 1, 2, 1);
    EXPECT_TRUE(Shows(Lit({{1, 1}, {2, 1}})));
    MouseSettingsPage->WriteToMemoryClick(nullptr);
    MouseSettingsPage->PreviewClick(nullptr);
    // One warning from the load, one from WRITE TO MEMORY and one from PREVIEW. The drawing still
    // counts as unsaved, and no preview is sent for a logo that was not written.
    EXPECT_EQ(dialogs.messages.size(), 3u);
    EXPECT_EQ(MouseSettingsPage->LogoModified, 1);
    EXPECT_TRUE(Sent("00 02").empty());
    EXPECT_TRUE(Sent("00 01 0E 00").empty());
}

TEST_F(LogoEditor, EachOfTwoMiceShowsItsOwnLogo) {
    auto first = AddVespril();
    auto second = AddVespril();
    first->Load(Address, Bytes(Pattern(11)));
    second->Load(Address, Bytes(Pattern(99)));
    first->SetLogoMode(1);
    second->SetLogoMode(1);
    Language(LogoKey);
    DetectAndOpen(0);
    for (int slot : {0, 1}) {
        if (slot == 1) {
            // Opening the page for slot 1 has to forget that a logo was read. If it did not, the
            // unpack timer would not fire and the second mouse would show the first one's
            // Pattern(11).
            MouseSettingsPage->BackClick(nullptr);
            MouseSettingsPage->Loaded = 0;  // as the home page does when another mouse is chosen
            Open(1);
        }
        MouseSettingsPage->Tile5Click(nullptr);
        ASSERT_TRUE(testsupport::FireTimer(MouseSettingsPage->LogoLoadTimer)) << slot;
        ASSERT_TRUE(testsupport::FireTimer(MouseSettingsPage->LogoUnpackTimer)) << slot;
        EXPECT_TRUE(Shows(Unpack(Pattern(slot == 0 ? 11 : 99)))) << slot;
    }
}

// ---- drawing and tools ----

TEST_F(LogoEditor, ADragPaintsEveryCellItCrosses) {
    OpenEditor(1, Packed{});
    // Four columns across and two rows down: the row grows by half a cell per column and halves
    // round up. Columns 10 to 14 therefore get the rows 10, 11, 11, 12 and 12.
    testsupport::Press(MouseSettingsPage->LogoGrid, CellPoint(10, 10));
    testsupport::MoveMouse(MouseSettingsPage->LogoGrid, CellPoint(14, 12), Qt::LeftButton);
    EXPECT_EQ(MouseSettingsPage->CellPosition->Caption(), "X:14 Y:12");
    testsupport::MoveMouse(MouseSettingsPage->LogoGrid, CellPoint(14, 20));  // no button: hovering
    testsupport::Release(MouseSettingsPage->LogoGrid, CellPoint(14, 12));
    EXPECT_TRUE(Shows(Lit({{10, 10}, {11, 11}, {12, 11}, {13, 12}, {14, 12}})));
    EXPECT_EQ(MouseSettingsPage->LogoModified, 1);
    EXPECT_TRUE(MouseSettingsPage->UndoButton->Enabled);
    EXPECT_EQ(File(MouseSettingsPage->UndoButton), ModelPicture("udw.png"));

    // The arrow keys move the cell, and paint it.
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    // sendEvent() delivers at once and leaves the event with the caller, so a local object will do
    // and the cell can be checked on the next line.
    QApplication::sendEvent(MouseSettingsPage->LogoGrid->Widget(), &right);
    EXPECT_EQ(MouseSettingsPage->LogoGridCell(15, 12), 1);
    EXPECT_EQ(MouseSettingsPage->CellPosition->Caption(), "X:15 Y:12");

    // The two pens work as a pair: choosing ERASE marks its picture and greys the other. The
    // stroke on 12, 11 then clears that cell and no other.
    MouseSettingsPage->ErasePenClick(nullptr);  // ERASE
    EXPECT_EQ(File(MouseSettingsPage->ErasePen), ModelPicture("blackp.PNG"));
    EXPECT_EQ(File(MouseSettingsPage->DrawPen), ModelPicture("gray.png"));
    Stroke(12, 11, 12, 11);
    EXPECT_TRUE(Shows(Lit({{10, 10}, {11, 11}, {13, 12}, {14, 12}, {15, 12}})));
}

TEST_F(LogoEditor, UndoTakesBackTheLastStrokeOnce) {
    OpenEditor(1, Packed{});
    Stroke(0, 0, 3, 0);
    Stroke(0, 5, 0, 8);
    const Pixels afterFirst = Lit({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    // There is one step of undo. It removes the second stroke, keeps the first, and then disables
    // its own button; the repeated click must not even start the redraw timer.
    MouseSettingsPage->UndoClick(nullptr);
    ASSERT_TRUE(testsupport::FireTimer(MouseSettingsPage->LogoRedrawTimer));
    EXPECT_TRUE(Shows(afterFirst));
    EXPECT_FALSE(MouseSettingsPage->UndoButton->Enabled);
    MouseSettingsPage->UndoClick(nullptr);  // a second UNDO does nothing
    EXPECT_FALSE(MouseSettingsPage->LogoRedrawTimer->Enabled);
    EXPECT_TRUE(Shows(afterFirst));

    // INVERSE is no stroke: UNDO goes back to before the stroke.
    Stroke(60, 30, 61, 30);
    MouseSettingsPage->InverseClick(nullptr);
    Pixels inverse = Lit({{60, 30}, {61, 30}}, afterFirst);
    for (uint8_t& p : inverse) p = p ? 0 : 1;
    EXPECT_TRUE(Shows(inverse));
    // The inversion came after the stroke, so going back to the state before the stroke removes
    // both at once.
    MouseSettingsPage->UndoClick(nullptr);
    ASSERT_TRUE(testsupport::FireTimer(MouseSettingsPage->LogoRedrawTimer));
    EXPECT_TRUE(Shows(afterFirst));

    // CLEAN ALL can be taken back.
    MouseSettingsPage->CleanAllClick(nullptr);
    EXPECT_TRUE(Shows(Pixels{}));
    EXPECT_TRUE(MouseSettingsPage->UndoButton->Enabled);
    MouseSettingsPage->UndoClick(nullptr);
    ASSERT_TRUE(testsupport::FireTimer(MouseSettingsPage->LogoRedrawTimer));
    EXPECT_TRUE(Shows(afterFirst));
    // Drawing, undo and the tools work on the page's copy alone. The mouse hears of a change only
    // when it is written or previewed.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(LogoEditor, ToolButtonsLookPressedWhileTheButtonIsDown) {
    OpenEditor(1);
    // The picture follows the press and the release themselves, so both are sent separately and
    // checked in between.
    struct Case {
        vcl::TImage* button;
        const char* down;
        const char* up;
    } cases[] = {{MouseSettingsPage->InverseButton, "inb.png", "inw.png"},
                 {MouseSettingsPage->CleanAllButton, "erb.png", "erw.png"}};
    for (const Case& c : cases) {
        testsupport::Press(c.button, QPoint(5, 5));
        EXPECT_EQ(File(c.button), ModelPicture(c.down));
        testsupport::Release(c.button, QPoint(5, 5));
        EXPECT_EQ(File(c.button), ModelPicture(c.up));
    }
}

// ---- import ----

TEST_F(LogoEditor, ImportLightsTheDarkPartsOfAPicture) {
    // A pixel is lit when its grey level lies below the density. At 50, grey 40 is lit and grey 60
    // is not; at 255, grey 250 is lit while white, at 255, stays dark. Blue is lit and red is not,
    // so the level is no plain average, which would be 85 for both. The odd spellings check that
    // the case of the extension does not matter.
    struct Case {
        const char* file;
        uint32_t colour;
        int density;  // 0: as the import leaves it
        bool halves;  // the picture's right half is white
        bool lit;
    } cases[] = {
        {"white.bmp", 0xFFFFFFFF, 0, false, false},   {"black.bmp", 0xFF000000, 0, false, true},
        {"grey40.bmp", 0xFF282828, 0, false, true},   {"grey60.bmp", 0xFF3C3C3C, 0, false, false},
        {"white.bmp", 0xFFFFFFFF, 255, false, false}, {"grey250.bmp", 0xFFFAFAFA, 255, false, true},
        {"blue.bmp", 0xFF0000FF, 0, false, true},     {"red.bmp", 0xFFFF0000, 0, false, false},
        {"x.JPG", 0xFF000000, 0, false, true},        {"x.Bmp", 0xFF000000, 0, true, true},
        {"x.jpeg", 0xFF000000, 0, true, true},
    };
    for (const Case& c : cases) {
        Reset();
        OpenEditor(1, Packed{});
        dialogs.ChooseFile(PictureFile(c.file, c.colour, c.halves));
        MouseSettingsPage->ImportFromFileClick(nullptr);
        // Each import starts at density 50, whatever the slider was left at before.
        EXPECT_EQ(MouseSettingsPage->LogoDensity, 50) << c.file;
        // Moving the slider after the import has to work out the pixels again from the imported
        // picture, not from those already on the grid.
        if (c.density) MouseSettingsPage->LogoDensitySlider->SetValue(c.density);
        Pixels expected{};
        // With halves only the columns 0 to 63 are expected to be lit; the white half stays dark.
        for (int x = 0; x < (c.halves ? Width / 2 : Width); ++x)
            for (int y = 0; y < Height; ++y) expected[size_t(PixelIndex(x, y))] = c.lit ? 1 : 0;
        EXPECT_TRUE(Shows(expected)) << c.file << " at " << c.density;
        EXPECT_TRUE(MouseSettingsPage->DoneButton->Visible) << c.file;  // the import sub-mode
        EXPECT_FALSE(MouseSettingsPage->WriteToMemoryButton->Visible) << c.file;
        EXPECT_TRUE(dialogs.messages.empty()) << c.file;
    }
    EXPECT_EQ(dialogs.fileRequests.back().Filter, "Bitmaps (*.bmp)|*.bmp");
    // Leaving the import sub-mode keeps the pixels on the grid, marks them as unsaved and brings
    // the normal tools back.
    MouseSettingsPage->DoneClick(nullptr);  // DONE
    EXPECT_EQ(MouseSettingsPage->LogoModified, 1);
    EXPECT_TRUE(MouseSettingsPage->WriteToMemoryButton->Visible);
    EXPECT_FALSE(MouseSettingsPage->LogoDensitySlider->Visible);
}

TEST_F(LogoEditor, APictureThatCannotBeReadChangesNothing) {
    // Each case leaves the logo as it was and stays out of the import sub-mode. The three files
    // that cannot be used are reported with one message each, while cancelling is the user's own
    // choice and stays silent.
    struct Case {
        const char* what;
        std::string file;  // "": the dialog is cancelled
        bool says;
    } cases[] = {
        {"a PNG picture", "x.png", true},
        {"a damaged bitmap", "damaged.bmp", true},
        {"a missing file", "missing.jpg", true},
        {"a cancelled dialog", "", false},
    };
    for (const Case& c : cases) {
        Reset();
        OpenEditor(1);
        PictureFile("x.png", 0xFF000000);
        dir.Write("damaged.bmp", "BM not a bitmap");
        if (c.file.empty())
            dialogs.CancelFile();
        else
            dialogs.ChooseFile(dir / c.file);
        // Clears what the setup may have left, so that the count below belongs to the import.
        dialogs.messages.clear();
        MouseSettingsPage->ImportFromFileClick(nullptr);
        EXPECT_TRUE(Shows(Unpack(Pattern(11)))) << c.what;
        EXPECT_FALSE(MouseSettingsPage->DoneButton->Visible) << c.what;
        EXPECT_EQ(dialogs.messages.size(), c.says ? 1u : 0u) << c.what;
        EXPECT_TRUE(MouseSettingsPage->UndoButton->Enabled) << c.what;  // UNDO holds the same picture
    }
}

// ---- write and preview ----

TEST_F(LogoEditor, WriteToMemoryWritesThirtyTwoRecords) {
    auto mouse = OpenEditor(1, Packed{});
    // A stroke from corner to corner touches every column, so the written bytes are not all zero
    // like those the mouse already held.
    Stroke(0, 0, 127, 63);
    clock.clearSleeps();
    MouseSettingsPage->WriteToMemoryClick(nullptr);
    const std::vector<std::string> commits = Sent("00 02 0A");
    ASSERT_EQ(commits.size(), size_t(Records));
    // A record holds 32 bytes, and 32 records make up the 1024 of the logo. The address goes low
    // byte first: record 31 lies at 0x8000 + 992 = 0x83E0 and is sent as E0 83.
    for (int b = 0; b < Records; ++b)
        EXPECT_EQ(commits[size_t(b)].rfind(HexOf({0x00, 0x02, 0x0A, uint8_t((Address + 32 * b) & 0xFF),
                                                  uint8_t((Address + 32 * b) >> 8)}),
                                           0),
                  0u)
            << b;
    EXPECT_EQ(Sleeps(WritePauseMs), Records);
    // Checks the memory itself and not just the requests, so a record with the right address but
    // wrong contents is caught too.
    const std::vector<uint8_t> memory(mouse->Memory().begin() + Address,
                                      mouse->Memory().begin() + Address + PackedSize);
    EXPECT_EQ(memory, Bytes(Pack(MouseSettingsPage->LogoPixels)));
    EXPECT_EQ(MouseSettingsPage->LogoModified, 0);
    EXPECT_FALSE(MouseSettingsPage->UndoButton->Enabled);
    EXPECT_FALSE(MouseSettingsPage->TransferProgress->Visible);

    // The written logo is what a later opening shows.
    const Pixels drawn = MouseSettingsPage->LogoPixels;
    // This dot is never written. The next opening must drop it and still show `drawn`, and as only
    // the redraw timer fires, the page's kept copy has to be renewed by the write.
    Stroke(50, 50, 50, 50);
    MouseSettingsPage->BackClick(nullptr);
    MouseSettingsPage->Tile5Click(nullptr);
    ASSERT_TRUE(testsupport::FireTimer(MouseSettingsPage->LogoLoadTimer));
    ASSERT_TRUE(testsupport::FireTimer(MouseSettingsPage->LogoRedrawTimer));
    EXPECT_TRUE(Shows(drawn));
}

TEST_F(LogoEditor, PreviewWritesFirstOnlyAfterAChange) {
    auto mouse = OpenEditor(1, Pattern(11));
    // With nothing changed the mouse already holds the logo, so PREVIEW sends its one command
    // without the 32 records.
    MouseSettingsPage->PreviewClick(nullptr);
    EXPECT_TRUE(SentInOrder({"00 01 0E 00"}));
    EXPECT_EQ(mouse->ShownLogo(), Bytes(Pattern(11)));
    ClearLog();

    // After a stroke the records have to go out before the preview, as the mouse shows what is in
    // its own memory.
    Stroke(7, 7, 9, 7);
    MouseSettingsPage->PreviewClick(nullptr);
    EXPECT_EQ(Sent("00 02 0A").size(), size_t(Records));
    EXPECT_EQ(Sent("00 01 0E 00").size(), 1u);
    EXPECT_EQ(mouse->Shown(), sim::CommandMouse::Display::Preview);
    EXPECT_EQ(mouse->ShownLogo(), Bytes(Pack(MouseSettingsPage->LogoPixels)));
    EXPECT_EQ(MouseSettingsPage->LogoModified, 0);
}

// A mouse that stops taking the logo, or is pulled out, half way through
// WRITE TO MEMORY: nothing follows (no preview), the user is told, the home
// page shows, and the next opening shows the logo as the mouse holds it:
// the records it took, then the old ones.
TEST_F(LogoEditor, AMouseThatStopsTakingTheLogoMidWriteSaysSoAndTheNextOpeningShowsWhatItHolds) {
    for (const sim::FaultAction how : {sim::FaultAction::Fail, sim::FaultAction::UnplugAfter}) {
        SCOPED_TRACE(how == sim::FaultAction::Fail ? "failed" : "unplugged");
        Reset();
        dialogs.messages.clear();
        auto mouse = OpenEditor(1, Pattern(11));
        Stroke(7, 7, 9, 7);
        const Packed drawn = Pack(MouseSettingsPage->LogoPixels);
        // Counts only requests that begin with these bytes, one for each record, so the fault
        // falls on the tenth record.
        mouse->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, how, {0x00, 0x02, 0x0A}, 10));
        // PREVIEW is used because the unsaved stroke makes it write first. That checks the broken
        // write and the preview that must not follow it in one go.
        MouseSettingsPage->PreviewClick(nullptr);
        EXPECT_EQ(Sent("00 02 0A").size(), 10u);  // nothing after the record not taken
        EXPECT_TRUE(Sent("00 01 0E 00").empty());
        EXPECT_EQ(testsupport::WritesAfterTheFailure(backend.Log(), testsupport::IsCommandMouseWrite), 0);
        EXPECT_EQ(testsupport::MessageLines(dialogs),
                  std::vector<std::string>{testsupport::StopLine(
                      how == sim::FaultAction::Fail, "VESPRIL", "It took only part of the logo: please write it again.")});
        EXPECT_FALSE(MouseSettingsPage->TransferProgress->Visible);
        EXPECT_TRUE(testsupport::OnlyHomeShows());

        // A failed tenth record is not stored, which leaves 9 * 32 = 288 new bytes. Pulled out
        // after the request, the mouse has stored it: 10 * 32 = 320.
        const int taken = how == sim::FaultAction::Fail ? 9 : 10;  // an unplug comes after its request
        Packed held = Pattern(11);
        std::copy_n(drawn.begin(), 32 * taken, held.begin());
        mouse->ClearRequestFaults();
        mouse->SetPlugged(true);
        Open();
        MouseSettingsPage->Tile5Click(nullptr);
        ASSERT_TRUE(testsupport::FireTimer(MouseSettingsPage->LogoLoadTimer));
        // The unpack timer firing means that the logo was read from the mouse again. The page's
        // own copy would show either the whole drawing or the old logo, and the mouse holds
        // neither.
        ASSERT_TRUE(testsupport::FireTimer(MouseSettingsPage->LogoUnpackTimer));
        EXPECT_TRUE(Shows(Unpack(held)));
    }
}

// ---- export ----

TEST_F(LogoEditor, ExportWritesLitWhiteAndDarkBlackAndImportsInverted) {
    OpenEditor(1, Packed{});
    Stroke(0, 0, 5, 0);
    const Pixels drawn = MouseSettingsPage->LogoPixels;
    const std::string file = dir / "out/mylogo.bmp";
    std::filesystem::create_directories(dir / "out");
    dialogs.ChooseFile(file);
    MouseSettingsPage->ExportToFileClick(nullptr);
    // The dialog is opened with a bare file name as its suggestion; the folder comes from the
    // answer.
    EXPECT_EQ(dialogs.fileRequests.back().FileName, "mylogo.bmp");
    picture::Image saved;
    ASSERT_TRUE(picture::Load(file, saved));
    ASSERT_EQ(saved.width, Width);
    ASSERT_EQ(saved.height, Height);
    // The mask drops the alpha byte, so only the colour is compared.
    for (int x = 0; x < Width; ++x)
        for (int y = 0; y < Height; ++y)
            ASSERT_EQ(saved.At(x, y) & 0xFFFFFF, drawn[size_t(PixelIndex(x, y))] ? 0xFFFFFFu : 0u) << x << "," << y;

    // Export writes lit pixels white, while import lights the dark ones, so a logo that is
    // exported and imported comes back inverted.
    dialogs.ChooseFile(file);
    MouseSettingsPage->ImportFromFileClick(nullptr);
    Pixels inverse = drawn;
    for (uint8_t& p : inverse) p = p ? 0 : 1;
    EXPECT_TRUE(Shows(inverse));
    MouseSettingsPage->DoneClick(nullptr);
    MouseSettingsPage->InverseClick(nullptr);  // INVERSE turns it back
    EXPECT_TRUE(Shows(drawn));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(LogoEditor, ACancelledOrFailedExportSaysWhatHappened) {
    OpenEditor(1);
    // A cancelled dialog must leave neither a message nor a file under the suggested name.
    dialogs.CancelFile();
    MouseSettingsPage->ExportToFileClick(nullptr);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "mylogo.bmp"));

    // The folder does not exist, so the file cannot be created and the user has to be told.
    dialogs.ChooseFile(dir / "no such folder/mylogo.bmp");
    MouseSettingsPage->ExportToFileClick(nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].Caption, "Warning");
}
