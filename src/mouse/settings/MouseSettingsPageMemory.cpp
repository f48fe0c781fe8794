// The mouse settings page: the memory page (Clean Memory, BACKUP, RESTORE)
// and Clean Memory for both families.
//
// The long loops run inside their click handlers: the page waits, only the
// busy window moves, and the progress bar draws each position at once.
// MemoryBusy refuses a second start of any of the three actions meanwhile.
#include <array>

#include "mouse/core/ModelLayout.h"
#include "mouse/core/MouseDriver.h"
#include "mouse/settings/MouseSettingsPage.h"
#include "pages/DeviceFailure.h"
#include "pages/contracts/MouseButtonsShowing.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "shell/Startup.h"
#include "shell/app/BusyIndicator.h"

void TMouseSettingsPage::CreateMemoryPage() {
    using namespace vcl;
    // One row per action: the button with its caption on it, and below it
    // the line that says what it does.
    auto row = [this](int top, TImage*& button, TLabel*& caption, TLabel*& description,
                      void (TMouseSettingsPage::*click)(TObject*)) {
        button = new TImage(SubPage);
        button->SetBounds(190, top, 240, 44);
        button->Visible = false;
        caption = new TLabel(SubPage);
        caption->SetBounds(190, top, 240, 44);
        caption->Transparent = true;
        caption->Alignment = taCenter;
        caption->Layout = tlCenter;
        caption->Font->Name = "Tahoma";
        caption->Font->Height = -17;
        caption->Font->Color = clWhite;
        caption->OnClick = Method(this, click);
        caption->OnMouseEnter = Method(this, &TMouseSettingsPage::BoldEnter);
        caption->OnMouseLeave = Method(this, &TMouseSettingsPage::BoldLeave);
        caption->Visible = false;
        description = new TLabel(SubPage);
        description->SetBounds(60, top + 54, 500, 24);
        description->Transparent = true;
        description->Alignment = taCenter;
        description->Font->Name = "Tahoma";
        description->Font->Height = -14;
        description->Font->Color = clSilver;
        description->Visible = false;
    };
    row(190, CleanMemoryButtonFace, CleanMemoryButton, CleanMemoryDescription, &TMouseSettingsPage::CleanMemoryClick);
    row(330, BackupButtonFace, BackupButton, BackupDescription, &TMouseSettingsPage::BackupClick);
    row(470, RestoreButtonFace, RestoreButton, RestoreDescription, &TMouseSettingsPage::RestoreClick);

    BackupDialog = new TSaveDialog(this);
    BackupDialog->DefaultExt = "*.meb";
    BackupDialog->FileName = "backup.meb";
    BackupDialog->Filter = "meb File(*.meb)|*.meb";
    RestoreDialog = new TOpenDialog(this);
    RestoreDialog->Filter = "meb File(*.meb)|*.meb";
}

std::vector<vcl::TControl*> TMouseSettingsPage::MemoryPageControls() const {
    return {CleanMemoryButton, BackupButton,           RestoreButton,     CleanMemoryButtonFace, BackupButtonFace,
            RestoreButtonFace, CleanMemoryDescription, BackupDescription, RestoreDescription};
}

void TMouseSettingsPage::OpenMemoryPage(const std::string& background, int tile) {
    OpenSubPage(background, 620, 675);
    platform::IniFile& texts = shell::LanguageIni();
    for (vcl::TImage* button : {CleanMemoryButtonFace, BackupButtonFace, RestoreButtonFace})
        button->Picture->LoadFromFile(platform::DevicePicture("MEM-BUTTON.png"));
    CleanMemoryButton->Caption = texts.ReadString("ButtonHint", "CleanA", "Clean memory");
    CleanMemoryDescription->Caption = texts.ReadString("ButtonHint", "Hintclean", "Clean all macros in memory");
    BackupButton->Caption = texts.ReadString("ButtonHint", "Take", "Backup memory");
    BackupDescription->Caption = texts.ReadString("MacroList1String", "Take", "Backup the memory to file");
    RestoreButton->Caption = texts.ReadString("ButtonHint", "Restore", "Restore memory");
    RestoreDescription->Caption = texts.ReadString("MacroList1String", "Take2", "Backup the memory to file");
    PageType = tile;
    ShowView(MemoryView);
}

void TMouseSettingsPage::ShowProgress(int maximum) {
    TransferProgress->Max = maximum;
    TransferProgress->Position = 0;
    TransferProgress->Visible = true;
}

void TMouseSettingsPage::ForgetMouseContents() {
    if (Buttons()) Model().Forget();
    Loaded = 0;
}

// ---- Clean Memory ----

void TMouseSettingsPage::CleanMemoryClick(vcl::TObject*) {
    mouse::MouseDriver* driver = Driver();
    if (!driver || !Buttons()) return;
    platform::IniFile& texts = shell::LanguageIni();
    const int answer = vcl::MessageBox(this, texts.ReadString("MacroList1String", "Clean", "It will take few minute!"),
                                       texts.ReadString("MacroList1String", "WW", "Warning!"), vcl::MB_YESNO);
    if (answer != vcl::IDYES || MemoryBusy == 1) return;
    if (const std::string refusal = driver->CleanMemoryRefusal(texts, ModelName); !refusal.empty()) {
        vcl::MessageBox(this, refusal, "Warning", vcl::MB_OK);
        return;
    }
    MemoryBusy = 1;
    const qint64 busy = shell::BusyIndicator::Start();
    const pages::ActionOutcome erased = CleanMemory();
    TransferProgress->Visible = false;
    MemoryBusy = 0;
    if (!pages::EndAction(this, erased)) return;
    shell::BusyIndicator::Close(busy);
}

// Every button of every profile back to the model's default and the macro
// list emptied. A write the mouse did not take ends the erase there: both
// pages read the mouse again when next shown.
pages::ActionOutcome TMouseSettingsPage::CleanMemory() {
    mouse::MouseModel& page = Model();
    mouse::ReadLayoutAgain(page, shell::LanguageIni());
    mouse::MouseDriver* driver = Driver();
    ShowProgress(driver->CleanMemorySteps(page));
    const auto step = [this](int position) { TransferProgress->Position = position; };
    const auto redraw = [this, &page](int profile) {
        return page.Loaded != 1 || Buttons()->DrawProfileButtons(profile).WentThrough();
    };
    const mouse::DeviceOutcome erased = driver->CleanMemory(page, step, redraw);
    if (erased) return {};
    ForgetMouseContents();
    return Stopped(erased.StopAddress() >= 0
                       ? "It stopped taking the erase at address " + std::to_string(erased.StopAddress()) +
                             ". Its memory was not erased; please try Clean Memory again."
                       : "Its memory was not erased completely; please try Clean Memory again.",
                   erased);
}
