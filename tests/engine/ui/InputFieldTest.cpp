/*
 * Checks how a text field filters, masks, limits and reports its text, whether it is set by code
 * or typed. The fixture records each change and each finished edit in two vectors that the tests
 * compare whole. Typed characters and keys go through the UI system and need a tap on the field
 * first, while SetText works without focus.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

using Content = InputField::ContentType;

class InputFieldTest : public UiFixture {
protected:
    InputFieldTest() {
        GameObject* field = Box("Field", hud, {540, 960}, {600, 100});
        input = field->AddComponent<InputField>();
        GameObject* label = Stretched("Text", field);
        shown = label->AddComponent<Text>();
        input->SetTextComponent(shown);
        GameObject* hint = Stretched("Placeholder", field);
        placeholder = hint->AddComponent<Text>();
        input->SetPlaceholder(placeholder);
        input->onValueChanged().AddListener([this](std::string v) { changes.push_back(v); });
        input->onEndEdit().AddListener([this](std::string v) { ends.push_back(v); });
    }
    void Type(const std::string& text) {
        ui.TypeText(text);
        Frame();
    }
    void Key(InputField::Key key) {
        ui.PressKey(key);
        Frame();
    }
    void Tap(Vector2 at) {
        Down(at);
        Up(at);
        Frame();
    }

    InputField* input = nullptr;
    Text* shown = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

TEST_F(InputFieldTest, ContentTypesAcceptOnlyTheirCharacters) {
    struct Case {
        Content type;
        const char* typed;
        const char* kept;
    };
    // Filtering depends on what is already kept: "-12-3.4a" keeps its leading minus but loses the
    // later one, the dot and the letter. In the Name case the leading and doubled spaces go, words
    // gain a capital, "BRIEN" becomes "Brien" and the second apostrophe is dropped.
    const Case cases[] = {
        {Content::Standard, "Ab 1-é!", "Ab 1-é!"},
        {Content::Standard, "two\nlines", "twolines"},
        {Content::IntegerNumber, "-12-3.4a", "-1234"},
        {Content::IntegerNumber, "5-", "5"},
        {Content::DecimalNumber, "-3.14.15", "-3.1415"},
        {Content::DecimalNumber, ".5", ".5"},
        {Content::Alphanumeric, "R2-D2 é!", "R2D2"},
        {Content::Name, " mary  ann o'BRIEN's", "Mary Ann O'Briens"},
        {Content::Name, "'x''y", "'xy"},
        {Content::EmailAddress, "a..b@@c.d é%", "a.b@c.d%"},
        {Content::Password, "s3cr3t!", "s3cr3t!"},
        {Content::Pin, "12-34a5", "12345"},
    };
    for (const Case& c : cases) {
        input->SetContentType(c.type);
        // Empties the field so that nothing kept by the previous case can count towards this one.
        input->SetTextWithoutNotify("");
        input->SetText(c.typed);
        EXPECT_EQ(input->text(), c.kept) << c.typed;
    }
}

TEST_F(InputFieldTest, PasswordAndPinAreShownMasked) {
    struct Case {
        Content type;
        const char* text;
        const char* shown;
    };
    // The mask has one star per character, not per byte: "pässword" takes nine bytes in UTF-8 but
    // shows eight stars.
    const Case cases[] = {
        {Content::Standard, "abc", "abc"},
        {Content::Password, "pässword", "********"},
        {Content::Pin, "1234", "****"},
    };
    for (const Case& c : cases) {
        input->SetContentType(c.type);
        input->SetText(c.text);
        EXPECT_EQ(shown->text(), c.shown) << c.text;
    }
}

TEST_F(InputFieldTest, TypingNeedsFocusAndEditingEndsOnReturnOrAPressElsewhere) {
    Type("ignored");
    EXPECT_EQ(input->text(), "");
    EXPECT_TRUE(placeholder->enabled());

    Tap({540, 960});
    EXPECT_TRUE(input->isFocused());
    Type("ab");
    // Each typed character is reported on its own, with the whole text so far.
    EXPECT_EQ(changes, (std::vector<std::string>{"a", "ab"}));
    EXPECT_FALSE(placeholder->enabled());
    Key(InputField::Key::Backspace);
    EXPECT_EQ(input->text(), "a");
    Key(InputField::Key::Return);
    EXPECT_FALSE(input->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"a"});
    Type("zzz");
    EXPECT_EQ(input->text(), "a");

    Tap({540, 960});
    Type("b");
    Tap({100, 100});  // on nothing
    EXPECT_FALSE(input->isFocused());
    // The second edit starts from the "a" left by the first, so typing "b" ends it with "ab".
    EXPECT_EQ(ends, (std::vector<std::string>{"a", "ab"}));
}

TEST_F(InputFieldTest, EscapePutsBackTheTextTheEditBeganWith) {
    input->SetText("keep");
    Tap({540, 960});
    Type("!!");
    Key(InputField::Key::Escape);
    EXPECT_EQ(input->text(), "keep");
    // Escape also ends the edit, and the listener receives the restored text, not "keep!!".
    EXPECT_EQ(ends, std::vector<std::string>{"keep"});
}

TEST_F(InputFieldTest, CharacterLimitAndNonInteractableInput) {
    input->SetCharacterLimit(3);
    input->SetText("abcdef");
    EXPECT_EQ(input->text(), "abc");
    // Makes room under the limit of 3; otherwise a full field could refuse the "x" and hide
    // whether interactability matters.
    input->SetText("");
    input->SetInteractable(false);
    Tap({540, 960});
    Type("x");
    EXPECT_FALSE(input->isFocused());
    EXPECT_EQ(input->text(), "");
}

TEST_F(InputFieldTest, SettingTheSameTextDoesNotNotify) {
    input->SetText("x");
    input->SetText("x");
    input->SetTextWithoutNotify("y");
    // Only the first call is reported: the second leaves the text as it was, and the third changes
    // it silently.
    EXPECT_EQ(changes, std::vector<std::string>{"x"});
}

}  // namespace
}  // namespace uitest
