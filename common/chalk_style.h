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
constexpr int kClockSize = 45;        // the seconds left and the score while a drill runs
constexpr int kQuestionSize = 100;    // the question, and the score on the results pages
constexpr int kNotSavedSize = 22;     // the line that tells of a refused write
constexpr Rgb kAnswerPink{239, 117, 188};  // the digits the child types

// Pages over the menu (records, fact map, players, practice end): their sizes.

}  // namespace chalk
