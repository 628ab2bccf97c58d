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

// Faces and the one who speaks on the letter.
constexpr const char* kBoardFace = "こくばん";        // the blackboard chalk of titles, numbers and lists
constexpr const char* kDialogueFace = "HGRSGU.TTC";  // the letter's lines
constexpr const char* kSpeaker = "ほしのユメ";        // her label over the letter's lines

// Colours every page shares.
constexpr Rgb kWhite{255, 255, 255};      // chalk: most text
constexpr Rgb kYellow{255, 255, 0};       // bright yellow chalk: what is picked or marked now
constexpr Rgb kSoftYellow{250, 232, 100};  // soft yellow chalk: headings and labels of figures
constexpr Rgb kMagenta{255, 0, 255};      // the cursor's chalk
constexpr Rgb kChalkWhite{245, 245, 240};  // the warm white of ruled lines and sure marks

// Screens of the drill's road (logo, title, menu, countdown, play, results): their sizes.

// Pages over the menu (records, fact map, players, practice end): their sizes.

}  // namespace chalk
