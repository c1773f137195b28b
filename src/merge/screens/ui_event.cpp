/*
 * Passes scene button calls on to the store, the settings panel and the GUI manager through their
 * static references, skipping whichever is absent.
 */
#include "merge/screens/ui_event.h"

#include "merge/screens/gui_manager.h"
#include "merge/screens/settings_gui.h"
#include "merge/screens/store.h"

namespace pf::merge {

void UIEvent::Start() {
    instance = this;
}

void UIEvent::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void UIEvent::OpenStore() {
    if (Store* store = Store::instance.get()) store->OpenStore();
}

void UIEvent::OpenSetting() {
    if (GUIManager* gui = GUIManager::instance.get()) gui->ShowSettingGUI();
    if (SettingsGUI* settings = SettingsGUI::instance.get()) settings->OpenSetting();
}

// Closes in the reverse order of OpenSetting: the settings panel first, then the manager.
void UIEvent::CloseSetting() {
    if (SettingsGUI* settings = SettingsGUI::instance.get()) settings->CloseSettingGUI();
    if (GUIManager* gui = GUIManager::instance.get()) gui->CloseSettingGUI();
}

}  // namespace pf::merge
