#pragma once
// Measures of colour as a viewer sees it: contrast as the web's accessibility
// guidelines define it, CIELAB and the CIEDE2000 colour difference, and the
// colour-vision simulations of Machado, Oliveira and Fernandes (2009) at full
// severity. Colours are sRGB, 0..255 a channel.

#include "tools/art/canvas.h"

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };
constexpr Vision VISIONS[] = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia,
                              Vision::Tritanopia};
const char* VisionName(Vision v);
// The simulation's matrix on linear RGB, row by row.
const double (&VisionMatrix(Vision v))[3][3];

struct Lab {
    double L = 0, A = 0, B = 0;
};

// Relative luminance, 0 for black to 1 for white.
double Luminance(Rgb c);
// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
double Contrast(Rgb a, Rgb b);
Lab ToLab(Rgb c);
double DeltaE2000(Lab a, Lab b);
double DeltaE2000(Rgb a, Rgb b);
// c darkened towards black until its contrast against black is at most
// contrast.
Rgb DimmedTo(Rgb c, double contrast);
// How c looks to a viewer with the given vision.
Rgb Simulate(Rgb c, Vision v);
