#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "controls/HoverImage.h"
#include "keyboard/Unit10.h"
#include "keyboard/Unit11.h"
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

uint32_t SlotPixel(int k) { return KBForm3->Slot[k]->Picture->Bitmap()->Image().pixel(25, 25); }

class KeyboardIconPicker : public ::testing::Test {
protected:
    KeyboardIconPicker() : files({3, 7}) { KBForm3 = vcl::NewForm<TKBForm3>(); }
    ~KeyboardIconPicker() override {
        delete KBForm3;
        KBForm3 = nullptr;
    }
    vcl::TModalResult Open(std::function<void()> steps) {
        return RunModal(KBForm3, [steps](vcl::TForm*) { steps(); });
    }

    IconFiles files;  // custom files 3 and 7 missing: slots 43 and 47 are empty
    testsupport::DialogScript dialogs;
};

}  // namespace

TEST_F(KeyboardIconPicker, PlacesAndListsAreTheKeyboardPickersOwn) {
    EXPECT_EQ(KBForm3->Slot[1]->Left, 32);
    EXPECT_EQ(KBForm3->Slot[1]->Top, 144);
    EXPECT_EQ(KBForm3->Slot[100]->Left, 593);
    EXPECT_EQ(KBForm3->Slot[100]->Top, 687);
    EXPECT_EQ(KBForm3->Label13->Left, 449);
    EXPECT_EQ(KBForm3->ImageList2->Count, 41) << "the 65 px list holds the built-in tiles only";
    EXPECT_EQ(KBForm3->ImageList2->Width, 65);
    EXPECT_EQ(KBForm3->ImageList1->Count, 101);
    // Numbers 141..200 draw their own slots also with files missing.
    vcl::TBitmap entry;
    ASSERT_TRUE(KBForm3->ImageList1->GetBitmap(144 - 100, &entry));
    EXPECT_TRUE(Near(entry.Image().pixel(45, 45), FileColour(4)));
    ASSERT_TRUE(KBForm3->ImageList1->GetBitmap(200 - 100, &entry));
    EXPECT_TRUE(Near(entry.Image().pixel(45, 45), FileColour(60)));
    testsupport::Screenshot(KBForm3, "keyboard-icon-picker");
}

TEST_F(KeyboardIconPicker, SelectionMovesTheHighlightAndSurvivesReopening) {
    uint32_t plain5 = SlotPixel(5), plain17 = SlotPixel(17);
    QImage before5 = KBForm3->Slot[5]->Picture->Bitmap()->Image();
    testsupport::Click(KBForm3->Slot[5]);
    testsupport::Click(KBForm3->Slot[17]);
    EXPECT_EQ(KBForm3->Slot[5]->Picture->Bitmap()->Image(), before5);
    EXPECT_EQ(SlotPixel(17), Inverted(plain17));
    testsupport::Click(KBForm3->Slot[17]);
    EXPECT_EQ(SlotPixel(17), Inverted(plain17));
    EXPECT_EQ(KBForm3->SelectedSlot, 17);
    EXPECT_EQ(SlotPixel(5), plain5);

    EXPECT_EQ(Open([] { KBForm3->Label2Click(nullptr); }), vcl::mrOk);
    EXPECT_EQ(KBForm3->SelectedSlot, 17);
    EXPECT_FALSE(KBForm3->EmptySlotChosen);
    EXPECT_EQ(SlotPixel(17), Inverted(plain17));

    // An empty custom slot, then a filled one: the filled one is taken.
    EXPECT_EQ(Open([] {
                  testsupport::Click(KBForm3->Slot[43]);
                  testsupport::Click(KBForm3->Slot[44]);
                  KBForm3->Label2Click(nullptr);
              }),
              vcl::mrOk);
    EXPECT_EQ(KBForm3->SelectedSlot, 44);
    EXPECT_FALSE(KBForm3->EmptySlotChosen);
}

TEST_F(KeyboardIconPicker, ModalResults) {
    struct Case {
        const char* name;
        std::function<void()> steps;
        vcl::TModalResult result;
        bool emptyChosen;
    } cases[] = {
        {"SAVE with nothing clicked", [] { KBForm3->Label2Click(nullptr); }, vcl::mrOk, true},
        {"double click on an empty slot", [] { testsupport::DoubleClick(KBForm3->Slot[47]); }, vcl::mrOk, true},
        {"double click on a tile", [] { testsupport::DoubleClick(KBForm3->Slot[9]); }, vcl::mrOk, false},
        {"back button", [] { KBForm3->Image1103Click(nullptr); }, vcl::mrCancel, false},
        {"the mouse's back button", [] { shell::BackButtonRouting(nullptr); }, vcl::mrCancel, false},
        // A settled device change hides every page, the modal picker too.
        {"device change", [] { KBForm3->Hide(); }, vcl::mrCancel, false},
    };
    for (auto& c : cases) {
        int selected = KBForm3->SelectedSlot;
        EXPECT_EQ(Open(c.steps), c.result) << c.name;
        EXPECT_EQ(KBForm3->EmptySlotChosen, c.emptyChosen) << c.name;
        if (c.result == vcl::mrCancel) EXPECT_EQ(KBForm3->SelectedSlot, selected) << c.name;
    }
}

TEST_F(KeyboardIconPicker, ImportAndDeleteThroughTheStore) {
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
        KBForm3->SelectedSlot = r.slot;
        if (r.import) KBForm3->Label13Click(nullptr);
        else KBForm3->Label1Click(nullptr);
        ASSERT_EQ(dialogs.messages.size(), 1u) << r.slot;
        EXPECT_EQ(dialogs.messages[0].Text, r.text);
        EXPECT_EQ(dialogs.messages[0].Caption, "Warning");
    }
    EXPECT_TRUE(dialogs.fileRequests.empty());

    // A cancelled dialog and an unreadable file change nothing.
    KBForm3->SelectedSlot = 0;
    testsupport::Click(KBForm3->Slot[45]);
    dialogs.CancelFile();
    KBForm3->Label13Click(nullptr);
    dialogs.ChooseFile(files.dir / "broken.jpg");
    KBForm3->Label13Click(nullptr);
    std::string after;
    ASSERT_TRUE(platform::ReadFileWhole(files.File(5), after));
    EXPECT_EQ(after, file5);

    // IMPORT ICON on slot 45: the whole bitmap squeezed to 90 x 90, highlighted.
    dialogs.ChooseFile(files.dir / "wide.bmp");
    KBForm3->Label13Click(nullptr);
    picture::Image written;
    ASSERT_TRUE(picture::Load(files.File(5), written));
    EXPECT_EQ(written.width, 90);
    EXPECT_EQ(written.height, 90);
    EXPECT_TRUE(Near(SlotPixel(45), Inverted(0xFF00FF00u), 30));
    EXPECT_EQ(Open([] { KBForm3->Label2Click(nullptr); }), vcl::mrOk);
    EXPECT_FALSE(KBForm3->EmptySlotChosen);

    // DELETE ICON on slot 100: a copy of the temp picture.
    testsupport::Click(KBForm3->Slot[100]);
    KBForm3->Label1Click(nullptr);
    std::string temp, file60;
    ASSERT_TRUE(platform::ReadFileWhole(files.dir / "Bmp/temp.jpg", temp));
    ASSERT_TRUE(platform::ReadFileWhole(files.File(60), file60));
    EXPECT_EQ(file60, temp);
}

TEST_F(KeyboardIconPicker, ItTakesItsPlaceFromTheKeyboardMacroEditor) {
    KBForm2 = vcl::NewForm<TKBForm2>();
    KBForm2->Left = 120;
    KBForm2->Top = 70;
    int left = -1, top = -1;
    Open([&] {
        left = KBForm3->Left;
        top = KBForm3->Top;
        KBForm3->Image1103Click(nullptr);
    });
    delete KBForm2;
    KBForm2 = nullptr;
    EXPECT_EQ(left, 120);
    EXPECT_EQ(top, 70);
}
