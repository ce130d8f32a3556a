// The program's embedded data, found by resource type and id (generated from resources/).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tolvi {

// Returns the bytes of the resource, or an empty span when there is none. The bytes live for the
// whole run and are never written.
std::span<const std::uint8_t> FindResource(std::string_view type, int id);

}  // namespace tolvi
