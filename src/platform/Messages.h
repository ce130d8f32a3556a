// The game's own window messages, virtual-key codes and helpers for packed mouse positions.
#pragma once

#include <cstdint>
#include <functional>

namespace tolvi {

// Which of the two windows a message is for; both share one window procedure.
enum class WindowId { Main, PlayField };

// Message codes, numbered as the desktop conventions the game was written for.
enum Message : std::uint32_t {
    MsgDestroy = 0x0002,
    MsgMove = 0x0003,
    MsgSize = 0x0005,
    MsgSetFocus = 0x0007,
    MsgKillFocus = 0x0008,
    MsgPaint = 0x000F,
    MsgClose = 0x0010,
    MsgEraseBackground = 0x0014,
    MsgEndSession = 0x0016,  // the desktop session is ending: keep what must not be lost
    MsgSetCursor = 0x0020,
    MsgNotify = 0x004E,
    MsgKeyDown = 0x0100,
    MsgKeyUp = 0x0101,
    MsgCommand = 0x0111,
    MsgTimer = 0x0113,
    MsgMouseMove = 0x0200,
    MsgLeftButtonDown = 0x0201,
    MsgLeftButtonUp = 0x0202,
    MsgRightButtonDown = 0x0204,
    MsgRightButtonUp = 0x0205,
    // A turn of the mouse wheel: the signed high word of wParam is the distance, WheelNotch per notch,
    // positive away from the player (wheel up); lParam is the pointer's position as for the buttons.
    MsgMouseWheel = 0x020A,
    // The game's own, from the range the desktop leaves to programs: the screen's refresh answering
    // Host::RequestRedraw, for a frame between two timer ticks.
    MsgRedraw = 0x0400,
};

// Virtual-key codes of letters are their upper-case ASCII codes ('V' = 0x56); these are the others the
// host translates.
enum VirtualKey : std::uint32_t {
    VkBack = 0x08,
    VkTab = 0x09,
    VkReturn = 0x0D,
    VkEscape = 0x1B,
    VkSpace = 0x20,
    VkLeft = 0x25,
    VkUp = 0x26,
    VkRight = 0x27,
    VkDown = 0x28,
};

// The low word of a mouse message's wParam tells which keys were held with it.
constexpr std::uint32_t MouseKeyShift = 0x0004;
// The wheel distance of one notch.
constexpr int WheelNotch = 120;

// Message parameters: wParam is unsigned and lParam signed, both pointer-sized, so a notification can
// carry the address of its record.
using WParam = std::uintptr_t;
using LParam = std::intptr_t;

// Mouse positions travel as x in the low and y in the high 16 bits of lParam.
constexpr LParam PackPoint(int x, int y) {
    return static_cast<LParam>((static_cast<std::uint32_t>(x) & 0xFFFFu) |
                               ((static_cast<std::uint32_t>(y) & 0xFFFFu) << 16));
}
constexpr std::uint32_t LowWord(LParam value) { return static_cast<std::uint32_t>(value) & 0xFFFFu; }
constexpr std::uint32_t HighWord(LParam value) { return (static_cast<std::uint32_t>(value) >> 16) & 0xFFFFu; }
// The wParam of a wheel message turned by distance with the given keys held.
constexpr WParam PackWheel(int distance, std::uint32_t keys) {
    return (static_cast<std::uint32_t>(distance) & 0xFFFFu) << 16 | (keys & 0xFFFFu);
}
// The signed wheel distance of a wheel message's wParam.
constexpr int WheelDistance(WParam wParam) { return static_cast<std::int16_t>((wParam >> 16) & 0xFFFFu); }

// Tooltip request (MsgNotify with code TooltipNeedText): the game copies its text into `text`.
constexpr int TooltipNeedText = -520;
struct TooltipRequest {
    int code = TooltipNeedText;
    int idFrom = 0;  // command id of the button under the pointer
    // UTF-8, zero-terminated: room for 80 Cyrillic characters, two bytes each.
    char text[160] = {};
};

// Receives every message the host delivers; returns the window procedure's result. It may hold the game
// it serves.
using MessageHandler = std::function<LParam(WindowId window, std::uint32_t message, WParam wParam, LParam lParam)>;

}  // namespace tolvi
