#pragma once
// What a mouse model's numbers in the language file make of the button page:
// profile and button counts, where every macro stream and macro information
// record lives in the mouse's memory, the cell tables of the three edit-page
// grids and the number of button pages.
//
// The numbers come from a file the user can edit, and they index fixed
// tables (ten button slots, 100 macro addresses, a 72-bit macro bitmap,
// grids of 40 rows), so each is held to what those tables take when it is
// read. A language file without a model's sections gives the defaults.
#include <array>
#include <string>
#include <vector>

#include "device/CommandMemoryLayout.h"
#include "mouse/core/MousePageData.h"
#include "platform/IniFile.h"

namespace mouse {

constexpr int GridColumns = 3;
constexpr int GridRowsMax = 40;
// cells[column][row]: the item a cell shows, -1 for none.
using GridCells = std::array<std::array<int, GridRowsMax>, GridColumns>;

constexpr int CommandButtonSlots = 10;
constexpr int MaxMacroTotal = 72;    // bits of the macro-used bitmap
constexpr int MaxListTotal = 120;    // cells of a grid

// The list model whose -List, -List2 and -List3 sections name the items:
// the model table's list sections (a model may read another's lists).
std::string ListModel(const std::string& modelName);

// Items of the function list ([<list model>-List] Total), held to what the
// model's tables take (the model table's function items, at most 120): a
// command model writing its scripts keeps its wheel variants behind the
// items in a table of 100, one whose firmware holds the scripts has key
// items behind the functions in its address table. Never below 0.
int ReadFunctionTotal(const platform::IniFile& ini, const std::string& modelName);
// Items of the key list ([<list model>-List3] Total), 0..120.
int ReadKeyTotal(const platform::IniFile& ini, const std::string& modelName);

// Item names of a list section: keys 0 .. count - 1, empty when missing.
std::vector<std::string> ReadItemTexts(const platform::IniFile& ini, const std::string& section, int count);

// Memory-image models: the [<ModelName>-Setting] numbers (held to the
// tables: ProfileTotal 1..5, ButtonTotal 1..16, MacroTotal 1..72,
// MacroInfoSize at least 16, MacroStateLength 0..9), then the macro
// addresses: records at SystemMem + i x MacroInfoSize, streams after the
// last record in steps of MacroDataSize. Numbers that would put a record or
// stream outside the mouse's memory (Realsizemem, within 24-bit addresses)
// are refused whole: the built-in layout stands, with one line on stderr.
void ReadMemoryImageParameters(MousePageData& page, const platform::IniFile& ini);
// Memory-image models: the code button b of profile p has by default, from
// [<modelName>-<b>] key p + 1 (0 when missing; the low byte is kept).
void ReadDefaultButtonCodes(const platform::IniFile& ini, const std::string& modelName,
                            uint8_t (&codes)[ImageProfileCount][ImageButtonCount]);

// Command models: the <ModelName>-<name> sections (ProfileTotal 1..5,
// ButtonTotal 1..10, MacroInfoSize 2..32 so that the name buffer keeps its
// terminating zero, MacroTotal 1..72, MacroStateLength 0..9) and
// MacroMemorySize. A missing or zero Readbyte is the bitmap's length for
// MacroTotal slots, so the bitmap is written at all. A MemTotal outside
// 16-bit addresses, a negative ListMemSize or numbers that leave too
// little room for the macros are refused: the built-in 8192 and 300 stand,
// with one line on stderr.
void ReadCommandParameters(MousePageData& page, const platform::IniFile& ini);
// The command models' macro layout: streams from address 0 in steps of
// MacroDataSize (never below 1), then one byte, then the records.
void LayOutCommandMacros(MousePageData& page);

// The layout numbers Clean Memory works with, read again for the page's
// model (its tables stay): the profile and macro totals and the macro
// bitmap's place, with the default button codes of the memory-image models
// and the whole macro layout of the command models.
void ReadLayoutAgain(MousePageData& page, const platform::IniFile& ini);

// The slot i below MacroTotal whose stream starts at address, else -1.
int MacroIndexOfAddress(const MousePageData& page, int address);

// Rows a grid of `total` items needs (three items a row), at most 40.
int GridRowCount(int total);
// Fills the cells row by row (cell (c, r) shows item 3r + c, -1 once past
// the total) and returns the row count.
int FillGridCells(GridCells& cells, int total);
// The highest value a grid's scroll bar takes: rows - 3, never below 0.
int GridScrollMax(int rows);

// The highest button page for ButtonTotal buttons (nine a page, three more
// per further page): 0 up to 9, 1 up to 12, 2 up to 15, 3 up to 18; above
// 18 the current value stays.
int LastButtonPageFor(int buttonTotal, int current);

// The picture of a profile tab (a file name to append to the model's
// folder) from the profile's colour levels.
std::string ProfileTabPicture(int red, int green, int blue, bool active);

// An active profile the mouse reports outside 0..4 counts as profile 0.
int ProfileInRange(int profile);

}  // namespace mouse
