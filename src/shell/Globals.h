// The shell's globals: play-field and picture geometry, the picture and shadow images, the game's
// folders, the last mouse position, focus and language state.
#pragma once

#include <cstdint>
#include <string>

#include "core/Image.h"

namespace tolvi {

constexpr std::uint32_t LanguageEnglish = 0x656E676C;  // 'engl'
constexpr std::uint32_t LanguageRussian = 0x72757373;  // 'russ'

extern std::int32_t playFieldWidth;  // client size of the play field (800 x 600 at start)
extern std::int32_t playFieldHeight;
extern std::int32_t pictureWidth;  // size of the assembled picture (640 x 480 at start)
extern std::int32_t pictureHeight;
extern std::int32_t pictureLeft;  // always (playFieldWidth - pictureWidth) / 2
extern std::int32_t pictureTop;  // always (playFieldHeight - pictureHeight) / 2
constexpr std::int32_t toolbarHeight = 22;

extern Image pictureImage;  // the picture's current frame at picture size; pitch exactly width x 2
extern Image shadowMask;  // 8-bit scratch mask, (playFieldWidth + 16) x (playFieldHeight + 16)

// Folders, each with a trailing '/'. The built-in puzzle's files and the help files are written into
// the private folder of this run, and a puzzle package's file names are taken relative to it.
extern std::string programDirectory;
extern std::string dataDirectory;  // read-only data: the default background, the samples
extern std::string userDirectory;  // the player's data: the Top 10 table, the running puzzle
extern std::uint32_t mouseX;  // low and high 16 bits of the last mouse move's lParam
extern std::uint32_t mouseY;
extern std::uint8_t inactive;  // the main window has lost the focus
extern std::uint32_t uiLanguage;
extern std::uint8_t russianAvailable;
extern std::uint32_t dialogIds[5];  // background, shape settings, name entry, browser, Top 10

// Keeps pictureLeft and pictureTop centred after a size change.
void CentrePicture();

}  // namespace tolvi
