// The program's one game while its code still reaches it by the old global names.
#include "shell/Globals.h"

namespace tolvi {

Game theGame;

}  // namespace tolvi
