// The drill's process-wide objects, their start-up and the reset between drills.
#include "drill/drill_state.h"

#include "drill/question_bank.h"
#include "platform/platform.h"

namespace {
Portrait playPortraitStore;
}  // namespace

Portrait* playPortrait = &playPortraitStore;
DrillState drillState;

void StartDrills() {
    BuildStartUpBanks();
    drillState = DrillState{};
    playPortraitStore = Portrait{};
}

void ResetDrill(int* scene, bool* menuEntryPending) {
    RegenerateBanks();
    drillState.score = 0;
    drillState.startTime = 0;
    drillState.mixedKind = 3;
    drillState.firstPlayFrame = 1;
    platform::StopSound(drillState.playMusic);
    drillState.resultsPage = 0;
    drillState.lastPageTurn = 0;
    drillState.answeredCorrectly = false;
    // Digits left in the field must not answer the next drill's first question.
    drillState.needNewField = 1;
    platform::SelectFont("こくばん", 0);  // the results screens leave another face selected
    *menuEntryPending = true;
    drillState.timeUpScale = 0.25;
    drillState.whistlePending = true;
    *scene = Menu;
}
