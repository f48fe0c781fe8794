/*
 * Checks that a companion program exists and hands its path to a replaceable starter, by default
 * one that runs it detached through QProcess.
 */
#include "shell/app/Companion.h"

#include <QProcess>
#include <QStringList>

#include "platform/Paths.h"

namespace shell {

namespace {

bool StartDetached(const std::string& path, const std::vector<std::string>& args) {
    QStringList list;
    for (const std::string& a : args) list << QString::fromStdString(a);
    return QProcess::startDetached(QString::fromStdString(path), list);
}

CompanionStarter& Starter() {
    static CompanionStarter starter = StartDetached;
    return starter;
}

}  // namespace

bool StartCompanion(const std::string& name, const std::vector<std::string>& args) {
    const std::string path = platform::ResolvePath(platform::CompanionDir() + name);
    // Tested before the starter is called, so a starter put in place by SetCompanionStarter gets
    // no missing file either.
    if (!platform::FileExists(path)) return false;
    return Starter()(path, args);
}

CompanionStarter SetCompanionStarter(CompanionStarter starter) {
    // A copy, since Starter() gives a reference whose content the next line replaces.
    CompanionStarter previous = Starter();
    Starter() = starter ? std::move(starter) : CompanionStarter(StartDetached);
    return previous;
}

}  // namespace shell
