#pragma once
// Forms (the pages), the application object and the screen.
//
// All pages live in ONE frameless top-level window, the host. Showing a
// page puts it on top in the host and sizes the host to it; the host keeps
// its place on screen, so a page switch never jumps (on X11 and Wayland
// alike). Hiding the last visible page hides the host. Left and Top of a
// visible page are the host's position; setting them moves the host where
// the window system allows it. A left press on a page's background (or on
// a picture without mouse handlers) moves the window; handlers that want
// the same call BeginMove(). ShowModal runs a page as a modal dialog of
// its own and returns its ModalResult.
#include <QCursor>
#include <map>
#include <set>

#include "platform/vcl/Controls.h"

namespace vcl {

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TPosition { poDesigned, poScreenCenter, poMainFormCenter };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    String GetCaption() const { return caption_; }
    void SetCaption(String v);
    TModalResult GetModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult v);
    int GetClientWidth() const { return GetWidth(); }
    void SetClientWidth(int v) { SetWidth(v); }
    int GetClientHeight() const { return GetHeight(); }
    void SetClientHeight(int v) { SetHeight(v); }

    Property<TForm, String, &TForm::GetCaption, &TForm::SetCaption> Caption{this};
    Property<TForm, TModalResult, &TForm::GetModalResult, &TForm::SetModalResult> ModalResult{this};
    Property<TForm, int, &TForm::GetClientWidth, &TForm::SetClientWidth> ClientWidth{this};
    Property<TForm, int, &TForm::GetClientHeight, &TForm::SetClientHeight> ClientHeight{this};
    TPosition Position = poDesigned;  // poScreenCenter centres the window when it first appears
    bool DoubleBuffered = true;       // always so here
    // Pixels of this colour in the form's pictures are see-through.
    bool TransparentColor = false;
    TColor TransparentColorValue = clFuchsia;
    bool KeyPreview = false;  // the form's OnKeyDown/OnKeyPress see keys first

    // No OnDestroy: a page releases what it holds in its own destructor. The
    // layer's destructor runs after the page's, when a handler bound with
    // Method() would find the page's fields gone.
    TNotifyEvent OnCreate, OnShow, OnHide, OnPaint, OnActivate;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

    // Runs OnCreate; Application->CreateForm and NewForm call it after the
    // constructor has built the controls.
    void DoCreate();
    // OnCloseQuery, then OnClose (Action starts as caHide), then acts:
    // a modal page ends its loop; the main form ends the program; the page
    // on screen leaves it for the notification area, or, where the desktop
    // has none and nothing could bring the window back, closes the main
    // form (the program ends as its main window's close says); any other
    // page hides.
    void Close();
    bool CloseQuery();
    TModalResult ShowModal();
    bool Modal() const { return modalLoop_ != nullptr; }
    // Hides a modal page's window without ending its modal loop (the page
    // goes to the tray with the program); Show() brings it back.
    void SuspendModal();
    // Starts moving the window with the mouse while the left button is
    // down: the window follows from the first move and stops at the release.
    void BeginMove();
    // True while a window move is under way (or armed by BeginMove).
    static bool Moving();
    // True while the page is the one on top of the visible host.
    bool IsTopPage() const;
    TCanvas* Canvas() { return ControlCanvas(); }

    int GetLeft() const override;
    void SetLeft(int v) override;
    int GetTop() const override;
    void SetTop(int v) override;
    void SetWidth(int v) override;
    void SetHeight(int v) override;
    bool GetVisible() const override { return shown_; }
    void SetVisible(bool v) override;
    void SetParent(TWinControl* parent) override;

    void WndProc(TMessage& message) override;
    bool HandleEvent(QEvent* event) override;

protected:
    void Paint() override;
    bool WantsMouse() const override { return true; }
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    friend class HostWindow;
    // The page was hidden: it gives back what it can read again.
    void GiveBackPictures();
    String caption_;
    TModalResult modalResult_ = mrNone;
    bool shown_ = false;
    bool placed_ = false;
    int left_ = 0, top_ = 0;
    class QDialog* modalLoop_ = nullptr;
};

// Creates a form, runs its OnCreate and returns it.
template <class T>
T* NewForm(TComponent* owner = nullptr) {
    T* form = new T(owner);
    form->DoCreate();
    return form;
}

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    String Title;  // the window's title on every page
    bool ShowMainForm = true;
    int HintPause = 500, HintHidePause = 2500, HintShortPause = 50;
    TNotifyEvent OnMinimize, OnRestore;

    // Creates a form owned by the application (the first one is the main
    // form, whose Close ends the program) and runs its OnCreate.
    template <class T>
    void CreateForm(T*& ref) {
        ref = new T(this);
        if (!mainForm_) mainForm_ = ref;
        ref->DoCreate();
    }
    TForm* MainForm() const { return mainForm_; }
    // The event loop; returns after Terminate. The forms go with it.
    int Run();
    // Ends the program: Run returns (at once when it is running, without
    // starting its loop when it is not).
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Takes back a Terminate that no Run has acted on: a test program plays
    // many scenarios on the one application, and each starts from one that
    // goes on.
    void CancelTerminate() { terminated_ = false; }
    // Runs the events waiting now, posted messages included.
    void ProcessMessages();
    void Minimize();
    // A page's close action: the program leaves the screen for its icon in
    // the notification area, the page hidden (a modal one suspended) and
    // the window with it. Where the desktop has no notification area,
    // nothing could bring it back: the window is minimised instead, with the
    // page on it.
    void HideToTray(TForm* page);
    // Shows the window again, unminimised, raised and active, on the page it
    // held: after a minimise or after the tray icon hid it.
    void Restore();
    void BringToFront();
    int MessageBox(const String& text, const String& caption, unsigned flags = MB_OK);
    // The one top-level window the pages are shown in.
    QWidget* HostWindow();
    // Gives back what the hidden pages hold and can make again (image lists
    // their fills made), the decoded pictures nothing holds any more, and
    // the memory freed to the system. Runs by itself shortly after a page is
    // hidden.
    void ReleasePictures();

private:
    friend class TForm;  // a main form that goes leaves the application without one
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    bool running_ = false;
};

using HCURSOR = const QCursor*;
// Loads a ".cur" (or any picture) file as a cursor; null when unreadable.
HCURSOR LoadCursorFromFile(const String& path);

class TScreen {
public:
    // Screen->Cursors[4] = LoadCursorFromFile(ExeDir() + "cursor.cur");
    class CursorSlot {
    public:
        CursorSlot(TScreen* screen, int id) : screen_(screen), id_(id) {}
        CursorSlot& operator=(HCURSOR cursor) {
            screen_->SetCursorShape(id_, cursor);
            return *this;
        }
        operator HCURSOR() const { return screen_->CursorShape(id_); }

    private:
        TScreen* screen_;
        int id_;
    };
    struct CursorList {
        TScreen* screen;
        CursorSlot operator[](int id) { return CursorSlot(screen, id); }
    };
    CursorList Cursors{this};

    void SetCursorShape(int id, HCURSOR cursor);
    HCURSOR CursorShape(int id) const;
    // The cursor over the whole program while not crDefault (crHourGlass ...).
    TCursor GetCursor() const { return cursor_; }
    void SetCursor(TCursor cursor);
    int Width() const;
    int Height() const;

    void ApplyCursor(TControl* control);
    void Forget(TControl* control);
    QCursor ShapeFor(TCursor cursor) const;

private:
    std::map<int, HCURSOR> shapes_;
    std::set<TControl*> users_;
    TCursor cursor_ = crDefault;
};

extern TApplication* const Application;
extern TScreen* const Screen;

}  // namespace vcl
