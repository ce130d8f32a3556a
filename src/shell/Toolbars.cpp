// The toolbar table: which button sits where, with which image, command and first state.
#include "shell/Toolbars.h"

#include "platform/Host.h"
#include "play/Game.h"
#include "play/Sorting.h"
#include "shell/Settings.h"

namespace tolvi {

namespace {

constexpr ButtonState On = ButtonState::Enabled;
constexpr ButtonState Off = ButtonState::Disabled;
constexpr ButtonState Hidden = ButtonState::Hidden;
constexpr int ImageHeight = 12;
constexpr int OwnToolbarWidth = 70;  // two buttons of 28-pixel images, as on the first toolbar
constexpr int ProgressWidth = 150;  // room for "Собрано 10000 / 10000"

ToolbarSpec Toolbar(int controlId, int bitmap, int imageWidth, int x, int width, std::vector<ToolbarButton> buttons) {
    return ToolbarSpec{controlId, bitmap, imageWidth, ImageHeight, x, width, toolbarHeight, std::move(buttons)};
}

}  // namespace

void CreateToolbars(Game& game) {
    Host& host = TheHost();
    host.CreateToolbar(Toolbar(FirstToolbar, 136, 28, 0, 70, {{0, 11, On}, {1, 12, Off}}));
    host.CreateToolbar(Toolbar(SecondToolbar, 147, 28, 70, 140,
                               {{0, 16, On}, {1, 17, On}, {2, 18, On}, {3, 19, On}, {4, 20, Hidden}}));
    host.CreateToolbar(
        Toolbar(ThirdToolbar, 144, 16, 210, 46, {{0, 21, On}, {1, 22, Hidden}, {2, 23, Hidden}, {3, 24, On}}));
    host.CreateToolbar(Toolbar(
        FourthToolbar, 145, 16, 256, 184,
        {{0, 25, On}, {1, 26, On}, {2, 27, On}, {3, 28, On}, {4, 29, On}, {5, 30, On}, {6, 13, On}, {7, 10, On}}));
    int next = 440;
    if (game.russianAvailable) {
        // The button shown switches to the other language: the start may be in either.
        const bool russian = game.uiLanguage == LanguageRussian;
        host.CreateToolbar(Toolbar(LanguageToolbar, 187, 34, 440, 41,
                                   {{0, 32, russian ? On : Hidden}, {1, 31, russian ? Hidden : On}}));
        next = 481;
    }
    // The other toolbars keep their places; the game's own buttons take the next one, with the third and
    // fourth images of the first toolbar's strip, then come the progress count and the link label.
    host.CreateToolbar(
        Toolbar(NewPuzzleToolbar, 136, 28, next, OwnToolbarWidth, {{2, NewPuzzleCommand, On}, {3, EdgesCommand, On}}));
    host.CreateProgressLabel(next + OwnToolbarWidth, 0, ProgressWidth, toolbarHeight);
    ForgetProgress(game);
    game.linkLabelLeft = next + OwnToolbarWidth + ProgressWidth;
    host.ShowToolbar(FirstToolbar, true);
    host.ShowToolbar(NewPuzzleToolbar, true);
    host.CreateLinkLabel(game.linkLabelLeft, 0, game.playFieldWidth - game.linkLabelLeft, toolbarHeight, MakerAddress);
}

}  // namespace tolvi
