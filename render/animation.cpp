#include "render/animation.h"

#include "engine/gamestate.h"
#include "platform/gdi.h"
#include "render/assets.h"
#include "render/compose.h"

namespace {

long long StepsTaken = 0;

// A slide or fall: the plain block picture displaced by the offset along (dx, dy).
void DrawMovingBlock(const GameState& g, int dx, int dy) {
    if (!IsBlock(g.AnimColour)) return;
    BlitToBackBuffer(CellX(g, g.AnimCol) + dx * g.AnimOffset,
                     CellY(g, g.AnimRow) + dy * g.AnimOffset, g.TileSize, g.TileSize,
                     Assets.TileSurfaces[g.AnimColour], 0, 0);
}

// An erasure: a white square growing from the cell's centre, drawn with the
// brush and pen kept selected in the back buffer.
void DrawEraseShape(const GameState& g) {
    int half = g.TileSize / 2 - g.AnimOffset;
    int left = CellX(g, g.AnimCol) + g.AnimOffset;
    int top = CellY(g, g.AnimRow) + g.AnimOffset;
    Rectangle(Assets.BackBuffer.Context.m_hDC, left, top, left + 2 * half, top + 2 * half);
}

void AdvanceMove(bool* running) {
    Game.AnimOffset += Game.AnimStep;
    if (Game.AnimOffset >= Game.TileSize) *running = false;
}

void AdvanceErase() {
    Game.AnimOffset -= Game.AnimStep / 2;
    if (Game.AnimOffset < 0) Game.EraseRunning = false;
}

}  // namespace

bool AnimationRunning(const GameState& g) {
    return g.FallRunning || g.SlideRightRunning || g.SlideLeftRunning || g.EraseRunning;
}
bool AnimationRunning() { return AnimationRunning(Game); }

void DrawAnimationElement(const GameState& g) {
    if (g.FallRunning)
        DrawMovingBlock(g, 0, 1);
    else if (g.SlideRightRunning)
        DrawMovingBlock(g, 1, 0);
    else if (g.SlideLeftRunning)
        DrawMovingBlock(g, -1, 0);
    else if (g.EraseRunning)
        DrawEraseShape(g);
}

void AnimationStep() {
    if (!AnimationRunning()) return;
    ++StepsTaken;
    if (Game.FallRunning)
        AdvanceMove(&Game.FallRunning);
    else if (Game.SlideRightRunning)
        AdvanceMove(&Game.SlideRightRunning);
    else if (Game.SlideLeftRunning)
        AdvanceMove(&Game.SlideLeftRunning);
    else
        AdvanceErase();
}

long long AnimationStepsTaken() { return StepsTaken; }
