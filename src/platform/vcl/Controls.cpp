/*
 * Gives class-library style controls their behaviour on top of Qt widgets: ownership, parenting,
 * mouse, drag, wheel and keyboard. Qt events enter through HandleEvent, which turns them into
 * virtual methods such as MouseDown or into messages for WndProc, and those call the page's
 * handlers. A control either draws itself in its own widget or wraps a native one, and native_
 * decides whether a handled event still goes on to the widget. The pressed control and the current
 * drag are shared by all controls, so a control's destructor must clear itself from both.
 */
#include "platform/vcl/Controls.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>
#include <algorithm>

#include "platform/vcl/Forms.h"
#include "platform/vcl/Widgets.h"

namespace vcl {

namespace detail {
TShiftState ShiftFromQt(Qt::KeyboardModifiers m, Qt::MouseButtons b) {
    TShiftState s = 0;
    if (m & Qt::ShiftModifier) s |= ssShift;
    if (m & Qt::AltModifier) s |= ssAlt;
    if (m & Qt::ControlModifier) s |= ssCtrl;
    if (b & Qt::LeftButton) s |= ssLeft;
    if (b & Qt::RightButton) s |= ssRight;
    if (b & Qt::MiddleButton) s |= ssMiddle;
    return s;
}
// Any other button would come out as left, so HandleEvent filters with PageButton before calling
// this.
TMouseButton ButtonFromQt(Qt::MouseButton b) {
    if (b == Qt::RightButton) return mbRight;
    if (b == Qt::MiddleButton) return mbMiddle;
    return mbLeft;
}
}  // namespace detail

namespace {
// The pages know the left, right and middle buttons only. The others (the
// side "back" and "forward" buttons and any beyond) raise no mouse event on
// a control: they reach the program through raw input alone.
bool PageButton(Qt::MouseButton b) { return b == Qt::LeftButton || b == Qt::RightButton || b == Qt::MiddleButton; }
}  // namespace

using namespace detail;

// Asks Qt for the state at the time of the call; WndProc uses it because a wheel message is
// handled without its Qt event.
TShiftState CurrentShiftState() {
    return ShiftFromQt(QApplication::keyboardModifiers(), QApplication::mouseButtons());
}

// ---- TComponent ------------------------------------------------------------

TComponent::TComponent(TComponent* owner) : owner_(owner) {
    if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
    // Owned components go first, while this object can still take them off its list.
    DestroyComponents();
    if (owner_) {
        auto& list = owner_->components_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

void TComponent::DestroyComponents() {
    // Deletes the newest first. The last entry is read afresh each round because a destructor may
    // remove other components too, and the loop ends only because each one takes itself off the
    // list.
    while (!components_.empty()) {
        TComponent* last = components_.back();
        delete last;  // removes itself from the list
    }
}

// ---- clicks --------------------------------------------------------------------

namespace {

// The control the left button was last pressed on, until its release. A
// click is a press and a release on the same control: a release that
// reaches any other (the page under the pointer changed in between) clicks
// nothing, and neither does a later release on the control pressed.
TControl* pressedControl = nullptr;

// Whether the control takes the mouse's buttons: not while it, or a control
// or page it lies on, is disabled (a page that is loading, say).
bool TakesInput(const QWidget* widget) { return widget->isEnabled(); }

}  // namespace

// ---- drag and drop -----------------------------------------------------------

namespace {

// There is one drag at a time for the program. A source with started false is a press that may
// still become a drag; the override cursor is in place only once started is true.
struct DragState {
    TControl* source = nullptr;
    bool started = false;    // past the threshold: the drag runs
    QPoint startGlobal;
    int threshold = DragThreshold;
    TControl* target = nullptr;  // the control under the mouse that was asked
    bool accepted = false;
};
DragState drag;

// The control a widget belongs to: its own, or the nearest one above it.
TControl* ControlOfWidget(QWidget* w) {
    for (; w; w = w->parentWidget()) {
        // A self-drawn control is known by its widget's class, a native one by the bridge among
        // its widget's children. A widget whose control is already gone is passed over and the
        // search goes on upwards.
        if (auto* cw = dynamic_cast<ControlWidget*>(w)) {
            if (cw->Control()) return cw->Control();
        }
        for (QObject* child : w->children())
            if (auto* bridge = dynamic_cast<NativeBridge*>(child); bridge && bridge->Control())
                return bridge->Control();
    }
    return nullptr;
}

// The visible, enabled control under a screen point in the source's window.
TControl* ControlAt(TControl* source, QPoint global) {
    QWidget* window = source->Widget()->window();
    QPoint local = window->mapFromGlobal(global);
    // Outside the window nothing is hit, so a drag has no target there. On bare window area
    // childAt gives null and the window itself is taken.
    QWidget* hit = window->rect().contains(local) ? window->childAt(local) : nullptr;
    if (!hit && window->rect().contains(local)) hit = window;
    while (hit && !hit->isEnabled()) hit = hit->parentWidget();
    return ControlOfWidget(hit);
}

void MoveDrag(QPoint global) {
    TControl* source = drag.source;
    TControl* over = ControlAt(source, global);
    // A change of target sends a leave to the old control and an enter to the new one; staying on
    // the same control sends a move. The latest answer decides the cursor and whether a drop would
    // count.
    if (over != drag.target) {
        if (drag.target) {
            QPoint p = drag.target->Widget()->mapFromGlobal(global);
            drag.target->DragOver(source, p.x(), p.y(), dsDragLeave);
        }
        drag.target = over;
        drag.accepted = false;
        if (over) {
            QPoint p = over->Widget()->mapFromGlobal(global);
            drag.accepted = over->DragOver(source, p.x(), p.y(), dsDragEnter);
        }
    } else if (over) {
        QPoint p = over->Widget()->mapFromGlobal(global);
        drag.accepted = over->DragOver(source, p.x(), p.y(), dsDragMove);
    }
    // A handler may have ended the drag or deleted its source, and the override cursor is then
    // already restored and must not be changed.
    if (drag.source == source)
        QApplication::changeOverrideCursor(QCursor(drag.accepted ? Qt::DragMoveCursor : Qt::ForbiddenCursor));
}

void StartDrag() {
    drag.started = true;
    // Each start is paired with one restoreOverrideCursor, in FinishDrag or ForgetInDrag. The
    // forbidden shape stays until a target accepts.
    QApplication::setOverrideCursor(QCursor(Qt::ForbiddenCursor));
    TDragObject* object = nullptr;
    if (drag.source->OnStartDrag) drag.source->OnStartDrag(drag.source, object);
}

void FinishDrag(QPoint global, bool drop) {
    TControl* source = drag.source;
    const bool started = drag.started;
    TControl* target = drag.target;
    const bool accepted = drag.accepted;
    // The state is copied and reset before any handler runs, so a handler sees no drag in progress
    // and may begin another.
    drag = DragState{};
    // A press that never passed the threshold ends here without any drag event.
    if (!source || !started) return;
    QApplication::restoreOverrideCursor();
    // A cancelled or refused drop reports a null target to OnEndDrag, with the position relative
    // to the source instead.
    TControl* dropped = drop && accepted ? target : nullptr;
    QPoint at = dropped ? dropped->Widget()->mapFromGlobal(global) : source->Widget()->mapFromGlobal(global);
    if (dropped) dropped->DragDrop(source, at.x(), at.y());
    if (source->OnEndDrag) source->OnEndDrag(source, dropped, at.x(), at.y());
}

}  // namespace

void TControl::ForgetInDrag(TControl* control) {
    // Losing the target leaves the drag running over nothing. Losing the source ends it
    // altogether, without OnEndDrag.
    if (drag.target == control) {
        drag.target = nullptr;
        drag.accepted = false;
    }
    if (drag.source == control) {
        if (drag.started) QApplication::restoreOverrideCursor();
        drag = DragState{};
    }
}

void TControl::BeginDrag(bool immediate, int threshold) {
    // A second call is ignored while a drag is waiting or running.
    if (drag.source) return;
    drag.source = this;
    drag.startGlobal = QCursor::pos();
    // A negative threshold stands for the default one.
    drag.threshold = threshold < 0 ? DragThreshold : threshold;
    // Without immediate the drag is only prepared, and HandleEvent starts it once the mouse has
    // moved far enough.
    if (immediate) {
        StartDrag();
        MoveDrag(QCursor::pos());
    }
}

void TControl::EndDrag(bool drop) {
    if (drag.source == this) FinishDrag(QCursor::pos(), drop);
}

bool TControl::IsDragging() const { return drag.source == this && drag.started; }

bool TControl::DragOver(TControl* source, int x, int y, TDragState state) {
    // Having a handler means acceptance unless it says otherwise; a control without one refuses.
    bool accept = bool(OnDragOver);
    if (OnDragOver) OnDragOver(this, source, x, y, state, accept);
    return accept;
}

void TControl::DragDrop(TControl* source, int x, int y) {
    if (OnDragDrop) OnDragDrop(this, source, x, y);
}

// ---- TControl --------------------------------------------------------------

TControl::TControl(TComponent* owner) : TComponent(owner), widget_(new ControlWidget(this)), native_(false) { Init(); }

TControl::TControl(TComponent* owner, QWidget* widget, bool nativeWidget)
    : TComponent(owner), widget_(widget), native_(nativeWidget) {
    // The bridge passes the native widget's events to this control. It is a child of the widget,
    // where ControlOfWidget and the destructor look for it.
    if (native_)
        widget_->installEventFilter(new NativeBridge(this, widget_));
    Init();
}

void TControl::Init() {
    widget_->setAttribute(Qt::WA_NoSystemBackground, false);
    // An owner that can hold controls also becomes the parent at once; any other owner leaves the
    // control without a parent.
    if (auto* parent = dynamic_cast<TWinControl*>(Owner())) SetParent(parent);
}

TControl::~TControl() {
    ForgetInDrag(this);
    if (pressedControl == this) pressedControl = nullptr;
    // Owned controls must go before the widget is deleted below. Qt deletes child widgets along
    // with their parent, which would leave those controls with dangling widgets. The base
    // destructor then finds the list empty.
    DestroyComponents();
    Screen->Forget(this);
    if (parent_) {
        auto& list = parent_->controls_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    if (auto* w = dynamic_cast<ControlWidget*>(widget_)) w->Detach();
    // The widget's children also hold its scroll bars and helpers: only
    // the bridges are told that the control is gone.
    for (QObject* child : widget_->children())
        if (auto* bridge = dynamic_cast<NativeBridge*>(child)) bridge->Detach();
    delete widget_;
    delete canvas_;
}

int TControl::GetLeft() const { return widget_->x(); }
void TControl::SetLeft(int v) { widget_->move(v, widget_->y()); }
int TControl::GetTop() const { return widget_->y(); }
void TControl::SetTop(int v) { widget_->move(widget_->x(), v); }
int TControl::GetWidth() const { return widget_->width(); }
void TControl::SetWidth(int v) { widget_->resize(std::max(0, v), widget_->height()); }
int TControl::GetHeight() const { return widget_->height(); }
void TControl::SetHeight(int v) { widget_->resize(widget_->width(), std::max(0, v)); }

void TControl::SetBounds(int left, int top, int width, int height) {
    widget_->setGeometry(left, top, std::max(0, width), std::max(0, height));
}

// This is the stored wish, not whether the widget is on screen: a control on a hidden page still
// answers true.
bool TControl::GetVisible() const { return visible_; }
void TControl::SetVisible(bool v) {
    visible_ = v;
    // Qt would show a widget without a parent as a window of its own, so the wish is only
    // remembered until SetParent applies it.
    if (parent_) widget_->setVisible(v);
}

// Also false while a widget it lies on is disabled, since Qt passes that state down.
bool TControl::GetEnabled() const { return widget_->isEnabled(); }
void TControl::SetEnabled(bool v) { widget_->setEnabled(v); }

void TControl::SetHint(String v) {
    hint_ = std::move(v);
    // The hint text is kept while hints are off, so that SetShowHint can bring it back.
    widget_->setToolTip(showHint_ ? QString::fromStdString(hint_) : QString());
}
void TControl::SetShowHint(bool v) {
    showHint_ = v;
    SetHint(hint_);
}

void TControl::SetCursor(TCursor v) {
    cursor_ = v;
    Screen->ApplyCursor(this);
}

void TControl::SetColor(TColor v) {
    color_ = v;
    Invalidate();
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    if (parent_) {
        auto& list = parent_->controls_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    parent_ = parent;
    if (parent_) {
        parent_->controls_.push_back(this);
        widget_->setParent(parent_->Widget());
        // Qt hides a widget when its parent changes, so the stored visibility has to be applied
        // again.
        widget_->setVisible(visible_);
    } else {
        // Hidden first, so the widget does not turn into a window when it loses its parent.
        widget_->hide();
        widget_->setParent(nullptr);
    }
}

void TControl::BringToFront() { widget_->raise(); }
void TControl::SendToBack() { widget_->lower(); }
void TControl::Invalidate() { widget_->update(); }
void TControl::Repaint() { widget_->repaint(); }
void TControl::Update() {
    // Paints at once, but only when shown; Invalidate leaves the painting to the event loop.
    if (widget_->isVisible()) widget_->repaint();
}

TPoint TControl::ClientToScreen(TPoint p) const {
    QPoint q = widget_->mapToGlobal(QPoint(p.X, p.Y));
    return {q.x(), q.y()};
}
TPoint TControl::ScreenToClient(TPoint p) const {
    QPoint q = widget_->mapFromGlobal(QPoint(p.X, p.Y));
    return {q.x(), q.y()};
}

TForm* TControl::ParentForm() const {
    // The search begins with the control itself, so a form gives itself.
    const TControl* c = this;
    while (c) {
        if (auto* form = dynamic_cast<TForm*>(const_cast<TControl*>(c))) return form;
        c = c->parent_;
    }
    return nullptr;
}

TCanvas* TControl::ControlCanvas() {
    // Made at first use and deleted by the destructor. The callback lets the canvas ask for a
    // repaint.
    if (!canvas_) canvas_ = new TCanvas([this] { Invalidate(); });
    return canvas_;
}

// Runs the message through WndProc before returning, without the event queue.
LRESULT TControl::Perform(unsigned msg, WPARAM wParam, LPARAM lParam) {
    TMessage m{msg, wParam, lParam, 0};
    WndProc(m);
    return m.Result;
}

void TControl::WndProc(TMessage& m) {
    if (m.Msg == WM_MOUSEWHEEL) {
        // The words are read as signed: a high word of 0xFF88 is -120, a turn downwards. Positions
        // need the same, since a screen left of or above the primary one has negative coordinates.
        auto delta = int16_t(HIWORD(m.WParam));
        TPoint pos{int16_t(LOWORD(uintptr_t(m.LParam))), int16_t(HIWORD(uintptr_t(m.LParam)))};
        // A handler that takes the wheel keeps the control's default scrolling from running. The
        // outcome goes into wheelConsumed_, where HandleEvent reads it after WndProc returns.
        if (DoMouseWheel(CurrentShiftState(), delta, pos))
            wheelConsumed_ = true;
        else
            wheelConsumed_ = DefaultWheel(m);
        return;
    }
    Dispatch(m);
}

void TControl::Dispatch(TMessage& m) {
    if (m.Msg == CM_MOUSEENTER) {
        if (OnMouseEnter) OnMouseEnter(this);
    } else if (m.Msg == CM_MOUSELEAVE) {
        if (OnMouseLeave) OnMouseLeave(this);
    }
}

bool TControl::DoMouseWheel(TShiftState shift, int delta, TPoint pos) {
    bool handled = false;
    if (OnMouseWheel) OnMouseWheel(this, shift, delta, pos, handled);
    if (!handled) {
        // The handlers for one direction are asked only when the general one left the event
        // unhandled.
        if (delta < 0 && OnMouseWheelDown) OnMouseWheelDown(this, shift, pos, handled);
        if (delta > 0 && OnMouseWheelUp) OnMouseWheelUp(this, shift, pos, handled);
    }
    return handled;
}

bool TControl::DefaultWheel(const TMessage&) { return false; }

void TControl::Click() {
    if (OnClick) OnClick(this);
}
void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}
void TControl::MouseDown(TMouseButton b, TShiftState s, int x, int y) {
    if (OnMouseDown) OnMouseDown(this, b, s, x, y);
}
void TControl::MouseUp(TMouseButton b, TShiftState s, int x, int y) {
    if (OnMouseUp) OnMouseUp(this, b, s, x, y);
}
void TControl::MouseMove(TShiftState s, int x, int y) {
    if (OnMouseMove) OnMouseMove(this, s, x, y);
}
bool TControl::WantsMouse() const {
    // Without any of these, presses pass on to the parent, so a label on a panel does not block
    // the panel's clicks. A move handler alone does not count.
    return OnMouseDown || OnMouseUp || OnClick || OnDblClick || DragMode == dmAutomatic;
}
void TControl::Resized() {
    if (OnResize) OnResize(this);
}

// True ends the event here, false leaves it to the widget. Handled mouse events mostly return
// !native_, so a native widget still gets them for its own work, such as placing a text cursor,
// while a self-drawn control is done with them.
bool TControl::HandleEvent(QEvent* e) {
    switch (e->type()) {
        case QEvent::Paint: {
            if (native_) return false;
            QPainter painter(widget_);
            TCanvas* canvas = ControlCanvas();
            // The canvas may use the painter only between Begin and End, because the painter lives
            // no longer than this event.
            canvas->Begin(&painter);
            Paint();
            canvas->End();
            return true;
        }
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(e);
            if (!PageButton(me->button())) return !native_;
            // Forgotten before the checks below, so a press that is refused cannot leave an older
            // control waiting for its click.
            if (me->button() == Qt::LeftButton) pressedControl = nullptr;
            // A disabled control swallows the press, so it does not reach the parent lying under
            // it.
            if (!TakesInput(widget_)) return true;
            if (!WantsMouse()) return false;
            // The handler may delete this control and its widget with it. Once the pointer is null
            // no member may be touched, so the function returns at once.
            QPointer<QWidget> alive(widget_);
            // Set before the handler runs, so that a control deleted in it is cleared again by its
            // destructor.
            if (me->button() == Qt::LeftButton) pressedControl = this;
            MouseDown(ButtonFromQt(me->button()), ShiftFromQt(me->modifiers(), me->buttons()),
                      int(me->position().x()), int(me->position().y()));
            if (!alive) return true;
            if (me->button() == Qt::LeftButton && DragMode == dmAutomatic && !drag.source) {
                BeginDrag(false);
                // BeginDrag took the pointer's present place, which may have moved on while the
                // handler ran; the distance must count from the press itself.
                drag.startGlobal = me->globalPosition().toPoint();
            }
            e->accept();
            return !native_;
        }
        case QEvent::MouseButtonDblClick: {
            auto* me = static_cast<QMouseEvent*>(e);
            if (!PageButton(me->button())) return !native_;
            // The second press of a double click is not recorded, so its release raises MouseUp
            // but no second Click.
            if (me->button() == Qt::LeftButton) pressedControl = nullptr;
            if (!TakesInput(widget_)) return true;
            if (!WantsMouse()) return false;
            QPointer<QWidget> alive(widget_);
            if (me->button() == Qt::LeftButton) DblClick();
            if (!alive) return true;
            MouseDown(ButtonFromQt(me->button()), ShiftFromQt(me->modifiers(), me->buttons()) | ssDouble,
                      int(me->position().x()), int(me->position().y()));
            if (!alive) return true;
            e->accept();
            return !native_;
        }
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(e);
            if (!PageButton(me->button())) return !native_;
            if (drag.source == this && me->button() == Qt::LeftButton) {
                // Read beforehand, because FinishDrag resets the shared state. A drag that never
                // started falls through and can still be a click.
                const bool started = drag.started;
                FinishDrag(me->globalPosition().toPoint(), true);
                if (started) {
                    if (pressedControl == this) pressedControl = nullptr;
                    e->accept();
                    return true;
                }
            }
            // The release ends the press wherever it lands, unless this
            // control passes it on to its parent (which may be the one
            // pressed).
            const bool left = me->button() == Qt::LeftButton;
            const bool pressedHere = left && pressedControl == this;
            if (left && (!TakesInput(widget_) || WantsMouse())) pressedControl = nullptr;
            if (!TakesInput(widget_)) return true;
            if (!WantsMouse()) return false;
            QPointer<QWidget> alive(widget_);
            int x = int(me->position().x()), y = int(me->position().y());
            // Click comes before MouseUp, and only when the button is released inside the control;
            // dragging off it before the release cancels the click.
            if (pressedHere && widget_->rect().contains(x, y)) Click();
            if (!alive) return true;
            MouseUp(ButtonFromQt(me->button()), ShiftFromQt(me->modifiers(), me->buttons()), x, y);
            if (!alive) return true;
            e->accept();
            return !native_;
        }
        case QEvent::MouseMove: {
            auto* me = static_cast<QMouseEvent*>(e);
            if (drag.source == this && (me->buttons() & Qt::LeftButton)) {
                QPoint global = me->globalPosition().toPoint();
                // The distance is horizontal plus vertical: with a threshold of 5, a move of 3
                // across and 2 down starts the drag.
                if (!drag.started && (global - drag.startGlobal).manhattanLength() >= drag.threshold) {
                    // The press has become a drag, so its release must not click as well.
                    if (pressedControl == this) pressedControl = nullptr;
                    StartDrag();
                }
                if (drag.started) {
                    MoveDrag(global);
                    e->accept();
                    return true;
                }
            }
            MouseMove(ShiftFromQt(me->modifiers(), me->buttons()), int(me->position().x()), int(me->position().y()));
            e->accept();
            return !native_;
        }
        case QEvent::Enter: {
            // Sent as a message so that a class overriding WndProc sees it before Dispatch calls
            // the handler.
            TMessage m{CM_MOUSEENTER, 0, 0, 0};
            WndProc(m);
            return false;
        }
        case QEvent::Leave: {
            TMessage m{CM_MOUSELEAVE, 0, 0, 0};
            WndProc(m);
            return false;
        }
        case QEvent::Wheel: {
            auto* we = static_cast<QWheelEvent*>(e);
            int delta = we->angleDelta().y();
            // A purely sideways turn has no vertical part and is left to the widget.
            if (delta == 0) return false;
            QPoint global = we->globalPosition().toPoint();
            WPARAM keys = 0;
            if (we->modifiers() & Qt::ShiftModifier) keys |= 0x4;
            if (we->modifiers() & Qt::ControlModifier) keys |= 0x8;
            // Keys go in the low word and the turn in the high word, as WndProc unpacks them: 120
            // with Shift held gives 0x00780004.
            TMessage m{WM_MOUSEWHEEL, WPARAM(MAKELONG(WORD(keys), WORD(int16_t(delta)))),
                       LPARAM(MAKELONG(WORD(global.x()), WORD(global.y()))), 0};
            // Cleared first, so a WndProc override that swallows the message without setting it
            // counts as not consumed.
            wheelConsumed_ = false;
            WndProc(m);
            if (wheelConsumed_) {
                e->accept();
                return true;
            }
            // An ignored wheel event is offered to the parent widget by Qt, so a page can scroll
            // under a control that does not use the wheel.
            e->ignore();
            return false;
        }
        case QEvent::Resize:
            Resized();
            return false;
        default:
            // Messages queued by PostMessage arrive here.
            if (e->type() == MessageEventType) {
                WndProc(static_cast<MessageEvent*>(e)->message);
                return true;
            }
            return false;
    }
}

// ---- TWinControl -------------------------------------------------------------

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}
TWinControl::TWinControl(TComponent* owner, QWidget* widget, bool nativeWidget)
    : TControl(owner, widget, nativeWidget) {}

// Deletes the controls lying on this one, whoever owns them, while its widget still exists. The
// loop depends on each control leaving the list in its own destructor.
TWinControl::~TWinControl() {
    while (!controls_.empty()) delete controls_.back();  // each removes itself
}

// An edit box the program puts the focus on has its text selected, as the
// class library's edit boxes do, so that typing replaces a value set before.
void TWinControl::ReleasePictures() {
    // Does nothing here but pass the request to the controls lying on this one.
    for (TControl* c : controls_) c->ReleasePictures();
}

void TWinControl::SetFocus() {
    // Asks for the window's focus widget rather than hasFocus, which is false in an inactive
    // window. A box that already has the focus keeps its selection.
    const bool entering = widget_->window()->focusWidget() != widget_;
    widget_->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(widget_); edit && entering) edit->selectAll();
}
bool TWinControl::Focused() const { return widget_->hasFocus(); }
bool TWinControl::CanFocus() const { return widget_->isVisible() && widget_->isEnabled(); }

// A form with KeyPreview sees the keys of its controls first.
static TForm* PreviewForm(TWinControl* control) {
    TForm* form = control->ParentForm();
    return form && form != control && form->KeyPreview ? form : nullptr;
}

bool TWinControl::KeyDown(WORD& key, TShiftState shift) {
    // The form may change the key or set it to 0; at 0 the control's own handler is not called and
    // the key counts as used up.
    if (TForm* form = PreviewForm(this); form && form->OnKeyDown) form->OnKeyDown(form, key, shift);
    if (key && OnKeyDown) OnKeyDown(this, key, shift);
    return key == 0;
}
bool TWinControl::KeyPress(char32_t& key) {
    if (TForm* form = PreviewForm(this); form && form->OnKeyPress) form->OnKeyPress(form, key);
    if (key && OnKeyPress) OnKeyPress(this, key);
    return key == 0;
}
bool TWinControl::KeyUp(WORD& key, TShiftState shift) {
    // Unlike KeyDown and KeyPress, a release is not shown to the form first.
    if (OnKeyUp) OnKeyUp(this, key, shift);
    return key == 0;
}

bool TWinControl::HandleEvent(QEvent* e) {
    // Set while a rewritten key is sent below: the widget must take it without the handlers seeing
    // it a second time.
    if (passThrough_) return false;
    switch (e->type()) {
        case QEvent::KeyPress: {
            auto* ke = static_cast<QKeyEvent*>(e);
            WORD key = VirtualKeyFromQt(ke->key(), ke->modifiers() & Qt::KeypadModifier);
            TShiftState shift = ShiftFromQt(ke->modifiers(), Qt::NoButton);
            // A key used up here raises no KeyPress either. A key without a virtual code skips
            // this step, but its text still goes through KeyPress.
            if (key && KeyDown(key, shift)) return true;
            QString text = ke->text();
            if (text.isEmpty()) return !native_;
            QString kept;
            bool changed = false;
            // Goes by whole code points, so a character stored as a surrogate pair reaches the
            // handler once.
            for (char32_t c : text.toUcs4()) {
                char32_t typed = c;
                if (KeyPress(typed)) {
                    changed = true;
                    continue;
                }
                if (typed != c) changed = true;
                kept += QString::fromUcs4(&typed, 1);
            }
            // Nothing was altered, so a native widget can process the original event itself.
            if (!changed) return !native_;
            if (!kept.isEmpty() && native_) {
                // Hand the widget the characters as the handler left them.
                QKeyEvent replaced(QEvent::KeyPress, 0, ke->modifiers(), kept);
                // If a handler turns a typed comma into a full stop, the original event is held
                // back and the widget gets a new one holding the full stop. When all characters
                // were rejected, nothing is sent.
                passThrough_ = true;
                QApplication::sendEvent(widget_, &replaced);
                passThrough_ = false;
            }
            return true;
        }
        case QEvent::KeyRelease: {
            auto* ke = static_cast<QKeyEvent*>(e);
            WORD key = VirtualKeyFromQt(ke->key(), ke->modifiers() & Qt::KeypadModifier);
            if (key && KeyUp(key, ShiftFromQt(ke->modifiers(), Qt::NoButton))) return true;
            return false;
        }
        case QEvent::FocusIn:
            if (OnEnter) OnEnter(this);
            return false;
        case QEvent::FocusOut:
            if (OnExit) OnExit(this);
            return false;
        default:
            return TControl::HandleEvent(e);
    }
}

WORD VirtualKeyFromQt(int k, bool keypad) {
    // Must come before the general digit test, which would also match: 5 gives VK_NUMPAD0 + 5 on
    // the keypad and the character code of '5' elsewhere.
    if (keypad && k >= Qt::Key_0 && k <= Qt::Key_9) return WORD(VK_NUMPAD0 + (k - Qt::Key_0));
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return WORD('A' + (k - Qt::Key_A));
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return WORD('0' + (k - Qt::Key_0));
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return WORD(VK_F1 + (k - Qt::Key_F1));
    switch (k) {
        case Qt::Key_Backspace: return VK_BACK;
        // Qt reports Shift+Tab as Backtab; both give VK_TAB, and the shift state tells them apart.
        case Qt::Key_Tab: case Qt::Key_Backtab: return VK_TAB;
        case Qt::Key_Return: case Qt::Key_Enter: return VK_RETURN;
        case Qt::Key_Shift: return VK_SHIFT;
        case Qt::Key_Control: return VK_CONTROL;
        case Qt::Key_Alt: return VK_MENU;
        case Qt::Key_Pause: return VK_PAUSE;
        case Qt::Key_CapsLock: return VK_CAPITAL;
        case Qt::Key_Escape: return VK_ESCAPE;
        case Qt::Key_Space: return VK_SPACE;
        case Qt::Key_PageUp: return VK_PRIOR;
        case Qt::Key_PageDown: return VK_NEXT;
        case Qt::Key_End: return VK_END;
        case Qt::Key_Home: return VK_HOME;
        case Qt::Key_Left: return VK_LEFT;
        case Qt::Key_Up: return VK_UP;
        case Qt::Key_Right: return VK_RIGHT;
        case Qt::Key_Down: return VK_DOWN;
        case Qt::Key_Print: return VK_SNAPSHOT;
        case Qt::Key_Insert: return VK_INSERT;
        case Qt::Key_Delete: return VK_DELETE;
        case Qt::Key_Meta: return VK_LWIN;
        case Qt::Key_Menu: return VK_APPS;
        // Off the keypad the asterisk has no code of its own, so it raises no KeyDown and arrives
        // through KeyPress alone.
        case Qt::Key_Asterisk: return keypad ? VK_MULTIPLY : 0;
        // Off the keypad, plus gives the same code as the equals sign below.
        case Qt::Key_Plus: return keypad ? VK_ADD : 0xBB;
        case Qt::Key_Minus: return keypad ? VK_SUBTRACT : 0xBD;
        case Qt::Key_Period: return keypad ? VK_DECIMAL : 0xBE;
        case Qt::Key_Slash: return keypad ? VK_DIVIDE : 0xBF;
        case Qt::Key_NumLock: return VK_NUMLOCK;
        case Qt::Key_ScrollLock: return VK_SCROLL;
        case Qt::Key_Semicolon: return 0xBA;
        case Qt::Key_Equal: return 0xBB;
        case Qt::Key_Comma: return 0xBC;
        case Qt::Key_QuoteLeft: return 0xC0;
        case Qt::Key_BracketLeft: return 0xDB;
        case Qt::Key_Backslash: return 0xDC;
        case Qt::Key_BracketRight: return 0xDD;
        case Qt::Key_Apostrophe: return 0xDE;
        // 0 means no virtual code; HandleEvent then leaves out KeyDown and KeyUp.
        default: return 0;
    }
}

bool PostMessage(HWND target, unsigned msg, WPARAM wParam, LPARAM lParam) {
    if (!target) return false;
    // Returns before the message is handled, and Qt's queue owns the event. Qt drops events still
    // waiting for a widget that is deleted.
    QCoreApplication::postEvent(target->Widget(), new MessageEvent(TMessage{msg, wParam, lParam, 0}));
    return true;
}

LRESULT SendMessage(HWND target, unsigned msg, WPARAM wParam, LPARAM lParam) {
    // Handled within the call, ahead of posted messages still in the queue; a null target gives 0.
    return target ? target->Perform(msg, wParam, lParam) : 0;
}

}  // namespace vcl
