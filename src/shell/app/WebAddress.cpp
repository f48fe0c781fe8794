/*
 * Turns a text into a checked web URL, or an empty one on refusal; the test and the opening share
 * that helper, so they cannot disagree about an address.
 */
#include "shell/app/WebAddress.h"

#include <QDesktopServices>
#include <QUrl>

namespace shell {

namespace {
QUrl WebUrl(const std::string& address) {
    QUrl url(QString::fromStdString(address).trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // The empty QUrl is the refusal that both callers detect with isEmpty.
    if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty()) return {};
    return url;
}
}  // namespace

bool IsWebAddress(const std::string& address) { return !WebUrl(address).isEmpty(); }

bool OpenWebAddress(const std::string& address) {
    QUrl url = WebUrl(address);
    if (url.isEmpty()) return false;
    return QDesktopServices::openUrl(url);
}

}  // namespace shell
