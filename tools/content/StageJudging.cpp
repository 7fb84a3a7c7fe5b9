#include "StageJudging.h"

namespace content {

void JudgeAllStages(const std::map<int, std::string>&, const std::map<std::string, PictureData>&,
                    const std::map<std::string, SolutionFile>&, CheckReport& report) {
    // The game's judges are not part of the build yet; until they are, only the structure of
    // the content is checked.
    report.Note("judge checks: skipped, the game's judges are not built yet");
}

}  // namespace content
