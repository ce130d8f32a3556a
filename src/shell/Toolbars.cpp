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
    return ToolbarSpec{controlId, bitmap, imageWidth, ImageHeight, x, width, ToolbarHeight, std::move(buttons)};
}

}  // namespace

void CreateToolbars(Game& game) {
    Host& host = *game.host;
    host.CreateToolbar(Toolbar(FirstToolbar, 136, 28, 0, 70, {{0, RestoreCommand, On}, {1, SaveCommand, Off}}));
    host.CreateToolbar(Toolbar(SecondToolbar, 147, 28, 70, 140,
                               {{0, PictureCommand, On},
                                {1, RotateCommand, On},
                                {2, JoinCommand, On},
                                {3, AssembleCommand, On},
                                {4, StopAssemblyCommand, Hidden}}));
    host.CreateToolbar(Toolbar(ThirdToolbar, 144, 16, 210, 46,
                               {{0, SoundOnCommand, On},
                                {1, SoundOffCommand, Hidden},
                                {2, PlayAnimationCommand, Hidden},
                                {3, StopAnimationCommand, On}}));
    host.CreateToolbar(Toolbar(FourthToolbar, 145, 16, 256, 184,
                               {{0, GrowWindowCommand, On},
                                {1, ShrinkWindowCommand, On},
                                {2, GrowPictureCommand, On},
                                {3, ShrinkPictureCommand, On},
                                {4, BackgroundCommand, On},
                                {5, MagnifierCommand, On},
                                {6, HelpCommand, On},
                                {7, TopTenCommand, On}}));
    int next = 440;
    if (game.russianAvailable) {
        // The button shown switches to the other language: the start may be in either.
        const bool russian = game.uiLanguage == LanguageRussian;
        host.CreateToolbar(
            Toolbar(LanguageToolbar, 187, 34, 440, 41,
                    {{0, EnglishCommand, russian ? On : Hidden}, {1, RussianCommand, russian ? Hidden : On}}));
        next = 481;
    }
    // The other toolbars keep their places; the game's own buttons take the next one, with the third and
    // fourth images of the first toolbar's strip, then come the progress count and the link label.
    host.CreateToolbar(
        Toolbar(NewPuzzleToolbar, 136, 28, next, OwnToolbarWidth, {{2, NewPuzzleCommand, On}, {3, EdgesCommand, On}}));
    host.CreateProgressLabel(next + OwnToolbarWidth, 0, ProgressWidth, ToolbarHeight);
    ForgetProgress(game);
    game.linkLabelLeft = next + OwnToolbarWidth + ProgressWidth;
    host.ShowToolbar(FirstToolbar, true);
    host.ShowToolbar(NewPuzzleToolbar, true);
    host.CreateLinkLabel(game.linkLabelLeft, 0, game.playFieldWidth - game.linkLabelLeft, ToolbarHeight, MakerAddress);
}

}  // namespace tolvi
