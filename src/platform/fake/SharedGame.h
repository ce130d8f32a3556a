// The game the tests, benchmarks and fuzzers share while they move to games of their own: each old
// global name is a name for a member of it, and the host they set is its host.
#pragma once

#include "platform/Host.h"
#include "play/Game.h"

namespace tolvi {

extern Game theGame;

// The shared game's host, set before the game is started.
void SetHost(Host* host);
Host& TheHost();

inline Display& display = theGame.display;
inline SoundSystem& soundSystem = theGame.soundSystem;
inline FileBrowser& fileBrowser = theGame.fileBrowser;
inline Puzzle& puzzle = theGame.puzzle;
inline RunFolder& runFolder = theGame.runFolder;
inline StartupPuzzle& startupPuzzle = theGame.startupPuzzle;
inline Background& dialogBackground = theGame.dialogBackground;
inline Random& random = theGame.random;
inline std::int32_t& playFieldWidth = theGame.playFieldWidth;
inline std::int32_t& playFieldHeight = theGame.playFieldHeight;
inline std::int32_t& pictureWidth = theGame.pictureWidth;
inline std::int32_t& pictureHeight = theGame.pictureHeight;
inline std::int32_t& pictureLeft = theGame.pictureLeft;
inline std::int32_t& pictureTop = theGame.pictureTop;
inline Image& pictureImage = theGame.pictureImage;
inline Image& shadowMask = theGame.shadowMask;
inline std::string& programDirectory = theGame.programDirectory;
inline std::string& dataDirectory = theGame.dataDirectory;
inline std::string& userDirectory = theGame.userDirectory;
inline std::string& saveFolder = theGame.saveFolder;
inline std::uint32_t& mouseX = theGame.mouseX;
inline std::uint32_t& mouseY = theGame.mouseY;
inline bool& inactive = theGame.inactive;
inline std::uint32_t& uiLanguage = theGame.uiLanguage;
inline bool& russianAvailable = theGame.russianAvailable;
inline std::uint32_t (&dialogIds)[5] = theGame.dialogIds;
inline bool& autoAssembling = theGame.autoAssembling;
inline bool& flightActive = theGame.flightActive;
inline bool& finishShown = theGame.finishShown;
inline std::uint32_t& blinkPhase = theGame.blinkPhase;
inline bool& pictureCurrent = theGame.pictureCurrent;
inline bool& edgesOnly = theGame.edgesOnly;
inline bool& spreading = theGame.spreading;
inline RecordTable& recordTable = theGame.recordTable;
inline std::string& playerNameBuffer = theGame.playerNameBuffer;
inline std::uint16_t& dialogColour = theGame.dialogColour;
inline std::uint32_t& dialogSolid = theGame.dialogSolid;
inline std::uint32_t& dialogTiled = theGame.dialogTiled;
inline std::array<std::uint32_t, 16>& customColours = theGame.customColours;
inline std::string& bitmapFileName = theGame.bitmapFileName;
inline int& linkLabelLeft = theGame.linkLabelLeft;

}  // namespace tolvi
