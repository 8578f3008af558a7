#pragma once
// The step animations of slides, falls and erasures, one step per frame.

bool AnimationRunning();
// Draws the running animation's element into the back buffer and advances it
// one step; the last step of every composed game frame.
void AnimationStep();
// Advances the running animation one step without drawing, for a repaint that
// could not compose a frame.
void SkipAnimationStep();
// Steps taken since start, drawn or not: lets a repaint see whether its frame
// advanced the animation.
long long AnimationStepsTaken();
