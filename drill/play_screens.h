// The four play screens: one sixty-second drill each, with timer, score and question.
//
// The frame loop, on a Play frame, draws the background and decoration, calls
// LoadPlayAssets (which loads once per run) and then the play screen of the chosen mode.
// From sixty seconds after its first frame on, a play screen hands every frame to the
// results screen of its mode. Space leaves a running drill: the screen writes ReturnToMenu
// and the frame loop runs ResetDrill on the next frame.
#pragma once

#include "drill/scene.h"

void LoadPlayAssets();   // portrait pictures, stop and whistle sounds, time-up picture; once
void StartPlayMusic();   // loads the answer sounds once, then keeps the looping music playing

// One frame of the drill of each mode; hiddenMode 1 shows the alternate portrait.
void SubtractionPlayScreen(ModeRecord* modeRecord, unsigned char hiddenMode);
void MultiplicationPlayScreen(ModeRecord* modeRecord, unsigned char hiddenMode);
void AdditionPlayScreen(ModeRecord* modeRecord, unsigned char hiddenMode);
void MixedPlayScreen(ModeRecord* modeRecord, unsigned char hiddenMode);
