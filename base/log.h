// The game's one log: a line for each thing that failed or was refused, with its short reason.
//
//   base::Log("%s: %s", path, reason.c_str());
//
//   base::LogAlways("no window can be opened: %s", why);   // shown to the player as well
//
// Quiet by default, so a player never sees it. `yume-math --verbose`, or YUME_LOG=1 in the
// environment, prints every line to stderr as it is logged. A line logged with LogAlways is
// printed whatever was asked, once: it is for the few things the player must hear of (no window,
// no sound device, no game data), said the same way with or without --verbose. Tests can read
// the lines logged since the last ResetBase (base/base_state.h) with LoggedLines, whether or not they were printed.
// Every layer logs here; nothing else in the game writes to stderr but the command line's own
// output.
#pragma once

#include <string>
#include <vector>

namespace base {

void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));  // one line; no '\n' needed
void LogAlways(const char* format, ...) __attribute__((format(printf, 1, 2)));  // Log, printed even when quiet
void SetLogPrinted(bool printed);        // true: every line also goes to stderr
bool LogPrinted();                       // --verbose, YUME_LOG=1, or SetLogPrinted(true)
const std::vector<std::string>& LoggedLines();  // the last lines logged (at most a few hundred)

}  // namespace base
