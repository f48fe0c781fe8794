// The keyboard's memory as the page reads it: the basic-function blocks
// (written from "Basicmem.ini" when block 0 was never programmed) and the
// macro directory.
#include "keyboard/core/HoltekFunctionBlocks.h"
#include "keyboard/holtek/HoltekKeyPage.h"

namespace hk = keyboard::holtek;

void THoltekKeyPage::ProbeFunctionBlocks() {
    hk::Block block0;
    const hk::Outcome probed = driver_.ReadFunctionBlock(0, block0);
    const bool read = probed.IsDone();
    if (!read) loadMissed_ = probed;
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
    if (UploadIndex >= BasicFunctionCount || !driver_.Connected()) {
        LoadBusy = false;
        LoadStep = 1;
        return;
    }
    const int i = UploadIndex;
    const hk::Block block = FunctionFile ? hk::FunctionBlockFromFile(*FunctionFile, i) : hk::Block{};
    if (const hk::Outcome written = driver_.WriteFunctionBlock(i, block); !written) {
        // The load stops at its next tick.
        loadMissed_ = written;
        LoadBusy = false;
        LoadStep = 1;
        return;
    }
    ++UploadIndex;
    FunctionUploadTimer->Enabled = true;
}
