/*
 * Drives one input field through simulated clicks, typed text and key presses, and checks its
 * text, its focus and the edits it reports as ended. Input is queued and takes effect only when
 * frames run, which is why the helpers step frames after queueing. Each finished edit is added to
 * a list, so a missing or doubled event shows up as a wrong list.
 */
#include "platform/ui/InputField.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/UiFixture.h"

namespace {

using testing_support::UiFixture;

class InputFieldTest : public UiFixture {
protected:
    void SetUp() override {
        ui::Canvas& canvas = UnscaledCanvas();
        field = &ui::CreateInputField(*canvas.rectTransform(), "Field", "Name", {300, 50});
        ui::RectOf(field->gameObject()).SetAnchoredPosition({0, 200});
        field->onEndEdit.Add([this](const std::string& t) { ended.push_back(t); });
        Frames();
    }
    void Type(const std::string& text) {
        input::Keyboard::QueueText(text);
        Frames();
    }
    void Key(input::KeyCode key) {
        input::Keyboard::QueuePress(key);
        Frames();
    }

    ui::InputField* field = nullptr;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndReturnEndsTheEdit) {
    // Nothing has been clicked yet, so this text must be dropped and not saved for the later
    // focus.
    Type("ignored");
    EXPECT_EQ(field->text(), "");
    Click(ScreenOf(*field));
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(input::Keyboard::textInputWanted());
    EXPECT_FALSE(field->placeholder->enabled());
    Type("hé");
    // Backspace takes the whole two-byte letter, never half of it.
    Key(input::KeyCode::Backspace);
    EXPECT_EQ(field->text(), "h");
    Type("i");
    Key(input::KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(input::Keyboard::textInputWanted());
    EXPECT_EQ(ended, std::vector<std::string>{"hi"});
}

TEST_F(InputFieldTest, ClickElsewhereEndsTheEditOnce) {
    Click(ScreenOf(*field));
    Type("abc");
    Click({270, 100});
    // The field has already lost focus here; a second event would add another entry to the list.
    Click({270, 120});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"abc"});
}

TEST_F(InputFieldTest, LimitControlCharactersAndMarkupAreKeptOut) {
    field->characterLimit = 4;
    Click(ScreenOf(*field));
    // Five characters but 15 bytes in UTF-8: the limit of 4 counts characters and keeps the first
    // 12 bytes.
    Type("日本語です");
    EXPECT_EQ(field->text(), "日本語で");
    // Zero means no limit: the text set next keeps all 15 of its characters.
    field->characterLimit = 0;
    field->SetText("a\nb\tc<color=red>d");
    EXPECT_EQ(field->text(), "abc<color=red>d");
    Frames();
    // What was typed shows as typed: the label does not read it as markup.
    EXPECT_FALSE(field->textComponent->richText);
}

}  // namespace
