#include "common/dialogue_lines.h"

#include "platform/platform.h"

namespace {

constexpr int kLabelX = kLetterX + 85;
constexpr int kLabelY = 415;
constexpr int kLineX = kLetterX + 100;
constexpr int kFirstLineY = 455;
constexpr int kLineSpacing = 35;
constexpr int kLineCount = 4;
constexpr int kLabelSize = 23;

unsigned int White() { return platform::MakeColor(255, 255, 255); }

// The text always goes through "%s": a '%' in a line of dialogue is shown as it stands.
void DrawLineAt(int index, const char* text) {
    platform::DrawText(kLineX, kFirstLineY + index * kLineSpacing, White(), "%s", text);
}

}  // namespace

void DrawLetter(int image) { platform::DrawImage(kLetterX, kLetterY, image, platform::Alpha::Used); }

void PagePictures::Draw() {
    if (pending_) {
        pending_ = false;  // before loading, so a missing picture is not retried
        portrait_ = platform::LoadImage("source/画像/yume_w.png", platform::ImageKind::Whole);
        letter_ = platform::LoadImage("source/画像/tegami1.png", platform::ImageKind::Whole);
    }
    DrawLetter(letter_);
    platform::DrawImage(800, 25, portrait_, platform::Alpha::Used);
}

void DrawSpeakerLine(const char* name, const char* text, int line) {
    platform::SetDefaultFontSize(kLabelSize);
    platform::DrawText(kLabelX, kLabelY, White(), "【%s】", name);
    platform::SetDefaultFontSize(kDialogueLineSize);
    if (line >= 1 && line <= kLineCount) DrawLineAt(line - 1, text);
}

void DrawPlainLine(const char* text, int index) {
    if (index >= 0 && index < kLineCount) DrawLineAt(index, text);
}
