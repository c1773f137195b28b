/*
 * Builds the task, achievement and sign-in pages in code, registers them as templates and puts the
 * badges on the hub's buttons. Each Fill function adds the shared frame and the page component,
 * then one row or tile per entry, leaving the changing texts for a later refresh. Task and
 * achievement items are handed their labels and images directly. Sign-in tiles are searched by
 * child path instead, so the names given here and the paths in Activity::Refresh must change
 * together. RegisterRewardPages has to run before a page is made from its template.
 */
#include "hubscene/pages/reward_pages.h"

#include <string>
#include <vector>

#include "ads/ad_popups.h"
#include "hub/rewards/dot_manager.h"
#include "hub/rewards/rewards.h"
#include "hub/state/configs.h"
#include "hub/state/constant.h"
#include "hubscene/hub_look.h"
#include "hubscene/pages/achive_page.h"
#include "hubscene/pages/activity_page.h"
#include "hubscene/pages/page_parts.h"
#include "hubscene/pages/task_page.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace pf::hub {
namespace {

using ui::Layout;

constexpr const char* kTasksTitleKey = "TXT_NO_20101";
constexpr const char* kAchievementsTitleKey = "TXT_NO_20102";
constexpr const char* kSignInTitleKey = "TXT_NO_20103";
constexpr const char* kVideoClaimKey = "TXT_NO_91001";

// Running or locked, claimable, claimed (the second list while skin 2 is in use).
const std::vector<Color> kButtonColors = {look::kBlue, look::kGreen, Color::Hex(0x9a9a9a)};
// PickColor reads both lists with the same index, so they must keep the same order and length.
const std::vector<Color> kButtonColors2 = {look::kPurple, look::kGold, Color::Hex(0x8a8a8a)};
// The sign-in page asks for index 1 or 2, so the entry for taken days must stay third.
const std::vector<Color> kTileColors = {look::kCard, look::kCard, Color::Hex(0xd9d2c5)};
const std::vector<Color> kTileColors2 = {Color::Hex(0xf3e9ff), Color::Hex(0xf3e9ff),
                                         Color::Hex(0xcfc8d9)};

constexpr float kRowWidth = 1000;
constexpr float kTopOfRows = -210;  // below the title

// Plain pointers for use while a row is being built. What is needed later is passed on to the
// row's item component.
struct RowParts {
    GameObject* row = nullptr;
    ui::Image* bar = nullptr;
    ui::Text* progress = nullptr;
    ui::Image* buttonImage = nullptr;
    ui::Text* buttonText = nullptr;
    ui::Button* button = nullptr;
};

// A card row: a reward in gems on the left, a progress bar in the middle, a button on the right.
RowParts AddRow(Transform* page, const std::string& name, int index, float height) {
    RowParts parts;
    // Rows are 16 apart: with a height of 190 the first sits at -210 and the second at -210 - 206
    // = -416.
    const float y = kTopOfRows - index * (height + 16);
    parts.row = ui::AddPanel(page, name, Layout::At({0.5f, 1}, {kRowWidth, height}, {0, y}),
                             look::kCard, "rounded_rect");
    Transform* row = parts.row->transform();
    ui::AddImage(row, "img_back", Layout::Centre({520, 36}, {-70, -48}), "rounded_rect",
                 Color::Hex(0xd9cdb8))
        ->raycastTarget = false;
    // The bar has the same box as img_back and is added after it, so it lies on top. As a
    // horizontally filled image it shows just the share set by SetFillAmount, and the back shows
    // through for the rest.
    parts.bar = ui::AddImage(row, "img_progress", Layout::Centre({520, 36}, {-70, -48}),
                             "rounded_rect", look::kExp);
    parts.bar->type = ui::Image::Type::Filled;
    parts.bar->fillMethod = ui::Image::FillMethod::Horizontal;
    parts.bar->raycastTarget = false;
    parts.progress = ui::AddLabel(row, "txt_progress", Layout::Centre({520, 40}, {-70, -48}), "",
                                  32, look::kTitle);
    // The text is a first value that the item replaces when it refreshes, and the click is
    // connected by the caller once the item exists.
    ui::AddedButton button = ui::AddButton(row, "btn_get", Layout::Centre({220, 100}, {375, 0}),
                                           TaskItem::kGoKey, {}, look::kBlue);
    button.label->fontSize = 38;
    parts.button = button.button;
    parts.buttonImage = button->gameObject()->GetComponent<ui::Image>();
    parts.buttonText = button.label;
    return parts;
}

// The reward: a gem and its amount, on the row's left.
ui::Text* AddReward(Transform* row) {
    ui::AddImage(row, "img_gem", Layout::Centre({70, 70}, {-420, 25}), "gem", look::kGem)
        ->raycastTarget = false;
    return ui::AddLabel(row, "txt_awards", Layout::Centre({120, 50}, {-420, -40}), "", 40,
                        look::kTitle);
}

void FillTasks(GameObject& root) {
    pages::AddPageFrame(root, kTasksTitleKey);
    auto* page = root.AddComponent<Task>();
    int index = 0;
    // The id names the row and selects its task, while index counts positions, so gaps between ids
    // leave no gaps on the page.
    for (const int id : Constant::TASK_IDS) {
        RowParts parts = AddRow(root.transform(), "item" + std::to_string(id), index++, 190);
        Transform* row = parts.row->transform();
        ui::Text* awards = AddReward(row);
        ui::Text* desc = ui::AddLabel(row, "txt_desc", Layout::Centre({520, 90}, {-70, 30}), "", 36,
                                      look::kBody);
        auto* item = parts.row->AddComponent<TaskItem>([&](TaskItem& task) {
            task.id = id;
            task.txt_awards = awards;
            task.txt_desc = desc;
            task.txt_progress = parts.progress;
            task.img_progress = parts.bar;
            task.img_button = parts.buttonImage;
            task.txt_button = parts.buttonText;
            task.m_colors = kButtonColors;
            task.m_colors2 = kButtonColors2;
        });
        // The click holds a Ref and tests it, so it does nothing once the item is gone.
        const Ref<TaskItem> itemRef(item);
        parts.button->onClick.Add([itemRef] {
            if (TaskItem* live = itemRef.get()) live->OnClickButton();
        });
        page->m_items.emplace_back(item);
    }
}

void FillAchievements(GameObject& root) {
    pages::AddPageFrame(root, kAchievementsTitleKey);
    auto* page = root.AddComponent<Achive>();
    int index = 0;
    for (const int type : Constant::ACHIVE_TYPES) {
        RowParts parts = AddRow(root.transform(), "item" + std::to_string(type), index++, 160);
        Transform* row = parts.row->transform();
        // The step's icon takes the left side, where task rows show their reward, so the gem and
        // the amount go above the button instead.
        ui::Image* icon = ui::AddImage(row, "img_icon", Layout::Centre({100, 100}, {-420, 0}),
                                       "star", look::kGold);
        icon->raycastTarget = false;
        ui::Text* title = ui::AddLabel(row, "txt_title", Layout::Centre({520, 50}, {-70, 50}), "",
                                       40, look::kTitle);
        ui::Text* desc =
            ui::AddLabel(row, "txt_desc", Layout::Centre({520, 44}, {-70, 4}), "", 30, look::kBody);
        ui::AddImage(row, "img_gem", Layout::Centre({44, 44}, {300, 54}), "gem", look::kGem)
            ->raycastTarget = false;
        ui::Text* award = ui::AddLabel(row, "txt_award", Layout::Centre({90, 44}, {365, 54}), "",
                                       34, look::kTitle);
        // Lowers and flattens the button to make room for the reward: 84 high and centred at -24,
        // it reaches up to 18, while the gem, 44 high and centred at 54, ends at 32.
        if (auto* rect = parts.button->gameObject()->GetComponent<ui::RectTransform>()) {
            rect->SetAnchor({0.5f, 0.5f}, {220, 84}, {375, -24});
        }
        auto* item = parts.row->AddComponent<AchiveItem>([&](AchiveItem& achive) {
            achive.type = type;
            achive.img_progress = parts.bar;
            achive.txt_progress = parts.progress;
            achive.txt_title = title;
            achive.txt_desc = desc;
            achive.txt_award = award;
            achive.img_button = parts.buttonImage;
            achive.txt_button = parts.buttonText;
            achive.img_icon = icon;
            // Listed in step order: step 1 shows "star" and step 7 "bulb". AchiveItem keeps "bulb"
            // for later steps, so a longer chain needs more entries here to stay distinct.
            achive.m_sprites = {"star", "coin", "gem", "trophy", "gift", "heart", "bulb"};
            achive.m_colors = kButtonColors;
            achive.m_colors2 = kButtonColors2;
        });
        const Ref<AchiveItem> itemRef(item);
        parts.button->onClick.Add([itemRef] {
            if (AchiveItem* live = itemRef.get()) live->OnClickButton();
        });
        page->m_items.emplace_back(item);
    }
}

// The nesting matters as much as the names: Activity::Refresh reads the amount at
// "img_icon/img_bg/txt_value", so the label must stay inside the badge and the badge inside the
// icon. A child that is moved or renamed is passed over there without a warning.
GameObject* AddDayTile(Transform* page, int day, Layout layout,
                       const std::function<void()>& onClick) {
    GameObject* tile = ui::AddElement(page, "item" + std::to_string(day), layout);
    Transform* t = tile->transform();
    ui::AddPanel(t, "img_item_bg", Layout::Stretch(), look::kCard, "rounded_rect");
    ui::AddLabel(t, "txt_desc01", Layout::At({0.5f, 1}, {280, 56}, {0, -8}), "", 40, look::kTitle);
    GameObject* icon =
        ui::AddImage(t, "img_icon", Layout::Centre({80, 80}, {0, 45}), "gem", look::kGem)
            ->gameObject();
    GameObject* badge =
        ui::AddPanel(icon->transform(), "img_bg", Layout::Centre({130, 40}, {0, -60}), look::kBar,
                     "rounded_rect");
    ui::AddLabel(badge->transform(), "txt_value", Layout::Stretch(), "", 36, Color::White());
    ui::AddedButton button = ui::AddButton(t, "btn_get", Layout::At({0.5f, 0}, {250, 70}, {0, 15}),
                                           Activity::kClaimKey, onClick, look::kGreen);
    button.label->fontSize = 34;
    // Added last so that the check mark lies over the gem; Refresh shows it on taken days and
    // hides it on the others.
    ui::AddImage(t, "img_finish", Layout::Centre({110, 110}, {0, 40}), "check",
                 Color::Hex(0x2e7d32))
        ->raycastTarget = false;
    return tile;
}

void FillSignIn(GameObject& root) {
    // Added before everything else so that it lies behind the title, tiles and buttons. It stays
    // hidden unless the week is shown as a dialog.
    GameObject* backdrop = ui::AddPanel(root.transform(), "img_dialog_bg", Layout::Stretch(),
                                        look::kBackground, "rounded_rect");
    backdrop->SetActive(false);
    pages::AddPageFrame(root, kSignInTitleKey);
    auto* page = root.AddComponent<Activity>([](Activity& activity) {
        activity.m_colors = kTileColors;
        activity.m_colors2 = kTileColors2;
    });
    const Ref<Activity> pageRef(page);
    for (int day = 1; day <= 7; ++day) {
        const int column = (day - 1) % 3;
        const int line = (day - 1) / 3;
        const Layout layout = day < 7 ? Layout::At({0.5f, 1}, {310, 300},
                                                   {(column - 1) * 330.0f, -220.0f - line * 320})
                                      : Layout::At({0.5f, 1}, {970, 300}, {0, -860});
        // The day is captured by value, so each tile keeps its own number after the loop has moved
        // on.
        page->m_items.emplace_back(AddDayTile(root.transform(), day, layout, [pageRef, day] {
            if (Activity* live = pageRef.get()) live->OnClickButton(day);
        }));
    }
    GameObject* buttons = ui::AddElement(root.transform(), "dialog_buttons",
                                         Layout::At({0.5f, 0}, {1000, 130}, {0, 250}));
    // This button carries the claim text because OnClickNo also takes the waiting day; it differs
    // from the other one in showing no video.
    ads::AddLocalizedButton(
        buttons->transform(), "btn_no", Layout::Centre({440, 130}, {-250, 0}), Activity::kClaimKey,
        [pageRef] {
            if (Activity* live = pageRef.get()) live->OnClickNo();
        },
        look::kGreen, 46);
    ads::AddLocalizedButton(
        buttons->transform(), "btn_video", Layout::Centre({440, 130}, {250, 0}), kVideoClaimKey,
        [pageRef] {
            if (Activity* live = pageRef.get()) live->OnClickVideo();
        },
        look::kPurple, 40);
    page->m_dialogButtons = buttons;
    page->m_dialogBackground = backdrop;
    // AddPageFrame makes this button, so the frame has to be added earlier and the name must match
    // the one used there. SetShownAsDialog hides it through this reference.
    if (Transform* back = root.transform()->Find("btn_return")) {
        page->m_returnButton = back->gameObject();
    }
    // The page form is the default; ShowLoginRewards turns the dialog parts on for its own copy.
    buttons->SetActive(false);
}

// A missing button gives a null badge, which is passed on to DotManager as it is.
GameObject* AddBadge(GameObject* button) {
    if (button == nullptr) return nullptr;
    GameObject* dot =
        ui::AddImage(button->transform(), "img_dot", Layout::At({1, 1}, {44, 44}, {-26, -26}),
                     "circle", Color::Hex(0xe53935))
            ->gameObject();
    // The badge overlaps the button's corner, so it is left out of hit testing to let taps there
    // reach the button.
    dot->GetComponent<ui::Image>()->raycastTarget = false;
    dot->SetActive(false);
    return dot;
}

}  // namespace

void RegisterRewardPages(Engine& engine) {
    // The names follow the "Prefabs/<page>" pattern by which MainScene makes its pages, so the
    // last part must equal the page's type.
    ui::RegisterPanelTemplate(engine, "Prefabs/task", FillTasks);
    ui::RegisterPanelTemplate(engine, "Prefabs/achive", FillAchievements);
    ui::RegisterPanelTemplate(engine, Activity::kTemplate, FillSignIn);
    // Gives the rewards code a function that opens the sign-in dialog, so it needn't know the page
    // itself.
    SetShowLoginRewards(&ShowLoginRewards);
}

DotManager* AddRewardBadges(GameObject* taskButton, GameObject* achievButton,
                            GameObject* activityButton) {
    // The manager goes on the task button's parent, or on the button itself when it has none.
    // Without a task button the function returns before making badges, even if the other two
    // buttons exist.
    GameObject* holder = taskButton != nullptr && taskButton->transform()->parent() != nullptr
                             ? taskButton->transform()->parent()->gameObject()
                             : taskButton;
    if (holder == nullptr) return nullptr;
    GameObject* taskDot = AddBadge(taskButton);
    GameObject* achievDot = AddBadge(achievButton);
    GameObject* loginDot = AddBadge(activityButton);
    return holder->AddComponent<DotManager>([&](DotManager& dots) {
        dots.m_taskDot = taskDot;
        dots.m_achievDot = achievDot;
        dots.m_loginDot = loginDot;
    });
}

}  // namespace pf::hub
