#pragma once
// The macro icons above 100, one store for the whole program: both macro
// icon pickers (mouse and keyboard) and every page that draws a macro's
// icon read from it, so a picture changed in one picker shows everywhere at
// once.
//
// A macro names its icon by a number:
//   0..100     the home page's icon tiles (not kept here);
//   101..140   built-in tile n - 100 of the strip "ICON2\4.jpg";
//   141..200   custom slot n - 100, that is the file "Bmp\<n - 140>.jpg";
//   201..255   no picture (nor -1).
// The store keeps a fixed list of 101 entries: 0..40 the strip's tiles,
// 40 + f the custom file f (1..60). An entry whose file is missing stays
// empty, so a missing file never shifts the pictures of later slots.
//
// Custom files are replaced only whole: IMPORT writes the user's picture,
// stretched to 90x90, as a JPEG of quality 90; DELETE writes a copy of
// "Bmp\temp.jpg", which is never written itself. The new file goes to a
// temporary name beside the old one and is renamed over it, so a failure
// keeps the old picture. Source pictures are read by their content.
//
// The files are the user's pictures (platform::UserFile): written only in
// the user's picture folder and read from there, or while a slot has no
// file there from the program's folder.
#include <array>
#include <optional>
#include <string>

#include "platform/Paths.h"
#include "platform/picture/Picture.h"

namespace icons {

class IconStore {
public:
    static constexpr int kLarge = 90;
    static constexpr int kSmall = 65;
    static constexpr int kBuiltInEntries = 41;  // strip tiles 0..40; tile 0 is never shown in a slot
    static constexpr int kCustomFiles = 60;
    static constexpr int kEntries = kBuiltInEntries + kCustomFiles;
    static constexpr int kFirstCustomSlot = 41;
    static constexpr int kLastSlot = 100;

    // Reads the strip below ExeDir and the custom files. A strip that cannot
    // be read leaves the built-in entries empty; nothing fails.
    void Load();
    // Reads the custom files again.
    void ReloadCustom();
    bool Loaded() const { return loaded_; }
    // Gives back the pictures: Loaded() is false until the next Load, which
    // Icons() runs when next used.
    void Release();

    // Entry 0..100 at kLarge or kSmall pixels; null when empty or out of range.
    const picture::Image* Entry(int entry, int size) const;
    // For slot 41..100: the entry of its file when the file was there at the
    // last load, else 0 (the pickers' "empty slot").
    int CustomIconIndex(int slot) const;
    // The picture of a macro icon number 101..200; null for every other number.
    const picture::Image* PictureOfNumber(int number, int size) const;

    // The file of custom slot 41..100 ("Bmp\<slot - 40>.jpg").
    static platform::UserFile SlotFile(int slot);
    static platform::UserFile TempFile();

    enum class Outcome {
        Done,
        SelectEmptySlot,  // no slot, or a built-in one, for IMPORT; no slot for DELETE
        CantDelete,       // a built-in slot for DELETE
        Unreadable,       // the source (or "temp.jpg") is missing or no picture
        WriteFailed,      // the slot file could not be replaced; the old one stays
    };
    // IMPORT ICON into slot 0..100 from a picture file. Then reloads.
    Outcome Import(int slot, const std::string& source, std::string* error = nullptr);
    // DELETE ICON of slot 0..100. Then reloads.
    Outcome Delete(int slot, std::string* error = nullptr);

private:
    struct Tile {
        picture::Image large;
        picture::Image small;
    };
    Outcome Replace(int slot, const std::vector<uint8_t>& bytes, std::string* error);
    std::array<std::optional<Tile>, kEntries> entries_;
    bool loaded_ = false;
};

// The program's one store; loaded on first use.
IconStore& Icons();
// Gives back the one store's pictures (IconStore::Release) without loading it.
void ReleaseIcons();

}  // namespace icons
