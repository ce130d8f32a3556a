// Texts of the record table as the player sees and types them: names are kept as UTF-8, and bytes of
// other systems' files that are not UTF-8 are read as CP1251.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvi {

// True when text is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsUtf8(std::string_view text);
// The text as UTF-8: unchanged when it already is, otherwise every byte read as CP1251 (a byte with
// no CP1251 character becomes U+FFFD).
std::string DisplayText(std::string_view stored);
// The longest start of text that fits limit bytes without cutting a UTF-8 character in two.
std::string_view FitUtf8(std::string_view text, std::size_t limit);

}  // namespace tolvi
