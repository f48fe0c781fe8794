// The keyboard's memory as the page reads it: the basic-function blocks
// (written from "Basicmem.ini" when block 0 was never programmed) and the
// macro directory.
#include <cstring>

#include "keyboard/core/HoltekFunctionBlocks.h"
#include "keyboard/holtek/HoltekKeyPage.h"
#include "platform/Clock.h"

namespace hk = keyboard::holtek;

void THoltekKeyPage::ProbeFunctionBlocks() {
    hk::Block block0;
    const bool read = ReadBlock(hk::ReadMemoryCommand(hk::FunctionBlockBase), block0);
    if (!read) loadMissed_ = true;
    // A block that did not come is not taken for an erased one: nothing is
    // written over a function area the page could not see.
    if (read && !hk::FunctionBlocksProgrammed(block0)) {
        UploadIndex = 0;
        FunctionUploadTimer->Enabled = true;
        return;
    }
    LoadBusy = false;
    LoadStep = 1;
}

void THoltekKeyPage::FunctionUploadTick(vcl::TObject*) {
    FunctionUploadTimer->Enabled = false;
    if (UploadIndex >= BasicFunctionCount || !Device()) {
        LoadBusy = false;
        LoadStep = 1;
        return;
    }
    const int i = UploadIndex;
    const hk::Block block = FunctionFile ? hk::FunctionBlockFromFile(*FunctionFile, i) : hk::Block{};
    if (!WriteBlock(hk::WriteMemoryCommand(hk::FunctionBlockAddress(i)), block)) {
        // The load stops at its next tick.
        loadMissed_ = true;
        LoadBusy = false;
        LoadStep = 1;
        return;
    }
    ++UploadIndex;
    FunctionUploadTimer->Enabled = true;
}

bool THoltekKeyPage::EnsureDirectoryPageRead(int n) {
    if (n < 0 || n >= hk::DirectoryPageCount) return false;
    if (DirectoryPageRead[n]) return true;
    hk::Block low, high;
    const uint32_t address = hk::DirectoryPageAddress(n);
    bool ok = ReadBlock(hk::ReadMemoryCommand(address), low);
    platform::Sleep(10);
    if (ok) {
        ok = ReadBlock(hk::ReadMemoryCommand(address + 64), high);
        platform::Sleep(10);
    }
    DirectoryPageRead[n] = ok;
    if (ok) {
        std::memcpy(DirectoryPages[n], low.data(), 64);
        std::memcpy(DirectoryPages[n] + 64, high.data(), 64);
        hk::DecodeDirectoryPage(DirectoryPages[n], n, Macros);
    } else {
        std::memset(DirectoryPages[n], 0, sizeof DirectoryPages[n]);
        for (int e = 0; e < hk::EntriesPerPage; ++e) Macros[8 * n + e] = hk::UnreadEntry();
    }
    return ok;
}

bool THoltekKeyPage::ReadMacroDirectory() {
    for (bool& read : DirectoryPageRead) read = false;
    for (int n = 0; n < hk::DirectoryPageCount; ++n)
        if (!EnsureDirectoryPageRead(n)) return false;
    return true;
}
