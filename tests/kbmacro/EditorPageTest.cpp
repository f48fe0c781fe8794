// The keyboard macro editor page: opening a slot, leaving it, the name box
// and icon, and the event list's editing.
#include <QImage>
#include <QTimer>

#include "keyboard/core/KeyboardMacroEstimate.h"
#include "pages/MacroEventList.h"
#include "KbEditorFixture.h"

using macro::DelayRow;
using macro::KeyDownRow;
using macro::MouseRow;
using macro::PointRow;
using testsupport::FireTimer;

namespace {

class KbEditor : public testsupport::KbEditorFixture {};

QImage Tile(vcl::TImageList* list, int index) {
    vcl::TBitmap b;
    b.SetSize(90, 90);
    b.Canvas->Brush->Color = vcl::clBlack;
    b.Canvas->FillRect(vcl::TRect(0, 0, 90, 90));
    list->Draw(b.Canvas, 0, 0, index);
    return b.Image().convertToFormat(QImage::Format_RGB32);
}

QImage Shown() { return KBForm2->Image124->Picture->Bitmap()->Image().convertToFormat(QImage::Format_RGB32); }

}  // namespace

TEST_F(KbEditor, OpeningShowsTheSlotsNameAndIconFromTheOwnersTable) {
    struct Case {
        const char* what;
        int kind, slot;
        const char* name;
        int icon;
        const char* shownName;
        bool loads;
        int iconNumber;
        bool fromPicker;  // the icon comes from the picker's list, else the home page's tiles
    };
    const Case cases[] = {
        {"empty slot 0", 0, 0, "", 255, "1--Empty--", false, 1, false},
        {"named, flash", 0, 4, "FARM", 100, "FARM", true, 100, false},
        {"named, holtek", 1, 7, "RUN", 101, "RUN", true, 101, true},
        {"icon 0", 1, 2, "A", 0, "A", true, 3, false},
        {"icon -1", 0, 9, "", -1, "10--Empty--", false, 10, false},
        {"icon 230", 0, 5, "B", 230, "B", true, 6, false},
        {"icon 255", 1, 3, "", 255, "4--Empty--", false, 4, false},
    };
    for (const Case& c : cases) {
        Store(c.kind, c.slot, c.name, c.icon);
        Open(c.slot, c.kind);
        EXPECT_EQ(KBForm2->Edit2->GetText(), c.shownName) << c.what;
        EXPECT_EQ(KBForm2->Timer2->Enabled, c.loads) << c.what;
        EXPECT_EQ(KBForm2->Timer2->Interval, 100u) << c.what;
        EXPECT_EQ(KBForm2->IconNumber, c.iconNumber) << c.what;
        const QImage expected = c.fromPicker ? Tile(KeyboardIconPicker->LargeIcons, c.iconNumber - 100)
                                             : Tile(HomePage->LargeIcons, c.iconNumber);
        EXPECT_EQ(Shown(), expected) << c.what;
        EXPECT_NE(Shown(), Tile(HomePage->LargeIcons, c.iconNumber + 1)) << c.what;
        EXPECT_EQ(KBForm2->Modified, 0) << c.what;
        KBForm2->Timer2->Enabled = false;
    }
    // The test is on the name: a used slot without one is not read.
    Store(0, 8, "", 255, 1);
    Open(8);
    EXPECT_FALSE(KBForm2->Timer2->Enabled);
    EXPECT_EQ(HomePage->CurrentPage, 10);
}

TEST_F(KbEditor, TextsComeFromTheFunctionFileOrTheDefaults) {
    Open(0);
    EXPECT_EQ(KBForm2->Label8->Caption(), "Run Once(Double click then change mode)");
    EXPECT_EQ(KBForm2->Label9->Caption(), "Auto detect duration times");
    EXPECT_EQ(KBForm2->Label10->Caption(), "Keyboard and Mouse(include Point)");
    EXPECT_EQ(KBForm2->Image112->Hint(), "Add Point Location");
    EXPECT_EQ(KBForm2->Edit2->MaxLength, 11);

    dir.Write("ICON" + shell::LanguageId + ".ini",
              "[MacroList2String]\nempty=-frei-\n[List1State]\n0=Einmal\n[Label2String]\nstring2=Auto\n"
              "[MacroList1String]\nTime=Pause\nMS=msek\n[Form2SingleAddHint]\nXY=Punkt\n");
    Open(2);
    EXPECT_EQ(KBForm2->Edit2->GetText(), "3-frei-");
    EXPECT_EQ(KBForm2->Label8->Caption(), "Einmal");
    EXPECT_EQ(KBForm2->Label9->Caption(), "Auto");
    EXPECT_EQ(KBForm2->Image112->Hint(), "Punkt");
    EXPECT_EQ(KBForm2->Label10->Caption(), "Keyboard and Mouse(include Point)");
    EXPECT_EQ(DelayRow(T(), 20).text, "Pause20msek");
}

TEST_F(KbEditor, LeavingAsksForAModifiedMacroAndReturnsToTheOwner) {
    // Recording: only the box.
    Open(0, 1);
    KBForm2->Recording = true;
    KBForm2->Image133Click(nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].Text, "Recording.....");
    EXPECT_EQ(dialogs.messages[0].Caption, "Warning");
    EXPECT_TRUE(KBForm2->Visible);
    KBForm2->Recording = false;

    // Modified, the delay panel open, No: all closed, the owner at the
    // editor's place.
    AddRows({DelayRow(T(), 5)});
    Drop(KBForm2->Image16, -1);
    ASSERT_TRUE(KBForm2->Panel1->Visible);
    KBForm2->Left = 140;
    KBForm2->Top = 60;
    dialogs.messages.clear();
    dialogs.Answer(vcl::IDNO);
    KBForm2->Image133Click(nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].Text, "Save and  exit?");
    EXPECT_FALSE(KBForm2->Visible);
    EXPECT_TRUE(HoltekKeyPage->Visible);
    EXPECT_EQ(HoltekKeyPage->Left, 140);
    EXPECT_EQ(HoltekKeyPage->Top, 60);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(KBForm2->CaptureMode, 0);
    EXPECT_FALSE(KBForm2->Timer2->Enabled);

    // The next open has no panel and an empty list; unmodified leaves ask nothing.
    Open(1, 0);
    EXPECT_FALSE(KBForm2->Panel1->Visible);
    EXPECT_TRUE(KBForm2->ListBox1->Visible);
    dialogs.messages.clear();
    KBForm2->Image133Click(nullptr);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(FlashKeyPage->Visible);
}

TEST_F(KbEditor, LeavingWithinTheLoadsWaitStopsTheLoad) {
    Store(0, 2, "NAMED", 3);
    Open(2);
    ASSERT_TRUE(KBForm2->Timer2->Enabled);
    KBForm2->Image133Click(nullptr);
    EXPECT_FALSE(KBForm2->Timer2->Enabled);
}

TEST_F(KbEditor, TheTabsLeaveAndRunTheOwnersHandlers) {
    // Flash keyboard: PROFILES closes the key page's picker, SETTINGS opens
    // its settings page.
    Open(0, 0);
    FlashKeyPage->PickerPanel->Visible = true;
    KBForm2->Label38Click(nullptr);
    EXPECT_FALSE(KBForm2->Visible);
    EXPECT_FALSE(FlashKeyPage->PickerPanel->Visible);

    // Holtek keyboard: PROFILES leaves the browser for the profile view.
    Open(0, 1);
    HoltekKeyPage->MacroBrowseMode = true;
    HoltekKeyPage->PickerPanel->Visible = true;
    KBForm2->Label38Click(nullptr);
    EXPECT_FALSE(KBForm2->Visible);
    EXPECT_FALSE(HoltekKeyPage->PickerPanel->Visible);

    // MACRO is the back action alone.
    Open(0, 1);
    KBForm2->Label47->OnClick(KBForm2->Label47);
    EXPECT_FALSE(KBForm2->Visible);
    EXPECT_TRUE(HoltekKeyPage->Visible);
}

TEST_F(KbEditor, TheSystemsCloseCommandIsIgnored) {
    Open(0);
    vcl::TMessage close{vcl::WM_SYSCOMMAND, vcl::SC_CLOSE, 0, 0};
    KBForm2->WndProc(close);
    EXPECT_TRUE(KBForm2->Visible);
}

TEST_F(KbEditor, APickedIconIsItsSlotPlus100AndMarksTheMacro) {
    Open(3);
    bool editorHidden = false;
    QTimer::singleShot(0, [&] {
        editorHidden = !KBForm2->Visible;
        KeyboardIconPicker->SlotClick(12);
        KeyboardIconPicker->SaveClick();
    });
    KBForm2->Image124Click(nullptr);
    EXPECT_TRUE(editorHidden) << "the editor hides behind the picker";
    EXPECT_EQ(KBForm2->IconNumber, 112);
    EXPECT_EQ(KBForm2->Modified, 1);
    EXPECT_EQ(Shown(), Tile(KeyboardIconPicker->LargeIcons, 12));
    EXPECT_TRUE(KBForm2->Visible);

    // Back out of the picker: icon and mark stay.
    KBForm2->Modified = 0;
    QTimer::singleShot(0, [] { KeyboardIconPicker->BackClick(); });
    KBForm2->Image124Click(nullptr);
    EXPECT_EQ(KBForm2->IconNumber, 112);
    EXPECT_EQ(KBForm2->Modified, 0);

    // A device change hides the picker, and the home page is the page to
    // come back to: the editor is not shown again.
    QTimer::singleShot(0, [] {
        KeyboardIconPicker->Hide();
        HomePage->CurrentPage = 7;
    });
    KBForm2->Image124Click(nullptr);
    EXPECT_FALSE(KBForm2->Visible);
    EXPECT_FALSE(KeyboardIconPicker->Visible);
}

TEST_F(KbEditor, TheNameBoxKeepsLettersDigitsAndBlanksAndMarksEveryKey) {
    Open(0);
    KBForm2->Edit2->Text = "";
    for (char32_t ch : {U'A', U'-', U'_', U'z', U'7', U' ', U'\u00E9'}) Type(KBForm2->Edit2, ch);
    EXPECT_EQ(KBForm2->Edit2->GetText(), "Az7 ");
    EXPECT_EQ(KBForm2->Modified, 1);

    Open(0);
    EXPECT_EQ(KBForm2->Modified, 0);
    Type(KBForm2->Edit2, U'-');
    EXPECT_EQ(KBForm2->Modified, 1) << "a dropped key still marks the macro";
    KBForm2->Edit2->Text = "";
    for (int i = 0; i < 12; ++i) Type(KBForm2->Edit2, U'a' + char32_t(i));
    EXPECT_EQ(KBForm2->Edit2->GetText(), "abcdefghijk") << "a twelfth character is refused";
}

TEST_F(KbEditor, RowsGetTheirIconWeightAndShownText) {
    Open(0);
    struct Case {
        const char* text;
        int icon;
        int weight;
    };
    const Case cases[] = {
        {"Mouse Button Down Left", 3, 6}, {"Mouse Button Up Thumb  1", 4, 6}, {"Mouse Wheel Up", 5, 6},
        {"Button Up Multi-Media", 2, 3},  {"Button Down A SC:4", 1, 3},       {"Button Down Volume Up SC:233", 1, 3},
        {"X:640,Y:512", 6, 6},            {"Delay time120ms", 0, 3},          {"nothing at all", 0, 0},
    };
    for (const Case& c : cases) {
        const macro::EventRow row = macro::ClassifyRow(T(), c.text, macro::SearchOrder::KeyboardEditor);
        EXPECT_EQ(pages::MacroRowIcon(row), c.icon) << c.text;
        EXPECT_EQ(kb::EstimateMacroSize({row}), 1 + c.weight) << c.text;
        EXPECT_EQ(row.text.find(T().CheckDownText), std::string::npos) << c.text << " would be drawn on grey";
    }
    EXPECT_EQ(pages::MacroRowShownText(KeyDownRow(T(), "A", 4)), "Button Down A ");

    EXPECT_EQ(KBForm2->MacroSize, 1);
    AddRows({DelayRow(T(), 50), MouseRow(T(), macro::LD), MouseRow(T(), macro::LU)});
    EXPECT_EQ(KBForm2->MacroSize, 16);
    EXPECT_EQ(KBForm2->Label6->Caption(), "16");
}

TEST_F(KbEditor, TheKeyRowIsDrawnWithItsNameBesideTheKeyDownIcon) {
    Open(0);
    AddRows({KeyDownRow(T(), "A", 4), MouseRow(T(), macro::LD)});
    KBForm2->ListBox1->ItemIndex = 1;
    const QImage list = testsupport::Grab(KBForm2->ListBox1);
    vcl::TBitmap icon;
    ASSERT_TRUE(HomePage->EventIcons->GetBitmap(1, &icon));
    const QImage expected = icon.Image().convertToFormat(QImage::Format_RGB32);
    const int top = (58 - icon.Height) / 2;
    EXPECT_EQ(list.copy(4, top, icon.Width, icon.Height).convertToFormat(QImage::Format_RGB32), expected);
    // Unselected rows are black inside their grey frame; the selected one blue.
    EXPECT_EQ(QColor(list.pixel(390, 10)).rgb() & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(QColor(list.pixel(390, 58 + 10)).rgb() & 0xFFFFFF, 0x307EB8u);
    testsupport::Screenshot(KBForm2, "keyboard-macro-editor-rows");
}

TEST_F(KbEditor, ApplyMakesADelayRowWithinItsLimits) {
    struct Case {
        int timeMode;
        const char* typed;
        const char* row;  // "": no row added
        int fixedDelay;
        const char* timeCaption;
    };
    const Case cases[] = {
        {1, "0", "Delay time1ms", 1, "Auto detect duration times"},
        {1, "70000", "Delay time65535ms", 1, "Auto detect duration times"},
        {1, "007", "Delay time007ms", 1, "Auto detect duration times"},
        {2, "70000", "Delay time65535ms", 65535, "Fix Times 65535 ms"},
    };
    for (const Case& c : cases) {
        Open(0);
        KBForm2->TimeMode = c.timeMode;
        KBForm2->FixedDelay = 1;
        Drop(KBForm2->Image16, -1);
        ASSERT_TRUE(KBForm2->Panel1->Visible) << c.typed;
        EXPECT_EQ(KBForm2->CaptureMode, 1);
        EXPECT_EQ(KBForm2->Label5->Caption(), "Delay time ms (input 1 to 65535)");
        EXPECT_EQ(KBForm2->Edit1->GetText(), "1");
        KBForm2->Edit1->Text = c.typed;
        KBForm2->Image121Click(nullptr);
        EXPECT_EQ(Rows(), std::vector<std::string>{c.row}) << c.typed;
        EXPECT_EQ(KBForm2->FixedDelay, c.fixedDelay) << c.typed;
        EXPECT_EQ(KBForm2->Label9->Caption(), c.timeCaption) << c.typed;
        EXPECT_FALSE(KBForm2->Panel1->Visible);
        EXPECT_TRUE(KBForm2->ListBox1->Visible);
        EXPECT_EQ(KBForm2->CaptureMode, 0);
        EXPECT_EQ(KBForm2->MacroSize, 4);
        KBForm2->Image133Click(nullptr);
    }

    // An empty entry: the platform's message, the panel stays.
    Open(0);
    Drop(KBForm2->Image16, -1);
    KBForm2->Edit1->Text = "";
    dialogs.messages.clear();
    KBForm2->Image121Click(nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].Text, "'' is not a valid integer value");
    EXPECT_TRUE(KBForm2->Panel1->Visible);
    EXPECT_TRUE(Rows().empty());

    // Only digits and backspace reach the entry.
    KBForm2->Edit1->Text = "";
    for (char32_t ch : {U'1', U'x', U'-', U'2'}) Type(KBForm2->Edit1, ch);
    EXPECT_EQ(KBForm2->Edit1->GetText(), "12");
}

TEST_F(KbEditor, DropsAddAtTheRowUnderThePointer) {
    struct Case {
        const char* what;
        int rows;
        int dropOn;  // -1: below the last row
        int insertIndex;
    };
    const Case cases[] = {
        {"below the last row", 3, -1, 3},
        {"on an empty list", 0, -1, 0},
        {"on row 2", 4, 2, 2},
    };
    for (const Case& c : cases) {
        Open(0);
        for (int i = 0; i < c.rows; ++i) AddRows({DelayRow(T(), i + 1)});
        Drop(KBForm2->Image16, c.dropOn);
        EXPECT_EQ(KBForm2->InsertIndex, c.insertIndex) << c.what;
        EXPECT_EQ(KBForm2->Modified, 1) << c.what;
        KBForm2->Edit1->Text = "99";
        KBForm2->Image121Click(nullptr);
        ASSERT_EQ(KBForm2->List.Count(), c.rows + 1) << c.what;
        EXPECT_EQ(Rows()[size_t(c.insertIndex)], "Delay time99ms") << c.what;
        EXPECT_EQ(KBForm2->ListBox1->ItemIndex, c.insertIndex) << c.what;
        KBForm2->Image133Click(nullptr);
        dialogs.Answer(vcl::IDNO);
    }

    // Each add icon opens its panel and arms its capture.
    struct Icon {
        vcl::TImage* TKBForm2::*icon;
        int mode;
        const char* prompt;
        bool startRecordEnabled;
    };
    const Icon icons[] = {
        {&TKBForm2::Image17, 2, "Mouse Button Input", false}, {&TKBForm2::Image18, 3, "Mouse Button Input", false},
        {&TKBForm2::Image19, 4, "Keyboard Button Input", true}, {&TKBForm2::Image110, 5, "Keyboard Button Input", true},
    };
    for (const Icon& i : icons) {
        Open(0);
        Drop(KBForm2->*i.icon, -1);
        EXPECT_EQ(KBForm2->CaptureMode, i.mode);
        EXPECT_EQ(KBForm2->Label5->Caption(), i.prompt);
        EXPECT_FALSE(KBForm2->Edit1->Visible);
        EXPECT_FALSE(KBForm2->Image121->Visible);
        EXPECT_FALSE(KBForm2->ListBox1->Visible);
        EXPECT_EQ(KBForm2->Image118->Enabled, i.startRecordEnabled);
        // A second drop is refused while the capture is armed.
        bool accept = true;
        KBForm2->ListBox1DragOver(KBForm2->ListBox1, KBForm2->Image16, 5, 5, vcl::dsDragMove, accept);
        EXPECT_FALSE(accept);
        dialogs.Answer(vcl::IDNO);
        KBForm2->Image133Click(nullptr);
        EXPECT_TRUE(KBForm2->Image118->Enabled);
    }
    Open(0);
    screen.SetCursorPos(640, 512);
    Drop(KBForm2->Image112, -1);
    EXPECT_EQ(KBForm2->CaptureMode, 7);
    EXPECT_EQ(KBForm2->Edit4->GetText(), "X:640");
    EXPECT_EQ(KBForm2->Edit5->GetText(), "Y:512");
}

TEST_F(KbEditor, RowsMoveByDraggingAndTheEstimateBoundsOnlyAdding) {
    Open(0);
    AddRows({DelayRow(T(), 1), DelayRow(T(), 2), DelayRow(T(), 3), DelayRow(T(), 4), DelayRow(T(), 5)});
    KBForm2->ListBox1->ItemIndex = 0;
    KBForm2->ListBox1StartDrag(KBForm2->ListBox1, *std::make_unique<vcl::TDragObject*>(nullptr));
    Drop(KBForm2->ListBox1, -1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Delay time2ms", "Delay time3ms", "Delay time4ms", "Delay time5ms",
                                                "Delay time1ms"}));

    struct Case {
        int size;
        bool adds;
    };
    for (const Case c : {Case{2795, true}, Case{2796, false}}) {
        Open(0);
        KBForm2->Image115Click(nullptr);
        AddRows({DelayRow(T(), 1), DelayRow(T(), 2)});
        KBForm2->MacroSize = c.size;
        Drop(KBForm2->Image16, -1);
        EXPECT_EQ(KBForm2->Panel1->Visible, c.adds) << c.size;
        EXPECT_EQ(KBForm2->Modified, 1) << c.size;
        if (!c.adds) {
            KBForm2->ListBox1->ItemIndex = 1;
            KBForm2->ListBox1StartDrag(KBForm2->ListBox1, *std::make_unique<vcl::TDragObject*>(nullptr));
            Drop(KBForm2->ListBox1, 0);
            EXPECT_EQ(Rows(), (std::vector<std::string>{"Delay time2ms", "Delay time1ms"})) << "reordering still works";
        }
        dialogs.Answer(vcl::IDNO);
        KBForm2->Image133Click(nullptr);
    }
}

TEST_F(KbEditor, DeleteKeepsOneRowForUndo) {
    // The only row: UNDO puts it back at 0, selected.
    Open(0);
    AddRows({DelayRow(T(), 7)});
    KBForm2->ListBox1->ItemIndex = 0;
    KBForm2->Image114Click(nullptr);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(KBForm2->ListBox1->ItemIndex, -1);
    EXPECT_TRUE(KBForm2->Label7->Visible);
    EXPECT_TRUE(KBForm2->Image135->Visible);
    EXPECT_EQ(KBForm2->Modified, 1) << "a shortened macro is one to save";
    KBForm2->Label7Click(nullptr);
    EXPECT_EQ(Rows(), std::vector<std::string>{"Delay time7ms"});
    EXPECT_EQ(KBForm2->ListBox1->ItemIndex, 0);
    EXPECT_FALSE(KBForm2->Label7->Visible);
    EXPECT_EQ(KBForm2->MacroSize, 4);

    // Two DELETEs, then UNDO: only the second comes back.
    KBForm2->Image115Click(nullptr);
    AddRows({DelayRow(T(), 1), DelayRow(T(), 2), DelayRow(T(), 3)});
    KBForm2->ListBox1->ItemIndex = 0;
    KBForm2->Image114Click(nullptr);
    KBForm2->ListBox1->ItemIndex = 1;
    KBForm2->Image114Click(nullptr);
    KBForm2->Label7Click(nullptr);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Delay time2ms", "Delay time3ms"}));

    // DELETE, DELETE ALL, UNDO: the row comes back at the end.
    KBForm2->Image115Click(nullptr);
    AddRows({DelayRow(T(), 1), DelayRow(T(), 2), DelayRow(T(), 3)});
    KBForm2->ListBox1->ItemIndex = 2;
    KBForm2->Image114Click(nullptr);
    KBForm2->Image115Click(nullptr);
    EXPECT_TRUE(KBForm2->Label7->Visible);
    AddRows({DelayRow(T(), 9)});
    KBForm2->Label7Click(nullptr);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Delay time9ms", "Delay time3ms"}));

    // DELETE with nothing selected removes nothing but offers UNDO.
    KBForm2->Modified = 0;
    KBForm2->ListBox1->ItemIndex = -1;
    KBForm2->Image114Click(nullptr);
    EXPECT_EQ(KBForm2->List.Count(), 2);
    EXPECT_EQ(KBForm2->Modified, 0);
    EXPECT_TRUE(KBForm2->Label7->Visible);

    // DELETE ALL resets the modes; the user's DELETE ALL marks the macro.
    KBForm2->RunMode = 2;
    KBForm2->TimeMode = 0;
    KBForm2->Image115Click(nullptr);
    EXPECT_EQ(KBForm2->RunMode, 0);
    EXPECT_EQ(KBForm2->TimeMode, 1);
    EXPECT_EQ(KBForm2->Label8->Caption(), "Run Once(Double click then change mode)");
    EXPECT_EQ(KBForm2->Modified, 1);
}

TEST_F(KbEditor, ADoubleClickOpensThePanelOfTheRowsKind) {
    Open(0);
    AddRows({PointRow(640, 512), MouseRow(T(), macro::LU), KeyDownRow(T(), "A", 4), MouseRow(T(), macro::WD),
             DelayRow(T(), 30)});
    struct Case {
        int row;
        bool opens;
        int mode;
        const char* prompt;
    };
    const Case cases[] = {
        {0, false, 0, ""},
        {2, true, 4, "Keyboard Button Input"},
        {3, true, 6, "Scroll Wheel Input"},
        {4, true, 1, "Delay time ms (input 1 to 65535)"},
    };
    for (const Case& c : cases) {
        KBForm2->Modified = 0;
        KBForm2->ListBox1->ItemIndex = c.row;
        KBForm2->ListBox1DblClick(nullptr);
        EXPECT_EQ(KBForm2->Panel1->Visible, c.opens) << c.row;
        EXPECT_EQ(KBForm2->CaptureMode, c.mode) << c.row;
        EXPECT_EQ(KBForm2->ReplaceSelected, c.opens) << c.row;
        EXPECT_EQ(KBForm2->Modified, c.opens ? 1 : 0) << c.row;
        if (c.opens) EXPECT_EQ(KBForm2->Label5->Caption(), c.prompt) << c.row;
        if (c.mode == 1) {
            EXPECT_EQ(KBForm2->Edit1->GetText(), "1");
            KBForm2->Edit1->Text = "45";
            KBForm2->Image121Click(nullptr);
            EXPECT_EQ(Rows()[4], "Delay time45ms") << "the double-clicked delay is replaced";
            EXPECT_EQ(KBForm2->List.Count(), 5);
        }
        KBForm2->Panel1->Visible = false;
        KBForm2->ListBox1->Visible = true;
        KBForm2->CaptureMode = 0;
        KBForm2->ReplaceSelected = false;
    }

    // A mouse release: the panel at once, its capture armed by Timer1.
    KBForm2->ListBox1->ItemIndex = 1;
    KBForm2->ListBox1DblClick(nullptr);
    EXPECT_TRUE(KBForm2->Panel1->Visible);
    EXPECT_EQ(KBForm2->Label5->Caption(), "Mouse Button Input");
    EXPECT_EQ(KBForm2->CaptureMode, 0);
    EXPECT_TRUE(KBForm2->Timer1->Enabled);
    EXPECT_EQ(KBForm2->Timer1->Interval, 300u);

    // Leaving closes it: nothing armed, no timer left to arm it later, and
    // the next drop inserts.
    dialogs.Answer(vcl::IDNO);
    KBForm2->Image133Click(nullptr);
    EXPECT_FALSE(KBForm2->ReplaceSelected);
    EXPECT_FALSE(KBForm2->Timer1->Enabled);
    EXPECT_FALSE(KBForm2->Timer2->Enabled);
    Open(0);
    AddRows({DelayRow(T(), 1)});
    KBForm2->ListBox1->ItemIndex = 0;
    Drop(KBForm2->Image16, -1);
    KBForm2->Edit1->Text = "2";
    KBForm2->Image121Click(nullptr);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Delay time1ms", "Delay time2ms"}));
}

TEST_F(KbEditor, TheScrollBarFollowsAndTheArrowsRepeat) {
    Open(0);
    for (int i = 0; i < 7; ++i) AddRows({DelayRow(T(), i + 1)});
    EXPECT_EQ(KBForm2->ListScrollBar->Min, 0);
    EXPECT_EQ(KBForm2->ListScrollBar->Max, 1);
    for (int i = 0; i < 13; ++i) AddRows({DelayRow(T(), 10)});

    testsupport::Press(KBForm2->Image142, {5, 5});
    EXPECT_EQ(KBForm2->ListBox1->TopIndex, 1) << "at once";
    EXPECT_EQ(KBForm2->Timer3->Interval, 500u);
    ASSERT_TRUE(FireTimer(KBForm2->Timer3));
    EXPECT_EQ(KBForm2->ListBox1->TopIndex, 2);
    EXPECT_EQ(KBForm2->Timer3->Interval, 100u);
    ASSERT_TRUE(FireTimer(KBForm2->Timer3));
    EXPECT_EQ(KBForm2->ListBox1->TopIndex, 3);
    EXPECT_EQ(KBForm2->ListScrollBar->GetValue(), 3);
    testsupport::Release(KBForm2->Image142, {5, 5});
    EXPECT_FALSE(KBForm2->Timer3->Enabled);

    testsupport::Press(KBForm2->Image132, {5, 5});
    EXPECT_EQ(KBForm2->ListBox1->TopIndex, 2);
    testsupport::Release(KBForm2->Image132, {5, 5});

    testsupport::Wheel(KBForm2->ListBox1, -120);
    EXPECT_EQ(KBForm2->ListBox1->TopIndex, 3) << "one notch, one row";
    testsupport::Wheel(KBForm2->ListBox1, 120);
    EXPECT_EQ(KBForm2->ListBox1->TopIndex, 2);

    KBForm2->ListScrollBar->SetValue(9);
    EXPECT_EQ(KBForm2->ListBox1->TopIndex, 9);
}
