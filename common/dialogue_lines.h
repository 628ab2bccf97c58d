// The lines of white text written on the letter picture under the menu and results screens.
//
// Four lines at x 150, y 455, 490, 525 and 560. DrawSpeakerLine draws the label 【name】 at
// (135, 415) at size 23, then its line at size 25 (lines outside 1 to 4 draw only the label),
// and leaves the size at 25. DrawPlainLine draws in the face and size the caller set and
// draws nothing for an index outside 0 to 3. Texts are drawn literally, never as a format.
#pragma once

void DrawSpeakerLine(const char* name, const char* text, int line);  // label and line 1..4
void DrawPlainLine(const char* text, int index);                     // line 0..3, no label
