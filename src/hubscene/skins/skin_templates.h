#pragma once

namespace pf {
class Engine;
}

namespace pf::hub {

// The skins page ("Prefabs/skin": a tile per skin, each a button with its preview, name, state
// caption "txt_status" and state mark "img_status"; the free video "m_video" with its countdown
// "m_videoTimer"; "btn_return") and the unlock dialog ("Prefabs/skinBuy": the skin's preview
// "m_skinIcon", its price "m_skinPrice", "btn_buy", "btn_vedio" for the trial and "btn_close"),
// with the sprites they draw: each skin's preview "skin_preview_1" and "skin_preview_2", and the
// state marks "skin_mark_owned", "skin_mark_in_use" and "skin_mark_locked". Registering replaces
// templates of those paths registered before.
void RegisterSkinTemplates(Engine& engine);

}  // namespace pf::hub
