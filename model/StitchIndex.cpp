/*
 * Maps a stitch's four square coordinates, packed into one key, to the slot that holds it. headFor
 * turns the key's start square into a cell of the dense heads_ table, and each cell starts a
 * singly linked chain of Node entries in nodes_. A removed node keeps its place with slot 0 and
 * can be taken again, so chains never shorten before clear(). Keys whose start square lies outside
 * the table, and further keys of a square whose chain has reached kMaxChain, live in outside_
 * instead. used_ counts live chain nodes only, and size() adds the hash's count.
 */
#include "model/StitchIndex.h"

#include "model/LargePages.h"

namespace gemo {

namespace {
// The key stores each coordinate as its 16-bit pattern, so casting back to int16_t restores
// negative coordinates.
int16_t startX(uint64_t k) { return static_cast<int16_t>(k >> 48); }
int16_t startY(uint64_t k) { return static_cast<int16_t>(k >> 32); }
// The low 32 bits hold both end coordinates, so they are compared as one value.
uint32_t endOf(uint64_t k) { return static_cast<uint32_t>(k); }

template <typename T>
void copyLarge(std::vector<T>& to, const std::vector<T>& from) {
    // The old buffer is dropped before the new one is reserved, so two large buffers are never
    // held at once.
    if (to.capacity() < from.size()) {
        std::vector<T>().swap(to);
        reserveLarge(to, from.size());
    }
    to.assign(from.begin(), from.end());
}
}  // namespace

StitchIndex::StitchIndex(const StitchIndex& other) { *this = other; }

StitchIndex& StitchIndex::operator=(const StitchIndex& other) {
    // Self-assignment returns at once, so no table is assigned from its own elements.
    if (this == &other) return *this;
    columns_ = other.columns_;
    rows_ = other.rows_;
    copyLarge(heads_, other.heads_);
    copyLarge(nodes_, other.nodes_);
    used_ = other.used_;
    outside_ = other.outside_;
    return *this;
}

void StitchIndex::setExtent(int32_t width, int32_t height) {
    // For example, a width of 100 gives 103 columns, so start x from -1 to 101 has a cell.
    const int64_t columns = static_cast<int64_t>(width) + 2 * kMargin + 1;
    const int64_t rows = static_cast<int64_t>(height) + 2 * kMargin + 1;
    // 64-bit sizes keep the product from overflowing. An empty or oversized design gets a 0 x 0
    // table, so headFor fails for every key and every stitch goes to the hash.
    const bool usable = width > 0 && height > 0 && static_cast<uint64_t>(columns * rows) <= kMaxTableCells;
    columns_ = usable ? static_cast<int32_t>(columns) : 0;
    rows_ = usable ? static_cast<int32_t>(rows) : 0;
    heads_.clear();
    // Releasing the old table lets clear() reserve exactly the new size.
    heads_.shrink_to_fit();
    clear();
}

void StitchIndex::clear() {
    // The extent stays as it is. Every cell is set back to -1, the empty chain.
    const size_t cells = static_cast<size_t>(columns_) * static_cast<size_t>(rows_);
    reserveLarge(heads_, cells);
    heads_.assign(cells, -1);
    nodes_.clear();
    used_ = 0;
    outside_.clear();
}

void StitchIndex::reserve(size_t n) {
    if (columns_ > 0) reserveLarge(nodes_, n);
}

const int32_t* StitchIndex::headFor(uint64_t k) const {
    // For example, start (5, 0) gives cell x 6, y 1. A start x of -2 gives -1 and falls outside
    // the table.
    const int32_t x = startX(k) + kMargin, y = startY(k) + kMargin;
    if (x < 0 || y < 0 || x >= columns_ || y >= rows_) return nullptr;
    return &heads_[static_cast<size_t>(y) * static_cast<size_t>(columns_) + static_cast<size_t>(x)];
}

int32_t* StitchIndex::headFor(uint64_t k) {
    return const_cast<int32_t*>(static_cast<const StitchIndex*>(this)->headFor(k));
}

int32_t StitchIndex::find(uint64_t k) const {
    const int32_t* head = headFor(k);
    if (!head) return outside_.find(k);
    const uint32_t end = endOf(k);
    int length = 0;
    for (int32_t n = *head; n >= 0; n = nodes_[static_cast<size_t>(n)].next, ++length) {
        const Node& node = nodes_[static_cast<size_t>(n)];
        if (node.slot > 0 && node.end == end) return node.slot;
    }
    // A miss in a full chain may still be in the hash, because exchange sends overflow there.
    // Removed nodes count toward the length too.
    return length >= kMaxChain ? outside_.find(k) : 0;
}

int32_t StitchIndex::exchange(uint64_t k, int32_t slot) {
    int32_t* head = headFor(k);
    if (!head) return outside_.exchange(k, slot);
    const uint32_t end = endOf(k);
    int32_t spare = -1;
    int length = 0;
    for (int32_t n = *head; n >= 0; n = nodes_[static_cast<size_t>(n)].next, ++length) {
        Node& node = nodes_[static_cast<size_t>(n)];
        if (node.slot > 0 && node.end == end) {
            const int32_t previous = node.slot;
            node.slot = slot;
            return previous;
        }
        // The first removed node is remembered as a place for a new entry.
        if (node.slot == 0 && spare < 0) spare = n;
    }
    // A full chain sends the square's further stitches to the hash, keyed by
    // both squares, so many stitches from one square stay quick to find.
    if (length >= kMaxChain) {
        // The hash is used when there is no spare node, or when it already holds this key, so a
        // key never lives in both places.
        if (spare < 0 || outside_.find(k) != 0) return outside_.exchange(k, slot);
    }
    // A removed node of the chain is taken again, so replacing a stitch over
    // and over does not lengthen the chain.
    if (spare >= 0) {
        nodes_[static_cast<size_t>(spare)].end = end;
        nodes_[static_cast<size_t>(spare)].slot = slot;
    } else {
        // A new node is linked in at the front of the chain.
        nodes_.push_back({end, slot, *head});
        *head = static_cast<int32_t>(nodes_.size() - 1);
    }
    ++used_;
    return 0;
}

void StitchIndex::erase(uint64_t k, int32_t slot) {
    int32_t* head = headFor(k);
    if (!head) {
        outside_.erase(k, slot);
        return;
    }
    const uint32_t end = endOf(k);
    int length = 0;
    for (int32_t n = *head; n >= 0; n = nodes_[static_cast<size_t>(n)].next, ++length) {
        Node& node = nodes_[static_cast<size_t>(n)];
        // The slot check keeps a stale erase from removing a stitch that has since taken over
        // these squares.
        if (node.slot == slot && slot > 0 && node.end == end) {
            node.slot = 0;
            --used_;
            return;
        }
    }
    // Only a full chain can have sent this key to the hash.
    if (length >= kMaxChain) outside_.erase(k, slot);
}

}  // namespace gemo
