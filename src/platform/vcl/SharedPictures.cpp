#include "platform/vcl/SharedPictures.h"

#include <QCursor>
#include <QPixmap>

#include <sys/stat.h>

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>

#include "platform/Paths.h"
#include "platform/picture/Picture.h"
#include "platform/vcl/Widgets.h"

namespace vcl::detail {

namespace {

// What tells one version of a file from another.
struct FileStamp {
    std::string resolved;
    int64_t size = 0;
    int64_t changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> StampOf(const std::string& resolved) {
    struct stat s {};
    if (::stat(resolved.c_str(), &s) != 0) return std::nullopt;
    return FileStamp{resolved, int64_t(s.st_size), int64_t(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec};
}

// Values made from files, by the path they were asked for. A path is
// resolved again only when its file is gone or changed.
template <class Value>
class FileCache {
public:
    template <class Make>
    std::optional<Value> Get(const std::string& path, Make make) {
        std::lock_guard lock(mutex_);
        auto it = entries_.find(path);
        if (it != entries_.end() && StampOf(it->second.stamp.resolved) == it->second.stamp) return it->second.value;
        std::optional<FileStamp> stamp = StampOf(platform::ResolvePath(path));
        std::optional<Value> value = make(path);
        // A file that could not be loaded is tried again next time: it may
        // be there by then.
        if (!value || !stamp) {
            if (it != entries_.end()) entries_.erase(it);
            return value;
        }
        entries_[path] = Entry{*stamp, *value};
        return value;
    }

    // Drops the entries whose value `unused` says nobody else holds.
    template <class Unused>
    int DropIf(Unused unused) {
        std::lock_guard lock(mutex_);
        return int(std::erase_if(entries_, [&](auto& entry) { return unused(entry.second.value); }));
    }

private:
    struct Entry {
        FileStamp stamp;
        Value value;
    };
    std::mutex mutex_;
    std::map<std::string, Entry> entries_;
};

}  // namespace

namespace {
FileCache<QImage>& Pictures() {
    static FileCache<QImage> cache;
    return cache;
}
}  // namespace

QImage SharedPicture(const std::string& path, std::string* error) {
    return Pictures()
        .Get(path,
             [error](const std::string& p) -> std::optional<QImage> {
                 picture::Image loaded;
                 if (!picture::Load(p, loaded, error)) return std::nullopt;
                 return FromPicture(std::move(loaded));
             })
        .value_or(QImage());
}

int DropUnusedPictures() {
    // The cache's own copy is the only one left when it is detached.
    return Pictures().DropIf([](const QImage& image) { return image.isDetached(); });
}

HCURSOR SharedCursor(const std::string& path) {
    static FileCache<HCURSOR> cache;
    static std::deque<QCursor> made;  // handles stay valid for the program's life
    return cache
        .Get(path,
             [](const std::string& p) -> std::optional<HCURSOR> {
                 picture::Cursor cursor;
                 if (picture::FormatOf(p) == picture::Format::Cur) {
                     if (!picture::LoadCursor(p, cursor)) return std::nullopt;
                 } else if (!picture::Load(p, cursor.image)) {
                     return std::nullopt;
                 }
                 made.emplace_back(QPixmap::fromImage(FromPicture(cursor.image)), cursor.hotX, cursor.hotY);
                 return &made.back();
             })
        .value_or(nullptr);
}

}  // namespace vcl::detail
