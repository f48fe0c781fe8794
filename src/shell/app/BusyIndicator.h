#pragma once
// The busy window shown during long device operations: the companion
// program "loading" beside the executable, a small animated window titled
// "LoadingGIF". It is started by its full path without a shell and closed
// through the process we started, so a busy window started a moment ago can
// always be closed, whatever its window is doing. Nothing waits for it to
// start or to end.
#include <QtGlobal>

namespace shell::BusyIndicator {

// Starts a busy window; returns its process id, 0 when it could not start.
qint64 Start();
// The newest busy window still running, 0 when there is none.
qint64 Find();
// Closes the busy window of that process, if it is one of ours.
void Close(qint64 pid);
// Closes every busy window the program started.
void CloseAll();
// Busy windows still running.
int Count();

}  // namespace shell::BusyIndicator
