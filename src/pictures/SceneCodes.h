// Four-character codes of the scene elements' commands and of the scene's track kinds.
#pragma once

#include <cstdint>

#include "core/FourCharCode.h"

namespace tolvi {

// Element commands (sound animations also take the play and sound commands of PictureSource.h).
constexpr std::uint32_t CommandShow = FourCharCode('S', 'h', 'o', 'w');  // Load
constexpr std::uint32_t CommandHide = FourCharCode('H', 'i', 'd', 'e');  // Unload
constexpr std::uint32_t CommandSzPl = FourCharCode('S', 'z', 'P', 'l');  // zPlace = value
constexpr std::uint32_t CommandGzPl = FourCharCode('G', 'z', 'P', 'l');  // gives zPlace
constexpr std::uint32_t CommandNext = FourCharCode('N', 'e', 'x', 't');  // Advance
constexpr std::uint32_t CommandStep = FourCharCode('S', 't', 'e', 'p');  // step = value % frame count
constexpr std::uint32_t CommandFaze = FourCharCode('F', 'a', 'z', 'e');  // SetFrame (value)
constexpr std::uint32_t CommandCicl = FourCharCode('C', 'i', 'c', 'l');  // cycleMode = value
constexpr std::uint32_t CommandFGet = FourCharCode('F', 'G', 'e', 't');  // gives currentFrame
constexpr std::uint32_t CommandSSET = FourCharCode('S', 'S', 'E', 'T');  // soundBalance = value

// What an element's state is once its entry has been read.
constexpr std::uint32_t StateOK = FourCharCode('_', 'O', 'K', '_');

// Track kinds of a scene script.
constexpr std::uint32_t TrackSimp = FourCharCode('S', 'i', 'm', 'p');  // still background ("fon0")
constexpr std::uint32_t TrackGlas = FourCharCode('G', 'l', 'a', 's');  // transparent picture ("gla0")
constexpr std::uint32_t TrackAnim = FourCharCode('A', 'n', 'i', 'm');  // animation that stops at its end
constexpr std::uint32_t TrackAnic = FourCharCode('A', 'n', 'i', 'c');  // looping animation
constexpr std::uint32_t TrackAncw = FourCharCode('A', 'n', 'c', 'w');  // looping animation with sounds
constexpr std::uint32_t TrackAniw = FourCharCode('A', 'n', 'i', 'w');  // animation with sounds, stops
constexpr std::uint32_t TrackBitm = FourCharCode('B', 'i', 't', 'm');  // cut-out
constexpr std::uint32_t TrackWave = FourCharCode('W', 'a', 'v', 'e');  // sound, once or looped

static_assert(CommandShow == 0x53686F77 && CommandFaze == 0x46617A65 && CommandSSET == 0x53534554);
static_assert(StateOK == 0x5F4F4B5F && TrackSimp == 0x53696D70 && TrackWave == 0x57617665);

}  // namespace tolvi
