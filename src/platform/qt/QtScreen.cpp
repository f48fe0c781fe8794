/*
 * Answers pointer and screen size queries from Qt's global state.
 */
#include "platform/qt/QtScreen.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace platform {

ScreenPoint QtScreen::CursorPos() {
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

ScreenPoint QtScreen::PrimaryScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen connected the answer is a default ScreenPoint.
    if (!screen) return {};
    const QSize size = screen->geometry().size();
    return {size.width(), size.height()};
}

}  // namespace platform
