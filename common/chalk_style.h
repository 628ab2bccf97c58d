// The chalk style: every colour, face, font size and speaker a page draws with, named once.
//
// A page never writes a colour, a face or a size as a number or a string of its own; it names
// them from here and lays its things out as named places of its own (a point or a rectangle
// per thing drawn, in the 1000×600 picture), so a thing that can be tapped has its rectangle.
//
//   platform::SelectFont(chalk::kBoardFace, platform::Charset::SystemDefault);
//   platform::SetDefaultFontSize(chalk::kHeadingSize);
//   platform::DrawText(kTitlePlace.x, kTitlePlace.y, chalk::Colour(chalk::kWhite), "%s", title);
#pragma once

namespace chalk {

// A colour as its red, green and blue, 0..255.
struct Rgb {
    unsigned char red, green, blue;
};

unsigned int Colour(Rgb rgb);  // the platform's colour of `rgb`

// Where a thing is drawn: a point is a text's or a picture's top-left corner (for a turned
// picture, where its pivot lands and the pivot within it); a box is also what a tap on it
// would hit.
struct Point {
    int x, y;
};
constexpr int kPictureWidth = 1000, kPictureHeight = 600;  // the picture every screen draws, whatever the window's size
struct Box {
    int x, y, width, height;
};

// Faces and the one who speaks on the letter.
constexpr const char* kBoardFace = "こくばん";        // the blackboard chalk of titles, numbers and lists
constexpr const char* kDialogueFace = "HGRSGU.TTC";  // the letter's lines
constexpr const char* kSpeaker = "ほしのユメ";        // her label over the letter's lines
constexpr int kSpeakerSize = 23;                     // her label 【ほしのユメ】
constexpr int kDialogueSize = 25;                    // every line on the letter

// Colours every page shares.
constexpr Rgb kWhite{255, 255, 255};      // chalk: most text
constexpr Rgb kYellow{255, 255, 0};       // bright yellow chalk: what is picked or marked now
constexpr Rgb kSoftYellow{250, 232, 100};  // soft yellow chalk: headings and labels of figures
constexpr Rgb kMagenta{255, 0, 255};      // the cursor's chalk
constexpr Rgb kChalkWhite{245, 245, 240};  // the warm white of ruled lines and sure marks
constexpr Rgb kBlack{0, 0, 0};             // edges that should not show on the board

// Screens of the drill's road (logo, title, menu, countdown, play, results): their sizes.
constexpr int kMenuHeadingSize = 65;  // メニュー over the grid
constexpr int kMenuChoiceSize = 55;   // the four drills of the grid
constexpr int kBestScoreSize = 35;    // the best score of the drill under the cursor
constexpr int kKeyHintSize = 25;      // a key's hint in a free corner of the menu
constexpr int kTapAgainSize = 20;     // under the chosen drill, from the first tap on: another tap starts it
constexpr int kClockSize = 45;        // the seconds left and the score while a drill runs
constexpr int kQuestionSize = 100;    // the question, and the score on the results pages
constexpr int kNotSavedSize = 22;     // the line that tells of a refused write
constexpr Rgb kAnswerPink{239, 117, 188};  // the digits the child types

// Buttons a tap or click presses (common/chalk_button.h), shown from the first tap or click on.
constexpr int kButtonEdge = 3;        // a button's chalk outline
constexpr int kLitButtonEdge = 5;     // the outline of a button pressed now
constexpr int kPadDigitSize = 50;     // a digit on the play screen's number pad
constexpr int kPadWordSize = 28;      // けす on the number pad
constexpr int kButtonWordSize = 24;   // a word on a button: もどる
constexpr int kHoldBarThickness = 8;  // how far a button held to act has gone, along its foot

// Pages over the menu (records, fact map, players, settings, practice end): their sizes, and the place
// every one of them writes its heading.
constexpr Point kPageHeadingPlace{60, 25};  // the page's heading, top left
constexpr int kPageHeadingSize = 45;    // the page's heading
constexpr int kDrillCountSize = 25;     // records: how many drills in all, beside the heading
constexpr int kRecordsPlayerSize = 22;  // records: whose records, over the count of drills
constexpr int kWeekAverageSize = 28;    // records: this week's and last week's averages
constexpr int kReportPlaceSizes[] = {24, 20, 16, 13, 11};  // records after R: the report's folder and file, largest that fits first
constexpr int kChartScaleSize = 18;     // the chart's scores up its side
constexpr int kChartBestSize = 20;      // the chart's ベスト beside its dashed line
constexpr int kChartDaySize = 16;       // the chart's dates under its axis
constexpr int kChartEmptySize = 30;     // the chart's note while there are no drills
constexpr int kListTitleSize = 24;      // a list's title: the facts to practise, faster, still hard
constexpr int kListFactSize = 28;       // a fact of such a list, and its mark
constexpr int kListNoneSize = 22;       // the word in place of an empty list
// Such a list's lines below its title's place: the first fact, each next one, the word of an
// empty list, and how far all of them stand in from the title.
constexpr int kListFirstDown = 38, kListPitch = 36, kListNoneDown = 42, kListIndent = 10;
constexpr int kGridNameSize = 20;       // the mixed map: each small grid's name
constexpr int kMixedListSize = 22;      // the mixed map: the facts to practise, on one line
constexpr int kLeastGridNumberSize = 14;  // a fact grid's operands, in the smallest grids
constexpr int kLegendSize = 20;         // the fact map's legend: a mark and its word
constexpr int kPlayerLineSize = 28;     // players: a child's line, the add line, the name field
constexpr int kCornerNameSize = 28;     // the menu's corner: the child in play
constexpr int kCornerHintSize = 20;     // the menu's corner: the P hint under the child's name
constexpr int kCornerLoneHintSize = 22; // the menu's corners: the P hint alone, while no child is named; the S hint
constexpr int kSettingLineSize = 28;    // settings: a setting's name, its value and its buttons
constexpr int kVolumeStepThickness = 8; // settings: a step of a volume that sounds
constexpr int kVolumeRestThickness = 2; // settings: a step above the volume
// Buttons of the pages over the menu and the kana board, shown from the first tap or click on.
constexpr int kButtonLabelSize = 22;    // a button's label: a key's hint, a word of the kana board
constexpr int kKanaSize = 26;           // a kana on its key of the kana board
constexpr Rgb kChalkPink{255, 160, 200};   // the records chart's best line and its label
constexpr Rgb kLegendGrey{210, 210, 210};  // the legend's faint dot and word, still readable on the board

}  // namespace chalk
