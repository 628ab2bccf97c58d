// Editing one input field's text: the typing rules applied to one typed character or key.
//
// A FieldText holds a field's rules, its UTF-8 text, cursor and selection, and whether it is
// still being typed into. ApplyTypedEvent takes one event carrying a single character (or an
// edit key, or Ctrl+C/X/V) and changes the field as its rules allow; the clipboard is reached
// through the ClipboardAccess passed in. SplitIntoCharacters turns the backend's events into
// such one-character events. ReadFieldNumber reads a field's text as the game's number.
// Nothing here knows handles, the waiting queue or the backend, so it is tested directly.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace platform {

// What a field accepts; fixed when the field is made.
struct FieldRules {
    int maxLength = 1;            // in single-byte cells; a double-byte character takes two
    bool cancelAllowed = false;   // Escape cancels the field
    bool singleByteOnly = false;  // refuse characters that take two cells
    bool numbersOnly = false;     // digits, '-' as first character, one '.'
};

// The values CheckInputField reports.
enum class FieldState { Typing = 0, Finished = 1, Cancelled = 2 };

struct FieldText {
    FieldRules rules;
    std::string text;             // UTF-8
    std::size_t cursor = 0;       // byte offset, always on a character boundary
    std::size_t anchor = 0;       // the selection's other end; equal to `cursor` when none
    FieldState state = FieldState::Typing;
};

// The system clipboard as the editing code sees it.
class ClipboardAccess {
public:
    virtual ~ClipboardAccess() = default;
    virtual std::string Text() = 0;                     // UTF-8, "" when empty
    virtual void SetText(const std::string& text) = 0;
};

// Applies one event (one character, an edit key or Ctrl+C/X/V) to a field still being typed into.
void ApplyTypedEvent(FieldText& field, const TypedEvent& event, ClipboardAccess& clipboard);

// One event per typed character (malformed UTF-8 dropped); key events pass through unchanged.
std::vector<TypedEvent> SplitIntoCharacters(const TypedEvent& event);

// The text as a number: leading non-number characters skipped, fraction truncated; -1 without
// any digit or minus sign, 0 for a lone minus sign.
int ReadFieldNumber(const std::string& text);

}  // namespace platform
