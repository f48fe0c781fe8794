/*
 * Drives the icon picker form by clicks, direct handler calls and modal runs, and reads pixels of
 * its slot pictures to tell plain, highlighted and empty slots apart. The fixture puts the icon
 * files in place before it creates the form, because the slots are filled on creation. Slots up to
 * 40 show built-in tiles and those from 41 show files, file n in slot 40 + n. A choice reaches the
 * caller in three parts: the modal result, SelectedSlot and EmptySlotChosen, and an mrOk with
 * EmptySlotChosen set is no usable choice. The form is a global that the helpers and steps read,
 * so it must exist for the whole of a test.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "controls/HoverImage.h"
#include "mouse/macro/MouseIconPicker.h"
#include "shell/app/BackButtonRouting.h"
#include "support/DialogScript.h"
#include "support/IconFiles.h"
#include "support/NotificationArea.h"
#include "support/Ui.h"

using testsupport::FileColour;
using testsupport::Inverted;
using testsupport::IconFiles;
using testsupport::Near;
using testsupport::RunModal;
using testsupport::TileColour;

namespace {

// One pixel is enough, since a highlight inverts the slot's picture; a test takes the plain value
// before it selects the slot.
uint32_t SlotPixel(int k) { return MouseIconPicker->Slot[k]->Picture->Bitmap()->Image().pixel(25, 25); }

class IconPicker : public ::testing::Test {
protected:
    // The members are built before this body runs, so the files are there, less the missing ones,
    // when the form loads its slots.
    explicit IconPicker(std::set<int> missing = {}) : files(missing) {
        MouseIconPicker = vcl::NewForm<TMouseIconPicker>();
    }
    // The global is cleared after the delete so that no later test finds a pointer to a destroyed
    // form.
    ~IconPicker() override {
        delete MouseIconPicker;
        MouseIconPicker = nullptr;
    }
    // Opens the picker modally, runs the steps inside, and returns the result.
    vcl::TModalResult Open(std::function<void()> steps) {
        // The form passed in is not used: the steps reach it through the global. They have to
        // close the picker themselves, or the modal run does not end.
        return RunModal(MouseIconPicker, [steps](vcl::TForm*) { steps(); });
    }

    IconFiles files;
    testsupport::DialogScript dialogs;
};

class IconPickerWithAFileMissing : public IconPicker {
protected:
    // File 3 belongs to slot 43, which therefore starts empty.
    IconPickerWithAFileMissing() : IconPicker({3}) {}
};

}  // namespace

TEST_F(IconPicker, SlotsShowTheirTilesAndFilesOnCreation) {
    EXPECT_TRUE(Near(SlotPixel(1), TileColour(1)));
    EXPECT_TRUE(Near(SlotPixel(40), TileColour(40)));
    EXPECT_TRUE(Near(SlotPixel(41), FileColour(1)));
    EXPECT_TRUE(Near(SlotPixel(100), FileColour(60)));
    // Entries carry the slot's own number, so 100 slots need 101 entries, counting entry 0.
    EXPECT_EQ(MouseIconPicker->LargeIcons->Count, 101);
    EXPECT_EQ(MouseIconPicker->SmallIcons->Count, 101);
    testsupport::Screenshot(MouseIconPicker, "icon-picker");
}

TEST_F(IconPicker, ChoicesAndTheirResults) {
    // SAVE on the first opening: a choice the caller must not take.
    EXPECT_EQ(Open([] { MouseIconPicker->SaveClick(); }), vcl::mrOk);
    EXPECT_EQ(MouseIconPicker->EmptySlotChosen, 1);

    // A double click on slot 7 chooses it and leaves it highlighted.
    uint32_t plain7 = SlotPixel(7);
    // A double click both selects and closes with mrOk, without SAVE.
    EXPECT_EQ(Open([] { testsupport::DoubleClick(MouseIconPicker->Slot[7]); }), vcl::mrOk);
    EXPECT_EQ(MouseIconPicker->SelectedSlot, 7);
    EXPECT_EQ(MouseIconPicker->EmptySlotChosen, 0);
    EXPECT_EQ(SlotPixel(7), Inverted(plain7));

    // The next opening: still highlighted, and SAVE alone gives slot 7.
    EXPECT_EQ(Open([] { MouseIconPicker->SaveClick(); }), vcl::mrOk);
    EXPECT_EQ(MouseIconPicker->SelectedSlot, 7);
    EXPECT_EQ(MouseIconPicker->EmptySlotChosen, 0);
    EXPECT_EQ(SlotPixel(7), Inverted(plain7));

    // Back, through the mouse's back button: result 2, the selection stays.
    EXPECT_EQ(Open([] { shell::BackButtonRouting(nullptr); }), vcl::mrCancel);
    EXPECT_EQ(MouseIconPicker->SelectedSlot, 7);
}

// The highlight is an inversion, so inverting again on a second click would bring back the plain
// picture. The restored picture is compared whole and without tolerance.
TEST_F(IconPicker, ClickingASlotAgainKeepsItsHighlightAndTheNextRestoresItExactly) {
    QImage plain = MouseIconPicker->Slot[12]->Picture->Bitmap()->Image();
    testsupport::Click(MouseIconPicker->Slot[12]);
    testsupport::Click(MouseIconPicker->Slot[12]);
    EXPECT_EQ(SlotPixel(12), Inverted(plain.pixel(25, 25)));
    testsupport::Click(MouseIconPicker->Slot[13]);
    EXPECT_EQ(MouseIconPicker->Slot[12]->Picture->Bitmap()->Image(), plain);
    EXPECT_EQ(MouseIconPicker->SelectedSlot, 13);
}

TEST_F(IconPickerWithAFileMissing, AnEmptySlotIsRefusedOnlyWhileItIsTheOneChosen) {
    // The index list covers only the custom slots and starts at slot 41, so slot 43 is entry 2; 0
    // stands for no picture.
    EXPECT_EQ(MouseIconPicker->CustomIconIndex[43 - 41], 0);
    EXPECT_EQ(SlotPixel(43), 0xFFFFFFFFu) << "an empty frame";
    // An empty slot clicked, then a built-in one double-clicked: that one is taken.
    EXPECT_EQ(Open([] {
                  testsupport::Click(MouseIconPicker->Slot[43]);
                  // Checked while the picker is open, to show that the flag was set and that the
                  // later double click is what clears it.
                  EXPECT_EQ(MouseIconPicker->EmptySlotChosen, 1);
                  testsupport::DoubleClick(MouseIconPicker->Slot[3]);
              }),
              vcl::mrOk);
    EXPECT_EQ(MouseIconPicker->SelectedSlot, 3);
    EXPECT_EQ(MouseIconPicker->EmptySlotChosen, 0);
}

TEST_F(IconPickerWithAFileMissing, ImportAndDeleteFillTheSelectedSlotAndItsList) {
    picture::Image red(200, 100, 0xFFFF0000u);
    picture::SaveBmp(files.dir / "red.bmp", red);
    testsupport::Click(MouseIconPicker->Slot[43]);
    ASSERT_EQ(MouseIconPicker->EmptySlotChosen, 1);
    // The answer has to be set before the import, which asks for the file while ImportClick runs.
    dialogs.ChooseFile(files.dir / "red.bmp");
    MouseIconPicker->ImportClick();
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].Filter,
              "All(*.jpg;*.jpeg;*.bmp)|*.jpg;*.jpeg;*.bmp|Bitmaps (*.bmp)|*.bmp|JPEG(*.jpg;*.jpeg)|*.jpg;*.jpeg");
    // The entry now holds the slot's number, 43, in place of 0.
    EXPECT_EQ(MouseIconPicker->CustomIconIndex[43 - 41], 43);
    EXPECT_EQ(MouseIconPicker->EmptySlotChosen, 0) << "the slot has a picture now: a choice of it is taken";
    EXPECT_TRUE(Near(SlotPixel(43), Inverted(0xFFFF0000u), 30)) << "shown highlighted";
    vcl::TBitmap entry;
    ASSERT_TRUE(MouseIconPicker->LargeIcons->GetBitmap(43, &entry));
    // The list entry keeps the plain red: only the slot's picture is inverted for the highlight.
    EXPECT_TRUE(Near(entry.Image().pixel(45, 45), 0xFFFF0000u, 30));

    // DELETE ICON on slot 45: the temp picture takes its place.
    testsupport::Click(MouseIconPicker->Slot[45]);
    MouseIconPicker->RemoveClick();
    EXPECT_TRUE(Near(SlotPixel(45), Inverted(testsupport::TempColour)));
    EXPECT_TRUE(dialogs.messages.empty());

    // A cancelled dialog changes nothing.
    std::string before;
    // Slot 45 is still selected and shows file 5 (45 - 40), the file an import would write.
    // Comparing its bytes before and after shows that cancelling leaves it alone.
    ASSERT_TRUE(platform::ReadFileWhole(files.File(5), before));
    dialogs.CancelFile();
    MouseIconPicker->ImportClick();
    std::string after;
    ASSERT_TRUE(platform::ReadFileWhole(files.File(5), after));
    EXPECT_EQ(after, before);
}

TEST_F(IconPicker, RefusalsSayWhyInTheirOwnBox) {
    struct Case {
        int slot;
        bool import;
        const char* text;
    } cases[] = {
        {0, true, "Please select an empty icon!"},
        {10, true, "Please select an empty icon!"},
        {0, false, "Please select an empty icon!"},
        {10, false, "Cant delete this!"},
    };
    for (const auto& c : cases) {
        dialogs.messages.clear();
        // Set directly, since no click can select slot 0.
        MouseIconPicker->SelectedSlot = c.slot;
        if (c.import) MouseIconPicker->ImportClick();
        else MouseIconPicker->RemoveClick();
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.slot;
        EXPECT_EQ(dialogs.messages[0].Text, c.text);
        EXPECT_EQ(dialogs.messages[0].Caption, "Warning");
        EXPECT_EQ(dialogs.messages[0].Owner, MouseIconPicker);
        // The refusal comes before the file dialog, so no file is asked for.
        EXPECT_TRUE(dialogs.fileRequests.empty());
    }
}

TEST_F(IconPicker, TheCloseButtonHidesThePickerWithTheProgramAndShowingItAgainKeepsItOpen) {
    const testsupport::ScopedNotificationArea notificationArea(true);
    // Starts at -1 so that steps that never ran cannot pass for a hidden picker, which gives 0.
    int visibleAfterClose = -1;
    vcl::TModalResult result = Open([&] {
        testsupport::Click(MouseIconPicker->Slot[9]);
        MouseIconPicker->HideClick();
        visibleAfterClose = MouseIconPicker->Widget()->isVisible() ? 1 : 0;
        // Restoring from the notification area shows the current page again.
        MouseIconPicker->Show();
        EXPECT_TRUE(MouseIconPicker->Widget()->isVisible());
        EXPECT_EQ(MouseIconPicker->SelectedSlot, 9);
        // Ends the modal run. The mrOk below can come only from here, so hiding did not close the
        // picker with a result of its own.
        MouseIconPicker->SaveClick();
    });
    EXPECT_EQ(visibleAfterClose, 0);
    EXPECT_EQ(result, vcl::mrOk) << "the modal display outlived the hiding";
    EXPECT_EQ(MouseIconPicker->SelectedSlot, 9);
}
