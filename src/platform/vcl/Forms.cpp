#include "platform/vcl/Forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <malloc.h>

#include <algorithm>
#include <set>

#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/SharedPictures.h"
#include "platform/vcl/Widgets.h"

namespace vcl {

// ---- the host window -----------------------------------------------------------

class HostWindow : public QWidget {
public:
    HostWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
        setAttribute(Qt::WA_QuitOnClose, false);
        setMouseTracking(true);
        // Window moves watch the mouse wherever its events go (see BeginMove).
        if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
    }

    // The program's name, whatever page is shown: window lists and task
    // switchers show it.
    void ShowTitle() { setWindowTitle(QString::fromStdString(Application->Title)); }

    TForm* Top() const { return stack_.empty() ? nullptr : stack_.back(); }
    bool Holds(const TForm* f) const { return std::find(stack_.begin(), stack_.end(), f) != stack_.end(); }

    void ShowPage(TForm* f) {
        const bool wasHidden = !isVisible();
        // No page on screen: the window is hidden, or about to be (a page
        // change that hid the last page first). Either way the page comes
        // at its own place.
        const bool wasEmpty = !Top();
        stack_.erase(std::remove(stack_.begin(), stack_.end(), f), stack_.end());
        stack_.push_back(f);
        QWidget* w = f->Widget();
        if (w->parentWidget() != this) w->setParent(this);
        w->move(0, 0);
        w->show();
        w->raise();
        resize(std::max(1, w->width()), std::max(1, w->height()));
        ShowTitle();
        if (wasHidden || wasEmpty) {
            if (!f->placed_ && f->Position != poDesigned) {
                // Centred, but never with the title row and its buttons
                // off the screen where the window is larger than the screen
                // (a scaled-up page on a small screen).
                QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
                f->left_ = std::max(screen.x(), screen.x() + (screen.width() - w->width()) / 2);
                f->top_ = std::max(screen.y(), screen.y() + (screen.height() - w->height()) / 2);
            }
            move(f->left_, f->top_);
            if (wasHidden) ShowNormal();
        } else {
            f->left_ = x();
            f->top_ = y();
        }
        f->placed_ = true;
    }

    // Shows the hidden window as a normal one. On X11, Qt keeps the iconic
    // start hint of a minimise that the window manager (not the program)
    // undid, and would map the window minimised again: going through the
    // minimised state and back while the window is unmapped renews the
    // hint, unseen by the pages. (Other platforms take the state as it is.)
    void ShowNormal() {
        if (QGuiApplication::platformName() == "xcb") {
            const QScopedValueRollback<bool> quiet(renewingState_, true);
            setWindowState(windowState() | Qt::WindowMinimized);
            setWindowState(windowState() & ~Qt::WindowMinimized);
        }
        show();
    }

    void HidePage(TForm* f) {
        if (!Holds(f)) return;
        if (isVisible()) {
            f->left_ = x();
            f->top_ = y();
        }
        stack_.erase(std::remove(stack_.begin(), stack_.end(), f), stack_.end());
        f->Widget()->hide();
        if (TForm* top = Top()) {
            QWidget* w = top->Widget();
            w->raise();
            resize(std::max(1, w->width()), std::max(1, w->height()));
        } else {
            // A page change hides one page before it shows the next: the
            // window goes only when no page has come by the time the event
            // loop runs again, so a change never hides it (which would also
            // bring back a minimised state the user had left).
            QTimer::singleShot(0, this, [this] {
                if (!Top()) hide();
            });
        }
    }

    void Resized(TForm* f) {
        if (Top() == f) resize(std::max(1, f->Widget()->width()), std::max(1, f->Widget()->height()));
    }

    // A window move as the pages ask for it while the left button is down.
    // It is armed only: the window follows the mouse from the first move
    // with the left button still held, so a click (a press and a release
    // that arrive together) never moves it and never leaves it following
    // the mouse. The move ends when the left button is released, whichever
    // widget that release reaches, or when a mouse move shows it is up.
    void ArmMove(QWidget* window) {
        EndMove();
        moveWindow_ = window;
        offset_ = lastPress_ - window->pos();
    }
    bool Moving() const { return !moveWindow_.isNull(); }

protected:
    // The window system's close request (Alt+F4, the title's Close, a
    // dock's Quit) is the system command SC_CLOSE for the page on top,
    // which closes it (TForm::Close) unless the page drops the command.
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        if (TForm* top = Top()) top->Perform(WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (!watched->isWidgetType()) return false;
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick: {
                auto* me = static_cast<QMouseEvent*>(e);
                if (me->button() == Qt::LeftButton) lastPress_ = me->globalPosition().toPoint();
                break;
            }
            case QEvent::MouseButtonRelease:
                if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) EndMove();
                break;
            case QEvent::MouseMove: {
                if (!Moving()) break;
                auto* me = static_cast<QMouseEvent*>(e);
                if (!(me->buttons() & Qt::LeftButton)) {
                    EndMove();
                    break;
                }
                QPoint at = me->globalPosition().toPoint();
                if (!grabbed_ && at != lastPress_) StartMove();
                if (grabbed_) moveWindow_->move(at - offset_);
                break;
            }
            default:
                break;
        }
        return false;
    }
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::WindowStateChange && !renewingState_) {
            if (isMinimized()) {
                if (Application->OnMinimize) Application->OnMinimize(Application);
            } else if (static_cast<QWindowStateChangeEvent*>(e)->oldState() & Qt::WindowMinimized) {
                if (Application->OnRestore) Application->OnRestore(Application);
            }
        }
        QWidget::changeEvent(e);
    }

private:
    // Where a program cannot place its own window (Wayland), the window
    // system moves it: it takes the move only while the button is down and
    // ends it at the release itself. Elsewhere the window follows the mouse
    // under our grab, so every release is ours to see: on X11 a window
    // manager asked to move after the button came up again would keep the
    // window on the mouse until the next click.
    void StartMove() {
        QWindow* handle = moveWindow_->windowHandle();
        if (QGuiApplication::platformName() == "wayland" && handle && handle->startSystemMove()) {
            moveWindow_.clear();
            return;
        }
        grabbed_ = true;
        moveWindow_->grabMouse();
    }
    void EndMove() {
        if (grabbed_ && moveWindow_) moveWindow_->releaseMouse();
        grabbed_ = false;
        moveWindow_.clear();
    }

    std::vector<TForm*> stack_;
    bool renewingState_ = false;    // ShowNormal's state changes are not the user's
    QPointer<QWidget> moveWindow_;  // the window being moved, or armed to
    bool grabbed_ = false;          // it follows the mouse under our grab
    QPoint offset_;                 // from the window's corner to the press
    QPoint lastPress_;              // where the left button went down last
};

namespace {
QPointer<HostWindow> host;
HostWindow* Host() {
    if (!host) host = new HostWindow;
    return host;
}

// Every form; never destroyed, as forms may outlive the statics.
std::set<TForm*>& AllForms() {
    static auto* forms = new std::set<TForm*>;
    return *forms;
}

// The image lists a component holds, and those of the components it holds.
void ReleaseImageLists(TComponent* owner) {
    for (TComponent* c : owner->Components()) {
        if (auto* list = dynamic_cast<TImageList*>(c)) list->Release();
        ReleaseImageLists(c);
    }
}

// A page that is hidden gives back its pictures at once; what nothing holds
// then goes a little later, once the page now on screen has painted and so
// taken again the pictures it shares with the hidden one.
constexpr int ReleaseDelayMs = 250;
void ReleaseSoon() {
    if (!QCoreApplication::instance()) return;
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        timer->setInterval(ReleaseDelayMs);
        QObject::connect(timer, &QTimer::timeout, [] { Application->ReleasePictures(); });
    }
    timer->start();
}
}  // namespace

// ---- TForm ------------------------------------------------------------------

TForm::TForm(TComponent* owner) : TWinControl(owner) {
    AllForms().insert(this);
    if (GetParent()) TControl::SetParent(nullptr);  // forms never sit inside another control
    widget_->setParent(Host());
    widget_->hide();
    widget_->resize(320, 240);
    widget_->setFocusPolicy(Qt::ClickFocus);
    SetColor(clBtnFace);
}

TForm::~TForm() {
    AllForms().erase(this);
    if (Application->mainForm_ == this) Application->mainForm_ = nullptr;
    if (modalLoop_) modalLoop_->reject();
    if (host) host->HidePage(this);
}

void TForm::DoCreate() {
    if (OnCreate) OnCreate(this);
}

void TForm::SetCaption(String v) { caption_ = std::move(v); }

bool TForm::IsTopPage() const { return Host()->isVisible() && Host()->Top() == this; }

int TForm::GetLeft() const { return shown_ && !modalLoop_ && Host()->isVisible() ? Host()->x() : left_; }
int TForm::GetTop() const { return shown_ && !modalLoop_ && Host()->isVisible() ? Host()->y() : top_; }
void TForm::SetLeft(int v) {
    left_ = v;
    placed_ = true;
    if (modalLoop_) modalLoop_->move(left_, modalLoop_->y());
    else if (IsTopPage()) Host()->move(left_, Host()->y());
}
void TForm::SetTop(int v) {
    top_ = v;
    placed_ = true;
    if (modalLoop_) modalLoop_->move(modalLoop_->x(), top_);
    else if (IsTopPage()) Host()->move(Host()->x(), top_);
}
void TForm::SetWidth(int v) {
    TControl::SetWidth(v);
    Host()->Resized(this);
}
void TForm::SetHeight(int v) {
    TControl::SetHeight(v);
    Host()->Resized(this);
}

void TForm::SetParent(TWinControl*) {}

void TForm::SetVisible(bool v) {
    if (modalLoop_) {
        if (!v) {
            SetModalResult(modalResult_ ? modalResult_ : mrCancel);
        } else {
            // Shown again after SuspendModal: the modal loop never ended.
            modalLoop_->show();
            modalLoop_->raise();
            modalLoop_->activateWindow();
        }
        return;
    }
    if (v) {
        bool was = shown_;
        shown_ = true;
        Host()->ShowPage(this);
        if (!was) {
            if (OnShow) OnShow(this);
            if (OnActivate && shown_) OnActivate(this);
        }
    } else {
        if (!shown_) return;
        shown_ = false;
        Host()->HidePage(this);
        if (OnHide) OnHide(this);
        GiveBackPictures();
    }
}

void TForm::GiveBackPictures() {
    if (shown_) return;  // OnHide showed it again
    ReleasePictures();
    ReleaseSoon();
}

void TForm::SuspendModal() {
    // QDialog's own hide would end exec(); the plain widget hide keeps the
    // loop running with the window gone.
    if (modalLoop_) modalLoop_->QWidget::setVisible(false);
}

bool TForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TForm::Close() {
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    if (OnClose) OnClose(this, action);
    if (action == caNone) return;
    if (this == Application->MainForm()) {
        Application->Terminate();
        return;
    }
    if (action == caMinimize) {
        Application->Minimize();
    } else if (modalLoop_) {
        SetModalResult(modalResult_ ? modalResult_ : mrCancel);
    } else if (!IsTopPage()) {
        Hide();
    } else if (TTrayIcon::Available()) {
        Application->HideToTray(this);
    } else if (TForm* main = Application->MainForm()) {
        main->Close();
    } else {
        Application->Terminate();
    }
}

void TForm::SetModalResult(TModalResult v) {
    modalResult_ = v;
    if (modalLoop_ && v != mrNone) modalLoop_->done(v);
}

TModalResult TForm::ShowModal() {
    if (modalLoop_) return mrNone;
    if (shown_) Hide();
    QWidget* owner = Host()->isVisible() && Host()->Top() ? Host() : nullptr;
    QDialog dialog(owner, Qt::Dialog | Qt::FramelessWindowHint);
    dialog.setModal(true);
    modalLoop_ = &dialog;
    modalResult_ = mrNone;
    widget_->setParent(&dialog);
    widget_->move(0, 0);
    widget_->show();
    dialog.resize(std::max(1, widget_->width()), std::max(1, widget_->height()));
    if (placed_ || Position == poDesigned) {
        dialog.move(left_, top_);
    } else if (owner) {
        dialog.move(owner->geometry().center() - QPoint(widget_->width() / 2, widget_->height() / 2));
    }
    shown_ = true;
    if (OnShow) OnShow(this);
    // A modal page becomes the active window: OnActivate runs, and where it
    // (or OnShow) places the page, the dialog goes.
    if (OnActivate && modalResult_ == mrNone) OnActivate(this);
    if (modalResult_ == mrNone) dialog.exec();
    shown_ = false;
    widget_->hide();
    widget_->setParent(Host());
    modalLoop_ = nullptr;
    if (modalResult_ == mrNone) modalResult_ = mrCancel;
    if (OnHide) OnHide(this);
    GiveBackPictures();
    return modalResult_;
}

void TForm::BeginMove() {
    QWidget* window = modalLoop_ ? static_cast<QWidget*>(modalLoop_) : static_cast<QWidget*>(Host());
    Host()->ArmMove(window);
}

bool TForm::Moving() { return host && host->Moving(); }

void TForm::WndProc(TMessage& m) {
    if (m.Msg == WM_CLOSE) {
        Close();
        return;
    }
    if (m.Msg == WM_SYSCOMMAND && (m.WParam & 0xFFF0) == (SC_DRAGMOVE & 0xFFF0)) {
        BeginMove();
        return;
    }
    if (m.Msg == WM_SYSCOMMAND && (m.WParam & 0xFFF0) == SC_CLOSE) {
        Close();
        return;
    }
    TWinControl::WndProc(m);
}

bool TForm::HandleEvent(QEvent* e) { return TWinControl::HandleEvent(e); }

void TForm::Paint() {
    TCanvas* canvas = Canvas();
    canvas->Brush->Color = GetColor();
    canvas->Brush->Clear = false;
    canvas->FillRect(ClientRect());
    if (OnPaint) OnPaint(this);
}

void TForm::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
    else if (button == mbLeft)
        BeginMove();
}

// ---- TApplication ------------------------------------------------------------------

TApplication::TApplication() : TComponent(nullptr) {}
TApplication::~TApplication() {
    if (!QCoreApplication::instance()) AbandonComponents();
}

int TApplication::Run() {
    running_ = true;
    if (!terminated_) QApplication::exec();
    running_ = false;
    DestroyComponents();
    mainForm_ = nullptr;
    return 0;
}

void TApplication::ReleasePictures() {
    for (TForm* form : AllForms())
        if (!form->Visible && !form->Modal()) ReleaseImageLists(form);
    detail::DropUnusedPictures();
    // Freed pictures lie all over the heap: the pages they left go back to
    // the system.
    malloc_trim(0);
}

void TApplication::Terminate() {
    terminated_ = true;
    // Outside the loop, an exit would stay pending and end every modal loop
    // opened after it at once.
    if (running_) QCoreApplication::exit(0);
}

void TApplication::ProcessMessages() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::Minimize() { Host()->showMinimized(); }

void TApplication::HideToTray(TForm* page) {
    if (!TTrayIcon::Available()) {
        Minimize();
        return;
    }
    if (page->Modal())
        page->SuspendModal();
    else
        page->Hide();
    Host()->hide();
}
void TApplication::Restore() {
    auto* window = Host();
    if (!window->Top()) return;
    if (window->isVisible())
        window->showNormal();
    else
        window->ShowNormal();
    BringToFront();
}
void TApplication::BringToFront() {
    Host()->raise();
    Host()->activateWindow();
}
QWidget* TApplication::HostWindow() { return Host(); }

// ---- cursors and the screen -----------------------------------------------------------

HCURSOR LoadCursorFromFile(const String& path) { return detail::SharedCursor(path); }

QCursor TScreen::ShapeFor(TCursor c) const {
    if (c > 0) {
        auto it = shapes_.find(c);
        if (it != shapes_.end() && it->second) return *it->second;
        return QCursor(Qt::ArrowCursor);
    }
    switch (c) {
        case crNone: return QCursor(Qt::BlankCursor);
        case crCross: return QCursor(Qt::CrossCursor);
        case crIBeam: return QCursor(Qt::IBeamCursor);
        case crSizeAll: return QCursor(Qt::SizeAllCursor);
        case crHourGlass: return QCursor(Qt::WaitCursor);
        case crHandPoint: return QCursor(Qt::PointingHandCursor);
        default: return QCursor(Qt::ArrowCursor);
    }
}

void TScreen::SetCursorShape(int id, HCURSOR cursor) {
    shapes_[id] = cursor;
    for (TControl* c : users_)
        if (c->GetCursor() == id) c->Widget()->setCursor(ShapeFor(id));
}

HCURSOR TScreen::CursorShape(int id) const {
    auto it = shapes_.find(id);
    return it == shapes_.end() ? nullptr : it->second;
}

void TScreen::ApplyCursor(TControl* control) {
    if (control->GetCursor() == crDefault) {
        control->Widget()->unsetCursor();
        users_.erase(control);
    } else {
        control->Widget()->setCursor(ShapeFor(control->GetCursor()));
        users_.insert(control);
    }
}

void TScreen::Forget(TControl* control) { users_.erase(control); }

void TScreen::SetCursor(TCursor c) {
    if (cursor_ != crDefault) QApplication::restoreOverrideCursor();
    cursor_ = c;
    if (cursor_ != crDefault) QApplication::setOverrideCursor(ShapeFor(c));
}

int TScreen::Width() const { return QGuiApplication::primaryScreen()->geometry().width(); }
int TScreen::Height() const { return QGuiApplication::primaryScreen()->geometry().height(); }

namespace {
TApplication applicationObject;
TScreen screenObject;
}  // namespace

TApplication* const Application = &applicationObject;
TScreen* const Screen = &screenObject;

}  // namespace vcl
