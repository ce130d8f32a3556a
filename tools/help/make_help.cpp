// Build step that turns a help text into one self-contained HTML file: every image it names (toolbar
// buttons, the program's icon) is rendered from the SVG sources and embedded as a PNG data: address.
//
// Image references in the source text, written as the src of an img element:
//   src="toolbar:STRIP:WIDTH:INDEX[:SCALE]"
//                                    button INDEX of resources/toolbar/STRIP.svg, images WIDTH wide,
//                                    shown SCALE times the toolbar's size (2 unless given)
//   src="icon:SIZE"                   the program's icon, SIZE pixels square
// Usage: make_help OUT.hlp SOURCE.html RESOURCES_FOLDER
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <cstdio>

namespace {

// Images are drawn at twice the size they are shown, so that they stay sharp on screens that scale the
// help window.
constexpr int DefaultShownScale = 2;
constexpr int StripHeight = 12;
constexpr int ButtonBorder = 3;  // face around the image, in toolbar pixels

struct Embedded {
    QByteArray png;
    int shownWidth = 0;
    int shownHeight = 0;
};

bool Fail(const QString& reason) {
    std::fprintf(stderr, "make_help: %s\n", reason.toLocal8Bit().constData());
    return false;
}

QByteArray ReadAll(const QString& path, bool& ok) {
    QFile file(path);
    ok = file.open(QIODevice::ReadOnly);
    return ok ? file.readAll() : QByteArray();
}

QByteArray EncodePng(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// A toolbar button as the player sees it: the image on a raised light grey face.
bool RenderButton(const QString& folder, const QString& strip, int width, int index, int shownScale, Embedded& out) {
    QSvgRenderer svg(folder + "/toolbar/" + strip + ".svg");
    if (!svg.isValid())
        return Fail("cannot read the toolbar strip " + strip);
    const QSize stripSize = svg.defaultSize();
    if (width <= 0 || index < 0 || (index + 1) * width > stripSize.width() || stripSize.height() != StripHeight)
        return Fail(QString("no image %1 of width %2 in the strip %3").arg(index).arg(width).arg(strip));
    if (shownScale < 1 || shownScale > 4)
        return Fail("no button scale " + QString::number(shownScale));
    const int drawnScale = 2 * shownScale;

    const int faceWidth = width + 2 * ButtonBorder;
    const int faceHeight = StripHeight + 2 * ButtonBorder;
    QImage image(faceWidth * drawnScale, faceHeight * drawnScale, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(drawnScale, drawnScale);
    painter.fillRect(QRectF(0, 0, faceWidth, faceHeight), QColor(0xC0, 0xC0, 0xC0));
    const qreal line = 1.0 / shownScale;  // one pixel of the help window
    painter.fillRect(QRectF(0, 0, faceWidth, line), Qt::white);
    painter.fillRect(QRectF(0, 0, line, faceHeight), Qt::white);
    painter.fillRect(QRectF(0, faceHeight - line, faceWidth, line), QColor(0x60, 0x60, 0x60));
    painter.fillRect(QRectF(faceWidth - line, 0, line, faceHeight), QColor(0x60, 0x60, 0x60));
    // Draw the whole strip shifted so that only the wanted image falls inside the face.
    painter.setClipRect(QRectF(ButtonBorder, ButtonBorder, width, StripHeight));
    svg.render(&painter, QRectF(ButtonBorder - index * width, ButtonBorder, stripSize.width(), StripHeight));
    painter.end();

    out = {EncodePng(image), faceWidth * shownScale, faceHeight * shownScale};
    return true;
}

bool RenderIcon(const QString& folder, int size, Embedded& out) {
    QSvgRenderer svg(folder + "/icons/tolvi-jigsaw.svg");
    if (!svg.isValid() || size <= 0 || size > 512)
        return Fail("cannot draw the icon at " + QString::number(size));
    QImage image(size * 2, size * 2, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    painter.end();
    out = {EncodePng(image), size, size};
    return true;
}

bool Render(const QString& folder, const QString& reference, Embedded& out) {
    const QStringList words = reference.split(':');
    bool ok1 = false, ok2 = false, ok3 = true;
    if ((words.size() == 4 || words.size() == 5) && words[0] == "toolbar") {
        const int width = words[2].toInt(&ok1);
        const int index = words[3].toInt(&ok2);
        const int scale = words.size() == 5 ? words[4].toInt(&ok3) : DefaultShownScale;
        if (ok1 && ok2 && ok3)
            return RenderButton(folder, words[1], width, index, scale, out);
    } else if (words.size() == 2 && words[0] == "icon") {
        const int size = words[1].toInt(&ok1);
        if (ok1)
            return RenderIcon(folder, size, out);
    }
    return Fail("unknown image " + reference);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_help OUT.hlp SOURCE.html RESOURCES_FOLDER\n");
        return 2;
    }
    bool ok = false;
    const QString source = QString::fromUtf8(ReadAll(QString::fromLocal8Bit(argv[2]), ok));
    if (!ok) {
        Fail(QString("cannot read ") + argv[2]);
        return 1;
    }
    const QString folder = QString::fromLocal8Bit(argv[3]);

    static const QRegularExpression image(R"re(src="((?:toolbar|icon):[^"]*)")re");
    QString html;
    qsizetype done = 0;
    for (QRegularExpressionMatchIterator it = image.globalMatch(source); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        Embedded embedded;
        if (!Render(folder, match.captured(1), embedded))
            return 1;
        html += source.mid(done, match.capturedStart() - done);
        html += QString(R"(src="data:image/png;base64,%1" width="%2" height="%3")")
                    .arg(QString::fromLatin1(embedded.png.toBase64()))
                    .arg(embedded.shownWidth)
                    .arg(embedded.shownHeight);
        done = match.capturedEnd();
    }
    html += source.mid(done);

    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(html.toUtf8()) < 0 || !out.flush()) {
        Fail(QString("cannot write ") + argv[1]);
        return 1;
    }
    return 0;
}
