// The shell's globals with their values at start.
#include "shell/Globals.h"

namespace tolvi {

std::int32_t playFieldWidth = 800;
std::int32_t playFieldHeight = 600;
std::int32_t pictureWidth = 640;
std::int32_t pictureHeight = 480;
std::int32_t pictureLeft = (800 - 640) / 2;
std::int32_t pictureTop = (600 - 480) / 2;

Image pictureImage;
Image shadowMask;

std::string programDirectory;
std::string dataDirectory;
std::string userDirectory;
std::uint32_t mouseX = 0;
std::uint32_t mouseY = 0;
std::uint8_t inactive = 0;
std::uint32_t uiLanguage = LanguageEnglish;
std::uint8_t russianAvailable = 0;
std::uint32_t dialogIds[5] = {150, 152, 176, 148, 177};

void CentrePicture() {
    pictureLeft = (playFieldWidth - pictureWidth) / 2;
    pictureTop = (playFieldHeight - pictureHeight) / 2;
}

}  // namespace tolvi
