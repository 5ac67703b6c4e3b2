// Shared scene builders: sprites by asset path, UI nodes, images, labels and panels, and the
// world-space pictures, buttons and texts of dialogs.
#include "scenes/SceneKit.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "localization/Languages.h"
#include "localization/xmlParser.h"

namespace scenes {

// Needs a current engine, since its serial goes into the key. The sprite is shared by callers
// asking for the same path and scale, so a change made to it, such as setting borders, shows
// wherever it is used. Returns null when the texture can't be loaded, so callers test before
// touching it.
engine::Sprite* LoadSprite(const std::string& path, float pixelsPerUnit) {
  // One sprite per engine and path; the handles read as empty once an engine is gone.
  static std::map<std::pair<uint64_t, std::string>, engine::Ref<engine::Sprite>> cache;
  engine::Engine* e = engine::Engine::Current();
  const auto key = std::make_pair(e->Serial(), path + "@" + std::to_string(pixelsPerUnit));
  // The lookup inserts an empty handle on a miss. It reads as null, so a path whose texture failed
  // to load is tried again on the next call.
  if (engine::Sprite* s = cache[key].Get()) return s;
  engine::Texture2D* tex = engine::Resources::LoadTexture(path);
  if (!tex) return nullptr;
  engine::Sprite* s = e->CreateAsset<engine::Sprite>(tex, pixelsPerUnit);
  // "ui/panel" is named "panel". Without a slash the search gives npos, which wraps to 0 when 1 is
  // added, so the whole path is kept.
  s->name = path.substr(path.find_last_of('/') + 1);
  cache[key] = s;
  return s;
}

engine::Sprite* WhiteSprite() {
  // No texture: the renderer draws its tint as a solid quad, one world unit square.
  static std::map<uint64_t, engine::Ref<engine::Sprite>> cache;
  engine::Engine* e = engine::Engine::Current();
  if (engine::Sprite* s = cache[e->Serial()].Get()) return s;
  engine::Sprite* s = e->CreateAsset<engine::Sprite>();
  s->name = "White";
  // Rect and scale are set by hand because there is no texture to take them from. WorldButton
  // divides one by the other and gets a 1 by 1 collider.
  s->rect = {0, 0, 1, 1};
  s->pixelsPerUnit = 1.0f;
  cache[e->Serial()] = s;
  return s;
}

// With equal anchors, size is the node's own size. With anchors apart, it is added to the stretch
// between them, so 0 means exactly as wide or high as that part of the parent.
engine::Node* UiNode(const std::string& name, engine::Node* parent, engine::Vector2 anchorMin,
                     engine::Vector2 anchorMax, engine::Vector2 pivot, engine::Vector2 position,
                     engine::Vector2 size) {
  engine::Node* n = engine::Node::Create(name, parent);
  auto* rt = n->AddComponent<engine::ui::RectTransform>();
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->pivot = pivot;
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  return n;
}

// The anchor serves as the pivot too: {1, 0} at position {0, 0} puts the node's bottom right
// corner on the parent's.
engine::Node* UiNodeAt(const std::string& name, engine::Node* parent, engine::Vector2 anchor,
                       engine::Vector2 position, engine::Vector2 size) {
  return UiNode(name, parent, anchor, anchor, anchor, position, size);
}

// The sprite may be null, as for a picture that is filled in later or a transparent press area.
engine::ui::Image* AddImage(engine::Node* node, engine::Sprite* sprite, engine::Color color, bool raycastTarget) {
  auto* image = node->AddComponent<engine::ui::Image>();
  image->sprite = sprite;
  image->color = color;
  image->raycastTarget = raycastTarget;
  return image;
}

engine::ui::Label* AddLabel(engine::Node* node, const std::string& text, int fontSize, engine::Color color) {
  auto* label = node->AddComponent<engine::ui::Label>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  return label;
}

engine::ui::Image* AddPanelImage(engine::Node* node, engine::Color color) {
  engine::Sprite* s = LoadSprite("ui/panel");
  // These borders go onto the shared sprite; repeated calls write the same values, so the order of
  // panels doesn't matter.
  if (s) s->borderLeft = s->borderRight = s->borderTop = s->borderBottom = 56.0f;
  auto* image = AddImage(node, s, color);
  image->type = engine::ui::ImageType::Sliced;
  image->borderScale = 0.75f;
  return image;
}

engine::Node* WorldSprite(const std::string& name, engine::Node* parent, const std::string& picture,
                          engine::Vector3 localPosition, float scale, int order, engine::Color color) {
  engine::Node* n = engine::Node::Create(name, parent);
  n->SetLocalPosition(localPosition);
  n->SetLocalScale({scale, scale, 1});
  auto* sr = n->AddComponent<engine::SpriteRenderer>();
  // An empty name asks for the plain white quad, while a name that fails to load leaves the
  // renderer with a null sprite.
  sr->SetSprite(picture.empty() ? WhiteSprite() : LoadSprite(picture));
  sr->SetColor(color);
  sr->SetSortingOrder(order);
  return n;
}

// Drawn one order below WorldText, so a caption placed on the button stays visible.
engine::Node* WorldButton(const std::string& name, engine::Node* parent, const std::string& picture,
                          engine::Vector3 localPosition, float scale) {
  engine::Node* n = WorldSprite(name, parent, picture, localPosition, scale, kDialogOrder + 2);
  const engine::Sprite* s = n->GetComponent<engine::SpriteRenderer>()->GetSprite();
  // The collider is sized in the node's local units, before its scale: 200 pixels at 100 per unit
  // give 2, and a scale of 0.5 on the node brings that to 1 along with the picture. Without a
  // sprite the side falls back to 1.
  const float w = s ? s->rect.width / s->pixelsPerUnit : 1.0f;
  const float h = s ? s->rect.height / s->pixelsPerUnit : 1.0f;
  n->AddComponent<engine::BoxCollider>()->size = {w, h, 0.0f};
  n->AddComponent<engine::ui::Button>();
  return n;
}

engine::Node* WorldText(const std::string& name, engine::Node* parent, const std::string& text,
                        engine::Vector3 localPosition, float height, engine::Color color) {
  engine::Node* n = engine::Node::Create(name, parent);
  n->SetLocalPosition(localPosition);
  auto* t = n->AddComponent<engine::TextMesh>();
  t->SetFontSize(64);
  // The 64 here must match the font size above, so that the two cancel and only height sets the
  // text's size. A height of 0.32 gives a character size of 0.05.
  t->SetCharacterSize(height / 64.0f * 10.0f);
  t->SetText(text);
  t->SetColor(color);
  t->SetSortingOrder(kDialogOrder + 3);
  return n;
}

// Supplies the three font sets only; the texts are added to the returned holder afterwards through
// RegisterText.
localization::xmlParser* CreateTableHolder() {
  auto* holder = engine::Node::Create("Localization")->AddComponent<localization::xmlParser>();
  using localization::FontGroup;
  holder->BoldFont = localization::Languages::FontsOf(FontGroup::Bold);
  holder->StandardFont = localization::Languages::FontsOf(FontGroup::Standard);
  holder->thaiFont = localization::Languages::FontsOf(FontGroup::Thai);
  return holder;
}

// Appends without looking for duplicates, so registering a node twice leaves two entries for it.
void RegisterText(localization::xmlParser& holder, const std::string& description,
                  engine::Node* node, int entry, bool bold) {
  localization::xmlParser::Texts t;
  t.description = description;
  t.textTransform = node;
  t.xmlIndex = entry;
  t.zameniFont = bold;
  holder.texts.push_back(t);
}

// Hands back both camera and canvas without tying one to the other; the caller adds its own
// content and components to the canvas.
ScreenCanvas BuildScreenCanvas(const std::string& canvasName) {
  constexpr float kLandscapeCanvasHeight = 1480.0f;
  ScreenCanvas c;
  engine::Node* cameraNode = engine::Node::Create("Main Camera");
  cameraNode->SetLocalPosition({0, 0, -10});
  c.camera = cameraNode->AddComponent<engine::Camera>();
  c.camera->isMain = true;
  c.camera->orthographicSize = 5.0f;
  c.camera->backgroundColor = palette::kCanvas;
  c.canvas = engine::Node::Create(canvasName);
  c.canvas->AddComponent<engine::ui::RectTransform>();
  auto* canvas = c.canvas->AddComponent<engine::ui::Canvas>();
  canvas->matchWidthOrHeight = 0.5f;
  canvas->landscapeReferenceHeight = kLandscapeCanvasHeight;
  return c;
}

// The holder comes back inactive and without a picture, so the caller has to give its image a
// sprite and activate it. The frame is a child, so it is hidden, shown and resized together with
// the holder.
engine::Node* AddWorkView(engine::Node* parent) {
  constexpr float kFrameOutset = 10.0f;  // the outline lies this far outside the work
  constexpr float kFrameBorder = 16.0f;  // texture pixels of the outline's corners
  engine::Node* holder = UiNodeAt("imageHolder", parent, {0.5f, 0.5f}, {0, 0}, {960, 960});
  AddImage(holder, nullptr, {1, 1, 1, 1}, false)->preserveAspect = true;
  // Stretched over the holder and enlarged about its centre: 960 + 2 * 10 = 980, which leaves 10
  // on each side.
  engine::Node* frame = UiNode("WorkFrame", holder, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0},
                               {2 * kFrameOutset, 2 * kFrameOutset});
  engine::Sprite* outline = LoadSprite("ui/work_frame");
  if (outline)
    outline->borderLeft = outline->borderRight = outline->borderTop = outline->borderBottom = kFrameBorder;
  AddImage(frame, outline, {1, 1, 1, 1}, false)->type = engine::ui::ImageType::Sliced;
  holder->SetActive(false);
  return holder;
}

engine::Node* AddHeaderBar(engine::Node* parent) {
  constexpr float kHeaderHeight = 170.0f;
  // Anchored along the parent's top edge with a centred pivot, so the bar is moved down by half
  // its height: its centre lies 85 below the edge and it covers 0 to 170.
  engine::Node* header = UiNode("HeaderObject", parent, {0, 1}, {1, 1}, {0.5f, 0.5f},
                                {0, -kHeaderHeight * 0.5f}, {0, kHeaderHeight});
  AddPanelImage(header, {1, 1, 1, 0.96f});
  return header;
}

// x is a fraction of the header's width, not a distance: 0.5 centres the button, and at 0 half of
// it, 75, would hang over the left edge.
engine::Node* AddHeaderButton(engine::Node* header, const std::string& name, float x,
                              const std::string& icon, engine::Color tint) {
  constexpr engine::Vector2 kButtonSize{150, 150};
  constexpr engine::Vector2 kIconSize{84, 84};
  engine::Node* button = UiNode(name, header, {x, 0.5f}, {x, 0.5f}, {0.5f, 0.5f}, {0, 0}, kButtonSize);
  AddImage(button, nullptr, {1, 1, 1, 0});  // invisible: the whole cell takes the press
  button->AddComponent<engine::ui::Button>();
  // The icon doesn't take presses itself, leaving them to the transparent image of the button
  // behind it.
  AddImage(UiNodeAt("Icon", button, {0.5f, 0.5f}, {0, 0}, kIconSize), LoadSprite(icon), tint, false)
      ->preserveAspect = true;
  return button;
}

}  // namespace scenes
