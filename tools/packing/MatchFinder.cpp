// Hash-chain match search.
#include "packing/MatchFinder.h"

#include <algorithm>

namespace tolvi {

namespace {

// Finds repeated byte runs through hash chains and turns them into LZ77 tokens. `head` holds the
// newest inserted position for a hash, `previous` links a position to the one inserted before it
// with the same hash, and -1 ends a chain. ParseLz77 inserts each position before it searches the
// next, so even a match at distance 1 can be found. The finder keeps only a view, so the data must
// outlive it.
constexpr int HashBits = 15;

}  // namespace

MatchFinder::MatchFinder(std::span<const std::uint8_t> bytes, std::size_t windowSize, std::size_t longest, int chain)
    : data(bytes),
      window(windowSize),
      maxLength(longest),
      maxChain(chain),
      head(std::size_t{1} << HashBits, -1),
      previous(bytes.size(), -1) {}

std::uint32_t MatchFinder::Hash(std::size_t pos) const {
    // Reads three bytes, so callers first check that they exist.
    const std::uint32_t key =
        static_cast<std::uint32_t>(data[pos]) << 16 | static_cast<std::uint32_t>(data[pos + 1]) << 8 | data[pos + 2];
    return (key * 2654435761u) >> (32 - HashBits);
}

Match MatchFinder::Find(std::size_t pos) const {
    Match best;
    // Also covers positions at or past the end, which ParseLz77 may ask for.
    if (pos + 3 > data.size())
        return best;
    const std::size_t limit = std::min(maxLength, data.size() - pos);
    std::int64_t candidate = head[Hash(pos)];
    for (int steps = 0; candidate >= 0 && steps < maxChain; ++steps) {
        const auto from = static_cast<std::size_t>(candidate);
        // Positions only fall along a chain, so the rest are too far back as well.
        if (pos - from > window)
            break;
        std::size_t length = 0;
        // The source may run into the bytes being matched: in "aaaa", position 1 matches 3 bytes
        // at distance 1.
        while (length < limit && data[from + length] == data[pos + length])
            ++length;
        if (length > best.length) {
            best = {length, pos - from};
            if (length == limit)
                break;
        }
        candidate = previous[from];
    }
    // Different prefixes can share a hash, so shorter matches turn up and are dropped.
    if (best.length < 3)
        best = {};
    return best;
}

void MatchFinder::Insert(std::size_t pos) {
    if (pos + 3 > data.size())
        return;
    std::int64_t& first = head[Hash(pos)];
    previous[pos] = first;
    first = static_cast<std::int64_t>(pos);
}

std::vector<LzToken> ParseLz77(std::span<const std::uint8_t> data, std::size_t window, std::size_t maxLength,
                               int maxChain) {
    MatchFinder finder(data, window, maxLength, maxChain);
    std::vector<LzToken> tokens;
    tokens.reserve(data.size() / 2 + 16);
    std::size_t pos = 0;
    Match current = finder.Find(0);
    while (pos < data.size()) {
        finder.Insert(pos);
        if (current.length == 0) {
            tokens.push_back({0, data[pos]});
            ++pos;
            current = finder.Find(pos);
            continue;
        }
        const Match next = finder.Find(pos + 1);
        if (next.length > current.length) {
            tokens.push_back({0, data[pos]});
            ++pos;
            current = next;
            continue;
        }
        tokens.push_back({static_cast<std::uint32_t>(current.length), static_cast<std::uint32_t>(current.distance)});
        // `pos` is already inserted; the other covered bytes are added so that later matches can
        // start inside this one.
        for (std::size_t i = pos + 1; i < pos + current.length; ++i)
            finder.Insert(i);
        pos += current.length;
        current = finder.Find(pos);
    }
    return tokens;
}

}  // namespace tolvi
