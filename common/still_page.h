// A page that does not change while it is open, drawn once and shown from a kept picture.
//
// A page keeps one StillPage, calls Forget whenever what it shows changes (each time it opens),
// and on every frame hands Show its whole drawing, the blackboard under it included:
//     page.still.Show([&] { DrawEverything(page); });
// The first Show after Forget draws into a screen-sized picture and copies that to the screen;
// later ones only copy it, opaque, which on the software renderer costs a small part of the
// pictures and text it holds. Where the renderer keeps no such picture, Show draws every time.
#pragma once

#include <functional>

class StillPage {
public:
    void Forget();                                 // the next Show draws the page afresh
    void Show(const std::function<void()>& draw);  // draws the whole frame, or copies the kept one

private:
    bool tried_ = false;  // the picture was asked for (once a run: it may not be made)
    int picture_ = -1;    // the kept frame, or -1
    bool kept_ = false;   // picture_ holds the page as it stands
};
