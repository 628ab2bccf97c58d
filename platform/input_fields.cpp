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

namespace platform {
namespace {

constexpr int MaxFields = 256;
constexpr std::size_t MaxWaitingCharacters = 1024;
constexpr int ColourCount = 15;

// A handle is slot + 256 * generation, so a released field's old handle names nothing.
constexpr int GenerationLimit = 1 << 22;

struct Slot {
    bool used = false;
    int generation = 0;
    FieldText field;
};

struct FieldTable {
    std::array<Slot, MaxFields> slots;
    int activeSlot = -1;
    std::deque<TypedEvent> waiting;  // one character or key each
    std::array<unsigned int, ColourCount> colours = {
        0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x000000,
        0x000000, 0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000, 0x808080};
};

FieldTable& Table() {
    static FieldTable table;
    return table;
}

class BackendClipboard : public ClipboardAccess {
public:
    std::string Text() override { return CurrentBackend().ClipboardText(); }
    void SetText(const std::string& text) override { CurrentBackend().SetClipboardText(text); }
};

Slot* Find(int handle) {
    if (handle < 0) return nullptr;
    Slot& slot = Table().slots[handle % MaxFields];
    if (!slot.used || slot.generation != handle / MaxFields) return nullptr;
    return &slot;
}

int HandleOf(int slotIndex) { return Table().slots[slotIndex].generation * MaxFields + slotIndex; }

// The active field takes waiting characters until they run out or it is finished.
void FeedActiveField() {
    FieldTable& table = Table();
    if (table.activeSlot < 0) return;
    FieldText& field = table.slots[table.activeSlot].field;
    BackendClipboard clipboard;
    while (!table.waiting.empty() && field.state == FieldState::Typing) {
        ApplyTypedEvent(field, table.waiting.front(), clipboard);
        table.waiting.pop_front();
    }
}

// What was typed before this moment goes to the field active until now, or nowhere.
void SettleTypedCharacters() {
    if (internal::Started()) internal::ProcessMessages();
    FeedActiveField();
    Table().waiting.clear();
}

unsigned int ColourOf(std::int64_t value) { return static_cast<unsigned int>(value) & 0xFFFFFFu; }

}  // namespace

namespace internal {

void TakeTypedEvents(const std::vector<TypedEvent>& events) {
    std::deque<TypedEvent>& waiting = Table().waiting;
    for (const TypedEvent& event : events) {
        for (TypedEvent& one : SplitIntoCharacters(event)) {
            if (waiting.size() >= MaxWaitingCharacters) break;
            waiting.push_back(std::move(one));
        }
    }
    FeedActiveField();
}

void ReleaseInputFields() { Table() = FieldTable{}; }

}  // namespace internal

int MakeInputField(int maxLength, int cancelAllowed, int singleByteOnly, int numbersOnly) {
    SettleTypedCharacters();
    if (maxLength < 1) return -1;
    FieldTable& table = Table();
    for (int index = 0; index < MaxFields; ++index) {
        Slot& slot = table.slots[index];
        if (slot.used) continue;
        slot.used = true;
        slot.field = FieldText{};
        slot.field.rules = FieldRules{maxLength, cancelAllowed != 0, singleByteOnly != 0, numbersOnly != 0};
        return HandleOf(index);
    }
    return -1;
}

int ActivateInputField(int field) {
    Slot* slot = Find(field);
    if (slot == nullptr) return -1;
    SettleTypedCharacters();
    slot->field.state = FieldState::Typing;
    Table().activeSlot = field % MaxFields;
    return 0;
}

int ReleaseInputField(int field) {
    Slot* slot = Find(field);
    if (slot == nullptr) return -1;
    FieldTable& table = Table();
    if (table.activeSlot == field % MaxFields) table.activeSlot = -1;
    slot->used = false;
    slot->generation = (slot->generation + 1) % GenerationLimit;
    slot->field = FieldText{};
    return 0;
}

int SetInputFieldColours(std::int64_t c1, std::int64_t c2, std::int64_t c3, std::int64_t c4,
                         std::int64_t c5, std::int64_t c6, std::int64_t c7, std::int64_t c8,
                         std::int64_t c9, std::int64_t c10, std::int64_t c11, std::int64_t c12,
                         std::int64_t c13, std::int64_t c14, std::int64_t c15) {
    const std::array<std::int64_t, ColourCount> given = {c1, c2,  c3,  c4,  c5,  c6,  c7, c8,
                                                         c9, c10, c11, c12, c13, c14, c15};
    // -1 keeps colours 1 to 10; 11 follows colour 3; 12 to 15 fall back to their defaults.
    constexpr std::array<unsigned int, 4> defaults12to15 = {0x000000, 0xFFFFFF, 0x000000, 0x808080};
    std::array<unsigned int, ColourCount>& colours = Table().colours;
    for (int i = 0; i < 10; ++i) {
        if (given[i] != -1) colours[i] = ColourOf(given[i]);
    }
    colours[10] = given[10] != -1 ? ColourOf(given[10]) : colours[2];
    for (int i = 11; i < ColourCount; ++i) {
        colours[i] = given[i] != -1 ? ColourOf(given[i]) : defaults12to15[i - 11];
    }
    return 0;
}

int CheckInputField(int field) {
    const Slot* slot = Find(field);
    return slot == nullptr ? -1 : static_cast<int>(slot->field.state);
}

int GetInputFieldNumber(int field) {
    const Slot* slot = Find(field);
    return slot == nullptr ? -1 : ReadFieldNumber(slot->field.text);
}

int DrawInputField(int x, int y, int field) {
    const Slot* slot = Find(field);
    if (slot == nullptr) return -1;
    const FieldText& text = slot->field;
    if (text.state != FieldState::Typing) return 0;
    const std::array<unsigned int, ColourCount>& colours = Table().colours;

    if (CurrentBackend().RecordsDraws()) {
        headless::DrawCall call;
        call.kind = headless::DrawCall::InputField;
        call.x = x;
        call.y = y;
        call.text = text.text;
        internal::RecordDraw(call);
    }

    if (!text.text.empty()) internal::DrawUtf8(x, y, colours[0], text.text);
    const std::size_t from = std::min(text.cursor, text.anchor);
    const std::size_t to = std::max(text.cursor, text.anchor);
    if (from != to) {
        const std::string selected = text.text.substr(from, to - from);
        const int selectedX = x + internal::TextWidth(text.text.substr(0, from));
        internal::FillRect(selectedX, y, internal::TextWidth(selected), internal::DefaultFontSize(), colours[12]);
        internal::DrawUtf8(selectedX, y, colours[13], selected);
    }
    if (Table().activeSlot == field % MaxFields) {
        const int cursorX = x + internal::TextWidth(text.text.substr(0, text.cursor));
        internal::FillRect(cursorX, y, 2, internal::DefaultFontSize(), colours[1]);
    }
    return 0;
}

int ClearTypedKeys() {
    if (internal::Started()) internal::ProcessMessages();
    Table().waiting.clear();
    return 0;
}

}  // namespace platform
