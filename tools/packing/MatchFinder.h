// Finds the longest earlier match for each position of a buffer, through hash chains over
// three-byte prefixes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tolvi {

struct Match {
    std::size_t length = 0;  // 0 when there is none of at least three bytes
    std::size_t distance = 0;  // bytes back, from 1 to the window size
};

class MatchFinder {
public:
    MatchFinder(std::span<const std::uint8_t> data, std::size_t window, std::size_t maxLength, int maxChain);

    // The longest match for `pos` among the positions inserted so far (the nearest one on ties).
    Match Find(std::size_t pos) const;
    // Makes `pos` available to later Find calls; positions must be inserted in increasing order.
    void Insert(std::size_t pos);

private:
    std::uint32_t Hash(std::size_t pos) const;

    std::span<const std::uint8_t> data;
    std::size_t window;
    std::size_t maxLength;
    int maxChain;
    std::vector<std::int64_t> head;
    std::vector<std::int64_t> previous;
};

// One step of an LZ77 parse: a literal byte (length 0) or a match.
struct LzToken {
    std::uint32_t length = 0;
    std::uint32_t value = 0;  // the literal byte, or the match distance
};

// Parses the data with one-step lazy matching: a match is put off when the next position has a
// longer one.
std::vector<LzToken> ParseLz77(std::span<const std::uint8_t> data, std::size_t window, std::size_t maxLength,
                               int maxChain);

}  // namespace tolvi
