/*
 * Chooses between two constant tables of pixel metrics and copies the chosen one into the shared
 * Game record, then centres the board and the pictures in a client area. DetectResolutionFrom sets
 * Game.HiRes, which PictureScale and ComputeLayoutFor read, so it has to run before them.
 */
#include "render/layout.h"

#include "engine/gamestate.h"
#include "platform/gdi.h"

namespace {

struct ModeMetrics {
    int32_t TileSize, LabelWidth, LabelHeight, FocusFrameSide, FocusFrameInset, BackBufferSide,
        AboutLogoWidth, AboutLogoHeight, AnimStep;
    int32_t PictureWidth;     // what PictureOriginX subtracts: one pixel short of the picture
    int32_t PlayfieldHeight;  // ten cells
};

constexpr ModeMetrics LOW_RES = {16, 48, 24, 20, 2, 320, 240, 71, 4, 239, 160};
constexpr ModeMetrics HIGH_RES = {32, 96, 48, 40, 4, 640, 480, 142, 20, 478, 320};

}  // namespace

int PictureScale() { return Game.HiRes ? 2 : 1; }

void DetectResolutionFrom(HDC screenContext) {
    Game.HiRes = GetDeviceCaps(screenContext, HORZRES) >= HIRES_MIN_WIDTH;
}

void ComputeLayoutFor(int width, int height) {
    const ModeMetrics& m = Game.HiRes ? HIGH_RES : LOW_RES;
    Game.TileSize = m.TileSize;
    Game.LabelWidth = m.LabelWidth;
    Game.LabelHeight = m.LabelHeight;
    Game.FocusFrameSide = m.FocusFrameSide;
    Game.FocusFrameInset = m.FocusFrameInset;
    Game.BackBufferSide = m.BackBufferSide;
    Game.AboutLogoWidth = m.AboutLogoWidth;
    Game.AboutLogoHeight = m.AboutLogoHeight;
    Game.AnimStep = m.AnimStep;
    // Integer division truncates toward zero, as the origins require for odd and
    // negative differences.
    Game.BoardOriginX = (width - BOARD_SIDE * m.TileSize) / 2;
    // A client 480 wide in high resolution gives (480 - 478) / 2 = 1; one 236 wide in low
    // resolution gives -3 / 2 = -1, not -2.
    Game.PictureOriginX = (width - m.PictureWidth) / 2;
    Game.BoardOriginY = (height - m.PlayfieldHeight) / 2;
}
