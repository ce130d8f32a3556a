// Opening an archive held in the program's resources (kept apart: the only platform tie).
#include "archive/Archive.h"
#include "platform/Resources.h"

namespace tolvi {

std::unique_ptr<Archive> Archive::OpenArchiveResource(std::string_view type, int id) {
    return std::make_unique<Archive>(std::make_unique<ArchiveStream>(FindResource(type, id)), 0);
}

}  // namespace tolvi
