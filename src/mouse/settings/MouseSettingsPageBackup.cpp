// The mouse settings page: BACKUP copies the mouse's whole memory into a
// backup file, RESTORE writes such a file back.
//
// A backup is read whole before the file is written, and written with one
// write of the file: a mouse that stops answering leaves no file and never
// spoils an older one. A restore checks the whole file before its first
// write, and stops at the first write the mouse does not take, with no
// commit after it.
#include <algorithm>

#include "device/CommandMouseLink.h"
#include "mouse/core/MemoryBackupFile.h"
#include "mouse/settings/MouseSettingsPage.h"
#include "shell/Startup.h"
#include "shell/app/BusyIndicator.h"

namespace {

namespace backup = mouse::backup;

constexpr int ReadChunk = 7;    // bytes of one memory read
constexpr int BlockSize = 32;   // bytes of one memory write; memory-image backups read in blocks of it too
constexpr int SettingsCommit = 0;

int BytesOf(const backup::Image& image) {
    int total = int(image.memory.size());
    for (const backup::AreaBytes& extra : image.extras) total += int(extra.bytes.size());
    return total;
}

}  // namespace

bool TMouseSettingsPage::AskForMemoryFile(const char* key, const char* fallback, vcl::TOpenDialog* dialog) {
    if (MemoryBusy == 1 || !Mouse()) return false;
    platform::IniFile& texts = shell::LanguageIni();
    const int answer = vcl::MessageBox(this, texts.ReadString("MacroList1String", key, fallback),
                                       texts.ReadString("MacroList1String", "WW", "Warning!"), vcl::MB_YESNO);
    return answer == vcl::IDYES && dialog->Execute();
}

void TMouseSettingsPage::BackupClick(vcl::TObject*) {
    if (AskForMemoryFile("Take", "Backup the memory to file", BackupDialog)) BackupMemoryToFile(BackupDialog->FileName);
}

void TMouseSettingsPage::BackupMemoryToFile(const std::string& fileName) {
    device::CommandMouseLink* mouse = Mouse();
    if (!mouse || mouse->Transport.GetDeviceCount() <= 0) {
        MemoryBusy = 0;
        return;
    }
    MemoryBusy = 1;
    const qint64 busy = shell::BusyIndicator::Start();
    const backup::Layout layout = backup::LayoutOf(shell::LanguageIni(), ModelName);
    if (Buttons()) Model().MemorySize = layout.count;

    const bool image = MemoryImage();
    const std::string path = Path();
    int total = layout.count;
    for (const backup::Area& area : layout.extras) total += area.size;
    ShowProgress((total + BlockSize - 1) / BlockSize);
    int done = 0;
    int failedAt = -1;
    // Reads count bytes from address with the checked read of each family;
    // false at the first read that went unanswered.
    auto readArea = [&](int address, uint8_t* out, int count) {
        for (int offset = 0; offset < count; offset += ReadChunk) {
            uint8_t reply[device::MouseReportSize] = {};
            const int ok = image ? device::MouseLink::ReadMemoryReply(path, address + offset, reply)
                                 : mouse->Transport.ReadMemoryByIndex(DeviceSlot, address + offset, reply);
            if (!ok) {
                failedAt = address + offset;
                return false;
            }
            const int taken = std::min(ReadChunk, count - offset);
            std::copy(reply + 2, reply + 2 + taken, out + offset);
            done += taken;
            TransferProgress->Position = done / BlockSize;
        }
        return true;
    };

    backup::Image memory;
    memory.memory.resize(size_t(layout.count));
    bool read = true;
    if (image) {
        for (int a = 0; read && a < layout.count; a += BlockSize)
            read = readArea(a, memory.memory.data() + a, std::min(BlockSize, layout.count - a));
    } else {
        read = readArea(0, memory.memory.data(), layout.count);
    }
    for (const backup::Area& area : layout.extras) {
        if (!read) break;
        backup::AreaBytes extra{area, std::vector<uint8_t>(size_t(area.size))};
        read = readArea(area.address, extra.bytes.data(), area.size);
        memory.extras.push_back(std::move(extra));
    }
    TransferProgress->Visible = false;
    shell::BusyIndicator::Close(busy);

    if (!read) {
        MemoryBusy = 0;
        MouseDidNotAnswer("Its memory was not read from address " + std::to_string(failedAt) +
                          " on, so no backup was written.");
        return;
    }
    if (!backup::WriteBackupFile(fileName, ModelName, memory)) {
        vcl::MessageBox(this, "The backup could not be written to " + fileName + ".", "Warning", vcl::MB_OK);
    }
    MemoryBusy = 0;
}

void TMouseSettingsPage::RestoreClick(vcl::TObject*) {
    if (AskForMemoryFile("Take2", "write the memory from file", RestoreDialog))
        RestoreMemoryFromFile(RestoreDialog->FileName);
}

void TMouseSettingsPage::RestoreMemoryFromFile(const std::string& fileName) {
    device::CommandMouseLink* mouse = Mouse();
    if (!mouse) return;
    MemoryBusy = 1;
    const backup::Layout layout = backup::LayoutOf(shell::LanguageIni(), ModelName);
    const backup::ReadResult file = backup::ReadBackupFile(fileName, layout);
    if (file.problem != backup::Problem::None) {
        vcl::MessageBox(this, backup::ProblemText(file, layout) + " Nothing was written to the mouse.", "Warning",
                        vcl::MB_OK);
        MemoryBusy = 0;
        return;
    }

    const bool image = MemoryImage();
    const std::string path = Path();
    const int total = BytesOf(file.image);
    ShowProgress((total + BlockSize - 1) / BlockSize);
    const qint64 busy = shell::BusyIndicator::Start();
    int done = 0;
    int failedAt = -1;
    // Writes the bytes from address in blocks of 32; false at the first
    // block the mouse did not take.
    auto writeArea = [&](int address, const std::vector<uint8_t>& bytes) {
        for (int offset = 0; offset < int(bytes.size()); offset += BlockSize) {
            const int count = std::min(BlockSize, int(bytes.size()) - offset);
            const uint8_t* data = bytes.data() + offset;
            int ok = 0;
            if (image)
                ok = device::MouseLink::WriteMemory(path, address + offset, data, count);
            else if (count == BlockSize)
                ok = mouse->Transport.WriteRecordByIndex(DeviceSlot, address + offset, data);
            else
                ok = mouse->Transport.WriteMemoryByIndex(DeviceSlot, address + offset, data, count);
            if (!ok) {
                failedAt = address + offset;
                return false;
            }
            done += count;
            TransferProgress->Position = done / BlockSize;
        }
        return true;
    };
    bool written = writeArea(0, file.image.memory);
    for (const backup::AreaBytes& extra : file.image.extras)
        written = written && writeArea(extra.area.address, extra.bytes);
    TransferProgress->Visible = false;
    LogoRead = 0;  // the logo editor reads the mouse again

    // Nothing is committed after a block the mouse did not take.
    const auto incomplete = [&](const std::string& where) {
        ForgetMouseContents();
        MemoryBusy = 0;
        MouseDidNotAnswer(where + " The restore is incomplete: please restore the backup again.");
    };
    if (!written)
        return incomplete("It stopped taking the backup at address " + std::to_string(failedAt) + ", after " +
                          std::to_string(done) + " of " + std::to_string(total) + " bytes.");
    if (image) {
        if (!device::MouseLink::CommitMemory(path, SettingsCommit))
            return incomplete("It did not take the commit that ends the restore.");
        LoadTimer->Enabled = true;  // the settings page reads the mouse again
    }
    if (Buttons()) Model().Forget();
    shell::BusyIndicator::Close(busy);
    MemoryBusy = 0;
}
