// The web pages the finish screen's logos open.
#pragma once

namespace tolvi {

// Opened from the finish screen: the product's page (its logo) and the maker's home page.
inline constexpr const char* ProductAddress = "https://www.tolvi.example/jigsaw";
inline constexpr const char* MakerHomeAddress = "https://www.tolvi.example/";

}  // namespace tolvi
