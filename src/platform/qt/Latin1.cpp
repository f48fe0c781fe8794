/*
 * Converts UTF-8 to Latin-1 by way of a QString.
 */
#include "platform/qt/Latin1.h"

#include <QString>

namespace platform {

std::string Latin1Of(const std::string& text) { return QString::fromStdString(text).toLatin1().toStdString(); }

}  // namespace platform
