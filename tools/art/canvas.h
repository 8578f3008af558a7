#pragma once
// A floating-point RGB picture and coverage-based filling of shapes.
// Each pixel is sampled on a fixed grid, so edges are anti-aliased and the
// result is the same on every compiler.

#include <array>
#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

struct Rgb {
    double R = 0, G = 0, B = 0;
};

// Mixes a towards b: t = 0 gives a, t = 1 gives b.
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Grey(double v);
constexpr Rgb WHITE{255, 255, 255};
constexpr Rgb BLACK{0, 0, 0};

struct Pt {
    double X = 0, Y = 0;
};

// A region: its bounding box and a point test in pixel coordinates.
struct Shape {
    double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    std::function<bool(double, double)> Inside;
};

// Colour of a point; lets fills carry gradients.
using Paint = std::function<Rgb(double, double)>;

Paint Solid(Rgb c);
// Linear gradient from c0 at p0 to c1 at p1, clamped beyond them.
Paint Linear(Pt p0, Rgb c0, Pt p1, Rgb c1);

Shape Rect(double x0, double y0, double x1, double y1);
Shape RoundRect(double x0, double y0, double x1, double y1, double r);
Shape Disc(double cx, double cy, double r);
Shape Ring(double cx, double cy, double rInner, double rOuter);
Shape Polygon(std::vector<Pt> pts);
// A stroke of the given width from a to b with round ends.
Shape Stroke(Pt a, Pt b, double width);
Shape Union(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
Shape Offset(Shape s, double dx, double dy);

// A colour as the bytes a file holds: each channel rounded, clamped to 0..255.
std::array<unsigned char, 3> ToBytes(Rgb c);

class Canvas {
public:
    Canvas(int width, int height, Rgb background = BLACK);

    int Width() const { return W; }
    int Height() const { return H; }
    Rgb At(int x, int y) const { return Pixels[y * W + x]; }
    // The pixel rounded to bytes, clamped to 0..255.
    void Bytes(int x, int y, unsigned char out[3]) const;
    // Blends c over the pixel with weight a (0..1); ignores points outside.
    void Blend(int x, int y, Rgb c, double a);
    void Fill(const Shape& s, const Paint& p, double opacity = 1.0);
    void Fill(const Shape& s, Rgb c, double opacity = 1.0) { Fill(s, Solid(c), opacity); }
    // Sets the pixels of the whole-pixel rectangle [x0, x1) x [y0, y1).
    void FillPixels(int x0, int y0, int x1, int y1, Rgb c);

private:
    int W, H;
    std::vector<Rgb> Pixels;
};

// Pixel art: a string a row and a character a pixel, for pictures drawn at
// the size they are shown. Each ink paints the pixels of its character; any
// other character leaves the pixel as it is.
using Sprite = std::span<const char* const>;
struct Ink {
    char Key;
    Rgb Colour;
};
void Stamp(Canvas& c, int x, int y, Sprite rows, std::initializer_list<Ink> inks);

// Copies picture into c with its top left corner at (x, y).
void Paste(Canvas& c, const Canvas& picture, int x, int y);
