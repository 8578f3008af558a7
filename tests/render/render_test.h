#pragma once
// Shared set-up for the presentation's tests: a screen-format window context,
// the layout and the fixture pictures of one display mode, and pixel checks
// on the back buffer.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "platform/wintypes.h"
#include "tests/render/loaded_scene.h"

struct DisplayMode {
    const char* Name;
    bool HiRes;
    int ClientWidth, ClientHeight;
};

// The game dialog's client areas of portrait screens of the two classes.
constexpr DisplayMode LOW_RES_MODE = {"LowRes", false, 240, 268};
constexpr DisplayMode HIGH_RES_MODE = {"HighRes", true, 480, 536};

class RenderTest : public ::testing::TestWithParam<DisplayMode> {
protected:
    void SetUp() override;
    void TearDown() override;

    // The resource id of a picture in the current mode.
    static int Id(int lowId);
    static int Tile();
    uint32_t Pixel(int x, int y) const;
    // Every back-buffer pixel of the rectangle has the colour.
    ::testing::AssertionResult RegionIs(int x, int y, int width, int height, uint32_t colour) const;
    ::testing::AssertionResult CellIs(int col, int row, uint32_t colour) const;
    // An empty bordered board: walls on the outer ring, nothing inside.
    static void ClearBoard();

    std::unique_ptr<LoadedScene> Scene;
};

inline void PrintTo(const DisplayMode& mode, std::ostream* out) { *out << mode.Name; }
std::string ModeName(const ::testing::TestParamInfo<DisplayMode>& info);
