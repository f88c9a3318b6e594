#include "chart/ChartFile.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/AsciiText.h"

namespace {

using Bytes = unsigned char __attribute__((vector_size(16)));
using Mask = signed char __attribute__((vector_size(16)));  // 0 or -1 in each byte

// One bit per byte of `mask`, the first byte lowest.
uint64_t byteBits(Mask mask) {
#if defined(__SSE2__)
    return static_cast<uint32_t>(_mm_movemask_epi8(reinterpret_cast<__m128i>(mask)));
#else
    // The high bit of each byte gathered into the top byte of a product (no two partial
    // products meet).
    uint64_t half[2];
    std::memcpy(half, &mask, sizeof half);
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    constexpr uint64_t kGather = 0x0102040810204080ull;
    return ((((half[0] & kHighBits) >> 7) * kGather) >> 56) |
           (((((half[1] & kHighBits) >> 7) * kGather) >> 56) << 8);
#endif
}

// Line feeds and slashes of the 64 bytes at `at` (fewer at the end of the text), a bit each.
struct Block {
    uint64_t lineFeeds = 0;
    uint64_t slashes = 0;

    Block(const char* text, size_t at, size_t size) {
        unsigned char bytes[64];
        const unsigned char* from = reinterpret_cast<const unsigned char*>(text + at);
        if (at + sizeof bytes > size) {
            // The tail, filled up with bytes that are neither.
            std::memset(bytes, 0, sizeof bytes);
            std::memcpy(bytes, from, size - at);
            from = bytes;
        }
        for (int part = 0; part < 4; ++part) {
            Bytes v;
            std::memcpy(&v, from + part * 16, sizeof v);
            lineFeeds |= byteBits(v == '\n') << (part * 16);
            slashes |= byteBits(v == '/') << (part * 16);
        }
    }
};

}  // namespace

bool ChartFile::open(const std::string& path) {
    const bool read = file_.open(path, kMaxBytes);
    split();
    return read;
}

void ChartFile::assign(std::string bytes) {
    file_.assign(std::move(bytes));
    split();
}

void ChartFile::split() {
    lines_.clear();
    sectionEnds.clear();
    sectionsIndexed = false;
    headerRead.reset();
    next_ = 0;
    // One pass over the bytes, 64 at a step: each physical line is cut at its first "//" and
    // trimmed as `chartLineText` does, and only what is left of it is kept.
    const std::string_view text = file_.text();
    const char* const bytes = text.data();
    const size_t size = text.size();
    lines_.reserve(size / 16 + 1);
    int32_t number = 0;
    size_t start = 0;          // of the line being read
    size_t cut = SIZE_MAX;     // where its comment begins
    bool slashBefore = false;  // the byte before the block is a "/"
    // A last line without a line feed ends at the end of the text as if it had one.
    const bool openLast = size > 0 && bytes[size - 1] != '\n';
    for (size_t at = 0; at <= size; at += 64) {
        Block block(bytes, at, size);
        if (openLast && size - at < 64) block.lineFeeds |= uint64_t{1} << (size - at);
        // The second "/" of each pair, the pair's first byte possibly in the block before.
        const uint64_t pairs = block.slashes & ((block.slashes << 1) | (slashBefore ? 1 : 0));
        slashBefore = block.slashes >> 63;
        for (uint64_t events = block.lineFeeds | pairs; events; events &= events - 1) {
            const int bit = std::countr_zero(events);
            const size_t where = at + static_cast<size_t>(bit);
            if (!(block.lineFeeds >> bit & 1)) {
                if (cut == SIZE_MAX) cut = where - 1;
                continue;
            }
            ++number;
            size_t begin = start;
            size_t end = std::min(where, cut);
            while (begin < end && isAsciiSpace(bytes[begin])) ++begin;
            while (end > begin && isAsciiSpace(bytes[end - 1])) --end;
            if (end > begin)
                lines_.push_back({static_cast<uint32_t>(begin), static_cast<uint32_t>(end - begin), number});
            start = where + 1;
            cut = SIZE_MAX;
        }
    }
}

const char* ChartFile::failureText(engine::ReadFailure failure) {
    switch (failure) {
        case engine::ReadFailure::None:
            return "";
        case engine::ReadFailure::Missing:
            return "no such file";
        case engine::ReadFailure::Folder:
            return "is a folder, not a chart";
        case engine::ReadFailure::NotRegular:
            return "not a regular file";
        case engine::ReadFailure::Unreadable:
            return "cannot be read (no permission or a read error)";
        case engine::ReadFailure::TooLarge:
            return "too large to be a chart";
    }
    return "cannot be read";
}

std::string_view chartLineText(std::string_view line) {
    return trimAscii(line.substr(0, line.find("//")));
}

void stringStripInplace(std::string& line) {
    const std::string_view kept = trimAscii(line);
    const size_t begin = static_cast<size_t>(kept.data() - line.data());
    line.erase(begin + kept.size());
    line.erase(0, begin);
}
