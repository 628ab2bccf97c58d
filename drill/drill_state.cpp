// The drill's process-wide objects and the reset between drills.
//
// The objects are defined together in this one file so that their construction before main
// runs in a fixed order: the portrait, then the addition, multiplication and subtraction
// banks, all drawing from the generator before start-up seeds it.
#include "drill/drill_state.h"

#include "drill/question_bank.h"
#include "platform/platform.h"

Portrait* playPortrait = new Portrait;
QuestionBank* additionBank = NewBank(GenerateAddition);
QuestionBank* multiplicationBank = NewBank(GenerateMultiplication);
QuestionBank* subtractionBank = NewBank(GenerateSubtraction);
DrillState drillState;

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
    platform::SelectFont("こくばん", 0);  // the results screens leave another face selected
    *menuEntryPending = true;
    drillState.timeUpScale = 0.25;
    drillState.whistlePending = true;
    *scene = Menu;
}
