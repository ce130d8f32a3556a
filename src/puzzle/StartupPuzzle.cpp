// Clean-up of the built-in puzzle's files at the end of the program.
#include "puzzle/StartupPuzzle.h"

#include <cstdio>
#include <vector>

#include "core/Texts.h"

namespace tolvi {

void StartupPuzzle::RemoveFiles() {
    if (!filesWritten)
        return;
    std::vector<std::string> names = {std::string(header.PictureName()), std::string(header.BackgroundName())};
    for (const std::uint32_t language : GameTexts().languages)
        names.emplace_back(Text(TextId::HelpFile, language));
    for (const std::string& name : names)
        std::remove((directory + name).c_str());  // missing files are fine
    filesWritten = false;
}

}  // namespace tolvi
