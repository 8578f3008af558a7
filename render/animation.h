#pragma once
// The step animations of slides, falls and erasures, one step per frame.

struct GameState;

bool AnimationRunning(const GameState& state);
bool AnimationRunning();  // in the game now
// Draws the element of the animation running in state (the moving block or
// the erase shape) into the back buffer; nothing when none runs.
void DrawAnimationElement(const GameState& state);
// Advances the running animation one step: the last job of every game frame,
// and of a repaint that could compose none.
void AnimationStep();
// Steps taken since start: lets a repaint see whether its frame advanced the
// animation.
long long AnimationStepsTaken();
