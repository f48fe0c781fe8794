#pragma once
// Driving pages in tests: clicks, hovering, the wheel, timers, posted
// messages, modal forms and screenshots. Everything is sent straight to the
// control's widget, so nothing waits for real and no window has to be on
// screen (Qt runs offscreen).
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <functional>
#include <string>

#include "platform/vcl/Vcl.h"
#include "support/TempDir.h"

namespace testsupport {

inline QPoint Centre(vcl::TControl* c) { return QPoint(c->Width / 2, c->Height / 2); }

inline void SendMouse(vcl::TControl* c, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* w = c->Widget();
    QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, modifiers);
    QApplication::sendEvent(w, &event);
}

inline void Press(vcl::TControl* c, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    SendMouse(c, QEvent::MouseButtonPress, at, button, button);
}
inline void Release(vcl::TControl* c, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    SendMouse(c, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}
// A move with the given buttons held (none: hovering).
inline void MoveMouse(vcl::TControl* c, QPoint at, Qt::MouseButtons held = Qt::NoButton) {
    SendMouse(c, QEvent::MouseMove, at, Qt::NoButton, held);
}
inline void Click(vcl::TControl* c, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    Press(c, at, button);
    Release(c, at, button);
}
inline void Click(vcl::TControl* c) { Click(c, Centre(c)); }
// Press, release, double-click, release: what a double click delivers.
inline void DoubleClick(vcl::TControl* c, QPoint at) {
    Click(c, at);
    SendMouse(c, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    Release(c, at);
}
inline void DoubleClick(vcl::TControl* c) { DoubleClick(c, Centre(c)); }

// A drag with the left button from a point of source to a point of target:
// press, a move past the drag threshold, the move to the target, release.
// The mouse stays with the source meanwhile, as the window system keeps it.
inline void Drag(vcl::TControl* source, QPoint from, vcl::TControl* target, QPoint to) {
    Press(source, from);
    const QPoint onSource = source->Widget()->mapFromGlobal(target->Widget()->mapToGlobal(to));
    MoveMouse(source, from + QPoint(vcl::DragThreshold + 1, 0), Qt::LeftButton);
    MoveMouse(source, onSource, Qt::LeftButton);
    Release(source, onSource);
}

// The mouse entering and leaving a control.
inline void Enter(vcl::TControl* c) {
    QWidget* w = c->Widget();
    QPointF at(Centre(c));
    QEnterEvent event(at, at, QPointF(w->mapToGlobal(at.toPoint())));
    QApplication::sendEvent(w, &event);
}
inline void Leave(vcl::TControl* c) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(c->Widget(), &event);
}
inline void Hover(vcl::TControl* c) {
    Enter(c);
    MoveMouse(c, Centre(c));
}

// One wheel notch is 120; positive turns away from the user.
inline void Wheel(vcl::TControl* c, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* w = c->Widget();
    QPointF at(Centre(c));
    QWheelEvent event(at, QPointF(w->mapToGlobal(at.toPoint())), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}

// Runs the timer's handler now (when it is enabled); true when it ran.
inline bool FireTimer(vcl::TTimer* timer) { return timer->Tick(); }

// Delivers the messages posted so far (PostMessage) and other pending events.
inline void ProcessPosted() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Counts the events of one type that reach a widget while it lives.
class EventCounter : public QObject {
public:
    EventCounter(QWidget* watched, QEvent::Type type, int& count) : watched_(watched), type_(type), count_(count) {
        watched_->installEventFilter(this);
    }
    ~EventCounter() override { watched_->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == watched_ && e->type() == type_) ++count_;
        return false;
    }

private:
    QWidget* watched_;
    QEvent::Type type_;
    int& count_;
};

// Shows a form modally and runs `whileOpen` inside its modal loop; returns
// the modal result. whileOpen must end the loop (ModalResult, Close, Hide).
inline vcl::TModalResult RunModal(vcl::TForm* form, std::function<void(vcl::TForm*)> whileOpen) {
    QTimer::singleShot(0, [form, whileOpen] { whileOpen(form); });
    return form->ShowModal();
}

// What the control shows now, as a picture.
inline QImage Grab(vcl::TControl* c) { return c->Widget()->grab().toImage(); }

// Text typed on the keyboard: it goes where the page's window has its focus
// (nowhere when nothing there has it).
inline void TypeText(vcl::TControl* page, const std::string& text) {
    for (char ch : text) {
        QWidget* focus = page->Widget()->window()->focusWidget();
        if (!focus) return;
        const QString typed(QChar::fromLatin1(ch));
        const int key =
            ch >= 'a' && ch <= 'z' ? Qt::Key_A + (ch - 'a') : int(QChar::fromLatin1(ch).toUpper().unicode());
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, typed);
        QApplication::sendEvent(focus, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, typed);
        QApplication::sendEvent(focus, &release);
    }
}

// The folder a run's screenshots go to: one of the run's own under the
// system's temporary folder, removed when the run ends. A test never writes
// into the folder it was started from.
inline const TempDir& ScreenshotFolder() {
    static const TempDir folder;
    return folder;
}

// Saves what the control shows to <name>.png in ScreenshotFolder(); returns
// the path.
inline std::string Screenshot(vcl::TControl* c, const std::string& name) {
    const std::string path = ScreenshotFolder() / (name + ".png");
    Grab(c).save(QString::fromStdString(path));
    return path;
}

}  // namespace testsupport
