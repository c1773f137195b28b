/*
 * Builds the more-games page and fills it with tappable icons. AddMoreGamesPage assembles the
 * title, scroll view, close button and a hidden template icon, then hands the template and the
 * scroll content to an OrbMoreGames component. When that component starts, it reads the entries
 * held by OrbInHouseAds, clones the template for those with a picture and lays the clones out in a
 * grid. The list is read once at that point, so a picture that arrives later adds no icon to a
 * page already filled. A tap opens the store link of the icon's entry.
 */
#include "crosspromo/orb_more_games.h"

#include <algorithm>
#include <cstddef>

#include "crosspromo/orb_in_house_ads.h"
#include "crosspromo/orb_ui.h"
#include "platform/app/application.h"
#include "platform/core/bind.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_builder.h"

namespace pf::crosspromo {

void OrbMoreGames::Start() {
    if (const OrbInHouseAds* ads = OrbInHouseAds::instance.get()) {
        CreateGameIcons(static_cast<int>(ads->moregamesAdData.size()));
    }
}

void OrbMoreGames::CreateGameIcons(int length) {
    const OrbInHouseAds* ads = OrbInHouseAds::instance.get();
    GameObject* original = iconTemplate.get();
    ui::RectTransform* content = scrollPanelParent.get();
    // A zero or negative length has to stop here: the cast to an unsigned size below would turn -1
    // into a huge count, and the whole list would be shown.
    if (ads == nullptr || original == nullptr || content == nullptr || length <= 0) return;

    // At least one column, because perRow divides below.
    const int perRow = std::max(columns, 1);
    const std::size_t count =
        std::min(static_cast<std::size_t>(length), ads->moregamesAdData.size());
    // Counts icons placed, not entries visited, so an entry without a picture leaves no hole in
    // the grid.
    int made = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const InHouseAdsData& entry = ads->moregamesAdData[i];
        if (!entry.hasPicture()) continue;
        GameObject* icon = Instantiate(original, content->transform());
        icon->name = "Game_" + entry.appId;
        icon->transform()->SetLocalScale({1, 1, 1});
        if (auto* rect = icon->GetComponent<ui::RectTransform>()) {
            const int row = made / perRow, column = made % perRow;
            // Anchored at the top left, so x grows to the right and y goes negative downwards.
            // With the default sizes the fifth icon (made = 4) is in row 1, column 1, at x = 40 +
            // 340 = 380 and y = -40 - 340 = -380.
            rect->SetAnchor({0, 1}, cellSize,
                            {spacing + static_cast<float>(column) * (cellSize.x + spacing),
                             -spacing - static_cast<float>(row) * (cellSize.y + spacing)});
            rect->pivot = {0, 1};
        }
        if (auto* image = icon->GetComponentInChildren<ui::Image>(true))
            image->sprite = entry.sprite;
        if (auto* button = icon->GetComponentInChildren<ui::Button>(true)) {
            button->onClick.Clear();
            // The link is built now and held by the handler, so a tap doesn't depend on the entry
            // list still being the same.
            button->onClick.Add(
                [self = Ref<OrbMoreGames>(this), link = OrbUI::StoreLink(entry.appId)] {
                    if (OrbMoreGames* live = self.get()) live->OpenUrl(link);
                });
        }
        icon->SetActive(true);
        ++made;
    }
    // Rounds up so a part-filled last row counts: 7 icons in 3 columns give (7 + 2) / 3 = 3 rows,
    // and a height of 40 + 3 * 340 = 1060. The content only ever grows here.
    const int rows = (made + perRow - 1) / perRow;
    content->sizeDelta.y =
        std::max(content->sizeDelta.y, spacing + static_cast<float>(rows) * (cellSize.y + spacing));
}

void OrbMoreGames::OpenUrl(const std::string& url) {
    Application::OpenURL(url);
}

GameObject* AddMoreGamesPage(Transform* parent, const ui::Layout& layout) {
    using ui::Layout;
    GameObject* page = ui::AddPanel(parent, "MoreGames", layout, Color::Hex(0xfdf6e8), "panel");
    ui::AddLabel(page->transform(), "Title", Layout::TopBand(140, 20), "More Games", 64,
                 Color::Hex(0x3b3b4f));
    // Three columns of 300 and four gaps of 40 across the content.
    constexpr float kContentWidth = 3 * 300 + 4 * 40;
    ui::ScrollRect* scroll =
        ui::AddScrollView(page->transform(), "GameList",
                          {{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, -30}, {kContentWidth, -340}},
                          {kContentWidth, 0}, false, true);
    ui::AddedButton close = ui::AddButton(page->transform(), "ButtonCloseMoreGames",
                                          Layout::At({1, 1}, {100, 100}, {-20, -20}), "", {},
                                          Color::Hex(0x5b5b6e), "circle");
    ui::AddImage(close.button->transform(), "Icon", Layout::Stretch(22), "close")->raycastTarget =
        false;
    close->onClick.Add([page = Ref<GameObject>(page)] {
        if (OrbUI* orbUi = OrbUI::instance.get()) orbUi->ButtonCloseMoreGames();
        if (GameObject* live = page.get()) Destroy(live);
    });
    // The icon every entry is cloned from, hidden under the page.
    GameObject* icon =
        ui::AddElement(page->transform(), "GameIconTemplate", Layout::At({0, 1}, {300, 300}));
    icon->AddComponent<ui::Image>()->preserveAspect = true;
    icon->AddComponent<ui::Button>();
    // Clones are switched on one by one in CreateGameIcons once they are filled in.
    icon->SetActive(false);

    // Both references are needed before Start runs; without either one CreateGameIcons returns
    // with no icons.
    page->AddComponent<OrbMoreGames>([&](OrbMoreGames& moreGames) {
        moreGames.iconTemplate = icon;
        moreGames.scrollPanelParent = scroll->content;
    });
    return page;
}

}  // namespace pf::crosspromo
