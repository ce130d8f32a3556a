// Stored-block encoding with the choice of the smallest method.
#include "packing/BlockEncoder.h"

#include "packing/HuffmanEncoder.h"
#include "packing/LzssEncoder.h"

namespace tolvi {

namespace {

// Turns data into a stored block, either the plain bytes or a five-byte prefix and a compressed
// stream. EncodeBlock picks the method and Compressed builds the block, whose first byte is one of
// these two values. The block's length tells plain from compressed, so both paths through
// EncodeBlock avoid a compressed block as long as its data.
constexpr std::uint8_t MethodLzss = 2;
constexpr std::uint8_t MethodHuffman = 3;

std::vector<std::uint8_t> Compressed(std::span<const std::uint8_t> data, std::uint8_t method) {
    const std::vector<std::uint8_t> stream = method == MethodLzss ? EncodeLzss(data) : EncodeHuffman(data);
    std::vector<std::uint8_t> block;
    block.reserve(stream.size() + 6);
    block.push_back(method);
    const auto size = static_cast<std::uint32_t>(data.size());
    // The size goes low byte first: 300 becomes 2C 01 00 00 in hexadecimal.
    for (int shift = 0; shift < 32; shift += 8)
        block.push_back(static_cast<std::uint8_t>(size >> shift));
    block.insert(block.end(), stream.begin(), stream.end());
    return block;
}

}  // namespace

std::optional<PackMethod> ParsePackMethod(std::string_view word) {
    if (word == "smallest")
        return PackMethod::Smallest;
    if (word == "stored")
        return PackMethod::Stored;
    if (word == "lzss")
        return PackMethod::Lzss;
    if (word == "huffman")
        return PackMethod::Huffman;
    return std::nullopt;
}

std::vector<std::uint8_t> EncodeBlock(std::span<const std::uint8_t> data, PackMethod method) {
    const std::vector<std::uint8_t> plain(data.begin(), data.end());
    if (method == PackMethod::Stored)
        return plain;
    if (method != PackMethod::Smallest) {
        // A forced method is kept even when it makes the data longer. With 100 bytes of data, a
        // 95-byte stream gives 100 and is padded to 101.
        std::vector<std::uint8_t> block = Compressed(data, method == PackMethod::Lzss ? MethodLzss : MethodHuffman);
        // Decoding stops after the unpacked size, so a trailing byte is never read.
        if (block.size() == data.size())
            block.push_back(0);
        return block;
    }
    std::vector<std::uint8_t> best = plain;
    for (std::uint8_t m : {MethodLzss, MethodHuffman}) {
        std::vector<std::uint8_t> block = Compressed(data, m);
        // The strict comparison keeps plain bytes on a tie, and LZSS, tried first, over an equally
        // long Huffman block.
        if (block.size() < best.size())
            best = std::move(block);
    }
    return best;
}

}  // namespace tolvi
