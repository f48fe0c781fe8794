/*
 * Drives the keyboard icon picker through clicks and its button handlers, and checks the tiles,
 * the modal result and the picture files behind the custom slots. Custom file n belongs to slot 40
 * + n, so file 5 is slot 45 and file 60 is slot 100. The fixture makes the picture files first and
 * a fresh picker after them. Open then runs the picker modally while a step function works in it,
 * and the tests read SelectedSlot and EmptySlotChosen from the form once it has closed.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "controls/HoverImage.h"
#include "keyboard/macro/KeyboardIconPicker.h"
#include "keyboard/macro/KeyboardMacroEditor.h"
#include "shell/app/BackButtonRouting.h"
#include "support/DialogScript.h"
#include "support/IconFiles.h"
#include "support/Ui.h"

using testsupport::FileColour;
using testsupport::Inverted;
using testsupport::IconFiles;
using testsupport::Near;
using testsupport::RunModal;

namespace {

// One sample pixel stands for the tile: the plain colour, or its inversion while the slot is
// highlighted.
uint32_t SlotPixel(int k) { return KeyboardIconPicker->Slot[k]->Picture->Bitmap()->Image().pixel(25, 25); }

class KeyboardIconPickerPage : public ::testing::Test {
protected:
    // The picture files are created in the initializer list, so they are in place, with 3 and 7
    // missing, before the body makes the picker.
    KeyboardIconPickerPage() : files({3, 7}) { KeyboardIconPicker = vcl::NewForm<TKeyboardIconPicker>(); }
    ~KeyboardIconPickerPage() override {
        // The picker goes before the members do, so its picture files outlive it. The global is
        // cleared so that the next test finds no dangling pointer.
        delete KeyboardIconPicker;
        KeyboardIconPicker = nullptr;
    }
    // The steps run while the picker is modal and must end it themselves, by SAVE, Back, a double
    // click or hiding it; the result comes back after that.
    vcl::TModalResult Open(std::function<void()> steps) {
        return RunModal(KeyboardIconPicker, [steps](vcl::TForm*) { steps(); });
    }

    IconFiles files;  // custom files 3 and 7 missing: slots 43 and 47 are empty
    testsupport::DialogScript dialogs;
};

}  // namespace

TEST_F(KeyboardIconPickerPage, PlacesAndListsAreTheKeyboardPickersOwn) {
    EXPECT_EQ(KeyboardIconPicker->Slot[1]->Left, 32);
    EXPECT_EQ(KeyboardIconPicker->Slot[1]->Top, 144);
    EXPECT_EQ(KeyboardIconPicker->Slot[100]->Left, 593);
    EXPECT_EQ(KeyboardIconPicker->Slot[100]->Top, 687);
    EXPECT_EQ(KeyboardIconPicker->ImportCaption->Left, 449);
    EXPECT_EQ(KeyboardIconPicker->SmallIcons->Count, 41) << "the 65 px list holds the built-in tiles only";
    EXPECT_EQ(KeyboardIconPicker->SmallIcons->Width, 65);
    EXPECT_EQ(KeyboardIconPicker->LargeIcons->Count, 101);
    // Numbers 141..200 draw their own slots also with files missing.
    vcl::TBitmap entry;
    // The list index is the icon number less 100, so 144 reads entry 44, custom file 4. File 3 is
    // missing just before it: a list that left out missing files would give a later file's colour
    // here.
    ASSERT_TRUE(KeyboardIconPicker->LargeIcons->GetBitmap(144 - 100, &entry));
    EXPECT_TRUE(Near(entry.Image().pixel(45, 45), FileColour(4)));
    ASSERT_TRUE(KeyboardIconPicker->LargeIcons->GetBitmap(200 - 100, &entry));
    EXPECT_TRUE(Near(entry.Image().pixel(45, 45), FileColour(60)));
    testsupport::Screenshot(KeyboardIconPicker, "keyboard-icon-picker");
}

TEST_F(KeyboardIconPickerPage, SelectionMovesTheHighlightAndSurvivesReopening) {
    uint32_t plain5 = SlotPixel(5), plain17 = SlotPixel(17);
    // The whole bitmap is kept, not one sample, to show that moving the highlight away restores
    // slot 5 completely.
    QImage before5 = KeyboardIconPicker->Slot[5]->Picture->Bitmap()->Image();
    testsupport::Click(KeyboardIconPicker->Slot[5]);
    testsupport::Click(KeyboardIconPicker->Slot[17]);
    EXPECT_EQ(KeyboardIconPicker->Slot[5]->Picture->Bitmap()->Image(), before5);
    EXPECT_EQ(SlotPixel(17), Inverted(plain17));
    // A second click on the selected slot must leave it highlighted; inverting it once more would
    // bring the plain colour back.
    testsupport::Click(KeyboardIconPicker->Slot[17]);
    EXPECT_EQ(SlotPixel(17), Inverted(plain17));
    EXPECT_EQ(KeyboardIconPicker->SelectedSlot, 17);
    EXPECT_EQ(SlotPixel(5), plain5);

    EXPECT_EQ(Open([] { KeyboardIconPicker->SaveClick(); }), vcl::mrOk);
    EXPECT_EQ(KeyboardIconPicker->SelectedSlot, 17);
    EXPECT_FALSE(KeyboardIconPicker->EmptySlotChosen);
    EXPECT_EQ(SlotPixel(17), Inverted(plain17));

    // An empty custom slot, then a filled one: the filled one is taken.
    EXPECT_EQ(Open([] {
                  // Slot 43 has no picture and slot 44 holds file 4. EmptySlotChosen follows the
                  // slot selected at SAVE, so the earlier click on 43 leaves no trace.
                  testsupport::Click(KeyboardIconPicker->Slot[43]);
                  testsupport::Click(KeyboardIconPicker->Slot[44]);
                  KeyboardIconPicker->SaveClick();
              }),
              vcl::mrOk);
    EXPECT_EQ(KeyboardIconPicker->SelectedSlot, 44);
    EXPECT_FALSE(KeyboardIconPicker->EmptySlotChosen);
}

TEST_F(KeyboardIconPickerPage, ModalResults) {
    struct Case {
        const char* name;
        std::function<void()> steps;
        vcl::TModalResult result;
        bool emptyChosen;
    } cases[] = {
        {"SAVE with nothing clicked", [] { KeyboardIconPicker->SaveClick(); }, vcl::mrOk, true},
        {"double click on an empty slot", [] { testsupport::DoubleClick(KeyboardIconPicker->Slot[47]); }, vcl::mrOk,
         true},
        {"double click on a tile", [] { testsupport::DoubleClick(KeyboardIconPicker->Slot[9]); }, vcl::mrOk, false},
        {"back button", [] { KeyboardIconPicker->BackClick(); }, vcl::mrCancel, false},
        {"the mouse's back button", [] { shell::BackButtonRouting(nullptr); }, vcl::mrCancel, false},
        // A settled device change hides every page, the modal picker too.
        {"device change", [] { KeyboardIconPicker->Hide(); }, vcl::mrCancel, false},
    };
    // One picker serves the whole table, so the order counts: the first case needs a picker
    // without a click, and the double click on slot 9 leaves the selection that the cancel cases
    // must keep.
    for (auto& c : cases) {
        int selected = KeyboardIconPicker->SelectedSlot;
        EXPECT_EQ(Open(c.steps), c.result) << c.name;
        EXPECT_EQ(KeyboardIconPicker->EmptySlotChosen, c.emptyChosen) << c.name;
        if (c.result == vcl::mrCancel) EXPECT_EQ(KeyboardIconPicker->SelectedSlot, selected) << c.name;
    }
}

TEST_F(KeyboardIconPickerPage, ImportAndDeleteThroughTheStore) {
    // Three times as wide as high, so the 90 x 90 result further down shows that the proportions
    // are not kept.
    picture::Image wide(300, 100, 0xFF00FF00u);
    picture::SaveBmp(files.dir / "wide.bmp", wide);
    files.dir.Write("broken.jpg", "\xFF\xD8\xFF garbage");
    std::string file5;
    ASSERT_TRUE(platform::ReadFileWhole(files.File(5), file5));

    // Refusals write nothing.
    struct Refusal {
        int slot;
        bool import;
        const char* text;
    } refusals[] = {{0, true, "Please select an empty icon!"},
                    {12, true, "Please select an empty icon!"},
                    {12, false, "Cant delete this!"}};
    for (const auto& r : refusals) {
        dialogs.messages.clear();
        // The slot is set without a click. Slots 0 and 12 lie below the custom ones, which begin
        // at 41, so they can be neither filled nor deleted.
        KeyboardIconPicker->SelectedSlot = r.slot;
        if (r.import) KeyboardIconPicker->ImportClick();
        else KeyboardIconPicker->RemoveClick();
        ASSERT_EQ(dialogs.messages.size(), 1u) << r.slot;
        EXPECT_EQ(dialogs.messages[0].Text, r.text);
        EXPECT_EQ(dialogs.messages[0].Caption, "Warning");
    }
    // The slot is checked before the file dialog opens, so a refused import does not ask for a
    // file.
    EXPECT_TRUE(dialogs.fileRequests.empty());

    // A cancelled dialog and an unreadable file change nothing.
    KeyboardIconPicker->SelectedSlot = 0;
    testsupport::Click(KeyboardIconPicker->Slot[45]);
    dialogs.CancelFile();
    KeyboardIconPicker->ImportClick();
    dialogs.ChooseFile(files.dir / "broken.jpg");
    KeyboardIconPicker->ImportClick();
    std::string after;
    ASSERT_TRUE(platform::ReadFileWhole(files.File(5), after));
    EXPECT_EQ(after, file5);

    // IMPORT ICON on slot 45: the whole bitmap squeezed to 90 x 90, highlighted.
    dialogs.ChooseFile(files.dir / "wide.bmp");
    KeyboardIconPicker->ImportClick();
    picture::Image written;
    ASSERT_TRUE(picture::Load(files.File(5), written));
    EXPECT_EQ(written.width, 90);
    EXPECT_EQ(written.height, 90);
    // Slot 45 is still selected, so the green picture shows inverted, as magenta.
    EXPECT_TRUE(Near(SlotPixel(45), Inverted(0xFF00FF00u), 30));
    EXPECT_EQ(Open([] { KeyboardIconPicker->SaveClick(); }), vcl::mrOk);
    EXPECT_FALSE(KeyboardIconPicker->EmptySlotChosen);

    // DELETE ICON on slot 100: a copy of the temp picture.
    testsupport::Click(KeyboardIconPicker->Slot[100]);
    KeyboardIconPicker->RemoveClick();
    std::string temp, file60;
    ASSERT_TRUE(platform::ReadFileWhole(files.dir / "Bmp/temp.jpg", temp));
    ASSERT_TRUE(platform::ReadFileWhole(files.File(60), file60));
    EXPECT_EQ(file60, temp);
}

TEST_F(KeyboardIconPickerPage, ItTakesItsPlaceFromTheKeyboardMacroEditor) {
    KeyboardMacroEditor = vcl::NewForm<TKeyboardMacroEditor>();
    KeyboardMacroEditor->Left = 120;
    KeyboardMacroEditor->Top = 70;
    int left = -1, top = -1;
    // The place is read while the picker is open, since it is taken over from the editor on
    // opening; before that the picker still has its own.
    Open([&] {
        left = KeyboardIconPicker->Left;
        top = KeyboardIconPicker->Top;
        KeyboardIconPicker->BackClick();
    });
    delete KeyboardMacroEditor;
    KeyboardMacroEditor = nullptr;
    EXPECT_EQ(left, 120);
    EXPECT_EQ(top, 70);
}
