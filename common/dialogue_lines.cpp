/*
 * Draws the letter, the portrait beside it and the lines written on it. DrawDialogue selects the
 * dialogue face, then places each text by its position in the list, with the label drawn as asked.
 * Face and size are platform-wide state, so the order of the calls that set them matters.
 */
#include "common/dialogue_lines.h"

#include "common/chalk_style.h"
#include "platform/platform.h"

namespace {

constexpr chalk::Point kLabelPlace = {kLetterX + 85, 415};   // her label 【ほしのユメ】
constexpr chalk::Point kFirstLinePlace = {kLetterX + 100, 455};
constexpr int kLineSpacing = 35;
constexpr chalk::Point kPortraitPlace = {800, 25};           // ほしのユメ beside the letter

void DrawLabel() {
    platform::SetDefaultFontSize(chalk::kSpeakerSize);
    platform::DrawText(kLabelPlace.x, kLabelPlace.y, chalk::Colour(chalk::kWhite), "【%s】", chalk::kSpeaker);
    // Back to the dialogue size, since with Label::EveryLine a line follows at once.
    platform::SetDefaultFontSize(chalk::kDialogueSize);
}

// The text always goes through "%s": a '%' in a line of dialogue is shown as it stands.
void DrawLine(int number, const char* text) {
    const chalk::Point place = DialogueLinePlace(number);
    platform::DrawText(place.x, place.y, chalk::Colour(chalk::kWhite), "%s", text);
}

}  // namespace

chalk::Point DialogueLinePlace(int number) { return {kFirstLinePlace.x, kFirstLinePlace.y + (number - 1) * kLineSpacing}; }

void DrawLetter(int image) { platform::DrawImage(kLetterX, kLetterY, image, platform::Alpha::Used); }

void PagePictures::Draw() {
    if (pending_) {
        pending_ = false;  // before loading, so a missing picture is not retried
        portrait_ = platform::LoadImage("source/画像/yume_w.png", platform::ImageKind::Whole);
        letter_ = platform::LoadImage("source/画像/tegami1.png", platform::ImageKind::Whole);
    }
    DrawLetter(letter_);
    platform::DrawImage(kPortraitPlace.x, kPortraitPlace.y, portrait_, platform::Alpha::Used);
}

void DrawDialogue(Label label, std::initializer_list<const char*> lines) {
    platform::SelectFont(chalk::kDialogueFace, platform::Charset::SystemDefault);
    if (label == Label::Once) DrawLabel();
    // Needed for Label::None, where DrawLabel never sets the size.
    platform::SetDefaultFontSize(chalk::kDialogueSize);
    int number = 0;
    for (const char* text : lines) {
        // Counted before the null check, so a null text still uses up its line.
        if (++number > kDialogueLineCount) break;
        if (text == nullptr) continue;
        if (label == Label::EveryLine) DrawLabel();
        DrawLine(number, text);
    }
    platform::SelectFont(chalk::kBoardFace, platform::Charset::SystemDefault);
}
