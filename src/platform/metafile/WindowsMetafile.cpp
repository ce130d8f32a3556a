// Windows metafiles through libwmf's raster device, blended onto the white image.
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <libwmf/api.h>
#include <libwmf/gd.h>

#include "platform/metafile/MetafilePlayers.h"

namespace {

// Owns one libwmf session.
struct Session {
    wmfAPI* api = nullptr;
    ~Session() {
        if (api)
            wmf_api_destroy(api);
    }
};

// libwmf maps every font to one of the 35 standard PostScript faces and needs font files for them. Its
// own choice, the URW fonts, is often not installed; the DejaVu faces that come with the desktop stand
// in for them.
struct StandardFaces {
    std::vector<std::string> names;
    std::vector<std::string> files;
    std::vector<wmfMapping> mappings;  // end marked by a null name
    bool found = false;

    StandardFaces() {
        // Each family in its regular, italic, bold and bold italic face, and the DejaVu family standing in.
        struct Family {
            const char* faces[4];
            const char* dejaVu;
        };
        static const Family families[] = {
            {{"Times-Roman", "Times-Italic", "Times-Bold", "Times-BoldItalic"}, "DejaVuSerif"},
            {{"Helvetica", "Helvetica-Oblique", "Helvetica-Bold", "Helvetica-BoldOblique"}, "DejaVuSans"},
            {{"Courier", "Courier-Oblique", "Courier-Bold", "Courier-BoldOblique"}, "DejaVuSansMono"},
            {{"Helvetica-Narrow", "Helvetica-Narrow-Oblique", "Helvetica-Narrow-Bold", "Helvetica-Narrow-BoldOblique"},
             "DejaVuSansCondensed"},
            {{"AvantGarde-Book", "AvantGarde-BookOblique", "AvantGarde-Demi", "AvantGarde-DemiOblique"}, "DejaVuSans"},
            {{"Bookman-Light", "Bookman-LightItalic", "Bookman-Demi", "Bookman-DemiItalic"}, "DejaVuSerif"},
            {{"NewCenturySchlbk-Roman", "NewCenturySchlbk-Italic", "NewCenturySchlbk-Bold", "NewCenturySchlbk-BoldItalic"},
             "DejaVuSerif"},
            {{"Palatino-Roman", "Palatino-Italic", "Palatino-Bold", "Palatino-BoldItalic"}, "DejaVuSerif"},
        };
        const std::string folder = "/usr/share/fonts/truetype/dejavu/";
        auto add = [&](const char* name, const std::string& file) {
            struct stat info;
            if (::stat(file.c_str(), &info) != 0)
                return false;
            names.emplace_back(name);
            files.push_back(file);
            return true;
        };
        for (const Family& family : families) {
            const std::string base = folder + family.dejaVu;
            const bool serif = std::string(family.dejaVu) == "DejaVuSerif";
            const std::string styles[4] = {base + ".ttf", base + (serif ? "-Italic.ttf" : "-Oblique.ttf"), base + "-Bold.ttf",
                                           base + (serif ? "-BoldItalic.ttf" : "-BoldOblique.ttf")};
            for (int i = 0; i < 4; ++i)
                if (!add(family.faces[i], styles[i]))
                    return;  // without all of them libwmf is better off with its own search
        }
        if (!add("ZapfChancery-MediumItalic", folder + "DejaVuSerif-Italic.ttf") || !add("Symbol", folder + "DejaVuSans.ttf") ||
            !add("ZapfDingbats", folder + "DejaVuSans.ttf"))
            return;
        for (std::size_t i = 0; i < files.size(); ++i)
            mappings.push_back({names[i].data(), files[i].data(), FT_ENCODING_NONE});
        mappings.push_back({nullptr, nullptr, FT_ENCODING_NONE});
        found = true;
    }
};

// The window the metafile sets up for itself (origin and extent records), for metafiles whose
// drawing gives libwmf no box of its own, such as text alone. False when it sets none.
bool WindowBox(const std::uint8_t* data, std::size_t size, wmfD_Rect& box) {
    auto u16 = [data](std::size_t at) { return static_cast<unsigned>(data[at] | (data[at + 1] << 8)); };
    auto s16 = [&](std::size_t at) { return static_cast<float>(static_cast<std::int16_t>(u16(at))); };
    bool haveExtent = false;
    float x = 0, y = 0, w = 0, h = 0;
    for (std::size_t at = 18; size >= at + 6;) {
        const std::size_t bytes = (static_cast<std::size_t>(u16(at)) | (static_cast<std::size_t>(u16(at + 2)) << 16)) * 2;
        if (bytes < 6 || bytes > size - at)
            break;
        const unsigned function = u16(at + 4);
        if (function == 0)
            break;
        if (bytes >= 10 && function == 0x020B && !haveExtent) {  // origin: y, then x
            y = s16(at + 6);
            x = s16(at + 8);
        } else if (bytes >= 10 && function == 0x020C && !haveExtent) {  // extent: height, then width
            h = s16(at + 6);
            w = s16(at + 8);
            haveExtent = true;
        }
        at += bytes;
    }
    if (!haveExtent || w == 0 || h == 0)
        return false;
    box.TL = {w > 0 ? x : x + w, h > 0 ? y : y + h};
    box.BR = {w > 0 ? x + w : x, h > 0 ? y + h : y};
    return true;
}

}  // namespace

bool PlayWindowsMetafile(const std::uint8_t* data, std::size_t size, std::uint8_t* bits, int width, int height, int pitch) {
    Session session;
    wmfAPI_Options options;
    std::memset(&options, 0, sizeof options);
    options.function = wmf_gd_function;
    unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    static StandardFaces faces;
    if (faces.found) {
        options.font.ps = faces.mappings.data();
        flags |= WMF_OPT_FONTMAP;
    }
    if (wmf_api_create(&session.api, flags, &options) != wmf_E_None)
        return false;
    // libwmf reads but never writes the buffer; its interface just lacks the const.
    std::vector<unsigned char> copy(data, data + size);
    if (wmf_mem_open(session.api, copy.data(), static_cast<long>(copy.size())) != wmf_E_None)
        return false;
    wmfD_Rect box;
    if (wmf_scan(session.api, 0, &box) != wmf_E_None)
        return false;
    if (!(box.BR.x > box.TL.x) || !(box.BR.y > box.TL.y))
        if (!WindowBox(data, size, box))
            return false;

    wmf_gd_t* device = WMF_GD_GetData(session.api);
    device->type = wmf_gd_image;
    device->bbox = box;
    device->width = static_cast<unsigned int>(width);
    device->height = static_cast<unsigned int>(height);
    if (wmf_play(session.api, 0, &box) != wmf_E_None || !device->gd_image)
        return false;
    const int* pixels = wmf_gd_image_pixels(device->gd_image);
    if (!pixels)
        return false;

    // Each pixel is 0xAARRGGBB with a 7-bit alpha, 0 opaque and 127 clear; clear parts stay white.
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<std::uint16_t*>(bits + static_cast<std::ptrdiff_t>(y) * pitch);
        const int* in = pixels + static_cast<std::ptrdiff_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const unsigned p = static_cast<unsigned>(in[x]);
            const unsigned opacity = 127 - ((p >> 24) & 0x7F);
            auto blend = [opacity](unsigned c) { return (c * opacity + 255 * (127 - opacity)) / 127; };
            const unsigned r = blend((p >> 16) & 0xFF), g = blend((p >> 8) & 0xFF), b = blend(p & 0xFF);
            out[x] = static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
        }
    }
    return true;
}
