// The game: start-up, the frame loop and the scene dispatch, until Escape or the window closes.
#pragma once

int RunGame();  // what main does; returns 0 after the platform has shut down
