/*
 * Turns the language file's numbers into the page's counts and macro addresses, and works out its
 * grids, button pages and tab pictures. Either family's reader first limits single numbers, then
 * checks that together they fit the mouse's memory, and falls back to built-in values if they do
 * not. Memory-image models get their addresses in the same call; command models need
 * LayOutCommandMacros afterwards. The page's ModelName must be set before any of this, since it
 * picks the sections. The grid and picture helpers keep no state.
 */
#include "mouse/core/ModelLayout.h"

#include "mouse/core/MouseMacroInfo.h"
#include "mouse/core/SettingsRules.h"
#include "shared/devices/ModelTable.h"

#include <algorithm>
#include <cstdio>

namespace mouse {

namespace {

// Addresses reach 24 bits of a memory-image mouse and 16 of a command model.
constexpr long long MemoryImageSpace = 0x1000000;
constexpr long long CommandSpace = 0x10000;

// The built-in layouts: what a language file without the model's sections
// gives.
constexpr int ImageMemorySize = 32768, ImageSystemMem = 496, ImageInfoSize = 16, ImageDataSize = 432,
              ImageMacroTotal = 70;
constexpr int CommandMemTotal = 8192, CommandListMemSize = 300;

int ReadClamped(const platform::IniFile& ini, const std::string& section, const std::string& key, int fallback,
                int low, int high) {
    // A number out of range moves to the nearer bound and not to the fallback: with bounds 1 and
    // 16, 40 becomes 16 and 0 becomes 1. The fallback applies only where the file gives no number.
    return std::clamp(ini.ReadInteger(section, key, fallback), low, high);
}

void SayLayoutRefused(const std::string& section) {
    std::fprintf(stderr,
                 "[%s] of the language file puts the macros outside the mouse's memory; the built-in layout is"
                 " used\n",
                 section.c_str());
}

// Whether records and streams, from start on, fit a memory of memorySize
// bytes that addresses of `space` reach. Sums in 64 bits: the file's
// numbers may be anything an int holds.
bool LayoutFits(long long memorySize, long long space, long long start, long long infoSize, long long dataSize,
                long long total) {
    if (memorySize < 1 || memorySize > space || start < 0 || infoSize < 1 || dataSize < 1) return false;
    // With 70 macros, 496 + 70 x (16 + 432) = 31856 fits 32768 bytes. Records of 32 bytes would
    // need 496 + 70 x 464 = 32976, and the layout is refused.
    return start + total * (infoSize + dataSize) <= memorySize;
}

}  // namespace

std::string ListModel(const std::string& modelName) {
    // A model the table does not know reads the lists under its own name.
    const devices::Model* model = devices::FindModel(modelName);
    return model ? model->ListSections() : modelName;
}

int ReadFunctionTotal(const platform::IniFile& ini, const std::string& modelName) {
    // std::clamp needs its upper bound to be no lower than its lower one, so functionItems must
    // not be negative.
    const int high = std::min(devices::ModelNamed(modelName).mouse.functionItems, MaxListTotal);
    return ReadClamped(ini, ListModel(modelName) + "-List", "Total", 0, 0, high);
}

int ReadKeyTotal(const platform::IniFile& ini, const std::string& modelName) {
    return ReadClamped(ini, ListModel(modelName) + "-List3", "Total", 0, 0, MaxListTotal);
}

std::vector<std::string> ReadItemTexts(const platform::IniFile& ini, const std::string& section, int count) {
    std::vector<std::string> texts;
    for (int k = 0; k < count; ++k) texts.push_back(ini.ReadString(section, std::to_string(k), ""));
    return texts;
}

void ReadMemoryImageParameters(MousePageData& page, const platform::IniFile& ini) {
    const std::string s = page.ModelName + "-Setting";
    page.ProfileTotal = ReadClamped(ini, s, "ProfileTotal", 5, 1, ImageProfileCount);
    page.ButtonTotal = ReadClamped(ini, s, "ButtonTotal", 16, 1, ImageButtonCount);
    // WriteMacroInfo writes MemoryImageMacroInfoSize bytes at each record's address, so a smaller
    // step would let one record overwrite the start of the next.
    page.MacroInfoSize = std::max(ini.ReadInteger(s, "MacroInfoSize", 16), MemoryImageMacroInfoSize);
    page.MacroTotal = ReadClamped(ini, s, "MacroTotal", ImageMacroTotal, 1, MaxMacroTotal);
    // This number and the next two are taken as they stand, because only LayoutFits can judge
    // them, together with the record size and total.
    page.MemorySize = ini.ReadInteger(s, "Realsizemem", ImageMemorySize);
    page.FirstMacroInfoAddress = ini.ReadInteger(s, "SystemMem", ImageSystemMem);
    page.MacroDataSize = ini.ReadInteger(s, "onemacrosize", ImageDataSize);
    if (!LayoutFits(page.MemorySize, MemoryImageSpace, page.FirstMacroInfoAddress, page.MacroInfoSize,
                    page.MacroDataSize, page.MacroTotal)) {
        SayLayoutRefused(s);
        // All five numbers go back together: they were checked as one sum, and a mix of file and
        // built-in values might not fit.
        page.MemorySize = ImageMemorySize;
        page.FirstMacroInfoAddress = ImageSystemMem;
        page.MacroInfoSize = ImageInfoSize;
        page.MacroDataSize = ImageDataSize;
        page.MacroTotal = ImageMacroTotal;
    }
    page.MacroStateAddress = ini.ReadInteger(s, "MacroState", 0);
    page.MacroStateLength = ReadClamped(ini, s, "Readbyte", 0, 0, MacroBitmapSize);
    for (int i = 0; i < page.MacroTotal; ++i) {
        // In the built-in layout slot 2 has its stream at 16 x 70 + 496 + 2 x 432 = 2480 and its
        // record at 496 + 2 x 16 = 528. Button records store the stream address, so a changed
        // layout no longer matches records written under the old one.
        page.MacroDataAddress[size_t(i)] =
            page.MacroInfoSize * page.MacroTotal + page.FirstMacroInfoAddress + i * page.MacroDataSize;
        page.MacroInfoAddress[size_t(i)] = page.FirstMacroInfoAddress + i * page.MacroInfoSize;
    }
}

void ReadDefaultButtonCodes(const platform::IniFile& ini, const std::string& modelName,
                            uint8_t (&codes)[ImageProfileCount][ImageButtonCount]) {
    for (int p = 0; p < ImageProfileCount; ++p)
        for (int b = 0; b < ImageButtonCount; ++b)
            codes[p][b] = uint8_t(ini.ReadInteger(modelName + "-" + std::to_string(b), std::to_string(p + 1), 0));
}

void ReadCommandParameters(MousePageData& page, const platform::IniFile& ini) {
    const std::string& m = page.ModelName;
    page.ProfileTotal = ReadClamped(ini, m + "-ProfileTotal", "Total", 5, 1, ImageProfileCount);
    page.ButtonTotal = ReadClamped(ini, m + "-ButtonTotal", "Total", 9, 1, CommandButtonSlots);
    page.MacroInfoSize = ReadClamped(ini, m + "-MacroInfoSize", "Total", 31, 2, 32);
    page.ScriptMemorySize = ini.ReadInteger(m + "-ListMemSize", "Total", CommandListMemSize);
    page.MacroTotal = ReadClamped(ini, m + "-MacroCount", "Total", 35, 1, MaxMacroTotal);
    page.MemorySize = ini.ReadInteger(m + "-MemTotal", "Total", CommandMemTotal);
    // The macros take the memory less the list and what the mouse keeps for
    // itself: every stream at least a byte, then one byte, then the records.
    const int kept = devices::ModelNamed(m).mouse.keptMemory;
    // Worked out in 64 bits because neither size has been checked yet, and the difference of two
    // arbitrary ints can overflow.
    const long long macroMemory = static_cast<long long>(page.MemorySize) - page.ScriptMemorySize - kept;
    // LayoutFits limits MemorySize to the address space with streams of one byte; the last test
    // does the same for what is left after the script list and the kept bytes. For 35 macros with
    // records of 31 bytes that is at least 1 + 35 x 32 = 1121.
    if (page.ScriptMemorySize < 0 ||
        !LayoutFits(page.MemorySize, CommandSpace, 1, page.MacroInfoSize, 1, page.MacroTotal) ||
        macroMemory < 1 + static_cast<long long>(page.MacroTotal) * (page.MacroInfoSize + 1)) {
        SayLayoutRefused(m + "-MemTotal");
        // The macro total and record size stay as read. Even at their limits they need only 1 + 72
        // x 33 = 2377 bytes, against 8192 - 300 = 7892 less the kept memory.
        page.MemorySize = CommandMemTotal;
        page.ScriptMemorySize = CommandListMemSize;
    }
    page.MacroMemorySize = page.MemorySize - page.ScriptMemorySize - kept;
    page.MacroStateAddress = ini.ReadInteger(m + "-MacroCount", "MacroState", 0);
    page.MacroStateLength = ReadClamped(ini, m + "-MacroCount", "Readbyte", 0, 0, MacroBitmapSize);
    // One bit a slot, rounded up to whole bytes: 35 macros take 5.
    if (page.MacroStateLength == 0) page.MacroStateLength = (page.MacroTotal + 7) / 8;
}

// Relies on ReadCommandParameters having run: MacroTotal is the divisor here and must be at least
// 1.
void LayOutCommandMacros(MousePageData& page) {
    page.MacroInfoAreaSize = page.MacroTotal * page.MacroInfoSize;
    // The division rounds down. With 7892 bytes, 35 macros and records of 31, (7892 - 1085) / 35
    // gives 194 a stream; the records then start at 35 x 194 + 1 = 6791.
    page.MacroDataSize = std::max((page.MacroMemorySize - page.MacroInfoAreaSize) / page.MacroTotal, 1);
    for (int i = 0; i < page.MacroTotal; ++i) {
        page.MacroDataAddress[size_t(i)] = i * page.MacroDataSize;
        page.MacroInfoAddress[size_t(i)] = page.MacroTotal * page.MacroDataSize + 1 + i * page.MacroInfoSize;
    }
}

// The numbers are read into a scratch page, and only those named here are copied, so the profiles,
// macros and bitmap of the live page survive.
void ReadLayoutAgain(MousePageData& page, const platform::IniFile& ini) {
    MousePageData model;
    model.ModelName = page.ModelName;
    if (IsMemoryImageModel(page.ModelName)) {
        ReadMemoryImageParameters(model, ini);
        page.ProfileTotal = model.ProfileTotal;
        page.MacroTotal = model.MacroTotal;
        page.MacroStateAddress = model.MacroStateAddress;
        ReadDefaultButtonCodes(ini, page.ModelName, page.DefaultButtonCodes);
        return;
    }
    // The order matters: the layout is computed from the totals and sizes this call sets.
    ReadCommandParameters(model, ini);
    LayOutCommandMacros(model);
    page.ProfileTotal = model.ProfileTotal;
    page.ButtonTotal = model.ButtonTotal;
    page.MacroInfoSize = model.MacroInfoSize;
    page.ScriptMemorySize = model.ScriptMemorySize;
    page.MacroMemorySize = model.MacroMemorySize;
    page.MacroTotal = model.MacroTotal;
    page.MemorySize = model.MemorySize;
    page.MacroStateAddress = model.MacroStateAddress;
    page.MacroStateLength = model.MacroStateLength;
    page.MacroInfoAreaSize = model.MacroInfoAreaSize;
    page.MacroDataSize = model.MacroDataSize;
    page.MacroDataAddress = model.MacroDataAddress;
    page.MacroInfoAddress = model.MacroInfoAddress;
}

// Only a stream's first byte matches. With steps of 194, address 388 is slot 2 and 389 gives -1.
int MacroIndexOfAddress(const MousePageData& page, int address) {
    const int total = std::min(page.MacroTotal, MaxMacroSlots);
    for (int i = 0; i < total; ++i)
        if (page.MacroDataAddress[size_t(i)] == address) return i;
    return -1;
}

int GridRowCount(int total) {
    if (total <= 0) return 0;
    // Adding 2 rounds up, so 7 items take 3 rows.
    return std::min((total + 2) / 3, GridRowsMax);
}

int FillGridCells(GridCells& cells, int total) {
    const int rows = GridRowCount(total);
    // Every cell of all 40 rows is set, so nothing of a longer list shown before remains. For 7
    // items, row 2 holds 6, -1, -1.
    for (int c = 0; c < GridColumns; ++c)
        for (int r = 0; r < GridRowsMax; ++r) {
            const int item = 3 * r + c;
            cells[size_t(c)][size_t(r)] = r < rows && item < total ? item : -1;
        }
    return rows;
}

int GridScrollMax(int rows) { return std::max(rows - 3, 0); }

int LastButtonPageFor(int buttonTotal, int current) {
    if (buttonTotal <= 9) return 0;
    if (buttonTotal <= 12) return 1;
    if (buttonTotal <= 15) return 2;
    if (buttonTotal <= 18) return 3;
    return current;
}

std::string ProfileTabPicture(int red, int green, int blue, bool active) {
    // The tab pictures' names for the colours of ColourName, which knows the
    // stored levels, the command triples and the seven-colour triples alike.
    struct Row {
        const char* colour;
        const char* name;
    };
    static const Row rows[] = {{"red", "Red"},       {"green", "Green"},           {"blue", "Deep blue"},
                               {"purple", "Purple"}, {"orange", "Orange"},         {"sblue", "Cyan-blue"},
                               {"lblue", "Blue"},    {"yellowgreen", "Yellow-green"}, {"magenta", "Magenta"}};
    const std::string colour = ColourName(red, green, blue);
    // Stays in force for any colour whose name is not in the rows.
    std::string name = "Black";
    for (const Row& row : rows)
        if (colour == row.colour) {
            name = row.name;
            break;
        }
    // Unlit pictures return here, ahead of the capital P, so an unlit yellow-green tab has the
    // small one.
    if (!active) return "\\profile_" + name + " off.bmp";
    // The lit yellow-green picture is the one file named with a capital P.
    return (name == "Yellow-green" ? "\\Profile_" : "\\profile_") + name + ".bmp";
}

int ProfileInRange(int profile) { return profile >= 0 && profile < ImageProfileCount ? profile : 0; }

}  // namespace mouse
