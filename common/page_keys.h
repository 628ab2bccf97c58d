// The keys of a page opened on top of the game's screens (records, fact map, players).
//
//   page.keys.Open();                                          // on the page's first frame
//   const int key = page.keys.Pressed({platform::KeyLeft, platform::KeySpace});
//   if (key == platform::KeyLeft) ...
//
// A key acts once per press: on the first frame it is held after having been up since the
// page opened, and not before kPageKeyGapMs have passed. So a key still held from the page
// before (the Enter that opened this one, a Right held a little too long) does nothing until
// it is let go and pressed again, and a key held down acts only once.
#pragma once

#include <bitset>
#include <initializer_list>

constexpr int kPageKeyGapMs = 200;  // as on the menu: keys count only strictly after this gap

class PageKeys {
public:
    void Open();                                 // the page's first frame: every key must be let go
    int Pressed(std::initializer_list<int> keys);  // the first of the keys pressed this frame, or 0

private:
    int openedAt_ = 0;
    std::bitset<256> armed_;  // by scan code: up since the page opened or since it last acted
};
