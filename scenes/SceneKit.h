// SceneKit: the small builders the scene files share: sprites from the asset folder, UI nodes
// laid out by anchors, images, labels, rounded panels, and world-space pictures, buttons and
// texts for dialogs drawn in front of a camera. It only creates nodes and components; what they
// mean is up to the scene that calls it.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class Node;
class Sprite;
class Material;
class BoxCollider;
class Camera;
namespace ui {
class Image;
class Label;
class Button;
}  // namespace ui
}  // namespace engine
namespace localization {
class xmlParser;
}

namespace scenes {

// The visual language of the app's screens.
namespace palette {
constexpr engine::Color kCanvas{0.016f, 0.016f, 0.031f, 1.0f};        // #040408
constexpr engine::Color kSurface{0.082f, 0.082f, 0.122f, 0.94f};      // #15151f
constexpr engine::Color kSurfaceRaised{0.133f, 0.133f, 0.180f, 1.0f}; // #22222e
constexpr engine::Color kText{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kTextDim{1.0f, 1.0f, 1.0f, 0.6f};
constexpr engine::Color kAccent{1.0f, 0.878f, 0.024f, 1.0f};          // #ffe006
}  // namespace palette

// A sprite of the picture at an asset path without extension ("ui/tab_brushes"), made once per
// engine and path; null (with the missing asset logged) when the picture is not there.
engine::Sprite* LoadSprite(const std::string& path, float pixelsPerUnit = 100.0f);
// A plain white sprite one world unit square, made once per engine.
engine::Sprite* WhiteSprite();

// A UI node under parent with a RectTransform anchored at anchorMin..anchorMax of the parent,
// pivot, anchored position and size in canvas units.
engine::Node* UiNode(const std::string& name, engine::Node* parent, engine::Vector2 anchorMin,
                     engine::Vector2 anchorMax, engine::Vector2 pivot, engine::Vector2 position,
                     engine::Vector2 size);
// The same anchored at one point (anchor = pivot).
engine::Node* UiNodeAt(const std::string& name, engine::Node* parent, engine::Vector2 anchor,
                       engine::Vector2 position, engine::Vector2 size);
engine::ui::Image* AddImage(engine::Node* node, engine::Sprite* sprite,
                            engine::Color color = {1, 1, 1, 1}, bool raycastTarget = true);
engine::ui::Label* AddLabel(engine::Node* node, const std::string& text, int fontSize,
                            engine::Color color = palette::kText);
// A rounded panel picture ("ui/panel", nine-sliced) that keeps its corners at any size.
engine::ui::Image* AddPanelImage(engine::Node* node, engine::Color color = {1, 1, 1, 1});

// A screen of its own: "Main Camera" clearing to the app's dark canvas colour, 10 units behind the
// origin and 5 units high, and a UI canvas of that name over it (scaled by height in landscape,
// as every screen of the app). The camera comes first, the canvas's node second.
struct ScreenCanvas {
  engine::Camera* camera = nullptr;
  engine::Node* canvas = nullptr;
};
ScreenCanvas BuildScreenCanvas(const std::string& canvasName);
// "imageHolder" under parent: a square view of a saved work, 960 units a side at the centre, with
// its outline "WorkFrame" just outside it, inactive until there is a picture to show (without one
// the view would show its plain colour).
engine::Node* AddWorkView(engine::Node* parent);

// The bar along the top of a screen of its own ("HeaderObject", 170 units high, the panel
// picture), and a button in it: an invisible 150-unit cell that takes the press, named for its
// pick, with its icon (84 units, tinted) in the middle, at x across the bar (0 left to 1 right).
engine::Node* AddHeaderBar(engine::Node* parent);
engine::Node* AddHeaderButton(engine::Node* header, const std::string& name, float x,
                              const std::string& icon, engine::Color tint = {1, 1, 1, 1});
// Where the back arrow sits across a header bar.
constexpr float kHeaderBackX = 0.085f;

// World-space dialogs draw over every stroke, whatever its depth, from this sorting order up.
constexpr int kDialogOrder = 12;
// A flat picture in the world (an empty path: a solid quad of the colour), scaled evenly.
engine::Node* WorldSprite(const std::string& name, engine::Node* parent, const std::string& picture,
                          engine::Vector3 localPosition, float scale, int order,
                          engine::Color color = {1, 1, 1, 1});
// A world button: a picture with a collider the size of the picture, named for its pick, and a
// click.
engine::Node* WorldButton(const std::string& name, engine::Node* parent, const std::string& picture,
                          engine::Vector3 localPosition, float scale);
// A line of text in the world, height in world units.
engine::Node* WorldText(const std::string& name, engine::Node* parent, const std::string& text,
                        engine::Vector3 localPosition, float height,
                        engine::Color color = palette::kText);
// A scene's table holder on its node "Localization", its three fonts the groups' fallback lists.
localization::xmlParser* CreateTableHolder();
// Registers a text of the scene with the holder: entry shown, bold font or the standard one.
void RegisterText(localization::xmlParser& holder, const std::string& description,
                  engine::Node* node, int entry, bool bold);

}  // namespace scenes
