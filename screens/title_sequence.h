// The opening of a run: the two fading logos, then the animated title until Space.
//
// The frame loop creates one TitleSequence at start-up (the constructor loads every picture
// and sound of both screens) and calls RunLogo on each frame while the scene is Logo, then
// RunTitle while it is Title. Each call draws one whole frame and moves the scene on by
// writing through the pointer it is given; both screens run once per run. RunLogo also
// watches for Z, U and K held together, which switches the run to the alternate portrait.
// `level` and `stage` mean one thing while the logos run and another on the title (see each
// field).
#pragma once

#include "common/game_types.h"
#include "common/taps.h"

class TitleSequence {
public:
    TitleSequence();  // loads the logo and title pictures and sounds

    void RunLogo(GameScene* scene, bool* hiddenMode);  // one logo frame; writes Title at the end
    void RunTitle(GameScene* scene, bool hiddenMode);  // one title frame; writes Menu on Space or a tap anywhere

private:
    void TakeFadeStep();       // one step of the current logo's fade

    int stepTime = 0;          // clock reading at the last fade, growth or rotation step
    int blinkTime = 0;         // start of the prompt's current blink cycle
    int firstLogoImage = -1;   // first logo
    int secondLogoImage = -1;  // second logo
    int titleImage = -1;       // the title picture
    int raysImage = -1;        // rays turning behind the title
    int portraitImage = -1;    // the heroine on the title
    int portraitAltImage = -1; // alternate portrait, loaded when the title starts in hidden mode
    int promptImage = -1;      // the blinking "press Space" prompt
    double titleScale = 0.0;   // title picture's scale: grows from 0 to just above 1
    double raysAngle = 0.0;    // rays' rotation in degrees, never wrapped
    int level = 0;             // logos: fade level (may overshoot to 256 and -2); title: phase 1..3
    int stage = 1;             // logos: 1 first, 2 second, 0 ended; title: the portrait's x
    int titleMusic = -1;       // title music, played once
    int buttonSound = -1;      // played to its end when Space is accepted
    bool fadingIn = true;      // the current logo is fading in (else out)
    bool entryPending = true;  // the next logo frame, later the first title frame, does entry work
    Taps taps;                 // on the title: a tap anywhere once the prompt blinks acts as Space
};
