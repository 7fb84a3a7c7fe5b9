/*
 * Setup starts a chain of loads: the puzzle image is requested first, and its arrival shows it and
 * requests the solution, which is kept in `afterSprite`. OnCorrect can come before that second
 * load ends, so it polls for the sprite before swapping.
 */
#include "pictures/StagePictureControl.h"

#include "data/Const.h"
#include "platform/engine/GameObject.h"

void StagePictureControl::Setup(const std::string& id, bool moveUpABit) {
    stageID = id;
    ContinueSetup(nullptr, true);
    if (!moveUpABit) {
        engine::Vec3 position = transform().position();
        position.y += Const::ADDITION_PLAY_FIELD_Y_WORLD;
        transform().SetPosition(position);
    }
}

void StagePictureControl::ContinueSetup(const void* /*sender*/, bool /*atlasExist*/) {
    // The callbacks keep this copy, so the solution requested matches the puzzle that was loaded
    // even if `stageID` changes meanwhile.
    const std::string id = stageID;
    engine::Ref<StagePictureControl> self(this);
    SetupImageFromAddressable(id, true, [self, id](std::shared_ptr<const render::Sprite> sprite) {
        // The screen may have gone while the atlas loaded.
        if (!self) return;
        self->Show(std::move(sprite));
        self->SetupImageFromAddressable(GetPictureSolutionName(id), true,
                                        [self](std::shared_ptr<const render::Sprite> solution) {
                                            if (self) self->afterSprite = std::move(solution);
                                        });
    });
}

void StagePictureControl::SetupImageFromAddressable(const std::string& id, bool /*useCommonAtlas*/,
                                                    StageResLoader::LoadSpriteDelegate onComplete) {
    StageResLoader::Instance().GetSpriteFromAtlasAsync(id, std::move(onComplete));
}

std::string StagePictureControl::GetPictureSolutionName(const std::string& name) {
    return name + Const::PICTURE_SOLUTION_SUFFIX;
}

void StagePictureControl::OnCorrect() {
    StartRoutine(CoOnCorrect());
}

engine::Routine StagePictureControl::CoOnCorrect() {
    int budget = ON_CORRECT_TRIES;
    // Skips the wait when the solution is already here. Waiting in real time keeps a paused game
    // from holding up the swap; the budget ends it after roughly 100 seconds or more.
    while (!afterSprite && budget > 0) {
        --budget;
        co_await engine::WaitForSecondsRealtime(ON_CORRECT_WAIT_SECONDS);
    }
    Show(afterSprite);
}

void StagePictureControl::Show(std::shared_ptr<const render::Sprite> sprite) {
    ui::Image* image = pictureDrawing.get();
    if (!image) return;
    image->sprite = std::move(sprite);
    // Puzzle and solution images may differ in size, so the rectangle is set anew for each sprite.
    image->SetNativeSize();
}
