// The five toolbars above the play field and the link label beside them.
#pragma once

#include "platform/Commands.h"

namespace tolvi {

// Control ids of the toolbars and the link label.
enum ToolbarControl {
    FirstToolbar = 40,
    SecondToolbar = 43,
    ThirdToolbar = 44,
    FourthToolbar = 45,
    LinkLabelControl = 46,
    LanguageToolbar = 47,
    NewPuzzleToolbar = 48,  // the game's own buttons (new puzzle, edge pieces), right of the language toolbar
};

// Left edge of the link label: right of the progress count, which follows the new-puzzle toolbar, which
// follows the language toolbar when there is one.

// Creates every toolbar (the language toolbar only when Russian is available), the progress count and
// the link label; only the first toolbar and the new-puzzle toolbar are shown.
void CreateToolbars();

}  // namespace tolvi
