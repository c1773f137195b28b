#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace pf::merge {

class InGameGUI;
class MainMenuGUI;
class MaskLayerController;
class SettingsGUI;
class ShareGUI;
class TutorialGUI;

// Switches the merge game's panels and forwards the first-use tutorial pages.
class GUIManager : public Component {
public:
    static inline Ref<GUIManager> instance;

    Ref<MainMenuGUI> mainMenuGUI;
    Ref<InGameGUI> inGameGUI;
    Ref<TutorialGUI> tutorialGUI;
    Ref<ShareGUI> shareGUI;
    Ref<MaskLayerController> maskGUI;
    Ref<SettingsGUI> settingGUI;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowMainMenuGUI(int tag);
    void ShowPauseGUI();
    void ShowInGameGUI();
    void CloseInGameGUI();
    void ShowGameOverGUI();
    void ShowTutorialGUI();
    void OpenMask();
    void CloseMask();
    void ShowRubbish();
    void ShowExplodeSkill();
    void ShowSettingGUI();
    void CloseSettingGUI();
    void callgame();

    // Whether a panel that lies over the menu or the board is open: settings, store, pause,
    // tutorial, or the dimming layer that any of them shows.
    bool PanelOpen() const;

    // The back key acts on what lies on top: it closes the tutorial, the store, the settings or
    // the pause panel, takes the result panel home to the menu, pauses a running game, and on
    // the menu leaves the game for the scene the player came from. The coins panel runs on by
    // itself, and an armed hammer or a finger on the board keeps the game as it is.
    void OnBackKey();

private:
    // The automatic start does not pull the menu away under an open panel: it waits until the
    // last one is closed.
    Routine StartWhenPanelsClose();
    bool waitingForPanels_ = false;
};

}  // namespace pf::merge
