#pragma once

#include <cstddef>
#include <string>

namespace PetalServer {

// What values kept in memory take of the heap, as glibc's allocator hands it out (every block carries a word of its
// own and is rounded up to 16 bytes, 32 at the least), so that a memory budget counts what entries really hold.
class HeapWeight {
public:
    static constexpr std::size_t Block(std::size_t bytes) {
        const std::size_t chunk = (bytes + sizeof(std::size_t) + 15) & ~static_cast<std::size_t>(15);
        return chunk < 32 ? 32 : chunk;
    }
    // The heap a text holds beyond its own object (short texts live inside it).
    static std::size_t Text(const std::string& text) { return text.capacity() > 15 ? Block(text.capacity() + 1) : 0; }
    // One object made by std::make_shared: its table pointer, its two counts and the object in one block.
    template <class T> static constexpr std::size_t Shared() {
        return Block(sizeof(void*) + 2 * sizeof(int) + sizeof(T));
    }
};

} // namespace PetalServer
