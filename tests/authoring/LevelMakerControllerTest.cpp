// The level maker's screen: opening pictures by typed names, and the judging parameters it
// writes into the data folder's database (and notes for the import).
#include <gtest/gtest.h>

#include "authoring/AuthoringJournal.h"
#include "authoring/LevelMakerFixture.h"
#include "data/Const.h"
#include "platform/engine/Application.h"

namespace authoring_test {
namespace {

using engine::LogType;

TEST_F(LevelMakerTest, ANameTypedInLowerCaseOpensTheUpperCasePicture) {
    LevelMakerController& maker = OpenMaker();
    // The field needs the focus before keys are typed; Return then submits the name.
    maker.levelNameInput->ActivateInputField();
    Type(LowerCase(DotPicture()));
    Press(input::KeyCode::Return);
    // Opening takes several frames; pictureData is set once the picture's row is there.
    ASSERT_TRUE(StepUntil([&maker] { return maker.pictureData != nullptr; }));
    EXPECT_EQ(maker.pictureName, DotPicture());
    EXPECT_EQ(maker.levelNameInput->text(), DotPicture());
    EXPECT_EQ(maker.drawDotRecorder->libraryToLoad, DotPicture());
    EXPECT_EQ(maker.gestureRecorder->libraryToLoad, DotPicture());
    ASSERT_TRUE(maker.drawDotRecorder->gl());
    // The one template is the dot path shipped with the picture.
    EXPECT_EQ(maker.drawDotRecorder->gl()->Library().size(), 1u);
    EXPECT_TRUE(maker.toggleBoxUseV4->isOn());
    EXPECT_TRUE(maker.addGestureBtn->interactable);
    EXPECT_EQ(maker.pictureInfo->text, DotPicture() + "  -  stage " +
                                           std::to_string(DotStage().id) +
                                           "  -  dot path, pass at 0.8");
    // Both picture views, without the game screen's lift; the second one solved.
    EXPECT_EQ(maker.stagePictureControl->transform().position().y, 0);
    // The solved sprite arrives later than the view. Testing afterSprite first keeps two null
    // sprites from counting as equal.
    const StagePictureControl& answer = *maker.stageAnswerPictureControl;
    EXPECT_TRUE(StepUntil([&answer] {
        return answer.afterSprite && answer.pictureDrawing->sprite == answer.afterSprite;
    }));
}

TEST_F(LevelMakerTest, ANameThatCannotBeAPictureNameTouchesNoFile) {
    LevelMakerController& maker = OpenMaker();
    // A named string, because the list below keeps only a pointer to its characters.
    const std::string withExtension = DotPicture() + ".xml";
    // A path that climbs out of the folder, a file extension, a space, nothing at all, and a
    // letter outside ASCII.
    for (const char* typed : {"../prefs", withExtension.c_str(), "a b", "", "Ärger"}) {
        // Closes the popup of the previous name, so the one checked next belongs to this name.
        maker.popup->OnCancel();
        OpenPicture(maker, typed);
        EXPECT_TRUE(maker.popup->isOpen()) << typed;
        EXPECT_NE(maker.popup->text().find("is no picture name"), std::string::npos) << typed;
        EXPECT_TRUE(maker.pictureName.empty()) << typed;
    }
    // Neither gesture folder was made, so the name was refused before it was used as a path.
    EXPECT_FALSE(std::filesystem::exists(root / "data" / "Gestures_V4"));
    EXPECT_FALSE(std::filesystem::exists(root / "data" / "Gestures_V3"));
}

TEST_F(LevelMakerTest, UnknownArtShowsThePopupAndLeavesTheOpenPictureAsItWas) {
    LevelMakerController& maker = OpenOn(DotPicture());
    // Well formed as a name but without art, so the refusal comes from the search, some frames
    // later, and not from the name check.
    maker.LoadLevel("MESSAGE_99");
    EXPECT_TRUE(StepUntil([&maker] { return maker.popup->isOpen(); }));
    EXPECT_EQ(maker.popup->text(), LevelMakerController::PICTURE_NOT_FOUND);
    EXPECT_EQ(maker.pictureName, DotPicture());
    EXPECT_EQ(maker.drawDotRecorder->libraryToLoad, DotPicture());
}

TEST_F(LevelMakerTest, APictureWithoutARowIsInsertedOnlyWhenTheAuthorSaysSo) {
    // Only the row goes; the art stays, so the maker finds the picture and has to ask about its
    // data.
    EditableDatabase().exec("DELETE FROM PictureData WHERE name = '" + DotPicture() + "'");
    LevelMakerController& maker = OpenMaker();
    OpenPicture(maker, LowerCase(DotPicture()));
    ASSERT_TRUE(maker.popup->isOpen());
    EXPECT_EQ(maker.popup->text(), LevelMakerController::INSERT_PICTURE_DATA);
    EXPECT_TRUE(log.Contains(LogType::Error, "PictureData not found " + DotPicture()));
    // Cancelling must neither insert a row nor leave the picture half open.
    maker.popup->OnCancel();
    EXPECT_FALSE(GameDatabase::Service().GetPictureData(DotPicture()));
    EXPECT_TRUE(maker.pictureName.empty());

    OpenPicture(maker, DotPicture());
    maker.popup->OnOk();
    ASSERT_TRUE(StepUntil([&maker] { return maker.pictureData != nullptr; }));
    const PictureData row = Row(DotPicture());
    // The inserted row starts with the older judge and a width of 0, whatever the deleted row
    // held.
    EXPECT_FALSE(row.use_v4);
    EXPECT_EQ(row.bound_width, 0);
    // The whole new row is the author's.
    std::string error;
    const auto journal = AuthoringJournal::Read(root / "data", error);
    ASSERT_TRUE(journal) << error;
    // An edit notes just the columns it changed; an inserted row notes them all.
    EXPECT_EQ(journal->at(DotPicture()), AuthoringJournal::AllPictureColumns());
}

// One entry typed into one of the two number fields, and what must follow from it.
struct NumberCase {
    std::string picture;
    const char* field;  // "radius" or "score"
    const char* typed;
    float stored;  // what the row holds afterwards
    // The log line of a successful write, or "" when the entry must be refused; the test derives
    // from it whether the journal and the message area should show a change.
    const char* info;
    std::string error;  // an error line expected, or ""
};

TEST_F(LevelMakerTest, NumberFieldsWriteNumbersAndOnlyNumbers) {
    // Read once before the maker touches anything. It is what the row must still hold after a
    // refused entry.
    const float shippedRadius = [&] {
        StartGame();
        return Row(DotPicture()).bound_width;
    }();
    // A radius of 60 is stored but logged as an error, being over 50, while 40 passes quietly. A
    // decimal comma counts as a point, so "0,65" is stored as 0.65. "1e999" is too large for a
    // float and is refused like a word.
    const NumberCase cases[] = {
        {DotPicture(), "radius", "60", 60, "Picture bound_width updated 60",
         DotPicture() + " bound size > 50 too big. Check your input"},
        {DotPicture(), "radius", "40", 40, "Picture bound_width updated 40", ""},
        {DotPicture(), "radius", "0,65", 0.65f, "Picture bound_width updated 0.65", ""},
        {DotPicture(), "radius", "abc", shippedRadius, "", ""},
        {DotPicture(), "radius", "", shippedRadius, "", ""},
        {DotPicture(), "radius", "1e999", shippedRadius, "", ""},
        // 0 selects the judge's default, which the log shows.
        {DotPicture(), "score", "0", 0, "Picture score_required updated 0.8", ""},
        {GesturePicture(), "score", "0", 0, "Picture score_required updated 0.7", ""},
        {DotPicture(), "score", "0.9", 0.9f, "Picture score_required updated 0.9", ""},
        {DotPicture(), "score", "nine", 0, "", ""},
    };
    for (const NumberCase& c : cases) {
        const std::string what = c.picture + " " + c.field + " \"" + c.typed + "\"";
        // The engine stops before its data folder is deleted, so no database is open in it. Each
        // case then starts from the shipped data and an empty journal.
        StopEngine();
        std::filesystem::remove_all(root / "data");
        LevelMakerController& maker = OpenOn(c.picture);
        ASSERT_TRUE(maker.pictureData) << what;
        const bool radius = std::string(c.field) == "radius";
        // The 0.5 is put in memory only. When "nine" is refused, the row therefore still reads 0.
        if (!radius) maker.pictureData->score_required = 0.5f;  // so that 0 is a change
        ui::InputField& field = radius ? *maker.boundSizeInput : *maker.scoreRequiredInput;
        // Drops what opening the picture logged, so the error count below covers just the typed
        // entry.
        log.Clear();
        field.ActivateInputField();
        field.SetText(c.typed);
        Press(input::KeyCode::Return);
        const PictureData row = Row(c.picture);
        EXPECT_FLOAT_EQ(radius ? row.bound_width : row.score_required, c.stored) << what;
        if (*c.info) {
            EXPECT_TRUE(log.Contains(LogType::Log, c.info)) << what;
        }
        if (!c.error.empty()) {
            EXPECT_TRUE(log.Contains(LogType::Error, c.error)) << what;
        } else {
            EXPECT_EQ(log.Count(LogType::Error), 0) << what;
        }
        std::string error;
        const auto journal = AuthoringJournal::Read(root / "data", error);
        ASSERT_TRUE(journal) << error;
        const bool written = *c.info != '\0';
        // A refused entry must leave no note either, or the import would take it for the author's
        // change.
        EXPECT_EQ(journal->contains(c.picture), written) << what;
        if (!written) {
            EXPECT_NE(maker.messageArea->text.find("is not a number"), std::string::npos) << what;
        }
    }
}

TEST_F(LevelMakerTest, SwitchingTheJudgeWritesTheRowAndSetsUpTheDotRecorder) {
    LevelMakerController& maker = OpenOn(GesturePicture());
    EXPECT_FALSE(maker.toggleBoxUseV4->isOn());
    EXPECT_EQ(maker.boundSizeLabel->text, "Limit width");
    EXPECT_TRUE(maker.gestureRecorder->isEnabled);
    EXPECT_FALSE(maker.drawDotRecorder->isEnabled);
    // SetIsOn notifies its listeners as a click would, and that is what writes the row.
    maker.toggleBoxUseV4->SetIsOn(true);
    EXPECT_TRUE(Row(GesturePicture()).use_v4);
    EXPECT_EQ(maker.drawDotRecorder->libraryToLoad, GesturePicture());
    ASSERT_TRUE(maker.drawDotRecorder->gl());
    // The recorder has a library even when no dot path exists for the picture; it is just empty.
    EXPECT_TRUE(maker.drawDotRecorder->gl()->Library().empty()) << "no dot path was shipped";
    EXPECT_TRUE(maker.drawDotRecorder->isEnabled);
    // The two recorders swap: only the one that belongs to the chosen judge may take strokes.
    EXPECT_FALSE(maker.gestureRecorder->isEnabled);
    EXPECT_EQ(maker.boundSizeLabel->text, "Check radius");
    EXPECT_FALSE(maker.toggleSetBoundBtn->interactable) << "a dot path has no rectangle";
    // Opening another picture sets the box without writing anything back.
    OpenPicture(maker, DotPicture());
    // Changes the box alone, with no listener called, so the dot picture's row must still say
    // use_v4 after the next picture is opened.
    maker.toggleBoxUseV4->SetIsOnWithoutNotify(true);
    OpenPicture(maker, GesturePicture());
    EXPECT_TRUE(Row(DotPicture()).use_v4);
}

TEST_F(LevelMakerTest, PlayTriesThePictureOnTheGameScreenAndTheEditActionComesBack) {
    LevelMakerController& maker = OpenOn(DotPicture());
    // Text left in the field must not decide what is played; the open picture does.
    maker.levelNameInput->SetText("typed but not opened");
    maker.PlayStage();
    // The instance exists before the screen is usable, so the wait also covers its being shown and
    // the shield of the transition being gone.
    ASSERT_TRUE(StepUntil([] {
        return GameDrawController::instance && GameDrawController::instance->isShown() &&
               !Manager::IsActiveShield();
    }));
    GameDrawController& game = *GameDrawController::instance;
    EXPECT_EQ(game.pictureName(), DotPicture());
    EXPECT_EQ(game.stageId(), DotStage().id);
    game.EditStage();
    // The maker is looked up again through `instance`, since the screen that comes back need not
    // be the object `maker` refers to. pictureData tells that the picture has been opened anew.
    ASSERT_TRUE(StepUntil([] {
        return LevelMakerController::instance && LevelMakerController::instance->pictureData;
    }));
    EXPECT_EQ(LevelMakerController::instance->pictureName, DotPicture());
}

TEST_F(LevelMakerTest, BackOpensTheStageListAndFirstClosesAnOpenQuestion) {
    LevelMakerController& maker = OpenOn(DotPicture());
    // Resetting asks before it deletes, which leaves a question open for the back key.
    maker.ResetGesture();
    ASSERT_TRUE(maker.popup->isOpen());
    Press(input::KeyCode::Escape);
    EXPECT_FALSE(maker.popup->isOpen());
    // The first Escape answered the question with no: the template is still there and the maker is
    // still the screen in front.
    EXPECT_EQ(maker.drawDotRecorder->gl()->Library().size(), 1u) << "no answer is no";
    Press(input::KeyCode::Escape);
    // The developer's stage list exists in development builds only.
    const std::string back = engine::Application::IsDevelopmentBuild()
                                 ? LevelMakerController::STAGELISTTHUMBNAIL_SCENE_NAME
                                 : LevelMakerController::STAGESELECT_SCENE_NAME;
    // The top controller can be null while the scenes change, so it is tested before its name is
    // read.
    EXPECT_TRUE(StepUntil([&back] {
        const Controller* top = Manager::TopController();
        return top && top->SceneName() == back;
    })) << back
        << " did not open";
}

}  // namespace
}  // namespace authoring_test
