// TextLayer puts its node's renderer into a draw layer by name, before the first frame.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/TextMesh.h"
#include "localization/TextLayer.h"

namespace {

TEST(TextLayerTest, TheRendererTakesTheNamedLayerAndOrderBeforeTheFirstFrame) {
  struct Case {
    const char* layer;
    int order;
    int expectedLayer;  // the renderer starts in layer 3 here, so a kept layer shows
    bool logged;
  };
  const Case cases[] = {
      {"Default", 0, 0, false}, {"Foreground", 7, 1, false}, {"Background", -2, -1, false},
      {"Dialogs", 5, 3, true},  // no such layer: the layer is kept, the order still set
      {"", 4, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    engine::Engine engine;
    engine::Log::ClearLines();
    engine.BeginBuild();
    engine::Node* node = engine::Node::Create("Title");
    auto* mesh = node->AddComponent<engine::TextMesh>();
    mesh->SetSortingLayer(3);
    auto* layer = node->AddComponent<localization::TextLayer>();
    layer->NazivLayera = c.layer;
    layer->sortingOrder = c.order;
    engine.EndBuild();
    EXPECT_EQ(mesh->GetSortingLayer(), 3);  // nothing before the first frame
    engine.Frame(1.0 / 60);
    EXPECT_EQ(mesh->GetSortingLayer(), c.expectedLayer);
    EXPECT_EQ(mesh->GetSortingOrder(), c.order);
    bool logged = false;
    for (const std::string& line : engine::Log::Lines())
      logged = logged || line.find("no draw layer named") != std::string::npos;
    EXPECT_EQ(logged, c.logged);
  }
}

}  // namespace
