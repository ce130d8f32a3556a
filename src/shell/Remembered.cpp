// The player's settings kept between runs: what is stored under which key, read back with its range.
#include "shell/Remembered.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "dialogs/BackgroundDialog.h"
#include "dialogs/NewPuzzleDialog.h"
#include "dialogs/RecordDialogs.h"
#include "platform/Commands.h"
#include "platform/Host.h"
#include "play/Game.h"
#include "play/Layout.h"
#include "play/PlaySwitches.h"
#include "play/RecordTable.h"
#include "play/SaveRestore.h"
#include "puzzle/Background.h"
#include "shell/Commands.h"

namespace tolvi {

namespace {

// The new-puzzle dialog's values: one line each, a number with its range, a switch or a text.
using NewPuzzleMember =
    std::variant<int NewPuzzleSettings::*, bool NewPuzzleSettings::*, std::string NewPuzzleSettings::*>;
// The bounds apply to int members only; switches and texts leave them at 0.
struct NewPuzzleField {
    const char* key;
    NewPuzzleMember member;
    int min = 0;
    int max = 0;
};
// Recalling and remembering both walk this table, so a new setting needs just one row. The keys
// are the stored names: renaming one makes the value saved under the old name go unread.
constexpr NewPuzzleField NewPuzzleFields[] = {
    {"newPuzzle/picture", &NewPuzzleSettings::picturePath},
    {"newPuzzle/columns", &NewPuzzleSettings::cols, NewPuzzleSettings::MinGrid, NewPuzzleSettings::MaxGrid},
    {"newPuzzle/rows", &NewPuzzleSettings::rows, NewPuzzleSettings::MinGrid, NewPuzzleSettings::MaxGrid},
    {"newPuzzle/nodeVariation", &NewPuzzleSettings::nodeVariation, 0, NewPuzzleSettings::MaxVariation},
    {"newPuzzle/knobVariation", &NewPuzzleSettings::knobVariation, 0, NewPuzzleSettings::MaxVariation},
    {"newPuzzle/turning", &NewPuzzleSettings::rotationAllowed},
    {"newPuzzle/clock", &NewPuzzleSettings::clockShown},
    {"newPuzzle/pieceCount", &NewPuzzleSettings::pieceCount, 0, NewPuzzleSettings::MaxGrid* NewPuzzleSettings::MaxGrid},
    {"newPuzzle/easyJoining", &NewPuzzleSettings::easyJoining},
};

// Joins several lambdas into one object with all their call operators, so std::visit picks the
// lambda by the type of the member pointer. A new kind in NewPuzzleMember won't compile until both
// visits handle it.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;  // clang 14 deduces no aggregate's arguments by itself

// Gives a value only when the whole text is a decimal number within min and max. With a range of 2
// to 5, "3" gives 3, while "3x", "", "+3" and "9" give nothing, and the caller keeps what it has.
std::optional<int> Number(const Game& game, std::string_view key, int min, int max) {
    const std::optional<std::string> text = game.host->Settings().Value(key);
    if (!text)
        return std::nullopt;
    long long value = 0;
    const char* end = text->data() + text->size();
    // Parsing into a long long lets the range be tested before narrowing. A number too big even
    // for that is reported as an error, and the final cast can't lose digits because both bounds
    // are ints.
    const auto [stop, error] = std::from_chars(text->data(), end, value);
    if (error != std::errc() || stop != end || value < min || value > max)
        return std::nullopt;
    return static_cast<int>(value);
}

// Accepts just the two spellings SetFlag writes. A missing key compares unequal to both, so it
// gives nullopt like any other text.
std::optional<bool> Flag(const Game& game, std::string_view key) {
    const std::optional<std::string> text = game.host->Settings().Value(key);
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    return std::nullopt;
}

// A text without the zero byte that would cut it short; a path also fits the fields that hold one.
std::optional<std::string> Text(const Game& game, std::string_view key, std::size_t maxSize) {
    // An empty text passes and is returned as it is, so a caller to which empty means nothing must
    // test for that.
    std::optional<std::string> text = game.host->Settings().Value(key);
    if (!text || text->find('\0') != std::string::npos || text->size() > maxSize)
        return std::nullopt;
    return text;
}

// Limit in bytes for paths held in strings; the background's path is limited by its own fixed
// buffer instead.
constexpr std::size_t MaxPath = 4096;

void SetNumber(const Game& game, std::string_view key, long long value) {
    game.host->Settings().SetValue(key, std::to_string(value));
}
void SetFlag(const Game& game, std::string_view key, bool value) {
    game.host->Settings().SetValue(key, value ? "true" : "false");
}

// A value that is missing or out of range leaves its setting as it stands, so one bad entry
// doesn't spoil the others.
void RecallNewPuzzleSettings(Game& game) {
    NewPuzzleSettings& settings = game.lastNewPuzzleSettings;
    for (const NewPuzzleField& field : NewPuzzleFields) {
        std::visit(Overloaded{[&](int NewPuzzleSettings::*number) {
                                  if (const auto value = Number(game, field.key, field.min, field.max))
                                      settings.*number = *value;
                              },
                              [&](bool NewPuzzleSettings::*flag) {
                                  if (const auto value = Flag(game, field.key))
                                      settings.*flag = *value;
                              },
                              [&](std::string NewPuzzleSettings::*text) {
                                  if (const auto value = Text(game, field.key, MaxPath))
                                      settings.*text = *value;
                              }},
                   field.member);
    }
}

// Writes the values without testing them; the ranges in the table are applied when they are read
// back.
void RememberNewPuzzleSettings(Game& game) {
    const NewPuzzleSettings& settings = game.lastNewPuzzleSettings;
    for (const NewPuzzleField& field : NewPuzzleFields) {
        std::visit(Overloaded{[&](int NewPuzzleSettings::*number) { SetNumber(game, field.key, settings.*number); },
                              [&](bool NewPuzzleSettings::*flag) { SetFlag(game, field.key, settings.*flag); },
                              [&](std::string NewPuzzleSettings::*text) {
                                  game.host->Settings().SetValue(field.key, settings.*text);
                              }},
                   field.member);
    }
}

void RecallBackground(Game& game) {
    // The range matches the 16 bits that RememberSettings keeps of the colour.
    if (const auto colour = Number(game, "background/colour", 0, 0xFFFF))
        game.puzzle.backgroundColour = static_cast<std::uint32_t>(*colour);
    if (const auto tiled = Flag(game, "background/tiled"))
        game.puzzle.backgroundTiled = *tiled ? 1 : 0;
    // A bitmap that no longer loads leaves the puzzle's own in place.
    if (const auto bitmap = Text(game, "background/bitmap", sizeof game.puzzle.background.path - 1);
        bitmap && !bitmap->empty()) {
        // Loading goes to a throwaway object first, so a failure can't disturb the game's
        // background. A good file is therefore loaded twice.
        Background trial;
        if (trial.LoadBackground(bitmap->c_str()))
            game.puzzle.background.LoadBackground(bitmap->c_str());
    }
    // Comes after the bitmap, since it depends on whether one is loaded. A stored "false" with no
    // bitmap loaded still gives 1, as there would be nothing but the colour to show.
    if (const auto solid = Flag(game, "background/solid"))
        game.puzzle.backgroundSolid = *solid || !game.puzzle.background.loaded ? 1 : 0;
}

// The switches can only flip, so each is used just when the stored state differs from the current
// one. Say both are on and the stored values are animation off, sound on: stopping the animation
// silences the sound, the second test then sees the difference and turns the sound on again.
void RecallSwitches(Game& game) {
    // Through the switches themselves, so that the buttons and the picture follow; the animation first,
    // as stopping it also silences the sound.
    if (const auto playing = Flag(game, "play/animation"); playing && *playing != (game.puzzle.animationPlaying != 0))
        ToggleAnimation(game);
    if (const auto sound = Flag(game, "play/sound"); sound && *sound != (game.puzzle.soundOn != 0))
        ToggleSound(game);
}

// Reads the play field's size, so that has to be restored first.
void RecallMagnifier(Game& game) {
    if (const auto zoom = Number(game, "magnifier/zoom", 2, 5))
        game.puzzle.magnifierZoom = *zoom;
    const auto x = Number(game, "magnifier/x", 0, MaximumFieldSide),
               y = Number(game, "magnifier/y", 0, MaximumFieldSide);
    // Both coordinates are needed, or the position stays. In a field 800 wide with a magnifier 200
    // wide, a stored x of 700 becomes 600; if the magnifier is wider than the field, the inner max
    // makes it 0.
    if (x && y) {
        // Inside the field it is put back on, which may be smaller than the one it was left on.
        game.puzzle.magnifier.x = std::min(*x, std::max(0, game.playFieldWidth - game.puzzle.magnifier.width));
        game.puzzle.magnifier.y = std::min(*y, std::max(0, game.playFieldHeight - game.puzzle.magnifier.height));
    }
    if (const auto shown = Flag(game, "magnifier/shown")) {
        game.puzzle.magnifierShown = *shown ? 1 : 0;
        game.host->CheckButton(MagnifierCommand, *shown);
    }
}

void RecallFolders(Game& game) {
    if (const auto folder = Text(game, "folders/browser", MaxPath))
        game.fileBrowser.SetStartFolder(*folder);
    // Only a whole folder: the name offered for saving is put into it.
    const auto saved = Text(game, "folders/save", MaxPath);
    // The file name is appended directly, so the folder must be absolute and end in a slash:
    // "/home/games/" is taken, "/home/games" is not. The size test turns away a lone "/".
    if (saved && saved->size() > 1 && saved->front() == '/' && saved->back() == '/')
        game.saveFolder = *saved;
    if (const auto file = Text(game, "folders/bitmap", MaxPath))
        game.bitmapFileName = *file;
}

}  // namespace

void LanguageChosen(Game& game) { game.languageChosen = true; }

// Marks the language as chosen only when the stored word is known, so that RememberSettings goes
// on storing it. Any other value leaves the language set at start.
void RecallLanguage(Game& game) {
    if (!game.russianAvailable)
        return;  // without the switch a remembered Russian could never be undone
    const std::optional<std::string> language = game.host->Settings().Value("interface/language");
    if (language == "english")
        UseEnglishInterface(game);
    else if (language == "russian")
        UseRussianInterface(game);
    else
        return;
    game.languageChosen = true;
}

// Each part falls back by itself to the values already in the game. The order matters: the field's
// size comes before the magnifier, whose position is fitted into it. The interface language is
// recalled separately.
void RecallSettings(Game& game) {
    game.settingsRecalled = true;
    const auto fieldWidth = Number(game, "window/fieldWidth", 1, MaximumFieldSide);
    const auto fieldHeight = Number(game, "window/fieldHeight", 1, MaximumFieldSide);
    // A size counts only as a pair; one usable side alone changes nothing.
    if (fieldWidth && fieldHeight)
        SetPlayFieldSizeWithinLimits(game, *fieldWidth, *fieldHeight);
    const auto width = Number(game, "window/pictureWidth", 1, MaximumFieldSide);
    const auto height = Number(game, "window/pictureHeight", 1, MaximumFieldSide);
    if (width && height)
        SetPictureSizeWithin(game, *width, *height);
    RecallBackground(game);
    RecallSwitches(game);
    RecallMagnifier(game);
    RecallFolders(game);
    if (const auto name = Text(game, "player/name", NameEntryDialog::MaxNameBytes))
        game.playerNameBuffer = *name;
    RecallNewPuzzleSettings(game);
}

// Does nothing until RecallSettings has run. Otherwise a run that ended early would replace the
// player's stored settings with the values at start.
void RememberSettings(Game& game) {
    if (!game.settingsRecalled)
        return;
    SettingsStore& store = game.host->Settings();
    // A language the player never picked isn't written, so the one used by default doesn't become
    // a stored choice.
    if (game.languageChosen)
        store.SetValue("interface/language", game.uiLanguage == LanguageRussian ? "russian" : "english");
    SetNumber(game, "window/fieldWidth", game.playFieldWidth);
    SetNumber(game, "window/fieldHeight", game.playFieldHeight);
    SetNumber(game, "window/pictureWidth", game.pictureWidth);
    SetNumber(game, "window/pictureHeight", game.pictureHeight);
    SetNumber(game, "background/colour", game.puzzle.backgroundColour & 0xFFFF);
    SetFlag(game, "background/solid", game.puzzle.backgroundSolid != 0);
    SetFlag(game, "background/tiled", game.puzzle.backgroundTiled != 0);
    // Without a loaded bitmap an empty text replaces any earlier path, and RecallBackground skips
    // an empty one.
    store.SetValue("background/bitmap", game.puzzle.background.loaded ? game.puzzle.background.path : "");
    SetFlag(game, "play/animation", game.puzzle.animationPlaying != 0);
    SetFlag(game, "play/sound", game.puzzle.soundOn != 0);
    SetNumber(game, "magnifier/zoom", game.puzzle.magnifierZoom);
    // Recalling refuses negative positions, so a magnifier partly off the left or top edge is
    // stored at 0: an x of -12 becomes 0 instead of being lost together with y.
    SetNumber(game, "magnifier/x", std::max(0, game.puzzle.magnifier.x));
    SetNumber(game, "magnifier/y", std::max(0, game.puzzle.magnifier.y));
    SetFlag(game, "magnifier/shown", game.puzzle.magnifierShown != 0);
    // A negative index turns into a huge unsigned number, so the one comparison covers both ends.
    // With no valid drive the folder stored before stays.
    const std::size_t drive = static_cast<std::size_t>(game.fileBrowser.currentDrive);
    if (drive < game.fileBrowser.drives.size())
        store.SetValue("folders/browser", game.fileBrowser.drives[drive].folder);
    store.SetValue("folders/save", game.saveFolder);
    store.SetValue("folders/bitmap", game.bitmapFileName);
    store.SetValue("player/name", game.playerNameBuffer);
    RememberNewPuzzleSettings(game);
    // The single Save follows all the values, so a new setting has to be set above it.
    store.Save();
}

}  // namespace tolvi
