// The five toolbars above the play field and the link label beside them.
#pragma once

#include "platform/Commands.h"

namespace tolvi {

struct Game;

// Left edge of the link label: right of the progress count, which follows the new-puzzle toolbar, which
// follows the language toolbar when there is one.

// Creates every toolbar (the language toolbar only when Russian is available), the progress count and
// the link label; only the first toolbar and the new-puzzle toolbar are shown.
void CreateToolbars(Game& game);

}  // namespace tolvi
