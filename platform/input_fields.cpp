// The input-field operations of platform.h: up to 256 fields, the active one, and the queue of
// typed characters waiting for a field to take them.
#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/input_field_editing.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/state.h"

namespace platform {
namespace {

// Takes typed characters from the backend or an on-screen keyboard, queues them one by one and
// applies them to the active field for as long as it is still typing. The slots, the active slot,
// the queue and the colours share one FieldTable in the platform's State, and a handle counts only
// if Find accepts it. Making or activating a field first settles the queue, so earlier typing
// cannot reach the new one. Drawing gathers a field's text, selection and cursor into one
// FieldDraw for the renderer.
constexpr std::size_t kMaxWaitingCharacters = 1024;

// A handle is slot + 256 * generation, so a released field's old handle names nothing.
constexpr int kGenerationLimit = 1 << 22;

FieldTable& Table() { return TheState().fields; }

class BackendClipboard : public ClipboardAccess {
public:
    std::string Text() override { return CurrentBackend().ClipboardText(); }
    void SetText(const std::string& text) override { CurrentBackend().SetClipboardText(text); }
};

// Splits the handle back into its parts: 517 is slot 5 (517 % 256) of generation 2 (517 / 256).
// Once that slot is released its generation is 3, so 517 gives null even after the slot is used
// again.
FieldSlot* Find(int handle) {
    if (handle < 0) return nullptr;
    FieldSlot& slot = Table().slots[handle % kMaxFields];
    if (!slot.used || slot.generation != handle / kMaxFields) return nullptr;
    return &slot;
}

int HandleOf(int slotIndex) { return Table().slots[slotIndex].generation * kMaxFields + slotIndex; }

// The active field takes waiting characters until they run out or it is finished.
void FeedActiveField() {
    FieldTable& table = Table();
    if (table.activeSlot < 0) return;
    FieldText& field = table.slots[table.activeSlot].field;
    BackendClipboard clipboard;
    // The state is tested again before each event because an event may finish the field. With
    // "ab", Enter, "c" waiting, Enter ends the loop and "c" stays queued.
    while (!table.waiting.empty() && field.state == FieldState::Typing) {
        ApplyTypedEvent(field, table.waiting.front(), clipboard);
        table.waiting.pop_front();
    }
}

// What was typed before this moment goes to the field active until now, or nowhere.
void SettleTypedCharacters() {
    // Polling comes first, so that keys already pressed but not yet read also count as typed
    // before this moment.
    if (internal::Started()) internal::ProcessMessages();
    FeedActiveField();
    Table().waiting.clear();
}

// Keeps the low 24 bits, 0x00RRGGBB: 0xFF102030 becomes 0x102030.
unsigned int ColourOf(std::int64_t value) { return static_cast<unsigned int>(value) & 0xFFFFFFu; }

}  // namespace

namespace internal {

void TakeTypedEvents(const std::vector<TypedEvent>& events) {
    std::deque<TypedEvent>& waiting = Table().waiting;
    for (const TypedEvent& event : events) {
        for (TypedEvent& one : SplitIntoCharacters(event)) {
            // A full queue drops the newest characters. Nothing is taken out until the feed below,
            // so one burst of more than 1024 loses its tail even when a field is active.
            if (waiting.size() >= kMaxWaitingCharacters) break;
            waiting.push_back(std::move(one));
        }
    }
    FeedActiveField();
}

// Resets the colours as well as the fields and the queue.
void ReleaseInputFields() { Table() = FieldTable{}; }

}  // namespace internal

// Takes the lowest free slot and leaves the active field as it was; the new field gets characters
// only after ActivateInputField. The slot's generation is not reset here, which keeps the new
// handle different from the one last released. Gives -1 when maxLength is below 1 or every slot is
// used.
int MakeInputField(int maxLength, FieldCancel cancel, FieldBytes bytes, FieldChars chars) {
    SettleTypedCharacters();
    if (maxLength < 1) return -1;
    FieldTable& table = Table();
    for (int index = 0; index < kMaxFields; ++index) {
        FieldSlot& slot = table.slots[index];
        if (slot.used) continue;
        slot.used = true;
        slot.field = FieldText{};
        slot.field.rules = FieldRules{maxLength, cancel == FieldCancel::Allowed, bytes == FieldBytes::SingleOnly,
                                      chars == FieldChars::NumbersOnly};
        return HandleOf(index);
    }
    return -1;
}

int ActivateInputField(int field) {
    FieldSlot* slot = Find(field);
    if (slot == nullptr) return -1;
    // Must run before activeSlot changes, or characters meant for the previous field would land in
    // this one. It follows the handle check, so a bad handle leaves the queue alone.
    SettleTypedCharacters();
    slot->field.state = FieldState::Typing;
    Table().activeSlot = field % kMaxFields;
    return 0;
}

int ReleaseInputField(int field) {
    FieldSlot* slot = Find(field);
    if (slot == nullptr) return -1;
    FieldTable& table = Table();
    // Without this, a later field made in the same slot would receive typing before anyone
    // activated it.
    if (table.activeSlot == field % kMaxFields) table.activeSlot = -1;
    slot->used = false;
    // The limit keeps handles within a positive int: the largest is 256 * 2^22 - 1, or 2^30 - 1.
    slot->generation = (slot->generation + 1) % kGenerationLimit;
    slot->field = FieldText{};
    return 0;
}

int SetInputFieldColours(FieldColour c1, FieldColour c2, FieldColour c3, FieldColour c4,
                         FieldColour c5, FieldColour c6, FieldColour c7, FieldColour c8,
                         FieldColour c9, FieldColour c10, FieldColour c11, FieldColour c12,
                         FieldColour c13, FieldColour c14, FieldColour c15) {
    const std::array<FieldColour, kFieldColourCount> given = {c1, c2,  c3,  c4,  c5,  c6,  c7, c8,
                                                         c9, c10, c11, c12, c13, c14, c15};
    // -1 keeps colours 1 to 10; 11 follows colour 3; 12 to 15 fall back to their defaults.
    constexpr std::array<unsigned int, 4> kDefaults12To15 = {0x000000, 0xFFFFFF, 0x000000, 0x808080};
    std::array<unsigned int, kFieldColourCount>& colours = Table().colours;
    for (int i = 0; i < 10; ++i) {
        // The values are 64 bits wide, so 0xFFFFFFFF is a colour (white once masked) and not the
        // -1 that means keep.
        if (given[i] != -1) colours[i] = ColourOf(given[i]);
    }
    // Runs after the loop, so it follows the colour 3 just given: c3 = 0xFF0000 with c11 = -1
    // makes both red.
    colours[10] = given[10] != -1 ? ColourOf(given[10]) : colours[2];
    for (int i = 11; i < kFieldColourCount; ++i) {
        colours[i] = given[i] != -1 ? ColourOf(given[i]) : kDefaults12To15[i - 11];
    }
    return 0;
}

FieldStatus CheckInputField(int field) {
    const FieldSlot* slot = Find(field);
    // The cast needs FieldState and FieldStatus to give the same numbers to the same states.
    return slot == nullptr ? FieldStatus::NoField : static_cast<FieldStatus>(slot->field.state);
}

int GetInputFieldNumber(int field) {
    const FieldSlot* slot = Find(field);
    return slot == nullptr ? -1 : ReadFieldNumber(slot->field.text);
}

std::string GetInputFieldText(int field) {
    const FieldSlot* slot = Find(field);
    return slot == nullptr ? "" : slot->field.text;
}

int DrawInputField(int x, int y, int field) {
    const FieldSlot* slot = Find(field);
    if (slot == nullptr) return -1;
    const FieldText& text = slot->field;
    // A finished or cancelled field draws nothing, yet this counts as success.
    if (text.state != FieldState::Typing) return 0;
    const std::array<unsigned int, kFieldColourCount>& colours = Table().colours;

    FieldDraw draw;
    draw.x = x;
    draw.y = y;
    draw.text = text.text;
    draw.face = TheState().fonts.face;
    draw.size = internal::DefaultFontSize();
    draw.textColour = colours[0];
    draw.paint = internal::CurrentPaint();
    // Either end may come first: cursor 5 and anchor 2 select bytes 2 to 4. Both are byte offsets
    // into UTF-8 text, so they must lie on character boundaries.
    const std::size_t from = std::min(text.cursor, text.anchor);
    const std::size_t to = std::max(text.cursor, text.anchor);
    if (from != to) {
        FieldDraw::Selection selection;
        selection.text = text.text.substr(from, to - from);
        selection.x = x + internal::TextWidth(text.text.substr(0, from));
        selection.width = internal::TextWidth(selection.text);
        selection.background = colours[12];
        selection.colour = colours[13];
        draw.selection = std::move(selection);
    }
    // A field can be in the Typing state without being active; it then shows its text but no
    // cursor.
    if (Table().activeSlot == field % kMaxFields) {
        draw.cursorX = x + internal::TextWidth(text.text.substr(0, text.cursor));
        draw.cursorColour = colours[1];
    }
    internal::Drawing().DrawField(draw);
    return 0;
}

int TypeIntoInputField(const char* utf8) {
    if (utf8 == nullptr || *utf8 == '\0') return -1;
    // Goes through the same queue as real keys. The result is 0 even when no field is active to
    // take the text.
    internal::TakeTypedEvents({TypedEvent{true, utf8}});
    return 0;
}

int PressInputFieldKey(FieldKey key) {
    TypedEvent event;
    event.isText = false;
    event.key = key == FieldKey::Enter ? EditKey::Enter : EditKey::Backspace;
    internal::TakeTypedEvents({event});
    return 0;
}

int ClearTypedKeys() {
    // The active field still takes what this poll brings in; only what it leaves is dropped.
    if (internal::Started()) internal::ProcessMessages();
    Table().waiting.clear();
    return 0;
}

}  // namespace platform
