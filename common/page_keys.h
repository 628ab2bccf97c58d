// The keys of a page opened on top of the game's screens (records, fact map, players).
//
//   page.keys.Open();                                          // on the page's first frame
//   const int key = page.keys.Pressed({platform::KeyLeft, platform::KeySpace});
//   if (key == platform::KeyLeft) ...
//
// A key acts once per press, on the frame it is let go: a press counts when the key went down
// after the page opened (it was seen up first) and after kPageKeyGapMs. So a key still held
// from the screen before (the Tab that opened this page, a Right held a little too long) does
// nothing until it is let go and pressed again, and the key that leaves a page is up by the
// time the next screen reads the keyboard, so it never acts twice.
#pragma once

#include <bitset>
#include <initializer_list>

constexpr int kPageKeyGapMs = 200;  // as on the menu: keys count only strictly after this gap

class PageKeys {
public:
    void Open();                                   // the page's first frame: every key must be let go
    int Pressed(std::initializer_list<int> keys);  // the key of `keys` let go this frame after a press, or 0

private:
    int openedAt_ = 0;
    std::bitset<256> armed_;     // by scan code: seen up since the page opened
    std::bitset<256> pressing_;  // by scan code: went down after arming and the gap, not let go yet
};
