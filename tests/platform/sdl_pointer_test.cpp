// The SDL backend's reading of the mouse and of fingers: each input once, through the letterbox.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/backend.h"
#include "platform/sdl/sdl_backend.h"

namespace {

using platform::Contact;
using platform::PointerDevice;
using platform::PointerPhase;

// The picture's size, used both for scaling finger positions and as the renderer's logical size: a
// finger at 0.56, 0.3 lands on 560, 180.
constexpr int kWidth = 1000, kHeight = 600;

// The defaults describe a left click of a real mouse, as `which` is not SDL_TOUCH_MOUSEID. The
// window id matters only when the event passes through SDL's queue, where a renderer adjusts the
// clicks of its own window.
SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0, Uint32 window = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = window;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// `state` is the mask of buttons held during the motion, not a button that changed; 0 is a mouse
// merely passing over.
SDL_Event Motion(int x, int y, Uint32 state, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.state = state;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// SDL gives finger positions as fractions of the window, 0 to 1, unlike the mouse's whole points.
// The default touch id differs from SDL_MOUSE_TOUCHID, so the event counts as a real finger.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID finger = 7, SDL_TouchID touch = 3) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = touch;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// All events append to one list, so the contacts keep the order of the input and an ignored event
// leaves no gap. No renderer is involved here: mouse points must already be the picture's.
std::vector<Contact> Translate(const std::vector<SDL_Event>& events) {
    std::vector<Contact> contacts;
    for (const SDL_Event& event : events) platform::sdl::TranslatePointer(event, kWidth, kHeight, contacts);
    return contacts;
}

TEST(SdlPointer, EachInputIsTakenOnceAndOnlyTheLeftButtonPresses) {
    struct Case {
        const char* input;
        std::vector<SDL_Event> events;
        std::vector<PointerPhase> phases;
        PointerDevice device;
    };
    // In the last two rows SDL reports one input twice, and the device shows which report
    // survived. The tap's five events give two contacts, because the three mouse events marked
    // SDL_TOUCH_MOUSEID are dropped; the click's four give two, because the touches marked
    // SDL_MOUSE_TOUCHID are. In the drag, the second motion has no button held and makes nothing.
    const Case cases[] = {
        {"a click", {Button(SDL_MOUSEBUTTONDOWN, 560, 170), Button(SDL_MOUSEBUTTONUP, 560, 170)},
         {PointerPhase::Down, PointerPhase::Up}, PointerDevice::Mouse},
        {"a drag with the left button", {Motion(400, 300, SDL_BUTTON_LMASK), Motion(400, 300, 0)},
         {PointerPhase::Move}, PointerDevice::Mouse},
        {"a right click", {Button(SDL_MOUSEBUTTONDOWN, 560, 170, SDL_BUTTON_RIGHT)}, {}, PointerDevice::Mouse},
        {"a tap, with the clicks SDL makes of it",
         {Finger(SDL_FINGERDOWN, 0.56f, 0.3f), Button(SDL_MOUSEBUTTONDOWN, 560, 180, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          Motion(560, 180, SDL_BUTTON_LMASK, SDL_TOUCH_MOUSEID), Finger(SDL_FINGERUP, 0.56f, 0.3f),
          Button(SDL_MOUSEBUTTONUP, 560, 180, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
         {PointerPhase::Down, PointerPhase::Up}, PointerDevice::Finger},
        {"a click, with the touches SDL makes of it",
         {Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 0, SDL_MOUSE_TOUCHID), Button(SDL_MOUSEBUTTONDOWN, 500, 300),
          Finger(SDL_FINGERUP, 0.5f, 0.5f, 0, SDL_MOUSE_TOUCHID), Button(SDL_MOUSEBUTTONUP, 500, 300)},
         {PointerPhase::Down, PointerPhase::Up}, PointerDevice::Mouse},
    };
    for (const Case& c : cases) {
        const std::vector<Contact> contacts = Translate(c.events);
        // Must hold before the loop, which uses the same index for both lists.
        ASSERT_EQ(contacts.size(), c.phases.size()) << c.input;
        for (std::size_t i = 0; i < contacts.size(); ++i) {
            EXPECT_EQ(contacts[i].phase, c.phases[i]) << c.input;
            EXPECT_EQ(contacts[i].device, c.device) << c.input;
        }
    }
}

TEST(SdlPointer, FingersLandOnThePictureAndTheFarEdgeIsOffIt) {
    // 1.0 of the width gives 1000, one past the last column, 999. The contact is still reported,
    // with a point outside the picture.
    const std::vector<Contact> contacts =
        Translate({Finger(SDL_FINGERDOWN, 0.56f, 0.3f, 1), Finger(SDL_FINGERDOWN, 1.0f, 0.5f, 2)});
    ASSERT_EQ(contacts.size(), 2u);
    EXPECT_EQ(contacts[0].x, 560);
    EXPECT_EQ(contacts[0].y, 180);
    EXPECT_NE(contacts[0].contact, contacts[1].contact);  // two fingers, told apart
    EXPECT_EQ(contacts[1].x, kWidth);                     // held to the edge: on the bar
}

// A window of SDL's dummy driver with the game's logical size: the points SDL hands over for
// the window's own pixels, drawn straight or into a frame texture as the small window is.
class Letterbox : public ::testing::TestWithParam<bool> {};

// The mapping under test is SDL's own: a renderer with a logical size rewrites a mouse event's
// point when the event is pushed. TranslatePointer then has to take that point as it is, without
// scaling it again.
TEST_P(Letterbox, WindowPointsMapToThePicturesPoints) {
    const bool intoTexture = GetParam();
    // SDL picks its video driver during initialisation, so the hint has to come first.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    struct Case {
        int windowWidth, windowHeight, windowX, windowY;
        int pictureX, pictureY;  // expected; outside the picture for a point on a bar
    };
    // The scale is the smaller of the two ratios, and what is left over becomes bars. At 1500x900,
    // 840 / 1.5 = 560 and 255 / 1.5 = 170. At 1200x600 the scale is 1 and each bar is (1200 -
    // 1000) / 2 = 100 wide, so 660 becomes 560 and 50 becomes -50.
    const Case cases[] = {
        {1500, 900, 840, 255, 560, 170},  // scaled up by 1.5
        {600, 360, 336, 102, 560, 170},   // shrunk to 0.6
        {1200, 600, 660, 170, 560, 170},  // bars of 100 at both sides
        {1200, 600, 50, 170, -50, 170},   // on the left bar
    };
    for (const Case& c : cases) {
        SDL_Window* window = SDL_CreateWindow("", 0, 0, c.windowWidth, c.windowHeight, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);
        SDL_Texture* frame = nullptr;
        // The texture stays the render target while the click is pushed; the point must still
        // follow the window's letterbox, not the texture, which has no bars.
        if (intoTexture) {
            frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
            SDL_SetRenderTarget(renderer, frame);
        }
        // Creating the window queues events of its own; they are cleared so that the click is the
        // one being read.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // Without this window's id the renderer would not recognise the click as its own and would
        // leave the point unscaled.
        SDL_Event click = Button(SDL_MOUSEBUTTONDOWN, c.windowX, c.windowY, SDL_BUTTON_LEFT, 0, SDL_GetWindowID(window));
        SDL_PushEvent(&click);
        std::vector<Contact> contacts;
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) platform::sdl::TranslatePointer(event, kWidth, kHeight, contacts);
        // The click on the bar also counts: it is handed on with its outside point, not dropped.
        ASSERT_EQ(contacts.size(), 1u);
        // One point of tolerance, because dividing by a scale such as 0.6 can round to the
        // neighbouring point.
        EXPECT_NEAR(contacts[0].x, c.pictureX, 1) << c.windowWidth << "x" << c.windowHeight << " at " << c.windowX;
        EXPECT_NEAR(contacts[0].y, c.pictureY, 1) << c.windowWidth << "x" << c.windowHeight << " at " << c.windowY;
        // The texture goes first: destroying a renderer frees its textures, and the pointer would
        // then be stale.
        if (frame != nullptr) SDL_DestroyTexture(frame);
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // the other tests choose their own
}

// Bool() supplies false and true, so every window size is tried both straight and with the texture
// as target.
INSTANTIATE_TEST_SUITE_P(DrawnStraightOrIntoATexture, Letterbox, ::testing::Bool());

}  // namespace
