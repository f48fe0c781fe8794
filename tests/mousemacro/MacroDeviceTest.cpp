// Writing a macro's stream and record to an emulated mouse and reading it
// back into the list, on both families.
#include <gtest/gtest.h>

#include "MacroRig.h"
#include "mouse/core/MouseMacroCodec.h"
#include "mouse/core/MouseMacroDevice.h"
#include "mouse/core/MouseModel.h"

using namespace mouse;
using namespace macro;
using sim::CommandMouse;
using sim::MemoryImageMouse;
using sim::MemoryWrite;
using testsupport::Hex;
using testsupport::HexOf;

namespace {

// The two families store a macro differently. Here the stream starts with the run mode as a lead
// byte, while on the memory image mouse the stream has none and the run mode is part of the slot's
// record. The templates below choose between them by Rig::MemoryImage.
struct CommandMacro : testsupport::MacroRig<CommandMouse> {};
struct ImageMacro : testsupport::MacroRig<MemoryImageMouse> {};

// Rows whose stream is n bytes with its lead and end byte (n even, 4 or more).
std::vector<EventRow> KeyRowsOfStreamLength(const MacroTexts& t, int n) {
    // Each key row takes two bytes, and the lead and end byte make up the other two: n = 10 gives
    // four rows. The key codes count up from 4, so a byte that lands in the wrong place shows in
    // the memory comparison.
    std::vector<EventRow> rows;
    for (int i = 0; i < (n - 2) / 2; ++i) rows.push_back(i % 2 ? KeyUpRow(t, "x", 4 + i) : KeyDownRow(t, "x", 4 + i));
    return rows;
}

// Every kind of row whose text the read-back gives again.
std::vector<EventRow> RowsThatReadBackAsThemselves(const MacroTexts& t) {
    // The delays cover both encodings: 50 fits the form with one operand byte, 1000 and 65535 need
    // two. All the mouse events follow in the loop.
    std::vector<EventRow> rows = {KeyDownRow(t, "A", 4),   KeyUpRow(t, "A", 4),          MediaKeyDownRow(t, 233),
                                  MediaKeyUpRow(t),        KeyDownRow(t, "Alt", 226),    KeyUpRow(t, "Alt", 226),
                                  PointRow(100, 50),       PointRow(1919, 0),            DelayRow(t, 50),
                                  DelayRow(t, 1000),       DelayRow(t, 65535)};
    for (int e = 0; e < MouseEventCount; ++e) rows.push_back(MouseRow(t, e));
    return rows;
}

template <class Rig>
void Save(Rig& rig) {
    // The memory image stream carries no run mode, so it is put into the page by hand for the
    // read-back to find. A failed ASSERT here leaves this helper alone; the calling test goes on.
    if constexpr (Rig::MemoryImage) {
        ASSERT_TRUE(rig.FamilyDriver().WriteMacroStream(rig.data, rig.page, {1920, 1080}).written);
        rig.page.Macros[rig.data.MacroSlot].RunMode = RunModeByte(rig.data.RunModeIndex);
    } else {
        ASSERT_TRUE(rig.FamilyDriver().WriteStream(rig.data, rig.page, {1920, 1080}).written);
    }
}

template <class Rig>
bool ReadBack(Rig& rig) {
    // The list is emptied first, so every row seen afterwards comes from the mouse.
    rig.data.List.Clear();
    if constexpr (Rig::MemoryImage) {
        return rig.FamilyDriver().ReadMacro(rig.data, rig.page, rig.data.MacroSlot, {1920, 1080}, {});
    } else {
        return rig.FamilyDriver().ReadMacro(rig.data, rig.page, rig.data.MacroSlot, {1920, 1080}, {});
    }
}

// Turns each write into text such as "byte@100", so that kind, address and order are compared
// together and a mismatch can be read.
std::vector<std::string> Describe(const std::vector<MemoryWrite>& writes) {
    std::vector<std::string> out;
    for (const MemoryWrite& w : writes)
        out.push_back(std::string(sim::KindName(w.kind)) + "@" + std::to_string(w.address));
    return out;
}

}  // namespace

// Single bytes up to the 32-byte boundary, whole records, single bytes for
// the tail.
TEST_F(CommandMacro, StreamsAreWrittenInAlignedRecordsBetweenSingleBytes) {
    struct Case {
        int address;
        int length;
        int heads;      // byte writes before the boundary
        std::vector<int> records;
        int tailAt;     // first tail byte
        int tails;
    };
    // For address 100 and 70 bytes, the boundary is 128: 28 single bytes, one record of 32 at 128,
    // then 10 single bytes from 160. With 10 bytes at 100 the head still runs through all 28. At
    // 64 no head is needed, and 20 bytes fill no record, so they all go singly.
    const Case cases[] = {
        {100, 10, 28, {}, 0, 0},
        {64, 70, 0, {64, 96}, 128, 6},
        {100, 70, 28, {128}, 160, 10},
        {96, 40, 0, {96}, 128, 8},
        {64, 20, 0, {}, 64, 20},
    };
    for (const Case& c : cases) {
        // The log must hold this case's writes alone, as the whole list is compared below.
        Forget();
        data.List.Clear();
        for (const EventRow& r : KeyRowsOfStreamLength(data.Texts.List, c.length)) data.List.Append(r);
        page.MacroDataAddress[0] = c.address;
        const std::vector<uint8_t> stream = EncodeMacro(data, {1920, 1080}, true);
        // Confirms that the rows really encode to the length which the expected addresses are
        // worked out from.
        ASSERT_EQ(static_cast<int>(stream.size()), c.length);

        const MacroWriteResult r = FamilyDriver().WriteStream(data, page, {1920, 1080});
        EXPECT_TRUE(r.written);
        EXPECT_FALSE(r.failed);
        std::vector<std::string> expected;
        for (int i = 0; i < c.heads; ++i) expected.push_back("byte@" + std::to_string(c.address + i));
        for (int a : c.records) expected.push_back("record@" + std::to_string(a));
        for (int i = 0; i < c.tails; ++i) expected.push_back("byte@" + std::to_string(c.tailAt + i));
        EXPECT_EQ(Describe(Writes()), expected) << c.address << "/" << c.length;

        // The head covers the whole way to the boundary, 0xFF past the stream.
        std::vector<uint8_t> memory = stream;
        // For the 10-byte stream at 100 this adds 18 bytes of 0xFF to the expected memory.
        if (c.heads > c.length) memory.resize(static_cast<size_t>(c.heads), 0xFF);
        EXPECT_EQ(MemoryAt(c.address, static_cast<int>(memory.size())), memory) << c.address << "/" << c.length;
        EXPECT_EQ(page.Macros[0].RunMode, 4);
    }
}

TEST_F(CommandMacro, TheRunModeIsTheLeadByte) {
    data.RunModeIndex = 2;
    data.List.Append(MouseRow(data.Texts.List, LD));
    FamilyDriver().WriteStream(data, page, {1920, 1080});
    // Run mode index 2 is stored as 4 + 2 = 6, in the page and as the first byte. The left button
    // down, 21, and the end byte follow.
    EXPECT_EQ(page.Macros[0].RunMode, 6);
    EXPECT_EQ(HexOf(MemoryAt(page.MacroDataAddress[0], 3)), "06 21 00");
}

// A write the mouse does not take ends the stream there, whether it is the
// first head byte, the record in the middle or the last tail byte: nothing
// is sent after it, and the slot keeps the run mode the mouse had.
TEST_F(CommandMacro, AWriteTheMouseDoesNotTakeEndsTheStreamThere) {
    page.MacroDataAddress[0] = 100;  // 28 head bytes, a record at 128, 10 tail bytes
    for (const EventRow& r : KeyRowsOfStreamLength(data.Texts.List, 70)) data.List.Append(r);
    struct Case {
        const char* what;
        // A single byte takes one feature request and the record takes seven. The record's first
        // request is therefore number 28 + 1, and the tenth tail byte's is 28 + 7 + 10 = 45.
        int failingSet;  // the n-th feature set from the start of the write
        // Counts a record as one write, and not at all if it was never committed. That is why
        // failing the record leaves 28 writes, the last of them at 127.
        size_t writes;   // writes sent, the failed one included
        const char* last;
    } cases[] = {
        {"first head byte", 1, 1, "byte@100"},
        // The record's first staging report: the record never commits.
        {"the record", 28 + 1, 28, "byte@127"},
        {"last tail byte", 28 + 7 + 10, 28 + 1 + 10, "byte@169"},
    };
    for (const Case& c : cases) {
        Forget();
        // 9 is none of the run mode bytes 4 to 6, so any change by the failed write would show.
        page.Macros[0].RunMode = 9;
        mouse->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail, {}, c.failingSet));
        const MacroWriteResult r = FamilyDriver().WriteStream(data, page, {1920, 1080});
        // Removes the fault before the next case counts its requests from the start again.
        mouse->ClearRequestFaults();
        EXPECT_TRUE(r.failed) << c.what;
        EXPECT_FALSE(r.written) << c.what;
        EXPECT_EQ(page.Macros[0].RunMode, 9) << c.what;
        const auto writes = Describe(Writes());
        ASSERT_EQ(writes.size(), c.writes) << c.what;
        EXPECT_EQ(writes.back(), c.last) << c.what;
        const auto sets = backend.Log().Entries(sim::Op::SetFeature);
        EXPECT_FALSE(sets.back().ok) << c.what << ": the failed request is the last one sent";
    }
    // The record's icon likewise: not taken, not kept.
    page.Macros[0].Icon = 3;
    // From here on the mouse gives no confirmation, so both the icon and the name write must fail
    // and leave the page's record alone.
    mouse->FaultsOf().readyWithoutBit6 = true;
    EXPECT_FALSE(FamilyDriver().WriteMacroIcon(page, 0, 7));
    EXPECT_FALSE(FamilyDriver().WriteMacroName(page, 0, "NEW"));
    EXPECT_EQ(page.Macros[0].Icon, 3);
    EXPECT_NE(page.Macros[0].Name, "NEW");
}

TEST_F(ImageMacro, TheStreamHasNoLeadByteAndGoesInOneBlock) {
    data.RunModeIndex = 1;
    for (const EventRow& r : KeyRowsOfStreamLength(data.Texts.List, 70)) data.List.Append(r);
    const MacroWriteResult r = FamilyDriver().WriteMacroStream(data, page, {1920, 1080});
    EXPECT_TRUE(r.written);
    const std::vector<uint8_t> stream = EncodeMacro(data, {1920, 1080}, false);
    // The rows make 70 bytes with a lead byte, so 69 without. They go out in runs 32 bytes apart
    // from 4096: 32 + 32 + 5.
    ASSERT_EQ(stream.size(), 69u);
    EXPECT_EQ(MemoryAt(page.MacroDataAddress[0], 69), stream);
    EXPECT_EQ(Describe(Writes()), (std::vector<std::string>{"run@4096", "run@4128", "run@4160"}));
}

// A record here is 16 bytes: the run mode as 4 plus its index, the low byte of the icon, and 14
// bytes of name padded with zeros. Icon 301 is 0x12D and is stored as 2D, while the page keeps the
// full 301. A 16-letter name loses its last two letters in both places.
TEST_F(ImageMacro, RecordsHoldRunModeIconAndName) {
    struct Case {
        int runModeIndex;
        int icon;
        std::string name;
        std::string record;
        std::string kept;
    };
    const Case cases[] = {
        {1, 120, "ABC", "05 78 41 42 43 00 00 00 00 00 00 00 00 00 00 00", "ABC"},
        {0, 301, "ABCDEFGHIJKLMNOP", "04 2D 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E", "ABCDEFGHIJKLMN"},
        {2, 255, "", "06 FF 00 00 00 00 00 00 00 00 00 00 00 00 00 00", ""},
    };
    for (const Case& c : cases) {
        data.RunModeIndex = c.runModeIndex;
        EXPECT_TRUE(FamilyDriver().WriteMacroInfo(data, page, 3, c.name, c.icon));
        EXPECT_EQ(HexOf(MemoryAt(page.MacroInfoAddress[3], 16)), c.record) << c.name;
        EXPECT_EQ(page.Macros[3].RunMode, 4 + c.runModeIndex);
        EXPECT_EQ(page.Macros[3].Name, c.kept);
        EXPECT_EQ(page.Macros[3].Icon, c.icon);
    }
}

TEST_F(CommandMacro, TheNameAndTheIconMakeTheRecord) {
    // The record of this family is 31 bytes, with 30 for the name and the icon last.
    const auto record = [](const std::string& name, uint8_t icon) {
        std::vector<uint8_t> r(name.begin(), name.end());
        r.resize(30, 0);
        r.push_back(icon);
        return r;
    };
    // Icon and name are written by separate calls into one record. The icon goes first, so the
    // later name writes must carry the 7 along and not wipe it.
    EXPECT_TRUE(FamilyDriver().WriteMacroIcon(page, 3, 7));
    EXPECT_TRUE(FamilyDriver().WriteMacroName(page, 3, "ABC"));
    EXPECT_EQ(MemoryAt(page.MacroInfoAddress[3], 31), record("ABC", 7));
    EXPECT_EQ(page.Macros[3].Name, "ABC");
    EXPECT_EQ(page.Macros[3].Icon, 7);

    // A name as long as the field fills it: 30 bytes, no end byte.
    const std::string full(40, 'Q');
    // 40 letters are cut to 30. One more would land on the icon byte, which must still be 7.
    EXPECT_TRUE(FamilyDriver().WriteMacroName(page, 3, full));
    EXPECT_EQ(MemoryAt(page.MacroInfoAddress[3], 31), record(full.substr(0, 30), 7));
    EXPECT_EQ(page.Macros[3].Name, full.substr(0, 30));
}

TEST_F(CommandMacro, NothingIsSentWithoutAMouse) {
    data.List.Append(MouseRow(data.Texts.List, LD));
    MouseModel withoutDriver;
    // Copies just the page part of the model, which leaves it without a driver.
    static_cast<MousePageData&>(withoutDriver) = page;
    // Without a driver the stream reports that it was not written, while the record call still
    // returns true.
    EXPECT_FALSE(WriteMacroStream(data, withoutDriver, {1920, 1080}).written);
    EXPECT_TRUE(WriteMacroRecord(withoutDriver, data, "ABC", 1, {}));
    // The second way to have no mouse: the driver is there but no device is counted. Both calls
    // return true, and the log must show no feature request for the whole test.
    transmit->Transport.DeviceCount = 0;
    EXPECT_TRUE(FamilyDriver().WriteMacroName(page, 0, "ABC"));
    EXPECT_TRUE(FamilyDriver().WriteMacroIcon(page, 0, 1));
    EXPECT_TRUE(backend.Log().Entries(sim::Op::SetFeature).empty());
}

TEST_F(CommandMacro, ReadBackShowsRunModeRowsAndLength) {
    struct Case {
        std::string stream;
        int runModeIndex;
        std::vector<std::string> rows;
        // Counts the lead and the end byte. The media case is 1 + 3 + 3 + 1 = 8, and the zeros
        // inside its operands do not end it.
        int length;
    };
    const Case cases[] = {
        {"05 21 41 00", 1, {"Mouse Button Down Left", "Mouse Button Up Left"}, 4},
        {"06 85 E9 00 85 00 00 00", 2, {"Button Down Volume Up SC:233", "Button Up Multi-Media"}, 8},
        {"04 A0 AA 06 EC 05 00", 0, {"X:100,Y:50"}, 7},
        {"04 83 04 89 E8 03 00", 0, {"Button Down A SC:4", "Delay time1000ms"}, 7},
        // Erased memory: the lead byte and the next byte each give a special row.
        {"FF FF FF", 0, {"Special Function", "Special Function"}, 2 + 431},
    };
    for (const Case& c : cases) {
        // Fills the slot as erased memory first, so that a read going past the end byte would turn
        // up extra rows.
        mouse->Load(page.MacroDataAddress[0], std::vector<uint8_t>(432, 0xFF));
        StoreStream(0, Hex(c.stream));
        // The record needs a first byte other than 0; otherwise the slot counts as empty and its
        // stream is not read.
        mouse->Load(page.MacroInfoAddress[0], Hex("41 42 43"));
        data = {};
        data.MacroSlot = 0;
        EXPECT_TRUE(ReadBack(*this));
        EXPECT_EQ(Rows(), c.rows) << c.stream;
        EXPECT_EQ(data.RunModeIndex, c.runModeIndex) << c.stream;
        EXPECT_EQ(data.StreamLength, c.length) << c.stream;
    }
    // The data is still that of the last case, the erased slot: 432 bytes less the lead byte
    // leaves 431 in the second row.
    EXPECT_EQ(data.List[1].raw.size(), 431u);
}

// A 0 as the record's first byte marks the slot as empty, whatever follows it. That is a
// successful read with no rows: one request for the record, no busy callback and nothing read from
// the stored stream.
TEST_F(CommandMacro, AnEmptyRecordIsNotReadOn) {
    mouse->Load(page.MacroInfoAddress[0], Hex("00 41"));
    StoreStream(0, Hex("05 21 00"));
    int busy = 0;
    EXPECT_TRUE(FamilyDriver().ReadMacro(data, page, 0, {1920, 1080}, [&] { ++busy; }));
    EXPECT_TRUE(data.List.Empty());
    EXPECT_EQ(busy, 0);
    EXPECT_EQ(backend.Log().Entries(sim::Op::SetFeature).size(), 1u);
}

// A record that cannot be read is no empty slot: the read says it failed.
TEST_F(CommandMacro, AFailedRecordReadIsReported) {
    mouse->Load(page.MacroInfoAddress[0], Hex("41"));
    // A readable stream is stored too, so an empty list shows that the failed record stopped the
    // read.
    StoreStream(0, Hex("05 21 00"));
    mouse->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Unanswered, Hex("00 02 00")));
    EXPECT_FALSE(FamilyDriver().ReadMacro(data, page, 0, {1920, 1080}, {}));
    EXPECT_TRUE(data.List.Empty());
}

TEST_F(CommandMacro, AFailedStreamReadEndsTheReadThere) {
    mouse->Load(page.MacroInfoAddress[0], Hex("41"));
    StoreStream(0, Hex("05 21 41 00"));
    int busy = 0;
    // The record reads; from the busy window on, no read is confirmed.
    EXPECT_FALSE(FamilyDriver().ReadMacro(data, page, 0, {1920, 1080}, [&] {
        ++busy;
        mouse->FaultsOf().readyWithoutBit6 = true;
    }));
    EXPECT_EQ(busy, 1);
    // The record, then the first piece, which did not come.
    EXPECT_EQ(backend.Log().Entries(sim::Op::SetFeature).size(), 1u + 1);
    EXPECT_TRUE(data.List.Empty());
}

TEST_F(ImageMacro, ReadBackShowsRowsAndLength) {
    struct Case {
        std::string stream;
        std::vector<std::string> rows;
        // This family has no lead byte, and the end byte is not counted: 88 32 00 is 2 long. An
        // end byte at the very start gives no rows and a length of 0.
        int length;
    };
    const Case cases[] = {
        {"88 32 00", {"Delay time50ms"}, 2},
        {"21 C1 05 00", {"Mouse Button Down Left", "Special Function"}, 3},
        {"00", {}, 0},
    };
    for (const Case& c : cases) {
        StoreStream(0, Hex(c.stream));
        data = {};
        data.MacroSlot = 0;
        ReadBack(*this);
        EXPECT_EQ(Rows(), c.rows) << c.stream;
        EXPECT_EQ(data.StreamLength, c.length) << c.stream;
    }
}

TEST_F(ImageMacro, ARawTailKeepsItsBytes) {
    // C1 starts no known event, so the raw row runs from there up to the end byte. The special
    // length of 3 covers 21 C1 05, but the buffer also keeps the 00 and the 07 behind it.
    StoreStream(0, Hex("21 C1 05 00 07"));
    // The run mode comes from the page and not from the stream: 5 becomes index 1.
    page.Macros[0].RunMode = 5;
    ReadBack(*this);
    ASSERT_EQ(data.List.Count(), 2);
    EXPECT_EQ(HexOf(data.List[1].raw), "C1 05");
    EXPECT_EQ(data.SpecialLength, 3);
    EXPECT_EQ(HexOf(std::vector<uint8_t>(data.SpecialBuffer.begin(), data.SpecialBuffer.begin() + 5)),
              "21 C1 05 00 07");
    EXPECT_EQ(data.RunModeIndex, 1);
    EXPECT_EQ(data.LastEntryIndex, 1);
}

// A 20-byte slot without an end byte: left button downs, then a point,
// which needs four operand bytes.
TEST_F(ImageMacro, AnEventCutOffByTheSlotsEndStaysRaw) {
    struct Case {
        const char* what;
        std::string point;
    } cases[] = {
        {"one operand byte", "A0 10"},
        {"three operand bytes: the fourth would be past the slot", "A0 10 20 30"},
    };
    // A slot this small lets the stream fill it to its last byte, so that no end byte stops the
    // reading first.
    page.MacroDataSize = 20;
    for (const Case& c : cases) {
        const std::vector<uint8_t> point = Hex(c.point);
        std::vector<uint8_t> stream(20 - point.size(), 0x21);
        stream.insert(stream.end(), point.begin(), point.end());
        StoreStream(0, stream);
        data = {};
        data.MacroSlot = 0;
        ReadBack(*this);
        // Each 21 is a row of its own and the cut-off point is one more: with two point bytes 18 +
        // 1 = 19 rows, with four 16 + 1 = 17.
        ASSERT_EQ(data.List.Count(), 21 - static_cast<int>(point.size())) << c.what;
        EXPECT_EQ(HexOf(data.List[data.List.Count() - 1].raw), c.point) << c.what;
    }
}

TEST_F(ImageMacro, PointValuesComeBackAsPixels) {
    // The low byte comes first. EC 05 is 0x05EC, or 1516, and 1516 * 1080 / 32767 is 49.97, shown
    // as 50. FF 7F is full scale, 32767, which gives the screen height itself, 1080, and not the
    // last line, 1079.
    StoreStream(0, Hex("A0 AA 06 EC 05 A0 00 00 FF 7F 00"));
    ReadBack(*this);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"X:100,Y:50", "X:0,Y:1080"}));
}

template <class Rig>
void SaveAndReadBackKeepsTheRows(Rig& rig) {
    for (const EventRow& r : RowsThatReadBackAsThemselves(rig.data.Texts.List)) rig.data.List.Append(r);
    rig.data.RunModeIndex = 2;
    // A copy, because the read-back empties the list it comes from. Whole rows are compared later,
    // so their values have to match as well as their texts.
    const std::vector<EventRow> before = rig.data.List.Rows();
    Save(rig);
    ReadBack(rig);
    ASSERT_EQ(rig.data.List.Count(), static_cast<int>(before.size()));
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(rig.data.List.Rows()[i], before[i]) << before[i].text;
    EXPECT_EQ(rig.data.RunModeIndex, 2);
}

TEST_F(ImageMacro, SavedRowsReadBackTheSame) { SaveAndReadBackKeepsTheRows(*this); }
TEST_F(CommandMacro, SavedRowsReadBackTheSame) {
    // Gives the slot a non-empty record; the read would otherwise stop before the stream.
    mouse->Load(page.MacroInfoAddress[0], Hex("41"));
    SaveAndReadBackKeepsTheRows(*this);
}

// A macro the editor shows partly as raw bytes, renamed and saved, is the
// same stream afterwards.
template <class Rig>
void RawBytesSurviveASave(Rig& rig, const std::string& stored) {
    rig.StoreStream(0, Hex(stored));
    // Supplies the run mode where the stream has no lead byte. In the command family's stream the
    // leading 05 says the same.
    rig.page.Macros[0].RunMode = 5;
    ReadBack(rig);
    // One row for the button and one for the raw bytes, so the save below has to join a normal
    // event and raw data again.
    ASSERT_EQ(rig.data.List.Count(), 2);
    Save(rig);
    EXPECT_EQ(HexOf(rig.MemoryAt(rig.page.MacroDataAddress[0], static_cast<int>(Hex(stored).size()))), stored);
}

TEST_F(ImageMacro, RawBytesSurviveASave) { RawBytesSurviveASave(*this, "21 C1 05 00"); }
TEST_F(CommandMacro, RawBytesSurviveASave) {
    mouse->Load(page.MacroInfoAddress[0], Hex("41"));
    RawBytesSurviveASave(*this, "05 21 C1 05 00");
}

template <class Rig>
void AStreamLongerThanTheSlotWritesNothing(Rig& rig) {
    const int lead = Rig::MemoryImage ? 0 : 1;
    // A stream of exactly the slot's size is written; one byte more is not.
    for (int extra : {0, 1}) {
        rig.Forget();
        rig.data.List.Clear();
        // One-byte events fill the slot exactly. For 432 bytes that is 431 rows and the end byte,
        // or 430 rows with a lead byte as well. The extra row then makes the stream one byte too
        // long.
        const int events = rig.page.MacroDataSize - 1 - lead + extra;
        for (int i = 0; i < events; ++i) rig.data.List.Append(MouseRow(rig.data.Texts.List, LD));
        MacroWriteResult r;
        if constexpr (Rig::MemoryImage) r = rig.FamilyDriver().WriteMacroStream(rig.data, rig.page, {1920, 1080});
        else r = rig.FamilyDriver().WriteStream(rig.data, rig.page, {1920, 1080});
        EXPECT_EQ(r.written, extra == 0) << extra;
        EXPECT_EQ(r.tooLong, extra == 1) << extra;
        // A stream that is too long must be refused before the first byte goes out, so the old
        // macro is not half overwritten.
        EXPECT_EQ(rig.Writes().empty(), extra == 1) << extra;
    }
}

TEST_F(ImageMacro, AStreamLongerThanTheSlotWritesNothing) { AStreamLongerThanTheSlotWritesNothing(*this); }
TEST_F(CommandMacro, AStreamLongerThanTheSlotWritesNothing) { AStreamLongerThanTheSlotWritesNothing(*this); }

// Buffers follow the slot size the language file gives.
template <class Rig>
void ALargeSlotRoundTrips(Rig& rig) {
    rig.page.MacroDataSize = 700;
    // The slots lie 704 bytes apart, the next multiple of 32 above 700, so they do not overlap and
    // both start on a record boundary.
    for (int s = 0; s < 2; ++s) rig.page.MacroDataAddress[s] = 0x1000 + 704 * s;
    for (int i = 0; i < 690; ++i) rig.data.List.Append(MouseRow(rig.data.Texts.List, i % 2 ? LU : LD));
    // The 690 button events are one byte each, so this key lies far beyond the usual 432 bytes.
    // With it, the lead byte and the end byte the stream is 694 long and still fits.
    rig.data.List.Append(KeyDownRow(rig.data.Texts.List, "A", 4));
    Save(rig);
    const std::vector<std::string> before = rig.data.List.Texts();
    ReadBack(rig);
    EXPECT_EQ(rig.data.List.Texts(), before);
}

TEST_F(ImageMacro, ALargeSlotRoundTrips) { ALargeSlotRoundTrips(*this); }
TEST_F(CommandMacro, ALargeSlotRoundTrips) {
    mouse->Load(page.MacroInfoAddress[0], Hex("41"));
    ALargeSlotRoundTrips(*this);
}
