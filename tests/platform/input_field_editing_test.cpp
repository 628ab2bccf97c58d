// The typing rules of one field, driven by short scripts of keys.
#include "platform/input_field_editing.h"

#include <gtest/gtest.h>

#include <climits>

namespace platform {
namespace {

// Plays short key scripts into a single input field and compares the text, cursor, state and
// clipboard they leave behind. ParseScript turns a script into typed events, SplitIntoCharacters
// breaks these into single characters, and ApplyTypedEvent applies them in order to one FieldText,
// with an in-memory clipboard standing in for the system's. Two further tests cover the splitting
// of malformed text and the reading of a number from a field's text.
class FakeClipboard : public ClipboardAccess {
public:
    std::string text;
    std::string Text() override { return text; }
    void SetText(const std::string& value) override { text = value; }
};

TypedEvent Key(EditKey key, bool shift = false) {
    TypedEvent event;
    event.isText = false;
    event.key = key;
    event.shift = shift;
    return event;
}

// A shortcut carries its letter in text but has isText false, which keeps the letter from being
// typed into the field.
TypedEvent Control(char letter) {
    TypedEvent event;
    event.isText = false;
    event.control = true;
    event.text = std::string(1, letter);
    return event;
}

// Script: typed characters, with keys in angle brackets: <BS> <DEL> <L> <R> <HOME> <END>,
// <S-L> <S-R> <S-HOME> <S-END> with Shift, <ENTER> <ESC>, <C-c> <C-x> <C-v>.
std::vector<TypedEvent> ParseScript(const std::string& script) {
    static const std::vector<std::pair<std::string, TypedEvent>> keys = {
        {"BS", Key(EditKey::Backspace)}, {"DEL", Key(EditKey::Delete)},
        {"L", Key(EditKey::Left)},       {"R", Key(EditKey::Right)},
        {"HOME", Key(EditKey::Home)},    {"END", Key(EditKey::End)},
        {"S-L", Key(EditKey::Left, true)}, {"S-R", Key(EditKey::Right, true)},
        {"S-HOME", Key(EditKey::Home, true)}, {"S-END", Key(EditKey::End, true)},
        {"ENTER", Key(EditKey::Enter)},  {"ESC", Key(EditKey::Escape)},
        {"C-c", Control('c')},           {"C-x", Control('x')},
        {"C-v", Control('v')},
    };
    std::vector<TypedEvent> events;
    std::string text;
    for (std::size_t at = 0; at < script.size(); ++at) {
        if (script[at] != '<') {
            text += script[at];
            continue;
        }
        // Pending characters go out before the key, which keeps the script's order: "12<HOME>-"
        // becomes the text "12", Home, then the text "-".
        if (!text.empty()) events.push_back(TypedEvent{.text = text});
        text.clear();
        // In "12<BS>3", at is 2 and end is 5, so the name is the two characters from 3, "BS".
        // Setting at to end makes the loop go on with the "3".
        const std::size_t end = script.find('>', at);
        const std::string name = script.substr(at + 1, end - at - 1);
        bool found = false;
        for (const auto& [keyName, event] : keys) {
            if (keyName == name) {
                events.push_back(event);
                found = true;
            }
        }
        // ASSERT_TRUE would need a void function, so an unknown key is reported here and parsing
        // goes on.
        EXPECT_TRUE(found) << "unknown key " << name;
        at = end;
    }
    if (!text.empty()) events.push_back(TypedEvent{.text = text});
    return events;
}

// The field's text with '|' where the cursor stands.
std::string Shown(const FieldText& field) {
    std::string shown = field.text;
    // The cursor is a byte offset into UTF-8 text, so it has to stand between whole characters for
    // the result to be readable.
    shown.insert(field.cursor, "|");
    return shown;
}

struct TypingCase {
    const char* name;
    FieldRules rules;
    std::string clipboard;
    std::string script;
    std::string expected;
    FieldState state = FieldState::Typing;
    // Empty means the clipboard is not compared, so a case cannot use it to demand an empty
    // clipboard.
    std::string expectedClipboard = "";
};

// In order: the length limit, whether Escape may cancel, single-byte characters only, numbers
// only. The limit counts cells, and a double-byte character takes two.
constexpr FieldRules Answer{3, false, true, true};      // the answer entry's field
constexpr FieldRules Text5{5, true, false, false};      // any characters, may be cancelled
constexpr FieldRules Narrow5{5, false, true, false};    // single-byte characters only

// GoogleTest finds this through the type's namespace and shows a failing case by its script
// instead of its raw bytes.
void PrintTo(const TypingCase& c, std::ostream* out) { *out << '"' << c.script << '"'; }

class TypingRules : public testing::TestWithParam<TypingCase> {};

TEST_P(TypingRules, ScriptLeavesTheFieldAsExpected) {
    const TypingCase& c = GetParam();
    FieldText field;
    field.rules = c.rules;
    FakeClipboard clipboard;
    clipboard.text = c.clipboard;
    for (const TypedEvent& event : ParseScript(c.script)) {
        // The rules judge one character at a time; "1234" applied whole could not show the fourth
        // digit replacing the third.
        for (const TypedEvent& one : SplitIntoCharacters(event)) ApplyTypedEvent(field, one, clipboard);
    }
    EXPECT_EQ(Shown(field), c.expected);
    EXPECT_EQ(field.state, c.state);
    if (!c.expectedClipboard.empty()) {
        EXPECT_EQ(clipboard.text, c.expectedClipboard);
    }
}

// When the field is full, typing replaces at the end: in "1.2.3" the second point is refused, then
// 3 replaces 2, giving "1.3". "あ" needs two cells, so "abcde" loses both d and e. Pasting differs
// and stops when full: "1x2y34" leaves "123", not "124".
const TypingCase typingCases[] = {
    {"ThreeDigits", Answer, "", "123", "123|"},
    {"FourthReplacesThird", Answer, "", "1234", "124|"},
    {"ManyMoreKeepReplacingTheLast", Answer, "", "123456789", "129|"},
    {"LettersRefused", Answer, "", "1a2b", "12|"},
    {"MinusFirst", Answer, "", "-5", "-5|"},
    {"MinusAfterDigitRefused", Answer, "", "5-", "5|"},
    {"SecondMinusRefused", Answer, "", "--5", "-5|"},
    {"MinusInsertedInFront", Answer, "", "12<HOME>-", "-|12"},
    {"DigitBeforeMinusRefused", Answer, "", "-1<HOME>5", "|-1"},
    {"FullFieldKeepsMinusRule", Answer, "", "-12<HOME>5", "|-12"},
    {"OneDecimalPoint", Answer, "", "1.2.3", "1.3|"},
    {"DoubleByteRefused", Answer, "", "あ1１", "1|"},
    {"Backspace", Answer, "", "123<BS>", "12|"},
    {"BackspaceInMiddle", Answer, "", "123<L><BS>", "1|3"},
    {"BackspaceAtStartDoesNothing", Answer, "", "12<HOME><BS>", "|12"},
    {"Delete", Answer, "", "123<HOME><DEL>", "|23"},
    {"DeleteAtEndDoesNothing", Answer, "", "12<DEL>", "12|"},
    {"ArrowsStopAtTheEnds", Answer, "", "12<L><L><L><R>", "1|2"},
    {"HomeEnd", Answer, "", "12<HOME>3<END>", "312|"},
    {"InsertInMiddle", Answer, "", "13<L>2", "12|3"},
    {"EnterFinishesAndTakesNoMore", Answer, "", "12<ENTER>3", "12|", FieldState::Finished},
    {"EscapeIgnoredWhereCancelNotAllowed", Answer, "", "12<ESC>3", "123|"},
    {"EscapeCancels", Text5, "", "ab<ESC>c", "ab|", FieldState::Cancelled},
    {"DoubleByteTakesTwoCells", Text5, "", "abあ", "abあ|"},
    {"WideCharacterIntoFullFieldReplacesEnough", Text5, "", "abcdeあ", "abcあ|"},
    {"ArrowsStepOverWholeCharacters", Text5, "", "aあb<L><BS>", "a|b"},
    {"SingleByteOnlyKeepsHalfWidthKana", Narrow5, "", "aあｱb", "aｱb|"},
    {"ControlCharactersRefused", Narrow5, "", "a\tb", "ab|"},
    {"ShiftSelectionReplacedByTyping", Text5, "", "abc<S-L><S-L>x", "ax|"},
    {"ShiftHomeSelectsAllForDelete", Text5, "", "abc<S-HOME><DEL>", "|"},
    {"LeftCollapsesSelectionToItsStart", Text5, "", "abc<S-L><S-L><L>x", "ax|bc"},
    {"CopyThenPaste", Text5, "", "abc<S-L><S-L><C-c><END><C-v>", "abcbc|", FieldState::Typing, "bc"},
    {"CutSelection", Text5, "", "abc<S-HOME><C-x>", "|", FieldState::Typing, "abc"},
    {"CopyWithoutSelectionKeepsClipboard", Text5, "old", "abc<C-c>", "abc|", FieldState::Typing, "old"},
    {"PasteSkipsRefusedAndStopsWhenFull", Answer, "1x2y34", "<C-v>", "123|"},
    {"PasteTakesFirstLineOnly", Text5, "ab\ncd", "<C-v>", "ab|"},
    {"PasteReplacesSelection", Answer, "9", "12<S-L><C-v>", "19|"},
};

// The case names become test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Fields, TypingRules, testing::ValuesIn(typingCases),
                         [](const testing::TestParamInfo<TypingCase>& info) { return info.param.name; });

TEST(SplitIntoCharacters, OneEventPerCharacterAndMalformedBytesDropped) {
    std::vector<std::string> characters;
    // The byte ff never occurs in UTF-8, and e3 81 starts a three-byte character that the space
    // cuts short. Only the broken bytes go; the space survives. It also ends the \x81 escape,
    // which would otherwise swallow the b as a hex digit.
    for (const TypedEvent& one : SplitIntoCharacters(TypedEvent{.text = "aあ\xff\xe3\x81 b"})) {
        characters.push_back(one.text);
    }
    EXPECT_EQ(characters, (std::vector<std::string>{"a", "あ", " ", "b"}));
    EXPECT_EQ(SplitIntoCharacters(Key(EditKey::Enter)).size(), 1u);
}

TEST(ReadFieldNumber, ReadsTheTextAsTheGameExpects) {
    // Fractions are cut towards zero, leading letters are skipped, and reading stops at the next
    // one, so "x42y7" is 42. Text without a number gives -1, the same as a typed -1, yet a lone
    // "-" gives 0. Overflow stops at INT_MAX or -INT_MAX, not INT_MIN.
    const std::pair<std::string, int> cases[] = {
        {"", -1},    {"-", 0},        {"-5", -5},   {"07", 7},    {"12.9", 12},
        {"-1.9", -1}, {".5", 0},      {".", -1},    {"5.", 5},    {"abc", -1},
        {"x42y7", 42}, {"99999999999", INT_MAX},   {"-99999999999", -INT_MAX},
    };
    for (const auto& [text, number] : cases) EXPECT_EQ(ReadFieldNumber(text), number) << '"' << text << '"';
}

}  // namespace
}  // namespace platform
