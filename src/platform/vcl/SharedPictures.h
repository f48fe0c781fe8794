#pragma once
// Internal to the page layer: picture files decoded once and shared. Most
// skin files are shown by several pages and controls, which would otherwise
// read and decode the same files over and over. A file is decoded again
// only when its size or time of change is not that of the decoded copy, or
// after its decoded copy went because no picture held it any more.
#include <QImage>

#include <string>

#include "platform/vcl/Forms.h"

namespace vcl::detail {

// The file's picture as a Qt image; copies share the pixels until one is
// changed. A null image, with the reason in error, when it cannot be loaded.
QImage SharedPicture(const std::string& path, std::string* error);

// Lets go of the decoded pictures that nothing else holds now; returns how
// many went.
int DropUnusedPictures();

// The file's cursor (a ".cur" file, or any picture with its hot spot at the
// top left); every load of one file gives the same handle. Null when the
// file cannot be loaded.
HCURSOR SharedCursor(const std::string& path);

}  // namespace vcl::detail
