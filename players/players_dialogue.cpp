// Her words on the players page: answers to each step and the keys of each, in a child's kana.
#include "players/players_dialogue.h"

// Builds the letter's words from the page's step and the roster alone, changing neither. The
// cursor indexes roster.players, so one past the last child is the add line: with three children,
// cursor 3.
bool OnAddLine(const PlayersStep& step, const players::Roster& roster) {
    return step.cursor == static_cast<int>(roster.players.size());
}

// Only Welcome and Removed use the name; None falls out of the switch to the empty string, which
// PlayersDialogue takes as no answer.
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
std::array<std::string, 3> PlayersDialogue(const PlayersStep& step, const players::Roster& roster) {
    std::array<std::string, 3> lines = {"だれが あそびますか？", "↑↓：えらぶ　エンター：けってい", "スペース・タブ：メニュー"};
    if (step.mode == PlayersMode::Typing) {
        lines = {"なまえを いれてね（10文字まで）。", "エンター：けってい　タブ：やめる", ""};
    } else if (step.mode == PlayersMode::Board) {
        lines = {"なまえを かいてね（10文字まで）。", "できた：けってい　やめる：もどる", ""};
    } else if (step.mode == PlayersMode::ConfirmRemove) {
        // The cursor must be on a child here, since on the add line this index would run past the
        // end.
        const std::string name = players::ShownName(roster.players[static_cast<std::size_t>(step.cursor)]);
        lines = {name + "さんを けしますか？", "きろくは べつの ばしょに のこります。", "Y：けす　N：けさない"};
    } else if (step.cursor == 0 && roster.players.front().name.empty()) {
        lines[2] = "スペース・タブ：メニュー　N：なまえを つける";
    } else if (step.cursor > 0 && !OnAddLine(step, roster)) {
        // Cursor 0 is left out because the first player cannot be removed.
        lines[2] = "スペース・タブ：メニュー　デリート長おし：けす";
    }
    // An answer can outlast its step: FirstStays is still in message when Delete is then held on a
    // later child, and would hide the question.
    if (!step.message.empty() && step.mode != PlayersMode::ConfirmRemove) lines[0] = step.message;
    return lines;
}
