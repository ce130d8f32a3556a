// Fuzz target: the metafile header readers and the Windows record walk on any bytes.
#include <cstdint>

#include "pictures/MetafileHeaders.h"

using namespace tolvi;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto enhanced = ReadEnhancedHeader(data, size); enhanced && size < EnhancedHeaderRead)
        __builtin_trap();
    if (const auto placeable = ReadPlaceableHeader(data, size)) {
        // The box is 16-bit: at 96 pixels per inch or more it never grows past 65535 x 96.
        if (placeable->width > 65535 * 96 || placeable->width < -65535 * 96)
            __builtin_trap();
        if (size >= PlaceableHeaderSize) {
            const std::uint8_t* windows = data + PlaceableHeaderSize;
            WindowsMetafileSize(windows, size - PlaceableHeaderSize);
            if (const auto end = WindowsRecordsEnd(windows, size - PlaceableHeaderSize);
                end && *end > size - PlaceableHeaderSize)
                __builtin_trap();
        }
    }
    WindowsMetafileSize(data, size);
    if (const auto end = WindowsRecordsEnd(data, size); end && (*end > size || *end < WindowsHeaderSize + 6))
        __builtin_trap();
    return 0;
}
