// MusicController: the switch's look follows the stored "MusicStatus" when it is enabled (absent
// or 1 on, anything else off) and the two look channels afterwards: the icon, the toggle picture,
// the knob at (0, 0) or (-72, 0) and the status text, entry 11 while on and 10 while off.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "localization/xmlParser.h"
#include "shell/CustomEvents.h"
#include "shell/MusicController.h"

namespace {

using engine::Node;
using shell::CustomEvents;
using shell::MusicController;

// Builds a whole switch on its own engine and keeps raw pointers to the parts the test looks at.
// Look() is compared straight after construction with no frame run, so the stored value, the
// sprites and the three widgets must all be in place before EndBuild.
struct Switch {
  explicit Switch(std::optional<int> stored) {
    if (engine::Application::assetPath.empty())
      engine::Application::assetPath = MANDALIGHT_BUILD_ASSET_DIR;
    engine::PreferenceStore::Reset();
    engine::PreferenceStore::SetString("currentLanguage", "English");
    // With nullopt the key stays missing, which is a different case from a stored 0: missing reads
    // as on, 0 reads as off.
    if (stored) engine::PreferenceStore::SetInt("MusicStatus", *stored);
    e.BeginBuild();
    Node::Create("Localization")->AddComponent<localization::xmlParser>();
    on = e.CreateAsset<engine::Sprite>();
    off = e.CreateAsset<engine::Sprite>();
    toggleOn = e.CreateAsset<engine::Sprite>();
    toggleOff = e.CreateAsset<engine::Sprite>();
    Node* node = Node::Create("Music");
    controller = node->AddComponent<MusicController>();
    controller->musicOn = on;
    controller->musicOff = off;
    controller->toogleMusicOn = toggleOn;
    controller->toogleMusicOff = toggleOff;
    controller->Icon = Ui("Icon")->AddComponent<engine::ui::Image>();
    controller->ToogleMusic = Ui("ToogleMusic")->AddComponent<engine::ui::Image>();
    controller->musicStatus = Ui("MusicStatus")->AddComponent<engine::ui::Label>();
    e.EndBuild();
  }
  // The store is static and outlives the engine, so it is emptied here to keep one row's
  // MusicStatus out of the next.
  ~Switch() { engine::PreferenceStore::Reset(); }
  Node* Ui(const std::string& name) {
    Node* n = Node::Create(name);
    // (13, 5) matches neither knob position, so a controller that failed to place the knob would
    // show up as "knob (13, 5)" instead of passing by luck.
    n->AddComponent<engine::ui::RectTransform>()->anchoredPosition = {13.0f, 5.0f};
    return n;
  }
  // The look as one line: icon, toggle, knob and text.
  std::string Look() const {
    const engine::ui::Image* icon = controller->Icon.Get();
    const engine::ui::Image* toggle = controller->ToogleMusic.Get();
    // The knob is no separate node: its position is that of the toggle picture's own
    // RectTransform.
    const engine::Vector2 knob =
        toggle->GetNode()->GetComponent<engine::ui::RectTransform>()->anchoredPosition;
    // Sprites are told apart by address. One that is neither of the pair prints "?", so a failed
    // comparison names the wrong part.
    std::string s = icon->sprite == on ? "icon on" : icon->sprite == off ? "icon off" : "icon ?";
    s += toggle->sprite == toggleOn    ? ", toggle on"
         : toggle->sprite == toggleOff ? ", toggle off"
                                       : ", toggle ?";
    // The cast drops any fraction, so -72.5 would also print as -72; the line compares whole units
    // only.
    s += ", knob (" + std::to_string(static_cast<int>(knob.x)) + ", " +
         std::to_string(static_cast<int>(knob.y)) + "), " + controller->musicStatus->text;
    return s;
  }

  engine::Engine e;
  MusicController* controller = nullptr;
  engine::Sprite* on = nullptr;
  engine::Sprite* off = nullptr;
  engine::Sprite* toggleOn = nullptr;
  engine::Sprite* toggleOff = nullptr;
};

// The texts are the English entries, which is why the constructor stores "English" as the current
// language before the build.
const std::string kOn = "icon on, toggle on, knob (0, 0), Music is on";        // entry 11
const std::string kOff = "icon off, toggle off, knob (-72, 0), Music is off";  // entry 10

TEST(MusicControllerTest, TheLookFollowsTheStoredSwitchThenTheChannels) {
  struct Case {
    std::optional<int> stored;
    const std::string& look;
  };
  // 2 sits beside 0 to show that the look tests for exactly 1 and not for any non-zero value.
  const Case cases[] = {{std::nullopt, kOn}, {1, kOn}, {0, kOff}, {2, kOff}};
  for (const Case& c : cases) {
    Switch s(c.stored);
    const std::string label = c.stored ? std::to_string(*c.stored) : "absent";
    EXPECT_EQ(s.Look(), c.look) << label;
    // For the rows stored as 0 or 2 the look is already off here, so this also checks that a
    // repeated stop leaves it unchanged.
    CustomEvents::setBackgroundMusicStopElementsEvent.Raise();
    EXPECT_EQ(s.Look(), kOff) << label;
    CustomEvents::setBackgroundMusicPlayElementsEvent.Raise();
    EXPECT_EQ(s.Look(), kOn) << label;
    // Switched off while the settings panel is closed: the look catches up when it opens.
    s.controller->GetNode()->SetActive(false);
    // The node is inactive, so the stop must not reach the look, and the next line still expects
    // on. Raising the channel stores nothing in this setup either, which is why the 0 is written
    // by hand before the node is activated again.
    CustomEvents::setBackgroundMusicStopElementsEvent.Raise();
    EXPECT_EQ(s.Look(), kOn) << label;
    engine::PreferenceStore::SetInt("MusicStatus", 0);
    s.controller->GetNode()->SetActive(true);
    EXPECT_EQ(s.Look(), kOff) << label;
  }
}

}  // namespace
