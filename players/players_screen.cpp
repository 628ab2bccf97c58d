// The players page: the list, the name field, the kana board and the question before a child is
// taken off, each step's keys and taps, and what the page draws.
#include "players/players_screen.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/log.h"
#include "common/chalk_button.h"
#include "common/chalk_style.h"
#include "common/dialogue_lines.h"
#include "common/hint_buttons.h"
#include "platform/platform.h"

namespace {

constexpr const char* kAddLine = "＋ あたらしい プレイヤー";
constexpr const char* kChooseByTapLine = "なまえを タップして えらんでね。";
constexpr int kListX = 110, kListTop = 100, kLineStep = 34;  // the list's lines: where they start, how far apart
constexpr int kCursorX = kListX - 40;                          // the → before the line under the cursor
constexpr int kNameFieldX = kListX + 4 * chalk::kPlayerLineSize;   // after 「なまえ：」
constexpr int kNowMarkX = kListX + 11 * chalk::kPlayerLineSize;    // 「★ いま」 after the longest name
// The lowest a line may start and stay clear of the letter: a full family's lines close up.
constexpr int kLastLineTop = 350;
// Room for ten double-width characters: the name's own limit is checked when it is added.
constexpr int kNameCells = 2 * players::kLongestName;
// From the first tap on: each line is tapped where it is written, a later child has a けす
// button beside their line (held to ask), and the letter's keys become buttons.
constexpr int kRemoveButtonX = 560, kRemoveButtonWidth = 90;
constexpr int kLineTapWidth = kRemoveButtonX - kListX - 20;  // a child's name and ★ いま, clear of けす
constexpr int kYesButtonWidth = 170, kNoButtonWidth = 150;
constexpr HintButton kMenuButton = MenuButtonAt(kHintButtonsLeft);
constexpr HintButton kYesButton{"はい、けす", HintButtonBox(kHintButtonsLeft, kYesButtonWidth)};
constexpr HintButton kNoButton{
    "いいえ", HintButtonBox(kHintButtonsLeft + kYesButtonWidth + kHintButtonGap, kNoButtonWidth)};
// Where a later child has けす, the unnamed first child has なまえ: the kana board for their name, as N.
constexpr chalk::Box kNameFirstButton{kRemoveButtonX, kListTop, kRemoveButtonWidth, chalk::kPlayerLineSize};

unsigned int White() { return chalk::Colour(chalk::kWhite); }
unsigned int Yellow() { return chalk::Colour(chalk::kYellow); }
unsigned int Magenta() { return chalk::Colour(chalk::kMagenta); }

// Her answer to a refused name, by the reason.
PlayersAnswer RefusalOf(players::NameProblem problem) {
    switch (problem) {
        case players::NameProblem::Empty: return PlayersAnswer::NoName;
        case players::NameProblem::TooLong: return PlayersAnswer::NameTooLong;
        case players::NameProblem::Control:
        case players::NameProblem::NotText: return PlayersAnswer::NameNotText;
        case players::NameProblem::NotDrawn: return PlayersAnswer::NameNotDrawn;
        case players::NameProblem::Taken: return PlayersAnswer::NameTaken;
        case players::NameProblem::None: break;
    }
    return PlayersAnswer::None;
}

bool FirstUnnamed(const players::Roster& roster) { return roster.players.front().name.empty(); }

int LineCount(const players::Roster& roster) {
    return static_cast<int>(roster.players.size()) + 1;  // the add line last
}

int LineStep(const players::Roster& roster) {
    return std::min(kLineStep, (kLastLineTop - kListTop) / (LineCount(roster) - 1));
}

int LineTop(const players::Roster& roster, int line) { return kListTop + line * LineStep(roster); }

// A new child under the name, or the first child named; the number of the child named.
base::Result<int> KeepName(bool namingFirst, players::Roster& roster, const std::string& name) {
    if (!namingFirst) return players::AddPlayer(roster, name);
    const base::Result<> named = players::NameFirstPlayer(roster, name);
    if (!named) return base::Failure{named.Reason()};
    return 1;
}

// The name written so far on the kana board, on the list's first line; the board under it.
void DrawBoard(const players::KanaBoard& board, const Taps& taps) {
    platform::SetDefaultFontSize(chalk::kPlayerLineSize);
    platform::DrawText(kListX, kListTop, Yellow(), "なまえ：");
    platform::DrawText(kNameFieldX, kListTop, White(), "%s", board.Name().c_str());
    const players::KanaKey* pressed = nullptr;
    for (const players::KanaKey& key : players::KanaBoard::Keys())
        if (taps.Pressing(key.box)) pressed = &key;
    board.Draw(pressed);
}

void DrawList(const PlayersStep& step, int nameField, const players::Roster& roster) {
    platform::SetDefaultFontSize(chalk::kPageHeadingSize);
    platform::DrawText(chalk::kPageHeadingPlace.x, chalk::kPageHeadingPlace.y, White(), "だれが あそぶ？");
    if (step.mode == PlayersMode::Board) return;  // the board takes the list's place
    platform::SetDefaultFontSize(chalk::kPlayerLineSize);
    for (int line = 0; line < LineCount(roster); ++line) {
        const int y = LineTop(roster, line);
        const bool add = line == LineCount(roster) - 1;
        const unsigned int colour = line == step.cursor ? Magenta() : White();
        if (line == step.cursor) platform::DrawText(kCursorX, y, Magenta(), "→");
        if (step.mode == PlayersMode::Typing && line == (step.namingFirst ? 0 : LineCount(roster) - 1)) {
            platform::DrawText(kListX, y, Yellow(), "なまえ：");
            platform::DrawInputField(kNameFieldX, y, nameField);
            continue;
        }
        if (add) {
            platform::DrawText(kListX, y, colour, "%s", kAddLine);
            continue;
        }
        const players::Player& player = roster.players[static_cast<std::size_t>(line)];
        platform::DrawText(kListX, y, colour, "%s", players::ShownName(player).c_str());
        if (player.number == roster.current) platform::DrawText(kNowMarkX, y, Yellow(), "★ いま");
    }
}

// A later child's けす buttons, lit while held, and the letter's keys as buttons, from the first tap on.
void DrawTouchButtons(const PlayersStep& step, const players::Roster& roster, const Taps& taps) {
    if (step.mode == PlayersMode::ConfirmRemove) DrawHintButtons({kYesButton, kNoButton}, taps);
    if (step.mode != PlayersMode::List) return;
    DrawHintButtons({kMenuButton}, taps);
    if (FirstUnnamed(roster))
        DrawButton(kNameFirstButton, "なまえ", chalk::kButtonLabelSize, taps.Pressing(kNameFirstButton));
    for (int line = 1; line < LineCount(roster) - 1; ++line) {
        const chalk::Box button = RemoveButtonBox(roster, line);
        DrawButton(button, "けす", chalk::kButtonLabelSize, taps.Pressing(button));
    }
}

void DrawDialogue(const PlayersStep& step, const players::Roster& roster) {
    const std::array<std::string, 3> lines = PlayersDialogue(step, roster);
    // From the first tap on, the buttons stand where the keys of the list and of the question are written.
    const bool buttons = platform::PointerEverUsed() && step.mode != PlayersMode::Typing && step.mode != PlayersMode::Board;
    // A tablet has no arrows or Enter: the list's keys line names the tap.
    const char* keysLine = buttons && step.mode == PlayersMode::List ? kChooseByTapLine : lines[1].c_str();
    ::DrawDialogue(Label::Once, {lines[0].c_str(), keysLine, buttons ? nullptr : lines[2].c_str()});
}

}  // namespace

chalk::Box PlayerLineBox(const players::Roster& roster, int line) {
    return {kListX, LineTop(roster, line), kLineTapWidth, chalk::kPlayerLineSize};
}

chalk::Box RemoveButtonBox(const players::Roster& roster, int line) {
    return {kRemoveButtonX, LineTop(roster, line), kRemoveButtonWidth, chalk::kPlayerLineSize};
}

chalk::Box PlayersButtonBox(PlayersButton button) {
    switch (button) {
        case PlayersButton::Menu: return kMenuButton.box;
        case PlayersButton::Yes: return kYesButton.box;
        case PlayersButton::No: return kNoButton.box;
        case PlayersButton::NameFirst: return kNameFirstButton;
    }
    return {};
}

void PlayersPage::BackToList() {
    if (nameField_ >= 0) platform::ReleaseInputField(nameField_);
    nameField_ = -1;
    step_.mode = PlayersMode::List;
    deleteHeldSince_ = -1;
    keys_.Open();  // the key that ended the last step must be let go first
}

bool PlayersPage::MayName(const players::Roster& roster, bool namingFirst) {
    if (!namingFirst && roster.players.size() >= static_cast<std::size_t>(players::kMostPlayers)) {
        step_.message = AnswerLine(PlayersAnswer::Full, "");
        return false;
    }
    if (roster.root.empty()) {
        step_.message = AnswerLine(PlayersAnswer::CannotAdd, "");
        return false;
    }
    return true;
}

void PlayersPage::StartTyping(const players::Roster& roster, bool namingFirst) {
    if (!MayName(roster, namingFirst)) return;
    nameField_ = platform::MakeInputField(kNameCells, platform::FieldCancel::NotAllowed, platform::FieldBytes::Any,
                                              platform::FieldChars::Any);
    platform::ActivateInputField(nameField_);
    step_.mode = PlayersMode::Typing;
    step_.namingFirst = namingFirst;
    step_.message.clear();
    keys_.Open();
}

bool PlayersPage::KeepWritten(players::Roster& roster, const std::string& name) {
    const players::NameProblem problem = players::CheckName(roster, name);
    if (problem != players::NameProblem::None) {
        step_.message = AnswerLine(RefusalOf(problem), name);
        return false;
    }
    const base::Result<int> added = KeepName(step_.namingFirst, roster, name);
    if (!added) {
        base::Log("player not added: %s", added.Reason().c_str());
        step_.message = AnswerLine(PlayersAnswer::NameNotKept, name);
        return false;
    }
    for (std::size_t i = 0; i < roster.players.size(); ++i)
        if (roster.players[i].number == *added) step_.cursor = static_cast<int>(i);
    // The child just named is the one who plays: a parent adds a child who wants to play now, and
    // ★ いま and the cursor then stand on the same line.
    const base::Result<> chosen = players::ChoosePlayer(roster, *added);
    if (!chosen) base::Log("player choice not remembered: %s", chosen.Reason().c_str());
    putInPlay_ = true;
    step_.message = AnswerLine(PlayersAnswer::Welcome, name);
    BackToList();
    return true;
}

void PlayersPage::FinishTyping(players::Roster& roster) {
    const std::string name(players::TrimName(platform::GetInputFieldText(nameField_)));
    if (!KeepWritten(roster, name)) platform::ActivateInputField(nameField_);  // back to typing, the name kept to mend
}

void PlayersPage::StartBoard(const players::Roster& roster, bool namingFirst) {
    if (!MayName(roster, namingFirst)) return;
    board_.Start();
    step_.mode = PlayersMode::Board;
    step_.namingFirst = namingFirst;
    step_.message.clear();
    keys_.Open();
}

void PlayersPage::RunBoard(players::Roster& roster) {
    if (keys_.Pressed({platform::KeyTab}) == platform::KeyTab) {
        step_.message.clear();
        BackToList();
        return;
    }
    for (const players::KanaKey& key : players::KanaBoard::Keys()) {
        if (!taps_.Tapped(key.box)) continue;
        const players::KanaBoardStep step = board_.Press(key);
        if (step == players::KanaBoardStep::GiveUp) {
            step_.message.clear();
            BackToList();
        }
        if (step == players::KanaBoardStep::Done) KeepWritten(roster, board_.Name());  // a refused name stays to mend
        return;
    }
}

bool PlayersPage::RemoveHeld(const players::Roster& roster) {
    int held = -1;
    for (int line = 1; line < LineCount(roster) - 1; ++line)
        if (taps_.Pressing(RemoveButtonBox(roster, line))) held = line;
    if (held < 0 || held != removeHeldLine_) {
        removeHeldLine_ = held;
        removeHeldSince_ = platform::GetMilliseconds();
        return false;
    }
    if (platform::MillisecondsSince(removeHeldSince_) < kRemoveHoldMs) return false;
    removeHeldLine_ = -1;
    step_.cursor = held;
    step_.mode = PlayersMode::ConfirmRemove;
    keys_.Open();
    return true;
}

PlayersExit PlayersPage::RunList(players::Roster& roster) {
    if (RemoveHeld(roster)) return PlayersExit::Stay;
    if (FamilyReportAsked(keys_, taps_)) return PlayersExit::FamilyReport;
    if (taps_.Tapped(kMenuButton.box)) return PlayersExit::Menu;
    if (FirstUnnamed(roster) && taps_.Tapped(kNameFirstButton)) {
        step_.cursor = 0;
        StartBoard(roster, true);
        return PlayersExit::Stay;
    }
    for (int line = 0; line < LineCount(roster); ++line) {
        if (!taps_.Tapped(PlayerLineBox(roster, line))) continue;
        step_.cursor = line;
        if (OnAddLine(step_, roster)) {
            StartBoard(roster, false);
            return PlayersExit::Stay;
        }
        return Choose(roster);
    }
    const bool deleteHeld = platform::IsKeyDown(platform::KeyDelete) == platform::KeyState::Held;
    if (!deleteHeld || OnAddLine(step_, roster)) {
        deleteHeldSince_ = -1;
    } else if (deleteHeldSince_ < 0) {
        deleteHeldSince_ = platform::GetMilliseconds();
    } else if (platform::MillisecondsSince(deleteHeldSince_) >= kRemoveHoldMs) {
        deleteHeldSince_ = -1;
        if (step_.cursor == 0) {
            step_.message = AnswerLine(PlayersAnswer::FirstStays, "");
        } else {
            step_.mode = PlayersMode::ConfirmRemove;
            keys_.Open();
        }
        return PlayersExit::Stay;
    }
    const int key = keys_.Pressed(
        {platform::KeyUp, platform::KeyDown, platform::KeyEnter, platform::KeySpace, platform::KeyTab, platform::KeyN});
    const int lines = LineCount(roster);
    if (key == platform::KeyUp) step_.cursor = (step_.cursor + lines - 1) % lines;
    if (key == platform::KeyDown) step_.cursor = (step_.cursor + 1) % lines;
    if (key == platform::KeySpace || key == platform::KeyTab) return PlayersExit::Menu;
    if (key == platform::KeyN && step_.cursor == 0 && FirstUnnamed(roster))
        StartTyping(roster, true);
    if (key != platform::KeyEnter) return PlayersExit::Stay;
    if (OnAddLine(step_, roster)) {
        StartTyping(roster, false);
        return PlayersExit::Stay;
    }
    return Choose(roster);
}

PlayersExit PlayersPage::Choose(players::Roster& roster) {
    const int number = roster.players[static_cast<std::size_t>(step_.cursor)].number;
    const base::Result<> chosen = players::ChoosePlayer(roster, number);
    if (!chosen) base::Log("player choice not remembered: %s", chosen.Reason().c_str());
    return PlayersExit::Chosen;
}

void PlayersPage::RunTyping(players::Roster& roster) {
    if (keys_.Pressed({platform::KeyTab}) == platform::KeyTab) {
        step_.message.clear();
        BackToList();
        return;
    }
    if (platform::CheckInputField(nameField_) == platform::FieldStatus::Finished) FinishTyping(roster);
}

void PlayersPage::RunConfirm(players::Roster& roster) {
    int key = keys_.Pressed({platform::KeyY, platform::KeyN, platform::KeySpace, platform::KeyTab,
                                 platform::KeyEnter});
    if (taps_.Tapped(kYesButton.box)) key = platform::KeyY;  // the buttons answer as the keys do
    if (taps_.Tapped(kNoButton.box)) key = platform::KeyN;
    if (key == 0) return;
    step_.message.clear();
    if (key == platform::KeyY) {
        const std::string name = players::ShownName(roster.players[static_cast<std::size_t>(step_.cursor)]);
        const base::Result<> removed =
            players::RemovePlayer(roster, roster.players[static_cast<std::size_t>(step_.cursor)].number);
        if (removed) {
            step_.message = AnswerLine(PlayersAnswer::Removed, name);
            step_.cursor = 0;
        } else {
            base::Log("player not removed: %s", removed.Reason().c_str());
            step_.message = AnswerLine(PlayersAnswer::NotRemoved, name);
        }
    }
    BackToList();
}

void PlayersPage::Open(players::Roster& roster) {
    // Read afresh: another copy of the game, or --add-player, may have added a child since.
    roster = players::ReadRoster(CurrentSavedFolders());
    opening_ = true;
    step_.mode = PlayersMode::List;
    step_.cursor = roster.current - 1;
    for (std::size_t i = 0; i < roster.players.size(); ++i)
        if (roster.players[i].number == roster.current) step_.cursor = static_cast<int>(i);
    deleteHeldSince_ = -1;
    removeHeldLine_ = -1;
    putInPlay_ = false;
    step_.message.clear();
}

PlayersExit PlayersPage::RunFrame(players::Roster& roster) {
    if (opening_) {
        opening_ = false;
        keys_.Open();
    }
    pictures_.Draw();
    taps_.Collect();
    PlayersExit exit = PlayersExit::Stay;
    switch (step_.mode) {
        case PlayersMode::List: exit = RunList(roster); break;
        case PlayersMode::Typing: RunTyping(roster); break;
        case PlayersMode::Board: RunBoard(roster); break;
        case PlayersMode::ConfirmRemove: RunConfirm(roster); break;
    }
    DrawList(step_, nameField_, roster);
    if (step_.mode == PlayersMode::Board) DrawBoard(board_, taps_);
    if (step_.mode == PlayersMode::List) DrawFamilyReportKey(taps_);
    if (platform::PointerEverUsed()) DrawTouchButtons(step_, roster, taps_);
    DrawDialogue(step_, roster);
    // Leaving after a child was named and put in play: the menu shows their bests.
    if (exit == PlayersExit::Menu && putInPlay_) return PlayersExit::Chosen;
    return exit;
}

bool PlayersPage::TypingName() const { return step_.mode == PlayersMode::Typing || step_.mode == PlayersMode::Board; }

void PlayersPage::Tell(const std::string& line) { step_.message = line; }
