// The one main of every test program. It gives the program the surroundings ctest would,
// so that the program passes the same run directly, alone or shuffled, on a machine without
// a sound card or a display: the tests open no window, but sound tests do open an audio
// device, and SDL's silent driver is the one that is always there. A driver already named
// in the environment (a test run capturing sound with "disk", say) is left as it is.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
