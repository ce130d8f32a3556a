// The five toolbars above the play field and the link label beside them.
#pragma once

// Control ids of the toolbars and the link label.
enum ToolbarControl {
    FirstToolbar = 40,
    SecondToolbar = 43,
    ThirdToolbar = 44,
    FourthToolbar = 45,
    LinkLabelControl = 46,
    LanguageToolbar = 47,
    NewPuzzleToolbar = 48,  // the one button of the new-puzzle command, right of the language toolbar
};

// The new-puzzle command: a command id of its own, apart from those of the game's other buttons.
constexpr int NewPuzzleCommand = 50;

// Left edge of the link label: right of the new-puzzle toolbar, which follows the language toolbar
// when there is one.
extern int linkLabelLeft;

// Creates every toolbar (the language toolbar only when Russian is available) and the link label;
// only the first toolbar and the new-puzzle toolbar are shown.
void CreateToolbars();
