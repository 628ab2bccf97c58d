// The play screens: one sixty-second drill of the chosen mode, with timer, score and question.
//
// The frame loop, on a Play frame, draws the background and decoration, calls
// LoadPlayAssets (which loads once per run) and then RunPlayScreen, which runs the play
// screen of modeRecord->mode. Sixty seconds after its first frame the play screen counts an
// answer still pending and writes Results into the scene; the results screens take over
// from there, in the same frame. Space, or the leave button held (number_pad.h), leaves a running drill: the screen writes
// ReturnToMenu and the frame loop runs ResetDrill on the next frame.
#pragma once

#include "common/game_types.h"
#include "drill/drill.h"

void LoadPlayAssets(Drill& drill);        // portrait, stop and whistle sounds, time-up picture; once
void StartPlayMusic(PlayAssets& assets);   // loads the answer sounds once, keeps the music looping
void DrawPlayPortrait(const Drill& drill, bool hiddenMode);  // smiling, or the alternate picture

// One frame of the drill of modeRecord->mode (Subtraction to Mixed; any other does nothing).
void RunPlayScreen(Drill& drill, ModeRecord* modeRecord, bool hiddenMode, GameScene* scene);
