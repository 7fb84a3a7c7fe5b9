#pragma once
// The picture of a stage on a screen: shows the puzzle image (the part missing), fetches the
// solution image in the background and swaps to it when the stage is solved.
#include <memory>
#include <string>

#include "pictures/StageResLoader.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

class StagePictureControl : public engine::Component {
public:
    // Scene settings.
    engine::Ref<ui::Image> pictureDrawing;
    engine::Ref<ui::Canvas> pictureUICanvas;  // laid over the picture; hint dots go on it

    std::string stageID;
    std::shared_ptr<const render::Sprite> afterSprite;  // the solution image once loaded

    // How long OnCorrect waits for the solution image: 9999 tries 10 ms apart.
    static constexpr int ON_CORRECT_TRIES = 9999;
    static constexpr double ON_CORRECT_WAIT_SECONDS = 0.01;

    // Shows picture `id`: its puzzle image, then the solution image in the background. Unless
    // `moveUpABit`, the picture is lifted at once by the play-field offset.
    void Setup(const std::string& id, bool moveUpABit);
    // The loading step of Setup; both arguments are ignored.
    void ContinueSetup(const void* sender, bool atlasExist);
    // `useCommonAtlas` is ignored.
    void SetupImageFromAddressable(const std::string& id, bool useCommonAtlas,
                                   StageResLoader::LoadSpriteDelegate onComplete);
    static std::string GetPictureSolutionName(const std::string& name);
    // Swaps to the solution image as soon as it has arrived (or shows nothing once the wait
    // runs out).
    void OnCorrect();

private:
    engine::Routine CoOnCorrect();
    void Show(std::shared_ptr<const render::Sprite> sprite);
};
