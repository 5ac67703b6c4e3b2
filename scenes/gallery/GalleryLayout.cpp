// The gallery's grid, fitted to the width of the screen.
#include "scenes/gallery/GalleryLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Label.h"
#include "localization/xmlParser.h"

namespace scenes {
namespace {
constexpr float kEdge = 30.0f;  // canvas units kept free at the left and right
constexpr int kMinColumns = 3;
constexpr int kMaxColumns = 10;
}  // namespace

int GalleryLayout::Columns(float canvasWidth) {
  // Cells of 300 with gaps of 30, as the builder makes them.
  const int fit = static_cast<int>(std::floor((canvasWidth - 2.0f * kEdge + 30.0f) / 330.0f));
  return std::clamp(fit, kMinColumns, kMaxColumns);
}

void GalleryLayout::OnEnable() {
  laidOutWidth = laidOutHeight = 0;
  Apply();
  TakeTexts();
}

void GalleryLayout::Update() {
  if (engine::Screen::width != laidOutWidth || engine::Screen::height != laidOutHeight) Apply();
  engine::Node* h = hint.Get();
  const engine::Node* none = noWorks.Get();
  if (h && none && h->IsActiveSelf() == none->IsActiveSelf()) h->SetActive(!none->IsActiveSelf());
}

void GalleryLayout::TakeTexts() {
  // The gallery outlives the scenes it is shown over: the texts come from the table holder of
  // the scene it is shown over now, in that scene's language.
  engine::Engine* e = engine::Engine::Current();
  engine::Node* node = e ? e->Find("Localization") : nullptr;
  localization::xmlParser* table = node ? node->GetComponent<localization::xmlParser>() : nullptr;
  if (!table) return;
  const auto fill = [&](engine::Node* n, int entry, const std::string& font) {
    auto* label = n ? n->GetComponent<engine::ui::Label>() : nullptr;
    if (!label) return;
    const std::string text = table->VratiMiTekst(entry);
    if (!text.empty()) label->text = text;
    label->font = font;
  };
  fill(title.Get(), kTitleText, table->BoldFont);
  fill(hint.Get(), kHintText, table->StandardFont);
}

void GalleryLayout::Apply() {
  const auto* canvas = GetNode()->GetComponent<engine::ui::Canvas>();
  engine::Node* grid = holder.Get();
  auto* layout = grid ? grid->GetComponent<engine::ui::GridLayout>() : nullptr;
  if (!canvas || !layout || canvas->ScaleFactor() <= 0.0f) return;
  laidOutWidth = engine::Screen::width;
  laidOutHeight = engine::Screen::height;
  const float width = static_cast<float>(engine::Screen::width) / canvas->ScaleFactor();
  const int columns = Columns(width);
  layout->constraintCount = columns;
  const float used = columns * layout->cellSize.x + (columns - 1) * layout->spacing.x;
  layout->paddingLeft = std::max(0.0f, (width - used) * 0.5f);
}

}  // namespace scenes
