// The mouse settings page: BACKUP copies the mouse's whole memory into a
// backup file, RESTORE writes such a file back.
//
// A backup is read whole before the file is written, and written with one
// write of the file: a mouse that stops answering leaves no file and never
// spoils an older one. A restore checks the whole file before its first
// write, and stops at the first write the mouse does not take, with no
// commit after it.
#include <algorithm>

#include "mouse/core/MemoryBackupFile.h"
#include "mouse/core/MouseDriver.h"
#include "mouse/settings/MouseSettingsPage.h"
#include "pages/DeviceFailure.h"
#include "shell/Startup.h"
#include "shell/app/BusyIndicator.h"

namespace {

namespace backup = mouse::backup;

constexpr int BlockSize = 32;  // the progress bar moves a step per 32 bytes

int BytesOf(const backup::Image& image) {
    int total = int(image.memory.size());
    for (const backup::AreaBytes& extra : image.extras) total += int(extra.bytes.size());
    return total;
}

}  // namespace

bool TMouseSettingsPage::AskForMemoryFile(const char* key, const char* fallback, vcl::TOpenDialog* dialog) {
    if (MemoryBusy == 1 || !Driver()) return false;
    platform::IniFile& texts = shell::LanguageIni();
    const int answer = vcl::MessageBox(this, texts.ReadString("MacroList1String", key, fallback),
                                       texts.ReadString("MacroList1String", "WW", "Warning!"), vcl::MB_YESNO);
    return answer == vcl::IDYES && dialog->Execute();
}

void TMouseSettingsPage::BackupClick(vcl::TObject*) {
    if (AskForMemoryFile("Take", "Backup the memory to file", BackupDialog))
        pages::EndAction(this, BackupMemoryToFile(BackupDialog->FileName));
}

pages::ActionOutcome TMouseSettingsPage::BackupMemoryToFile(const std::string& fileName) {
    mouse::MouseDriver* driver = Driver();
    if (!driver || !driver->HasMouse()) {
        MemoryBusy = 0;
        return {};
    }
    MemoryBusy = 1;
    const qint64 busy = shell::BusyIndicator::Start();
    const backup::Layout layout = backup::LayoutOf(shell::LanguageIni(), ModelName);
    if (Buttons()) Model().MemorySize = layout.count;

    int total = layout.count;
    for (const backup::Area& area : layout.extras) total += area.size;
    ShowProgress((total + BlockSize - 1) / BlockSize);
    backup::Image memory;
    const mouse::DeviceOutcome read = driver->BackUp(layout, memory, [this](int done) {
        TransferProgress->Position = done / BlockSize;
    });
    TransferProgress->Visible = false;
    shell::BusyIndicator::Close(busy);

    if (!read) {
        MemoryBusy = 0;
        return Stopped("Its memory was not read from address " + std::to_string(read.StopAddress()) +
                           " on, so no backup was written.",
                       read);
    }
    if (!backup::WriteBackupFile(fileName, ModelName, memory)) {
        vcl::MessageBox(this, "The backup could not be written to " + fileName + ".", "Warning", vcl::MB_OK);
    }
    MemoryBusy = 0;
    return {};
}

void TMouseSettingsPage::RestoreClick(vcl::TObject*) {
    if (AskForMemoryFile("Take2", "write the memory from file", RestoreDialog))
        pages::EndAction(this, RestoreMemoryFromFile(RestoreDialog->FileName));
}

pages::ActionOutcome TMouseSettingsPage::RestoreMemoryFromFile(const std::string& fileName) {
    mouse::MouseDriver* driver = Driver();
    if (!driver) return {};
    MemoryBusy = 1;
    const backup::Layout layout = backup::LayoutOf(shell::LanguageIni(), ModelName);
    const backup::ReadResult file = backup::ReadBackupFile(fileName, layout);
    if (file.problem != backup::Problem::None) {
        vcl::MessageBox(this, backup::ProblemText(file, layout) + " Nothing was written to the mouse.", "Warning",
                        vcl::MB_OK);
        MemoryBusy = 0;
        return {};
    }

    const int total = BytesOf(file.image);
    ShowProgress((total + BlockSize - 1) / BlockSize);
    const qint64 busy = shell::BusyIndicator::Start();
    const mouse::DeviceOutcome written = driver->Restore(file.image, [this](int done) {
        TransferProgress->Position = done / BlockSize;
    });
    TransferProgress->Visible = false;
    LogoRead = 0;  // the logo editor reads the mouse again

    // Nothing is committed after a block the mouse did not take.
    const auto incomplete = [&](const std::string& where) {
        ForgetMouseContents();
        MemoryBusy = 0;
        return Stopped(where + " The restore is incomplete: please restore the backup again.", written);
    };
    if (written.StoppedAtCommit()) return incomplete("It did not take the commit that ends the restore.");
    if (!written)
        return incomplete("It stopped taking the backup at address " + std::to_string(written.StopAddress()) +
                          ", after " + std::to_string(written.BytesDone()) + " of " + std::to_string(total) +
                          " bytes.");
    if (written.Committed()) LoadTimer->Enabled = true;  // the settings page reads the mouse again
    if (Buttons()) Model().Forget();
    shell::BusyIndicator::Close(busy);
    MemoryBusy = 0;
    return {};
}
