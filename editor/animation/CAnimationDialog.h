// The animation browser: one preview character per skeleton of the animation system stands in a row in
// the house view; the browser dresses the selected one in suits, starts and stops its skills and tunes
// the playing skills (practices: priority, scale, weight, repeat mode, fade time). At most one exists;
// while it does, the house view's people pass draws its characters.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/base/CDialog.h"
#include "editor/base/FriendlyWindow.h"

class Character3D;
class LightingRig;
class Practice;
class Viewport3D;
class cAnimDeviceSub;

// What the browser's preview is drawn with, taken from the house view's people pass.
struct AnimationPreviewContext {
    Viewport3D* viewport = nullptr;          // null: the characters are moved but not rendered
    LightingRig* rig = nullptr;              // may be null
    const cAnimDeviceSub* camera = nullptr;  // turns the rig's lights with the view; may be null
    bool fullLight = false;
    float lightLevel = 1.0f;
    float time = 0.0f;  // the frame clock, in milliseconds
};

// The rig's intensity for a preview character: full light or the level, three quarters of it for the
// characters that are not selected.
float PreviewLightIntensity(const AnimationPreviewContext& context, bool selected);

// A FriendlyWindow so that the frame's Window menu lists it beside the other editor windows.
class CAnimationDialog : public CDialog, public FriendlyWindow {
    // A preview character and the index of its chosen practice.
    struct Preview {
        std::unique_ptr<Character3D> character;
        int32_t chosenPractice = 0;
    };

public:
    // The repeat modes' names, in the order of their numbers.
    static constexpr const char* kRepeatNames[] = {"Hold", "Loop", "Ping Pong", "Fade"};

    // Show Animation Inspector: makes the browser when there is none, then shows it. Null when its
    // window could not be made.
    static CAnimationDialog* ShowAnimationBrowser();
    // The open browser; null when none.
    static CAnimationDialog* GetOpen();

    ~CAnimationDialog() override;

    // Moves and draws every preview character, lit by the rig; refreshes the value controls when a
    // handler asked for it.
    void DrawPreview(const AnimationPreviewContext& context);
    // Shows the selected character's skeleton, suits, skills and practices, and the chosen practice's
    // values.
    void UpdateControls();

    int32_t GetCharacterCount() const { return static_cast<int32_t>(mCharacters.size()); }
    Character3D* GetCharacter(int32_t index) const { return mCharacters[static_cast<size_t>(index)].character.get(); }
    int32_t GetSelectedCharacter() const { return mSelected; }
    // The chosen practice's index in the selected character's list; null practice when it has none.
    int32_t GetChosenPractice() const;
    Practice* GetChosen() const;
    bool ControlsNeedUpdate() const { return mControlsNeedUpdate; }

    bool OnCommand(uint32_t id) override;
    void OnListSelection(uint32_t id) override;

protected:
    bool OnInitDialog() override;
    void OnControlNotify(uint32_t id, uint32_t code) override;
    void OnEditKillFocus(uint32_t id) override;
    cIJXWin* CreateCustomControl(const DialogControlTemplate& control, cJXFont* font) override;
    void OnClose() override;
    void PostNcDestroy() override;

private:
    CAnimationDialog();

    void OnSkeletonChanged();
    void OnSuitsChanged();
    void OnSkillsChanged();
    void OnPracticeChosen();
    void OnRepeatChanged();
    // A tuned value from its edit or spinner: priority, scale, weight or fade time.
    void SetTunedValue(uint32_t spinId, int32_t value);
    void StopChosen();
    void ClearValueControls();
    void ShowPractice(Practice* practice);
    // The spinner's value, set only when it differs.
    void SetSpin(uint32_t id, int32_t value);
    void SetSelectionsFromCharacter();
    int32_t IndexOfPractice(const Practice* practice) const;
    float Now() const;

    // Preview characters, one per skeleton (a vector: any number of skeletons has room).
    std::vector<Preview> mCharacters;
    int32_t mSelected = 0;
    bool mControlsNeedUpdate = true;
    float mLastTime = 0.0f;
};
