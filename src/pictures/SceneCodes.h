// Four-character codes of the scene elements' commands and of the scene's track kinds.
#pragma once

#include <cstdint>

#include "core/FourCharCode.h"

namespace tolvi {

// Element commands (sound animations also take the play and sound commands of PictureSource.h).
constexpr std::uint32_t commandShow = FourCharCode('S', 'h', 'o', 'w');  // Load
constexpr std::uint32_t commandHide = FourCharCode('H', 'i', 'd', 'e');  // Unload
constexpr std::uint32_t commandSzPl = FourCharCode('S', 'z', 'P', 'l');  // zPlace = value
constexpr std::uint32_t commandGzPl = FourCharCode('G', 'z', 'P', 'l');  // gives zPlace
constexpr std::uint32_t commandNext = FourCharCode('N', 'e', 'x', 't');  // Advance
constexpr std::uint32_t commandStep = FourCharCode('S', 't', 'e', 'p');  // step = value % frame count
constexpr std::uint32_t commandFaze = FourCharCode('F', 'a', 'z', 'e');  // SetFrame (value)
constexpr std::uint32_t commandCicl = FourCharCode('C', 'i', 'c', 'l');  // cycleMode = value
constexpr std::uint32_t commandFGet = FourCharCode('F', 'G', 'e', 't');  // gives currentFrame
constexpr std::uint32_t commandSSET = FourCharCode('S', 'S', 'E', 'T');  // soundBalance = value

// What an element's state is once its entry has been read.
constexpr std::uint32_t stateOK = FourCharCode('_', 'O', 'K', '_');

// Track kinds of a scene script.
constexpr std::uint32_t trackSimp = FourCharCode('S', 'i', 'm', 'p');  // still background ("fon0")
constexpr std::uint32_t trackGlas = FourCharCode('G', 'l', 'a', 's');  // transparent picture ("gla0")
constexpr std::uint32_t trackAnim = FourCharCode('A', 'n', 'i', 'm');  // animation that stops at its end
constexpr std::uint32_t trackAnic = FourCharCode('A', 'n', 'i', 'c');  // looping animation
constexpr std::uint32_t trackAncw = FourCharCode('A', 'n', 'c', 'w');  // looping animation with sounds
constexpr std::uint32_t trackAniw = FourCharCode('A', 'n', 'i', 'w');  // animation with sounds, stops
constexpr std::uint32_t trackBitm = FourCharCode('B', 'i', 't', 'm');  // cut-out
constexpr std::uint32_t trackWave = FourCharCode('W', 'a', 'v', 'e');  // sound, once or looped

static_assert(commandShow == 0x53686F77 && commandFaze == 0x46617A65 && commandSSET == 0x53534554);
static_assert(stateOK == 0x5F4F4B5F && trackSimp == 0x53696D70 && trackWave == 0x57617665);

}  // namespace tolvi
