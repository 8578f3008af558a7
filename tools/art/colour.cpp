/*
 * Measures how colours look to a viewer: brightness, contrast, perceived difference and the effect
 * of colour-vision deficiency. Every measure starts by undoing the sRGB curve with ToLinear, since
 * light adds up only in linear values. From there the path goes to a luminance, to Lab for the
 * difference formula, or through a matrix and back to sRGB. The functions share nothing but
 * constant tables, so they may be called in any order.
 */
#include "tools/art/colour.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Indexed by the value of Vision, so the order must follow the enum. Each row sums to about 1,
// which keeps greys grey.
constexpr double MATRICES[4][3][3] = {
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {{0.152286, 1.052583, -0.204868},
     {0.114503, 0.786281, 0.099216},
     {-0.003882, -0.048116, 1.051998}},
    {{0.367322, 0.860646, -0.227968},
     {0.280085, 0.672501, 0.047413},
     {-0.011820, 0.042940, 0.968881}},
    {{1.255528, -0.076749, -0.178779},
     {-0.078411, 0.930809, 0.147602},
     {0.004733, 0.691367, 0.303900}},
};

double ToLinear(double v) {
    v /= 255;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double FromLinear(double v) {
    // The matrices can push a channel out of range: full green gives a red of 1.052583 under
    // protanopia, cut to 1 here.
    v = std::clamp(v, 0.0, 1.0);
    return 255 * (v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055);
}

double Radians(double deg) { return deg * std::numbers::pi / 180; }
double Degrees(double rad) { return rad * 180 / std::numbers::pi; }

// Hue angle in degrees, 0..360.
double Hue(double a, double b) {
    if (a == 0 && b == 0) return 0;
    double h = Degrees(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
}

}  // namespace

const char* VisionName(Vision v) {
    switch (v) {
    case Vision::Normal: return "normal";
    case Vision::Protanopia: return "protanopia";
    case Vision::Deuteranopia: return "deuteranopia";
    case Vision::Tritanopia: return "tritanopia";
    }
    return "";
}

const double (&VisionMatrix(Vision v))[3][3] { return MATRICES[static_cast<int>(v)]; }

double Luminance(Rgb c) {
    return 0.2126 * ToLinear(c.R) + 0.7152 * ToLinear(c.G) + 0.0722 * ToLinear(c.B);
}

double Contrast(Rgb a, Rgb b) {
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb DimmedTo(Rgb c, double contrast) {
    // The contrast falls steadily as black is mixed in: halve the share of black.
    double lo = 0, hi = 1;
    // hi keeps to the limit at every step, so returning it never overshoots. A limit below 1 is
    // out of reach even for black, and hi then stays 1.
    for (int i = 0; i < 40; ++i) {
        double mid = (lo + hi) / 2;
        (Contrast(Mix(c, BLACK, mid), BLACK) > contrast ? lo : hi) = mid;
    }
    return Contrast(c, BLACK) <= contrast ? c : Mix(c, BLACK, hi);
}

Lab ToLab(Rgb c) {
    double r = ToLinear(c.R), g = ToLinear(c.G), b = ToLinear(c.B);
    // XYZ relative to the D65 white point.
    double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    auto f = [](double t) {
        constexpr double E = 6.0 / 29;
        // The straight piece meets the cube root at t = (6/29)^3, where both give 6/29.
        return t > E * E * E ? std::cbrt(t) : t / (3 * E * E) + 4.0 / 29;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double DeltaE2000(Lab p, Lab q) {
    auto pow7 = [](double v) { return v * v * v * v * v * v * v; };
    double c1 = std::hypot(p.A, p.B), c2 = std::hypot(q.A, q.B), cMean = (c1 + c2) / 2;
    double g = 0.5 * (1 - std::sqrt(pow7(cMean) / (pow7(cMean) + pow7(25))));
    double a1 = (1 + g) * p.A, a2 = (1 + g) * q.A;
    double c1p = std::hypot(a1, p.B), c2p = std::hypot(a2, q.B);
    double h1 = Hue(a1, p.B), h2 = Hue(a2, q.B);
    double dh = 0;
    if (c1p * c2p != 0) {
        // Take the short way round the circle: from 350 to 10 degrees is -340, which becomes 20.
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    double dL = q.L - p.L, dC = c2p - c1p;
    double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Radians(dh / 2));
    // A grey has hue 0, so the plain sum is the other colour's hue.
    double lMean = (p.L + q.L) / 2, cpMean = (c1p + c2p) / 2, hMean = h1 + h2;
    if (c1p * c2p != 0) {
        hMean = (h1 + h2) / 2;
        // Hues 350 and 10 average to 180, on the far side of the circle; the half turn brings that
        // to 0.
        if (std::abs(h1 - h2) > 180) hMean += hMean < 180 ? 180 : -180;
    }
    double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) + 0.24 * std::cos(Radians(2 * hMean)) +
               0.32 * std::cos(Radians(3 * hMean + 6)) - 0.20 * std::cos(Radians(4 * hMean - 63));
    // Peaks at hue 275, among the blues, where rT ties chroma and hue differences together.
    double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    double rC = 2 * std::sqrt(pow7(cpMean) / (pow7(cpMean) + pow7(25)));
    double l50 = (lMean - 50) * (lMean - 50);
    double sL = 1 + 0.015 * l50 / std::sqrt(20 + l50), sC = 1 + 0.045 * cpMean,
           sH = 1 + 0.015 * cpMean * t;
    double rT = -std::sin(Radians(2 * dTheta)) * rC;
    double l = dL / sL, c = dC / sC, h = dH / sH;
    return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

double DeltaE2000(Rgb a, Rgb b) { return DeltaE2000(ToLab(a), ToLab(b)); }

Rgb Simulate(Rgb c, Vision v) {
    const double(&m)[3][3] = VisionMatrix(v);
    double lin[3] = {ToLinear(c.R), ToLinear(c.G), ToLinear(c.B)}, out[3];
    for (int i = 0; i < 3; ++i)
        out[i] = FromLinear(m[i][0] * lin[0] + m[i][1] * lin[1] + m[i][2] * lin[2]);
    return {out[0], out[1], out[2]};
}
