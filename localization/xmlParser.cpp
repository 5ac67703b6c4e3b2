/*
 * Applies the stored language to a scene's registered texts and answers lookups of single entries.
 * Awake may choose and store a language, Start applies it if its table exists, and afterwards
 * changeLanguageEvent triggers the same switch while the component is enabled. The switch sets
 * fonts first, then texts and scales, and for Arabic shapes the result last. Both the switch and
 * the lookups go through FindEntry, which falls back to the English table. The preference store is
 * the shared state, so a new language must be stored before the switch runs.
 */
#include "localization/xmlParser.h"

#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Label.h"
#include "localization/ArabicShaper.h"
#include "localization/LanguageTables.h"
#include "localization/Languages.h"
#include "platform/DeviceLocale.h"
#include "shell/CustomEvents.h"
#include "shell/PrefsKeys.h"

namespace localization {
namespace {

const std::string& LanguageKey() { return shell::PrefsKeys::CurrentLanguagePrefsKey; }

// One line per table and entry that a lookup could not answer from its own table.
void ReportMissing(const std::string& language, int index, const char* why) {
  // Lasts for the whole process and is keyed without the reason, so an entry already logged for
  // one cause stays silent for another.
  static std::set<std::pair<std::string, int>> reported;
  if (!reported.insert({language, index}).second) return;
  engine::Log::Error("language table " + std::string(LanguageTables::kPath) + language + ": entry " +
                     std::to_string(index) + " " + why + "; the English entry is used");
}

// Entry index of the language's table, or of the English one (logged), or the empty text.
const TableEntry* FindEntry(const std::string& language, int index) {
  // With 30 entries, index 34 fails the bound, is logged and is then tried in English. The sign is
  // tested before the cast, since a negative index would turn into a huge size_t.
  const LanguageTable* table = LanguageTables::Get(language);
  if (table && index >= 0 && static_cast<size_t>(index) < table->entries.size())
    return &table->entries[static_cast<size_t>(index)];
  ReportMissing(language, index, table ? "is missing" : "cannot be read");
  if (language == "English") return nullptr;
  const LanguageTable* english = LanguageTables::Get("English");
  if (english && index >= 0 && static_cast<size_t>(index) < english->entries.size())
    return &english->entries[static_cast<size_t>(index)];
  return nullptr;
}

std::string Shaped(const std::string& text) {
  return ArabicShaper::Shape(text, /*keepDiacritics=*/false, /*arabicIndicDigits=*/true);
}

}  // namespace

std::string xmlParser::StoredLanguage() {
  // The default covers an absent key only; a stored blank comes back as it is until PromeniJezik
  // replaces it.
  return engine::PreferenceStore::GetString(LanguageKey(), "English");
}

void xmlParser::Awake() { SetupDeviceLanguageIfNeeded(); }

void xmlParser::OnEnable() {
  shell::CustomEvents::changeLanguageEvent.Subscribe(this, &xmlParser::PromeniJezik);
  // Catches a change made while this component was disabled and not subscribed. On the first
  // enable prviPut is still false, so the load is left to Start.
  if (proveriLokalizaciju && prviPut && trenutniJezik != StoredLanguage()) ApplyStoredLanguage();
}

void xmlParser::Start() {
  ProveriLokalizaciju();
  if (!proveriLokalizaciju) return;
  ApplyStoredLanguage();
  prviPut = true;
}

void xmlParser::OnDisable() {
  shell::CustomEvents::changeLanguageEvent.Unsubscribe(this, &xmlParser::PromeniJezik);
}

void xmlParser::ApplyStoredLanguage() {
  // The switch goes first because it may replace a blank stored value with English, which
  // trenutniJezik must then record.
  PromeniJezik();
  trenutniJezik = StoredLanguage();
}

void xmlParser::SetupDeviceLanguageIfNeeded() {
  deviceLanguageCode = "en";
  if (std::optional<std::string> code = platform::DeviceLocale::Language()) {
    // A longer code is cut to its first two characters, so "en-US" gives "en".
    deviceLanguageCode = code->size() > 2 ? code->substr(0, 2) : *code;
    engine::Log::Message("Default localization ---> Android lang: " + deviceLanguageCode);
  } else {
    engine::Log::Message("Default localization ---> locale null");
  }
  // An existing choice wins over the device, though deviceLanguageCode is refreshed on every
  // start.
  if (engine::PreferenceStore::HasKey(LanguageKey())) return;
  engine::PreferenceStore::SetString(LanguageKey(), Languages::ForDeviceCode(deviceLanguageCode));
  engine::PreferenceStore::Save();
  PromeniJezik();
}

void xmlParser::ProveriLokalizaciju() {
  if (LanguageTables::Exists(StoredLanguage())) proveriLokalizaciju = true;
}

void xmlParser::PromeniJezik() {
  const std::string stored = engine::PreferenceStore::GetString(LanguageKey(), "");
  if (!engine::PreferenceStore::HasKey(LanguageKey()) || stored.empty() || stored == " ")
    engine::PreferenceStore::SetString(LanguageKey(), "English");
  const std::string language = engine::PreferenceStore::GetString(LanguageKey(), "English");
  // Fonts are set before the table is checked, so they change even when the texts cannot.
  if (language == "Thai") {
    PromeniFontZaTai();
  } else if (Languages::GroupOf(language) == FontGroup::Bold) {
    VratiSpecijalniFont();
  } else {
    VartiObicanFont();
  }
  // A language with no readable table keeps the texts the scene has.
  if (!LanguageTables::Get(language)) return;
  for (size_t i = 0; i < texts.size(); ++i) {
    Texts& t = texts[i];
    // Ends the whole fill, not just this text: later list positions keep their text and scale.
    if (!t.lokalizuj) break;
    engine::Node* node = t.textTransform.Get();
    // Looked up before the node check, so a missing entry is logged even for a text whose node is
    // gone.
    const TableEntry* entry = FindEntry(language, t.xmlIndex);
    if (!node) continue;
    SetText(node, entry ? entry->text : std::string());
    // Positions 15 and 27 keep the scale the scene gave them.
    if (i == 15 || i == 27 || !entry) continue;
    if (!entry->scale) {
      ReportMissing(language, t.xmlIndex, "has no scale");
      continue;
    }
    t.textScale = *entry->scale;
    node->SetLocalScale({t.textScale, t.textScale, t.textScale});
  }
  // Registered texts show Arabic joined and in visual order, as lookups give it.
  if (language == "Arabic") SrediArapskiObicni();
}

std::string xmlParser::VratiMiTekst(int index) {
  const std::string language = StoredLanguage();
  const TableEntry* entry = FindEntry(language, index);
  if (!entry) return {};
  // Shaping follows the stored language, not the table that answered, so an English fallback under
  // Arabic is shaped too.
  return language == "Arabic" ? Shaped(entry->text) : entry->text;
}

float xmlParser::VratiVelicinu(int index) {
  const TableEntry* entry = FindEntry(StoredLanguage(), index);
  // An entry found without a scale gives 1; the English scale is used only when the whole entry
  // came from there.
  return entry && entry->scale ? *entry->scale : 1.0f;
}

void xmlParser::PromeniFontZaTai() {
  const bool thai = StoredLanguage() == "Thai";
  for (Texts& t : texts) {
    // During a switch to Thai this holds for every text, whatever its zameniFont says.
    if (t.zameniFont || thai) {
      SetFont(t.textTransform.Get(), thaiFont, ThaiMat.Get());
    } else {
      SetFont(t.textTransform.Get(), StandardFont, StandardFontMat.Get());
    }
  }
}

void xmlParser::VratiSpecijalniFont() {
  for (Texts& t : texts) {
    if (t.zameniFont) {
      SetFont(t.textTransform.Get(), BoldFont, BoldFontMaterijal.Get());
    } else {
      SetFont(t.textTransform.Get(), StandardFont, StandardFontMat.Get());
    }
  }
}

void xmlParser::VartiObicanFont() {
  for (Texts& t : texts) SetFont(t.textTransform.Get(), StandardFont, StandardFontMat.Get());
}

void xmlParser::SrediArapskiObicni() {
  for (Texts& t : texts) {
    engine::Node* node = t.textTransform.Get();
    if (!node) continue;
    if (auto* mesh = node->GetComponent<engine::TextMesh>()) {
      // Works on the text being shown, not on the table, so it must follow the fill, which puts
      // unshaped text back first.
      mesh->SetText(Shaped(mesh->GetText()));
    } else if (auto* label = node->GetComponent<engine::ui::Label>()) {
      label->text = Shaped(label->text);
    }
  }
}

void xmlParser::SetText(engine::Node* node, const std::string& text) {
  if (auto* mesh = node->GetComponent<engine::TextMesh>()) {
    mesh->SetText(text);
  } else if (auto* label = node->GetComponent<engine::ui::Label>()) {
    label->text = text;
  }
}

void xmlParser::SetFont(engine::Node* node, const std::string& font, engine::Material* material) {
  if (!node) return;
  if (auto* mesh = node->GetComponent<engine::TextMesh>()) {
    mesh->SetFont(font);
    if (material) mesh->SetSharedMaterial(material);
  } else if (auto* label = node->GetComponent<engine::ui::Label>()) {
    label->font = font;
  }
}

}  // namespace localization
