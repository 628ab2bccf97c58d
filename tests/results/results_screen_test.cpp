// The results screen frame by frame: time-up page, verdict, comment and closing pages.
#include <sys/stat.h>

#include <cstdio>
#include <vector>

#include "base/base_state.h"
#include "base/log.h"
#include "results_session.h"

namespace results_testing {
namespace {

using testing_support::ReadFile;
using testing_support::WriteFile;

// Compared character by character with the drawn dialogue, blank lines included, so it must change
// together with the text on the screen.
const std::vector<std::string> kClosingLines = {
    "それでは、またテャレンジしてくださいね！", "", "スペースでメニュー画面へ", ""};

// Tells a file that was saved again from one left alone, even when the contents are equal: a save
// that puts a new file in place changes the number. A missing file gives 0.
ino_t Inode(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

using ResultsScreenTest = ResultsSession;

// The picture grows from 0.30 in frame 1 to 1.1 in frame 17 and then keeps its size. Running on to
// frame 40 shows that it stays there.
TEST_F(ResultsScreenTest, TimeUpPictureGrowsSeventeenFramesAndTheWhistleSoundsOnce) {
    for (int frame = 1; frame <= 40; ++frame) {
        Frame(subtractionResults);
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        const std::vector<int> timeUp = ImageIndexes("time up.png");
        ASSERT_EQ(timeUp.size(), 1u);
        // The index is a position in the list of draw calls of the last frame, so it holds until
        // the next Frame. The size check before it must be fatal, or an empty list would be
        // indexed.
        const DrawCall& picture = headless::LastFrame()[timeUp[0]];
        EXPECT_EQ(picture.kind, DrawCall::RotatedImage);
        EXPECT_EQ(std::vector<int>({picture.x, picture.y, picture.cx, picture.cy}),
                  std::vector<int>({375, 205, 216, 216}));
        if (frame == 1) {
            EXPECT_DOUBLE_EQ(picture.scale, 0.30);
        } else if (frame < 17) {
            EXPECT_LT(picture.scale, 1.1);
        } else {
            EXPECT_DOUBLE_EQ(picture.scale, 1.1);
        }
        EXPECT_EQ(DialogueLines(), std::vector<std::string>({"時間終了です", "", "", ""}));
        EXPECT_EQ(TextAt(105, 415), kLabel);
        EXPECT_FALSE(TextAt(100, 150)) << "the score shows only from the verdict on";
    }
    // Counts the starts over all forty frames: the page is drawn each frame, but the whistle must
    // not begin again.
    EXPECT_EQ(SoundStarts("ホイッスル.mp3", platform::PlayMode::Background), 1);
}

struct VerdictCase {
    const char* stored;
    int score;
    std::vector<std::string> lines;
    const char* fileAfter;
};

// A score must exceed the best to replace it; a tie is a near miss. With 20 stored, 14 is six
// short and still near, while 13 is seven short and a clear miss.
TEST_F(ResultsScreenTest, VerdictAgainstTheStoredBest) {
    const std::vector<std::string> newBest = {"いままでの記録を超えました", "", "", ""};
    const std::vector<std::string> nearMiss = {
        "惜しいです！！", "ハイスコアまでもう少しです。",
        "めげずにもう一度チャンレンジしてみてください。", ""};
    const std::vector<std::string> clearMiss = {"残念!", "今までの最高記録を更新できませんでした",
                                                "", ""};
    const VerdictCase cases[] = {
        {"20", 21, newBest, "21"},   {"20", 20, nearMiss, "20"}, {"20", 14, nearMiss, "20"},
        {"20", 13, clearMiss, "20"}, {"0", 0, nearMiss, "0"},
        {"-2147483648", 0, newBest, "0"},  // the near-miss margin must not overflow
        {"2147483647", 5, clearMiss, "2147483647"},
    };
    const std::string file = ScoreFile(subtractionResults);
    for (const VerdictCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", score " << c.score);
        // A single Enter must lead to page 1 below, so each case has to start on the time-up page
        // again.
        Reset();
        WriteFile(file, c.stored);
        // Read after the test's own write, so that a changed number can come from the screen's
        // save alone.
        const ino_t before = Inode(file);
        drill.state.score = c.score;
        // This frame shows the time-up page without Enter; the key comes in the first pass of the
        // loop.
        Frame(subtractionResults);
        // The later frames must repeat the verdict, not weigh the score again. After 21 has
        // replaced 20, a second weighing would compare 21 with 21 and turn the new best into a
        // near miss.
        for (int frame = 0; frame < 3; ++frame) {
            if (frame == 0) TapEnter();
            Frame(subtractionResults);
            ASSERT_EQ(drill.results.page, 1);
            EXPECT_EQ(DialogueLines(), c.lines);
            EXPECT_EQ(ReadFile(file), c.fileAfter);
        }
        const bool newBestWritten = c.lines == newBest;
        EXPECT_EQ(Inode(file) != before, newBestWritten) << "written although no new best";
        EXPECT_EQ(TextAt(100, 150), "きろく：" + std::to_string(c.score));
        const auto score = TextCall("きろく：" + std::to_string(c.score));
        ASSERT_TRUE(score);
        EXPECT_EQ(score->size, 100);
        EXPECT_EQ(score->face, "こくばん");
    }
}

// Enter held when the results screen opens turns to the verdict on the very first frame.
// The verdict must still weigh this mode's file, not a best of another mode left in memory.
struct FirstFrameCase {
    const char* name;
    int inMemory;                 // best of the mode played before
    std::optional<std::string> stored;  // this mode's file; nullopt: missing
    int score;
    std::string fileAfter;
};

TEST_F(ResultsScreenTest, EnterOnTheFirstFrameWeighsThisModesBest) {
    // In the first case, weighing 25 against the 50 in memory would leave the file at 20; in the
    // second, weighing it against 0 would overwrite the 30. A missing file or one without a number
    // gives no best to beat, so 25 is stored.
    const FirstFrameCase cases[] = {
        {"higher best of another mode", 50, "20", 25, "25"},
        {"lower best in memory", 0, "30", 25, "30"},
        {"no file for this mode yet", 50, std::nullopt, 25, "25"},
        {"no number in this mode's file", 50, "abc", 25, "25"},
    };
    const std::string file = ScoreFile(additionResults);
    for (const FirstFrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        // The file of the case before must go, or the case without a file would find one.
        std::remove(file.c_str());
        if (c.stored) WriteFile(file, *c.stored);
        drill.results.bestScore = c.inMemory;
        drill.state.score = c.score;
        // Pressed before the first frame, so opening the screen, reading the best and giving the
        // verdict fall into the same frame.
        TapEnter();
        Frame(additionResults);
        ASSERT_EQ(drill.results.page, 1);
        EXPECT_EQ(ReadFile(file), c.fileAfter);
    }
}

// A score file without a number is read, and its reason logged, once for the page: not on
// every one of the frames the time-up page shows before Enter.
TEST_F(ResultsScreenTest, AnUnreadableBestIsLoggedOnceWhileTheTimeUpPageShows) {
    const std::string file = ScoreFile(additionResults);
    WriteFile(file, "abc");
    // Empties the log before the frames run, so the count below holds this page's lines alone.
    base::ResetBase();
    for (int frame = 0; frame < 60; ++frame) Frame(additionResults);
    int reasons = 0;
    for (const std::string& line : base::LoggedLines()) reasons += line.find("best score not read") != std::string::npos;
    EXPECT_EQ(reasons, 1);
    // No Enter was pressed, so all sixty frames showed the time-up page.
    EXPECT_EQ(drill.results.page, 0);
    base::ResetBase();
}

// The first turn comes at once and the others 500 to 516 ms apart. The twelfth therefore falls at
// 5676 ms at the latest, within the 6000 ms of holding, and a thirteenth could come no sooner than
// the release.
TEST_F(ResultsScreenTest, EnterHeldTurnsOnePageEvery500MillisecondsUpToTheClosingPage) {
    const int start = headless::Now();
    headless::HoldKey(platform::KeyEnter, start, start + 6000);
    std::vector<int> turns;
    int page = drill.results.page;
    // Runs 500 ms past the release, so a turn that came without the key would be counted too.
    while (headless::Now() < start + 6500) {
        // Taken before the frame, because Frame moves the clock on and the turn belongs to the
        // time at which the frame began.
        const int frameTime = headless::Now();
        Frame(mixedResults);
        if (drill.results.page != page) {
            ASSERT_EQ(drill.results.page, page + 1);
            page = drill.results.page;
            turns.push_back(frameTime);
        }
        // Page 8 is the closing page of the mixed mode. The page number goes on counting while
        // Enter is held, but the closing lines stay.
        if (page >= 8) {
            EXPECT_EQ(DialogueLines(), kClosingLines) << "page " << page;
        } else {
            EXPECT_NE(DialogueLines(), kClosingLines) << "page " << page;
        }
    }
    ASSERT_EQ(turns.size(), 12u);
    EXPECT_EQ(turns.front(), start) << "the first turn waits for nothing";
    for (size_t i = 1; i < turns.size(); ++i) {
        EXPECT_GE(turns[i] - turns[i - 1], 500);
        EXPECT_LT(turns[i] - turns[i - 1], 500 + 17) << "a frame late";
    }
}

// closingPage is the first page with the closing lines, and lastCommentLines is what the page just
// before it shows.
struct ModeCase {
    const ResultsScript* script;
    int closingPage;
    std::vector<std::string> lastCommentLines;
};

// Page 0 is time up, page 1 the verdict, and comments begin on page 2. A closing page of 6 thus
// means four comment pages, 7 means five and 8 means six.
TEST_F(ResultsScreenTest, ClosingPageComesAfterEachModesComments) {
    const ModeCase cases[] = {
        {&subtractionResults, 6,
         {"ただ街を歩いているだけでも小さな喜びを発見できるか", "かもしれません。", "", ""}},
        {&multiplicationResults, 6,
         {"特に掛け算は日常生活で使う機会が多いのでかなり役に", "立つと思います。", "", ""}},
        {&additionResults, 7,
         {"それは「補数」というものを使って計算しているんですよ。",
          "興味がある人はぐぐってみてください", "", ""}},
        {&mixedResults, 8, {"これ以上は秘密ですっ！", "自分の目で確かめてくださいね。", "", ""}},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.script->highScorePath);
        // The page is set directly, without Enter, so no waiting time between turns comes into
        // play.
        drill.results.page = 2;
        Frame(*c.script);
        const std::string firstComment = "数学や算数は継続することで大きな能力向上を図ること";
        // Searching backwards from position 0 can match at the very start alone, so this checks a
        // prefix. The four modes share this first comment.
        EXPECT_EQ(DialogueLines()[0].rfind(firstComment, 0), 0u);
        drill.results.page = c.closingPage - 1;
        Frame(*c.script);
        EXPECT_EQ(DialogueLines(), c.lastCommentLines);
        // Enter can turn the page beyond the last comment, so numbers well past the end, such as
        // 56 for subtraction, must still give the closing lines.
        for (int page : {c.closingPage, c.closingPage + 1, c.closingPage + 50}) {
            drill.results.page = page;
            Frame(*c.script);
            EXPECT_EQ(DialogueLines(), kClosingLines) << "page " << page;
        }
    }
}

TEST_F(ResultsScreenTest, ThreeLineCommentPagesKeepTheirPunctuation) {
    drill.results.page = 4;
    Frame(subtractionResults);
    EXPECT_EQ(DialogueLines(),
              std::vector<std::string>({"今回は引き算に挑戦しましたが人生はプラス思考で生き,",
                                        "ていきましょうね。",
                                        "何事も良い方向に考えることは大事です。", ""}));
    for (const DrawCall& call : headless::LastFrame()) {
        // Looks at the dialogue box alone: its label stands at height 415 and the lines below it.
        // Text further up, such as the score, has its own font.
        if (call.kind != DrawCall::Text || call.y < 415) continue;
        EXPECT_EQ(call.face, "HGRSGU.TTC");
        EXPECT_EQ(call.colour, platform::MakeColor(255, 255, 255));
        if (call.y == 415) {
            EXPECT_EQ(call.text, kLabel);
        }
    }
}

TEST_F(ResultsScreenTest, SpaceLeavesOnlyFromTheClosingPage) {
    StartPlayMusic(drill.assets);
    // Space stays down through all the frames below, so whether the screen is left depends on the
    // page and not on the moment of the key press.
    headless::HoldKey(platform::KeySpace, headless::Now(), headless::Now() + 100000);
    // Page 5 is the last comment page of multiplication, the nearest one before its closing page
    // 6.
    for (int page : {0, 1, 2, 5}) {
        drill.results.page = page;
        Frame(multiplicationResults);
        EXPECT_NE(modeRecord.mode, ReturnToMenu) << "left from page " << page;
    }
    EXPECT_EQ(SoundStarts("stop.mp3", platform::PlayMode::WaitToEnd), 0);
    drill.results.page = 6;
    Frame(multiplicationResults);
    EXPECT_EQ(modeRecord.mode, ReturnToMenu);
    EXPECT_EQ(SoundStarts("stop.mp3", platform::PlayMode::WaitToEnd), 1);
    // The music was started at the top of the test so that there is something to stop when the
    // screen is left.
    EXPECT_GE(SoundStops("mixup.mp3"), 1);
}

TEST_F(ResultsScreenTest, LetterLiesOverThePortraitOnlyInMixed) {
    struct Case {
        const ResultsScript* script;
        bool letterOnTop;
    };
    for (const Case c : {Case{&subtractionResults, false}, Case{&multiplicationResults, false},
                         Case{&additionResults, false}, Case{&mixedResults, true}}) {
        SCOPED_TRACE(c.script->highScorePath);
        Frame(*c.script);
        const std::vector<int> letter = ImageIndexes("tegami1.png");
        const std::vector<int> portrait = ImageIndexes("yume_w.png");
        ASSERT_EQ(letter.size(), 1u);
        ASSERT_EQ(portrait.size(), 1u);
        // What is drawn later in a frame covers what was drawn earlier, so a higher index means
        // lying on top.
        EXPECT_EQ(letter[0] > portrait[0], c.letterOnTop);
        const DrawCall& letterCall = headless::LastFrame()[letter[0]];
        EXPECT_EQ(std::vector<int>({letterCall.x, letterCall.y}), std::vector<int>({20, 400}));
    }
}

}  // namespace
}  // namespace results_testing
