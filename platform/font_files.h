// The fonts of the machine, as text.cpp asks for them: the names a font file gives itself, and
// the installed font for a face no registered font bears.
//
// On the desktop fontconfig answers both (installed_fonts.cpp), so a registered font is known
// by exactly the families the system would list for it. A browser has no installed fonts to
// search and no fontconfig: there the font file's own name table answers, and a face the game
// did not register gets the fixed-pitch Japanese face the page carries (web/fonts_by_path.cpp). The game registers its one font
// by path, so it draws the same in both.
#pragma once

#include <optional>
#include <string>

#include "base/result.h"
#include "platform/state.h"

typedef struct FT_FaceRec_* FT_Face;

namespace platform {

// Every family name and the weight of an open face of the font at `path`, or why not.
base::Result<RegisteredFont> DescribeFace(FT_Face face, const char* path);
// An installed font of the family `name`, else the closest fixed-pitch Japanese face (logged);
// none when the machine has neither.
std::optional<FaceFile> FindInstalledFace(const std::string& name);

}  // namespace platform
