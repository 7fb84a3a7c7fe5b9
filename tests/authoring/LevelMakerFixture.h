#pragma once
// The level maker on the headless engine, with the game's scenes and the shipped pictures: open
// it, open a picture, drag a finger over the picture in world units, click its controls.
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/SolutionStroke.h"
#include "authoring/LevelMakerController.h"
#include "data/GameDatabase.h"
#include "judging/FileTools.h"
#include "platform/input/Keyboard.h"
#include "platform/ui/Canvas.h"
#include "screens/GameScreenFixture.h"
#include "support/ShippedContent.h"

namespace authoring_test {

// Stages of the shipped content, found on first use: the first dot-path stage whose pass mark is
// the judge's default, and the first gesture stage.
inline const testing_support::ShippedStage& DotStage() {
    static const testing_support::ShippedStage& s = testing_support::FirstShippedStage(
        [](const auto& s) { return s.dotPath && s.scoreRequired == 0; });
    return s;
}
inline const testing_support::ShippedStage& GestureStage() {
    static const testing_support::ShippedStage& s =
        testing_support::FirstShippedStage([](const auto& s) { return !s.dotPath; });
    return s;
}
inline const std::string& DotPicture() {
    return DotStage().picture;
}
inline const std::string& GesturePicture() {
    return GestureStage().picture;
}

// A picture name as an author may type it.
inline std::string LowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// An arc over the upper half of the picture, unlifted world units.
inline std::vector<engine::Vec2> Arc(float radius = 1.6f) {
    std::vector<engine::Vec2> points;
    for (int i = 0; i <= 40; ++i) {
        const float a = engine::PI * static_cast<float>(i) / 40;
        points.push_back({-radius * std::cos(a), 0.4f + radius * std::sin(a)});
    }
    return points;
}

class LevelMakerTest : public screens_test::GameScreenTest {
protected:
    LevelMakerController& OpenMaker(std::any data = {}) {
        if (!engineRun) StartGame();
        Manager::Load(LevelMakerController::LEVELMAKER_SCENE_NAME, std::move(data));
        EXPECT_TRUE(StepUntil([] {
            const Controller* top = Manager::TopController();
            return LevelMakerController::instance && top == LevelMakerController::instance.get() &&
                   !Manager::IsActiveShield();
        })) << "the level maker did not open";
        return *LevelMakerController::instance;
    }
    // Opens a picture as the Open button does and waits for the picture or a popup.
    void OpenPicture(LevelMakerController& maker, const std::string& typed) {
        maker.LoadLevel(typed);
        EXPECT_TRUE(StepUntil([&maker] {
            return (maker.pictureData && maker.stagePictureControl->afterSprite) ||
                   maker.popup->isOpen();
        }));
    }
    // The level maker on a picture that opens; an exception fails the test when it does not, so
    // no check after it reaches into a picture that is not there.
    LevelMakerController& OpenOn(const std::string& picture) {
        LevelMakerController& maker = OpenMaker();
        OpenPicture(maker, picture);
        if (!maker.pictureData || maker.popup->isOpen())
            throw std::runtime_error("the level maker did not open " + picture);
        return maker;
    }

    // The tab page, once the pages have settled on it.
    void TurnTo(LevelMakerController& maker, int page) {
        maker.GoToScreen(page);
        EXPECT_TRUE(StepUntil([&maker] { return !maker.m_HorizontalScrollSnap->isSettling(); }));
    }
    // A finger through screen points, one a frame, then lifted.
    void Drag(const std::vector<engine::Vec2>& screen) {
        for (engine::Vec2 p : screen) {
            engineRun->input().SetFinger(0, p);
            Step();
        }
        engineRun->input().ReleaseFinger(0);
        Step(2);
    }
    // The same along unlifted world points of the level maker's picture.
    void DragWorld(const LevelMakerController& maker, const std::vector<engine::Vec2>& world) {
        Drag(app::DotPathOnScreen(world, 0, *maker.Camera(), app::FINGER_STEP_WORLD));
    }
    static engine::Vec2 CentreOf(const engine::Component& control) {
        const auto& rect = dynamic_cast<const ui::RectTransform&>(control.transform());
        return ui::Canvas::RootCanvasOf(control.gameObject())
            ->LocalToScreen(rect, rect.rect().center());
    }
    void Click(const engine::Component& control) { Drag({CentreOf(control)}); }
    void Type(const std::string& text) {
        input::Keyboard::QueueText(text);
        Step();
    }
    void Press(input::KeyCode key) {
        input::Keyboard::QueuePress(key);
        Step();
    }

    std::filesystem::path Copy(const std::string& picture, bool v4) const {
        return root / "data" / (v4 ? "Gestures_V4" : "Gestures_V3") / (picture + ".xml");
    }
    bool Authored(const std::string& picture, bool v4) const {
        const auto record = FileTools::ReadCopyRecord(Copy(picture, v4));
        return record && record->authored;
    }
    // The picture's row in the data folder's working database; an exception fails the test
    // when there is none.
    PictureData Row(const std::string& picture) {
        return GameDatabase::Service().GetPictureData(picture).value();
    }
};

}  // namespace authoring_test
