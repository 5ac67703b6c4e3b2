// NavigationDotsControler: building the page dots and marking the shown page's dot. The page
// count and the shown page come from the palette and the stroke engine; without them it builds
// nothing and marks nothing.
#include "drawing/NavigationDotsControler.h"

#include <string>

#include "drawing/ColorPalletteControler.h"
#include "drawing/DrawSim.h"
#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"

using engine::Node;

namespace drawing {

// Turns the page count and shown page into a row of dots. Start clones the template once per page
// and then marks the current dot; later calls to SetButtonForCurrentPallete only restyle what
// exists. Child k of the holder is taken as the dot of page k, so other children or a changed
// order would mark the wrong dot.
int NavigationDotsControler::PageCount() const {
  const ColorPalletteControler* palette = colorControler.Get();
  return palette ? palette->numberOfColorHolders : 0;
}

// The stroke engine's index wins over the palette's own. The fallback of -1 equals no dot index,
// so every dot then gets the normal look.
int NavigationDotsControler::ShownPage() const {
  if (const DrawSim* sim = drawSimScript.Get()) return sim->indexOfShownPallete;
  if (const ColorPalletteControler* palette = colorControler.Get()) return palette->ShownPage();
  return -1;
}

void NavigationDotsControler::Start() {
  const int pages = PageCount();
  for (int k = 0; k < pages; ++k) CreateNavigationButtons(k);
  SetButtonForCurrentPallete();
}

void NavigationDotsControler::CreateNavigationButtons(int buttonIndex) {
  Node* tmpl = navigationButton.Get();
  if (!tmpl) return;
  Node* dot = Node::Instantiate(*tmpl, {xCoorStart, -1.0f, 0.0f}, engine::Quaternion::Identity());
  dot->SetName("Element" + std::to_string(buttonIndex));
  if (Node* holder = navigationButtonsHolder.Get()) dot->SetParent(holder, true);
  // The field itself is the running position: from -2.0 the dots land at -2.0, -1.81, -1.62. It is
  // not reset, so further dots continue the row.
  xCoorStart += 0.19f;
}

void NavigationDotsControler::SetButtonForCurrentPallete() {
  Node* holder = navigationButtonsHolder.Get();
  if (!holder) return;
  const int pages = PageCount();
  const int shown = ShownPage();
  // Bounded by both counts, since the holder may have fewer children than there are pages.
  for (int k = 0; k < pages && static_cast<size_t>(k) < holder->GetChildCount(); ++k) {
    Node* dot = holder->GetChild(static_cast<size_t>(k));
    const bool isShown = k == shown;
    if (dot->GetChildCount() > 0)
      if (auto* sr = dot->GetChild(0)->GetComponent<engine::SpriteRenderer>())
        sr->SetSprite(isShown ? choosenPalleteButton.Get() : normalPalleteButton.Get());
    dot->SetLocalScale(isShown ? engine::Vector3{0.5f, 0.5f, 1.0f}
                               : engine::Vector3{0.3f, 0.3f, 1.0f});
  }
}

}  // namespace drawing
