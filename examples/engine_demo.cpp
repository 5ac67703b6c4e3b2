// engine_demo: runs the demo scene headless, draws a trail with a simulated drag, advances a
// number of frames and writes a screenshot. Usage: engine_demo [FRAMES] [OUT.png]
// (default 120 frames, engine_demo.png). It shows the harness and the headless backend; it does
// not open a window.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Harness.h"
#include "shell/SceneNames.h"

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 120;
  const std::string out = argc > 2 ? argv[2] : "engine_demo.png";
  app::HarnessOptions options;
  options.width = 540;
  options.height = 960;
  options.scene = shell::SceneNames::Demo;
  app::Harness harness(options);
  if (!harness.IsStarted()) {
    std::fprintf(stderr, "engine_demo: %s\n", harness.StartError().c_str());
    return 1;
  }
  harness.Drag(120.0f, 600.0f, 420.0f, 700.0f, 30);
  harness.Frames(frames);
  if (!harness.SaveScreenshot(out)) {
    std::fprintf(stderr, "engine_demo: cannot write %s\n", out.c_str());
    return 1;
  }
  std::printf("engine_demo: %d frames, screenshot in %s\n", frames, out.c_str());
  return 0;
}
