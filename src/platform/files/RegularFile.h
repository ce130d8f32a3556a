// Opening files for reading only when they are regular files, never waiting on a FIFO or a device.
#pragma once

#include <cstdio>

namespace tolvi {

// A read-only descriptor (close-on-exec, blocking reads) of the file at path; -1 when the path is
// missing, unreadable, or names anything but a regular file: a FIFO, a socket, a device or a folder.
// Never blocks: a FIFO without a writer is refused at once. errno is ENOENT for a missing file.
int OpenRegularFile(const char* path);
// The same file as a stdio stream for binary reading; null when refused. The caller closes it.
std::FILE* OpenRegularStream(const char* path);

}  // namespace tolvi
