#pragma once
// Memory for the records of one parse: handed out by moving a pointer through large blocks and
// taken back all at once. The blocks stay for the next parse, so reading course after course
// allocates nothing once the largest has been read.

#include <cstddef>
#include <memory>
#include <vector>

class RecordArena {
  public:
    /// Room for `size` bytes aligned to `align` (a power of two up to 16).
    void* allocate(size_t size, size_t align) {
        const size_t at = (used_ + align - 1) & ~(align - 1);
        if (at + size > capacity_) return allocateInNextBlock(size);
        used_ = at + size;
        return block_ + at;
    }
    /// Takes every record back; what was handed out must no longer be used.
    void release();

  private:
    void* allocateInNextBlock(size_t size);

    struct Block {
        std::unique_ptr<std::byte[]> bytes;
        size_t size;
    };
    std::vector<Block> blocks_;
    size_t current_ = 0;  // index of the block in use, when there is one
    std::byte* block_ = nullptr;
    size_t used_ = 0;
    size_t capacity_ = 0;
};
