/*
 * Applies typed characters, edit keys and clipboard commands to one field's text, cursor and
 * selection. ApplyTypedEvent is the way in: while the field is still being typed into, it sends an
 * event to the clipboard commands, the edit keys or InsertCharacter. Events with several
 * characters must go through SplitIntoCharacters first, because ApplyTypedEvent ignores them. Room
 * is counted in cells, while cursor and anchor count bytes, so the two must not be mixed.
 */
#include "platform/input_field_editing.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "base/utf8.h"

namespace platform {
namespace {

// Length in bytes of the well-formed UTF-8 character starting at text[at], or 0 if malformed.
std::size_t CharacterLength(const std::string& text, std::size_t at) {
    const std::optional<base::Utf8Character> character = base::Utf8CharacterAt(text, at);
    // No character has length 0, so it can mark malformed text; loops raise it to 1 to keep
    // moving.
    return character ? character->length : 0;
}

// A byte that is not text stands for itself.
char32_t CodePoint(const std::string& character) {
    // The string must not be empty, since the fallback reads its first byte.
    const std::optional<base::Utf8Character> decoded = base::Utf8CharacterAt(character, 0);
    return decoded ? decoded->point : static_cast<unsigned char>(character[0]);
}

// ASCII and half-width katakana are the characters that take one byte in the game's code page.
bool IsSingleByte(const std::string& character) {
    const char32_t code = CodePoint(character);
    return code < 0x80 || (code >= 0xFF61 && code <= 0xFF9F);
}

int Cells(const std::string& character) { return IsSingleByte(character) ? 1 : 2; }

// "aあ" is 1 + 2 = 3 cells, though it is 4 bytes long.
int CellsOf(const std::string& text) {
    int cells = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = std::max<std::size_t>(CharacterLength(text, at), 1);
        cells += Cells(text.substr(at, length));
        at += length;
    }
    return cells;
}

// Fields only ever hold well-formed UTF-8, so stepping back over continuation bytes is safe.
std::size_t PreviousBoundary(const std::string& text, std::size_t at) {
    // The two-byte "é" at the end of a text: offset 2 steps to 1, a continuation byte, and on to
    // 0, where the character starts.
    if (at == 0) return 0;
    --at;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return at;
}

std::size_t NextBoundary(const std::string& text, std::size_t at) {
    if (at >= text.size()) return text.size();
    return at + std::max<std::size_t>(CharacterLength(text, at), 1);
}

bool IsNumberCharacter(const std::string& character) {
    return character.size() == 1 &&
           ((character[0] >= '0' && character[0] <= '9') || character[0] == '-' || character[0] == '.');
}

// A minus sign only in front, at most one decimal point.
bool IsNumberText(const std::string& text) {
    // The search starts at index 1, so "-5" passes and "5-3" fails. A lone "-" or "." passes too,
    // or such numbers could not be typed one character at a time.
    return text.find('-', 1) == std::string::npos &&
           std::count(text.begin(), text.end(), '.') <= 1;
}

bool HasSelection(const FieldText& field) { return field.cursor != field.anchor; }

// With no selection both ends are equal, so nothing is erased and the cursor stays.
void DeleteSelection(FieldText& field) {
    const std::size_t from = std::min(field.cursor, field.anchor);
    const std::size_t to = std::max(field.cursor, field.anchor);
    field.text.erase(from, to - from);
    field.cursor = field.anchor = from;
}

std::string SelectedText(const FieldText& field) {
    const std::size_t from = std::min(field.cursor, field.anchor);
    return field.text.substr(from, std::max(field.cursor, field.anchor) - from);
}

// Inserts one character at the cursor, replacing the selection. A full field gives up its last
// character to make room when `replaceWhenFull` (typing), and refuses otherwise (pasting).
bool InsertCharacter(FieldText& field, const std::string& character, bool replaceWhenFull) {
    const char32_t code = CodePoint(character);
    if (code < 0x20 || code == 0x7F) return false;
    if (field.rules.singleByteOnly && !IsSingleByte(character)) return false;
    if (field.rules.numbersOnly && !IsNumberCharacter(character)) return false;

    // All changes are made on a copy, so each refusal below leaves the field and its selection as
    // they were.
    std::string text = field.text;
    std::size_t at = std::min(field.cursor, field.anchor);
    text.erase(at, std::max(field.cursor, field.anchor) - at);
    const int needed = Cells(character);
    // Must come before the loop: a two-cell character in a one-cell field would never fit, and the
    // loop would go on with an empty text forever.
    if (needed > field.rules.maxLength) return false;
    while (CellsOf(text) + needed > field.rules.maxLength) {
        if (!replaceWhenFull) return false;
        // With room for 4 cells, typing "x" after the "a" of "abcd" drops the "d" and gives
        // "axbc". A two-cell character would push out "c" and "d".
        text.erase(PreviousBoundary(text, text.size()));
        // A cursor at the end would now lie past the text: in "abcd" it moves from 4 to 3, and "x"
        // gives "abcx".
        at = std::min(at, text.size());
    }
    text.insert(at, character);
    // The finished text is tested because a minus sign is right or wrong only by its place.
    if (field.rules.numbersOnly && !IsNumberText(text)) return false;

    field.text = std::move(text);
    field.cursor = field.anchor = at + character.size();
    return true;
}

// Takes the clipboard up to its first line break. The selection is gone even if no pasted
// character is then accepted.
void Paste(FieldText& field, const std::string& clipboard) {
    const std::string line = clipboard.substr(0, clipboard.find_first_of("\r\n"));
    if (line.empty()) return;
    DeleteSelection(field);
    for (const TypedEvent& one : SplitIntoCharacters(TypedEvent{.text = line})) {
        // Stops at the first character that does not fit, so a narrower one behind it cannot slip
        // in. Characters the rules refuse are merely skipped: "1a2" pasted into a numbers-only
        // field gives "12".
        if (CellsOf(field.text) + Cells(one.text) > field.rules.maxLength) break;
        InsertCharacter(field, one.text, false);
    }
}

void ApplyClipboardCommand(FieldText& field, char command, ClipboardAccess& clipboard) {
    switch (command) {
        case 'c':
            // Without a selection the clipboard keeps what it had.
            if (HasSelection(field)) clipboard.SetText(SelectedText(field));
            break;
        case 'x':
            if (HasSelection(field)) {
                clipboard.SetText(SelectedText(field));
                DeleteSelection(field);
            }
            break;
        case 'v':
            Paste(field, clipboard.Text());
            break;
        default:
            break;
    }
}

// Moves the cursor; without Shift the selection collapses, toward the side the key points to.
void MoveCursor(FieldText& field, EditKey key, bool shift) {
    const std::string& text = field.text;
    // With "bc" selected in "abcd", Left puts the cursor at 1 and Right at 3; neither steps a
    // further character.
    if (!shift && HasSelection(field) && (key == EditKey::Left || key == EditKey::Right)) {
        field.cursor = key == EditKey::Left ? std::min(field.cursor, field.anchor)
                                            : std::max(field.cursor, field.anchor);
        field.anchor = field.cursor;
        return;
    }
    switch (key) {
        case EditKey::Left: field.cursor = PreviousBoundary(text, field.cursor); break;
        case EditKey::Right: field.cursor = NextBoundary(text, field.cursor); break;
        case EditKey::Home: field.cursor = 0; break;
        case EditKey::End: field.cursor = text.size(); break;
        default: break;
    }
    // With Shift the anchor stays behind, which is what makes or stretches the selection.
    if (!shift) field.anchor = field.cursor;
}

void ApplyEditKey(FieldText& field, const TypedEvent& event) {
    switch (event.key) {
        case EditKey::Enter:
            field.state = FieldState::Finished;
            break;
        case EditKey::Escape:
            if (field.rules.cancelAllowed) field.state = FieldState::Cancelled;
            break;
        case EditKey::Backspace:
            // Selects the character before the cursor so that one deletion serves both cases. At
            // the start of the text the span is empty and nothing happens.
            if (!HasSelection(field)) field.anchor = PreviousBoundary(field.text, field.cursor);
            DeleteSelection(field);
            break;
        case EditKey::Delete:
            if (!HasSelection(field)) field.anchor = NextBoundary(field.text, field.cursor);
            DeleteSelection(field);
            break;
        case EditKey::Left:
        case EditKey::Right:
        case EditKey::Home:
        case EditKey::End:
            MoveCursor(field, event.key, event.shift);
            break;
    }
}

}  // namespace

void ApplyTypedEvent(FieldText& field, const TypedEvent& event, ClipboardAccess& clipboard) {
    // Finished and Cancelled are final here: events still queued behind an Enter change nothing.
    if (field.state != FieldState::Typing) return;
    if (event.control && event.text.size() == 1) {
        // Setting bit 0x20 turns 'C' into 'c', so Shift or Caps Lock makes no difference. The
        // return keeps unknown Ctrl letters from being typed as text.
        ApplyClipboardCommand(field, static_cast<char>(event.text[0] | 0x20), clipboard);
        return;
    }
    if (!event.isText) {
        ApplyEditKey(field, event);
        return;
    }
    // The first character must span the whole text, which lets exactly one well-formed character
    // through.
    if (CharacterLength(event.text, 0) == event.text.size() && !event.text.empty()) {
        InsertCharacter(field, event.text, true);
    }
}

std::vector<TypedEvent> SplitIntoCharacters(const TypedEvent& event) {
    if (!event.isText || event.control) return {event};
    std::vector<TypedEvent> characters;
    for (std::size_t at = 0; at < event.text.size();) {
        const std::size_t length = CharacterLength(event.text, at);
        // Skips a single byte, so a good character right after a bad byte is still found.
        if (length == 0) {
            ++at;
            continue;
        }
        // Copying the event keeps its other members; only the text is narrowed.
        TypedEvent one = event;
        one.text = event.text.substr(at, length);
        characters.push_back(std::move(one));
        at += length;
    }
    return characters;
}

// "ab12.7" gives 12, ".5" gives 0 and "-3" gives -3. Reading stops at the first non-digit, so
// "1-2" gives 1.
int ReadFieldNumber(const std::string& text) {
    std::size_t at = text.find_first_of("0123456789-");
    if (at == std::string::npos) return -1;
    // A decimal point right before the first digit makes the number a fraction, which truncates to 0.
    if (at > 0 && text[at - 1] == '.' && text[at] != '-') return 0;
    const bool negative = text[at] == '-';
    if (negative) ++at;
    long long value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        // Capping at each digit keeps the product far inside long long, however long the text.
        // Huge numbers read as INT_MAX, or -INT_MAX with a minus sign.
        value = std::min<long long>(value * 10 + (text[at] - '0'), INT_MAX);
    }
    return static_cast<int>(negative ? -value : value);
}

}  // namespace platform
