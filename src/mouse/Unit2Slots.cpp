// The mouse button page: drawing the button slots and the profile tabs.
// Until they are drawn here, the calls are noted as the stand-in pages note
// theirs.
#include "mouse/Unit2.h"
#include "pages/stubs/StubPage.h"

namespace {
void Note(const std::string& call) { stubs::StubCalls().push_back(call); }
}  // namespace

void TForm2::DrawMemoryModelSlotPictures(int) {}

void TForm2::DrawMemoryModelPage(int profile, int page) {
    Note("TForm2::DrawMemoryModelPage(" + std::to_string(profile) + "," + std::to_string(page) + ")");
}

void TForm2::DrawCommandModelButtons(int profile) {
    Note("TForm2::DrawCommandModelButtons(" + std::to_string(profile) + ")");
}

void TForm2::ShowEnabledProfileTabs() { Note("TForm2::ShowEnabledProfileTabs"); }

void TForm2::SelectProfile(int profile) {
    ActiveProfile = profile;
    Note("TForm2::SelectProfile(" + std::to_string(profile) + ")");
}

void TForm2::Label38Click(vcl::TObject*) { Note("TForm2::Label38Click"); }
void TForm2::Label23Click(vcl::TObject*) { Note("TForm2::Label23Click"); }
void TForm2::Label47Click(vcl::TObject*) { Note("TForm2::Label47Click"); }
