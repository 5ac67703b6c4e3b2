// line_glow: the glowing line material at every width the app offers (0.2 to 1.0) in a few
// colours, drawn on the drawing screen headless, written as a screenshot. It shows the stroke
// rasteriser and the glow texture; it does not open a window. Usage: line_glow [OUT.png]
#include <cmath>
#include <cstdio>
#include <string>

#include "app/Harness.h"
#include "drawing/DrawSim.h"
#include "engine/core/Node.h"
#include "shell/SceneNames.h"

int main(int argc, char** argv) {
  const std::string out = argc > 1 ? argv[1] : "line_glow.png";
  app::HarnessOptions options;
  options.width = 1080;
  options.height = 1920;
  options.scene = shell::SceneNames::MainScene;
  app::Harness h(options);
  if (!h.IsStarted()) {
    std::fprintf(stderr, "line_glow: %s\n", h.StartError().c_str());
    return 1;
  }
  h.Frames(1);
  auto* sim = h.Find("DrawSim")->GetComponent<drawing::DrawSim>();
  sim->numberOfLines = 1;
  const engine::Color colours[] = {{1, 1, 1, 1}, {0.2f, 0.6f, 1, 1}, {1, 0.25f, 0.5f, 1}, {0.5f, 1, 0.3f, 1},
                                   {1, 0.8f, 0.2f, 1}};
  float y = 150.0f;
  for (int w = 0; w < 9; ++w) {
    sim->lineWidth = 0.2f + 0.1f * static_cast<float>(w);
    sim->colorValue = colours[w % 5];
    // A wave, so that joints at every angle show.
    h.Down(100, y);
    for (int i = 1; i <= 60; ++i)
      h.Move(100.0f + 14.0f * static_cast<float>(i), y + 40.0f * std::sin(static_cast<float>(i) * 0.25f));
    h.Up(940, y);
    y += 195.0f;
  }
  h.Frames(1);
  if (!h.SaveScreenshot(out)) {
    std::fprintf(stderr, "line_glow: cannot write %s\n", out.c_str());
    return 1;
  }
  std::printf("line_glow: screenshot in %s\n", out.c_str());
  return 0;
}
