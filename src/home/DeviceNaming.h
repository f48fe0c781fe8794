#pragma once
// How detection names the devices it finds and fills the home page's device
// table: mice by their identity bytes, flash-based keyboards and the holtek
// keyboard by their product strings. Two keyboards of one model (or two
// holtek keyboards) cannot be told apart by the pages, so that whole family
// is dropped from the table.
#include <cstdint>
#include <string>
#include <vector>

#include "home/HomeTables.h"

namespace home {

// The names come from the model table (shared/devices/ModelTable.h), which
// also holds what detection matches.

// Model of a mouse from its identity type and subtype; empty when unknown.
std::string MouseModelName(int type, int subtype);

// Model of a flash-based keyboard, or of a holtek keyboard, from its
// product string: the first row of the table whose product parts it holds
// (case-sensitive); empty when none.
std::string FlashKeyboardModelName(const std::string& product);
std::string HoltekKeyboardModelName(const std::string& product);

// Names mouse `index` (entry `index` of the table). A model whose row says
// so (the DRAVOLK) keeps the low byte of its session tag as its unit index.
void NameMouse(Struct_Device* devices, int index, int type, int subtype, uint8_t sessionTag);

// Names the keyboards of one family into entries first, first + 1, ... (one
// per product string, in slot order). Returns false when the family had to
// be dropped: two of one model were found, and every entry of the family
// named so far has lost its name again. Entries past the table's end are
// counted for the test but not written.
bool NameFlashKeyboards(Struct_Device* devices, int first, const std::vector<std::string>& products);
bool NameHoltekKeyboards(Struct_Device* devices, int first, const std::vector<std::string>& products);

// Devices listed by a detection: the families that remain.
int ListedTotal(int mice, int keyboards, bool keyboardsKept, int holteks, bool holteksKept);

}  // namespace home
