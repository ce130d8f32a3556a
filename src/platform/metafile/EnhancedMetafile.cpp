// Enhanced metafiles: libemf2svg turns them into SVG, which QtSvg paints straight into the image.
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdlib>
#include <memory>

#include <emf2svg.h>

#include "platform/metafile/MetafilePlayers.h"

namespace tolvi {

namespace {

// Text needs Qt's font database, which only a GUI application object provides. The program always has
// one; a headless caller (tests, tools) gets one on the offscreen platform for the length of a render.
std::unique_ptr<QGuiApplication> GuiForFonts() {
    if (QCoreApplication::instance())
        return nullptr;
    // Qt takes the options it reads out of argv, so both are set afresh for every application.
    static char name[] = "tolvi", option[] = "-platform", platform[] = "offscreen";
    static int argc;
    static char* argv[4];
    argc = 3;
    argv[0] = name;
    argv[1] = option;
    argv[2] = platform;
    argv[3] = nullptr;
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

bool PlayEnhancedMetafile(const std::uint8_t* data, std::size_t size, std::uint8_t* bits, int width, int height,
                          int pitch) {
    // No prefix: with one, libemf2svg closes some elements without it and QtSvg refuses the document.
    char nameSpace[] = "";
    generatorOptions options{};
    options.nameSpace = nameSpace;
    options.emfplus = true;
    options.svgDelimiter = true;
    char* svg = nullptr;
    std::size_t svgSize = 0;
    // emf2svg reads but never writes the input; its interface just lacks the const.
    QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const int converted = emf2svg(input.data(), static_cast<std::size_t>(input.size()), &svg, &svgSize, &options);
    const QByteArray document = converted && svg ? QByteArray(svg, static_cast<qsizetype>(svgSize)) : QByteArray();
    std::free(svg);
    if (document.isEmpty())
        return false;

    const std::unique_ptr<QGuiApplication> gui = GuiForFonts();
    QSvgRenderer renderer(document);
    if (!renderer.isValid())
        return false;
    QImage target(bits, width, height, pitch, QImage::Format_RGB16);
    QPainter painter(&target);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, width, height));
    return painter.end();
}

}  // namespace tolvi
