// The magnifying glass: a lens picture dragged over the play field whose glass shows the field under it
// enlarged by pixel repetition, with a zoom menu on a right click.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/Image.h"
#include "platform/Host.h"
#include "platform/Rect.h"

namespace tolvi {

class Magnifier {
public:
    // Lens colours after conversion to RGB565.
    static constexpr std::uint16_t GlassColour = 0xFFFF;  // shows the enlarged view
    static constexpr std::uint16_t ClearColour = 0x0000;  // the field shows through

    // No lens and no buffers yet; the zoom menu is made.
    Magnifier();
    Magnifier(const Magnifier&) = delete;
    Magnifier& operator=(const Magnifier&) = delete;

    // Loads the lens from the program's resource "LUPA" 180 and places the magnifier at (atX, atY),
    // hidden, at zoom 2. False when the resource cannot be read as a lens; the magnifier then has no
    // lens and is never hit or drawn.
    bool SetUp(std::int32_t atX, std::int32_t atY);
    // The same from given TGA bytes, which must outlive the magnifier (lensPixels points into them).
    bool SetUp(std::span<const std::uint8_t> lens, std::int32_t atX, std::int32_t atY);

    // Whether (mx, my) of the play field lies on a visible pixel of the shown magnifier.
    bool HitTest(std::int32_t mx, std::int32_t my) const;
    void BeginDrag(std::int32_t mx, std::int32_t my);
    // Moves a shown magnifier being dragged by the mouse's movement since the last step, without limit.
    void FollowMouse(std::int32_t mx, std::int32_t my);
    void EndDrag();
    // Shows the zoom menu at (mx, my) of the play field with the current zoom checked; the choice comes
    // back to the main window as its command.
    void OpenMenu(Host& host, std::int32_t mx, std::int32_t my);
    // Composes the magnifier into the back buffer as the last step of a frame: its glass shows the
    // buffer as drawn so far, enlarged by `zoom`.
    void Draw(Image* backBuffer);
    // The pixels of a field of fieldWidth x fieldHeight that a drawing of the magnifier reads or writes:
    // its lens and the square its glass enlarges. Empty while it is hidden or has no lens.
    Rect Area(int fieldWidth, int fieldHeight) const;

    std::vector<MenuItem> menu;  // the zoom menu, x2 to x5
    std::int32_t x = 0;  // top-left corner on the play field
    std::int32_t y = 0;
    std::int32_t width = 0;  // size of the lens image
    std::int32_t height = 0;
    std::int32_t anchorX = 0;  // mouse position at the last drag step
    std::int32_t anchorY = 0;
    std::unique_ptr<std::uint16_t[]> zoomPixels;  // width x height: the enlarged view, rebuilt at every drawing
    const std::uint8_t* lensPixels = nullptr;  // one palette index per lens pixel, rows top first; not owned
    std::uint16_t palette[256] = {};  // RGB565 colour of each lens index
    std::unique_ptr<std::uint16_t[]> lineBuffer;  // width pixels: one enlarged row
    std::int32_t zoom = 0;  // 2..5
    bool shown = false;
    bool grabbed = false;

private:
    // The field square the glass shows, kept inside the field: columns and rows from its top-left
    // corner, cut to what the field has.
    Rect SourceSquare(int fieldWidth, int fieldHeight) const;
    void Enlarge(const Image& backBuffer);
    void Compose(Image& backBuffer) const;
};

}  // namespace tolvi
