/*
 * Refills the arena when the current block is full, reusing kept blocks before adding new ones,
 * and rewinds to the first block on release.
 */
#include "chart/RecordArena.h"

#include <algorithm>

namespace {
constexpr size_t kFirstBlock = 64 * 1024;
}

void RecordArena::release() {
    current_ = 0;
    block_ = blocks_.empty() ? nullptr : blocks_[0].bytes.get();
    capacity_ = blocks_.empty() ? 0 : blocks_[0].size;
    used_ = 0;
}

void* RecordArena::allocateInNextBlock(size_t size) {
    // Blocks start at the default new alignment, which covers every record.
    size_t next = block_ ? current_ + 1 : 0;
    while (next < blocks_.size() && blocks_[next].size < size) ++next;
    if (next >= blocks_.size()) {
        // Blocks double, 64 KiB then 128 KiB, unless the request itself is larger.
        const size_t grown = blocks_.empty() ? kFirstBlock : blocks_.back().size * 2;
        blocks_.push_back(
            {std::make_unique_for_overwrite<std::byte[]>(std::max(grown, size)), std::max(grown, size)});
        next = blocks_.size() - 1;
    }
    current_ = next;
    block_ = blocks_[next].bytes.get();
    capacity_ = blocks_[next].size;
    // The request sits at offset 0, so no alignment padding is counted.
    used_ = size;
    return block_;
}
