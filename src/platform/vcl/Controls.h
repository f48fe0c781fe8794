#pragma once
// Components and controls. Every control is a Qt widget inside its Parent
// (a form or panel); its owner deletes it. Mouse events follow the
// Windows order: press -> OnMouseDown; release -> OnClick (left button,
// released inside) then OnMouseUp; a double click -> OnDblClick then
// OnMouseDown with ssDouble. A press on a control that has none of
// OnMouseDown, OnMouseUp, OnClick, OnDblClick goes on to its parent, so a
// press on decoration reaches the form, which moves the window. Only the
// left, right and middle buttons raise these events; the side buttons and
// any others reach the program through raw input alone.
#include <vector>

#include "platform/vcl/Graphics.h"

class QWidget;
class QEvent;

namespace vcl {

class TWinControl;
class TForm;

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    const std::vector<TComponent*>& Components() const { return components_; }
    int ComponentCount() const { return int(components_.size()); }
    String Name;
    intptr_t Tag = 0;

protected:
    // Deletes the owned components, last created first.
    void DestroyComponents();
    // Forgets the owned components without deleting them (at process exit,
    // when Qt is gone already).
    void AbandonComponents() { components_.clear(); }

private:
    TComponent* owner_;
    std::vector<TComponent*> components_;
};

// Drag and drop in the class library's shape. A control with DragMode
// dmAutomatic starts a drag when the left button is pressed on it and the
// mouse then moves at least DragThreshold pixels: OnStartDrag fires, every
// move asks the control under the mouse with OnDragOver (Accept starts true
// when the control has the handler, false without one), and the release
// drops on the last control that accepted (OnDragDrop with the source and
// the point in the target's coordinates), then ends with the source's
// OnEndDrag (target null when nothing took the drop). A press that never
// moves far enough stays a click.
enum TDragMode { dmManual, dmAutomatic };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };
class TDragObject;
constexpr int DragThreshold = 5;
using TStartDragEvent = std::function<void(TObject* Sender, TDragObject*& DragObject)>;
using TDragOverEvent =
    std::function<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;

class TControl : public TComponent {
public:
    // The control goes into its owner when the owner is a form or panel;
    // set Parent to place it elsewhere.
    explicit TControl(TComponent* owner);
    ~TControl() override;

    virtual int GetLeft() const;
    virtual void SetLeft(int v);
    virtual int GetTop() const;
    virtual void SetTop(int v);
    virtual int GetWidth() const;
    virtual void SetWidth(int v);
    virtual int GetHeight() const;
    virtual void SetHeight(int v);
    virtual bool GetVisible() const;
    virtual void SetVisible(bool v);
    bool GetEnabled() const;
    virtual void SetEnabled(bool v);
    String GetHint() const { return hint_; }
    void SetHint(String v);
    bool GetShowHint() const { return showHint_; }
    void SetShowHint(bool v);
    TCursor GetCursor() const { return cursor_; }
    void SetCursor(TCursor v);
    TWinControl* GetParent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);
    TColor GetColor() const { return color_; }
    virtual void SetColor(TColor v);

    Property<TControl, int, &TControl::GetLeft, &TControl::SetLeft> Left{this};
    Property<TControl, int, &TControl::GetTop, &TControl::SetTop> Top{this};
    Property<TControl, int, &TControl::GetWidth, &TControl::SetWidth> Width{this};
    Property<TControl, int, &TControl::GetHeight, &TControl::SetHeight> Height{this};
    Property<TControl, bool, &TControl::GetVisible, &TControl::SetVisible> Visible{this};
    Property<TControl, bool, &TControl::GetEnabled, &TControl::SetEnabled> Enabled{this};
    Property<TControl, String, &TControl::GetHint, &TControl::SetHint> Hint{this};
    Property<TControl, bool, &TControl::GetShowHint, &TControl::SetShowHint> ShowHint{this};
    Property<TControl, TCursor, &TControl::GetCursor, &TControl::SetCursor> Cursor{this};
    Property<TControl, TWinControl*, &TControl::GetParent, &TControl::SetParent> Parent{this};
    Property<TControl, TColor, &TControl::GetColor, &TControl::SetColor> Color{this};

    TNotifyEvent OnClick, OnDblClick, OnMouseEnter, OnMouseLeave, OnResize;
    TMouseEvent OnMouseDown, OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TMouseWheelEvent OnMouseWheel;
    TMouseWheelUpDownEvent OnMouseWheelUp, OnMouseWheelDown;
    TDragMode DragMode = dmManual;
    TStartDragEvent OnStartDrag;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TEndDragEvent OnEndDrag;

    // Starts a drag of this control at once, or (immediate false) once the
    // held mouse moves threshold pixels (-1: DragThreshold).
    void BeginDrag(bool immediate, int threshold = -1);
    // Ends a running drag: dropped on the accepting target, or cancelled.
    void EndDrag(bool drop);
    bool IsDragging() const;
    // Asks this control whether it takes source here (client coordinates),
    // and drops source on it.
    bool DragOver(TControl* source, int x, int y, TDragState state);
    void DragDrop(TControl* source, int x, int y);

    void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return Bounds(GetLeft(), GetTop(), GetWidth(), GetHeight()); }
    TRect ClientRect() const { return Rect(0, 0, GetWidth(), GetHeight()); }
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    void BringToFront();
    void SendToBack();
    void Invalidate();
    void Repaint();
    void Refresh() { Repaint(); }
    void Update();
    TPoint ClientToScreen(TPoint p) const;
    TPoint ScreenToClient(TPoint p) const;
    // The form this control sits on (itself for a form), or null.
    TForm* ParentForm() const;

    // Messages: Perform runs WndProc at once. WndProc handles what the
    // control knows and hands the rest to Dispatch; controls override either.
    LRESULT Perform(unsigned msg, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual void WndProc(TMessage& message);
    virtual void Dispatch(TMessage& message);

    virtual void Click();
    virtual void DblClick();
    // Gives back the pixels of pictures that are still the files they were
    // loaded from; they are read again when next drawn. A hidden page does
    // it for every control on it.
    virtual void ReleasePictures() {}

    QWidget* Widget() const { return widget_; }
    // Qt events arrive here (from the control's own widget); true = consumed.
    virtual bool HandleEvent(QEvent* event);

protected:
    // For controls that bring their own Qt widget (edit box).
    TControl(TComponent* owner, QWidget* widget, bool nativeWidget);
    // Custom painting: Canvas draws on the control while Paint runs.
    virtual void Paint() {}
    TCanvas* ControlCanvas();

    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    // True when presses stay here instead of going on to the parent.
    virtual bool WantsMouse() const;
    // Wheel as the class library does it: OnMouseWheel, then up or down.
    // Returns Handled.
    bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos);
    // What happens to a wheel turn nobody handled; false passes it to the parent.
    virtual bool DefaultWheel(const TMessage& message);
    virtual void Resized();
    QWidget* widget_;
    bool native_;
    bool passThrough_ = false;     // events the layer itself hands a native widget
    bool wheelConsumed_ = false;   // set by WndProc for a wheel message it used

private:
    void Init();
    static void ForgetInDrag(TControl* control);
    TWinControl* parent_ = nullptr;
    bool visible_ = true;
    String hint_;
    bool showHint_ = false;
    TCursor cursor_ = crDefault;
    TColor color_ = clBtnFace;
    TCanvas* canvas_ = nullptr;
};

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner);
    // Deletes the controls placed on it, also those another component owns
    // (their widgets live inside this one's).
    ~TWinControl() override;

    const std::vector<TControl*>& Controls() const { return controls_; }
    int ControlCount() const { return int(controls_.size()); }
    void SetFocus();
    bool Focused() const;
    bool CanFocus() const;
    TWinControl* Handle() { return this; }

    TNotifyEvent OnEnter, OnExit;
    TKeyEvent OnKeyDown, OnKeyUp;
    TKeyPressEvent OnKeyPress;

    bool HandleEvent(QEvent* event) override;
    void ReleasePictures() override;

protected:
    TWinControl(TComponent* owner, QWidget* widget, bool nativeWidget);
    // Key handling as the class library does it; a handler that sets the key
    // to 0 swallows it. Return true when the key was swallowed.
    virtual bool KeyDown(WORD& key, TShiftState shift);
    virtual bool KeyPress(char32_t& key);
    virtual bool KeyUp(WORD& key, TShiftState shift);

private:
    friend class TControl;
    std::vector<TControl*> controls_;
};

using HWND = TWinControl*;

// Posts a message to a control's window procedure; it runs later on the
// user-interface thread, messages in the order they were posted. Safe to
// call from any thread while the target lives.
bool PostMessage(HWND target, unsigned msg, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND target, unsigned msg, WPARAM wParam, LPARAM lParam);

// Shift state of the keyboard modifiers and mouse buttons right now.
TShiftState CurrentShiftState();
// Windows virtual-key code for a Qt key (0 when there is none).
WORD VirtualKeyFromQt(int qtKey, bool keypad);

}  // namespace vcl
