// Huffman lengths by the two-queue method, then limited by moving leaves up the tree (each move
// keeps the Kraft sum at exactly one).
#include "packing/CodeLengths.h"

#include <algorithm>

namespace tolvi {

std::vector<std::uint8_t> LimitedCodeLengths(const std::vector<std::uint32_t>& frequencies, int maxLength) {
    std::vector<std::uint8_t> lengths(frequencies.size(), 0);
    std::vector<std::size_t> used;
    for (std::size_t s = 0; s < frequencies.size(); ++s) {
        if (frequencies[s] > 0)
            used.push_back(s);
    }
    if (used.size() < 2) {
        for (std::size_t s : used)
            lengths[s] = 1;
        return lengths;
    }
    std::stable_sort(used.begin(), used.end(),
                     [&](std::size_t a, std::size_t b) { return frequencies[a] < frequencies[b]; });

    // Nodes 0..m-1 are the leaves in increasing weight; merged nodes follow in the order made,
    // which is also increasing weight, so two queues find the two lightest each time.
    const std::size_t m = used.size();
    std::vector<std::uint64_t> weight(2 * m - 1);
    std::vector<std::size_t> parent(2 * m - 1, 0);
    for (std::size_t i = 0; i < m; ++i)
        weight[i] = frequencies[used[i]];
    std::size_t nextLeaf = 0;
    std::size_t nextMerged = m;
    for (std::size_t made = m; made < 2 * m - 1; ++made) {
        std::size_t pick[2];
        for (std::size_t& p : pick) {
            if (nextLeaf < m && (nextMerged >= made || weight[nextLeaf] <= weight[nextMerged])) {
                p = nextLeaf++;
            } else {
                p = nextMerged++;
            }
        }
        weight[made] = weight[pick[0]] + weight[pick[1]];
        parent[pick[0]] = made;
        parent[pick[1]] = made;
    }
    std::vector<int> depth(2 * m - 1, 0);
    for (std::size_t i = 2 * m - 1; i-- > 0;) {
        if (i != 2 * m - 2)
            depth[i] = depth[parent[i]] + 1;
    }
    const int deepest = *std::max_element(depth.begin(), depth.begin() + static_cast<std::ptrdiff_t>(m));
    std::vector<std::size_t> counts(static_cast<std::size_t>(std::max(deepest, maxLength)) + 1, 0);
    for (std::size_t i = 0; i < m; ++i)
        ++counts[static_cast<std::size_t>(depth[i])];

    // Two leaves at the deepest level become one a level up plus the sibling of a leaf moved one
    // level down from the deepest level that still has room.
    for (std::size_t i = counts.size() - 1; i > static_cast<std::size_t>(maxLength); --i) {
        while (counts[i] > 0) {
            std::size_t j = i - 2;
            while (counts[j] == 0)
                --j;
            counts[i] -= 2;
            counts[i - 1] += 1;
            counts[j + 1] += 2;
            counts[j] -= 1;
        }
    }
    // The most frequent symbols get the shortest codes.
    std::size_t leaf = m;
    for (std::size_t l = 1; l <= static_cast<std::size_t>(maxLength); ++l) {
        for (std::size_t k = 0; k < counts[l]; ++k)
            lengths[used[--leaf]] = static_cast<std::uint8_t>(l);
    }
    return lengths;
}

std::vector<std::uint32_t> CanonicalCodes(const std::vector<std::uint8_t>& lengths) {
    const int longest = lengths.empty() ? 0 : *std::max_element(lengths.begin(), lengths.end());
    std::vector<std::uint32_t> counts(static_cast<std::size_t>(longest) + 1, 0);
    for (std::uint8_t l : lengths)
        ++counts[l];
    std::vector<std::uint32_t> next(counts.size(), 0);
    std::uint32_t code = 0;
    for (std::size_t l = 1; l < counts.size(); ++l) {
        next[l] = code;
        code = (code + counts[l]) << 1;
    }
    std::vector<std::uint32_t> codes(lengths.size(), 0);
    for (std::size_t s = 0; s < lengths.size(); ++s) {
        if (lengths[s] != 0)
            codes[s] = next[lengths[s]]++;
    }
    return codes;
}

}  // namespace tolvi
