// The run's drill: its start-up and the reset between drills.
#include "drill/drill.h"

#include "platform/platform.h"

Drill::Drill() { banks.BuildAtStartUp(); }

void ResetDrill(Drill& drill, GameScene* scene) {
    DrillState& state = drill.state;
    drill.banks.Regenerate();
    state.score = 0;
    state.startTime = 0;
    state.mixedKind = QuestionKind::Subtraction;
    state.firstPlayFrame = true;
    platform::StopSound(state.playMusic);
    state.resultsPage = 0;
    state.lastPageTurn = 0;
    state.answeredCorrectly = false;
    // Digits left in the field must not answer the next drill's first question.
    state.needNewField = true;
    platform::SelectFont("こくばん", platform::Charset::SystemDefault);  // the results screens leave another face selected
    state.timeUpScale = 0.25;
    state.whistlePending = true;
    *scene = GameScene::Menu;
}
