// The settings page, opened from the menu with S or its せってい button, and the M key that
// mutes every sound from any screen.
//
// The frame loop keeps one SettingsPage for the run. Open starts a visit; RunFrame runs on every
// frame, after the blackboard is drawn, until it returns Menu. The page lists the settings of
// common/settings.h, one a line: her voice, the effects and the music (each 0 to 10, 0 off),
// fullscreen, less motion, the number pad from the start, and the mute of M. Up and down move
// the cursor; left and right change the line under it (a volume down or up, a choice over), as
// Enter does (a volume up, from 10 round to 0); Space or Tab goes back to the menu. From the
// first tap or click of the run on, each volume has a － and a ＋ button, each choice is a button
// of its own, and the letter's メニュー button goes back. Every change is in force at once and
// saved: a volume plays a sample of its kind (the music is the menu's, playing on under the
// page), fullscreen switches the window. A save that is refused is said on the letter for the
// rest of the visit. Keys follow the page rule of common/page_keys.h.
//
// MuteKey is watched once a frame by the frame loop, whatever the screen, except while a
// name is typed: each press of M turns every sound off or back on for the run. While the sound
// is off, DrawMutedMark, called by the frame loop after every screen, says so in the board's
// top-right corner, above her head, where no screen writes: a crossed-out note.
#pragma once

#include "common/chalk_style.h"
#include "common/dialogue_lines.h"
#include "common/page_keys.h"
#include "common/taps.h"

// What a frame of the page came to: Stay, or Menu when the child goes back.
enum class SettingsExit { Stay, Menu };

class SettingsPage {
public:
    void Open();              // a visit: the cursor on the first line; keys held now wait
    SettingsExit RunFrame();  // one frame of the page; Menu when the child goes back

private:
    void Change(int line, int step);  // the setting of `line` a step down (-1), up (+1), or round (0: Enter)
    void TakeKeys();                  // the arrows and Enter
    void TakeTaps();                  // the buttons of each line
    void Draw();                      // the heading, the lines and the letter

    bool opening_ = true;    // the next frame is the visit's first: it opens the keys
    bool soundsPending_ = true;  // the samples load on the first visit of the run
    PageKeys keys_;
    Taps taps_;              // this frame's taps on the lines' buttons and メニュー
    PagePictures pictures_;  // the letter and her portrait
    int cursor_ = 0;         // the line under the cursor
    bool notSaved_ = false;  // a change of this visit could not be saved
    bool leaving_ = false;   // Space, Tab or メニュー: back to the menu
    int voiceSample_ = -1;   // "source/サウンド/セリフ/go.ogg", her voice
    int effectSample_ = -1;  // "source/サウンド/選択.mp3", an effect
};

constexpr chalk::Box kMutedMarkBox{818, 17, 48, 26};  // the crossed note, right of the board's top edge

void DrawMutedMark();  // the mark, while M has the sound off; nothing otherwise

class MuteKey {
public:
    void Watch(bool typingName);  // once a frame: a press of M mutes or unmutes, unless a name is typed

private:
    bool held_ = false;  // M was down on the frame before
};
