// The keyboard's memory as the page reads it: the basic-function blocks
// (written from "Basicmem.ini" when block 0 was never programmed) and the
// macro directory.
#include "keyboard/core/HoltekFunctionBlocks.h"
#include "keyboard/holtek/HoltekKeyPage.h"

namespace hk = keyboard::holtek;

void THoltekKeyPage::ProbeFunctionBlocks() {
    hk::Block block0;
    const bool read = driver_.ReadFunctionBlock(0, block0) == hk::Outcome::Done;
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
    if (driver_.WriteFunctionBlock(i, block) != hk::Outcome::Done) {
        // The load stops at its next tick.
        loadMissed_ = true;
        LoadBusy = false;
        LoadStep = 1;
        return;
    }
    ++UploadIndex;
    FunctionUploadTimer->Enabled = true;
}
