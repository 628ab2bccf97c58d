// Taps and clicks: the first contact inside the picture makes the game's pointer events.
#include <algorithm>

#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/state.h"

namespace platform {
namespace internal {
namespace {

bool InsidePicture(const Contact& contact, int width, int height) {
    return contact.x >= 0 && contact.y >= 0 && contact.x < width && contact.y < height;
}

// A press is followed only when nothing else is down: a second finger, or a palm resting on
// the bars, keeps every later press out until all are lifted.
void Press(PointerTable& pointer, const Contact& contact, int width, int height) {
    const bool alone = pointer.down.empty();
    pointer.down.push_back(contact.contact);
    if (!alone || !InsidePicture(contact, width, height)) return;
    pointer.followed = contact.contact;
    pointer.everUsed = true;
    pointer.events.push_back(PointerEvent{PointerPhase::Down, contact.x, contact.y, contact.device});
}

void Release(PointerTable& pointer, const Contact& contact) {
    const auto held = std::find(pointer.down.begin(), pointer.down.end(), contact.contact);
    if (held == pointer.down.end()) return;  // a release whose press came before the window had it
    pointer.down.erase(held);
    if (pointer.followed != contact.contact) return;
    pointer.followed.reset();
    pointer.events.push_back(PointerEvent{PointerPhase::Up, contact.x, contact.y, contact.device});
}

}  // namespace

void TakeContacts(const std::vector<Contact>& contacts, int width, int height) {
    PointerTable& pointer = TheState().pointer;
    pointer.events.clear();  // last frame's, which no page took
    for (const Contact& contact : contacts) {
        switch (contact.phase) {
        case PointerPhase::Down: Press(pointer, contact, width, height); break;
        case PointerPhase::Move:
            if (pointer.followed == contact.contact) {
                pointer.events.push_back(PointerEvent{PointerPhase::Move, contact.x, contact.y, contact.device});
            }
            break;
        case PointerPhase::Up: Release(pointer, contact); break;
        }
    }
}

void ResetPointer() { TheState().pointer = PointerTable{}; }

}  // namespace internal

bool NextPointerEvent(PointerEvent& event) {
    std::deque<PointerEvent>& events = TheState().pointer.events;
    if (!internal::Started() || events.empty()) return false;
    event = events.front();
    events.pop_front();
    return true;
}

bool PointerEverUsed() { return internal::Started() && TheState().pointer.everUsed; }

}  // namespace platform
