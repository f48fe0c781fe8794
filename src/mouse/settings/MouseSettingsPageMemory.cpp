// The mouse settings page: the memory page (Clean Memory, BACKUP, RESTORE)
// and Clean Memory for both families.
//
// The long loops run inside their click handlers: the page waits, only the
// busy window moves, and the progress bar draws each position at once.
// MemoryBusy refuses a second start of any of the three actions meanwhile.
#include <array>
#include <optional>

#include "device/CommandMouseLink.h"
#include "mouse/core/ModelLayout.h"
#include "mouse/settings/MouseSettingsPage.h"
#include "pages/contracts/MouseButtonsShowing.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/StrToInt.h"
#include "shell/Startup.h"
#include "shell/app/BusyIndicator.h"

namespace {

constexpr int PlanePauseMs = 10;
constexpr int InfoPauseMs = 30;
constexpr int ImageButtonCommit = 1;
constexpr int CommandMappedButtons = 12;

}  // namespace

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

void TMouseSettingsPage::OpenMemoryPage(const std::string& background) {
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
    PageType = MemoryImage() ? 5 : 6;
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
    if (!Mouse() || !Buttons()) return;
    platform::IniFile& texts = shell::LanguageIni();
    const int answer = vcl::MessageBox(this, texts.ReadString("MacroList1String", "Clean", "It will take few minute!"),
                                       texts.ReadString("MacroList1String", "WW", "Warning!"), vcl::MB_YESNO);
    if (answer != vcl::IDYES || MemoryBusy == 1) return;
    if (MemoryImage()) {
        // Without it the cleared macro list would land at address 0, over
        // the light level and the resolution stages.
        const std::optional<int> state =
            platform::ParseInt(texts.ReadString(ModelName + "-Setting", "MacroState", ""));
        if (!state || *state <= 0) {
            vcl::MessageBox(this,
                            "The language file names no place for this mouse's macro list ([" + ModelName +
                                "-Setting] \"MacroState\"), so its memory was not erased.",
                            "Warning", vcl::MB_OK);
            return;
        }
    }
    MemoryBusy = 1;
    const qint64 busy = shell::BusyIndicator::Start();
    if (MemoryImage())
        CleanMemoryImage(Path());
    else
        CleanCommandModel();
    TransferProgress->Visible = false;
    shell::BusyIndicator::Close(busy);
    MemoryBusy = 0;
}

// Every button of every profile back to the model's default and the macro
// list emptied. The macro streams and records stay; the cleared bitmap marks
// every slot free.
void TMouseSettingsPage::CleanMemoryImage(const std::string& path) {
    platform::IniFile& ini = shell::LanguageIni();
    mouse::MouseModel& page = Model();
    ShowProgress(mouse::ImageButtonCount + mouse::ImageProfileCount);
    mouse::MousePageData model;
    model.ModelName = ModelName;
    mouse::ReadMemoryImageParameters(model, ini);
    page.ProfileTotal = model.ProfileTotal;
    page.MacroTotal = model.MacroTotal;
    mouse::ReadDefaultButtonCodes(ini, ModelName, page.DefaultButtonCodes);
    // Reading the default codes stands for the bar's first steps, one a button.
    int step = mouse::ImageButtonCount;
    TransferProgress->Position = step - 1;
    // A write the mouse did not take ends the erase there, with no commit:
    // the mouse goes on with the memory it runs on, and both pages read it
    // again when next shown.
    auto stopped = [this](int address) {
        ForgetMouseContents();
        MouseDidNotAnswer("It stopped taking the erase at address " + std::to_string(address) +
                          ". Its memory was not erased; please try Clean Memory again.");
    };
    for (int p = 0; p < page.ProfileTotal; ++p) {
        for (int b = 0; b < mouse::ImageButtonCount; ++b) {
            page.ButtonRecordScratch = {1, 0, 0, 0};
            page.DecodeDefaultButtonCode(p, b);
            const mouse::ButtonRecord record = page.ButtonRecordScratch;
            page.Profiles[size_t(p)].ButtonRecord[size_t(b)] = record;
            mouse::blocks::SetButton(page.ProfileBlockImage[size_t(p)], b, record);
        }
        const int address = mouse::blocks::PlanesAddress(p);
        // Every button was set: the block's planes are the defaults whole.
        const uint8_t* planes = page.ProfileBlockImage[size_t(p)].data() + mouse::blocks::PlanesOffset;
        if (!device::MouseLink::WriteMemory(path, address, planes, mouse::blocks::PlanesSize))
            return stopped(address);
        TransferProgress->Position = step++;
        platform::Sleep(PlanePauseMs);
    }
    for (int k = 0; k < page.MacroTotal; ++k) page.Macros[size_t(k)] = mouse::Struct_Macro{0, "", 0};
    page.MacroStateAddress = model.MacroStateAddress;
    page.MacroUsedBitmap.fill(0);
    if (!device::MouseLink::WriteMemory(path, page.MacroStateAddress, page.MacroUsedBitmap.data(),
                                        mouse::MacroBitmapSize))
        return stopped(page.MacroStateAddress);
    if (!device::MouseLink::CommitMemory(path, ImageButtonCommit)) return stopped(page.MacroStateAddress);
}

// Every macro's information record emptied, every button mapping reset, the
// macro bitmap cleared and the mouse marked initialised. The first write the
// mouse does not take ends the erase there.
void TMouseSettingsPage::CleanCommandModel() {
    device::CommandMouseLink* mouse = Mouse();
    mouse::MouseModel& page = Model();
    mouse::MousePageData model;
    model.ModelName = ModelName;
    mouse::ReadCommandParameters(model, shell::LanguageIni());
    mouse::LayOutCommandMacros(model);
    page.ProfileTotal = model.ProfileTotal;
    page.ButtonTotal = model.ButtonTotal;
    page.MacroInfoSize = model.MacroInfoSize;
    page.ScriptMemorySize = model.ScriptMemorySize;
    page.MacroMemorySize = model.MacroMemorySize;
    page.MacroTotal = model.MacroTotal;
    page.MemorySize = model.MemorySize;
    page.MacroStateAddress = model.MacroStateAddress;
    page.MacroStateLength = model.MacroStateLength;
    page.MacroInfoAreaSize = model.MacroInfoAreaSize;
    page.MacroDataSize = model.MacroDataSize;
    page.MacroDataAddress = model.MacroDataAddress;
    page.MacroInfoAddress = model.MacroInfoAddress;

    device::MouseLink& link = mouse->Transport;
    const auto stopped = [this] {
        ForgetMouseContents();
        MouseDidNotAnswer("Its memory was not erased completely; please try Clean Memory again.");
    };
    ShowProgress(page.MacroTotal);
    for (int k = 0; k < page.MacroTotal; ++k) {
        // The first and the last byte of the macro's information record.
        const int record = page.MacroInfoAddress[size_t(k)];
        if (!link.WriteByteByIndex(DeviceSlot, record, 0)) return stopped();
        platform::Sleep(InfoPauseMs);
        if (!link.WriteByteByIndex(DeviceSlot, record + page.MacroInfoSize - 1, 0)) return stopped();
        TransferProgress->Position = k;
    }
    for (int k = 0; k < page.MacroTotal; ++k) page.Macros[size_t(k)] = mouse::Struct_Macro{0, "", 0};
    for (int p = 0; p < page.ProfileTotal; ++p)
        for (int b = 0; b < CommandMappedButtons; ++b) {
            if (!mouse->SetButtonMapping(DeviceSlot, p, b, 0, mouse::NoScriptAddress)) return stopped();
            page.Profiles[size_t(p)].MapFlag[size_t(b)] = 0;
            page.Profiles[size_t(p)].MapAddress[size_t(b)] = -1;
        }
    const int failed = device::MouseLink::FailedExchanges();
    const int active = mouse->GetActiveProfile(DeviceSlot);
    if (device::MouseLink::FailedExchanges() != failed || !mouse->SetActiveProfile(DeviceSlot, active))
        return stopped();
    if (page.Loaded == 1 && !Buttons()->DrawProfileButtons(active & 0xFF)) return stopped();
    page.MacroUsedBitmap.fill(0);
    const std::array<uint8_t, mouse::MacroBitmapSize> zeros{};
    if (page.MacroStateLength > 0 &&
        !link.WriteMemoryByIndex(DeviceSlot, page.MacroStateAddress, zeros.data(), page.MacroStateLength))
        return stopped();
    TransferProgress->Visible = false;
    if (!mouse->SetMemoryMarker(DeviceSlot, mouse::CommandMarker) ||
        !link.WriteByteByIndex(DeviceSlot, mouse::CommandMarker, mouse::CommandMarkerByte))
        return stopped();
}
