// Everything base/ keeps between calls, in one place: base_state.cpp owns the one BaseState,
// and ResetBase is its one reset, back to the state at program start: the log quiet with no
// lines kept, and no sync listener.
//
//   TheBase().log.lines.push_back(line);   // base/'s own files, behind their functions
//   base::ResetBase();                     // a test, before it reads LoggedLines
//
// Everyone else goes through log.h and saved_file.h; only base/'s own files reach the state.
#pragma once

#include <string>
#include <vector>

#include "base/saved_file.h"

namespace base {

// What the log keeps (log.h).
struct LogState {
    bool printed = false;
    bool environmentRead = false;  // YUME_LOG is looked at once, at the first line or query
    std::vector<std::string> lines;
};

struct BaseState {
    LogState log;
    saved::SyncListener syncListener = nullptr;  // saved_file.h: the one store that copies synced files out itself, if any
};

BaseState& TheBase();  // the one state of base/
void ResetBase();      // back to the start: the log quiet, no lines kept, no sync listener

}  // namespace base
