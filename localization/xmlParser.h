// xmlParser: the table holder of a scene, on its node "Localization". On the very first start
// it takes the language from the device; it keeps the choice under "currentLanguage", fills its
// scene's registered texts from that language's table and gives them the language's fonts, and
// answers lookups of single texts by entry number for the rest of the app (Arabic shaped). A
// change of language reaches it through changeLanguageEvent. It keeps no copy of the language:
// every lookup reads the stored value, so a change is seen by the next one.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {
class Node;
}

namespace localization {

class xmlParser : public engine::Component {
 public:
  ENGINE_COMPONENT(xmlParser)

  // One text of the scene that follows the language.
  struct Texts {
    std::string description;                 // a note for whoever sets up the scene
    engine::Ref<engine::Node> textTransform;  // carries a mesh text or a UI label
    int xmlIndex = 0;                         // the entry shown
    float textScale = 1.0f;                   // the last scale read for it
    bool lokalizuj = true;                    // takes part in the text fill
    bool zameniFont = true;                   // takes the bold font in bold-group languages
  };
  using TextElementList = std::vector<Texts>;

  // Fonts are fallback lists of font families (see engine::Font); a material left empty leaves
  // the text's own.
  std::string BoldFont;
  engine::Ref<engine::Material> BoldFontMaterijal;
  std::string StandardFont;
  engine::Ref<engine::Material> StandardFontMat;
  std::string thaiFont;
  engine::Ref<engine::Material> ThaiMat;
  TextElementList texts;  // scene

  static inline const std::string pathToLocalizationFile = "Localization/";
  std::string deviceLanguageCode = "en";
  std::string trenutniJezik;  // the language the start-up load last applied
  bool prviPut = false;       // the start-up load has run
  bool proveriLokalizaciju = false;  // the stored language's table was found at start-up

  void Awake() override;      // the first-start choice
  void OnEnable() override;   // listens to changeLanguageEvent; re-applies a changed language
  void Start() override;      // the start-up load
  void OnDisable() override;  // stops listening

  // Entry index of the stored language's table ("English" when none is stored), Arabic shaped
  // (diacritics dropped, Arabic-Indic digits). An entry the table lacks, or a table that is
  // missing or unreadable, answers with the English entry, or else the empty text, and logs one
  // line naming the table and the entry.
  std::string VratiMiTekst(int index);
  std::string VratiMiTekst2(int index) { return VratiMiTekst(index); }
  // The text scale of entry index (its first attribute); 1 when it has none that reads.
  float VratiVelicinu(int index);

  void PromeniJezik();  // the language switch
  void PromeniFontZaTai();
  void VratiSpecijalniFont();
  void VartiObicanFont();
  void SrediArapskiObicni();  // shapes every registered text in place
  void SetupDeviceLanguageIfNeeded();
  void ProveriLokalizaciju();

  // The stored language, "English" when none is stored.
  static std::string StoredLanguage();

 private:
  void SetText(engine::Node* node, const std::string& text);
  void SetFont(engine::Node* node, const std::string& font, engine::Material* material);
  void ApplyStoredLanguage();  // the switch, then trenutniJezik
};

}  // namespace localization
