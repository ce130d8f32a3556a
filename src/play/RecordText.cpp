// UTF-8 checking and cutting, and CP1251 through iconv for names written by other systems.
#include "play/RecordText.h"

#include <iconv.h>

#include <cstdint>

namespace tolvi {

namespace {

// Length of the UTF-8 sequence starting at text[i], or 0 when it is malformed there.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    std::size_t length;
    std::uint32_t low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;  // overlong
        if (lead == 0xED)
            high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;  // overlong
        if (lead == 0xF4)
            high = 0x8F;  // past U+10FFFF
    } else {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto byte = static_cast<std::uint8_t>(text[i + k]);
        if (byte < (k == 1 ? low : 0x80) || byte > (k == 1 ? high : 0xBF))
            return 0;
    }
    return length;
}

constexpr const char* Replacement = "\xEF\xBF\xBD";  // U+FFFD

// One CP1251 byte of 0x80 or more as UTF-8 through an open converter.
void AppendCp1251(std::string& out, iconv_t converter, char byte) {
    char in[1] = {byte};
    char converted[8];
    char* inPointer = in;
    char* outPointer = converted;
    std::size_t inLeft = 1, outLeft = sizeof converted;
    if (iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) == static_cast<std::size_t>(-1))
        out += Replacement;
    else
        out.append(converted, static_cast<std::size_t>(outPointer - converted));
}

}  // namespace

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceLength(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string DisplayText(std::string_view stored) {
    if (IsUtf8(stored))
        return std::string(stored);
    const iconv_t converter = iconv_open("UTF-8", "CP1251");
    const bool converting = converter != reinterpret_cast<iconv_t>(-1);
    std::string out;
    for (const char byte : stored) {
        if (static_cast<std::uint8_t>(byte) < 0x80)
            out += byte;
        else if (converting)
            AppendCp1251(out, converter, byte);
        else
            out += Replacement;
    }
    if (converting)
        iconv_close(converter);
    return out;
}

std::string_view FitUtf8(std::string_view text, std::size_t limit) {
    if (text.size() <= limit)
        return text;
    std::size_t end = limit;
    // Step back over continuation bytes to the start of the character that would be cut.
    while (end > 0 && (static_cast<std::uint8_t>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

}  // namespace tolvi
