// A skinned element on its own: which of its parts follow the skin, when, and for how long.
#include "hubscene/skins/skin_component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hub/state/global_event_handle.h"
#include "hub/state/gm.h"
#include "hub/state/hub_test_support.h"
#include "platform/core/game_object.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace pf::hub {
namespace {

// Checks the component that recolours an element or swaps its sprite to match the skin in use.
// Skins count from 1 and the lists from 0, so skin 2 takes the second entry. The component applies
// the skin when it starts and again whenever the skin event is raised through GM, for as long as
// it exists. The tests build bare elements, set the skin through the stored preference or through
// GM, and compare the result with a colour that no skin supplies.
const Color kRed = Color::Hex(0xff0000);
const Color kGreen = Color::Hex(0x00ff00);
// Differs from both skin colours, so finding it afterwards proves that the component did not write
// to that part.
const Color kUntouched = Color::Hex(0x123456);

class SkinComponentTest : public test::HubTest {
protected:
    // An element with an image and a text, both in a colour no skin uses.
    GameObject* Element(bool withImage = true, bool withText = true) {
        GameObject* element = ui::AddElement(nullptr, "element", ui::Layout::Centre({100, 100}));
        if (withImage) {
            auto* image = element->AddComponent<ui::Image>();
            image->SetColor(kUntouched);
            // The starting sprite, distinct from the "circle" and "star" that the skins supply,
            // plays the same part as the untouched colour.
            image->sprite = "panel";
        }
        if (withText) element->AddComponent<ui::Text>()->SetColor(kUntouched);
        return element;
    }
    // Needs an element that was built with an image; TextColor() likewise needs one with a text.
    static Color ImageColor(GameObject* element) {
        return element->GetComponent<ui::Image>()->color();
    }
    static Color TextColor(GameObject* element) {
        return element->GetComponent<ui::Text>()->color();
    }
};

TEST_F(SkinComponentTest, EachPartFollowsTheSkinInUseAtStartAndAtEveryChange) {
    // Stored before the component exists, so its first application must already pick skin 2: the
    // second colour, green, and the second sprite, "star".
    PlayerPrefs::SetInt("LocalData_SkinID", 2);
    GameObject* element = Element();
    // Set up by hand, as a scene would: nothing happens before its start.
    element->AddComponent<SkinComponent>([](SkinComponent& skin) {
        skin.m_isFont = true;
        skin.m_isColor = true;
        skin.m_isSprite = true;
        skin.m_colors = {kRed, kGreen};
        skin.m_sprites = {"circle", "star"};
    });
    EXPECT_EQ(ImageColor(element), kUntouched);
    engine().StepFrames(1);
    EXPECT_EQ(ImageColor(element), kGreen);
    EXPECT_EQ(TextColor(element), kGreen);
    EXPECT_EQ(element->GetComponent<ui::Image>()->sprite, "star");

    // No frame is stepped after this call, so the checks below require the change to reach the
    // element before SetLocalSkinID() returns.
    GM::GetInstance().SetLocalSkinID(1);
    EXPECT_EQ(ImageColor(element), kRed);
    EXPECT_EQ(TextColor(element), kRed);
    EXPECT_EQ(element->GetComponent<ui::Image>()->sprite, "circle");

    // An inactive element must keep listening, otherwise it would still be red when shown again.
    element->SetActive(false);
    GM::GetInstance().SetLocalSkinID(2);
    EXPECT_EQ(ImageColor(element), kGreen) << "a hidden element is ready when it shows again";
}

TEST_F(SkinComponentTest, TheHelpersSkinOnePartEachAndApplyAtOnce) {
    PlayerPrefs::SetInt("LocalData_SkinID", 2);
    GameObject* imageSkinned = Element();
    GameObject* textSkinned = Element();
    GameObject* spriteSkinned = Element();
    // Each helper gets an element with both an image and a text, so the checks can also show that
    // the other part was left alone. No frame is stepped before them.
    AddSkin(imageSkinned, {kRed, kGreen});
    AddTextSkin(textSkinned, {kRed, kGreen});
    AddSpriteSkin(spriteSkinned, {"circle", "star"});

    EXPECT_EQ(ImageColor(imageSkinned), kGreen);
    EXPECT_EQ(TextColor(imageSkinned), kUntouched);
    EXPECT_EQ(TextColor(textSkinned), kGreen);
    EXPECT_EQ(ImageColor(textSkinned), kUntouched);
    EXPECT_EQ(spriteSkinned->GetComponent<ui::Image>()->sprite, "star");
    EXPECT_EQ(ImageColor(spriteSkinned), kUntouched);
    // A null element is accepted and gives null back instead of a component.
    EXPECT_EQ(AddSkin(nullptr, {kRed, kGreen}), nullptr);
}

TEST_F(SkinComponentTest, APartWithoutItsElementOrWithoutAnEntryForTheSkinIsLeftAlone) {
    struct Case {
        const char* what;
        bool withImage, withText;
        std::vector<Color> colors;
        std::vector<std::string> sprites;
    };
    // Skin 2 needs two entries. With the single colour and single sprite of the third case, the
    // colours stay untouched and the sprite stays "panel"; the component does not fall back to the
    // first entry.
    const Case cases[] = {
        {"a text only", false, true, {kRed, kGreen}, {"circle", "star"}},
        {"an image only", true, false, {kRed, kGreen}, {}},
        {"one colour for two skins", true, true, {kRed}, {"circle"}},
        {"no colours", true, true, {}, {}},
    };
    PlayerPrefs::SetInt("LocalData_SkinID", 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* element = Element(c.withImage, c.withText);
        element->AddComponent<SkinComponent>([&](SkinComponent& skin) {
            skin.m_isFont = skin.m_isColor = skin.m_isSprite = true;
            skin.m_colors = c.colors;
            skin.m_sprites = c.sprites;
        });
        engine().StepFrames(1);
        // Setting the skin already in use must leave the same result as the start did.
        GM::GetInstance().SetLocalSkinID(2);
        const bool hasSkin2Colour = c.colors.size() >= 2;
        // Some cases build the element without a text or without an image, so each part is checked
        // only where it exists.
        if (auto* text = element->GetComponent<ui::Text>()) {
            EXPECT_EQ(text->color(), hasSkin2Colour ? kGreen : kUntouched);
        }
        if (auto* image = element->GetComponent<ui::Image>()) {
            EXPECT_EQ(image->color(), hasSkin2Colour ? kGreen : kUntouched);
            EXPECT_EQ(image->sprite, c.sprites.size() >= 2 ? "star" : "panel");
        }
    }
}

TEST_F(SkinComponentTest, ACopyFollowsTheSkinOnItsOwnAndADestroyedOneStopsListening) {
    GameObject* original = Element();
    AddSkin(original, {kRed, kGreen});
    // A frame passes after the original is made and again after the copy, so both have started
    // before the listeners are counted.
    engine().StepFrames(1);
    GameObject* copy = Instantiate(original);
    ASSERT_NE(copy->GetComponent<SkinComponent>(), nullptr);
    engine().StepFrames(1);
    const size_t listening = GlobalEventHandle::DoTransiformSkin.size();
    // One listener for the original and one for the copy, which shows that the copy subscribed for
    // itself.
    ASSERT_EQ(listening, 2u);

    // Destroys at once, so the count must drop within this call. The change that follows then
    // reaches only the copy.
    DestroyImmediate(original);
    EXPECT_EQ(GlobalEventHandle::DoTransiformSkin.size(), 1u);
    GM::GetInstance().SetLocalSkinID(2);
    EXPECT_EQ(ImageColor(copy), kGreen);
}

}  // namespace
}  // namespace pf::hub
