#include "render/animation.h"

#include "engine/gamestate.h"
#include "platform/gdi.h"
#include "render/assets.h"
#include "render/compose.h"

namespace {

long long StepsTaken = 0;

// A slide or fall: the plain block picture displaced by the offset along (dx, dy).
void MoveElementStep(bool* running, int dx, int dy, bool draw) {
    if (draw && IsBlock(Game.AnimColour)) {
        BlitToBackBuffer(CellX(Game.AnimCol) + dx * Game.AnimOffset,
                         CellY(Game.AnimRow) + dy * Game.AnimOffset, Game.TileSize, Game.TileSize,
                         Assets.TileSurfaces[Game.AnimColour], 0, 0);
    }
    Game.AnimOffset += Game.AnimStep;
    if (Game.AnimOffset >= Game.TileSize) *running = false;
}

// An erasure: a white square growing from the cell's centre, drawn with the
// brush and pen kept selected in the back buffer.
void EraseElementStep(bool draw) {
    if (draw) {
        int half = Game.TileSize / 2 - Game.AnimOffset;
        int left = CellX(Game.AnimCol) + Game.AnimOffset;
        int top = CellY(Game.AnimRow) + Game.AnimOffset;
        Rectangle(Assets.BackBuffer.Context.m_hDC, left, top, left + 2 * half, top + 2 * half);
    }
    Game.AnimOffset -= Game.AnimStep / 2;
    if (Game.AnimOffset < 0) Game.EraseRunning = false;
}

void Step(bool draw) {
    if (!AnimationRunning()) return;
    ++StepsTaken;
    if (Game.FallRunning) {
        MoveElementStep(&Game.FallRunning, 0, 1, draw);
    } else if (Game.SlideRightRunning) {
        MoveElementStep(&Game.SlideRightRunning, 1, 0, draw);
    } else if (Game.SlideLeftRunning) {
        MoveElementStep(&Game.SlideLeftRunning, -1, 0, draw);
    } else {
        EraseElementStep(draw);
    }
}

}  // namespace

bool AnimationRunning() {
    return Game.FallRunning || Game.SlideRightRunning || Game.SlideLeftRunning || Game.EraseRunning;
}

void AnimationStep() { Step(true); }
void SkipAnimationStep() { Step(false); }
long long AnimationStepsTaken() { return StepsTaken; }
