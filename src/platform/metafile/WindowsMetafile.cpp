// Windows metafiles through libwmf's raster device as PNG, decoded and laid onto the white image.
#include <sys/stat.h>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <libwmf/api.h>
#include <libwmf/gd.h>

#include "platform/metafile/MetafilePlayers.h"

namespace tolvi {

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
            {{"NewCenturySchlbk-Roman", "NewCenturySchlbk-Italic", "NewCenturySchlbk-Bold",
              "NewCenturySchlbk-BoldItalic"},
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
            const std::string styles[4] = {base + ".ttf", base + (serif ? "-Italic.ttf" : "-Oblique.ttf"),
                                           base + "-Bold.ttf", base + (serif ? "-BoldItalic.ttf" : "-BoldOblique.ttf")};
            for (int i = 0; i < 4; ++i)
                if (!add(family.faces[i], styles[i]))
                    return;  // without all of them libwmf is better off with its own search
        }
        if (!add("ZapfChancery-MediumItalic", folder + "DejaVuSerif-Italic.ttf") ||
            !add("Symbol", folder + "DejaVuSans.ttf") || !add("ZapfDingbats", folder + "DejaVuSans.ttf"))
            return;
        for (std::size_t i = 0; i < files.size(); ++i)
            mappings.push_back({names[i].data(), files[i].data(), FT_ENCODING_NONE});
        mappings.push_back({nullptr, nullptr, FT_ENCODING_NONE});
        found = true;
    }
};

}  // namespace

bool PlayWindowsMetafile(const std::uint8_t* data, std::size_t size, std::uint8_t* bits, int width, int height,
                         int pitch) {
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
    // The box of what the metafile draws is stretched over the image; drawing nothing is no picture.
    if (wmf_scan(session.api, 0, &box) != wmf_E_None || !(box.BR.x > box.TL.x) || !(box.BR.y > box.TL.y))
        return false;

    // The device writes PNG into a memory stream and frees its own raster; handing out the raster
    // itself would leave it to a destroy function the library does not export.
    wmf_gd_t* device = WMF_GD_GetData(session.api);
    if (!(device->flags & WMF_GD_SUPPORTS_PNG))
        return false;
    char* pngBytes = nullptr;
    std::size_t pngSize = 0;
    std::FILE* stream = open_memstream(&pngBytes, &pngSize);
    if (!stream)
        return false;
    device->type = wmf_gd_png;
    device->flags |= WMF_GD_OUTPUT_FILE;
    device->file = stream;
    device->bbox = box;
    device->width = static_cast<unsigned int>(width);
    device->height = static_cast<unsigned int>(height);
    const bool played = wmf_play(session.api, 0, &box) == wmf_E_None;
    std::fclose(stream);
    const QByteArray png(pngBytes, static_cast<qsizetype>(pngSize));
    std::free(pngBytes);
    if (!played)
        return false;
    const QImage drawn = QImage::fromData(png, "PNG");
    if (drawn.isNull())
        return false;
    // Transparent parts keep the white underneath.
    QImage target(bits, width, height, pitch, QImage::Format_RGB16);
    QPainter painter(&target);
    painter.drawImage(QRect(0, 0, width, height), drawn);
    return painter.end();
}

}  // namespace tolvi
