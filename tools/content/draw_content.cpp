// Draws the sources of the archives the program embeds or ships: the finish lettering and logos,
// and the pond sample scene with its sounds, script and manifest, all into one folder.
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "StrokeFont.h"

namespace {

// Reports a failure on stderr and returns false, so that callers can chain their steps with && and
// stop at the first file that cannot be written.
bool Save(const QImage& image, const std::string& path) {
    if (image.save(QString::fromStdString(path), "PNG"))
        return true;
    std::fprintf(stderr, "draw_content: cannot write %s\n", path.c_str());
    return false;
}

bool WriteText(const std::string& path, const std::string& text) {
    // Binary mode keeps line ends as they are and lets WriteWave send its raw bytes through here
    // as well.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing before the test flushes the buffer, so a write that fails late, as on a full disk,
    // is seen too. A failed open leaves the stream in the failed state and ends in the same
    // message.
    out.close();
    if (out)
        return true;
    std::fprintf(stderr, "draw_content: cannot write %s\n", path.c_str());
    return false;
}

QImage Blank(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, and the callers paint on only part of the picture, so it
    // must be cleared first.
    image.fill(Qt::transparent);
    return image;
}

// The colours of one lettering pose. Glow and shadow are optional: a default QColor is invalid and
// leaves out the glow, and a shadow of 0 leaves out the dark copy.
struct LetterStyle {
    QColor top, bottom;  // the fill's gradient
    QColor outline;
    QColor glow;  // a solid ring around everything; invalid for none
    double shadow = 0;  // offset of a dark copy below and to the right
};

// Lettering in a picture just large enough for it, the outline `margin` pixels from each edge.
QImage Lettering(const std::string& text, double unit, const LetterStyle& style, int marginX, int marginY) {
    double width = 0;
    // The first call only measures; its path is dropped. The picture's size must be known before
    // the painter can be set up on it.
    StrokeText(text, 0, 0, unit, &width);
    const double inset = unit * 1.1;  // half the outline's width
    // The outline reaches one inset beyond the strokes on both sides, but the shadow only to the
    // right and below, so it is added once. For "WELL DONE!" at unit 5.4 with shadow 3 this is
    // 272.16 + 11.88 + 3 = 287.04, rounded up to 288, plus margins of 2 on either side: 292
    // pixels.
    const int w = static_cast<int>(std::ceil(width + 2 * inset + style.shadow)) + 2 * marginX;
    const int h = static_cast<int>(std::ceil(6 * unit + 2 * inset + style.shadow)) + 2 * marginY;
    QImage image = Blank(w, h);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = StrokeText(text, marginX + inset, marginY + inset, unit);
    // The layers below are strokes of the same path, so the pen's width alone decides how far one
    // shows around the next. They must go from the widest at the back to the narrowest in front,
    // or a later layer would hide the earlier ones.
    const auto stroke = [&](const QPainterPath& p, const QBrush& brush, double penWidth) {
        painter.strokePath(p, QPen(brush, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    };
    if (style.glow.isValid())
        stroke(path, style.glow, unit * 2.2 + 2 * marginY);
    if (style.shadow > 0)
        stroke(path.translated(style.shadow, style.shadow), QColor(20, 16, 10), unit * 2.2);
    stroke(path, style.outline, unit * 2.2);
    // The gradient runs from the top of the capitals to their foot, 6 units lower; the rounded
    // stroke ends beyond that take the end colours.
    QLinearGradient fill(0, marginY + inset, 0, marginY + inset + 6 * unit);
    fill.setColorAt(0, style.top);
    fill.setColorAt(1, style.bottom);
    stroke(path, fill, unit * 1.2);
    // A thin light line along the upper half gives the letters some relief.
    stroke(path.translated(-unit * 0.15, -unit * 0.2), QColor(255, 255, 255, 90), unit * 0.35);
    return image;
}

// A jigsaw piece seen from above: a rounded square with a knob on its right and a hole at its top.
QImage PieceIcon(int size, QColor colour, QColor outline) {
    QImage image = Blank(size, size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    QPainterPath body;
    // The measures are shares of the icon's size, so the piece scales with it. The body spans 0.08
    // to 0.70 across; the knob starts at 0.66 and so overlaps it, and the hole is centred on the
    // body's top edge, which makes it an open notch.
    body.addRoundedRect(s * 0.08, s * 0.22, s * 0.62, s * 0.7, s * 0.08, s * 0.08);
    QPainterPath knob;
    knob.addEllipse(QPointF(s * 0.8, s * 0.57), s * 0.14, s * 0.14);
    QPainterPath hole;
    hole.addEllipse(QPointF(s * 0.39, s * 0.22), s * 0.13, s * 0.13);
    // Joining the shapes before drawing gives one contour, so the outline pen follows the piece's
    // edge and draws no line where knob and body meet.
    const QPainterPath piece = body.united(knob).subtracted(hole);
    painter.setPen(QPen(outline, s * 0.07));
    QLinearGradient fill(0, 0, s, s);
    fill.setColorAt(0, colour.lighter(140));
    fill.setColorAt(1, colour.darker(120));
    painter.setBrush(fill);
    painter.drawPath(piece);
    return image;
}

// Draws the pictures first and writes the manifest that names them last. After a failure the &&
// chain skips the remaining steps, so no manifest is written for an incomplete set, though
// pictures already saved stay in the folder.
bool DrawFinish(const std::string& dir) {
    const LetterStyle caption{QColor(255, 236, 140), QColor(232, 132, 24), QColor(92, 40, 8), QColor(), 3};
    bool ok = Save(Lettering("WELL DONE!", 5.4, caption, 2, 2), dir + "/make.png");

    // The product logo, and two highlighted poses: lit, and lit with a ring around it.
    const LetterStyle logo{QColor(190, 230, 255), QColor(40, 110, 220), QColor(12, 28, 70), QColor(), 0};
    const LetterStyle lit{QColor(255, 255, 220), QColor(255, 196, 40), QColor(120, 60, 0), QColor(), 0};
    const LetterStyle ringed{QColor(255, 255, 220), QColor(255, 196, 40), QColor(120, 60, 0), QColor(255, 240, 170), 0};
    ok = ok && Save(Lettering("TOLVI! JIGSAW", 5.6, logo, 0, 0), dir + "/tolvi0.png");
    ok = ok && Save(Lettering("TOLVI! JIGSAW", 5.6, lit, 0, 0), dir + "/tolvi1.png");
    // The margins 3 and 4 come back as @-3,-4 on this frame in the manifest below. They make the
    // picture larger to the left and top than the other two poses, so both places have to change
    // together.
    ok = ok && Save(Lettering("TOLVI! JIGSAW", 5.6, ringed, 3, 4), dir + "/tolvi2.png");

    // The maker's logo: a piece and the name beside it.
    const auto maker = [](const LetterStyle& style, QColor piece, int marginX, int marginY) {
        const QImage name = Lettering("BRUNVEL", 2.4, style, 0, 0);
        // The icon is 4 pixels higher than the name, which is why the name is drawn 2 pixels down
        // to sit in the middle. At unit 2.4 the name is ceil(14.4 + 5.28) = 20 high and the icon
        // 24.
        const int icon = name.height() + 4;
        QImage image = Blank(icon + 4 + name.width() + 2 * marginX, icon + 2 * marginY);
        QPainter painter(&image);
        // Here the glow colour fills a rounded plate behind icon and name. The Lettering call
        // above gets the same style with margins of 0, so its own glow pen is no wider than the
        // outline and is covered by it.
        if (style.glow.isValid()) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(style.glow);
            painter.drawRoundedRect(image.rect(), 6, 6);
        }
        painter.drawImage(marginX, marginY, PieceIcon(icon, piece, style.outline));
        painter.drawImage(marginX + icon + 4, marginY + 2, name);
        return image;
    };
    const LetterStyle plain{QColor(230, 240, 230), QColor(120, 190, 120), QColor(16, 48, 20), QColor(), 0};
    const LetterStyle bright{QColor(255, 255, 230), QColor(250, 210, 80), QColor(90, 50, 0), QColor(), 0};
    const LetterStyle bordered{QColor(255, 255, 230), QColor(250, 210, 80), QColor(90, 50, 0), QColor(70, 110, 60), 0};
    ok = ok && Save(maker(plain, QColor(110, 170, 90), 0, 0), dir + "/brunvel0.png");
    ok = ok && Save(maker(bright, QColor(240, 180, 60), 0, 0), dir + "/brunvel1.png");
    ok = ok && Save(maker(bordered, QColor(240, 180, 60), 3, 4), dir + "/brunvel2.png");

    return ok && WriteText(dir + "/finita.manifest",
                           "# The finish screen's caption, product logo and maker's logo (frame 1 lit).\n"
                           "archive finita\n"
                           "picture make gla0 make.png at=208,98 offset=-190,-84\n"
                           "animation tolvi tolvi0.png tolvi1.png tolvi2.png@-3,-4 at=54,111\n"
                           "animation brunvel brunvel0.png brunvel1.png brunvel2.png@-3,-4 at=494,455\n");
}

constexpr int PondWidth = 320, kPondHeight = 240;
constexpr QPointF kPondCentre(160, 165);
constexpr double PondRx = 128, kPondRy = 56;

QImage PondBackground() {
    // The picture is not cleared first, because the layers cover it completely: the sky down to y
    // = 90, the far hills down to 100 and the field from about 96 to the bottom. Moving one of
    // these edges must keep them overlapping.
    QImage image(PondWidth, kPondHeight, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 90);
    sky.setColorAt(0, QColor(96, 156, 224));
    sky.setColorAt(1, QColor(206, 228, 246));
    painter.fillRect(0, 0, PondWidth, 90, sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 235));
    for (const QPointF c : {QPointF(60, 30), QPointF(80, 26), QPointF(98, 32), QPointF(230, 20), QPointF(250, 16)})
        painter.drawEllipse(c, 16, 9);
    // Hills on the Horizon, the far one paler.
    QPainterPath far;
    far.moveTo(0, 90);
    far.cubicTo(60, 50, 120, 60, 170, 82);
    far.cubicTo(220, 55, 280, 52, 320, 78);
    far.lineTo(320, 100);
    far.lineTo(0, 100);
    painter.setBrush(QColor(120, 168, 120));
    painter.drawPath(far);
    QLinearGradient grass(0, 85, 0, kPondHeight);
    grass.setColorAt(0, QColor(112, 180, 72));
    grass.setColorAt(1, QColor(52, 120, 40));
    painter.setBrush(grass);
    QPainterPath field;
    field.moveTo(0, 96);
    field.cubicTo(90, 84, 200, 104, 320, 90);
    field.lineTo(320, kPondHeight);
    field.lineTo(0, kPondHeight);
    painter.drawPath(field);
    // The shore, then the water darkening towards the middle.
    painter.setBrush(QColor(196, 172, 120));
    // The shore is a slightly larger ellipse under the water, so a sandy rim 7 pixels wide at the
    // sides and 6 at top and bottom stays visible.
    painter.drawEllipse(kPondCentre, PondRx + 7, kPondRy + 6);
    QRadialGradient water(kPondCentre + QPointF(0, 8), PondRx);
    water.setColorAt(0, QColor(24, 70, 120));
    water.setColorAt(0.7, QColor(48, 116, 168));
    water.setColorAt(1, QColor(96, 168, 200));
    painter.setBrush(water);
    painter.drawEllipse(kPondCentre, PondRx, kPondRy);
    painter.setPen(QPen(QColor(170, 214, 236), 1.2));
    painter.setBrush(Qt::NoBrush);
    for (const QPointF c : {QPointF(110, 150), QPointF(205, 190), QPointF(230, 140)})
        painter.drawEllipse(c, 12, 3);
    // Lily pads with their notch, one with a flower.
    painter.setPen(QPen(QColor(30, 80, 30), 1));
    for (const QPointF c : {QPointF(70, 176), QPointF(246, 170), QPointF(200, 130)}) {
        QPainterPath pad;
        pad.moveTo(c);
        // Starting at the centre makes the pad a pie shape. Qt counts arc angles counter-clockwise
        // from the right, so the sweep from 20 to 340 degrees leaves a 40-degree notch open to the
        // right.
        pad.arcTo(QRectF(c.x() - 12, c.y() - 5, 24, 10), 20, 320);
        pad.closeSubpath();
        painter.setBrush(QColor(70, 150, 60));
        painter.drawPath(pad);
    }
    painter.setBrush(QColor(250, 190, 220));
    painter.drawEllipse(QPointF(246, 168), 4, 3);
    // Stones on the shore.
    painter.setBrush(QColor(130, 126, 118));
    for (const QPointF c : {QPointF(40, 150), QPointF(284, 196), QPointF(150, 221)})
        painter.drawEllipse(c, 7, 4);
    return image;
}

// Cattails at both ends of the pond, drawn over the fish as it passes.
QImage PondReeds() {
    QImage image = Blank(PondWidth, kPondHeight);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const struct {
        double x, base, height, lean;
    } reeds[] = {{30, 186, 70, -6},  {38, 190, 84, 3},  {46, 184, 60, 8},
                 {272, 180, 76, -4}, {282, 188, 66, 6}, {290, 182, 88, -2}};
    for (const auto& reed : reeds) {
        // The foot stands on the base line and the tip is height pixels above it, moved sideways
        // by lean. The first reed goes from (30, 186) to (24, 116).
        const QPointF foot(reed.x, reed.base), tip(reed.x + reed.lean, reed.base - reed.height);
        painter.setPen(QPen(QColor(40, 96, 30), 2.2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(foot, tip);
        painter.setPen(QPen(QColor(60, 130, 40), 1.4, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(foot, QPointF(reed.x - reed.lean * 2 - 8, reed.base - reed.height * 0.55));
        // The brown head is a thick line between 62 and 78 percent of the stalk. Taking its ends
        // along foot to tip keeps it in line with a leaning stalk.
        const QPointF head = foot + (tip - foot) * 0.78;
        painter.setPen(QPen(QColor(70, 40, 20), 5.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(head, foot + (tip - foot) * 0.62);
    }
    return image;
}

// The fish at one phase of its tail beat, heading along `angle` degrees; returns the picture and
// where its centre is inside it.
QImage Fish(double angle, double beat) {
    // The canvas is square with the fish's origin in the middle, so turning does not move its
    // centre from (22, 22). The farthest tail point, (-18, 11) at full swing, is about 21.1 from
    // the centre and still fits. DrawPond subtracts the same 22 when it places the frames.
    constexpr int kSize = 44;
    QImage image = Blank(kSize, kSize);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(kSize / 2.0, kSize / 2.0);
    painter.rotate(angle);
    QPainterPath tail;
    // The swing shifts the three rear points of the tail sideways by up to 5 pixels, while its
    // root at (-9, 0) stays fixed under the body, which is painted over it.
    const double swing = 5 * std::sin(beat);
    tail.moveTo(-9, 0);
    tail.lineTo(-18, -6 + swing);
    tail.lineTo(-16, swing);
    tail.lineTo(-18, 6 + swing);
    tail.closeSubpath();
    painter.setPen(QPen(QColor(120, 40, 0), 1));
    painter.setBrush(QColor(240, 110, 30));
    painter.drawPath(tail);
    QLinearGradient body(0, -6, 0, 6);
    body.setColorAt(0, QColor(255, 190, 70));
    body.setColorAt(1, QColor(220, 80, 20));
    painter.setBrush(body);
    painter.drawEllipse(QPointF(1, 0), 11, 5.5);
    painter.setBrush(QColor(250, 140, 40));
    QPainterPath fin;
    fin.moveTo(-2, -5);
    fin.lineTo(3, -9);
    fin.lineTo(5, -5);
    painter.drawPath(fin);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(7, -1.5), 2, 2);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPointF(7.6, -1.5), 1, 1);
    return image;
}

// 8-bit mono PCM at 11025 samples a second as a RIFF WAVE file.
bool WriteWave(const std::string& path, const std::vector<std::uint8_t>& samples) {
    std::string bytes;
    // Appends the low count bytes of value, lowest first, the little-endian order that RIFF
    // requires whatever the machine's own order is.
    const auto put = [&bytes](std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i)
            bytes += static_cast<char>(value >> (8 * i));
    };
    bytes += "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 24 for the format chunk
    // and 8 for the data chunk's header make 36, plus the samples.
    put(static_cast<std::uint32_t>(36 + samples.size()), 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    // PCM, one channel, 11025 samples and, at one byte each, 11025 bytes a second, 1 byte per
    // sample frame, 8 bits per sample.
    put(1, 2), put(1, 2), put(11025, 4), put(11025, 4), put(1, 2), put(8, 2);
    bytes += "data";
    put(static_cast<std::uint32_t>(samples.size()), 4);
    bytes.append(samples.begin(), samples.end());
    return WriteText(path, bytes);
}

// 8-bit WAVE samples are unsigned with silence at 128: -1 becomes 1, 0 becomes 128 and 1 becomes
// 255. Clamping first keeps loud values from wrapping round in the byte.
std::uint8_t Sample(double v) { return static_cast<std::uint8_t>(std::lround(128 + 127 * std::clamp(v, -1.0, 1.0))); }

// A drop into water: a short rising tone that dies away quickly.
std::vector<std::uint8_t> Plop() {
    std::vector<std::uint8_t> samples;
    double phase = 0;
    for (int i = 0; i < 2600; ++i) {
        const double t = i / 11025.0;
        // The phase is summed step by step because the pitch changes, from 260 Hz to about 873 Hz
        // at the end. The sum keeps the wave continuous while the step grows.
        phase += 2 * std::numbers::pi * (260 + 2600 * t) / 11025.0;
        samples.push_back(Sample(0.8 * std::exp(-t * 22) * std::sin(phase)));
    }
    return samples;
}

// Lapping water: smoothed noise that swells slowly; both ends fade so the loop has no click.
std::vector<std::uint8_t> Water() {
    std::vector<std::uint8_t> samples;
    // The fixed seed makes the noise the same on every run, so the sound file comes out the same
    // as well.
    std::uint32_t seed = 12345;
    double low = 0, lower = 0;
    const int n = 22050;
    for (int i = 0; i < n; ++i) {
        seed = seed * 214013u + 2531011u;
        const double noise = ((seed >> 16) & 0x7FFF) / 16384.0 - 1;
        // Two low-pass steps in a row: each value moves part of the way towards its input, which
        // takes the hiss out of the noise. This also makes it quieter, hence the factor 1.6 below.
        low += (noise - low) * 0.18;
        lower += (low - lower) * 0.3;
        // The swell goes through two full waves in the 22050 samples, which last two seconds, and
        // ranges from 0.1 to 1. Whole waves let it meet itself at the loop's seam.
        const double swell = 0.55 + 0.45 * std::sin(2 * std::numbers::pi * i / n * 2);
        // Rises from 0 over the first 600 samples and falls back to 0 over the last 600, so the
        // first and last samples are both exactly 128.
        const double edge = std::min(1.0, std::min(i, n - 1 - i) / 600.0);
        samples.push_back(Sample(1.6 * lower * swell * edge));
    }
    return samples;
}

bool DrawPond(const std::string& dir) {
    bool ok = Save(PondBackground(), dir + "/back.png") && Save(PondReeds(), dir + "/reeds.png");
    // Sixteen poses round an ellipse inside the pond, the fish turned along its way.
    std::string frames;
    constexpr int kFrames = 16;
    for (int i = 0; i < kFrames && ok; ++i) {
        const double t = 2 * std::numbers::pi * i / kFrames;
        const double cx = kPondCentre.x() + 88 * std::cos(t), cy = kPondCentre.y() + 4 + 30 * std::sin(t);
        // The direction of travel is the derivative of the position above, (-88 sin t, 30 cos t).
        // At i = 0 that is (0, 30), a heading of 90 degrees, which points down the picture because
        // y grows downwards.
        const double heading = std::atan2(30 * std::cos(t), -88 * std::sin(t)) * 180 / std::numbers::pi;
        const std::string name = "fish" + std::to_string(i) + ".png";
        // The beat runs four times as fast as the round, a quarter turn per frame. The tail goes
        // middle, one side, middle, other side and repeats every four frames, so frame 15 leads
        // smoothly back into frame 0.
        ok = Save(Fish(heading, t * 4), dir + "/" + name);
        // Turns the centre into the frame's top-left corner, 22 being half of Fish's kSize. The
        // first frame, centred at (248, 169), becomes "fish0.png@226,147".
        frames += " " + name + "@" + std::to_string(std::lround(cx) - 22) + "," + std::to_string(std::lround(cy) - 22);
    }
    // The scene script and the manifest below share the names back, reeds, fish and water, so a
    // rename has to be made in both.
    return ok && WriteWave(dir + "/plop.wav", Plop()) && WriteWave(dir + "/water.wav", Water()) &&
           WriteText(dir + "/pond.scn.txt",
                     "arc0 pond 0\n"
                     "gla0 reeds 1\n0\n"
                     "ancw fish 1\n0\n"
                     "wavc water 1\n0\n"
                     "fon0 back 1\n0\n") &&
           WriteText(dir + "/pond.manifest",
                     "# The pond sample: a background, a fish swimming round with a plop, reeds, lapping water.\n"
                     "archive pond\n"
                     "script pond.scn pond.scn.txt\n"
                     "picture back fon0 back.png\n"
                     "picture reeds gla0 reeds.png\n"
                     "animation fish" +
                         frames +
                         " cue=0:plop\n"
                         "sound plop plop.wav\n"
                         "sound water water.wav\n");
}

}  // namespace

int main(int argc, char** argv) {
    // With a wrong number of arguments this stays empty and matches neither word, so argv[2] is
    // read only when it exists. The exit code is 0 for success, 1 for a failed write and 2 for
    // wrong usage.
    const std::string what = argc == 3 ? argv[1] : "";
    if (what == "finish")
        return DrawFinish(argv[2]) ? 0 : 1;
    if (what == "pond")
        return DrawPond(argv[2]) ? 0 : 1;
    std::fputs("usage: draw_content finish|pond FOLDER\n", stderr);
    return 2;
}
