/*
 * Paints the interface's icons from geometry, with no image files. Each picture is a test that
 * says whether a point lies inside it; Named picks the test for a name and wraps it in
 * StruckThrough for an ".off" name, and PaintInterfaceIcon samples it across the pixels and turns
 * the share of points inside into opacity. The tests know nothing of the pixel size, so one test
 * serves every size.
 */
#include "platform/sdl/InterfaceIcons.h"

#include <cmath>
#include <functional>
#include <string>

#include "platform/sdl/Painting.h"

namespace tilerise::sdl {

namespace {

using painting::RoundedBoxDistance;
using painting::SegmentDistance;

// A shape on a 160-unit square, y downward: true where a point lies inside.
using Shape = std::function<bool(float x, float y)>;

bool Stroke(float x, float y, float ax, float ay, float bx, float by, float halfWidth) {
    return SegmentDistance(x, y, ax, ay, bx, by) <= halfWidth;
}

bool Padlock(float x, float y) {
    // The shackle: a half ring over two short legs, standing on the body.
    const float cx = 80, cy = 64, r = 28, w = 9;
    // Down to y 64 the ring covers radii 19 to 37; below it two legs of the same thickness,
    // centred on x 52 and 108, run on to y 90.
    const bool shackle = y <= cy ? std::fabs(std::hypot(x - cx, y - cy) - r) <= w
                                 : y <= 90 && std::fabs(std::fabs(x - cx) - r) <= w;
    const bool body = RoundedBoxDistance(x - 80, y - 110, 46, 36, 10) <= 0;
    const bool keyhole = std::hypot(x - 80, y - 102) <= 10 || Stroke(x, y, 80, 102, 80, 124, 5);
    return (shackle || body) && !(body && keyhole);
}

bool Tick(float x, float y) {
    return Stroke(x, y, 34, 84, 66, 116, 12) || Stroke(x, y, 66, 116, 128, 46, 12);
}

bool Speaker(float x, float y) {
    const bool box = x >= 26 && x <= 52 && y >= 62 && y <= 98;
    // The cone widens from the box to the right.
    const float t = (x - 52) / 32.0f;
    // t goes from 0 at x 52 to 1 at x 84, so the half height grows from 18, which matches the box,
    // to 44.
    const bool cone = t >= 0 && t <= 1 && std::fabs(y - 80) <= 18 + 26 * t;
    const float r = std::hypot(x - 86, y - 80);
    const bool facing = x > 90 && std::fabs(y - 80) < (x - 86) * 1.1f;
    const bool waves = facing && (std::fabs(r - 24) <= 6 || std::fabs(r - 44) <= 6);
    return box || cone || waves;
}

bool Note(float x, float y) {
    auto head = [&](float hx, float hy) {
        // A tilted oval.
        const float c = std::cos(-0.35f), s = std::sin(-0.35f);
        const float dx = (x - hx) * c - (y - hy) * s, dy = (x - hx) * s + (y - hy) * c;
        return (dx * dx) / (19.0f * 19.0f) + (dy * dy) / (13.0f * 13.0f) <= 1.0f;
    };
    const bool heads = head(50, 118) || head(110, 106);
    const bool stems = (x >= 61 && x <= 69 && y >= 40 && y <= 116) ||
                       (x >= 121 && x <= 129 && y >= 28 && y <= 104);
    // The beam between the tops of the stems.
    const float top = 40 + (x - 61) * (28.0f - 40.0f) / (129.0f - 61.0f);
    // The top edge slopes from 40 at the left stem to 28 at the right one; halfway, at x 95, it is
    // 34.
    const bool beam = x >= 61 && x <= 129 && y >= top && y <= top + 16;
    return heads || stems || beam;
}

bool Phone(float x, float y) {
    // Folding the distance about -4 keeps only points 0 to 8 units inside the edge, which leaves a
    // hollow frame.
    const float outline = std::fabs(RoundedBoxDistance(x - 80, y - 80, 26, 46, 10) + 4) - 4;
    const bool phone = outline <= 0 || std::hypot(x - 80, y - 114) <= 5;
    const bool buzz = Stroke(x, y, 38, 58, 38, 102, 4) || Stroke(x, y, 24, 68, 24, 92, 4) ||
                      Stroke(x, y, 122, 58, 122, 102, 4) || Stroke(x, y, 136, 68, 136, 92, 4);
    return phone || buzz;
}

// The same picture struck through, with a clear gap on each side of the stroke.
Shape StruckThrough(Shape shape) {
    return [shape](float x, float y) {
        const float d = SegmentDistance(x, y, 24, 24, 136, 136);
        if (d <= 8) return true;
        return d > 17 && shape(x, y);
    };
}

Shape Named(std::string_view name) {
    const bool off = name.size() > 4 && name.substr(name.size() - 4) == ".off";
    const std::string_view base = off ? name.substr(0, name.size() - 4) : name;
    Shape shape;
    if (base == "icon.lock") shape = Padlock;
    if (base == "icon.tick") shape = Tick;
    if (base == "icon.sound") shape = Speaker;
    if (base == "icon.music") shape = Note;
    if (base == "icon.haptic") shape = Phone;
    // An unknown name gives an empty shape, and so does a struck-through lock or tick.
    if (!shape || (off && (base == "icon.lock" || base == "icon.tick"))) return nullptr;
    return off ? StruckThrough(shape) : shape;
}

}  // namespace

SDL_Surface* PaintInterfaceIcon(std::string_view name, int pixels) {
    const Shape shape = Named(name);
    // Checking the size here also keeps the division below from a zero.
    if (!shape || pixels <= 0) return nullptr;
    const float unit = 160.0f / static_cast<float>(pixels);
    // Four by four samples a pixel give the shapes smooth edges at any size.
    return painting::Paint(pixels, pixels, [&](float px, float py) {
        int inside = 0;
        for (int sy = 0; sy < 4; ++sy) {
            for (int sx = 0; sx < 4; ++sx) {
                // The samples sit 0.125 and 0.375 pixels either side of the given point. For an
                // 80-pixel icon `unit` is 2, so px 10.5 samples x at 20.25, 20.75, 21.25 and
                // 21.75.
                const float x = (px - 0.5f + (sx + 0.5f) / 4.0f) * unit;
                const float y = (py - 0.5f + (sy + 0.5f) / 4.0f) * unit;
                if (shape(x, y)) ++inside;
            }
        }
        return engine::Color{1, 1, 1, static_cast<float>(inside) / 16.0f};
    });
}

}  // namespace tilerise::sdl
