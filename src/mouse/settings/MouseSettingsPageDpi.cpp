// The mouse settings page: the DPI page. Four stages, each with an X and a Y
// slider and a lock that ties Y to X; a release writes the stage into the
// mouse's stage table (and, for the current stage, as the live resolution).
// The driver sends these as memory-image requests to every model.
#include "controls/BitmapSlider.h"
#include "mouse/core/SettingsRules.h"
#include "mouse/settings/MouseSettingsPage.h"
#include "pages/DeviceFailure.h"

int TMouseSettingsPage::StageOfControl(vcl::TObject* control) const {
    vcl::TObject* const labels[4] = {Stage0Caption, Stage1Caption, Stage2Caption, Stage3Caption};
    vcl::TObject* const locks[4] = {Stage0Lock, Stage1Lock, Stage2Lock, Stage3Lock};
    for (int k = 0; k < 4; ++k)
        if (control == DpiSliders[k][0] || control == DpiSliders[k][1] || control == labels[k] || control == locks[k])
            return k;
    return -1;
}

namespace {

struct StageControls {
    vcl::TLabel* xText;
    vcl::TLabel* yText;
    vcl::TImage* lock;
};

StageControls ControlsOf(const TMouseSettingsPage* f, int k) {
    const StageControls all[4] = {{f->Stage0XValue, f->Stage0YValue, f->Stage0Lock},
                                  {f->Stage1XValue, f->Stage1YValue, f->Stage1Lock},
                                  {f->Stage2XValue, f->Stage2YValue, f->Stage2Lock},
                                  {f->Stage3XValue, f->Stage3YValue, f->Stage3Lock}};
    return all[k];
}

std::string LockPicture(bool locked) { return platform::ExeDir() + "Device\\" + (locked ? "lock.bmp" : "unlock.bmp"); }

}  // namespace

void TMouseSettingsPage::DpiTileClick(vcl::TObject*) {
    if (IdConnectNotice->Visible) return;
    // 1.
    OpenSubPage("", 618, 620);
    // 2. one range for all eight sliders, from the current stage's step; a
    // stage the mouse reported outside the table, a step of 0 (not read
    // yet) or a maximum below one step leaves the ranges as they are.
    const int step = Model().DpiStage >= 0 && Model().DpiStage < 4 ? DpiStages[Model().DpiStage].Step : 0;
    const int top = mouse::DpiSliderTop(DpiMaximum, step);
    if (top >= 1)
        for (auto& pair : DpiSliders)
            for (vcl::TBitmapSlider* s : pair) s->SetRange(1, top, true);
    // 3. - 6.
    PageType = 2;
    ShowView(DpiView);
    ShowDpiStage(Model().DpiStage);
}

// Runs inside ShowDpiStage while the page is open (DpiRefreshing is 1).
void TMouseSettingsPage::RefreshDpiPage() {
    for (int k = 0; k < 4; ++k) {
        DpiSliders[k][0]->SetValue(DpiStages[k].X);  // its handler takes the value kept in range
        const StageControls c = ControlsOf(this, k);
        const bool locked = DpiStages[k].X == DpiStages[k].Y;
        DpiLocked[k] = locked ? 1 : 0;
        c.lock->Picture->LoadFromFile(LockPicture(locked));
        if (!locked) DpiSliders[k][1]->SetValue(DpiStages[k].Y);
        c.xText->Caption = mouse::DpiText(DpiStages[k].X, DpiStages[k].Step);
        c.yText->Caption = mouse::DpiText(DpiStages[k].Y, DpiStages[k].Step);
    }
    ShowView(View);  // the Y sliders by their locks
}

void TMouseSettingsPage::StageLabelClick(vcl::TObject* Sender) {
    const int k = StageOfControl(Sender);
    if (k < 0 || k == Model().DpiStage) return;
    mouse::MouseDriver* driver = Driver();
    if (!driver) return;
    if (const mouse::DeviceOutcome selected = driver->SelectDpiStage(k); !selected) {
        pages::EndAction(this, Stopped(StageNotChangedText, selected));
        return;
    }
    Model().DpiStage = k;
    ShowStageTile(k);
}

namespace {

// The stage's values into the mouse: live first when it is the current
// stage. Stops at the first request the mouse did not take.
mouse::DeviceOutcome WriteStage(mouse::MouseDriver& driver, int k, int current, int x, int y) {
    if (k == current)
        if (const mouse::DeviceOutcome applied = driver.ApplyStageDpi(k, x, y); !applied) return applied;
    if (const mouse::DeviceOutcome written = driver.WriteStageDpi(k, x, y); !written) return written;
    return driver.CommitStages();
}

}  // namespace

void TMouseSettingsPage::DpiXSliderChange(vcl::TObject* Sender) {
    const int k = StageOfControl(Sender);
    if (k < 0) return;
    vcl::TBitmapSlider* slider = DpiSliders[k][0];
    const int value = slider->GetValue();
    DpiStages[k].X = value;
    const StageControls c = ControlsOf(this, k);
    c.xText->Caption = mouse::DpiText(value, DpiStages[k].Step);
    if (DpiLocked[k]) c.yText->Caption = c.xText->Caption();
    mouse::MouseDriver* driver = Driver();
    if (slider->Dragging || DpiRefreshing || !driver) return;
    if (DpiLocked[k]) DpiStages[k].Y = value;
    const int y = DpiLocked[k] ? value : DpiSliders[k][1]->GetValue();
    if (const mouse::DeviceOutcome written = WriteStage(*driver, k, Model().DpiStage, value, y); !written)
        pages::EndAction(this, Stopped(StageNotChangedText, written));
}

void TMouseSettingsPage::DpiYSliderChange(vcl::TObject* Sender) {
    const int k = StageOfControl(Sender);
    if (k < 0) return;
    vcl::TBitmapSlider* slider = DpiSliders[k][1];
    const int value = slider->GetValue();
    DpiStages[k].Y = value;
    ControlsOf(this, k).yText->Caption = mouse::DpiText(value, DpiStages[k].Step);
    mouse::MouseDriver* driver = Driver();
    if (DpiLocked[k] || slider->Dragging || DpiRefreshing || !driver) return;
    if (const mouse::DeviceOutcome written =
            WriteStage(*driver, k, Model().DpiStage, DpiSliders[k][0]->GetValue(), value);
        !written)
        pages::EndAction(this, Stopped(StageNotChangedText, written));
}

void TMouseSettingsPage::LockClick(vcl::TObject* Sender) {
    const int k = StageOfControl(Sender);
    if (k < 0) return;
    const StageControls c = ControlsOf(this, k);
    if (DpiLocked[k]) {
        c.lock->Picture->LoadFromFile(LockPicture(false));
        DpiLocked[k] = 0;
        ShowView(View);
        DpiSliders[k][1]->SetValue(DpiStages[k].Y);  // its handler writes the stage and ends the click
    } else {
        c.lock->Picture->LoadFromFile(LockPicture(true));
        DpiLocked[k] = 1;
        ShowView(View);
    }
}
