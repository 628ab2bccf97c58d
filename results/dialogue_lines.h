// The lines of white text written on the letter picture under the menu and results screens.
#pragma once

void DrawSpeakerLine(const char* name, const char* text, int line);  // label and line 1..4
void DrawPlainLine(const char* text, int index);                     // line 0..3, no label
