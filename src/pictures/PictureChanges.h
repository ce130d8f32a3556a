// What changed in a moving picture from one frame to the next, in squares: the picture is compared with
// its last frame, so that only the pieces cut from changed squares are drawn again.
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
    // For an image that is its own last frame (a film's decoded frame): copies the rows at `bits`,
    // `pitch` bytes apart, into `kept` and notes the squares where they differ from what it held, beside
    // those noted since the last Clear. No copy of the frame is kept here. True when any square changed;
    // an image of another size than the last changes everywhere.
    bool Take(Image& kept, const std::uint8_t* bits, int pitch);
    // Forgets the squares noted.
    void Clear();
    // Notes the squares of a width x height picture scaled to the nearest pixel from the image `source`
    // compares (as ScaleImage does) that read a square noted there; the squares noted before are
    // forgotten. The last frame is forgotten too: a later Update finds everything changed.
    void TakeScaled(const PictureChanges& source, int pictureWidth, int pictureHeight);
    // Whether any square is noted.
    bool Any() const { return any; }
    // Whether any pixel of `area` (picture coordinates) lies in a noted square.
    bool Changed(const Rect& area) const;
    // The noted squares as rectangles, one for each run of them along a row of squares, cut to the picture.
    std::vector<Rect> ChangedRuns() const;

private:
    // Sizes the squares for a width x height picture, each noted as `flag`.
    void Resize(int pictureWidth, int pictureHeight, std::uint8_t flag);
    // Compares the rows at `bits` with the kept rows and copies the changed ones over them, noting squares.
    void CompareAndCopy(std::uint16_t* kept, std::size_t keptPitch, const std::uint8_t* bits, std::size_t pitch);

    int width = 0, height = 0;
    int columns = 0, rows = 0;  // squares across and down
    bool any = false;
    std::vector<std::uint16_t> last;  // width x height pixels, rows packed; empty when forgotten
    std::vector<std::uint8_t> changed;  // one flag per square, rows of squares packed
};

}  // namespace tolvi
