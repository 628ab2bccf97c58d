#include "players/players_screen.h"

#include <algorithm>
#include <array>

#include "base/log.h"
#include "common/dialogue_lines.h"
#include "platform/platform.h"

namespace {

constexpr const char* kSpeaker = "ほしのユメ";
constexpr const char* kAddLine = "＋ あたらしい プレイヤー";
constexpr int kListX = 110, kListTop = 100, kLineStep = 34, kListSize = 28;
// The lowest a line may start and stay clear of the letter: a full family's lines close up.
constexpr int kLastLineTop = 350;
// Room for ten double-width characters: the name's own limit is checked when it is added.
constexpr int kNameCells = 2 * players::kLongestName;

unsigned int White() { return platform::MakeColor(255, 255, 255); }
unsigned int Yellow() { return platform::MakeColor(255, 255, 0); }
unsigned int Magenta() { return platform::MakeColor(255, 0, 255); }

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

int LineCount(const players::Roster& roster) {
    return static_cast<int>(roster.players.size()) + 1;  // the add line last
}

int LineStep(const players::Roster& roster) {
    return std::min(kLineStep, (kLastLineTop - kListTop) / (LineCount(roster) - 1));
}

bool OnAddLine(const PlayersPage& page, const players::Roster& roster) {
    return page.cursor == LineCount(roster) - 1;
}

void StartVisit(PlayersPage& page, players::Roster& roster) {
    // Read afresh: another copy of the game, or --add-player, may have added a child since.
    roster = players::ReadRoster(CurrentSavedFolders());
    page.entryPending = false;
    page.keys.Open();
    page.mode = PlayersMode::List;
    page.cursor = roster.current - 1;
    for (std::size_t i = 0; i < roster.players.size(); ++i)
        if (roster.players[i].number == roster.current) page.cursor = static_cast<int>(i);
    page.deleteHeldSince = -1;
    page.message.clear();
}

void BackToList(PlayersPage& page) {
    if (page.nameField >= 0) platform::ReleaseInputField(page.nameField);
    page.nameField = -1;
    page.mode = PlayersMode::List;
    page.deleteHeldSince = -1;
    page.keys.Open();  // the key that ended the last step must be let go first
}

void StartTyping(PlayersPage& page, const players::Roster& roster, bool namingFirst) {
    if (!namingFirst && roster.players.size() >= static_cast<std::size_t>(players::kMostPlayers)) {
        page.message = AnswerLine(PlayersAnswer::Full, "");
        return;
    }
    if (roster.root.empty()) {
        page.message = AnswerLine(PlayersAnswer::CannotAdd, "");
        return;
    }
    page.nameField = platform::MakeInputField(kNameCells, platform::FieldCancel::NotAllowed, platform::FieldBytes::Any,
                                              platform::FieldChars::Any);
    platform::ActivateInputField(page.nameField);
    page.mode = PlayersMode::Typing;
    page.namingFirst = namingFirst;
    page.message.clear();
    page.keys.Open();
}

// A new child under the name, or the first child named; the number of the child named.
base::Result<int> KeepName(const PlayersPage& page, players::Roster& roster, const std::string& name) {
    if (!page.namingFirst) return players::AddPlayer(roster, name);
    const base::Result<> named = players::NameFirstPlayer(roster, name);
    if (!named) return base::Failure{named.Reason()};
    return 1;
}

void FinishTyping(PlayersPage& page, players::Roster& roster) {
    const std::string name(players::TrimName(platform::GetInputFieldText(page.nameField)));
    const players::NameProblem problem = players::CheckName(roster, name);
    if (problem != players::NameProblem::None) {
        page.message = AnswerLine(RefusalOf(problem), name);
        platform::ActivateInputField(page.nameField);  // back to typing, the name kept to mend
        return;
    }
    const base::Result<int> added = KeepName(page, roster, name);
    if (!added) {
        base::Log("player not added: %s", added.Reason().c_str());
        page.message = AnswerLine(PlayersAnswer::NameNotKept, name);
        platform::ActivateInputField(page.nameField);
        return;
    }
    for (std::size_t i = 0; i < roster.players.size(); ++i)
        if (roster.players[i].number == *added) page.cursor = static_cast<int>(i);
    page.message = AnswerLine(PlayersAnswer::Welcome, name);
    BackToList(page);
}

PlayersExit RunList(PlayersPage& page, players::Roster& roster) {
    const bool deleteHeld = platform::IsKeyDown(platform::KeyDelete) == platform::KeyState::Held;
    if (!deleteHeld || OnAddLine(page, roster)) {
        page.deleteHeldSince = -1;
    } else if (page.deleteHeldSince < 0) {
        page.deleteHeldSince = platform::GetMilliseconds();
    } else if (platform::MillisecondsSince(page.deleteHeldSince) >= kRemoveHoldMs) {
        page.deleteHeldSince = -1;
        if (page.cursor == 0) {
            page.message = AnswerLine(PlayersAnswer::FirstStays, "");
        } else {
            page.mode = PlayersMode::ConfirmRemove;
            page.keys.Open();
        }
        return PlayersExit::Stay;
    }
    const int key = page.keys.Pressed(
        {platform::KeyUp, platform::KeyDown, platform::KeyEnter, platform::KeySpace, platform::KeyTab, platform::KeyN});
    const int lines = LineCount(roster);
    if (key == platform::KeyUp) page.cursor = (page.cursor + lines - 1) % lines;
    if (key == platform::KeyDown) page.cursor = (page.cursor + 1) % lines;
    if (key == platform::KeySpace || key == platform::KeyTab) return PlayersExit::Menu;
    if (key == platform::KeyN && page.cursor == 0 && roster.players.front().name.empty())
        StartTyping(page, roster, true);
    if (key != platform::KeyEnter) return PlayersExit::Stay;
    if (OnAddLine(page, roster)) {
        StartTyping(page, roster, false);
        return PlayersExit::Stay;
    }
    const int number = roster.players[static_cast<std::size_t>(page.cursor)].number;
    const base::Result<> chosen = players::ChoosePlayer(roster, number);
    if (!chosen) base::Log("player choice not remembered: %s", chosen.Reason().c_str());
    return PlayersExit::Chosen;
}

void RunTyping(PlayersPage& page, players::Roster& roster) {
    if (page.keys.Pressed({platform::KeyTab}) == platform::KeyTab) {
        page.message.clear();
        BackToList(page);
        return;
    }
    if (platform::CheckInputField(page.nameField) == platform::FieldStatus::Finished) FinishTyping(page, roster);
}

void RunConfirm(PlayersPage& page, players::Roster& roster) {
    const int key = page.keys.Pressed({platform::KeyY, platform::KeyN, platform::KeySpace, platform::KeyTab,
                                       platform::KeyEnter});
    if (key == 0) return;
    page.message.clear();
    if (key == platform::KeyY) {
        const std::string name = players::ShownName(roster.players[static_cast<std::size_t>(page.cursor)]);
        const base::Result<> removed =
            players::RemovePlayer(roster, roster.players[static_cast<std::size_t>(page.cursor)].number);
        if (removed) {
            page.message = AnswerLine(PlayersAnswer::Removed, name);
            page.cursor = 0;
        } else {
            base::Log("player not removed: %s", removed.Reason().c_str());
            page.message = AnswerLine(PlayersAnswer::NotRemoved, name);
        }
    }
    BackToList(page);
}

void DrawList(const PlayersPage& page, const players::Roster& roster) {
    platform::SetDefaultFontSize(45);
    platform::DrawText(60, 25, White(), "だれが あそぶ？");
    platform::SetDefaultFontSize(kListSize);
    for (int line = 0; line < LineCount(roster); ++line) {
        const int y = kListTop + line * LineStep(roster);
        const bool add = line == LineCount(roster) - 1;
        const unsigned int colour = line == page.cursor ? Magenta() : White();
        if (line == page.cursor) platform::DrawText(kListX - 40, y, Magenta(), "→");
        if (page.mode == PlayersMode::Typing && line == (page.namingFirst ? 0 : LineCount(roster) - 1)) {
            platform::DrawText(kListX, y, Yellow(), "なまえ：");
            platform::DrawInputField(kListX + 4 * kListSize, y, page.nameField);
            continue;
        }
        if (add) {
            platform::DrawText(kListX, y, colour, "%s", kAddLine);
            continue;
        }
        const players::Player& player = roster.players[static_cast<std::size_t>(line)];
        platform::DrawText(kListX, y, colour, "%s", players::ShownName(player).c_str());
        if (player.number == roster.current) platform::DrawText(kListX + 11 * kListSize, y, Yellow(), "★ いま");
    }
}

void DrawDialogue(const PlayersPage& page, const players::Roster& roster) {
    const std::array<std::string, 3> lines = PlayersDialogue(page, roster);
    platform::SelectFont(kDialogueFace, platform::Charset::SystemDefault);
    DrawSpeakerLine(kSpeaker, lines[0].c_str(), 1);
    DrawPlainLine(lines[1].c_str(), 1);
    DrawPlainLine(lines[2].c_str(), 2);
    platform::SelectFont("こくばん", platform::Charset::SystemDefault);
}

}  // namespace

std::string AnswerLine(PlayersAnswer answer, const std::string& name) {
    switch (answer) {
        case PlayersAnswer::Welcome: return name + "さん、よろしくね！";
        case PlayersAnswer::Removed: return name + "さんを リストから はずしました。";
        case PlayersAnswer::NoName: return "なまえを いれてくださいね。";
        case PlayersAnswer::NameTooLong: return "なまえは 10文字までですよ。";
        case PlayersAnswer::NameNotText: return "つかえない 文字が はいっていますよ。";
        case PlayersAnswer::NameNotDrawn: return "こくばんに かけない 文字が はいっていますよ。";
        case PlayersAnswer::NameTaken: return "その なまえの プレイヤーは もう いますよ。";
        case PlayersAnswer::NameNotKept: return "いまは なまえを のこせませんでした。";
        case PlayersAnswer::Full: return "プレイヤーは 8人までですよ。";
        case PlayersAnswer::CannotAdd: return "このパソコンでは プレイヤーを ふやせません。";
        case PlayersAnswer::FirstStays: return "さいしょの プレイヤーは けせませんよ。";
        case PlayersAnswer::NotRemoved: return "いまは けせませんでした。";
        case PlayersAnswer::None: break;
    }
    return "";
}

// What to do now, or the answer to what the child just did, then the keys.
std::array<std::string, 3> PlayersDialogue(const PlayersPage& page, const players::Roster& roster) {
    std::array<std::string, 3> lines = {"だれが あそびますか？", "↑↓：えらぶ　エンター：けってい", "スペース・タブ：メニュー"};
    if (page.mode == PlayersMode::Typing) {
        lines = {"なまえを いれてね（10文字まで）。", "エンター：けってい　タブ：やめる", ""};
    } else if (page.mode == PlayersMode::ConfirmRemove) {
        const std::string name = players::ShownName(roster.players[static_cast<std::size_t>(page.cursor)]);
        lines = {name + "さんを けしますか？", "きろくは べつの ばしょに のこります。", "Y：けす　N：けさない"};
    } else if (page.cursor == 0 && roster.players.front().name.empty()) {
        lines[2] = "スペース・タブ：メニュー　N：なまえを つける";
    } else if (page.cursor > 0 && !OnAddLine(page, roster)) {
        lines[2] = "スペース・タブ：メニュー　デリート長おし：けす";
    }
    if (!page.message.empty() && page.mode != PlayersMode::ConfirmRemove) lines[0] = page.message;
    return lines;
}

PlayersExit RunPlayersPage(PlayersPage& page, players::Roster& roster) {
    if (page.entryPending) StartVisit(page, roster);
    page.pictures.Draw();
    PlayersExit exit = PlayersExit::Stay;
    switch (page.mode) {
        case PlayersMode::List: exit = RunList(page, roster); break;
        case PlayersMode::Typing: RunTyping(page, roster); break;
        case PlayersMode::ConfirmRemove: RunConfirm(page, roster); break;
    }
    DrawList(page, roster);
    DrawDialogue(page, roster);
    if (exit != PlayersExit::Stay) page.entryPending = true;
    return exit;
}

void DrawPlayerCorner(const players::Roster& roster) {
    if (players::OnlyUnnamedPlayer(roster)) {
        platform::SetDefaultFontSize(22);
        platform::DrawText(40, 30, White(), "Pキー：プレイヤー");
        return;
    }
    platform::SetDefaultFontSize(28);
    platform::DrawText(40, 25, Yellow(), "%s", players::ShownName(*players::CurrentPlayer(roster)).c_str());
    platform::SetDefaultFontSize(20);
    platform::DrawText(40, 62, White(), "Pキー：プレイヤー");
}
