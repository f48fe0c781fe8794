/*
 * Gives page code the vocabulary of Windows and VCL, mostly as plain values, constexpr helpers and
 * std::function signatures that hold no shared state. The two working parts are templates. Method
 * wraps an object and a member function in a closure that fits the event types, so raising an
 * event ends in a call on that object. Property sits inside a control as a member and turns reads
 * and writes into calls of the control's getter and setter, storing no value of its own.
 */
#pragma once
// Basic types of the page layer: texts, colours, geometry, shift states,
// messages, event signatures and the Property helper that gives controls
// their VCL-shaped fields (BackButton->Visible = false; if (ParameterPanel->Visible) ...).
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace vcl {

using String = std::string;  // UTF-8
using WORD = uint16_t;
using BYTE = uint8_t;
using DWORD = uint32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

String IntToStr(long long value);

// ---- colours: 0x00BBGGRR as on Windows -------------------------------
using TColor = uint32_t;
// Each channel keeps its low 8 bits, so 256 wraps to 0 and is not clamped to 255. Red lands in the
// lowest byte: RGB(255, 128, 0) gives 0x0080FF, the reverse of the usual RRGGBB notation.
constexpr TColor RGB(int r, int g, int b) {
    return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}
constexpr int GetRValue(TColor c) { return int(c & 0xFF); }
constexpr int GetGValue(TColor c) { return int((c >> 8) & 0xFF); }
constexpr int GetBValue(TColor c) { return int((c >> 16) & 0xFF); }
// clNone and clDefault have bits set above the 24 colour bits, so RGB can never produce them.
// Compare against them before splitting a colour into channels: GetRValue and its siblings drop
// those bits and would read clNone as white and clDefault as black.
constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
                 clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080,
                 clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                 clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clWhite = 0xFFFFFF,
                 clBtnFace = 0xF0F0F0, clWindow = 0xFFFFFF, clWindowText = 0x000000, clNone = 0x1FFFFFFF,
                 clDefault = 0x20000000;

// ---- geometry -----------------------------------------------------------
struct TPoint {
    int X = 0, Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};
struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    // Right and Bottom lie just outside: a rectangle of 0, 0, 10, 10 contains (9, 9) but not (10,
    // 9). Adjacent rectangles therefore never both claim a point, and an empty or inverted one
    // contains nothing.
    bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
    friend bool operator==(const TRect&, const TRect&) = default;
};
inline TRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }
// Takes a size where Rect takes the far corner: Bounds(594, 4, 19, 19) ends at Right 613 and
// Bottom 23.
inline TRect Bounds(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }
inline TPoint Point(int x, int y) { return {x, y}; }

// ---- input ---------------------------------------------------------------
enum TMouseButton { mbLeft, mbRight, mbMiddle };
// Shift state flags, combined with |.
using TShiftState = unsigned;
// Each flag is a bit of its own, so test with & rather than ==, as several can be set at once.
constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64;

// Windows virtual-key codes the pages name.
constexpr WORD VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17, VK_MENU = 18,
               VK_PAUSE = 19, VK_CAPITAL = 20, VK_ESCAPE = 27, VK_SPACE = 32, VK_PRIOR = 33, VK_NEXT = 34,
               VK_END = 35, VK_HOME = 36, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40,
               VK_SNAPSHOT = 44, VK_INSERT = 45, VK_DELETE = 46, VK_LWIN = 91, VK_RWIN = 92, VK_APPS = 93,
               VK_NUMPAD0 = 96, VK_MULTIPLY = 106, VK_ADD = 107, VK_SUBTRACT = 109, VK_DECIMAL = 110,
               VK_DIVIDE = 111, VK_F1 = 112, VK_F12 = 123, VK_NUMLOCK = 144, VK_SCROLL = 145;

// ---- window messages -------------------------------------------------------
struct TMessage {
    unsigned Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};
constexpr unsigned WM_NULL = 0, WM_CLOSE = 0x0010, WM_INPUT = 0x00FF, WM_SYSCOMMAND = 0x0112,
                   WM_MOUSEWHEEL = 0x020A, WM_DEVICECHANGE = 0x0219, WM_USER = 0x0400;
constexpr unsigned CM_MOUSEENTER = 0xB013, CM_MOUSELEAVE = 0xB014;
constexpr unsigned SC_DRAGMOVE = 0xF012;
constexpr unsigned SC_CLOSE = 0xF060;
constexpr WORD LOWORD(uintptr_t v) { return WORD(v & 0xFFFF); }
// The result is unsigned. A signed quantity packed in the high word, such as a wheel delta, must
// be cast to int16_t first: -120 arrives as 65416.
constexpr WORD HIWORD(uintptr_t v) { return WORD((v >> 16) & 0xFFFF); }
// hi is widened before the shift, because a WORD would be promoted to int and a value from 0x8000
// up would run into its sign bit.
constexpr uintptr_t MAKELONG(WORD lo, WORD hi) { return uintptr_t(lo) | (uintptr_t(hi) << 16); }

// ---- modal results, message boxes -----------------------------------------
using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
                       mrYes = 6, mrNo = 7;
constexpr unsigned MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4,
                   MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30,
                   MB_ICONINFORMATION = 0x40;
// These match the mr values for the same answers (IDYES and mrYes are both 6), so the two sets
// compare equal as plain numbers.
constexpr int IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7;

// ---- cursors -----------------------------------------------------------------
using TCursor = int;
constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4, crSizeAll = -22,
                  crHourGlass = -11, crHandPoint = -21;

// ---- objects and events --------------------------------------------------------
class TObject {
public:
    // Being virtual, it lets an object be deleted through a TObject pointer and lets a handler
    // dynamic_cast its Sender to the real type.
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char32_t& Key)>;
using TMouseWheelEvent =
    std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled)>;
using TMouseWheelUpDownEvent = std::function<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;

// Binds a member function as an event handler:
//   BackButton->OnClick = Method(this, &TExamplePage::BackClick);
template <class C, class R, class... A>
auto Method(C* object, R (C::*handler)(A...)) {
    // The closure holds a bare pointer, so the object must outlive every event it is bound to.
    // Forwarding as A keeps reference parameters as references: a handler that sets its WORD& Key
    // to 0 changes the caller's variable, not a copy.
    return [object, handler](A... args) { return (object->*handler)(std::forward<A>(args)...); };
}

// A field-like accessor: reading calls the getter, assigning calls the setter.
//   BackButton->Left = 10;  int x = BackButton->Left;  ModelCaption->Caption() + "..."
// Copying a Property copies its value, never the binding.
template <class C, class T, T (C::*Get)() const, void (C::*Set)(T)>
class Property {
public:
    explicit Property(C* self) : self_(self) {}
    // With no copy constructor, `auto x = button->Left;` does not compile; name the type or call
    // Left(). A class with Property members also loses its implicit copy constructor, which would
    // otherwise leave the copies pointing at the first object.
    Property(const Property&) = delete;

    operator T() const { return (self_->*Get)(); }
    T operator()() const { return (self_->*Get)(); }
    // Returns the property, not the value passed in, so reading the result calls the getter again
    // and shows what the setter really kept.
    Property& operator=(T value) {
        (self_->*Set)(std::move(value));
        return *this;
    }
    // Needed for assignments between two properties of the same type, such as `a->Left = b->Left`.
    // The implicit operator would copy self_ and bind a's property to b instead of moving a.
    Property& operator=(const Property& other) { return *this = other(); }
    // Runs the getter once and the setter once: with Left at 10, `Left += 5` calls the setter with
    // 15. The sum is converted back to T, so a fraction is lost on an int property.
    template <class U>
    Property& operator+=(const U& u) { return *this = T((*this)() + u); }
    template <class U>
    Property& operator-=(const U& u) { return *this = T((*this)() - u); }
    Property& operator++() { return *this = T((*this)() + 1); }
    Property& operator--() { return *this = T((*this)() - 1); }

    friend bool operator==(const Property& p, const T& v) { return p() == v; }
    friend bool operator!=(const Property& p, const T& v) { return !(p() == v); }

private:
    // Not owned. It is the object that contains this property, set once in the constructor and
    // never changed afterwards.
    C* self_;
};

}  // namespace vcl
