// Opening a video file through FFmpeg, for the hosts' OpenVideo.
#pragma once

#include <memory>
#include <string>

#include "platform/Video.h"

namespace tolvi {

// The video at path, or null when it is missing, not an AVI file, has no picture track, or its picture
// cannot be decoded with the codecs installed. A sound track that cannot be decoded leaves it silent.
std::unique_ptr<VideoFile> OpenFfmpegVideo(const std::string& path);

}  // namespace tolvi
