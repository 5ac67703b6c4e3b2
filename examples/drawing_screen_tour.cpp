// drawing_screen_tour: opens each footer panel of the drawing screen headless, over a few
// strokes, and writes a screenshot of each (background, brushes, patterns, colors), then of the
// colour wheel, the new-drawing dialog, the settings panel and the credits, into a folder.
// It shows the footer, the panels and the colour dialog as a user sees them; no window.
// Usage: drawing_screen_tour [OUT_DIR] [WIDTH HEIGHT]   (default ., 540 x 960)
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Harness.h"
#include "drawing/ColorPalletteControler.h"
#include "drawing/DrawSim.h"
#include "engine/core/Node.h"
#include "shell/SceneNames.h"

int main(int argc, char** argv) {
  const std::string out = argc > 1 ? argv[1] : ".";
  app::HarnessOptions o;
  o.width = argc > 3 ? std::atoi(argv[2]) : 540;
  o.height = argc > 3 ? std::atoi(argv[3]) : 960;
  o.scene = shell::SceneNames::MainScene;
  app::Harness h(o);
  if (!h.IsStarted()) {
    std::fprintf(stderr, "drawing_screen_tour: %s\n", h.StartError().c_str());
    return 1;
  }
  h.Frames(1);
  // A small mandala to show the panels over.
  const float cx = o.width * 0.5f, cy = o.height * 0.47f, r = o.width * 0.16f;
  for (int k = 0; k < 3; ++k) {
    h.Down(cx + r, cy);
    for (int i = 1; i <= 24; ++i) {
      const float a = static_cast<float>(i) * 0.26f;
      const float rr = r * (1.0f + 0.35f * static_cast<float>(k)) * (0.6f + 0.4f * std::cos(a * 2.0f));
      h.Move(cx + rr * std::cos(a), cy + rr * std::sin(a) * 0.8f);
    }
    h.Up(cx, cy);
  }
  const char* tabs[4] = {"BackgroundButton", "BrushesButton", "PatternsButton", "ColorsButton"};
  const char* names[4] = {"background", "brushes", "patterns", "colors"};
  for (int t = 0; t < 4; ++t) {
    h.TapNode(tabs[t]);
    h.Wait(0.4);
    const std::string path = out + "/" + names[t] + ".png";
    if (!h.SaveScreenshot(path)) {
      std::fprintf(stderr, "drawing_screen_tour: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("drawing_screen_tour: %s\n", path.c_str());
    if (t < 3) h.TapNode(tabs[t]);  // close the panel again
    h.Wait(0.6);
  }
  // From the open colour dialog: the wheel, with a colour picked.
  h.TapNode("ColorPickerButton");
  h.Frames(2);
  engine::Vector2 c;
  if (app::Driver::NodeScreenPoint(*h.Find("Plane"), c)) {
    const float y = static_cast<float>(o.height - 1) - c.y;
    h.Drag(c.x, y, c.x + o.width * 0.12f, y - o.width * 0.1f, 10);
  }
  h.Wait(0.3);
  bool ok = h.SaveScreenshot(out + "/wheel.png");
  h.TapNode("closeDialog");
  h.Wait(0.6);
  h.TapNode("NewButton");
  h.Wait(0.3);
  ok = ok && h.SaveScreenshot(out + "/new-drawing.png");
  // The settings panel, then the credits from its about entry.
  h.TapNode("CancelButton");
  h.Wait(0.6);
  h.TapNode("SettingsButton");
  h.Wait(0.3);
  ok = ok && h.SaveScreenshot(out + "/settings.png");
  h.TapNode("AboutAppButton");
  h.Wait(0.3);
  ok = ok && h.SaveScreenshot(out + "/credits.png");
  if (!ok) {
    std::fprintf(stderr, "drawing_screen_tour: cannot write into %s\n", out.c_str());
    return 1;
  }
  std::printf("drawing_screen_tour: %s/wheel.png, new-drawing.png, settings.png, credits.png\n", out.c_str());
  return 0;
}
