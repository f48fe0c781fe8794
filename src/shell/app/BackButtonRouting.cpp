#include "shell/app/BackButtonRouting.h"

#include "pages/Pages.h"

namespace shell {

namespace {

template <class Page>
bool Shown(Page* page) {
    return page && page->Visible;
}

}  // namespace

bool IsBackButtonRelease(const input::RawInputRecord& record) {
    return record.Type == input::kTypeMouse && record.Mouse.Buttons == input::kButton4Up;
}

void RunBackRoutes(const std::vector<BackRoute>& routes, vcl::TObject* sender) {
    for (const BackRoute& route : routes)
        if (route.applies()) route.run(sender);
}

const std::vector<BackRoute>& BackRoutes() {
    static const std::vector<BackRoute> routes = {
        {"TButtonPage::BackClick", [] { return Shown(ButtonPage); }, [](vcl::TObject* s) { ButtonPage->BackClick(s); }},
        {"TMouseSettingsPage::BackClick", [] { return Shown(MouseSettingsPage); },
         [](vcl::TObject* s) { MouseSettingsPage->BackClick(s); }},
        {"TMouseMacroEditor::BackClick", [] { return Shown(MouseMacroEditor); },
         [](vcl::TObject* s) { MouseMacroEditor->BackClick(s); }},
        // The editor is hidden under its icon picker: it takes its own back
        // once the picker has closed.
        {"TMouseIconPicker::BackClick", [] { return Shown(MouseIconPicker); },
         [](vcl::TObject*) {
             MouseIconPicker->BackClick();
             if (MouseMacroEditor) MouseMacroEditor->BackAfterIconPicker = true;
         }},
        {"THoltekKeyPage::BackClick", [] { return Shown(HoltekKeyPage); },
         [](vcl::TObject* s) { HoltekKeyPage->BackClick(s); }},
        {"TKeyboardMacroEditor::BackClick", [] { return Shown(KeyboardMacroEditor); },
         [](vcl::TObject* s) { KeyboardMacroEditor->BackClick(s); }},
        {"TKeyboardIconPicker::BackClick", [] { return Shown(KeyboardIconPicker); },
         [](vcl::TObject*) { KeyboardIconPicker->BackClick(); }},
        {"TFlashKeyPage::BackClick", [] { return Shown(FlashKeyPage) && FlashKeyPage->PickerPanel->Visible; },
         [](vcl::TObject* s) { FlashKeyPage->BackClick(s); }},
        {"TFlashSettingsPage::BackClick",
         [] { return Shown(FlashSettingsPage) && FlashSettingsPage->SubPagePanel->Visible; },
         [](vcl::TObject* s) { FlashSettingsPage->BackClick(s); }},
    };
    return routes;
}

void BackButtonRouting(vcl::TObject* sender) { RunBackRoutes(BackRoutes(), sender); }

bool RouteBackButton(const input::RawInputRecord& record, vcl::TObject* sender) {
    if (!IsBackButtonRelease(record)) return false;
    BackButtonRouting(sender);
    return true;
}

}  // namespace shell
