/*
 * Builds the advertising canvas: its pop-ups, the loading cover and, last of all, the manager that
 * drives them. AddPopup lays out a hidden card, AddPopupButton hangs actions on it, and the
 * Localize functions tie labels to the language table so that they are redrawn when the language
 * changes. AddAdManager runs these in order and then hands the finished objects to the manager.
 * Button presses travel back through a shared handle, which is filled only after the buttons
 * exist.
 */
#include "ads/ad_popups.h"

#include <functional>
#include <utility>

#include "ads/activeclosebtn.h"
#include "ads/ad_manager.h"
#include "ads/ad_texts.h"
#include "ads/rate.h"
#include "hub/state/configs.h"
#include "hub/state/language.h"
#include "platform/core/bind.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_builder.h"

namespace pf::ads {
namespace {

using ui::Layout;

// The app's pop-up look: a warm card over a dimmed screen, gold for the main action.
constexpr Color kDim = Color::Hex(0x10141c, 0.72f);
constexpr unsigned kCard = 0xfff4e0;
constexpr unsigned kCardEdge = 0xe0b868;
constexpr unsigned kTitle = 0x6b3f12;
constexpr unsigned kBody = 0x4a4a4a;
constexpr unsigned kGold = 0xf2b33d;
constexpr unsigned kGreen = 0x4fb360;
constexpr unsigned kGrey = 0x8a96a3;
constexpr Vector2 kCardSize{860, 900};

// Loads the language table only while it is empty, so Localize can call this before each lookup at
// the cost of one check.
void EnsureTexts() {
    if (hub::Configs::TLanguages.empty()) hub::Configs::LoadConfig();
}

// A hidden full-screen pop-up: the dim backing (which takes every touch) and its card.
GameObject* AddPopup(Transform* parent, const std::string& name, const std::string& titleKey,
                     const std::string& messageKey, Vector2 cardSize = kCardSize) {
    GameObject* popup = ui::AddPanel(parent, name, Layout::Stretch(), kDim, "");
    // The edge is 16 units larger than the card both ways, so 8 show on each side: a card of 860
    // by 900 gets an edge of 876 by 916.
    ui::Image* edge = ui::AddImage(popup->transform(), "CardEdge",
                                   Layout::Centre({cardSize.x + 16, cardSize.y + 16}),
                                   "rounded_rect", Color::Hex(kCardEdge));
    edge->type = ui::Image::Type::Sliced;
    // Neither the edge nor the card takes touches, so a tap beside a button falls to the dim
    // backing and not to a picture in between.
    edge->raycastTarget = false;
    ui::Image* card = ui::AddImage(popup->transform(), "Card", Layout::Centre(cardSize),
                                   "rounded_rect", Color::Hex(kCard));
    card->type = ui::Image::Type::Sliced;
    card->raycastTarget = false;
    // Offsets count from the centre, so the texts keep their distance from the card's top whatever
    // its height. At 900 high, top is 450, the title sits at 320 and the message at 120; at 760
    // high the title sits at 250.
    const float top = cardSize.y / 2;
    AddLocalizedLabel(popup->transform(), "Title",
                      Layout::Centre({cardSize.x - 80, 170}, {0, top - 130}), titleKey, 68,
                      Color::Hex(kTitle));
    // An empty key leaves the message out. The countdown pop-up uses this and puts its own label
    // in the free room.
    if (!messageKey.empty()) {
        AddLocalizedLabel(popup->transform(), "Message",
                          Layout::Centre({cardSize.x - 120, 260}, {0, top - 330}), messageKey, 50,
                          Color::Hex(kBody));
    }
    // Callers go on adding buttons and components to the pop-up after this, while it is inactive.
    popup->SetActive(false);
    return popup;
}

// y is the offset from the pop-up's centre, negative towards the bottom. The button's object is
// returned so that a caller can hand it to the component that controls it, as is done with the two
// close buttons.
GameObject* AddPopupButton(Transform* parent, const std::string& name, const std::string& key,
                           float y, unsigned color, std::function<void()> onClick) {
    return AddLocalizedButton(parent, name, Layout::Centre({620, 140}, {0, y}), key,
                              std::move(onClick), Color::Hex(color), 52)
        .button->gameObject();
}

// For a target that exists before its button is made, such as the rate component. The manager does
// not exist yet at that point and needs the shared handle in AddAdManager instead.
template <class T>
std::function<void()> Call(T* target, void (T::*method)()) {
    return BindRef(target, method);
}

}  // namespace

// Sets the text and font at once for the current language, then adds a component that repeats both
// on a language change.
void Localize(ui::Text* text, const std::string& key) {
    EnsureTexts();
    text->SetText(hub::Language::GetText(key));
    text->font = hub::Language::GetFont();
    text->gameObject()->AddComponent<hub::LanguageComponent>([&](hub::LanguageComponent& c) {
        c.m_id = key;
        // Pop-up texts keep their own spacing in every language.
        c.m_linespace_default = 0;
        c.m_linespace_ru = 0;
        // The callback holds a Ref and not a raw pointer, because the label may be gone by the
        // time the language changes; it then does nothing.
        c.m_text = [label = Ref<ui::Text>(text)](const hub::LanguageText& shown) {
            if (ui::Text* live = label.get()) {
                live->SetText(shown.text);
                live->font = shown.font;
            }
        };
    });
}

ui::AddedButton AddLocalizedButton(Transform* parent, const std::string& name,
                                   const ui::Layout& layout, const std::string& key,
                                   std::function<void()> onClick, Color color, int fontSize) {
    // The key itself is passed as the label's first text, which is what makes the button create a
    // label; Localize then replaces it with the translated words.
    ui::AddedButton button = ui::AddButton(parent, name, layout, key, std::move(onClick), color);
    if (button.label != nullptr) {
        button.label->fontSize = fontSize;
        Localize(button.label, key);
    }
    return button;
}

ui::Text* AddLocalizedLabel(Transform* parent, const std::string& name, const ui::Layout& layout,
                            const std::string& key, int fontSize, Color color) {
    // Created empty because Localize fills in both the text and the font straight away.
    ui::Text* text = ui::AddLabel(parent, name, layout, "", fontSize, color);
    Localize(text, key);
    return text;
}

AdManager* AddAdManager(Engine& engine, const AdManagerSetup& setup) {
    GameObject* root = ui::CreateCanvas(engine, "AdManager", kAdPopupSortingOrder);
    Transform* canvas = root->transform();
    // The buttons call the manager, which is added last so that its settings are all set when
    // it wakes; they reach it through this handle.
    auto manager = std::make_shared<Ref<AdManager>>();
    // Each callback copies the shared pointer, not the Ref inside it, so assigning the manager
    // once at the end reaches all the buttons made before. A copy of the Ref taken here would stay
    // empty. A press that finds no live manager does nothing.
    const auto call = [manager](void (AdManager::*method)()) {
        return [manager, method] {
            if (AdManager* live = manager->get()) (live->*method)();
        };
    };

    GameObject* welcome =
        AddPopup(canvas, "Welcomepopup", texts::kWelcomeTitle, texts::kWelcomeMessage);
    AddPopupButton(welcome->transform(), "welcome2xclaim", texts::kClaimDouble, -110, kGreen,
                   call(&AdManager::welcome2xclaim));
    AddPopupButton(welcome->transform(), "welcomeclaim", texts::kClaim, -290, kGold,
                   call(&AdManager::welcomeclaim));

    GameObject* welcomeBack =
        AddPopup(canvas, "Welcomebackpoup", texts::kWelcomeBackTitle, texts::kWelcomeBackMessage);
    AddPopupButton(welcomeBack->transform(), "welcomebackvideo", texts::kWatchVideo, -110, kGreen,
                   call(&AdManager::welcomebackvideo));
    // The decline button sits inside a wrapper element, and it is the wrapper that the manager
    // receives as nothanksbtn, so switching it on or off takes the button with it.
    GameObject* noThanks = ui::AddElement(welcomeBack->transform(), "nothanksbtn",
                                          Layout::Centre({620, 140}, {0, -290}));
    ui::AddedButton decline =
        ui::AddButton(noThanks->transform(), "welcomebackclaim", Layout::Stretch(),
                      texts::kNoThanks, call(&AdManager::welcomebackclaim), Color::Hex(kGrey));
    // The label is used without a null check because the key given to AddButton is not empty.
    decline.label->fontSize = 48;
    Localize(decline.label, texts::kNoThanks);

    GameObject* ratePopup = AddPopup(canvas, "Ratepopup", texts::kRateTitle, texts::kRateMessage);
    // The component has to exist before its two buttons, since Call binds them to this very
    // object.
    auto* rater = ratePopup->AddComponent<rate>();
    AddPopupButton(ratePopup->transform(), "callRate", texts::kRate, -110, kGold,
                   Call(rater, &rate::callRate));
    rater->closebtn = AddPopupButton(ratePopup->transform(), "callrateclose", texts::kLater, -290,
                                     kGrey, Call(rater, &rate::callrateclose));

    GameObject* countdownPopup =
        AddPopup(canvas, "Rewardinterpopup", texts::kCountdownTitle, "", {860, 760});
    // A plain label without a language key: its words change with the seconds left, so the manager
    // is given the label to write to. Only the font is set here.
    ui::Text* countdown =
        ui::AddLabel(countdownPopup->transform(), "countdown", Layout::Centre({760, 140}, {0, 90}),
                     "", 64, Color::Hex(kBody));
    countdown->font = hub::Language::GetFont();
    AddPopupButton(countdownPopup->transform(), "showrewardadinpopup", texts::kSkipWithVideo, -90,
                   kGreen, call(&AdManager::showrewardadinpopup));
    // Kept in a variable because activeclosebtn needs the button's object. At -260 its lower side
    // lies at -330, still inside a card whose bottom is at -380.
    GameObject* close =
        AddPopupButton(countdownPopup->transform(), "closerewardintpopup", texts::kClose, -260,
                       kGrey, call(&AdManager::closerewardintpopup));
    countdownPopup->AddComponent<activeclosebtn>()->closebtn = close;

    // An opaque full-screen panel and not a pop-up, so it has no card. It is added after the
    // pop-ups and so comes later among the canvas's children.
    GameObject* loading =
        ui::AddPanel(canvas, "loadingimage", Layout::Stretch(), Color::Hex(0x1d2b45), "");
    AddLocalizedLabel(loading->transform(), "Title", Layout::Centre({900, 200}, {0, 120}),
                      texts::kAppName, 110, Color::White());
    AddLocalizedLabel(loading->transform(), "Loading", Layout::Centre({900, 120}, {0, -80}),
                      texts::kLoading, 56, Color::Hex(0xc9d6ea));
    loading->SetActive(false);

    *manager = root->AddComponent<AdManager>([&](AdManager& m) {
        m.PackageName = setup.packageName;
        m.MoregamesLink = setup.moreGamesLink;
        m.Welcomepopup = welcome;
        m.Welcomebackpoup = welcomeBack;
        m.nothanksbtn = noThanks;
        m.Ratepopup = ratePopup;
        m.Rewardinterpopup = countdownPopup;
        m.countdown = countdown;
        m.loadingimage = loading;
    });
    return manager->get();
}

}  // namespace pf::ads
