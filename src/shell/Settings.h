// Web addresses and texts the program shows, kept in one place so they are easy to change.
#pragma once

namespace tolvi {

// The maker's web address: the link label's text until a puzzle gives its title.
inline constexpr const char* MakerAddress = "www.tolvi.example";

// Opened from the finish screen: the product's page (its logo) and the maker's home page.
inline constexpr const char* ProductAddress = "https://www.tolvi.example/jigsaw";
inline constexpr const char* MakerHomeAddress = "https://www.tolvi.example/";

}  // namespace tolvi
