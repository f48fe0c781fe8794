/*
 * Creates a uniquely named directory, reads and writes files in it by relative name, and deletes
 * the whole tree on destruction, so the paths it returns last only as long as the object.
 */
#pragma once
// A fresh folder under /tmp for one test, removed afterwards.
#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "kavro-test-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so tmpl must be writable.
        path_ = mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;
        // With ec a failed removal is ignored instead of throwing from the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // With a trailing separator, like ExeDir.
    std::string Dir() const { return path_.string() + "/"; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

    std::string Write(const std::string& name, const std::string& content) const {
        std::filesystem::path p = path_ / name;
        // A name like "a/b.ini" gets its folder "a" first.
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
        return p.string();
    }
    std::string Read(const std::string& name) const {
        // A file that cannot be opened reads as "", just like an empty one.
        std::ifstream in(path_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path path_;
};

}  // namespace testsupport
