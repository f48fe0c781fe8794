#pragma once
// The page layer: forms and controls in the shape of the class library the
// pages were designed with, over Qt 6 Widgets. Include this one header.
//
// How a page is written
// ---------------------
// A page is a class derived from vcl::TForm. Its constructor creates the
// controls (`new TImage(this)`: the control lands on the form, or on the
// panel given as owner, and is deleted with its owner), places them, and
// binds their events to the page's own handlers with Method(). Controls are
// named for what they show (CloseButton, ParameterPanel), handlers for what
// they do (CloseClick, DetectionTick), with the class library's signatures.
// OnCreate runs once the constructor is done, so FormCreate can rely on
// every control. Fields read like the class library's properties:
// `ParameterPanel->Visible = false; if (ModelCaption->Caption == m)` (use
// `ModelCaption->Caption()` where a plain value is needed, e.g. `+ "..."`).
//
//   class TExamplePage : public vcl::TForm {
//   public:
//       explicit TExamplePage(vcl::TComponent* owner) : TForm(owner) {
//           using namespace vcl;
//           SetBounds(0, 0, 680, 842);
//           Color = clBlack;
//           Position = poScreenCenter;
//           CloseButton = new THoverImage(this);     // src/controls/HoverImage.h
//           CloseButton->SetBounds(594, 4, 19, 19);
//           CloseButton->OnClick = Method(this, &TExamplePage::CloseClick);
//           CloseButton->OnMouseEnter = Method(this, &TExamplePage::CloseButtonMouseEnter);
//           DetectionTimer = new TTimer(this);
//           DetectionTimer->Enabled = false;
//           DetectionTimer->Interval = 10;
//           DetectionTimer->OnTimer = Method(this, &TExamplePage::DetectionTick);
//           OnCreate = Method(this, &TExamplePage::FormCreate);
//           OnShow = Method(this, &TExamplePage::FormShow);
//       }
//       void FormCreate(vcl::TObject*) {
//           CloseButton->Picture->LoadFromFile(platform::ExeDir() + "Device\\TOP-ICON-X-1.png");
//       }
//       void CloseClick(vcl::TObject*) { Hide(); }
//       void CloseButtonMouseEnter(vcl::TObject*) { ... "TOP-ICON-X-2.png" ... }
//       void DetectionTick(vcl::TObject*) { DetectionTimer->Enabled = false; ... }  // one-shot
//       void WndProc(vcl::TMessage& m) override {                               // posted messages
//           if (m.Msg == MsgRestoreFromTray) { ... }
//           TForm::WndProc(m);
//       }
//       vcl::THoverImage* CloseButton;
//       vcl::TTimer* DetectionTimer;
//   };
//
//   vcl::Application->CreateForm(ExamplePage);   // the program (owner: Application)
//   auto* page = vcl::NewForm<TExamplePage>();   // a test (delete it afterwards)
//
// Pages switch as the class library's forms do: `OtherPage->Left = Left;
// OtherPage->Top = Top; OtherPage->Show(); Hide();`. All pages share one
// host window (Forms.h). Message boxes and file dialogs go through
// DialogService (Dialogs.h), which tests replace. Pictures load through the
// program's own loader (PNG, JPEG, BMP, cursor files), paths written the
// Windows way are resolved on this system.
#include "platform/Paths.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Types.h"
