// The small store of the player's settings kept from one run to the next: text values by key.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolvi {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The text stored under key (UTF-8); none when nothing is stored there, or when the store could not
    // be read at all (a damaged or unreadable file holds nothing).
    virtual std::optional<std::string> Value(std::string_view key) = 0;
    virtual void SetValue(std::string_view key, std::string_view value) = 0;
    // Makes the values last beyond the run; false when they could not be written.
    virtual bool Save() = 0;
};

}  // namespace tolvi
