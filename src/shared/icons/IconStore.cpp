/*
 * Loads the macro icons from a strip picture and from single files, keeps each in two sizes, and
 * replaces the custom files on import and delete. Both of these check the slot and prepare the
 * complete JPEG bytes first, then pass them to Replace, which writes the file and reads the custom
 * entries again. Entry numbers and slot numbers are the same. Pictures are handed out as pointers
 * into the store, so a pointer must not be kept across a load, a reload or a release of its entry.
 */
#include "shared/icons/IconStore.h"

#include "platform/FileWrite.h"
#include "platform/Paths.h"

namespace icons {

namespace {

constexpr int kJpegQuality = 90;

picture::Image Crop(const picture::Image& strip, int x0, int size) {
    // Where the strip ends inside the tile, the remaining pixels stay as the new image has them.
    picture::Image tile(size, size);
    for (int y = 0; y < size && y < strip.height; ++y)
        for (int x = 0; x < size && x0 + x < strip.width; ++x) tile.At(x, y) = strip.At(x0 + x, y);
    return tile;
}

}  // namespace

platform::UserFile IconStore::SlotFile(int slot) {
    // The slot is not checked here; 41 gives "1.jpg" and 100 gives "60.jpg".
    return platform::UserFileOf(platform::UserFolder::Pictures, "Bmp\\" + std::to_string(slot - 40) + ".jpg");
}

platform::UserFile IconStore::TempFile() {
    return platform::UserFileOf(platform::UserFolder::Pictures, "Bmp\\temp.jpg");
}

void IconStore::Load() {
    for (int e = 0; e < kBuiltInEntries; ++e) entries_[e].reset();
    picture::Image strip;
    if (picture::Load(platform::ExeDir() + "ICON2\\4.jpg", strip)) {
        // A strip 200 pixels wide fills entries 0 to 2, the last from columns 180 to 199 only;
        // later entries stay empty.
        for (int e = 0; e < kBuiltInEntries && e * kLarge < strip.width; ++e) {
            Tile t;
            t.large = Crop(strip, e * kLarge, kLarge);
            t.small = picture::Stretch(t.large, kSmall, kSmall);
            entries_[e] = std::move(t);
        }
    }
    // Set even when the strip could not be read, so Icons() does not try the files again on each
    // call.
    loaded_ = true;
    ReloadCustom();
}

void IconStore::Release() {
    for (auto& entry : entries_) entry.reset();
    loaded_ = false;
}

void IconStore::ReloadCustom() {
    for (int f = 1; f <= kCustomFiles; ++f) {
        // File 1 goes to entry 41 and file 60 to entry 100. The entry is emptied before reading,
        // so a file that has gone does not leave its old picture behind.
        auto& entry = entries_[kBuiltInEntries - 1 + f];
        entry.reset();
        std::vector<uint8_t> bytes;
        picture::Image image;
        // A file that does not decode counts as missing; any other size is
        // stretched to the tile.
        if (!picture::ReadFileBytes(SlotFile(40 + f).ToRead(), bytes) || !picture::DecodeByContent(bytes, image))
            continue;
        Tile t;
        t.large = image.width == kLarge && image.height == kLarge ? std::move(image)
                                                                  : picture::Stretch(image, kLarge, kLarge);
        t.small = picture::Stretch(t.large, kSmall, kSmall);
        entry = std::move(t);
    }
}

const picture::Image* IconStore::Entry(int entry, int size) const {
    if (entry < 0 || entry >= kEntries || !entries_[entry]) return nullptr;
    // Any size other than kSmall gives the large picture.
    return size == kSmall ? &entries_[entry]->small : &entries_[entry]->large;
}

int IconStore::CustomIconIndex(int slot) const {
    if (slot < kFirstCustomSlot || slot > kLastSlot) return 0;
    return entries_[slot] ? slot : 0;
}

const picture::Image* IconStore::PictureOfNumber(int number, int size) const {
    // Number 100 would map to strip tile 0, so the range starts at 101; 141 gives entry 41, the
    // first custom file.
    if (number < 101 || number > 200) return nullptr;
    return Entry(number - 100, size);
}

IconStore::Outcome IconStore::Replace(int slot, const std::vector<uint8_t>& bytes, std::string* error) {
    std::string view(bytes.begin(), bytes.end());
    const platform::UserFile file = SlotFile(slot);
    if (!file.MakeFolders() || !platform::WriteFileWhole(file.own, view)) {
        if (error) *error = "Cannot write " + platform::ResolvePath(file.own);
        return Outcome::WriteFailed;
    }
    // Reached only after a successful write, so a failure leaves the loaded pictures as they were.
    ReloadCustom();
    return Outcome::Done;
}

IconStore::Outcome IconStore::Import(int slot, const std::string& source, std::string* error) {
    if (slot < kFirstCustomSlot || slot > kLastSlot) return Outcome::SelectEmptySlot;
    std::vector<uint8_t> bytes;
    picture::Image image;
    std::string why;
    if (!picture::ReadFileBytes(source, bytes)) {
        if (error) *error = "Cannot open " + source;
        return Outcome::Unreadable;
    }
    if (!picture::DecodeByContent(bytes, image, &why)) {
        if (error) *error = source + ": " + why;
        return Outcome::Unreadable;
    }
    picture::Image tile = picture::Stretch(image, kLarge, kLarge);
    // JPEG has no alpha channel, so the tile is marked as having none before it is encoded.
    tile.hasAlpha = false;
    std::vector<uint8_t> jpeg;
    if (!picture::EncodeJpeg(tile, kJpegQuality, jpeg, &why)) {
        if (error) *error = why;
        return Outcome::WriteFailed;
    }
    return Replace(slot, jpeg, error);
}

IconStore::Outcome IconStore::Delete(int slot, std::string* error) {
    // The order of the two tests matters: 0 and numbers above 100 mean no slot, and only then does
    // anything below 41 mean a built-in one.
    if (slot <= 0 || slot > kLastSlot) return Outcome::SelectEmptySlot;
    if (slot < kFirstCustomSlot) return Outcome::CantDelete;
    std::vector<uint8_t> bytes;
    picture::Image image;
    std::string why;
    const std::string temp = TempFile().ToRead();
    // Decoded only as a check, since the bytes are copied unchanged: a broken file in the slot
    // would count as missing after the reload.
    if (!picture::ReadFileBytes(temp, bytes) || !picture::DecodeByContent(bytes, image, &why)) {
        if (error) *error = "Cannot read " + temp + (why.empty() ? "" : ": " + why);
        return Outcome::Unreadable;
    }
    return Replace(slot, bytes, error);
}

namespace {
// Kept apart from Icons() so that ReleaseIcons can reach the store without setting off a load.
IconStore& Store() {
    static IconStore store;
    return store;
}
}  // namespace

IconStore& Icons() {
    IconStore& store = Store();
    if (!store.Loaded()) store.Load();
    return store;
}

void ReleaseIcons() { Store().Release(); }

}  // namespace icons
