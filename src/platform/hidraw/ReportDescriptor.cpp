/*
 * Walks a HID report descriptor item by item and adds up how many bits each report has, per
 * top-level collection, kind and report ID. Global items change a running state that lasts until
 * it is overwritten or popped, Main items use that state, and a usage is forgotten after the next
 * Main item. Bit totals are kept in a list parallel to the collections and turned into bytes and
 * Windows lengths only after the whole descriptor has been read. The lookups on DescriptorInfo
 * then answer from those byte maps.
 */
#include "platform/hidraw/ReportDescriptor.h"

#include <algorithm>
#include <cstdio>

namespace hidraw {

namespace {

// Item tags (HID short items: prefix = tag << 4 | type << 2 | size code).
enum ItemType { Main = 0, Global = 1, Local = 2 };
enum MainTag { Input = 0x8, Output = 0x9, Collection = 0xA, Feature = 0xB, EndCollection = 0xC };
enum GlobalTag { UsagePage = 0x0, ReportSize = 0x7, ReportId = 0x8, ReportCount = 0x9, Push = 0xA, Pop = 0xB };
enum LocalTag { Usage = 0x0 };

// 0xFFFE data bytes plus the ID byte make 0xFFFF, the largest value the 16-bit lengths hold.
constexpr uint64_t MaxReportBits = 8ull * 0xFFFE;  // a Windows length must fit 16 bits

// The state that Push saves and Pop restores as a whole, the report ID included.
struct Globals {
    uint32_t usagePage = 0;
    uint32_t reportSize = 0;
    uint32_t reportCount = 0;
    uint8_t reportId = 0;
};

// Bit totals of one top-level collection by report ID. They stay in bits until the end because a
// single item need not fill whole bytes.
struct Bits {
    std::map<uint8_t, uint64_t> input, output, feature;
    std::map<uint8_t, uint64_t>& Of(ReportKind kind) {
        return kind == ReportKind::Input ? input : kind == ReportKind::Output ? output : feature;
    }
};

std::string At(size_t offset, const std::string& what) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "byte %zu: ", offset);
    return buf + what;
}

std::string Hex2(unsigned v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", v & 0xFF);
    return buf;
}

// Reports of 7 and 63 bytes give 64. A collection without reports of the kind gives 0, while one
// whose only report has no data gives 1, so the two stay distinguishable.
uint16_t WindowsLength(const std::map<uint8_t, uint16_t>& bytes) {
    uint16_t most = 0;
    bool any = false;
    for (const auto& [id, n] : bytes) {
        most = std::max(most, n);
        any = true;
    }
    return any ? static_cast<uint16_t>(most + 1) : 0;
}

}  // namespace

const std::map<uint8_t, uint16_t>& CollectionCaps::Bytes(ReportKind kind) const {
    return kind == ReportKind::Input ? inputBytes : kind == ReportKind::Output ? outputBytes : featureBytes;
}

int DescriptorInfo::CollectionOfInput(uint8_t reportId) const {
    for (size_t c = 0; c < collections.size(); ++c) {
        const auto& in = collections[c].inputBytes;
        if (numbered ? in.count(reportId) != 0 : !in.empty()) return static_cast<int>(c);
    }
    return -1;
}

int DescriptorInfo::ReportBytes(int collection, ReportKind kind, uint8_t reportId) const {
    if (collection < 0 || collection >= static_cast<int>(collections.size())) return -1;
    const auto& bytes = collections[static_cast<size_t>(collection)].Bytes(kind);
    // Without numbered reports the parser files everything under key 0, so the caller's ID must
    // not take part in the lookup.
    auto it = bytes.find(numbered ? reportId : 0);
    return it == bytes.end() ? -1 : it->second;
}

DescriptorParse ParseReportDescriptor(const uint8_t* data, size_t size) {
    DescriptorParse result;
    // Clears the collections gathered so far, so a failed parse never hands out a partial
    // description.
    auto fail = [&](std::string why) {
        result.ok = false;
        result.error = std::move(why);
        result.info = {};
        return result;
    };
    if (size == 0) return fail("the report descriptor is empty");

    Globals g;
    std::vector<Globals> stack;
    // For a 4-byte usage this holds the page in the upper 16 bits and the usage in the lower 16.
    uint32_t collectionUsage = 0;
    bool haveUsage = false;
    bool usageHasPage = false;
    int depth = 0;
    int current = -1;  // top-level collection being read
    std::vector<Bits> bits;

    size_t i = 0;
    while (i < size) {
        const uint8_t prefix = data[i];
        if (prefix == 0xFE) {  // long item: size byte, tag byte, data; carries nothing we count
            if (i + 3 > size) return fail(At(i, "truncated long item"));
            size_t n = data[i + 1];
            if (i + 3 + n > size) return fail(At(i, "truncated long item"));
            i += 3 + n;
            continue;
        }
        // Size code 3 stands for 4 data bytes. Prefix 0x85, for example, splits into tag 8, type 1
        // and size 1: a Report ID with one data byte.
        const size_t n = (prefix & 3) == 3 ? 4 : (prefix & 3);
        if (i + 1 + n > size)
            return fail(At(i, "truncated: item " + Hex2(prefix) + " needs " + std::to_string(n) + " data byte(s), " +
                                  std::to_string(size - i - 1) + " left"));
        // Data is little-endian and is not sign-extended: bytes 00 FF give 0xFF00.
        uint32_t value = 0;
        for (size_t k = 0; k < n; ++k) value |= static_cast<uint32_t>(data[i + 1 + k]) << (8 * k);
        const int type = (prefix >> 2) & 3;
        const int tag = prefix >> 4;

        if (type == Main) {
            switch (tag) {
                case Input:
                case Output:
                case Feature: {
                    if (current < 0) break;  // outside every collection: belongs to none
                    ReportKind kind = tag == Input ? ReportKind::Input
                                      : tag == Output ? ReportKind::Output
                                                      : ReportKind::Feature;
                    // The lookup creates the entry even when the item adds 0 bits, so such a
                    // report still counts as existing. The item's own flags are not looked at, so
                    // constant padding is counted like data.
                    uint64_t& total = bits[static_cast<size_t>(current)].Of(kind)[g.reportId];
                    // The sum cannot wrap: the product of two 32-bit values stays more than 2^32
                    // below 2^64, and the check below has kept the earlier total within
                    // MaxReportBits.
                    total += static_cast<uint64_t>(g.reportSize) * g.reportCount;
                    if (total > MaxReportBits) return fail(At(i, "report " + Hex2(g.reportId) + " is too long"));
                    break;
                }
                case Collection:
                    // Only a collection at depth 0 gets a record; nested ones just raise the
                    // depth, and their items count for the top-level one around them.
                    if (depth == 0) {
                        CollectionCaps caps;
                        // A 4-byte usage brings its own page: 0xFF000001 gives page 0xFF00 and
                        // usage 1. A shorter one takes the global page in force at this item.
                        caps.usagePage = static_cast<uint16_t>(usageHasPage ? collectionUsage >> 16 : g.usagePage);
                        caps.usage = static_cast<uint16_t>(haveUsage ? collectionUsage & 0xFFFF : 0);
                        result.info.collections.push_back(caps);
                        // Grows in step with info.collections, so current indexes both lists.
                        bits.emplace_back();
                        current = static_cast<int>(bits.size()) - 1;
                    }
                    ++depth;
                    break;
                case EndCollection:
                    if (depth == 0) return fail(At(i, "End Collection without an open collection"));
                    if (--depth == 0) current = -1;
                    break;
                default:
                    break;
            }
            // Local items apply to the next Main item only. Without this reset, a usage meant for
            // an Input item would name a later collection.
            haveUsage = false;
            usageHasPage = false;
        } else if (type == Global) {
            switch (tag) {
                case UsagePage: g.usagePage = value; break;
                case ReportSize: g.reportSize = value; break;
                case ReportCount: g.reportCount = value; break;
                case ReportId:
                    if (value == 0 || value > 0xFF) return fail(At(i, "invalid report ID " + std::to_string(value)));
                    g.reportId = static_cast<uint8_t>(value);
                    // One Report ID item anywhere makes the whole device numbered, for all its
                    // collections.
                    result.info.numbered = true;
                    break;
                case Push: stack.push_back(g); break;
                case Pop:
                    if (stack.empty()) return fail(At(i, "Pop without Push"));
                    g = stack.back();
                    stack.pop_back();
                    break;
                default: break;
            }
        } else if (type == Local) {
            if (tag == Usage && !haveUsage) {  // the first usage names a collection
                collectionUsage = value;
                haveUsage = true;
                usageHasPage = n == 4;
            }
        }
        i += 1 + n;
    }

    if (depth != 0)
        return fail("truncated: " + std::to_string(depth) + " collection(s) still open at the end of the descriptor");
    if (result.info.collections.empty()) return fail("the report descriptor has no top-level collection");

    for (size_t c = 0; c < bits.size(); ++c) {
        auto& caps = result.info.collections[c];
        for (ReportKind kind : {ReportKind::Input, ReportKind::Output, ReportKind::Feature}) {
            auto& out = kind == ReportKind::Input    ? caps.inputBytes
                        : kind == ReportKind::Output ? caps.outputBytes
                                                     : caps.featureBytes;
            // Rounds up to whole bytes: 12 bits become 19 / 8 = 2. The cast loses nothing because
            // every total passed the MaxReportBits check.
            for (const auto& [id, b] : bits[c].Of(kind)) out[id] = static_cast<uint16_t>((b + 7) / 8);
        }
        caps.inputReportLength = WindowsLength(caps.inputBytes);
        caps.outputReportLength = WindowsLength(caps.outputBytes);
        caps.featureReportLength = WindowsLength(caps.featureBytes);
    }
    result.ok = true;
    return result;
}

}  // namespace hidraw
