// The menu screen: a two-by-two grid of drills, the best score of the one under the cursor.
#include "common/chalk_button.h"
#include "common/chalk_style.h"
#include "common/dialogue_lines.h"
#include "common/game_types.h"
#include "common/high_score_file.h"
#include "platform/platform.h"
#include "screens/menu_sequence.h"

namespace {

constexpr int kKeyGapMs = 200;  // arrows and Enter are read only strictly after this gap

// The menu's places. A cell of the grid spans from its label to the next column and row.
constexpr chalk::Point kHeadingPlace = {330, 40};     // メニュー
constexpr int kCellWidth = 400, kCellHeight = 100;
constexpr int kHighlightShift = 5;                    // the magenta label sits this far left of the white one
constexpr chalk::Point kBestScorePlace = {100, 350};  // under the grid
constexpr chalk::Point kRecordsHintPlace = {560, 358};  // in the free corner beside the best score
constexpr chalk::Box kRecordsHintBox = {550, 352, 295, 40};  // the hint as a button
constexpr chalk::Box kPlayersCornerBox = {30, 25, 210, 65};  // the child's name and the P hint, top left
constexpr chalk::Box kSettingsCornerBox = {600, 30, 170, 50};  // the settings button, top right before her
constexpr const char* kSettingsLabel = "せってい";
constexpr const char* kSettingsHint = "Sキー：せってい";  // where the button stands, until a tap shows it
constexpr int kSettingsHintY = 30;                          // on the line of the P hint, across the board
constexpr int kLabelTapHeight = 80;                   // a drill's name, as tall as a tap on it counts
constexpr int kTapAgainDrop = 68;                     // the tap-again hint's top below its drill's name
// From the first tap on, the hints name the tap: a tablet has neither Tab nor Enter.
constexpr const char* kRecordsKeyHint = "タブキーできろくを見る";
constexpr const char* kRecordsTapHint = "タップで きろくを見る";
constexpr const char* kTapAgainHint = "もういちど タップで スタート";

// What the menu shows for one drill of the grid.
struct GridCell {
    DrillMode mode;
    const char* label;
    chalk::Box box;                  // the cell; its top-left is the white label's
    const char* description;
};

// In the order the white labels are drawn.
constexpr GridCell kGrid[] = {
    {Subtraction, "ひきざん", {130, 150, kCellWidth, kCellHeight}, "引き算をプレイします"},
    {Addition, "たしざん", {130, 250, kCellWidth, kCellHeight}, "足し算をプレイします"},
    {Multiplication, "かけざん", {530, 150, kCellWidth, kCellHeight}, "掛け算をプレイします"},
    {Mixed, "ごちゃまぜ", {530, 250, kCellWidth, kCellHeight}, "足し算、引き算、掛け算全部がランダムで出てきますよ"},
};

const GridCell* CellOf(DrillMode mode) {
    for (const GridCell& cell : kGrid)
        if (cell.mode == mode) return &cell;
    return nullptr;
}

constexpr const char* kStartLine = "エンターキーでプレイを開始しします。";
constexpr const char* kLeaveLine = "プレイ中はスペースキーでメニューに戻れますよ！";

// Both horizontal arrows switch the column and both vertical ones the row: the grid wraps.
// Subtraction sits left of Multiplication and above Addition; Mixed is the fourth corner.
DrillMode OtherColumn(DrillMode mode) {
    switch (mode) {
        case Subtraction: return Multiplication;
        case Multiplication: return Subtraction;
        case Addition: return Mixed;
        default: return Addition;
    }
}

DrillMode OtherRow(DrillMode mode) {
    switch (mode) {
        case Subtraction: return Addition;
        case Addition: return Subtraction;
        case Multiplication: return Mixed;
        default: return Multiplication;
    }
}

struct ArrowKey {
    int code;
    DrillMode (*move)(DrillMode mode);
};

// Tested in this order on one frame; each held arrow acts, so Right+Left cancel out.
constexpr ArrowKey kArrows[] = {
    {platform::KeyRight, OtherColumn},
    {platform::KeyLeft, OtherColumn},
    {platform::KeyUp, OtherRow},
    {platform::KeyDown, OtherRow},
};

// The drawn name of a drill, which a tap chooses.
chalk::Box LabelBox(const GridCell& cell) {
    platform::SetDefaultFontSize(chalk::kMenuChoiceSize);
    return {cell.box.x, cell.box.y, platform::GetTextWidth(cell.label), kLabelTapHeight};
}

}  // namespace

MenuLetter MenuLetterOf(DrillMode mode) {
    const GridCell* cell = CellOf(mode);
    return {{cell != nullptr ? cell->description : nullptr, kStartLine, kLeaveLine}};
}

void MenuSequence::ReadBestScores() {
    bestMixed = ReadHighScore("source/file/math.asc").ValueOr(bestMixed);
    bestSubtraction = ReadHighScore("source/file/math_hikizan.asc").ValueOr(bestSubtraction);
    bestMultiplication = ReadHighScore("source/file/math_kakezan.asc").ValueOr(bestMultiplication);
    bestAddition = ReadHighScore("source/file/math_tasizan.asc").ValueOr(bestAddition);
}

void MenuSequence::MoveCursor() {
    for (const ArrowKey& arrow : kArrows) {
        if (platform::IsKeyDown(arrow.code) != platform::KeyState::Held) continue;
        platform::PlaySound(selectSound, platform::PlayMode::Background, platform::PlayFrom::Start);
        selectedMode = arrow.move(selectedMode);
        keyTime = platform::GetMilliseconds();
    }
}

void MenuSequence::DrawTexts() const {
    const unsigned int white = chalk::Colour(chalk::kWhite);

    platform::SetDefaultFontSize(chalk::kMenuHeadingSize);
    platform::DrawText(kHeadingPlace.x, kHeadingPlace.y, white, "メニュー");

    platform::SetDefaultFontSize(chalk::kMenuChoiceSize);
    for (const GridCell& cell : kGrid) platform::DrawText(cell.box.x, cell.box.y, white, "%s", cell.label);

    if (const GridCell* cell = CellOf(selectedMode)) {
        platform::DrawText(cell->box.x - kHighlightShift, cell->box.y, chalk::Colour(chalk::kMagenta), "%s", cell->label);
        platform::SetDefaultFontSize(chalk::kBestScoreSize);
        platform::DrawText(kBestScorePlace.x, kBestScorePlace.y, chalk::Colour(chalk::kYellow), "ハイスコア：%d",
                           BestScore(cell->mode));
        const bool touch = platform::PointerEverUsed();
        platform::SetDefaultFontSize(chalk::kKeyHintSize);
        platform::DrawText(kRecordsHintPlace.x, kRecordsHintPlace.y, white, "%s",
                           touch ? kRecordsTapHint : kRecordsKeyHint);
        if (touch) {
            platform::SetDefaultFontSize(chalk::kTapAgainSize);
            platform::DrawText(cell->box.x, cell->box.y + kTapAgainDrop, chalk::Colour(chalk::kMagenta), "%s",
                               kTapAgainHint);
        }
    }
    if (platform::PointerEverUsed()) {
        DrawButtonEdge(kRecordsHintBox, taps.Pressing(kRecordsHintBox));
        DrawButtonEdge(kPlayersCornerBox, taps.Pressing(kPlayersCornerBox));
        DrawButton(kSettingsCornerBox, kSettingsLabel, chalk::kButtonLabelSize, taps.Pressing(kSettingsCornerBox));
    } else {
        platform::SetDefaultFontSize(chalk::kCornerLoneHintSize);
        const int x = kSettingsCornerBox.x + (kSettingsCornerBox.width - platform::GetTextWidth(kSettingsHint)) / 2;
        platform::DrawText(x, kSettingsHintY, white, "%s", kSettingsHint);
    }
    const MenuLetter letter = MenuLetterOf(selectedMode);
    DrawDialogue(Label::None, {letter.lines[0], letter.lines[1], letter.lines[2]});
}

// Taps need no gate: each is one press, let go on this page.
void MenuSequence::TakeTaps(GameScene* scene, ModeRecord* modeRecord) {
    for (const GridCell& cell : kGrid) {
        if (!taps.Tapped(LabelBox(cell))) continue;
        if (cell.mode == selectedMode) {
            StartChosenDrill(scene, modeRecord);
            return;
        }
        platform::PlaySound(selectSound, platform::PlayMode::Background, platform::PlayFrom::Start);
        selectedMode = cell.mode;
        keyTime = platform::GetMilliseconds();
    }
    if (taps.Tapped(kRecordsHintBox)) OpenRecords(scene);
}

void MenuSequence::StartChosenDrill(GameScene* scene, ModeRecord* modeRecord) {
    platform::PlaySound(decideSound, platform::PlayMode::Background, platform::PlayFrom::Start);
    platform::StopSound(menuMusic);
    *scene = GameScene::Countdown;
    modeRecord->mode = selectedMode;
}

// The records of the drill under the cursor; the music plays on under them.
void MenuSequence::OpenRecords(GameScene* scene) {
    platform::PlaySound(selectSound, platform::PlayMode::Background, platform::PlayFrom::Start);
    keyTime = platform::GetMilliseconds();
    *scene = GameScene::Records;
}

// P and S wait behind the arrows' gap, which a page restarts as it closes (RestartKeyGate).
MenuCornerExit MenuSequence::CornerChosen() const {
    const bool gateOpen = platform::MillisecondsSince(keyTime) > kKeyGapMs;
    const auto pressed = [&](int key) { return gateOpen && platform::IsKeyDown(key) == platform::KeyState::Held; };
    if (pressed(platform::KeyP) || taps.Tapped(kPlayersCornerBox)) return MenuCornerExit::Players;
    if (pressed(platform::KeyS) || taps.Tapped(kSettingsCornerBox)) return MenuCornerExit::Settings;
    return MenuCornerExit::Stay;
}

void MenuSequence::CountDownFromPage() {
    platform::PlaySound(decideSound, platform::PlayMode::Background, platform::PlayFrom::Start);
    platform::StopSound(menuMusic);
    keyTime = platform::GetMilliseconds();  // the page's key was let go just now: the 3 comes a second later
}

void MenuSequence::RunMenu(GameScene* scene, ModeRecord* modeRecord, bool hiddenMode) {
    if (menuEntryPending) {
        ReadBestScores();
        menuEntryPending = false;
        platform::PlaySound(menuMusic, platform::PlayMode::Loop, platform::PlayFrom::Start);
    }
    DrawLetter(letterImage);
    platform::DrawImage(portrait.x, portrait.y, PortraitImage(hiddenMode), platform::Alpha::Used);

    taps.Collect();
    // The gate is judged once per frame, so a move does not close it for Enter on that frame.
    if (platform::MillisecondsSince(keyTime) > kKeyGapMs) {
        MoveCursor();
        if (platform::IsKeyDown(platform::KeyEnter) == platform::KeyState::Held) {
            StartChosenDrill(scene, modeRecord);
        } else if (platform::IsKeyDown(platform::KeyTab) == platform::KeyState::Held) {
            OpenRecords(scene);
        }
    }
    if (*scene == GameScene::Menu) TakeTaps(scene, modeRecord);
    DrawTexts();
}
