// Loading metafile pictures: the header gives the size, the host's metafile player the pixels.
#include "pictures/MetafilePicture.h"

#include <cstdio>
#include <memory>
#include <new>
#include <vector>

#include "core/ImageOps.h"
#include "pictures/MetafileHeaders.h"
#include "platform/Host.h"
#include "platform/files/RegularFile.h"

namespace tolvi {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

long FileSize(std::FILE* f) {
    if (std::fseek(f, 0, SEEK_END) != 0)
        return -1;
    return std::ftell(f);
}

// count bytes from offset, or none when the file does not hold them; nothing is allocated for bytes
// the file cannot hold.
std::optional<std::vector<std::uint8_t>> ReadBytes(std::FILE* f, long offset, std::uint64_t count) {
    const long size = FileSize(f);
    if (size < offset || count > static_cast<std::uint64_t>(size - offset))
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    try {
        bytes.resize(static_cast<std::size_t>(count));
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    if (std::fseek(f, offset, SEEK_SET) != 0 || std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size())
        return std::nullopt;
    return bytes;
}

// The rendering's size for a box of w x h: the box itself, or scaled down to fit MaxSide with its
// aspect kept. False for an empty box or one larger than MaxBox.
bool RenderingSize(std::int64_t w, std::int64_t h, std::int32_t& width, std::int32_t& height) {
    if (w <= 0 || h <= 0 || w > MetafilePicture::MaxBox || h > MetafilePicture::MaxBox)
        return false;
    const std::int64_t longer = w > h ? w : h;
    if (longer > MetafilePicture::MaxSide) {
        w = w * MetafilePicture::MaxSide / longer;
        h = h * MetafilePicture::MaxSide / longer;
    }
    width = static_cast<std::int32_t>(w > 0 ? w : 1);
    height = static_cast<std::int32_t>(h > 0 ? h : 1);
    return true;
}

}  // namespace

void MetafilePicture::Unload() { image.reset(); }

bool MetafilePicture::LoadEnhanced(Host& host, const char* path, std::int32_t, std::int32_t) {
    Unload();
    File file(OpenRegularStream(path));
    if (!file)
        return false;
    const std::optional<std::vector<std::uint8_t>> head = ReadBytes(file.get(), 0, EnhancedHeaderRead);
    const std::optional<EnhancedHeader> header = head ? ReadEnhancedHeader(head->data(), head->size()) : std::nullopt;
    if (!header)
        return false;
    if (!RenderingSize(header->width, header->height, width, height) || header->totalSize < EnhancedHeaderRead)
        return false;
    const std::optional<std::vector<std::uint8_t>> data = ReadBytes(file.get(), 0, header->totalSize);
    file.reset();
    if (!data)
        return false;
    image = NewGroupedImage16(width, height);
    if (!image)
        return false;
    if (!host.RenderMetafile(MetafileType::Enhanced, data->data(), data->size(), image->bits, width, height,
                             image->pitch)) {
        Unload();
        return false;
    }
    return true;
}

bool MetafilePicture::LoadWindows(Host& host, const char* path, std::int32_t givenWidth, std::int32_t givenHeight) {
    Unload();
    File file(OpenRegularStream(path));
    if (!file)
        return false;
    const std::optional<std::vector<std::uint8_t>> head = ReadBytes(file.get(), 0, PlaceableHeaderSize);
    if (!head)
        return false;
    long start = 0;
    std::optional<std::uint64_t> claimed;
    std::int64_t boxWidth = givenWidth, boxHeight = givenHeight;
    if (const std::optional<PlaceableHeader> placeable = ReadPlaceableHeader(head->data(), head->size())) {
        start = static_cast<long>(PlaceableHeaderSize);
        boxWidth = placeable->width;
        boxHeight = placeable->height;
        const std::optional<std::vector<std::uint8_t>> windows = ReadBytes(file.get(), start, WindowsHeaderSize);
        claimed = windows ? WindowsMetafileSize(windows->data(), windows->size()) : std::nullopt;
    } else {
        claimed = WindowsMetafileSize(head->data(), head->size());
    }
    if (!claimed || *claimed < WindowsHeaderSize || !RenderingSize(boxWidth, boxHeight, width, height))
        return false;
    std::optional<std::vector<std::uint8_t>> data = ReadBytes(file.get(), start, *claimed);
    if (!data) {
        // Some writers count the placeable header in the size as well: a metafile whose records reach
        // their end record inside the bytes present is whole all the same.
        const long size = FileSize(file.get());
        data = size > start ? ReadBytes(file.get(), start, static_cast<std::uint64_t>(size - start)) : std::nullopt;
        const std::optional<std::size_t> end = data ? WindowsRecordsEnd(data->data(), data->size()) : std::nullopt;
        if (!end)
            return false;
        data->resize(*end);
    }
    file.reset();
    image = NewGroupedImage16(width, height);
    if (!image)
        return false;
    if (!host.RenderMetafile(MetafileType::Windows, data->data(), data->size(), image->bits, width, height,
                             image->pitch)) {
        Unload();
        return false;
    }
    return true;
}

void MetafilePicture::Draw(Image* destination, StripeWorkers* workers) {
    if (image)
        ScaleImage(destination, image.get(), workers);
}

}  // namespace tolvi
