#pragma once
// The page layer: forms and controls in the shape of the class library the
// pages were designed with, over Qt 6 Widgets. Include this one header.
//
// How a page is written
// ---------------------
// A page is a class derived from vcl::TForm. Its constructor creates the
// controls (`new TImage(this)`: the control lands on the form, or on the
// panel given as owner, and is deleted with its owner), places them, and
// binds their events to the page's own handlers with Method(). Handlers keep
// the names of the form description (Image120Click, Timer3Timer) and the
// class library's signatures. OnCreate runs once the constructor is done,
// so FormCreate can rely on every control. Fields read like the class
// library's properties: `Panel3->Visible = false; if (Label1->Caption == m)`
// (use `Label1->Caption()` where a plain value is needed, e.g. `+ "..."`).
//
//   class TForm7 : public vcl::TForm {
//   public:
//       explicit TForm7(vcl::TComponent* owner) : TForm(owner) {
//           using namespace vcl;
//           SetBounds(0, 0, 680, 842);
//           Color = clBlack;
//           Position = poScreenCenter;
//           Image112 = new THoverImage(this);                 // src/controls/HoverImage.h
//           Image112->SetBounds(594, 4, 19, 19);
//           Image112->OnClick = Method(this, &TForm7::Image112Click);
//           Image112->OnMouseEnter = Method(this, &TForm7::Image112MouseEnter);
//           Timer1 = new TTimer(this);
//           Timer1->Enabled = false;
//           Timer1->Interval = 10;
//           Timer1->OnTimer = Method(this, &TForm7::Timer1Timer);
//           OnCreate = Method(this, &TForm7::FormCreate);
//           OnShow = Method(this, &TForm7::FormShow);
//       }
//       void FormCreate(vcl::TObject*) {
//           Image112->Picture->LoadFromFile(platform::ExeDir() + "Device\\TOP-ICON-X-1.png");
//       }
//       void Image112Click(vcl::TObject*) { Hide(); }
//       void Image112MouseEnter(vcl::TObject*) { ... "TOP-ICON-X-2.png" ... }
//       void Timer1Timer(vcl::TObject*) { Timer1->Enabled = false; ... }   // one-shot
//       void WndProc(vcl::TMessage& m) override {                          // posted messages
//           if (m.Msg == MsgRestoreFromTray) { ... }
//           TForm::WndProc(m);
//       }
//       vcl::THoverImage* Image112;
//       vcl::TTimer* Timer1;
//   };
//
//   vcl::Application->CreateForm(Form7);   // the program (owner: Application)
//   auto* page = vcl::NewForm<TForm7>();   // a test (delete it afterwards)
//
// Pages switch as the class library's forms do: `Form2->Left = Left;
// Form2->Top = Top; Form2->Show(); Hide();`. All pages share one host
// window (Forms.h). Message boxes and file dialogs go through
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
