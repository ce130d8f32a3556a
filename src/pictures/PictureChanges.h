// What changed in a moving picture from one frame to the next, in squares: the picture is compared with
// a copy of its last frame, so that only the pieces cut from changed squares are drawn again.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Image.h"
#include "platform/Rect.h"

namespace tolvi {

class PictureChanges {
public:
    // The side of a square, in pixels.
    static constexpr int Square = 16;

    // Takes the picture as it is now as the last frame; nothing counts as changed.
    void Reset(const Image& picture);
    // Compares the picture with the last frame, notes the squares that differ and takes it as the last
    // frame: true when any square changed. A picture of another size than the last changes everywhere.
    bool Update(const Image& picture);
    // Whether any pixel of `area` (picture coordinates) lies in a square the last Update found changed.
    bool Changed(const Rect& area) const;

private:
    int width = 0, height = 0;
    int columns = 0, rows = 0;  // squares across and down
    std::vector<std::uint16_t> last;  // width x height pixels, rows packed
    std::vector<std::uint8_t> changed;  // one flag per square, rows of squares packed
};

}  // namespace tolvi
