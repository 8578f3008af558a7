/*
 * Turns shapes into anti-aliased pixels. The shape builders return a bounding box with a closure
 * for the point test, and the combiners wrap the closures of their inputs, so a compound shape is
 * a tree of calls run for each sample. Canvas::Fill walks the box, counts the samples inside and
 * hands their share to Canvas::Blend as a weight; Stamp, Paste and FillPixels use weight 1. Blend
 * clips for all of them, so a drawing may hang over the canvas edge. Colours stay unrounded
 * doubles until ToBytes.
 */
#include "tools/art/canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Samples per pixel along each axis.
constexpr int SAMPLES = 6;

double Clamp01(double t) { return std::clamp(t, 0.0, 1.0); }

}  // namespace

Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t};
}

Rgb Grey(double v) { return {v, v, v}; }

Paint Solid(Rgb c) {
    return [c](double, double) { return c; };
}

Paint Linear(Pt p0, Rgb c0, Pt p1, Rgb c1) {
    double dx = p1.X - p0.X, dy = p1.Y - p0.Y;
    double len2 = dx * dx + dy * dy;
    return [=](double x, double y) {
        // Projects the point onto the gradient line, as a share of its length; if both ends
        // coincide, c0 is used everywhere.
        double t = len2 > 0 ? ((x - p0.X) * dx + (y - p0.Y) * dy) / len2 : 0;
        return Mix(c0, c1, Clamp01(t));
    };
}

Shape Rect(double x0, double y0, double x1, double y1) {
    return {x0, y0, x1, y1,
            [=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; }};
}

Shape RoundRect(double x0, double y0, double x1, double y1, double r) {
    return {x0, y0, x1, y1, [=](double x, double y) {
                if (x < x0 || x >= x1 || y < y0 || y >= y1) return false;
                // The nearest point of the rectangle shrunk by r. With a box of 0..10 and r = 3,
                // (1, 1) goes to (3, 3): 8 <= 9, inside. r must not exceed half the shorter side,
                // or the clamp bounds cross.
                double cx = std::clamp(x, x0 + r, x1 - r);
                double cy = std::clamp(y, y0 + r, y1 - r);
                return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
            }};
}

Shape Disc(double cx, double cy, double r) {
    return {cx - r, cy - r, cx + r, cy + r,
            [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }};
}

Shape Ring(double cx, double cy, double rInner, double rOuter) {
    return Subtract(Disc(cx, cy, rOuter), Disc(cx, cy, rInner));
}

Shape Polygon(std::vector<Pt> pts) {
    // Needs at least one point; the box grows from the first, so the origin is not drawn in.
    Shape s{pts[0].X, pts[0].Y, pts[0].X, pts[0].Y, {}};
    for (const Pt& p : pts) {
        s.X0 = std::min(s.X0, p.X);
        s.Y0 = std::min(s.Y0, p.Y);
        s.X1 = std::max(s.X1, p.X);
        s.Y1 = std::max(s.Y1, p.Y);
    }
    s.Inside = [pts = std::move(pts)](double x, double y) {
        bool in = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Pt &a = pts[i], &b = pts[j];
            // Even-odd rule: each edge crossed to the right of the point flips the answer. The
            // unequal tests skip horizontal edges, which keeps the division from zero, and count a
            // shared corner consistently.
            if ((a.Y > y) != (b.Y > y) && x < (b.X - a.X) * (y - a.Y) / (b.Y - a.Y) + a.X) in = !in;
        }
        return in;
    };
    return s;
}

Shape Stroke(Pt a, Pt b, double width) {
    double r = width / 2, dx = b.X - a.X, dy = b.Y - a.Y;
    double len2 = dx * dx + dy * dy;
    return {std::min(a.X, b.X) - r, std::min(a.Y, b.Y) - r, std::max(a.X, b.X) + r,
            std::max(a.Y, b.Y) + r, [=](double x, double y) {
                // Clamping to the segment makes the ends round; equal end points give a disc.
                double t = len2 > 0 ? Clamp01(((x - a.X) * dx + (y - a.Y) * dy) / len2) : 0;
                double ex = x - (a.X + t * dx), ey = y - (a.Y + t * dy);
                return ex * ex + ey * ey <= r * r;
            }};
}

Shape Union(Shape a, Shape b) {
    return {std::min(a.X0, b.X0), std::min(a.Y0, b.Y0), std::max(a.X1, b.X1), std::max(a.Y1, b.Y1),
            [a = a.Inside, b = b.Inside](double x, double y) { return a(x, y) || b(x, y); }};
}

Shape Intersect(Shape a, Shape b) {
    return {std::max(a.X0, b.X0), std::max(a.Y0, b.Y0), std::min(a.X1, b.X1), std::min(a.Y1, b.Y1),
            [a = a.Inside, b = b.Inside](double x, double y) { return a(x, y) && b(x, y); }};
}

Shape Subtract(Shape a, Shape b) {
    // Removing b can't enlarge a, so a's box still holds.
    return {a.X0, a.Y0, a.X1, a.Y1,
            [a = a.Inside, b = b.Inside](double x, double y) { return a(x, y) && !b(x, y); }};
}

Shape Offset(Shape s, double dx, double dy) {
    return {s.X0 + dx, s.Y0 + dy, s.X1 + dx, s.Y1 + dy,
            [in = s.Inside, dx, dy](double x, double y) { return in(x - dx, y - dy); }};
}

Canvas::Canvas(int width, int height, Rgb background)
    : W(width), H(height), Pixels(static_cast<size_t>(width) * height, background) {}

std::array<unsigned char, 3> ToBytes(Rgb c) {
    std::array<unsigned char, 3> bytes{};
    unsigned char* out = bytes.data();
    for (double v : {c.R, c.G, c.B})
        *out++ = static_cast<unsigned char>(std::lround(std::clamp(v, 0.0, 255.0)));
    return bytes;
}

void Canvas::Bytes(int x, int y, unsigned char out[3]) const {
    std::array<unsigned char, 3> bytes = ToBytes(At(x, y));
    std::copy(bytes.begin(), bytes.end(), out);
}

void Canvas::Blend(int x, int y, Rgb c, double a) {
    if (x < 0 || y < 0 || x >= W || y >= H || a <= 0) return;
    Rgb& p = Pixels[y * W + x];
    // Full weight stores c itself, free of Mix's rounding error.
    p = a >= 1 ? c : Mix(p, c, a);
}

void Canvas::FillPixels(int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) Blend(x, y, c, 1);
}

void Canvas::Fill(const Shape& s, const Paint& paint, double opacity) {
    int x0 = std::max(0, static_cast<int>(std::floor(s.X0)));
    int y0 = std::max(0, static_cast<int>(std::floor(s.Y0)));
    int x1 = std::min(W, static_cast<int>(std::ceil(s.X1)) + 1);
    int y1 = std::min(H, static_cast<int>(std::ceil(s.Y1)) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            int hits = 0;
            for (int j = 0; j < SAMPLES; ++j)
                for (int i = 0; i < SAMPLES; ++i)
                    hits += s.Inside(x + (i + 0.5) / SAMPLES, y + (j + 0.5) / SAMPLES);
            // The paint is sampled once, at the pixel centre. With 18 of 36 hits and opacity 0.1
            // the weight is 0.05.
            if (hits) Blend(x, y, paint(x + 0.5, y + 0.5), opacity * hits / (SAMPLES * SAMPLES));
        }
    }
}

// Rows end at their terminator, so their lengths may differ.
void Stamp(Canvas& c, int x, int y, Sprite rows, std::initializer_list<Ink> inks) {
    for (size_t j = 0; j < rows.size(); ++j)
        for (int i = 0; rows[j][i]; ++i)
            for (const Ink& ink : inks)
                if (rows[j][i] == ink.Key) c.Blend(x + i, y + static_cast<int>(j), ink.Colour, 1);
}

void Paste(Canvas& c, const Canvas& picture, int x, int y) {
    for (int j = 0; j < picture.Height(); ++j)
        for (int i = 0; i < picture.Width(); ++i) c.Blend(x + i, y + j, picture.At(i, j), 1);
}
