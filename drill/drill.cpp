// The run's drill: its start-up and the reset between drills.
#include "drill/drill.h"

#include "common/chalk_style.h"
#include "platform/platform.h"

Drill::Drill() { banks.BuildAtStartUp(); }

void ResetDrill(Drill& drill, GameScene* scene) {
    drill.banks.Regenerate();
    ClearDrill(drill);
    *scene = GameScene::Menu;
}

void ClearDrill(Drill& drill) {
    drill.state = DrillState{};
    drill.results = ResultsPage{};
    platform::StopSound(drill.assets.playMusic);
    platform::SelectFont(chalk::kBoardFace, platform::Charset::SystemDefault);  // the not-saved line leaves another face selected
}
