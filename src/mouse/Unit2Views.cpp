// The mouse button page: its three views and the controls each shows, for
// each model family, in one table. The profile view holds the profile tabs,
// the button slots, the page arrows and "Default"; the edit page holds Panel2
// with one grid tab, SAVE, DEFAULT and CANCEL (the profile tabs stay above
// it); the macro list holds Panel2 with the macro grid and its CANCEL.
#include "controls/BitmapSlider.h"
#include "controls/HoverImage.h"
#include "mouse/Unit2.h"

namespace {

using pages::Bit;
using mouse::EditTab;

constexpr int TabTop = 4, TabHeight = 20;

}  // namespace

void TForm2::BuildViewTable() {
    const pages::ViewSet profiles = Bit(ProfileView), edit = Bit(EditView), list = Bit(MacroListView);
    const pages::FamilySet image = Bit(mouse::MemoryImageFamily), vespril = Bit(mouse::VesprilFamily),
                           command = Bit(mouse::VesprilFamily) | Bit(mouse::CommandFamily);
    auto grid = [this](EditTab tab) {
        return [this, tab] { return EditMode == int(tab); };
    };
    // The parameter panel stands where a grid's scroll bar was.
    auto gridBar = [this](EditTab tab) {
        return [this, tab] { return EditMode == int(tab) && !Panel3->Visible; };
    };
    // Command models: the second page shows slots 3 to 9, the first 0 to 8.
    auto firstRow = [this] { return mouse::IsMemoryImageModel(ModelName) || ButtonPage == 0; };
    auto tenthSlot = [this] { return ButtonPage == 1; };

    // The frame, on every view.
    views_.Add({Image14, Label34, Image120, Image143, Image121, Image122, Image144, Image151, Image147, Image145,
                Label35, Label38, Label47, Label23},
               pages::EveryView);
    // An empty picture of the title bar; nothing shows in it.
    views_.Add({Image124}, 0);

    views_.Add({Label36}, profiles);
    for (int p = 0; p < mouse::ImageProfileCount; ++p)
        views_.Add({ProfileTab(p)}, profiles | edit, pages::EveryFamily, [this, p] { return profileTabShown_[p]; });
    for (int s = 0; s < 3; ++s)
        views_.Add({SlotPicture(s), SlotIcon(s), SlotUpperLine(s), SlotLowerLine(s)}, profiles, pages::EveryFamily,
                   firstRow);
    views_.Add({Image118, Image123}, profiles, pages::EveryFamily, firstRow);
    for (int s = 3; s < 9; ++s)
        views_.Add({SlotPicture(s), SlotIcon(s), SlotUpperLine(s), SlotLowerLine(s)}, profiles);
    views_.Add({SlotPicture(9), SlotIcon(9), SlotUpperLine(9), SlotLowerLine(9)}, profiles, command, tenthSlot);
    // The name labels only hold the slots' names.
    for (int s = 0; s < 10; ++s) views_.Add({SlotNameLabel(s)}, 0);
    views_.Add({Image126}, profiles, pages::EveryFamily, [this] { return ButtonPage < LastButtonPage; });
    views_.Add({Image127}, profiles, pages::EveryFamily, [this] { return ButtonPage > 0; });
    views_.Add({Image154}, profiles, pages::EveryFamily, [this] { return LastButtonPage > 0; });

    views_.Add({Panel2, Image149, Image129, Image142}, edit | list);
    views_.Add({Label21, Label22, Label39, Label40, Label48}, edit);
    views_.Add({Label41}, edit, image | vespril);
    views_.Add({DrawGrid1}, edit, pages::EveryFamily, grid(EditTab::Basic));
    views_.Add({FunctionGridSlider}, edit, pages::EveryFamily, gridBar(EditTab::Basic));
    views_.Add({DrawGrid3}, edit, pages::EveryFamily, grid(EditTab::KeyMapping));
    views_.Add({KeyGridSlider}, edit, pages::EveryFamily, gridBar(EditTab::KeyMapping));
    views_.Add({DrawGrid2, MacroGridSlider}, edit, pages::EveryFamily, grid(EditTab::Macros));
    views_.Add({DrawGrid2, MacroGridSlider, Label49}, list);
}

// The grid tabs share Panel2's top: three on the models with KEY MAPPING,
// two wide ones on the others.
void TForm2::LayOutEditTabs() {
    switch (mouse::FamilyOf(ModelName)) {
        case mouse::MemoryImageFamily:
            Label21->SetBounds(0, TabTop, 180, TabHeight);
            Label41->SetBounds(208, TabTop, 180, TabHeight);
            Label22->SetBounds(420, TabTop, 180, TabHeight);
            break;
        case mouse::VesprilFamily:
            Label21->SetBounds(0, TabTop, 180, TabHeight);
            Label41->SetBounds(208, TabTop, 180, TabHeight);
            Label22->SetBounds(402, TabTop, 180, TabHeight);
            break;
        case mouse::CommandFamily:
            Label21->SetBounds(0, TabTop, 290, TabHeight);
            Label22->SetBounds(306, TabTop, 290, TabHeight);
            break;
    }
}

void TForm2::ShowView(ButtonPageView view) {
    View = view;
    LayOutEditTabs();
    views_.Show(view, mouse::FamilyOf(ModelName));
}
