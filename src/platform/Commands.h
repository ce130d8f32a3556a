// The ids of the program's commands (toolbar buttons, shortcuts and menu items all name them) and of the
// toolbars that hold the buttons.
#pragma once

namespace tolvi {

// The numbers travel in command messages and the host's button calls, so they never change.
enum CommandId : int {
    TopTenCommand = 10,
    RestoreCommand = 11,
    SaveCommand = 12,
    HelpCommand = 13,
    PictureCommand = 16,  // show or hide the picture, as key V
    RotateCommand = 17,  // the true orientation of a piece, as key R
    JoinCommand = 18,  // as key J
    AssembleCommand = 19,  // the automatic assembly starts; the Stop button takes its place
    StopAssemblyCommand = 20,
    SoundOnCommand = 21,
    SoundOffCommand = 22,
    PlayAnimationCommand = 23,
    StopAnimationCommand = 24,
    GrowWindowCommand = 25,
    ShrinkWindowCommand = 26,
    GrowPictureCommand = 27,
    ShrinkPictureCommand = 28,
    BackgroundCommand = 29,
    MagnifierCommand = 30,
    RussianCommand = 31,
    EnglishCommand = 32,
    // The game's own commands: ids apart from those of the other buttons.
    NewPuzzleCommand = 50,
    EdgesCommand = 51,  // the edge filter, as key E
    // Commands without a button, reached by their shortcuts.
    FullScreenCommand = 52,
    QuitCommand = 53,
    // The magnifier's menu: one zoom a command, x2 first.
    FirstZoomCommand = 137,
    LastZoomCommand = 140,
};

// Control ids of the toolbars and the link label, as the host knows them.
enum ToolbarControl {
    FirstToolbar = 40,
    SecondToolbar = 43,
    ThirdToolbar = 44,
    FourthToolbar = 45,
    LinkLabelControl = 46,
    LanguageToolbar = 47,
    NewPuzzleToolbar = 48,  // the game's own buttons (new puzzle, edge pieces), right of the language toolbar
};

}  // namespace tolvi
